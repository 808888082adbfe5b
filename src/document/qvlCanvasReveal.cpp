// Bringing things into view on a document canvas (qvlCanvasReveal.h).

#include "qvlCanvasReveal.h"

#include "StudentLocationInfo.h"
#include "qvlCanvas.h"
#include "qvlCollapsableContainerObject.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"
#include "TextUtil.h"
#include "UserServices.h"
#include "zelk_IG_CanvasUndoActions.h"
#include "zelk_IG_ObjectGroup.h"
#include "zelk_IG_Structures.h"

namespace qvlCanvasReveal {

// Works on copies of the edges: an area too large for the control is first cut to its size, then
// each axis gets its own scroll value, and both are set in one call.
void MakeBoundaryVisible(qvlCanvas& c, const zelk_IG_Boundary* area, bool keepLeft, bool keepTop, qint64 shiftX,
                         qint64 shiftY) {
  if (!area || area->IsEmpty()) return;
  qint64 left = area->GetLeft(), right = area->GetRight(), top = area->GetTop(), bottom = area->GetBottom();
  const qint64 W = c.ControlWidth(), H = c.ControlHeight();
  // Wider (taller) than the control: keep the chosen edge in view.
  if (W < std::max<qint64>(0, right - left)) {
    // With W 400, shiftX 10 and an area from 100 to 900, keepLeft gives 90 to 490 and otherwise
    // 510 to 910, both exactly W wide. The far edge must be computed first, from the unshifted
    // near one.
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
  // With size 400, offset -200 and current 200, an area from 500 to 700 ends past the view and
  // gives 700 - 400 = 300; one from 100 to 150 starts before it and gives 100; one from 250 to 300
  // is in view and keeps 200.
  const auto scrollTo = [](qint64 low, qint64 high, qint64 offset, qint64 size, qint64 current) {
    if (high + offset < size) return low + offset < 0 ? low : current;
    return high - size;
  };
  const auto& hBar = c.HorizontalScrollBar();
  const auto& vBar = c.VerticalScrollBar();
  // An axis without a scroll bar gets 0.
  const qint64 h = hBar.present ? scrollTo(left, right, c.GetOffsetX(), W, hBar.value) : 0;
  const qint64 v = vBar.present ? scrollTo(top, bottom, c.GetOffsetY(), H, vBar.value) : 0;
  if (h != hBar.value || v != vBar.value) c.SetScrollBarValues(h, v);
}

void MakeSelectedObjectsVisible(qvlCanvas& c, bool keepLeft, bool keepTop, qint64 shiftX, qint64 shiftY) {
  // Not GetSelectionBoundary: that leaves out objects outside the view, which
  // are exactly the ones that need scrolling to.
  zelk_IG_Boundary area;
  for (const auto& o : c.Selection()->Members()) {
    const auto place = c.GetObjectHierarchyInfo(o.get());
    // Coordinates on another page or a hidden layer mean nothing for the current view, so those
    // members are skipped.
    if (!place || place->Page() != c.GetCurrentPage() || !c.IsLayerVisible(place->Page(), place->Layer())) continue;
    if (const auto b = c.GetObjectRefreshBoundary(o.get())) area.AddUnion(&*b, 0);
  }
  // Makes room for the handles around the edge; an empty area is not grown, so it stays empty.
  if (!area.IsEmpty()) area.Grow(zelk_IG_Globals::pHandleSize / 2);
  const zelk_IG_Boundary inside = c.GetInternalSelectionBoundaries();
  area.AddUnion(&inside, 0);
  MakeBoundaryVisible(c, &area, keepLeft, keepTop, shiftX, shiftY);
}

void MakeObjectVisible(qvlCanvas& c, const zelk_IG_ObjectInterface* object) {
  if (!object) return;
  if (const auto area = c.GetObjectRefreshBoundary(object)) MakeBoundaryVisible(c, &*area, false, false, 0, 0);
}

void SelectObjectAndMakeVisible(qvlCanvas& c, const std::shared_ptr<zelk_IG_ObjectInterface>& object, bool recordUndo,
                                bool keepSelection) {
  if (!object) return;
  MakeObjectVisible(c, object.get());
  // Clears the selection unless it is already just this object, which avoids a needless undo step.
  if (!keepSelection &&
      (c.CountSelectedObjects() > 1 || (c.CountSelectedObjects() == 1 && !c.IsObjectSelected(object.get()))))
    c.UnselectAllObjects(true, recordUndo);
  if (!c.HasSelection()) c.AddObjectToSelection(object, 0, 0);
}

bool LocateStudent(qvlCanvas& c, const StudentLocationInfo* info) {
  if (!info || !info->StudentObject() || !info->ContainingObject()) return false;
  const auto student = info->StudentObject();
  // StudentLocationInfos enters a loose student as its own container, so equality here means there
  // is no box to search.
  if (info->ContainingObject() == std::static_pointer_cast<qvlObject>(student)) {
    SelectObjectAndMakeVisible(c, student, true, false);
    return true;
  }
  auto box = std::dynamic_pointer_cast<qvlCollapsableContainerObject>(info->ContainingObject());
  if (!box) return false;
  // Selecting the box comes first; its scrolling may show just part of a tall box, so the row gets
  // a scroll of its own below.
  SelectObjectAndMakeVisible(c, box, true, false);
  const qint64 y = box->ContainedItemYPos(student.get());
  // The box is recorded while its old picked rows are still in place, before they change below.
  // Without a place there is no undo step, just a beep, and the row is picked all the same.
  if (const auto place = c.GetObjectHierarchyInfo(box.get())) {
    auto action = std::make_shared<zelk_IG_LegacyUndoAction>(QStringLiteral("Change Selection"), 0, 0);
    action->AddAffectedObject(std::make_shared<zelk_IG_ObjectUndoObject>(zelk_UndoObjectCore::kChange, box, place));
    c.AddActionToUndoCenter(action);
  } else {
    Beep();
  }
  box->UnselectAllObjects();
  box->SelectObject(student.get());
  // A strip 90 high around the row's position, from 30 above to 60 below, so its surroundings show
  // too.
  const zelk_IG_Boundary area(box->Left(), y - 30, box->Right(), y + 60);
  MakeBoundaryVisible(c, &area, false, false, 0, 0);
  c.Redraw(nullptr);
  return true;
}

bool LocateSection(qvlCanvas& c, const QString& courseNumber, const QString& sectionNumber) {
  // Searches the current page alone and takes the first match; with none, selection and scrolling
  // stay untouched.
  for (const auto& s : c.GetSectionsForCurrentPage())
    if (Text::Equals(s->GetCourseNumber(), courseNumber) && Text::Equals(s->GetSectionNumber(), sectionNumber)) {
      SelectObjectAndMakeVisible(c, s, true, false);
      return true;
    }
  return false;
}

}  // namespace qvlCanvasReveal
