// The parts of the rule commands that only read: where the document's
// students and sections are, which rules contradict each other, the lines
// of Student Details, and what a hand move broke (the status line's text
// and the section marks), and Show's selection.

#include "qvlRuleCommands.h"

#include "TextUtil.h"
#include "qvlCanvas.h"
#include "qvlContainerObject.h"
#include "qvlRuleEvaluator.h"
#include "qvlRuleListModel.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"

#include <unordered_map>
#include <unordered_set>

// ---------------------------------------------------------------- the directory

namespace {
// Both the filling of the directory and its lookups go through this, so " ab1 " finds a key
// written "AB1".
QString Folded(const QString& text) { return Text::Trim(text).toCaseFolded(); }
}  // namespace

// Reads the document once, page by page, and keeps indexes into the two entry lists rather than
// pointers, because the lists may move their contents as they grow. The directory is a snapshot:
// later moves of students do not show in it.
qvlRuleDirectory::qvlRuleDirectory(const qvlCanvas& canvas) {
  for (qint64 p = 1; p <= canvas.CountPages(); ++p) {
    // The sections of a page are walked before its students, so that this map can already tell
    // each student's section.
    std::unordered_map<const qvlStudentObject*, SectionPtr> placed;
    for (const SectionPtr& section : canvas.GetSectionsForPage(p)) {
      m_byKey.insert(Folded(section->GetKey()), int(m_sections.size()));
      m_sections.push_back({section, p});
      for (const auto& object : section->ContainedObjects(false))
        if (auto* s = dynamic_cast<const qvlStudentObject*>(object.get())) placed.emplace(s, section);
    }
    for (const StudentPtr& student : canvas.GetAllStudentsForPage(p)) {
      const auto at = placed.find(student.get());
      const int n = int(m_students.size());
      // A student no section of the page holds gets a null section, which Where reports as "not in
      // a section".
      m_students.push_back({student, p, at == placed.end() ? nullptr : at->second});
      m_byId.insert(student->GetStudentID(), n);
      const QString number = Folded(student->GetStudentNumber());
      // Blank numbers are not indexed, so looking one up finds nobody. When two students share a
      // number, the first one met in page order keeps it.
      if (!number.isEmpty() && !m_byNumber.contains(number)) m_byNumber.insert(number, n);
    }
  }
}

// Returns null for an unknown id. The pointer leads into the directory's own list, so it must not
// be kept longer than the directory.
const qvlRuleDirectory::StudentEntry* qvlRuleDirectory::ById(qint64 id) const {
  const auto at = m_byId.constFind(id);
  return at == m_byId.cend() ? nullptr : &m_students[size_t(*at)];
}

const qvlRuleDirectory::StudentEntry* qvlRuleDirectory::ByNumber(const QString& number) const {
  const auto at = m_byNumber.constFind(Folded(number));
  return at == m_byNumber.cend() ? nullptr : &m_students[size_t(*at)];
}

const qvlRuleDirectory::SectionEntry* qvlRuleDirectory::ByKey(const QString& key) const {
  const auto at = m_byKey.constFind(Folded(key));
  return at == m_byKey.cend() ? nullptr : &m_sections[size_t(*at)];
}

QString qvlRuleDirectory::PersonName(const qvlStudentObject& student) {
  const QString first = Text::Trim(student.GetOtherField(QStringLiteral("FIRST_NAME")));
  const QString last = Text::Trim(student.GetOtherField(QStringLiteral("LAST_NAME")));
  // The outer trim removes the joining blank when one name is missing: an empty first name and
  // "Li" give "Li".
  return Text::Trim(first + QLatin1Char(' ') + last);
}

// The number comes from the rule itself, so a rule can still be labelled when its student is no
// longer in the document. Passing both values to one arg call keeps a "%2" inside a name from
// being taken for a placeholder.
QString qvlRuleDirectory::Label(const qvlRuleStudent& student) const {
  if (const StudentEntry* e = ById(student.id))
    return QStringLiteral("%1 (%2)").arg(PersonName(*e->student), student.number);
  return QStringLiteral("%1 (not in the document)").arg(student.number);
}

QString qvlRuleDirectory::Where(qint64 id) const {
  const StudentEntry* e = ById(id);
  if (!e) return QStringLiteral("not in the document");
  if (e->section) return qvlRulePageModel::SectionName(*e->section);
  return QStringLiteral("not in a section");
}

namespace qvlRuleCommands {

// ---------------------------------------------------------------- conflicts

std::vector<bool> Conflicts(const qvlPlacementRules& rules) {
  const auto& list = rules.Rules();
  std::vector<bool> conflict(list.size(), false);
  // Each together rule's members by the rules they are in; an apart rule
  // conflicts with a together rule holding two of its members.
  std::unordered_map<qint64, std::vector<int>> togetherOf;
  // The together rules are indexed by student first, so each apart rule below looks up just its
  // own members instead of being compared with every together rule.
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].kind == qvlPlacementRule::kTogether)
      for (const auto& s : list[i].students) togetherOf[s.id].push_back(int(i));
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].kind != qvlPlacementRule::kApart) continue;
    std::unordered_map<int, int> members;  // together rule -> members of this apart rule in it
    for (const auto& s : list[i].students) {
      const auto at = togetherOf.find(s.id);
      if (at == togetherOf.end()) continue;
      // The second shared member marks both rules. With together rule 0 holding students 1, 2, 3
      // and apart rule 1 holding 2, 3, 4, student 2 brings the count for rule 0 to 1 and student 3
      // brings it to 2. The two must be in the same together rule: A with B and B with C do not
      // contradict keeping A and C apart.
      for (int t : at->second)
        if (++members[t] == 2) conflict[i] = conflict[size_t(t)] = true;
    }
  }
  return conflict;
}

// ---------------------------------------------------------------- hand moves

QString MoveWarning(const qvlCanvas& canvas, const std::vector<std::shared_ptr<qvlStudentObject>>& moved) {
  // The answer is the text for the first moved student found with a broken rule that can be put
  // into words, and an empty string when there is none. Only the current page is judged.
  if (canvas.PlacementRules().IsEmpty() || moved.empty()) return {};
  const qvlRulePageModel model(canvas, canvas.GetCurrentPage());
  const qvlRuleEvaluator& evaluator = model.Evaluator();
  if (!evaluator.HasHardRules()) return {};
  for (const auto& s : moved) {
    const int i = model.StudentIndex(s.get());
    // The test for kNone has to come first, since a student who is not on this page has no index
    // to ask the evaluator about.
    if (i == qvlRuleEvaluator::kNone || evaluator.BrokenRulesOfStudent(i) == 0) continue;
    if (const int section = evaluator.SectionOf(i); section != qvlRuleEvaluator::kNone) {
      // For a student in a section, the check of that very section is tried first, because its
      // verdict also names the partner or the section concerned. If it has no objection, the loop
      // over the student's rules below still gets its turn.
      if (const auto verdict = evaluator.Check(i, section); !verdict) {
        // The verdict's indexes are checked before use, so one that fits no section or student of
        // this page gives a fallback text instead of reading outside the lists.
        const auto sectionName = [&](int c) {
          return c >= 0 && size_t(c) < model.Sections().size()
                     ? qvlRulePageModel::SectionName(*model.Sections()[size_t(c)])
                     : QStringLiteral("a section not on this page");
        };
        const auto studentName = [&](int k) {
          return k >= 0 && size_t(k) < model.Students().size()
                     ? qvlRuleDirectory::PersonName(*model.Students()[size_t(k)])
                     : QString();
        };
        // Keep apart and keep out name the section the student is in now; keep together and pin
        // name the section the verdict points to, where the partner is or the student belongs.
        switch (verdict.kind) {
          case qvlPlacementRule::kApart:
            return QStringLiteral("Keep apart: %1 is already in %2")
                .arg(studentName(verdict.partner), sectionName(section));
          case qvlPlacementRule::kTogether:
            return QStringLiteral("Keep together: %1 is in %2")
                .arg(studentName(verdict.partner), sectionName(verdict.section));
          case qvlPlacementRule::kPin:
            return QStringLiteral("Pin: %1 belongs in %2").arg(studentName(i), sectionName(verdict.section));
          case qvlPlacementRule::kOut:
            return QStringLiteral("Keep out: %1 must not be in %2").arg(studentName(i), sectionName(section));
          case qvlPlacementRule::kFriends: break;
        }
      }
    }
    // Out of every section: a pin or a keep-together set it left.
    for (const int r : evaluator.RulesOf(i)) {
      if (!evaluator.IsBroken(r)) continue;
      const auto& rule = evaluator.Rules()[size_t(r)];
      const QString name = qvlRuleDirectory::PersonName(*s);
      if (rule.kind == qvlPlacementRule::kPin) {
        // The pin's section is an index into this page's sections, or kNone when there is none to
        // name. The general wording is chosen before the index could be used.
        const int pinned = rule.sections.empty() ? qvlRuleEvaluator::kNone : rule.sections.front();
        return pinned == qvlRuleEvaluator::kNone
                   ? QStringLiteral("Pin: %1 is pinned to a section").arg(name)
                   : QStringLiteral("Pin: %1 belongs in %2")
                         .arg(name, qvlRulePageModel::SectionName(*model.Sections()[size_t(pinned)]));
      }
      // The first other member who is in a section supplies the name and the place. If all the
      // others are out of sections too, this rule gives no text and the search goes on.
      if (rule.kind == qvlPlacementRule::kTogether)
        for (const int other : rule.students)
          if (other != i && evaluator.SectionOf(other) != qvlRuleEvaluator::kNone)
            return QStringLiteral("Keep together: %1 is no longer with %2 in %3")
                .arg(name, qvlRuleDirectory::PersonName(*model.Students()[size_t(other)]),
                     qvlRulePageModel::SectionName(*model.Sections()[size_t(evaluator.SectionOf(other))]));
    }
  }
  return {};
}

// Gives one line for each rule naming the student, in list order. The directory and the states
// both walk all pages, so they are built once here, and not at all when the document has no rules.
QStringList StudentRuleLines(const qvlCanvas& canvas, qint64 id) {
  QStringList lines;
  const auto& rules = canvas.PlacementRules();
  if (rules.IsEmpty()) return lines;
  const qvlRuleDirectory directory(canvas);
  const auto states = qvlRuleState::Compute(canvas);
  for (qsizetype i = 0; i < rules.Count(); ++i) {
    const qvlPlacementRule& rule = rules.At(i);
    if (!rule.Names(id)) continue;
    QStringList others;
    for (const auto& s : rule.students)
      if (s.id != id) others << directory.Label(s);
    const QString with = others.join(QStringLiteral(", "));
    QString line;
    switch (rule.kind) {
      case qvlPlacementRule::kApart: line = QStringLiteral("Keep apart from %1").arg(with); break;
      case qvlPlacementRule::kTogether: line = QStringLiteral("Keep together with %1").arg(with); break;
      // value(0) yields an empty string when the pin has no section, where direct indexing would
      // be out of range.
      case qvlPlacementRule::kPin: line = QStringLiteral("Pinned to %1").arg(rule.sections.value(0)); break;
      case qvlPlacementRule::kOut:
        line = QStringLiteral("Kept out of %1").arg(rule.sections.join(QStringLiteral(", ")));
        break;
      case qvlPlacementRule::kFriends:
        // The first student is the asker. Someone asked for sees only the asker's label, not the
        // others named in the same request.
        line = rule.students.front().id == id
                   ? QStringLiteral("Asks to be with %1").arg(with)
                   : QStringLiteral("Asked for by %1").arg(directory.Label(rule.students.front()));
        break;
    }
    // The finished line reads, for example, "Keep apart from Bo Li (1002): Active - siblings";
    // without a note it ends after the state.
    line += QStringLiteral(": ") + qvlRuleState::Text(states[size_t(i)]);
    if (!rule.note.isEmpty()) line += QStringLiteral(" - ") + rule.note;
    lines << line;
  }
  return lines;
}

// The ids are tried in the order given, and the first one the document holds decides the page,
// even if later ones are elsewhere. Pages count from 1, so 0 can mean that none was found.
qint64 PageOfStudents(const qvlCanvas& canvas, const std::vector<qint64>& ids) {
  const qvlRuleDirectory directory(canvas);
  for (const qint64 id : ids)
    if (const auto* e = directory.ById(id)) return e->page;
  return 0;
}

// Replaces the selection with the wanted students of the current page and returns how many were
// selected. Students on other pages are not looked for, so the right page has to be current
// beforehand; PageOfStudents can supply it.
qint64 SelectStudents(qvlCanvas& canvas, const std::vector<qint64>& ids) {
  const qint64 page = canvas.GetCurrentPage();
  const std::unordered_set<qint64> wanted(ids.begin(), ids.end());
  canvas.UnselectAllObjects(false, false);
  // Old picks must go before the new ones are made: the number added per box below is of
  // everything selected in it, so rows left over would be counted as well.
  canvas.UnselectAllInternalObjects(page, nullptr, false);
  qint64 selected = 0;
  // Serves sections and groups alike. A box joins the canvas selection only when at least one of
  // its rows was picked.
  const auto pick = [&](const std::shared_ptr<qvlContainerObject>& box) {
    if (box->PickObjectsWhere(
            [&](const qvlObject& o) {
              auto* s = dynamic_cast<const qvlStudentObject*>(&o);
              return s && wanted.count(s->GetStudentID());
            },
            [] {}) > 0) {
      selected += box->CountSelectedObjects();
      canvas.AddObjectToSelection(box, 0, 0);
    }
  };
  for (const auto& section : canvas.GetSectionsForPage(page)) pick(section);
  // Objects of a layer are numbered from 1. Anything in the groups layer that is not a container
  // fails the cast and is skipped.
  for (qint64 i = 1; i <= canvas.CountObjects(page, qvlCanvas::kGroupsLayer); ++i)
    if (auto box = std::dynamic_pointer_cast<qvlContainerObject>(canvas.GetObject(page, qvlCanvas::kGroupsLayer, i)))
      pick(box);
  // Loose students lie directly on the page, so the student itself is added to the selection, with
  // no box around it.
  for (qint64 i = 1; i <= canvas.CountObjects(page, qvlCanvas::kStudentsLayer); ++i)
    if (auto s = canvas.GetStudentForPage(page, i); s && wanted.count(s->GetStudentID())) {
      canvas.AddObjectToSelection(s, 0, 0);
      ++selected;
    }
  // The change is processed once, after all the picks, and the view is moved only when there is
  // something to show.
  canvas.ProcessSelectionChanged();
  if (selected > 0) canvas.MakeSelectedObjectsVisible(true, true, 0, 50);
  canvas.Redraw(nullptr);
  return selected;
}

// Counts for the one page given. Without rules the page model is not built at all.
int BrokenRuleCount(const qvlCanvas& canvas, qint64 page) {
  if (canvas.PlacementRules().IsEmpty()) return 0;
  return qvlRulePageModel(canvas, page).Evaluator().BrokenCount();
}

// Lists the sections holding students of the page's violations. The pointers carry no ownership
// and the page model ends with this call, so they are good only while the document keeps those
// sections.
std::vector<const qvlSectionObject*> MarkedSections(const qvlCanvas& canvas, qint64 page) {
  std::vector<const qvlSectionObject*> marked;
  if (canvas.PlacementRules().IsEmpty()) return marked;
  const qvlRulePageModel model(canvas, page);
  const qvlRuleEvaluator& evaluator = model.Evaluator();
  if (evaluator.BrokenCount() == 0) return marked;
  // One flag per section keeps the list free of repeats: violations with students in sections 3, 3
  // and 5 give 3 and 5, in the order first met. Students outside every section add nothing.
  std::vector<char> seen(model.Sections().size(), 0);
  for (const auto& violation : evaluator.Violations())
    for (const int s : violation.students)
      if (const int section = evaluator.SectionOf(s); section != qvlRuleEvaluator::kNone && !seen[size_t(section)]) {
        seen[size_t(section)] = 1;
        marked.push_back(model.Sections()[size_t(section)].get());
      }
  return marked;
}

}  // namespace qvlRuleCommands
