/*
 * Lets the user pick student fields by moving rows from a list of all fields to a list of chosen
 * ones. Ask creates the dialog, fills it, runs it and reads the result. Each row shows an alias
 * where there is one but carries the real field name as item data, and GetSelectedFields builds
 * its answer from that data.
 */
#include "win_SelectFieldsForSectionInfoStats.h"

#include "qvlSectionInfo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kNameRole = Qt::UserRole;  // the row tag: the field's name
}

win_SelectFieldsForSectionInfoStats::win_SelectFieldsForSectionInfoStats(QWidget* parent) : zelk_DialogWindow(parent) {
  setWindowTitle(QStringLiteral("Student Field Value Counts"));
  resize(560, 380);
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(QStringLiteral("Student Fields:"), this), 0, 0);
  grid->addWidget(new QLabel(QStringLiteral("Show:"), this), 0, 2);
  lb_All = new QListWidget(this);
  lb_All->setObjectName(QStringLiteral("lb_All"));
  lb_All->setSelectionMode(QAbstractItemView::ExtendedSelection);
  lb_Selected = new QListWidget(this);
  lb_Selected->setObjectName(QStringLiteral("lb_Selected"));
  lb_Selected->setSelectionMode(QAbstractItemView::ExtendedSelection);
  grid->addWidget(lb_All, 1, 0);
  grid->addWidget(lb_Selected, 1, 2);
  auto* middle = new QVBoxLayout;
  b_Select = new QPushButton(QStringLiteral("-> Select ->"), this);
  b_Remove = new QPushButton(QStringLiteral("<- Remove <-"), this);
  b_Select->setObjectName(QStringLiteral("b_Select"));
  b_Remove->setObjectName(QStringLiteral("b_Remove"));
  middle->addStretch(1);
  middle->addWidget(b_Select);
  middle->addWidget(b_Remove);
  middle->addStretch(1);
  grid->addLayout(middle, 1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  b_Cancel = new QPushButton(QStringLiteral("Cancel"), this);
  b_OK = new QPushButton(QStringLiteral("OK"), this);
  b_OK->setDefault(true);
  buttons->addWidget(b_Cancel);
  buttons->addWidget(b_OK);
  grid->addLayout(buttons, 2, 0, 1, 3);

  connect(b_Select, &QPushButton::clicked, this, &win_SelectFieldsForSectionInfoStats::b_Select_Action);
  connect(b_Remove, &QPushButton::clicked, this, &win_SelectFieldsForSectionInfoStats::b_Remove_Action);
  // The mouse press of a double click selects the row first, so the slots need no item argument:
  // they act on whatever is selected.
  connect(lb_All, &QListWidget::itemDoubleClicked, this, &win_SelectFieldsForSectionInfoStats::b_Select_Action);
  connect(lb_Selected, &QListWidget::itemDoubleClicked, this, &win_SelectFieldsForSectionInfoStats::b_Remove_Action);
  connect(b_OK, &QPushButton::clicked, this, &zelk_DialogWindow::Process_OK_Button_Clicked);
  connect(b_Cancel, &QPushButton::clicked, this, &zelk_DialogWindow::Process_Cancel_Button_Clicked);
}

void win_SelectFieldsForSectionInfoStats::SetStudentFields(const QStringList& names, const QString& selectedFields,
                                                           const TextDictionary& aliases) {
  // Both lists are emptied first, so the method can be called again without doubling rows.
  lb_All->clear();
  lb_Selected->clear();
  const QStringList selected = qvlReports::SplitSelectedFields(selectedFields);
  for (const QString& raw : names) {
    const QString name = raw.trimmed();
    // Names that are blank after trimming get no row.
    if (name.isEmpty()) continue;
    const QString alias = aliases.Value(name);
    // A field without an alias is shown by its own name.
    const QString shown = alias.isEmpty() ? name : alias;
    // Giving the list as parent appends the item and hands its ownership to the list.
    auto* item = new QListWidgetItem(shown, lb_All);
    item->setData(kNameRole, name);
    // The right list is filled in the order of names, not of selectedFields: names A, B, C with
    // the selection "c,A" give A, C. A selected field that does not occur in names gets no row.
    if (selected.contains(name, Qt::CaseInsensitive)) {
      auto* chosen = new QListWidgetItem(shown, lb_Selected);
      chosen->setData(kNameRole, name);
    }
  }
}

void win_SelectFieldsForSectionInfoStats::b_Select_Action() {
  for (int i = 0; i < lb_All->count(); ++i) {
    const QListWidgetItem* item = lb_All->item(i);
    if (!item->isSelected()) continue;
    bool already = false;
    // Rows are compared by the text they show, and the search stops at the first match.
    for (int j = 0; j < lb_Selected->count() && !already; ++j) already = lb_Selected->item(j)->text() == item->text();
    if (already) continue;
    auto* chosen = new QListWidgetItem(item->text(), lb_Selected);
    // The field name must be copied along, since GetSelectedFields reads only this data and not
    // the text.
    chosen->setData(kNameRole, item->data(kNameRole));
  }
}

void win_SelectFieldsForSectionInfoStats::b_Remove_Action() {
  // Runs from the end because taking a row moves the later ones up: going forward with rows 1 and
  // 2 selected, removing 1 would turn 2 into 1 and skip it. takeItem gives up ownership, so the
  // item has to be deleted here.
  for (int i = lb_Selected->count() - 1; i >= 0; --i)
    if (lb_Selected->item(i)->isSelected()) delete lb_Selected->takeItem(i);
}

QString win_SelectFieldsForSectionInfoStats::GetSelectedFields() const {
  QStringList names;
  for (int i = 0; i < lb_Selected->count(); ++i) names << lb_Selected->item(i)->data(kNameRole).toString();
  return qvlReports::JoinSelectedFields(names);
}

std::optional<QString> win_SelectFieldsForSectionInfoStats::Ask(const QStringList& names, const QString& selectedFields,
                                                                const TextDictionary& aliases, QWidget* parent) {
  win_SelectFieldsForSectionInfoStats dialog(parent);
  // The lists are filled before the dialog runs, so a responder that answers in the user's place
  // finds them ready.
  dialog.SetStudentFields(names, selectedFields, aliases);
  dialog.RunModalOrAnswer(zelk_DialogResponder<win_SelectFieldsForSectionInfoStats>::AnswerFor(dialog),
                          [&] { dialog.Process_OK_Button_Clicked(); });
  // No value means the dialog was not confirmed. OK with nothing chosen still returns a value, so
  // callers can tell the two apart.
  if (!dialog.WasOK()) return std::nullopt;
  return dialog.GetSelectedFields();
}
