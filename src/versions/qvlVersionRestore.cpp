/*
 * Puts a saved version back into the document as one compound undo step. The Restorer works in
 * three stages: IndexDocument records where everything is now, Resolve turns the version into
 * targets without touching the canvas, and Run compares the two and makes the changes. In Run the
 * state of an existing object is recorded before it is altered, while new groups are recorded once
 * they are on the canvas. Observers are told at the end, after the undo step is handed over.
 * Restore wraps this with the lookup of the version and the messages to the user.
 */
#include "qvlVersionCommands.h"

#include "qvlVersionsInternal.h"

#include "TextUtil.h"
#include "UserServices.h"
#include "qvlCanvas.h"
#include "qvlCanvasPage.h"
#include "qvlDocument.h"
#include "qvlGroupObject.h"
#include "qvlPlacementRules.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"
#include "zelk_IG_CanvasPage.h"
#include "zelk_IG_CanvasUndoActions.h"
#include "zelk_IG_ObjectGroup.h"
#include "zelk_PS_SectionData.h"

#include <QHash>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

// Restoring a version: the students the version names go back to their
// places, the sections' values and the rules back to the version's, as one
// undo step made of the canvas's own undo actions for what changes.

namespace qvlVersions {

using Internal::Busy;
using Internal::CanvasOf;

namespace {

using StudentPtr = std::shared_ptr<qvlStudentObject>;
using BoxPtr = std::shared_ptr<qvlCollapsableContainerObject>;

// The positions of a set of students as an undoable object. The live form stands for the students
// themselves, and copying into it moves them; a copy only holds the numbers it read when it was
// made.
class StudentPositions : public zelk_CopyableObject {
 public:
  struct Entry {
    StudentPtr student;
    qint64 left = 0, top = 0;
  };
  explicit StudentPositions(std::vector<StudentPtr> students, bool live) : m_live(live) {
    // The positions are read in a second pass because the first moves each pointer out of the
    // list, after which s no longer refers to a student.
    for (auto& s : students) m_entries.push_back({std::move(s), 0, 0});
    for (auto& e : m_entries) e.left = e.student->Left(), e.top = e.student->Top();
  }
  std::shared_ptr<zelk_CopyableObject> Copy() const override {
    auto copy = std::make_shared<StudentPositions>(std::vector<StudentPtr>{}, false);
    copy->m_entries = m_entries;
    // Reads the positions afresh instead of keeping the numbers of the source, so a copy holds
    // where the students are at the moment of copying.
    for (auto& e : copy->m_entries) e.left = e.student->Left(), e.top = e.student->Top();
    return copy;
  }
  void CopyFrom(const zelk_CopyableObject& source) override {
    const auto* other = dynamic_cast<const StudentPositions*>(&source);
    // Only the live form acts on the students; copying into a plain copy does nothing.
    if (!other || !m_live) return;
    // Move takes a distance, not a point: a student at left 120 with a stored left of 300 is moved
    // by 180.
    for (const Entry& e : other->m_entries) e.student->Move(e.left - e.student->Left(), e.top - e.student->Top());
  }

 private:
  bool m_live;
  std::vector<Entry> m_entries;
};

// The document's rules as an undoable object: the live form reads and
// assigns the canvas's list, a copy keeps a value.
class RulesState : public zelk_CopyableObject {
 public:
  explicit RulesState(qvlCanvas* canvas) : m_canvas(canvas) {}
  explicit RulesState(qvlPlacementRules rules) : m_rules(std::move(rules)) {}
  std::shared_ptr<zelk_CopyableObject> Copy() const override {
    // Copying always gives the value form with a null canvas, so later edits to the canvas's list
    // do not reach the copy.
    return std::make_shared<RulesState>(m_canvas ? m_canvas->PlacementRules() : m_rules);
  }
  void CopyFrom(const zelk_CopyableObject& source) override {
    const auto* other = dynamic_cast<const RulesState*>(&source);
    if (!other) return;
    (m_canvas ? m_canvas->PlacementRules() : m_rules) =
        other->m_canvas ? other->m_canvas->PlacementRules() : other->m_rules;
  }

 private:
  qvlCanvas* m_canvas = nullptr;
  qvlPlacementRules m_rules;
};

}  // namespace
// ---------------------------------------------------------------- restoring

QString RestoreOutcome::SkippedText() const {
  // Each part ends in a newline, so the two can stand together or alone. Restore trims the last
  // one before showing the text.
  QString text;
  if (!skippedStudents.isEmpty())
    text += QStringLiteral("Students no longer in the document, left out: ") +
            skippedStudents.join(QStringLiteral(", ")) + u'\n';
  if (!skippedSections.isEmpty())
    text += QStringLiteral("Sections no longer in the document, left out: ") +
            skippedSections.join(QStringLiteral(", ")) + u'\n';
  return text;
}

namespace {

// Where a student is, or is to go: a box, or loose on a page at a point.
struct Place {
  // A null box means loose. Only then do left and top count; for a student in a box they are left
  // at 0.
  qvlCollapsableContainerObject* box = nullptr;
  qint64 page = 0;
  qint64 left = 0, top = 0;
};

// A student with the place it had before the restore. Run compares it with the target place and
// does not update it while moving things.
struct Current {
  StudentPtr student;
  Place place;
};

// Good for one Run, since the members below gather the state of a single restore. The canvas and
// the version are held by reference and must outlive it.
class Restorer {
 public:
  Restorer(qvlCanvas& canvas, const qvlVersion& version) : m_canvas(canvas), m_version(version) {}

  RestoreOutcome Run();

 private:
  void IndexDocument();
  void Resolve();
  // Turns a raw box pointer, as used for map keys, back into the shared pointer that owns it; null
  // when the box was never indexed.
  BoxPtr Keep(const qvlCollapsableContainerObject* box) const;

  qvlCanvas& m_canvas;
  const qvlVersion& m_version;
  RestoreOutcome m_outcome;

  // m_targets points at entries of this map. That holds because an unordered_map does not move its
  // elements and nothing is erased after indexing.
  std::unordered_map<qint64, Current> m_students;
  QHash<QString, std::shared_ptr<qvlSectionObject>> m_sections;  // by case-folded key
  std::unordered_map<const qvlCollapsableContainerObject*, BoxPtr> m_boxes;
  std::unordered_map<const qvlCollapsableContainerObject*, qint64> m_boxPages;
  // Indexed by page number from 1, so entry 0 stays empty.
  std::vector<std::vector<std::shared_ptr<qvlGroupObject>>> m_groups;  // per page, in layer order

  // What the version asks for.
  std::vector<std::pair<Current*, Place>> m_targets;
  struct GroupLook {
    std::shared_ptr<qvlGroupObject> group;
    qint64 left, top;
    bool expanded;
  };
  // Holds only existing groups whose position or expanded state differs from the version, so an
  // entry here is by itself a reason to change the document.
  std::vector<GroupLook> m_groupLooks;
  std::vector<std::pair<qint64, std::shared_ptr<qvlGroupObject>>> m_newGroups;  // page, group
  // Groups the version also has. They stay on the page even if the restore leaves them without
  // students.
  std::unordered_set<const qvlGroupObject*> m_matchedGroups;
  std::vector<std::pair<std::shared_ptr<qvlSectionObject>, std::shared_ptr<const zelk_PS::SectionData>>> m_values;
};

BoxPtr Restorer::Keep(const qvlCollapsableContainerObject* box) const {
  const auto it = m_boxes.find(box);
  return it == m_boxes.end() ? nullptr : it->second;
}

// Goes through sections, groups and loose students page by page and notes each student's present
// place. Deleted students are not indexed, which is why Resolve treats them as missing and a
// restore does not bring them back.
void Restorer::IndexDocument() {
  m_groups.assign(size_t(m_canvas.CountPages() + 1), {});
  for (qint64 p = 1; p <= m_canvas.CountPages(); ++p) {
    const auto fromBox = [&](const BoxPtr& box) {
      m_boxes[box.get()] = box;
      m_boxPages[box.get()] = p;
      for (const auto& o : box->ContainedObjects(false))
        if (auto s = std::dynamic_pointer_cast<qvlStudentObject>(o))
          m_students[s->GetStudentID()] = {s, {box.get(), p, 0, 0}};
    };
    for (qint64 n = 1; n <= m_canvas.CountObjects(p, qvlCanvas::kSectionsLayer); ++n)
      if (const auto box = m_canvas.GetSectionForPage(p, n)) {
        m_sections.insert(box->GetKey().toCaseFolded(), box);  // the first of a key wins
        fromBox(box);
      }
    for (qint64 n = 1; n <= m_canvas.CountObjects(p, qvlCanvas::kGroupsLayer); ++n)
      if (const auto box = m_canvas.GetGroupForPage(p, n)) {
        m_groups[size_t(p)].push_back(box);
        fromBox(box);
      }
    for (qint64 n = 1; n <= m_canvas.CountObjects(p, qvlCanvas::kStudentsLayer); ++n)
      if (const auto s = m_canvas.GetStudentForPage(p, n))
        m_students[s->GetStudentID()] = {s, {nullptr, p, s->Left(), s->Top()}};
  }
}

// Works out what the version asks for and what can no longer be done. New groups are created here
// but not yet put on the canvas, so a restore that finds nothing to change leaves the document
// untouched.
void Restorer::Resolve() {
  std::unordered_set<qint64> missing;
  std::unordered_set<const qvlStudentObject*> claimed;
  // Notes a target for a student that exists, and collects unknown ids in a set so that each is
  // reported once. For an id named twice the first place wins.
  const auto target = [&](qint64 id, const Place& place) {
    const auto it = m_students.find(id);
    if (it == m_students.end()) {
      missing.insert(id);
      return;
    }
    if (!claimed.insert(it->second.student.get()).second) return;  // a damaged version names a student twice
    m_targets.emplace_back(&it->second, place);
  };
  QStringList skippedSections;
  for (const qvlVersionPage& vp : m_version.pages) {
    // Pages are matched by name and the first match is taken; 0 means the page is gone, since page
    // numbers start at 1.
    qint64 page = 0;
    for (qint64 p = 1; p <= m_canvas.CountPages() && page == 0; ++p)
      if (const auto documentPage = m_canvas.GetDocumentPage(p);
          documentPage && Text::Equals(documentPage->GetName(), vp.name))
        page = p;
    for (const qvlVersionSection& vs : vp.sections) {
      // Sections are looked up by key in the whole document, before the test for a missing page. A
      // section that now stands on another page, or whose page was renamed, still gets its
      // students and values back.
      const auto box = m_sections.value(vs.key.toCaseFolded());
      if (!box) {
        if (!skippedSections.contains(vs.key, Qt::CaseInsensitive)) skippedSections << vs.key;
        continue;
      }
      for (const qint64 id : vs.students) target(id, {box.get(), m_boxPages[box.get()], 0, 0});
      // Only values that really differ are noted, because an entry in m_values counts as a change
      // and would add to the undo step.
      if (vs.values && box->GetSectionData() && !qvlSameSectionValues(*vs.values, *box->GetSectionData()))
        m_values.emplace_back(box, vs.values);
    }
    if (page == 0) {
      // A page that is gone: its groups' and loose students stay where they are.
      continue;
    }
    // The k-th group of a name on the page is the k-th group of that name now.
    QHash<QString, qint64> seen;
    for (const qvlVersionGroup& vg : vp.groups) {
      // Example: the version has two groups named "Lab" and the page has one. The first has k = 0
      // and takes the existing group; the second has k = 1, finds no match and is made new. The
      // count rises only for groups of that name, as the name is tested first.
      const qint64 k = seen[vg.name.toCaseFolded()]++;
      std::shared_ptr<qvlGroupObject> group;
      qint64 count = 0;
      for (const auto& g : m_groups[size_t(page)])
        if (Text::Equals(g->GetGroupName(), vg.name) && count++ == k) {
          group = g;
          break;
        }
      if (group) {
        m_matchedGroups.insert(group.get());
        if (group->Left() != vg.left || group->Top() != vg.top || group->IsExpanded() != vg.expanded)
          m_groupLooks.push_back({group, vg.left, vg.top, vg.expanded});
      } else {
        // The new group is entered in m_boxes so that Keep finds it when students are put in. It
        // is not added to m_groups, so it cannot be matched again or taken for an emptied group.
        group = qvlGroupObject::Create(vg.left, vg.top, vg.name);
        group->SetExpanded(vg.expanded);
        m_newGroups.emplace_back(page, group);
        m_boxes[group.get()] = group;
        m_boxPages[group.get()] = page;
      }
      for (const qint64 id : vg.students) target(id, {group.get(), page, 0, 0});
    }
    for (const qvlVersionLoose& l : vp.loose) target(l.id, {nullptr, page, l.left, l.top});
  }
  // The students are named as the deleted list still knows them.
  std::unordered_map<qint64, const qvlStudentObject*> deleted;
  // Used for the message only: a deleted student can be named in full, while one that is gone
  // altogether appears by id.
  for (const auto& s : m_canvas.GetDeletedStudents())
    if (s) deleted[s->GetStudentID()] = s.get();
  std::vector<std::pair<QString, QString>> named;  // sort text, shown text
  for (const qint64 id : missing) {
    // The sort text of an unknown id is padded to 20 digits, so that as text id 7 comes before id
    // 12. The leading character sets these apart from the entries with a name.
    const auto it = deleted.find(id);
    if (it != deleted.end())
      named.emplace_back(it->second->GetFullName(),
                         QStringLiteral("%1 (%2)").arg(it->second->GetFullName(), it->second->GetStudentNumber()));
    else
      named.emplace_back(QStringLiteral("\uFFFF%1").arg(id, 20, 10, QLatin1Char('0')), QStringLiteral("id %1").arg(id));
  }
  // Students of the same name are ordered by the shown text, which holds the number, so the list
  // does not depend on the order of the set.
  std::sort(named.begin(), named.end(), [](const auto& a, const auto& b) {
    const int c = Text::Compare(a.first, b.first);
    return c != 0 ? c < 0 : a.second < b.second;
  });
  for (const auto& n : named) m_outcome.skippedStudents << n.second;
  std::sort(skippedSections.begin(), skippedSections.end(), Text::CaseInsensitiveLess());
  m_outcome.skippedSections = skippedSections;
}

// Sorts the targets into changes, records the state before, applies the changes, and hands over
// the undo step last.
RestoreOutcome Restorer::Run() {
  IndexDocument();
  Resolve();

  // What changes: boxes losing and gaining students, loose layers.
  std::unordered_map<const qvlCollapsableContainerObject*, std::unordered_set<const qvlObject*>> leaving;
  std::unordered_map<const qvlCollapsableContainerObject*, std::vector<StudentPtr>> arriving;
  std::unordered_map<qint64, std::unordered_set<const zelk_IG_ObjectInterface*>> looseLeaving;
  std::vector<std::pair<StudentPtr, Place>> looseArriving;  // in the version's order
  std::vector<StudentPtr> repositioned;
  // There are three cases: already in the right box, loose on the right page, or a real change of
  // place. The order of m_targets is the version's order and carries over to the arriving lists.
  for (auto& [current, place] : m_targets) {
    const Place& now = current->place;
    const StudentPtr& s = current->student;
    // A student already in its box is left alone, so the order of students within a box is not
    // restored for those who stay.
    if (place.box && place.box == now.box) continue;
    // A shift on the same page is a change, but it is not counted in moved. If only a loose
    // student's position differs, the outcome has changed true and moved 0.
    if (!place.box && !now.box && place.page == now.page) {
      if (place.left != now.left || place.top != now.top) {
        repositioned.push_back(s);
        looseArriving.emplace_back(s, place);
      }
      continue;
    }
    ++m_outcome.moved;
    if (now.box)
      leaving[now.box].insert(s.get());
    else
      looseLeaving[now.page].insert(s.get());
    if (place.box) {
      arriving[place.box].push_back(s);
    } else {
      looseArriving.emplace_back(s, place);
      // Students who become loose or change page also get new coordinates, so their old positions
      // must be in the undo step as well.
      repositioned.push_back(s);
    }
  }
  // Groups that this restore empties and the version did not have.
  std::vector<std::pair<qint64, std::shared_ptr<qvlGroupObject>>> emptied;
  // A group goes only if all its students leave and none arrive: with three students and three
  // leaving it is removed, with two leaving it stays. Groups that were empty before the restore
  // are passed over.
  for (qint64 p = 1; p < qint64(m_groups.size()); ++p)
    for (const auto& g : m_groups[size_t(p)]) {
      if (m_matchedGroups.count(g.get()) || g->CountContainedObjects() == 0) continue;
      const auto it = leaving.find(g.get());
      if (it != leaving.end() && qint64(it->second.size()) == g->CountContainedObjects() && !arriving.count(g.get()))
        emptied.emplace_back(p, g);
    }

  const bool rulesDiffer = !(m_version.rules == m_canvas.PlacementRules());
  const bool changes = m_outcome.moved > 0 || !repositioned.empty() || !m_values.empty() || !m_groupLooks.empty() ||
                       !m_newGroups.empty() || rulesDiffer;
  m_outcome.ok = true;
  // Returns before the selection is cleared and before an undo step exists, so restoring an
  // arrangement that is already in place leaves no trace. Skipped names are still reported in the
  // outcome.
  if (!changes) return m_outcome;
  m_outcome.changed = true;

  auto undo = std::make_shared<zelk_CompoundUndoAction>(RestoreUndoName(), zelk_UndoActionCore::kMultiple, 0, 0);
  // Copied before the selection is cleared, so that the undo step can bring it back.
  const auto originalSelection = m_canvas.Selection()->CopySelection();
  m_canvas.UnselectAllObjects(false, false);
  // Made before a student moves, while the live object still reads the old positions.
  if (!repositioned.empty())
    undo->AddAction(std::make_shared<zelk_SimpleUndoAction>(QStringLiteral("Move Students"),
                                                            zelk_UndoActionCore::kChange,
                                                            std::make_shared<StudentPositions>(repositioned, true)));
  // Every box that changes is recorded once, before it changes.
  std::unordered_set<const qvlCollapsableContainerObject*> recorded;
  // A box can lose students, gain students and change its look or values in one restore. The set
  // makes sure its earlier state is recorded once, not again for each reason.
  const auto record = [&](const BoxPtr& box) {
    if (!box || !recorded.insert(box.get()).second) return;
    if (const auto place = m_canvas.GetObjectHierarchyInfo(box.get()))
      undo->AddAction(std::make_shared<zelk_IG_ObjectUndoAction>(QStringLiteral("Change Container Contents"),
                                                                 zelk_UndoActionCore::kChange, box, place));
  };
  // New groups have no earlier state on the canvas, so they are kept out of these records and get
  // a create action further down.
  std::unordered_set<const qvlCollapsableContainerObject*> fresh;
  for (const auto& [page, g] : m_newGroups) fresh.insert(g.get());
  for (const auto& [box, set] : leaving) record(Keep(box));
  for (const auto& [box, list] : arriving)
    if (!fresh.count(box)) record(Keep(box));
  for (const GroupLook& look : m_groupLooks) record(look.group);
  // Needed for a section that keeps its students but gets other values; the calls above would not
  // have recorded it.
  for (const auto& [section, values] : m_values) record(section);

  // The loose layers before.
  std::unordered_set<qint64> loosePages;
  // Takes in each page whose loose layer loses or gains a student, and those where one is only
  // shifted.
  for (const auto& [page, set] : looseLeaving) loosePages.insert(page);
  for (const auto& [s, place] : looseArriving)
    if (!looseLeaving.count(place.page)) loosePages.insert(place.page);
  std::vector<zelk_IG_LayerOrderUndoAction::LayerOrder> orders;
  for (const qint64 page : loosePages) {
    // The list before must be filled here, ahead of the first deletion; the list after is filled
    // once the loose students are in place.
    zelk_IG_LayerOrderUndoAction::LayerOrder order{page, qvlCanvas::kStudentsLayer, {}, {}};
    for (qint64 n = 1; n <= m_canvas.CountObjects(page, qvlCanvas::kStudentsLayer); ++n)
      order.before.push_back(m_canvas.GetObject(page, qvlCanvas::kStudentsLayer, n));
    orders.push_back(std::move(order));
  }

  // The changes themselves.
  for (const auto& [page, set] : looseLeaving)
    if (const auto documentPage = m_canvas.GetPage(page)) documentPage->DeleteObjects(set);
  // A box that both loses and gains students appears in both loops below. The set lets it be
  // rebuilt once, as a second pass would add the arriving students twice.
  std::unordered_set<const qvlCollapsableContainerObject*> rebuilt;
  const auto rebuild = [&](const qvlCollapsableContainerObject* key) {
    const BoxPtr box = Keep(key);
    if (!box || !rebuilt.insert(key).second) return;
    const auto out = leaving.find(key);
    std::vector<StudentPtr> rows;
    // If someone leaves, all rows are taken out and those staying are put back, followed by the
    // arrivals. A box with A, B and C that loses B and gains D ends as A, C, D. If no one leaves,
    // the present rows stay in the box and only the arrivals are added.
    if (out != leaving.end()) {
      for (const auto& o : box->TakeObjects(false))
        if (!out->second.count(o.get()))
          if (auto s = std::dynamic_pointer_cast<qvlStudentObject>(o)) rows.push_back(std::move(s));
    }
    if (const auto in = arriving.find(key); in != arriving.end())
      rows.insert(rows.end(), in->second.begin(), in->second.end());
    box->AddStudents(rows);
    box->UpdateDimensions();
  };
  for (const auto& [box, set] : leaving) rebuild(box);
  for (const auto& [box, list] : arriving) rebuild(box);
  for (const auto& [s, place] : looseArriving) {
    // Move takes a distance, so the present position is subtracted. A student shifted on its own
    // page is still in the layer, and the test below keeps it from being added twice.
    s->Move(place.left - s->Left(), place.top - s->Top());
    if (const auto documentPage = m_canvas.GetPage(place.page); documentPage && !documentPage->ContainsObject(s.get()))
      m_canvas.AddObject(place.page, qvlCanvas::kStudentsLayer, s, zelk_IG_Canvas::kDoNotNotify);
  }
  // Reads the layers after all loose students were removed and added, so each order holds both
  // states of the same page.
  for (auto& order : orders)
    for (qint64 n = 1; n <= m_canvas.CountObjects(order.page, qvlCanvas::kStudentsLayer); ++n)
      order.after.push_back(m_canvas.GetObject(order.page, qvlCanvas::kStudentsLayer, n));
  if (!orders.empty()) {
    auto action = std::make_shared<zelk_IG_LayerOrderUndoAction>(QStringLiteral("Move Students"));
    action->Layers() = std::move(orders);
    undo->AddAction(action);
  }
  for (const GroupLook& look : m_groupLooks) {
    // These groups were recorded above, so their old look is already in the undo step. The
    // dimensions are worked out last because the expanded state has just been set.
    look.group->Move(look.left - look.group->Left(), look.top - look.group->Top());
    look.group->SetExpanded(look.expanded);
    look.group->UpdateDimensions();
  }
  // The groups already hold their students at this point. The create action comes after AddGroup
  // because it needs the group's place on the canvas.
  for (const auto& [page, group] : m_newGroups) {
    group->UpdateDimensions();
    m_canvas.AddGroup(group, page, zelk_IG_Canvas::kDoNotNotify);
    if (const auto place = m_canvas.GetObjectHierarchyInfo(group.get()))
      undo->AddAction(std::make_shared<zelk_IG_ObjectUndoAction>(QStringLiteral("Create Group"),
                                                                 zelk_UndoActionCore::kCreate, group, place));
  }
  for (const auto& [page, group] : emptied) {
    // The reverse of creation: the place is asked for while the group is still on the canvas, then
    // the group is deleted.
    if (const auto place = m_canvas.GetObjectHierarchyInfo(group.get()))
      undo->AddAction(std::make_shared<zelk_IG_ObjectUndoAction>(QStringLiteral("Delete Empty Group"),
                                                                 zelk_UndoActionCore::kDelete, group, place));
    m_canvas.DeleteObject(page, group.get(), zelk_IG_Canvas::kDoNotNotify);
  }
  for (const auto& [section, values] : m_values) {
    const auto& data = section->GetSectionData();
    // CopyFrom takes the version's values over the section's own, so the present status is read
    // first and set again afterwards.
    const qint64 status = data->ProblemStatus();  // worked out by the program, never saved
    data->CopyFrom(*values);
    data->SetProblemStatus(status);
    section->UpdateDimensions();
  }
  if (rulesDiffer) {
    // The action is made before the assignment below, while the canvas still has the old rules for
    // it to read.
    undo->AddAction(std::make_shared<zelk_SimpleUndoAction>(
        QStringLiteral("Placement Rules"), zelk_UndoActionCore::kChange, std::make_shared<RulesState>(&m_canvas)));
    m_canvas.PlacementRules() = m_version.rules;
  }
  // An action is added only if clearing the selection changed something; with nothing selected at
  // the start there is nothing to bring back.
  if (m_canvas.Selection()->DoesNotMatch(*originalSelection))
    undo->AddAction(std::make_shared<zelk_IG_SelectionUndoAction>(originalSelection.get(), m_canvas.Selection().get()));
  // The step is handed over once all its parts are in it. The edits above asked for no
  // notification, so the notices that follow tell the rest of the program once, when the document
  // is complete again.
  m_canvas.AddActionToUndoCenter(undo);
  m_canvas.SetDirty(true);
  m_canvas.ProcessSelectionChanged();
  m_canvas.NotifyObjectsChanged();
  m_canvas.RefreshAndUpdate();
  return m_outcome;
}

}  // namespace

// A busy canvas returns an outcome that is not ok and has no message, so a caller must test ok and
// not the text.
RestoreOutcome Restore(qvlDocument& document, const QString& name) {
  RestoreOutcome outcome;
  qvlCanvas* canvas = CanvasOf(document);
  if (Busy(canvas)) return outcome;
  const auto version = document.pVersions->Find(name);
  if (!version) {
    outcome.message = NoSuchVersionMessage(name);
    ShowMessage(outcome.message);
    return outcome;
  }
  outcome = Restorer(*canvas, *version).Run();
  // Skipped students or sections do not make the restore fail: ok stays true and the message only
  // tells what was left out.
  if (const QString skipped = outcome.SkippedText(); !skipped.isEmpty()) ShowMessage(skipped.trimmed());
  return outcome;
}

}  // namespace qvlVersions
