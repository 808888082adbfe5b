/*
 * Puts recorded positions back into the bound page, or into the held copy without one.
 */
#include "qvlAutoPositionState.h"

void qvlAutoPositionState::CopyFrom(const zelk_CopyableObject& source) {
  const auto* other = dynamic_cast<const qvlAutoPositionState*>(&source);
  if (!other) return;
  if (m_page)
    m_page->AutoPositionInfo() = other->Info();
  else
    m_info = other->Info();
}
