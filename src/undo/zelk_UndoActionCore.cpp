/*
 * Turns the stored action type, a plain int that may lie outside the enum, into fixed English
 * text.
 */
#include "zelk_UndoActionCore.h"

QString zelk_UndoActionCore::ActionTypeName() const {
  switch (pActionType) {
    case kCreate: return QStringLiteral("Create");
    case kDelete: return QStringLiteral("Delete");
    case kChange: return QStringLiteral("Change");
    case kMultiple: return QStringLiteral("Multiple");
    default: return QStringLiteral("Unknown");
  }
}
