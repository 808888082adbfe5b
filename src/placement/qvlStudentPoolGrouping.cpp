#include "qvlStudentPoolGrouping.h"

#include "TextUtil.h"
#include "UserServices.h"
#include "qvlAutoLayout.h"
#include "qvlAutoPositionState.h"
#include "qvlCanvas.h"
#include "qvlGroupObject.h"
#include "qvlStudentObject.h"
#include "zelk_IG_CanvasUndoActions.h"
#include "zelk_PS_FieldGroupingOptionSet.h"

#include <QHash>

#include <algorithm>

namespace qvlStudentPool {

namespace {

// A student's page by its grade level, each grade looked up once: the
// page search walks every page.
class PageFinder {
 public:
  explicit PageFinder(const qvlCanvas& canvas) : m_canvas(canvas) {}
  qint64 PageOf(const qvlStudentObject& student) {
    const QString grade = student.GetSchedulingGradeLevel();
    auto it = m_pages.constFind(grade);
    if (it == m_pages.cend()) it = m_pages.insert(grade, m_canvas.PageNumberForGradeLevel(grade));
    return *it;
  }

 private:
  const qvlCanvas& m_canvas;
  QHash<QString, qint64> m_pages;
};

// Adds the groups of one page that hold students to the page, expanded and
// placed, recording each (and, once, the page's running positions).
void PlaceGroups(qvlCanvas& canvas, qint64 page, const std::vector<GroupPtr>& groups, const Placement& where,
                 std::vector<GroupPtr>& placed) {
  bool positionsRecorded = false;
  qvlAutoLayout layout(canvas, where.pageWidth);
  for (const auto& group : groups) {
    if (!group || group->CountContainedObjects() < 1) continue;
    if (where.undo && !positionsRecorded) {
      if (const auto documentPage = canvas.GetDocumentPage(page))
        where.undo->AddAction(
            std::make_shared<zelk_SimpleUndoAction>(QStringLiteral("Auto-Position"), zelk_UndoActionCore::kChange,
                                                    std::make_shared<qvlAutoPositionState>(documentPage)));
      positionsRecorded = true;
    }
    canvas.AddGroup(group, page, zelk_IG_Canvas::kDoNotNotify);
    group->SetExpanded(true);
    layout.AutoPositionGroup(*group, page);
    if (where.undo) {
      if (const auto place = canvas.GetObjectHierarchyInfo(group.get()))
        where.undo->AddAction(std::make_shared<zelk_IG_ObjectUndoAction>(QStringLiteral("Create Group"),
                                                                         zelk_UndoActionCore::kCreate, group, place));
      else
        Beep();
    }
    placed.push_back(group);
  }
}

}  // namespace

QString FieldLabel(const QString& fieldName, const TextDictionary* aliases) {
  if (aliases)
    if (const QString* alias = aliases->Find(fieldName); alias && !alias->isEmpty()) return *alias;
  return fieldName;
}

std::vector<GroupPtr> ExtractStudentsFromPoolToNewGroups(qvlCanvas& canvas, std::vector<StudentPtr>& pool,
                                                         const std::vector<Field>& fields, const Placement& where) {
  std::vector<GroupPtr> result;
  if (fields.empty()) return result;
  for (const Field& field : fields)
    if (Text::IsBlank(field.name) || !field.options) return result;

  // Each field's name and label worked out once, not once per student.
  struct Resolved {
    qvlStudentObject::ResolvedField field;
    QString label;
    const zelk_PS::FieldGroupingOptionSet* options;
  };
  std::vector<Resolved> resolved;
  for (const Field& field : fields)
    resolved.push_back({qvlStudentObject::ResolveField(field.name, where.schedulingForNextYear),
                        FieldLabel(field.name, where.aliases), field.options.get()});

  PageFinder pages(canvas);
  // Per page, from group key to group, in the order the keys turned up.
  std::vector<Dictionary<GroupPtr>> tables(size_t(std::max<qint64>(0, canvas.CountPages())));
  std::vector<StudentPtr> waiting;  // the students no key took, from the end of the pool
  for (auto it = pool.rbegin(); it != pool.rend(); ++it) {
    const StudentPtr& student = *it;
    const qint64 page = student ? pages.PageOf(*student) : 0;
    QString key;
    if (page >= 1 && page <= qint64(tables.size())) {
      for (const Resolved& r : resolved) {
        const QString part = r.options->GetMatchKey(r.label, student->GetField(r.field));
        if (part.isEmpty()) {
          key.clear();
          break;
        }
        if (!key.isEmpty()) key += QStringLiteral(", ");
        key += part;
      }
    }
    if (key.isEmpty()) {
      waiting.push_back(student);
      continue;
    }
    Dictionary<GroupPtr>& table = tables[size_t(page - 1)];
    GroupPtr* group = table.Find(key);
    if (!group) {
      table.Set(key, qvlGroupObject::Create(0, 0, key));
      group = table.Find(key);
    }
    (*group)->AddObject(student);
  }
  pool.assign(waiting.rbegin(), waiting.rend());

  for (size_t p = 0; p < tables.size(); ++p) {
    std::vector<GroupPtr> groups;
    for (const auto& entry : tables[p]) groups.push_back(entry.value);
    PlaceGroups(canvas, qint64(p) + 1, groups, where, result);
  }
  return result;
}

std::optional<std::vector<GroupPtr>> MakeGroupsFromRemainingStudentsInPool(qvlCanvas& canvas,
                                                                           std::vector<StudentPtr>& pool,
                                                                           qint64 fallbackPage,
                                                                           const Placement& where) {
  const qint64 pageCount = canvas.CountPages();
  const auto valid = [&](qint64 page) { return page >= 1 && page <= pageCount; };
  PageFinder pages(canvas);
  // Every student's page first: a student with no page at all leaves the
  // pool and the canvas as they were.
  std::vector<qint64> pageOf;
  pageOf.reserve(pool.size());
  for (const auto& student : pool) {
    qint64 page = student ? pages.PageOf(*student) : 0;
    if (!valid(page)) page = fallbackPage;
    if (!student || !valid(page)) return std::nullopt;
    pageOf.push_back(page);
  }
  std::vector<GroupPtr> groups(size_t(std::max<qint64>(0, pageCount)));
  for (size_t i = pool.size(); i-- > 0;) {
    GroupPtr& group = groups[size_t(pageOf[i] - 1)];
    if (!group) group = qvlGroupObject::Create(0, 0, QStringLiteral("Group"));
    group->AddObject(pool[i]);
  }
  pool.clear();
  std::vector<GroupPtr> result;
  for (qint64 p = 1; p <= pageCount; ++p) PlaceGroups(canvas, p, {groups[size_t(p - 1)]}, where, result);
  return result;
}

}  // namespace qvlStudentPool
