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
// placed, recording each (and, once, the page's running positions). One
// placer serves the whole run, so each group's search costs log n.
void PlaceGroups(qvlCanvas& canvas, qint64 page, const std::vector<GroupPtr>& groups, const Placement& where,
                 std::vector<GroupPtr>& placed) {
  bool positionsRecorded = false;
  std::optional<qvlGroupPlacer> placer;  // read from the page before its first new group
  for (const auto& group : groups) {
    if (!group || group->CountContainedObjects() < 1) continue;
    if (!placer) placer.emplace(canvas, page, where.pageWidth);
    if (where.undo && !positionsRecorded) {
      if (const auto documentPage = canvas.GetDocumentPage(page))
        where.undo->AddAction(
            std::make_shared<zelk_SimpleUndoAction>(QStringLiteral("Auto-Position"), zelk_UndoActionCore::kChange,
                                                    std::make_shared<qvlAutoPositionState>(documentPage)));
      positionsRecorded = true;
    }
    canvas.AddGroup(group, page, zelk_IG_Canvas::kDoNotNotify);
    // Expanding measures every row again: new groups are expanded while
    // still empty.
    if (!group->IsExpanded()) group->SetExpanded(true);
    placer->Place(*group);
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

// A new group and the students it is to receive; the students go in at
// once, so the box's size is worked out once rather than once per row.
struct Gathering {
  GroupPtr group;
  std::vector<StudentPtr> students;
  explicit Gathering(const QString& name) : group(qvlGroupObject::Create(0, 0, name)) { group->SetExpanded(true); }
  GroupPtr Fill() {
    group->AddStudents(students);
    students.clear();
    return group;
  }
};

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

  // Each field's name and label worked out once, and each field's key for
  // a value once per value: values repeat from student to student.
  std::vector<qvlStudentObject::ResolvedField> resolved;
  std::vector<QString> labels;
  for (const Field& field : fields) {
    resolved.push_back(qvlStudentObject::ResolveField(field.name, where.schedulingForNextYear));
    labels.push_back(FieldLabel(field.name, where.aliases));
  }
  std::vector<QHash<QString, QString>> keysByValue(fields.size());
  std::vector<QString> parts(fields.size());

  PageFinder pages(canvas);
  // Per page, the groups in the order their keys turned up, and from group
  // key to place in that list.
  struct Table {
    Dictionary<size_t> index;
    std::vector<Gathering> groups;
  };
  std::vector<Table> tables(size_t(std::max<qint64>(0, canvas.CountPages())));
  std::vector<StudentPtr> waiting;  // the students no key took, from the end of the pool
  for (auto it = pool.rbegin(); it != pool.rend(); ++it) {
    const StudentPtr& student = *it;
    const qint64 page = student ? pages.PageOf(*student) : 0;
    QString key;
    if (page >= 1 && page <= qint64(tables.size())) {
      for (QString& part : parts) part.clear();
      student->VisitFields(resolved.data(), resolved.size(), [&](size_t i, const QString& value) {
        auto known = keysByValue[i].constFind(value);
        if (known == keysByValue[i].cend())
          known = keysByValue[i].insert(value, fields[i].options->GetMatchKey(labels[i], value));
        parts[i] = *known;
      });
      for (const QString& part : parts) {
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
    Table& table = tables[size_t(page - 1)];
    const size_t* at = table.index.Find(key);
    if (!at) {
      table.index.Set(key, table.groups.size());
      table.groups.emplace_back(key);
      at = table.index.Find(key);
    }
    table.groups[*at].students.push_back(student);
  }
  pool.assign(waiting.rbegin(), waiting.rend());

  for (size_t p = 0; p < tables.size(); ++p) {
    std::vector<GroupPtr> groups;
    for (Gathering& gathering : tables[p].groups) groups.push_back(gathering.Fill());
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
  std::vector<std::optional<Gathering>> groups(size_t(std::max<qint64>(0, pageCount)));
  for (size_t i = pool.size(); i-- > 0;) {
    auto& group = groups[size_t(pageOf[i] - 1)];
    if (!group) group.emplace(QStringLiteral("Group"));
    group->students.push_back(pool[i]);
  }
  pool.clear();
  std::vector<GroupPtr> result;
  for (qint64 p = 1; p <= pageCount; ++p)
    if (auto& group = groups[size_t(p - 1)]) PlaceGroups(canvas, p, {group->Fill()}, where, result);
  return result;
}

}  // namespace qvlStudentPool
