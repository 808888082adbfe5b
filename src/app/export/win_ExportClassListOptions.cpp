/*
 * Asks which sections go into a class list and which line ending its text gets. The constructor
 * sets the defaults, Ask runs the dialog or its responder, and the choice is read from the widgets
 * only after OK. A button's index in rb_Choice is also its enum value, which ties the captions,
 * GetChoice and SetChoice together.
 */
#include "win_ExportClassListOptions.h"

#include "zelk_OK_Cancel_Container.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

win_ExportClassListOptions::win_ExportClassListOptions(QWidget* parent) : zelk_DialogWindow(parent) {
  setWindowTitle(QStringLiteral("Export Class List"));
  auto* column = new QVBoxLayout(this);
  auto* box = new QGroupBox(this);
  auto* boxColumn = new QVBoxLayout(box);
  const QString captions[] = {QStringLiteral("All Sections (All Grades)"),
                              QStringLiteral("All Sections (Currently showing grade(s))"),
                              QStringLiteral("Selected Sections (Currently showing grade(s))")};
  for (int i = 0; i < 3; ++i) {
    rb_Choice[i] = new QRadioButton(captions[i], box);
    rb_Choice[i]->setObjectName(QStringLiteral("rb_Choice%1").arg(i));
  }
  // Added from last to first, so the selected sections stand on top and all grades at the bottom,
  // while the indexes still match the enum.
  for (int i = 2; i >= 0; --i) boxColumn->addWidget(rb_Choice[i]);
  rb_Choice[kSelectedSections]->setChecked(true);
  column->addWidget(box);

  auto* form = new QFormLayout;
  pop_LineEndings = new QComboBox(this);
  pop_LineEndings->setObjectName(QStringLiteral("pop_LineEndings"));
  // These captions are also the values GetEOL returns, so rewording one changes what callers
  // receive.
  pop_LineEndings->addItems({QStringLiteral("CR"), QStringLiteral("CR+LF"), QStringLiteral("LF")});
  pop_LineEndings->setCurrentIndex(0);
  form->addRow(QStringLiteral("Line Endings:"), pop_LineEndings);
  column->addLayout(form);

  auto* buttons = new zelk_OK_Cancel_Container(this);
  buttons->SetOKButtonCaption(QStringLiteral("OK"));
  buttons->SetCancelButtonCaption(QStringLiteral("Cancel"));
  ConnectOKCancel(buttons);
  column->addWidget(buttons);
}

int win_ExportClassListOptions::GetChoice() const {
  for (int i = 0; i < 3; ++i)
    if (rb_Choice[i]->isChecked()) return i;
  return -1;
}

// A number outside 0 to 2 is ignored and leaves the current button on; the buttons share one
// parent, so turning one on turns the others off.
void win_ExportClassListOptions::SetChoice(int n) {
  if (n >= 0 && n < 3) rb_Choice[n]->setChecked(true);
}

QString win_ExportClassListOptions::GetEOL() const { return pop_LineEndings->currentText(); }

std::optional<win_ExportClassListOptions::Choice> win_ExportClassListOptions::Ask(QWidget* parent) {
  win_ExportClassListOptions dialog(parent);
  dialog.RunModalOrAnswer(zelk_DialogResponder<win_ExportClassListOptions>::AnswerFor(dialog),
                          [&] { dialog.Process_OK_Button_Clicked(); });
  if (!dialog.WasOK()) return std::nullopt;
  return Choice{dialog.GetChoice(), dialog.GetEOL()};
}
