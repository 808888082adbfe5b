/*
 * Places boxes by means of running positions kept in the page's own auto-position info: the left
 * and right ends of the section area, the next x and y, and the bottom of the section rows. A
 * placement reads these values and moves them on for the next one, so the order matters: groups
 * narrow the area first, then sections fill it in rows, then loose students continue from the last
 * section. A full layout parks the boxes out of reach before it places them, and RunAutoLayout
 * gathers its pages into one undo step.
 */
#include "qvlAutoLayout.h"

#include "UserServices.h"
#include "qvlCanvas.h"
#include "qvlAutoPositionState.h"
#include "qvlCanvasPage.h"
#include "qvlGlobals.h"
#include "qvlGroupObject.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"
#include "zelk_IG_Boundary.h"
#include "zelk_IG_CanvasUndoActions.h"

#include <algorithm>

using namespace qvlGlobals::AutoPosition;

namespace {

// Boxes waiting to be placed are parked this far down, so the free-space
// searches only meet boxes that were placed already.
constexpr qint64 kParkingDepth = 2000000;
// About a million units above kParkingDepth, so a search within the limit does not reach parked
// boxes unless the group itself is about that tall.
constexpr qint64 kSearchLimit = 999999;

// The first box of the page (sections, then groups, then loose students)
// other than except whose own area meets area. Both are in document units:
// the canvas's own search compares with the areas it repaints, which are
// view pixels and so change with the zoom.
std::shared_ptr<qvlObject> BoxInArea(const qvlCanvas& canvas, qint64 page, const zelk_IG_Boundary& area,
                                     const zelk_IG_ObjectInterface* except) {
  for (qint64 layer = qvlCanvas::kSectionsLayer; layer <= qvlCanvas::kStudentsLayer; ++layer)
    for (qint64 n = 1; n <= canvas.CountObjects(page, layer); ++n) {
      auto box = std::dynamic_pointer_cast<qvlObject>(canvas.GetObject(page, layer, n));
      if (box && box.get() != except && box->GetRefreshBoundary(nullptr).Intersects(area)) return box;
    }
  return nullptr;
}

// Points into the page itself, so a write through it changes the page's running positions. It is
// null when the page does not exist, and the callers then place nothing.
qvlAutoPositionInfo* InfoOf(qvlCanvas& canvas, qint64 page) {
  const auto p = canvas.GetDocumentPage(page);
  return p ? &p->AutoPositionInfo() : nullptr;
}

}  // namespace

QString qvlAutoLayoutOptions::Validate() const {
  if (sectionWidthChars < 10) return WidthMessage();
  if (sectionHeightStudents < 1) return HeightMessage();
  return {};
}

qvlAutoLayout::qvlAutoLayout(qvlCanvas& canvas, qint64 pageWidth)
    : qvlAutoLayout(canvas, pageWidth, pSectionWidthChars, pSectionContainedObjects) {}

qvlAutoLayout::qvlAutoLayout(qvlCanvas& canvas, qint64 pageWidth, qint64 sectionWidthChars,
                             qint64 sectionHeightStudents)
    : m_canvas(canvas), m_pageWidth(pageWidth) {
  m_sectionWidth = qvlGlobals::AutoPosition::SectionWidth(sectionWidthChars);
  m_sectionHeight = qvlGlobals::AutoPosition::SectionHeight(sectionHeightStudents);
}

qint64 qvlAutoLayout::SectionHeightCollapsed() const { return qvlGlobals::AutoPosition::SectionHeightCollapsed(); }

// ---------------------------------------------------------------- one page

void qvlAutoLayout::AutoLayoutAllObjectsForPage(qint64 page, int groupOption, int sectionOption, int sortType,
                                                zelk_CompoundUndoAction* action) {
  const auto p = m_canvas.GetDocumentPage(page);
  if (!p) return;
  // One action may gather several pages, so only growth counts: with 5 entries from page 1, an
  // empty page 2 still ends at 5 and adds nothing.
  const qint64 recordedBefore = action ? action->CountActions() : 0;
  // Created before the reset below, while the page still has its old running positions.
  auto positions = std::make_shared<zelk_SimpleUndoAction>(
      QStringLiteral("Auto-Position"), zelk_UndoActionCore::kChange, std::make_shared<qvlAutoPositionState>(p));
  p->ResetAutoPositionInfo(m_pageWidth);
  const auto park = [&](const std::shared_ptr<zelk_IG_Object>& box, qvlCollapsableContainerObject* container,
                        int option) {
    const auto place = m_canvas.GetObjectHierarchyInfo(box.get());
    if (!place) {
      Beep();
      return;
    }
    if (action)
      action->AddAction(std::make_shared<zelk_IG_ObjectUndoAction>(QStringLiteral("Auto-Layout Object"),
                                                                   zelk_UndoActionCore::kChange, box, place));
    // Moving keeps a box's size; only a change of expansion re-measures it
    // (SetExpanded does), since measuring re-reads every row's text.
    if (container && option != qvlAutoLayoutOptions::kDoNotChange) {
      const bool expand = option == qvlAutoLayoutOptions::kExpandAll;
      if (container->IsExpanded() != expand) container->SetExpanded(expand);
    }
    box->AlignTopEdgeTo(kParkingDepth);
  };

  std::vector<std::shared_ptr<qvlGroupObject>> groups;
  for (quint32 i = 1; i <= m_canvas.CountGroupsForPage(page); ++i)
    if (auto g = m_canvas.GetGroupForPage(page, i)) groups.push_back(g);
  const auto sections = m_canvas.GetSortedSectionsForPage(page, sortType);
  std::vector<std::shared_ptr<qvlStudentObject>> students;
  for (qint64 i = 1; i <= m_canvas.CountObjects(page, qvlCanvas::kStudentsLayer); ++i)
    if (auto s = m_canvas.GetStudentForPage(page, i)) students.push_back(s);

  // All boxes are parked before the first is placed, because a box still at its old position would
  // block the search for groups placed before it.
  for (const auto& g : groups) park(g, g.get(), groupOption);
  for (const auto& s : sections) park(s, s.get(), sectionOption);
  for (const auto& s : students) park(s, nullptr, qvlAutoLayoutOptions::kDoNotChange);

  for (const auto& g : groups) AutoPositionGroup(*g, page);
  // Only the collapse-all choice gives rows the collapsed height; with no change asked, sections
  // that are already collapsed still get full-height rows.
  for (const auto& s : sections) AutoPositionSection(*s, sectionOption == qvlAutoLayoutOptions::kCollapseAll);
  for (const auto& s : students) AutoPositionStudent(*s);
  // A page without boxes records nothing, its positions included.
  if (action && action->CountActions() > recordedBefore) action->AddAction(positions);
}

// ---------------------------------------------------------------- single placements

void qvlAutoLayout::AutoPositionSection(qvlSectionObject& section, bool collapsed) {
  // The page follows from the section's grade level, not from the page being laid out; a level
  // without a page leaves the section where it is.
  qvlAutoPositionInfo* info = InfoOf(m_canvas, m_canvas.PageNumberForGradeLevel(section.GetGradeLevel()));
  if (!info) return;
  const qint64 w = m_sectionWidth;
  const qint64 h = collapsed ? SectionHeightCollapsed() : m_sectionHeight;
  // A row is full when the estimated slot and its spacing pass the right end: with end 1000, width
  // 300 and spacing 10, x 690 fits and x 700 wraps.
  if (info->pSectionsEndRight < info->pNextSectionX + w + pSpacingH) {
    info->pNextSectionX = info->pSectionsStartLeft;
    info->pNextSectionY = info->pNextSectionY + h + pSectionSpacingV;
  }
  // The bottom of the rows follows every placement, not only wraps: loose
  // students that wrap below a single row of sections must land under it.
  info->pSectionsEndBottom = std::max(info->pSectionsEndBottom, info->pNextSectionY + h);
  section.AlignLeftEdgeTo(info->pNextSectionX);
  section.AlignTopEdgeTo(info->pNextSectionY);
  // A section wider than its slot pushes the next one further right, so the two do not overlap.
  const qint64 r = section.Width() + section.Left() + pSpacingH;
  info->pNextSectionX = info->pNextSectionX + w + pSpacingH;
  if (info->pNextSectionX < r) info->pNextSectionX = r;
}

void qvlAutoLayout::AutoPositionStudent(qvlStudentObject& student) {
  qvlAutoPositionInfo* info = InfoOf(m_canvas, m_canvas.PageNumberForGradeLevel(student.GetSchedulingGradeLevel()));
  if (!info) return;
  // Students share the running position with sections, so the first one goes right of the last
  // section if it fits. A wrap that would land among the section rows jumps below them: with next
  // y 100, height 20, spacing 5 and rows ending at 500, 125 becomes 500 plus the section spacing.
  if (info->pSectionsEndRight < student.Width() + info->pNextSectionX + pSpacingH) {
    info->pNextSectionX = info->pSectionsStartLeft;
    info->pNextSectionY = info->pNextSectionY + student.Height() + pStudentSpacingV;
    if (info->pNextSectionY < info->pSectionsEndBottom)
      info->pNextSectionY = info->pSectionsEndBottom + pSectionSpacingV;
  }
  student.AlignLeftEdgeTo(info->pNextSectionX);
  student.AlignTopEdgeTo(info->pNextSectionY);
  info->pNextSectionX = info->pNextSectionX + student.Width() + pSpacingH;
}

void qvlAutoLayout::AutoPositionGroup(qvlGroupObject& group, qint64 page) {
  qvlAutoPositionInfo* info = InfoOf(m_canvas, page);
  if (!info) return;
  const qint64 yL = FindBestGroupPositionLeftY(page, group);
  const qint64 yR = FindBestGroupPositionRightY(page, group);
  // The higher free place wins and a tie goes left. The group then narrows the section area if it
  // reaches further in than before: at page width 1000, right margin 10, spacing 10 and group
  // width 200, its left edge is 790 and sections end at 780.
  if (yR < yL) {
    group.AlignLeftEdgeTo(m_pageWidth - pRightMargin - group.Width());
    group.AlignTopEdgeTo(yR);
    const qint64 edge = group.Left() - pSpacingH;
    if (edge < info->pSectionsEndRight) info->pSectionsEndRight = edge;
  } else {
    group.AlignLeftEdgeTo(pLeftMargin);
    group.AlignTopEdgeTo(yL);
    const qint64 edge = group.Right() + pSpacingH;
    if (info->pSectionsStartLeft < edge) {
      info->pSectionsStartLeft = edge;
      info->pNextSectionX = edge;
    }
  }
}

qint64 qvlAutoLayout::FindBestGroupPositionLeftY(qint64 page, const qvlGroupObject& group) const {
  // The strip is one unit short of the full spacing on both sides: with margin 10, spacing 8 and
  // width 100 it runs from 3 to 117, so a box starting at 118 is just far enough away.
  return FindBestGroupPositionY(page, group, pLeftMargin - pSpacingH + 1, group.Width() + pLeftMargin + pSpacingH - 1);
}

qint64 qvlAutoLayout::FindBestGroupPositionRightY(qint64 page, const qvlGroupObject& group) const {
  return FindBestGroupPositionY(page, group, m_pageWidth - pRightMargin - group.Width() - pSpacingH + 1,
                                m_pageWidth - pRightMargin + pSpacingH - 1);
}

// Walks down from the top margin, jumping under each box it meets: a bottom of 300 and a spacing
// of 20 give 320 as the next y. Returns 0 when no place is found within the limit.
qint64 qvlAutoLayout::FindBestGroupPositionY(qint64 page, const qvlGroupObject& group, qint64 x1, qint64 x2) const {
  qint64 y = pTopMargin;
  while (y <= kSearchLimit) {
    zelk_IG_Boundary area;
    area.SetLeft(x1);
    area.SetRight(x2);
    area.SetTop(y - pGroupSpacingV + 1);
    area.SetBottom(y + group.Height() + pGroupSpacingV - 1);
    const auto other = BoxInArea(m_canvas, page, area, &group);
    if (!other) return y;
    // Always move down: a box whose painted area reaches below its bottom
    // edge must not hold the search in place.
    y = std::max(y + 1, other->Bottom() + pGroupSpacingV);
  }
  return 0;
}

// Tries full-height slots row by row: with an area from 100 to 1000, width 280 and spacing 10 it
// tries x 100, 390 and 680, and 970 starts a new row. If no slot is free within the limit both
// positions become 0; the return value only tells whether the page exists.
bool qvlAutoLayout::RecalculateAutoObjectPositioning(qint64 page) {
  qvlAutoPositionInfo* info = InfoOf(m_canvas, page);
  if (!info) return false;
  qint64 x = info->pSectionsStartLeft, y = pTopMargin;
  bool found = false;
  while (!found && y <= kSearchLimit) {
    zelk_IG_Boundary area;
    area.SetLeft(x - pSpacingH + 1);
    area.SetRight(x + m_sectionWidth + pSpacingH - 1);
    area.SetTop(y - pSectionSpacingV + 1);
    area.SetBottom(y + m_sectionHeight + pSectionSpacingV - 1);
    if (info->pSectionsEndRight < area.GetRight()) {
      x = info->pSectionsStartLeft;
      y = y + m_sectionHeight + pSectionSpacingV;
    } else if (BoxInArea(m_canvas, page, area, nullptr)) {
      x = x + m_sectionWidth + pSpacingH;
    } else {
      found = true;
    }
  }
  info->pNextSectionX = found ? x : 0;
  info->pNextSectionY = found ? y : 0;
  return true;
}

bool qvlAutoLayout::RecalculateAutoObjectPositioningForCurrentPage() {
  return RecalculateAutoObjectPositioning(m_canvas.GetCurrentPage());
}

// ---------------------------------------------------------------- the command

QString RunAutoLayout(qvlCanvas& canvas, const qvlAutoLayoutOptions& options, qint64 pageWidth) {
  // Refused before the wait starts, so the early return leaves no wait open.
  if (const QString refusal = options.Validate(); !refusal.isEmpty()) return refusal;
  canvas.DoStartWait(QStringLiteral("Auto-Layout..."));
  qvlAutoLayout layout(canvas, pageWidth, options.sectionWidthChars, options.sectionHeightStudents);
  auto action =
      std::make_shared<zelk_CompoundUndoAction>(QStringLiteral("Auto-Layout"), zelk_UndoActionCore::kMultiple, 0, 0);
  const qint64 first = options.allPages ? 1 : canvas.GetCurrentPage();
  const qint64 last = options.allPages ? canvas.CountPages() : canvas.GetCurrentPage();
  for (qint64 page = first; page >= 1 && page <= last; ++page)
    layout.AutoLayoutAllObjectsForPage(page, options.groupOption, options.sectionOption, options.sortType,
                                       action.get());
  if (action->CountActions() >= 1) canvas.AddActionToUndoCenter(action);
  canvas.DoEndWait();
  canvas.RefreshAndUpdate();
  canvas.SetDirty(true);
  return {};
}
