/*
 * Puts a list of warnings to the user as checkable rows and reports whether all of them were
 * accepted. SetupAndShowModal refills the list, resets the answer and runs the window, and each
 * change to a row then re-evaluates the Continue button. The two button actions set pWasContinue
 * before they close the window, and that flag is what the caller gets back.
 */
#include "win_MultipleWarningsConfirmation.h"

#include "UserServices.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

QString win_MultipleWarningsConfirmation::IntroText() {
  return QStringLiteral(
      "There are issues with some choices you made that could lead to unexpected results if you continue.\n\nPlease "
      "confirm each issue only if you are absolutely sure the non-standard choices are what you intended.");
}

win_MultipleWarningsConfirmation::win_MultipleWarningsConfirmation(QWidget* parent) : zelk_DialogWindow(parent) {
  setWindowTitle(QStringLiteral("Please Confirm"));
  resize(560, 300);
  auto* column = new QVBoxLayout(this);
  auto* intro = new QLabel(IntroText(), this);
  intro->setWordWrap(true);
  column->addWidget(intro);
  lb_Warnings = new QListWidget(this);
  lb_Warnings->setObjectName(QStringLiteral("lb_Warnings"));
  lb_Warnings->setWordWrap(true);
  column->addWidget(lb_Warnings, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  b_GoBack = new QPushButton(QStringLiteral("Go Back"), this);
  b_Continue = new QPushButton(QStringLiteral("Continue"), this);
  b_Continue->setDefault(true);
  buttons->addWidget(b_GoBack);
  buttons->addWidget(b_Continue);
  column->addLayout(buttons);
  // Fires for ticks made by the user and for those made through SetTicked, so the button follows
  // both.
  connect(lb_Warnings, &QListWidget::itemChanged, this, [this] { UpdateContinue(); });
  connect(b_Continue, &QPushButton::clicked, this, &win_MultipleWarningsConfirmation::b_Continue_Action);
  connect(b_GoBack, &QPushButton::clicked, this, &win_MultipleWarningsConfirmation::b_GoBack_Action);
}

bool win_MultipleWarningsConfirmation::SetupAndShowModal(const QStringList& warnings) {
  lb_Warnings->clear();
  for (const QString& warning : warnings) {
    auto* item = new QListWidgetItem(warning, lb_Warnings);
    // Without the selectable and editable flags a row can be ticked, but its text cannot be
    // changed.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  // Reset for each showing, so closing the window without Continue counts as a refusal even after
  // an earlier acceptance.
  pWasContinue = false;
  // An empty list sends no itemChanged, so the button is set here as well; with no rows AllTicked
  // is true and Continue is enabled.
  UpdateContinue();
  RunModalOrAnswer(zelk_DialogResponder<win_MultipleWarningsConfirmation>::AnswerFor(*this),
                   [this] { b_Continue_Action(); });
  return pWasContinue;
}

// A row outside the list gives a null item and is ignored.
void win_MultipleWarningsConfirmation::SetTicked(int row, bool ticked) {
  if (QListWidgetItem* item = lb_Warnings->item(row)) item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

bool win_MultipleWarningsConfirmation::AllTicked() const {
  for (int row = 0; row < lb_Warnings->count(); ++row)
    if (lb_Warnings->item(row)->checkState() != Qt::Checked) return false;
  return true;
}

void win_MultipleWarningsConfirmation::UpdateContinue() { b_Continue->setEnabled(AllTicked()); }

void win_MultipleWarningsConfirmation::b_Continue_Action() {
  // The button is disabled while a row is unticked, but this method can also be called directly,
  // so it checks for itself.
  if (!AllTicked()) {
    ShowMessage(MustVerifyMessage());
    return;
  }
  pWasContinue = true;
  Process_OK_Button_Clicked();
}

void win_MultipleWarningsConfirmation::b_GoBack_Action() {
  pWasContinue = false;
  Process_Cancel_Button_Clicked();
}
