#pragma once
// Asks the user to confirm, one by one, choices that could lead to
// unexpected results: every statement must be ticked before Continue goes
// on; Go Back keeps the user where they were.

#include "zelk_DialogWindow.h"

#include <QStringList>

class QListWidget;
class QPushButton;

class win_MultipleWarningsConfirmation : public zelk_DialogWindow {
  Q_OBJECT
 public:
  explicit win_MultipleWarningsConfirmation(QWidget* parent = nullptr);

  static QString IntroText();
  static QString MustVerifyMessage() { return QStringLiteral("You must verify each and every warning to continue."); }

  // Lists the warnings unticked and shows the window modally (or asks the
  // responder); answers WasContinue.
  bool SetupAndShowModal(const QStringList& warnings);
  bool WasContinue() const { return pWasContinue; }

  void SetTicked(int row, bool ticked);
  bool AllTicked() const;
  void b_Continue_Action();
  void b_GoBack_Action();

  using Responder = std::function<bool(win_MultipleWarningsConfirmation&)>;
  static Responder SetResponder(Responder responder) {
    return zelk_DialogResponder<win_MultipleWarningsConfirmation>::Set(std::move(responder));
  }

  QListWidget* lb_Warnings;
  QPushButton* b_Continue;
  QPushButton* b_GoBack;
  bool pWasContinue = false;

 private:
  void UpdateContinue();
};
