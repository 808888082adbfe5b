/*
 * Asks with two radio buttons which student field to match to a room number. Ask runs the dialog
 * and returns WhichHRField on Continue, or nothing otherwise.
 */
#include "win_ChooseHRField.h"

#include "qvlHomeRoomMove.h"
#include "zelk_OK_Cancel_Container.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

win_ChooseHRField::win_ChooseHRField(QWidget* parent) : zelk_DialogWindow(parent) {
  setWindowTitle(QStringLiteral("Home Room Field"));
  auto* column = new QVBoxLayout(this);
  column->addWidget(new QLabel(QStringLiteral("Match which student field to room number?"), this));
  auto* group = new QButtonGroup(this);
  // Supplies the captions only, while WhichHRField answers from two separate functions. Entry 0
  // therefore has to stay the home room field and entry 1 the next year's, and the list needs at
  // least two entries.
  const QStringList fields = qvlHomeRoomMove::Fields();
  for (int i = 0; i < 2; ++i) {
    rb_HR[i] = new QRadioButton(fields[i], this);
    rb_HR[i]->setObjectName(QStringLiteral("rb_HR%1").arg(i));
    group->addButton(rb_HR[i], i);
    column->addWidget(rb_HR[i]);
  }
  rb_HR[0]->setChecked(true);
  column->addSpacing(8);
  m_buttons = new zelk_OK_Cancel_Container(this);
  m_buttons->SetOKButtonCaption(QStringLiteral("Continue"));
  column->addWidget(m_buttons);
  ConnectOKCancel(m_buttons);
  setMinimumWidth(340);
}

QString win_ChooseHRField::WhichHRField() const {
  // Only the second button is tested, so the plain home room field is also the answer if neither
  // is checked.
  return rb_HR[1]->isChecked() ? qvlHomeRoomMove::NextYearHomeRoomField() : qvlHomeRoomMove::HomeRoomField();
}

std::optional<QString> win_ChooseHRField::Ask(QWidget* parent) {
  win_ChooseHRField dialog(parent);
  dialog.RunModalOrAnswer(zelk_DialogResponder<win_ChooseHRField>::AnswerFor(dialog),
                          [&] { dialog.Process_OK_Button_Clicked(); });
  if (!dialog.WasContinue()) return std::nullopt;
  return dialog.WhichHRField();
}
