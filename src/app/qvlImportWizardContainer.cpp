/*
 * Keeps the import wizard's working connection and reaches its surroundings through hooks that may
 * be unset.
 */
#include "qvlImportWizardContainer.h"

#include "zelk_PS_Connection.h"

qvlImportWizardContainer::qvlImportWizardContainer(qvlImportSession& session, QWidget* parent)
    : zelk_WizardContainer(parent), pSession(session) {}

qvlImportWizardContainer::~qvlImportWizardContainer() { ClearWorkingConnection(); }

bool qvlImportWizardContainer::EstablishWorkingConnection(QString* message) {
  // The old connection goes first, so a missing or failing hook leaves none and the result is
  // false.
  ClearWorkingConnection();
  if (pHooks.createConnection) pWorkingConnection = pHooks.createConnection(message);
  return pWorkingConnection != nullptr;
}

void qvlImportWizardContainer::ClearWorkingConnection() {
  if (!pWorkingConnection) return;
  // Has to run while the connection is still held.
  pWorkingConnection->PrepareForDestruction();
  pWorkingConnection.reset();
}

void qvlImportWizardContainer::EnableWindowNav(bool enabled) {
  if (pHooks.enableNav) pHooks.enableNav(enabled);
}
