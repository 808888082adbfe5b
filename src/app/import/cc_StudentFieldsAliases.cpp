/*
 * Shows the picked student fields as a two-column tree and passes each typed alias straight to the
 * session's aliases object. That object holds the real state: the rows are rebuilt from it when
 * the page is entered and after an import, and edits travel back through the tree's itemChanged
 * signal. pRefreshing mutes that signal while rows are being rebuilt. Going forward runs the
 * session's alias check, and a message from it keeps the user on the page.
 */
#include "cc_StudentFieldsAliases.h"

#include "UserServices.h"
#include "qvlImportSession.h"
#include "zelk_AppServices.h"
#include "zelk_PS_FieldSet.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

cc_StudentFieldsAliases::cc_StudentFieldsAliases(qvlImportSession& session, QWidget* parent)
    : qvlImportWizardContainer(session, parent) {
  auto* column = new QVBoxLayout(this);
  auto* title = NewPageTitle(QStringLiteral("Student Fields Aliases"));
  column->addWidget(title);
  lb_FieldAliases = new QTreeWidget(this);
  lb_FieldAliases->setObjectName(QStringLiteral("lb_FieldAliases"));
  lb_FieldAliases->setRootIsDecorated(false);
  lb_FieldAliases->setHeaderLabels({QStringLiteral("Field"), QStringLiteral("Alias")});
  lb_FieldAliases->setColumnWidth(0, 250);
  lb_FieldAliases->setEditTriggers(QAbstractItemView::AllEditTriggers);
  column->addWidget(lb_FieldAliases, 1);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  b_Export = new QPushButton(QStringLiteral("Export"), this);
  b_Import = new QPushButton(QStringLiteral("Import"), this);
  b_Export->setAutoDefault(false);
  b_Import->setAutoDefault(false);
  row->addWidget(b_Export);
  row->addWidget(b_Import);
  column->addLayout(row);
  // itemChanged also fires for changes made in code, so rebuilds are filtered out by pRefreshing.
  // Only column 1 is stored; the text in column 0 is the key the alias is filed under.
  connect(lb_FieldAliases, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
    if (pRefreshing || column != 1) return;
    Session().aliases.SetAlias(item->text(0), item->text(1));
  });
  connect(b_Export, &QPushButton::clicked, this, &cc_StudentFieldsAliases::b_Export_Action);
  connect(b_Import, &QPushButton::clicked, this, &cc_StudentFieldsAliases::b_Import_Action);
}

void cc_StudentFieldsAliases::Prepare(bool goingBack) {
  qvlImportWizardContainer::Prepare(goingBack);
  SetStudentFields();
  if (pForwardButton) pForwardButton->setEnabled(true);
}

void cc_StudentFieldsAliases::SetStudentFields() {
  Session().aliases.SetStudentFields(Session().fields.BuildSelectedFieldSet().get());
  RefreshRows();
}

void cc_StudentFieldsAliases::RefreshRows() {
  // Without the flag, a change signal raised during the fill would write to the session's aliases
  // while their rows are being read.
  pRefreshing = true;
  lb_FieldAliases->clear();
  for (const auto& row : Session().aliases.Rows()) {
    auto* item = new QTreeWidgetItem(lb_FieldAliases, QStringList{row.field, row.alias});
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
  }
  pRefreshing = false;
}

void cc_StudentFieldsAliases::SetAlias(int row, const QString& alias) {
  // setText raises itemChanged, so an alias set here reaches the session by the same route as a
  // typed one. A row out of range yields no item and changes nothing.
  if (QTreeWidgetItem* item = lb_FieldAliases->topLevelItem(row)) item->setText(1, alias);
}

// CheckAliases reads the session, not the tree, so an open cell editor has to commit first; moving
// the focus to the tree closes it and triggers the itemChanged handler.
bool cc_StudentFieldsAliases::RunFinalActions() {
  // A cell still being edited counts as typed.
  if (QWidget* editor = lb_FieldAliases->focusWidget(); editor && editor != lb_FieldAliases)
    lb_FieldAliases->setFocus();
  if (const QString message = Session().aliases.CheckAliases(); !message.isEmpty()) {
    ShowMessage(message);
    return false;
  }
  return true;
}

void cc_StudentFieldsAliases::b_Export_Action() {
  zelk_AppServices::FileRequest request;
  request.save = true;
  request.title = QStringLiteral("Export Student Field Aliases");
  request.suggestedName = QStringLiteral("Quorvel-Student-Field-Aliases.txt");
  request.filter = QStringLiteral("Text (*.txt)");
  request.defaultSuffix = QStringLiteral("txt");
  const QString path = zelk_AppServices::ChooseFile(request, window());
  if (path.isEmpty()) return;
  if (const QString message = Session().aliases.Export(path); !message.isEmpty()) ShowMessage(message);
}

void cc_StudentFieldsAliases::b_Import_Action() {
  zelk_AppServices::FileRequest request;
  request.title = QStringLiteral("Import Student Field Aliases");
  request.filter = QStringLiteral("Text (*.txt)");
  const QString path = zelk_AppServices::ChooseFile(request, window());
  if (path.isEmpty()) return;
  if (const QString message = Session().aliases.Import(path); !message.isEmpty()) ShowMessage(message);
  // The rows are rebuilt even after a message, so the tree shows whatever the session holds now.
  RefreshRows();
}
