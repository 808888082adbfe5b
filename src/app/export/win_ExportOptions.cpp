/*
 * Lets the user tick the grades to export and limit the export to dependent sections. Ask fills
 * the list through Setup before the dialog or its responder runs, then reads the ticks back from
 * the rows. Column 0 of each row holds only the check box and column 1 the label, so the row text
 * is the value returned.
 */
#include "win_ExportOptions.h"

#include "zelk_OK_Cancel_Container.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

win_ExportOptions::win_ExportOptions(QWidget* parent) : zelk_DialogWindow(parent) {
  setWindowTitle(QStringLiteral("Export Options"));
  auto* column = new QVBoxLayout(this);
  column->addWidget(new QLabel(QStringLiteral("Grades to export:"), this));
  lb_Grades = new QTreeWidget(this);
  lb_Grades->setObjectName(QStringLiteral("lb_Grades"));
  lb_Grades->setColumnCount(2);
  lb_Grades->setHeaderHidden(true);
  lb_Grades->setRootIsDecorated(false);
  lb_Grades->setColumnWidth(0, 20);
  lb_Grades->header()->setStretchLastSection(true);
  column->addWidget(lb_Grades);
  cb_OnlyDependent = new QCheckBox(QStringLiteral("Only Export For Dependent Sections"), this);
  cb_OnlyDependent->setObjectName(QStringLiteral("cb_OnlyDependent"));
  column->addWidget(cb_OnlyDependent);
  auto* buttons = new zelk_OK_Cancel_Container(this);
  buttons->SetOKButtonCaption(QStringLiteral("Continue"));
  buttons->SetCancelButtonCaption(QStringLiteral("Cancel"));
  ConnectOKCancel(buttons);
  column->addWidget(buttons);
}

void win_ExportOptions::Setup(const QStringList& gradeLabels) {
  lb_Grades->clear();
  for (const QString& label : gradeLabels) {
    auto* row = new QTreeWidgetItem(lb_Grades);
    // Setting a check state is what makes the box appear in column 0; without it the row would
    // show only its label.
    row->setCheckState(0, Qt::Checked);
    row->setText(1, label);
  }
}

// With rows 9, 10 and 11 and only 10 unchecked, the result is 9, 11. With no row checked it is an
// empty list, which Ask still returns as a choice; only a dialog not closed with Continue gives
// nullopt.
QStringList win_ExportOptions::GetChosenGrades() const {
  QStringList chosen;
  for (int i = 0; i < lb_Grades->topLevelItemCount(); ++i)
    if (const auto* row = lb_Grades->topLevelItem(i); row->checkState(0) == Qt::Checked) chosen << row->text(1);
  return chosen;
}

bool win_ExportOptions::WantsDependentSectionsOnly() const { return cb_OnlyDependent->isChecked(); }

std::optional<win_ExportOptions::Choice> win_ExportOptions::Ask(const QStringList& gradeLabels, QWidget* parent) {
  win_ExportOptions dialog(parent);
  dialog.Setup(gradeLabels);
  dialog.RunModalOrAnswer(zelk_DialogResponder<win_ExportOptions>::AnswerFor(dialog),
                          [&] { dialog.Process_OK_Button_Clicked(); });
  if (!dialog.WasContinue()) return std::nullopt;
  return Choice{dialog.GetChosenGrades(), dialog.WantsDependentSectionsOnly()};
}
