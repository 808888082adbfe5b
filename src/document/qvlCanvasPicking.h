#pragma once
// Picking rows inside the section and group boxes of a document canvas, and
// selecting students (loose ones and rows) as one "Change Selection" step.
// A box keeps its picked marks in its rows; each change to them is recorded
// in the caller's legacy undo action, at its front or its end.

#include <Qt>
#include <QtGlobal>

#include <memory>
#include <vector>

class SelectionParameter;
class qvlCanvas;
class qvlStudentObject;
class zelk_CompoundUndoAction;
class zelk_IG_ObjectInterface;
struct zelk_IG_ContextualMenuItem;
class zelk_IG_LegacyUndoAction;

namespace qvlCanvasPicking {
using StudentPtr = std::shared_ptr<qvlStudentObject>;

// Unpicks the rows of every box of a page's layer (or of both box layers),
// recording each box touched; the returned step holds the same changes.
std::shared_ptr<zelk_CompoundUndoAction> UnpickAll(qvlCanvas& c, qint64 page, qint64 layer,
                                                   zelk_IG_LegacyUndoAction* action, bool atFront);
std::shared_ptr<zelk_CompoundUndoAction> UnpickAll(qvlCanvas& c, qint64 page, zelk_IG_LegacyUndoAction* action,
                                                   bool atFront);
void PickAll(qvlCanvas& c, qint64 page, qint64 layer, zelk_IG_LegacyUndoAction* action, bool atFront);
// Every student of the current page (loose, in groups and, withSections, in
// sections), added to the selection or replacing it.
void SelectStudents(qvlCanvas& c, bool addToSelection, bool withSections);
// The students of the current page whose field passes parameter: loose ones,
// those in groups and, with includeAssigned, those in sections; added to the
// selection or replacing it (then a null parameter only clears it). One
// step, recorded when anything changed.
void SelectStudentsWhere(qvlCanvas& c, const SelectionParameter* parameter, bool includeAssigned, bool addToSelection,
                         bool usingNextYearFields);
// The contextual menu of a section or group box that lists students:
// picking or unpicking all its rows. AddBoxMenuItems adds the items for
// object (nothing when it is no such box, is collapsed or empty);
// BoxMenuAction carries out the item with that tag, false when it or the box
// is unknown.
bool AddBoxMenuItems(const std::shared_ptr<zelk_IG_ObjectInterface>& object,
                     std::vector<zelk_IG_ContextualMenuItem>& base);
bool BoxMenuAction(qvlCanvas& c, const std::shared_ptr<zelk_IG_ObjectInterface>& object, int tag,
                   Qt::KeyboardModifiers modifiers);

// The students of a page: the loose ones (last first, unless sectionsOnly),
// the rows of its sections, then of its groups (last group first), each box's
// last row first; only the selected ones and picked rows with selectedOnly.
// With remove they leave the page, and a group this empties goes too, each
// change recorded in compound (when given) as one step.
std::vector<StudentPtr> CollectStudents(qvlCanvas& c, qint64 page, bool selectedOnly, bool sectionsOnly, bool remove,
                                        zelk_CompoundUndoAction* compound);
}  // namespace qvlCanvasPicking
