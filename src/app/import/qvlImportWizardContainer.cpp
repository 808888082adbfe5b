/*
 * Links a wizard page to its window and manages the page's working connection. Calls to the window
 * go through optional hooks: an unset one makes the call do nothing, or yield no connection. A
 * connection that is let go is told to prepare, parked, and destroyed later from the event loop.
 */
#include "qvlImportWizardContainer.h"

#include "zelk_PS_Connection.h"

#include <QLabel>
#include <QTimer>

qvlImportWizardContainer::qvlImportWizardContainer(qvlImportSession& session, QWidget* parent)
    : zelk_WizardContainer(parent), pSession(session) {}

qvlImportWizardContainer::~qvlImportWizardContainer() { ClearWorkingConnection(); }

bool qvlImportWizardContainer::EstablishWorkingConnection(QString* message) {
  ClearWorkingConnection();
  if (pHooks.createConnection) pWorkingConnection = pHooks.createConnection(message);
  return pWorkingConnection != nullptr;
}

void qvlImportWizardContainer::ClearWorkingConnection() {
  if (!pWorkingConnection) return;
  pWorkingConnection->PrepareForDestruction();
  // After the move WorkingConnection() returns null at once, although the object still exists.
  pRetiredConnections.push_back(std::move(pWorkingConnection));
  // The page is the timer's context, so the timer cannot fire after the page is gone; connections
  // still parked then are freed with the vector.
  QTimer::singleShot(0, this, [this] { pRetiredConnections.clear(); });
}

void qvlImportWizardContainer::ProceedFromPage() {
  if (pHooks.proceed) pHooks.proceed();
}

void qvlImportWizardContainer::WorkEnded() {
  if (pHooks.workEnded) pHooks.workEnded();
}

void qvlImportWizardContainer::KeptOnPage() {
  if (pHooks.keptOnPage) pHooks.keptOnPage();
}

void qvlImportWizardContainer::ShowTextReport(const QString& title, const QString& text) {
  if (pHooks.showTextReport) pHooks.showTextReport(title, text);
}

void qvlImportWizardContainer::EnableWindowNav(bool enabled) {
  if (pHooks.enableNav) pHooks.enableNav(enabled);
}

std::unique_ptr<zelk_PS::Connection> qvlImportWizardContainer::NewConnection(QString* message) {
  return pHooks.createConnection ? pHooks.createConnection(message) : nullptr;
}

QLabel* qvlImportWizardContainer::NewPageTitle(const QString& text) {
  auto* title = new QLabel(text, this);
  QFont big = title->font();
  big.setPointSize(big.pointSize() + 4);
  big.setBold(true);
  title->setFont(big);
  return title;
}
