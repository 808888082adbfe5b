#pragma once
// The base of the program's modal dialog windows: OK and Cancel hide the
// window and record which it was; the caller, which showed the window with
// exec(), reads WasOK() and then drops it.

#include <QDialog>

#include <functional>

class QHBoxLayout;
class QPushButton;
class zelk_OK_Cancel_Container;

class zelk_DialogWindow : public QDialog {
  Q_OBJECT
 public:
  explicit zelk_DialogWindow(QWidget* parent = nullptr);

  void Process_OK_Button_Clicked();
  void Process_Cancel_Button_Clicked();
  bool WasOK() const { return pWasOK; }

  // Routes a panel's OK and Cancel buttons to the two handlers above.
  void ConnectOKCancel(zelk_OK_Cancel_Container* panel);

  // Escape and the window's close box count as Cancel.
  void reject() override;

  // Shows the window modally; or, when answer is set, lets it stand in for
  // the person: answer fills in the controls and says whether to press the
  // confirming button (confirm, which may refuse and leave the window
  // unconfirmed, and then answer is asked again, at most attempts times).
  // Whatever stays unconfirmed counts as Cancel.
  void RunModalOrAnswer(const std::function<bool()>& answer, const std::function<void()>& confirm, int attempts = 1);

 protected:
  // The row of the dialogs that start a run: "Cancel" and the default
  // button "Proceed" at the right. Cancel is routed to
  // Process_Cancel_Button_Clicked; the caller connects Proceed.
  QHBoxLayout* ProceedCancelRow(QPushButton*& proceed, QPushButton*& cancel);

  bool pWasOK = false;
};

// The stand-in for the person that tests install per dialog class: it sets
// the dialog's controls and answers true for OK.
template <class Dialog>
struct zelk_DialogResponder {
  using Responder = std::function<bool(Dialog&)>;
  static Responder& Current() {
    static Responder responder;
    return responder;
  }
  // Installs a responder (an empty one restores the real dialog); answers
  // the one it replaces.
  static Responder Set(Responder responder) {
    Responder previous = std::move(Current());
    Current() = std::move(responder);
    return previous;
  }
  // answer for RunModalOrAnswer: empty when no responder is installed.
  static std::function<bool()> AnswerFor(Dialog& dialog) {
    if (!Current()) return {};
    return [&dialog] { return Current()(dialog); };
  }
};
