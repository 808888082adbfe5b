/*
 * Empties the canvas's student sort pool into groups. Both entry points work alike: PageFinder
 * turns a student's grade into a page, the pool is walked backwards into PendingGroup lists held
 * per page, the students not taken are written back to the pool, and PlaceGroup then builds the
 * real groups page by page. Extraction by field has to run before GroupRemainingStudents, which
 * takes each student that has a valid page.
 */
#include "qvlImportGrouping.h"

#include "TextUtil.h"
#include "qvlAutoLayout.h"
#include "qvlCanvas.h"
#include "qvlGroupObject.h"
#include "qvlStudentObject.h"
#include "zelk_PS_FieldGroupingOptionSet.h"

#include <QHash>

#include <vector>

namespace qvlImportGrouping {

namespace {

using StudentPtr = std::shared_ptr<qvlStudentObject>;

// Page numbers by grade text, looked up once per distinct grade.
class PageFinder {
 public:
  // Holds the canvas by reference and caches its answers, so a finder is good only while the
  // canvas lives and its pages keep their grades.
  explicit PageFinder(const qvlCanvas& canvas) : m_canvas(canvas) {}
  qint64 PageOf(const qvlStudentObject& s) {
    const QString& grade = s.GetSchedulingGradeLevel();
    auto found = m_pages.find(grade);
    if (found == m_pages.end()) found = m_pages.insert(grade, m_canvas.PageNumberForGradeLevel(grade));
    return found.value();
  }

 private:
  const qvlCanvas& m_canvas;
  QHash<QString, qint64> m_pages;
};

struct PendingGroup {
  QString name;
  std::vector<StudentPtr> students;
};

void PlaceGroup(qvlCanvas& canvas, qvlAutoLayout& layout, qint64 page, PendingGroup& pending) {
  // GroupRemainingStudents prepares a group for each page slot, so pages without students arrive
  // here empty and get no group.
  if (pending.students.empty()) return;
  // The group starts at 0, 0 and gets its real place last, once it has its students, its page and
  // its expanded state.
  auto group = qvlGroupObject::Create(0, 0, pending.name);
  group->AddStudents(pending.students);
  canvas.AddGroup(group, page, zelk_IG_Canvas::kDoNotNotify);
  group->SetExpanded(true);
  layout.AutoPositionGroup(*group, page);
}

}  // namespace

qint64 ExtractStudentsFromPool(qvlCanvas& canvas, qvlAutoLayout& layout, const QString& fieldName,
                               const zelk_PS::FieldGroupingOptionSet* options, const TextDictionary& aliases,
                               bool usingNextYearFields) {
  if (Text::IsBlank(fieldName) || !options) return 0;
  const QString label = aliases.Value(fieldName).isEmpty() ? fieldName : aliases.Value(fieldName);
  const auto field = qvlStudentObject::ResolveField(fieldName, usingNextYearFields);
  // One table per page, key -> group, in the order keys first appear.
  std::vector<Dictionary<qsizetype>> keys(size_t(canvas.CountPages()) + 1);
  std::vector<std::vector<PendingGroup>> groups(size_t(canvas.CountPages()) + 1);
  PageFinder pages(canvas);
  std::vector<StudentPtr>& pool = canvas.StudentSortPool();
  std::vector<StudentPtr> kept;
  // Taken from the last to the first, as the grouping command does.
  for (auto it = pool.rbegin(); it != pool.rend(); ++it) {
    const StudentPtr& s = *it;
    // A null entry gets page 0, which yields an empty key, so it stays in the pool.
    const qint64 page = s ? pages.PageOf(*s) : 0;
    const QString key =
        page >= 1 && page <= canvas.CountPages() ? options->GetMatchKey(label, s->GetField(field)) : QString();
    if (key.isEmpty()) {
      kept.push_back(s);
      continue;
    }
    const qsizetype index = keys[size_t(page)].Value(key, -1);
    if (index < 0) {
      // The index is stored instead of a pointer because a later push_back may move the groups in
      // memory.
      keys[size_t(page)].Set(key, qsizetype(groups[size_t(page)].size()));
      groups[size_t(page)].push_back({key, {s}});
    } else {
      groups[size_t(page)][size_t(index)].students.push_back(s);
    }
  }
  // kept was filled backwards, so reversing it restores the pool's order: from A, B, C, D with B
  // and D sharing a key, kept is C, A and the pool becomes A, C, while the group lists D, B.
  pool.assign(kept.rbegin(), kept.rend());
  qint64 made = 0;
  for (qint64 page = 1; page <= canvas.CountPages(); ++page)
    for (PendingGroup& g : groups[size_t(page)]) {
      PlaceGroup(canvas, layout, page, g);
      ++made;
    }
  return made;
}

bool GroupRemainingStudents(qvlCanvas& canvas, qvlAutoLayout& layout) {
  std::vector<PendingGroup> groups(size_t(canvas.CountPages()) + 1, PendingGroup{QStringLiteral("Group"), {}});
  PageFinder pages(canvas);
  std::vector<StudentPtr>& pool = canvas.StudentSortPool();
  std::vector<StudentPtr> kept;
  for (auto it = pool.rbegin(); it != pool.rend(); ++it) {
    const qint64 page = *it ? pages.PageOf(**it) : 0;
    if (page >= 1 && page <= canvas.CountPages())
      groups[size_t(page)].students.push_back(*it);
    else if (*it)
      kept.push_back(*it);
  }
  pool.assign(kept.rbegin(), kept.rend());
  for (qint64 page = 1; page <= canvas.CountPages(); ++page) PlaceGroup(canvas, layout, page, groups[size_t(page)]);
  return pool.empty();
}

}  // namespace qvlImportGrouping
