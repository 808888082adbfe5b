/*
 * Holds the window's shared navigation buttons for a page; SetupNavButtons has to run before
 * Prepare, which otherwise shows a message and changes nothing.
 */
#include "zelk_WizardContainer.h"

#include "UserServices.h"

#include <QAbstractButton>

zelk_WizardContainer::zelk_WizardContainer(QWidget* parent) : QWidget(parent) {}
zelk_WizardContainer::~zelk_WizardContainer() = default;

void zelk_WizardContainer::Prepare(bool goingBack) {
  Q_UNUSED(goingBack);
  if (!HasNavButtons()) {
    ShowMessage(QStringLiteral("Button setup problem."));
    return;
  }
  pBackButton->setVisible(true);
  pBackButton->setEnabled(true);
  // Continue is shown, but its enabled state is left as it was.
  pForwardButton->setVisible(true);
}

void zelk_WizardContainer::SetupNavButtons(QAbstractButton* back, QAbstractButton* forward, QAbstractButton* cancel) {
  pBackButton = back;
  pForwardButton = forward;
  pCancelButton = cancel;
}
