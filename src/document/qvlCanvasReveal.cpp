// Bringing things into view: scrolling to an area, an object or the
// selection, and finding a student or a section for the find commands.

#include "qvlCanvas.h"

#include "StudentLocationInfo.h"
#include "qvlCollapsableContainerObject.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"
#include "TextUtil.h"
#include "UserServices.h"
#include "zelk_IG_CanvasUndoActions.h"
#include "zelk_IG_ObjectGroup.h"
#include "zelk_IG_Structures.h"

// Works out one target per scroll bar and sets both together. An area that already lies inside the
// view leaves the values alone.
void qvlCanvas::MakeBoundaryVisible(const zelk_IG_Boundary* area, bool keepLeft, bool keepTop, qint64 shiftX,
                                    qint64 shiftY) {
  if (!area || area->IsEmpty()) return;
  qint64 left = area->GetLeft(), right = area->GetRight(), top = area->GetTop(), bottom = area->GetBottom();
  const qint64 W = ControlWidth(), H = ControlHeight();
  // Wider (taller) than the control: keep the chosen edge in view.
  if (W < std::max<qint64>(0, right - left)) {
    // Either branch cuts the area to exactly W, with shiftX as a gap beside the kept edge. For 100
    // to 900, W = 500 and shiftX = 20, keepLeft gives 80 to 580.
    if (keepLeft) {
      right = left + W - shiftX;
      left -= shiftX;
    } else {
      left = right - W + shiftX;
      right += shiftX;
    }
  }
  if (H < std::max<qint64>(0, bottom - top)) {
    if (keepTop) {
      bottom = top + H - shiftY;
      top -= shiftY;
    } else {
      top = bottom - H + shiftY;
      bottom += shiftY;
    }
  }
  // Adding the offset turns a canvas position into a view position. For 80 to 580 at size 500,
  // offset 0 puts the high end outside and gives 80; offset -200 puts the low end outside and also
  // gives 80.
  const auto scrollTo = [](qint64 low, qint64 high, qint64 offset, qint64 size, qint64 current) {
    if (high + offset < size) return low + offset < 0 ? low : current;
    return high - size;
  };
  const qint64 h =
      HorizontalScrollBar().present ? scrollTo(left, right, GetOffsetX(), W, HorizontalScrollBar().value) : 0;
  const qint64 v = VerticalScrollBar().present ? scrollTo(top, bottom, GetOffsetY(), H, VerticalScrollBar().value) : 0;
  if (h != HorizontalScrollBar().value || v != VerticalScrollBar().value) SetScrollBarValues(h, v);
}

void qvlCanvas::MakeSelectedObjectsVisible(bool keepLeft, bool keepTop, qint64 shiftX, qint64 shiftY) {
  // Not GetSelectionBoundary: that leaves out objects outside the view, which
  // are exactly the ones that need scrolling to.
  zelk_IG_Boundary area;
  // Selected objects on another page or on a hidden layer cannot be scrolled to, so they are left
  // out.
  for (const ObjectPtr& o : Selection()->Members()) {
    const auto place = GetObjectHierarchyInfo(o.get());
    if (!place || place->Page() != GetCurrentPage() || !IsLayerVisible(place->Page(), place->Layer())) continue;
    if (const auto b = GetObjectRefreshBoundary(o.get())) area.AddUnion(&*b, 0);
  }
  // Half a handle is added around the area so that the handles on its edges come into view as
  // well.
  if (!area.IsEmpty()) area.Grow(zelk_IG_Globals::pHandleSize / 2);
  const zelk_IG_Boundary inside = GetInternalSelectionBoundaries();
  area.AddUnion(&inside, 0);
  MakeBoundaryVisible(&area, keepLeft, keepTop, shiftX, shiftY);
}

void qvlCanvas::MakeObjectVisble(const zelk_IG_ObjectInterface* object) {
  if (!object) return;
  if (const auto area = GetObjectRefreshBoundary(object)) MakeBoundaryVisible(&*area, false, false, 0, 0);
}

void qvlCanvas::SelectObjectAndMakeVisible(const ObjectPtr& object, bool recordUndo, bool keepSelection) {
  if (!object) return;
  MakeObjectVisble(object.get());
  // If the object is already the only one selected, nothing is cleared and nothing is added below,
  // so the selection does not change.
  if (!keepSelection &&
      (CountSelectedObjects() > 1 || (CountSelectedObjects() == 1 && !IsObjectSelected(object.get()))))
    UnselectAllObjects(true, recordUndo);
  if (!HasSelection()) AddObjectToSelection(object, 0, 0);
}

bool qvlCanvas::LocateStudent(const StudentLocationInfo* info) {
  if (!info || !info->StudentObject() || !info->ContainingObject()) return false;
  const auto student = info->StudentObject();
  // A container equal to the student marks a loose one, as GetStudentLocationInfosForCurrentPage
  // enters it.
  if (info->ContainingObject() == std::static_pointer_cast<qvlObject>(student)) {
    SelectObjectAndMakeVisible(student, true, false);
    return true;
  }
  auto box = std::dynamic_pointer_cast<qvlCollapsableContainerObject>(info->ContainingObject());
  if (!box) return false;
  SelectObjectAndMakeVisible(box, true, false);
  const qint64 y = box->ContainedItemYPos(student.get());
  // The box is recorded before its picked rows change, so undo can bring the earlier ones back.
  if (const auto place = GetObjectHierarchyInfo(box.get())) {
    auto action = std::make_shared<zelk_IG_LegacyUndoAction>(QStringLiteral("Change Selection"), 0, 0);
    action->AddAffectedObject(std::make_shared<zelk_IG_ObjectUndoObject>(zelk_UndoObjectCore::kChange, box, place));
    AddActionToUndoCenter(action);
  } else {
    Beep();
  }
  box->UnselectAllObjects();
  box->SelectObject(student.get());
  // Showing the box is not enough when it is taller than the view, so a strip around the row is
  // scrolled to as well. A row at y = 400 gives 370 to 460.
  const zelk_IG_Boundary area(box->Left(), y - 30, box->Right(), y + 60);
  MakeBoundaryVisible(&area, false, false, 0, 0);
  Redraw(nullptr);
  return true;
}

bool qvlCanvas::LocateSection(const QString& courseNumber, const QString& sectionNumber) {
  // Searches the current page only and takes the first section where both numbers match.
  for (const auto& s : GetSectionsForCurrentPage())
    if (Text::Equals(s->GetCourseNumber(), courseNumber) && Text::Equals(s->GetSectionNumber(), sectionNumber)) {
      SelectObjectAndMakeVisible(s, true, false);
      return true;
    }
  return false;
}
