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
#include <limits>
#include <map>
#include <unordered_map>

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

// Which rows of one group column are taken, as a sparse segment tree over
// the rows counted from the top of the first search area: each node counts
// the boxes that cover all of it and keeps its free rows at its start, at its
// end and the longest free run anywhere inside, so the first free run of a
// given length is found in one walk down. Rows past the tree's end count as
// free; the boxes that reach there are checked one by one instead.
class RowTree {
 public:
  static constexpr int kDepth = 22;
  static constexpr qint64 kRows = qint64(1) << kDepth;

  RowTree() { m_nodes.push_back(Node::Free(kRows)); }

  // Adds (delta 1) or takes away (delta -1) one box covering the rows
  // first..last, clipped to the tree.
  void Cover(qint64 first, qint64 last, int delta) {
    first = std::max<qint64>(first, 0);
    last = std::min(last, kRows - 1);
    if (first <= last) Cover(0, 0, kRows, first, last, delta);
  }

  // The first row u >= from such that the rows u..u+length-1 are all free.
  qint64 FirstFree(qint64 from, qint64 length) const {
    from = std::max<qint64>(from, 0);
    length = std::max<qint64>(length, 1);
    if (from >= kRows) return from;
    qint64 run = 0;
    const qint64 found = Find(0, 0, kRows, from, length, run);
    if (found >= 0) return found;
    return kRows - run;  // the free run that reaches the end goes on for ever
  }

 private:
  struct Node {
    qint32 child[2] = {-1, -1};
    qint32 cover = 0;
    qint32 prefix = 0, suffix = 0, best = 0;
    static Node Free(qint64 length) {
      Node n;
      n.prefix = n.suffix = n.best = qint32(length);
      return n;
    }
  };

  Node Stats(qint32 index, qint64 length) const { return index < 0 ? Node::Free(length) : m_nodes[size_t(index)]; }

  void Pull(qint32 index, qint64 length) {
    Node& n = m_nodes[size_t(index)];
    if (n.cover > 0) {
      n.prefix = n.suffix = n.best = 0;
    } else if (length == 1) {
      n.prefix = n.suffix = n.best = 1;
    } else {
      const qint64 half = length / 2;
      const Node a = Stats(n.child[0], half), b = Stats(n.child[1], half);
      n.prefix = a.prefix == half ? qint32(half + b.prefix) : a.prefix;
      n.suffix = b.suffix == half ? qint32(half + a.suffix) : b.suffix;
      n.best = std::max({a.best, b.best, qint32(a.suffix + b.prefix)});
    }
  }

  void Cover(qint32 index, qint64 lo, qint64 length, qint64 first, qint64 last, int delta) {
    if (first <= lo && lo + length - 1 <= last) {
      m_nodes[size_t(index)].cover += delta;
    } else {
      const qint64 half = length / 2;
      for (int side = 0; side < 2; ++side) {
        const qint64 childLo = lo + side * half;
        if (last < childLo || childLo + half - 1 < first) continue;
        if (m_nodes[size_t(index)].child[side] < 0) {
          m_nodes.push_back(Node::Free(half));
          m_nodes[size_t(index)].child[side] = qint32(m_nodes.size() - 1);
        }
        Cover(m_nodes[size_t(index)].child[side], childLo, half, first, last, delta);
      }
    }
    Pull(index, length);
  }

  // run: the free rows at or after from that end just before lo.
  qint64 Find(qint32 index, qint64 lo, qint64 length, qint64 from, qint64 want, qint64& run) const {
    const qint64 hi = lo + length - 1;
    if (hi < from) return -1;
    const Node n = Stats(index, length);
    if (lo >= from) {
      if (run + n.prefix >= want) return lo - run;
      if (n.best < want) {
        run = n.prefix == length ? run + length : n.suffix;
        return -1;
      }
    } else if (n.best == length) {
      run = hi - from + 1;  // free throughout, from inside
      return run >= want ? from : -1;
    } else if (n.cover > 0) {
      run = 0;
      return -1;
    }
    const qint64 half = length / 2;
    const qint64 found = Find(n.child[0], lo, half, from, want, run);
    if (found >= 0) return found;
    return Find(n.child[1], lo + half, half, from, want, run);
  }

  std::vector<Node> m_nodes;
};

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
  const qint64 recordedBefore = action ? action->CountActions() : 0;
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

  for (const auto& g : groups) park(g, g.get(), groupOption);
  for (const auto& s : sections) park(s, s.get(), sectionOption);
  for (const auto& s : students) park(s, nullptr, qvlAutoLayoutOptions::kDoNotChange);

  if (!groups.empty()) {
    qvlGroupPlacer placer(m_canvas, page, m_pageWidth);
    for (const auto& g : groups) placer.Place(*g);
  }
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
  qvlGroupPlacer(m_canvas, page, m_pageWidth).Place(group);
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

// ---------------------------------------------------------------- group columns

// A group goes to the first top y, from the top margin down, at which no
// other box of the page (whose painted area is its own area) comes within
// the group spacing above or below it, nor within the horizontal spacing of
// the column's edges. Each column keeps the boxes every search of it meets
// (those that reach into the column for the narrowest group) in a RowTree,
// and the boxes only wider groups meet, or that lie below the tree, in a list
// by top.
struct qvlGroupPlacer::Index {
  struct Rect {
    qint64 left, top, right, bottom;
  };
  struct Column {
    bool isLeft = true;
    RowTree rows;
    std::multimap<qint64, std::pair<const void*, Rect>> others;
    qint64 tallest = 0;  // of the others, so a walk by top can start high enough
  };

  qint64 pageWidth = 0;
  qint64 base = pTopMargin - pGroupSpacingV + 1;  // row 0 of the trees
  Column columns[2];
  std::unordered_map<const void*, Rect> boxes;

  // The columns' reach for a group of width w, as in the search areas.
  qint64 SearchLeft(const Column& c, qint64 w) const {
    return c.isLeft ? pLeftMargin - pSpacingH + 1 : pageWidth - pRightMargin - w - pSpacingH + 1;
  }
  qint64 SearchRight(const Column& c, qint64 w) const {
    return c.isLeft ? w + pLeftMargin + pSpacingH - 1 : pageWidth - pRightMargin + pSpacingH - 1;
  }
  bool Meets(const Column& c, const Rect& r, qint64 w) const {
    return r.left <= SearchRight(c, w) && r.right >= SearchLeft(c, w);
  }

  void Change(const void* box, const Rect& r, int delta) {
    if (r.bottom < base) return;  // above every search area
    for (Column& c : columns) {
      // A column's search area only widens as groups get wider.
      if (!Meets(c, r, std::numeric_limits<qint32>::max())) continue;
      if (Meets(c, r, 0) && r.bottom - base < RowTree::kRows) {
        c.rows.Cover(r.top - base, r.bottom - base, delta);
      } else if (delta > 0) {
        c.others.emplace(r.top, std::make_pair(box, r));
        c.tallest = std::max(c.tallest, r.bottom - r.top);
      } else {
        auto [it, end] = c.others.equal_range(r.top);
        while (it != end && it->second.first != box) ++it;
        if (it != end) c.others.erase(it);
      }
    }
  }

  void Add(const void* box, const Rect& r) {
    if (boxes.emplace(box, r).second) Change(box, r, 1);
  }
  void Remove(const void* box) {
    const auto it = boxes.find(box);
    if (it == boxes.end()) return;
    Change(box, it->second, -1);
    boxes.erase(it);
  }

  qint64 FreeTop(const Column& c, qint64 w, qint64 h) const {
    const qint64 want = h + 2 * pGroupSpacingV - 1;  // rows of the search area
    qint64 from = 0;
    for (;;) {
      const qint64 u = c.rows.FirstFree(from, want);
      const qint64 y = u + base + pGroupSpacingV - 1;
      if (y > kSearchLimit) return 0;
      const qint64 top = u + base, bottom = top + want - 1;
      qint64 blockedTo = top - 1;
      for (auto it = c.others.lower_bound(top - c.tallest); it != c.others.end() && it->first <= bottom; ++it) {
        const Rect& r = it->second.second;
        if (r.bottom >= top && Meets(c, r, w)) blockedTo = std::max(blockedTo, r.bottom);
      }
      if (blockedTo < top) return y;
      from = blockedTo - base + 1;  // every area reaching that box's last row is taken too
    }
  }

  static Rect RectOf(const qvlObject& box) {
    const zelk_IG_Boundary b = box.GetRefreshBoundary(nullptr);
    return {b.GetLeft(), b.GetTop(), b.GetRight(), b.GetBottom()};
  }
};

qvlGroupPlacer::qvlGroupPlacer(qvlCanvas& canvas, qint64 page, qint64 pageWidth)
    : m_canvas(canvas), m_page(page), m_pageWidth(pageWidth), m_index(std::make_unique<Index>()) {
  m_index->pageWidth = pageWidth;
  m_index->columns[1].isLeft = false;
  for (qint64 layer = qvlCanvas::kSectionsLayer; layer <= qvlCanvas::kStudentsLayer; ++layer)
    for (qint64 n = 1; n <= canvas.CountObjects(page, layer); ++n)
      if (const auto box = std::dynamic_pointer_cast<qvlObject>(canvas.GetObject(page, layer, n)))
        m_index->Add(box.get(), Index::RectOf(*box));
}

qvlGroupPlacer::~qvlGroupPlacer() = default;

void qvlGroupPlacer::Place(qvlGroupObject& group) {
  qvlAutoPositionInfo* info = InfoOf(m_canvas, m_page);
  if (!info) return;
  Index& index = *m_index;
  index.Remove(static_cast<const qvlObject*>(&group));
  const qint64 yL = index.FreeTop(index.columns[0], group.Width(), group.Height());
  const qint64 yR = index.FreeTop(index.columns[1], group.Width(), group.Height());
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
  // Later searches meet the group where it now is, when it is a box of
  // this page.
  if (const auto place = m_canvas.GetObjectHierarchyInfo(&group); place && place->Page() == m_page)
    index.Add(static_cast<const qvlObject*>(&group), Index::RectOf(group));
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
