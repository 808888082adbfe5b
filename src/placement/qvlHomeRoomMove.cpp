/*
 * Prepares the auto-distribute options for a home-room run; nothing is moved here.
 */
#include "qvlHomeRoomMove.h"

#include "TextUtil.h"
#include "qvlCanvas.h"

qvlAutoDistributeOptions qvlHomeRoomMove::Options(const qvlCanvas& canvas, const QString& field) {
  qvlAutoDistributeOptions options;
  options.fillType = SectionFiller::kFillHomeRoom;
  // A field of spaces alone counts as blank, and outer spaces never reach the fill.
  options.homeRoomField = Text::IsBlank(field) ? HomeRoomField() : Text::Trim(field);
  options.sections = canvas.GetSectionsForCurrentPage();
  options.undoName = UndoName();
  options.waitText = QStringLiteral("Moving into Home Rooms...");
  options.buildStepCode = QStringLiteral("BSFHR");
  return options;
}
