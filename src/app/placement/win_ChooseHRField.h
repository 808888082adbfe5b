#pragma once
// Asks which student field holds the room a student's home room is in,
// before "Move Selected Students Into Home Rooms".

#include "zelk_DialogWindow.h"

#include <functional>
#include <optional>

class QRadioButton;
class zelk_OK_Cancel_Container;

class win_ChooseHRField : public zelk_DialogWindow {
  Q_OBJECT

 public:
  explicit win_ChooseHRField(QWidget* parent = nullptr);

  bool WasContinue() const { return WasOK(); }
  // "SCHED_NEXTYEARHOMEROOM" when the second button is chosen, else
  // "HOME_ROOM".
  QString WhichHRField() const;

  // Shows the dialog modally (or asks the responder); the field on
  // Continue, nothing on Cancel.
  static std::optional<QString> Ask(QWidget* parent = nullptr);
  using Responder = std::function<bool(win_ChooseHRField&)>;
  static Responder SetResponder(Responder responder) {
    return zelk_DialogResponder<win_ChooseHRField>::Set(std::move(responder));
  }

  QRadioButton* rb_HR[2];
  zelk_OK_Cancel_Container* m_buttons;
};
