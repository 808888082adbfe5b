/*
 * Checks whether the selected section may become dependent-only, asks the user and hands the
 * change to the canvas. The checks run before the question, so the user confirms only what can be
 * tried.
 */
#include "qvlDocumentCommands.h"

#include "UserServices.h"
#include "qvlCanvas.h"
#include "qvlSectionObject.h"

namespace qvlDocumentCommands {

bool MakeSelectedSectionDependentOnly(qvlCanvas& canvas, const Context& context) {
  if (context.hidingSectionDetails) {
    ShowMessage(QStringLiteral("Editing sections has been disabled for this file."));
    return false;
  }
  if (context.scheduleSide) return false;
  if (context.busy) {
    Beep();
    return false;
  }
  // The count is tested along with the section, because the first selected section alone would not
  // show that other objects are selected too.
  const auto section = canvas.GetFirstSelectedSection();
  if (canvas.CountSelectedObjects() != 1 || !section) {
    Beep();
    return false;
  }
  if (section->CountContainedObjects() > 0) {
    ShowMessage(QStringLiteral("A section must be empty before being made dependent only."));
    return false;
  }
  if (!UserServices::Instance().ConfirmWithButtons(
          QStringLiteral("Are you sure you want to make the selected section dependent only?"), QStringLiteral("Yes"),
          QStringLiteral("No")))
    return false;
  if (!canvas.MakeSectionDependentOnly(section)) {
    ShowMessage(QStringLiteral(
        "Section could not be made dependent only - internal error - contact tech support (SMSSDO)."));
    return false;
  }
  return true;
}

}  // namespace qvlDocumentCommands
