#include "qvlRuleCommands.h"

#include "TextUtil.h"
#include "UserServices.h"
#include "qvlCanvas.h"
#include "qvlContainerObject.h"
#include "qvlRuleEvaluator.h"
#include "qvlRuleFile.h"
#include "qvlRuleListModel.h"
#include "qvlSectionObject.h"
#include "qvlSelectStudents.h"
#include "qvlStudentObject.h"
#include "zelk_CopyableObject.h"
#include "zelk_SimpleUndoAction.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <set>
#include <unordered_set>

// ---------------------------------------------------------------- the directory

namespace {
QString Folded(const QString& text) { return Text::Trim(text).toCaseFolded(); }
}  // namespace

qvlRuleDirectory::qvlRuleDirectory(const qvlCanvas& canvas) {
  for (qint64 p = 1; p <= canvas.CountPages(); ++p) {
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
      m_students.push_back({student, p, at == placed.end() ? nullptr : at->second});
      m_byId.insert(student->GetStudentID(), n);
      const QString number = Folded(student->GetStudentNumber());
      if (!number.isEmpty() && !m_byNumber.contains(number)) m_byNumber.insert(number, n);
    }
  }
}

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
  return Text::Trim(first + QLatin1Char(' ') + last);
}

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

// ---------------------------------------------------------------- undo

namespace {

// The rule list as an undo step sees it: the live list of one canvas, and
// copies of it. The canvas owns the undo history, so it outlives the step.
class RulesCopy final : public zelk_CopyableObject {
 public:
  explicit RulesCopy(qvlPlacementRules rules) : m_rules(std::move(rules)) {}
  std::shared_ptr<zelk_CopyableObject> Copy() const override { return std::make_shared<RulesCopy>(m_rules); }
  void CopyFrom(const zelk_CopyableObject& source) override {
    if (auto* other = dynamic_cast<const RulesCopy*>(&source)) m_rules = other->m_rules;
  }
  const qvlPlacementRules& Rules() const { return m_rules; }

 private:
  qvlPlacementRules m_rules;
};

class LiveRules final : public zelk_CopyableObject {
 public:
  explicit LiveRules(qvlCanvas& canvas) : m_canvas(canvas) {}
  std::shared_ptr<zelk_CopyableObject> Copy() const override {
    return std::make_shared<RulesCopy>(m_canvas.PlacementRules());
  }
  void CopyFrom(const zelk_CopyableObject& source) override {
    if (auto* copy = dynamic_cast<const RulesCopy*>(&source)) m_canvas.PlacementRules() = copy->Rules();
  }

 private:
  qvlCanvas& m_canvas;
};

// Records the list as it is, lets change alter it, and adds the step.
template <class Change>
void Record(qvlCanvas& canvas, const QString& step, Change change) {
  auto action =
      std::make_shared<zelk_SimpleUndoAction>(step, zelk_UndoActionCore::kChange, std::make_shared<LiveRules>(canvas));
  change(canvas.PlacementRules().Rules());
  canvas.AddActionToUndoCenter(action);
  canvas.SetDirty(true);
  canvas.NotifyObjectsChanged();
  canvas.Redraw(nullptr);
}

// What makes two rules the same: the kind, the students (the asker of a
// friend request first, the others as a set) and the sections as a set,
// letter case aside. Kept in a hash, so finding a repeat costs one look-up.
QString Signature(const qvlPlacementRule& rule) {
  std::vector<qint64> ids;
  ids.reserve(rule.students.size());
  for (const auto& st : rule.students) ids.push_back(st.id);
  const size_t from = rule.kind == qvlPlacementRule::kFriends && !ids.empty() ? 1 : 0;
  std::sort(ids.begin() + qsizetype(from), ids.end());
  QStringList sections;
  for (const QString& key : rule.sections) sections << Folded(key);
  sections.sort();
  QString text = QString::number(int(rule.kind));
  for (const qint64 id : ids) text += QLatin1Char(' ') + QString::number(id);
  return text + QLatin1Char('|') + sections.join(QLatin1Char(','));
}

QSet<QString> StoredSignatures(const qvlCanvas& canvas) {
  QSet<QString> signatures;
  for (const auto& r : canvas.PlacementRules().Rules()) signatures.insert(Signature(r));
  return signatures;
}

QString StoredNote(const QString& typed) {
  QString text = typed;
  text.replace(QLatin1Char('\t'), QLatin1Char(' '));
  text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  text.replace(QLatin1Char('\r'), QLatin1Char(' '));
  return Text::Trim(text);
}

}  // namespace

// ---------------------------------------------------------------- the commands

namespace qvlRuleCommands {

std::vector<std::shared_ptr<qvlStudentObject>> ActedOn(const qvlCanvas& canvas) {
  return qvlSelectStudents::SelectedStudents(canvas, canvas.GetCurrentPage());
}

qvlPlacementRule RuleOver(qvlPlacementRule::eKind kind,
                          const std::vector<std::shared_ptr<qvlStudentObject>>& students) {
  qvlPlacementRule rule;
  rule.kind = kind;
  for (const auto& s : students) rule.students.push_back({s->GetStudentID(), s->GetStudentNumber()});
  return rule;
}

QString Refusal(const qvlRuleDirectory& directory, const qvlPlacementRule& rule) {
  if (const QString shape = rule.ShapeProblem(); !shape.isEmpty()) return shape;
  for (const QString& key : rule.sections) {
    const auto* section = directory.ByKey(key);
    if (!section) return QStringLiteral("The document has no section %1.").arg(Text::Trim(key));
    const auto* student = rule.students.empty() ? nullptr : directory.ById(rule.students.front().id);
    if (student && student->page != section->page)
      return QStringLiteral("%1 cannot be given a rule about %2: it is a section of another grade.")
          .arg(qvlRuleDirectory::PersonName(*student->student), qvlRulePageModel::SectionName(*section->section));
  }
  return {};
}

bool AddRule(qvlCanvas& canvas, qvlPlacementRule rule, const QString& step) {
  const qvlRuleDirectory directory(canvas);
  rule.note = StoredNote(rule.note);
  // Section keys are stored as the document spells them.
  for (QString& key : rule.sections)
    if (const auto* section = directory.ByKey(key)) key = section->section->GetKey();
  QString why = Refusal(directory, rule);
  if (why.isEmpty() && StoredSignatures(canvas).contains(Signature(rule)))
    why = QStringLiteral("The same rule is stored already.");
  if (!why.isEmpty()) {
    ShowMessage(why);
    return false;
  }
  Record(canvas, step, [&](qvlPlacementRules::List& list) {
    // A student has one pin: a new one replaces any earlier one.
    if (rule.kind == qvlPlacementRule::kPin) {
      const qint64 id = rule.students.front().id;
      std::erase_if(list, [id](const qvlPlacementRule& r) {
        return r.kind == qvlPlacementRule::kPin && !r.students.empty() && r.students.front().id == id;
      });
    }
    list.push_back(std::move(rule));
  });
  return true;
}

namespace {
bool KeepSelected(qvlCanvas& canvas, qvlPlacementRule::eKind kind, const QString& step) {
  const auto students = ActedOn(canvas);
  if (students.size() < 2) {
    ShowMessage(QStringLiteral("Select at least two students (loose, or picked inside boxes) for this rule."));
    return false;
  }
  return AddRule(canvas, RuleOver(kind, students), step);
}
}  // namespace

bool KeepSelectedApart(qvlCanvas& canvas) {
  return KeepSelected(canvas, qvlPlacementRule::kApart, QStringLiteral("Keep Apart"));
}

bool KeepSelectedTogether(qvlCanvas& canvas) {
  return KeepSelected(canvas, qvlPlacementRule::kTogether, QStringLiteral("Keep Together"));
}

bool PinSelected(qvlCanvas& canvas) {
  const auto students = ActedOn(canvas);
  const qvlRuleDirectory directory(canvas);
  std::vector<qvlPlacementRule> pins;
  QStringList unplaced;
  for (const auto& s : students) {
    const auto* entry = directory.ById(s->GetStudentID());
    if (!entry || !entry->section) {
      unplaced << qvlRuleDirectory::PersonName(*s);
      continue;
    }
    qvlPlacementRule pin = RuleOver(qvlPlacementRule::kPin, {s});
    pin.sections << entry->section->GetKey();
    pins.push_back(std::move(pin));
  }
  if (pins.empty()) {
    ShowMessage(students.empty()
                    ? QStringLiteral("Select the students to pin (picked inside their sections).")
                    : QStringLiteral("None of the selected students is in a section, so none was pinned."));
    return false;
  }
  std::unordered_set<qint64> pinned;
  for (const auto& p : pins) pinned.insert(p.students.front().id);
  Record(canvas, QStringLiteral("Pin"), [&](qvlPlacementRules::List& list) {
    // A student has one pin: the new one replaces any earlier one.
    std::erase_if(list, [&](const qvlPlacementRule& r) {
      return r.kind == qvlPlacementRule::kPin && !r.students.empty() && pinned.count(r.students.front().id);
    });
    for (auto& p : pins) list.push_back(std::move(p));
  });
  if (!unplaced.isEmpty())
    ShowMessage(QStringLiteral("Not pinned, because not in a section: %1.").arg(unplaced.join(QStringLiteral(", "))));
  return true;
}

namespace {
bool UnpinIds(qvlCanvas& canvas, const std::unordered_set<qint64>& ids, const QString& nonePinned) {
  const auto isPin = [&](const qvlPlacementRule& r) {
    return r.kind == qvlPlacementRule::kPin && !r.students.empty() && ids.count(r.students.front().id);
  };
  const auto& list = canvas.PlacementRules().Rules();
  if (std::none_of(list.begin(), list.end(), isPin)) {
    ShowMessage(nonePinned);
    return false;
  }
  Record(canvas, QStringLiteral("Unpin"), [&](qvlPlacementRules::List& l) { std::erase_if(l, isPin); });
  return true;
}
}  // namespace

bool UnpinSelected(qvlCanvas& canvas) {
  std::unordered_set<qint64> ids;
  for (const auto& s : ActedOn(canvas)) ids.insert(s->GetStudentID());
  if (ids.empty()) {
    ShowMessage(QStringLiteral("Select the students to unpin."));
    return false;
  }
  return UnpinIds(canvas, ids, QStringLiteral("None of the selected students is pinned."));
}

bool Unpin(qvlCanvas& canvas, qint64 id) {
  return UnpinIds(canvas, {id}, QStringLiteral("The student is not pinned."));
}

bool DeleteRules(qvlCanvas& canvas, std::vector<int> positions) {
  const int count = int(canvas.PlacementRules().Count());
  std::erase_if(positions, [count](int p) { return p < 0 || p >= count; });
  std::sort(positions.begin(), positions.end());
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  if (positions.empty()) {
    Beep();
    return false;
  }
  Record(canvas, positions.size() == 1 ? QStringLiteral("Delete Rule") : QStringLiteral("Delete Rules"),
         [&](qvlPlacementRules::List& list) {
           // One pass, however many go.
           size_t next = 0, kept = 0;
           for (size_t at = 0; at < list.size(); ++at) {
             if (next < positions.size() && positions[next] == int(at)) {
               ++next;
               continue;
             }
             if (kept != at) list[kept] = std::move(list[at]);
             ++kept;
           }
           list.resize(kept);
         });
  return true;
}

bool EditNote(qvlCanvas& canvas, int position, const QString& note) {
  if (position < 0 || position >= canvas.PlacementRules().Count()) {
    Beep();
    return false;
  }
  const QString stored = StoredNote(note);
  if (canvas.PlacementRules().At(position).note == stored) return false;
  Record(canvas, QStringLiteral("Edit Note"),
         [&](qvlPlacementRules::List& list) { list[size_t(position)].note = stored; });
  return true;
}

// ---------------------------------------------------------------- rule files

namespace {
qvlPlacementRule::eKind KindOf(qvlRuleFile::Kind kind) {
  switch (kind) {
    case qvlRuleFile::Kind::kApart: return qvlPlacementRule::kApart;
    case qvlRuleFile::Kind::kTogether: return qvlPlacementRule::kTogether;
    case qvlRuleFile::Kind::kPin: return qvlPlacementRule::kPin;
    case qvlRuleFile::Kind::kOut: return qvlPlacementRule::kOut;
    case qvlRuleFile::Kind::kFriends: return qvlPlacementRule::kFriends;
  }
  return qvlPlacementRule::kApart;
}
qvlRuleFile::Kind FileKind(qvlPlacementRule::eKind kind) {
  switch (kind) {
    case qvlPlacementRule::kApart: return qvlRuleFile::Kind::kApart;
    case qvlPlacementRule::kTogether: return qvlRuleFile::Kind::kTogether;
    case qvlPlacementRule::kPin: return qvlRuleFile::Kind::kPin;
    case qvlPlacementRule::kOut: return qvlRuleFile::Kind::kOut;
    case qvlPlacementRule::kFriends: return qvlRuleFile::Kind::kFriends;
  }
  return qvlRuleFile::Kind::kApart;
}
}  // namespace

bool ImportRuleFile(qvlCanvas& canvas, QByteArrayView bytes, int* added) {
  if (added) *added = 0;
  qvlRuleFile::Parsed parsed = qvlRuleFile::Read(bytes);
  const qvlRuleDirectory directory(canvas);
  const QSet<QString> stored = StoredSignatures(canvas);
  QSet<QString> inFile;
  std::vector<qvlPlacementRule> rules;
  for (const qvlRuleFile::Line& line : parsed.rules) {
    qvlPlacementRule rule;
    rule.kind = KindOf(line.kind);
    rule.note = StoredNote(line.note);
    QString missing;
    for (const QString& number : line.numbers) {
      const auto* entry = directory.ByNumber(number);
      if (!entry) {
        missing = number;
        break;
      }
      rule.students.push_back({entry->student->GetStudentID(), entry->student->GetStudentNumber()});
    }
    if (!missing.isEmpty()) {
      parsed.problems.push_back({line.line, QStringLiteral("the document has no student with number %1").arg(missing)});
      continue;
    }
    for (const QString& key : line.sections)
      rule.sections << (directory.ByKey(key) ? directory.ByKey(key)->section->GetKey() : key);
    QString why = Refusal(directory, rule);
    if (why.isEmpty()) {
      const QString signature = Signature(rule);
      if (stored.contains(signature))
        why = QStringLiteral("the same rule is stored already");
      else if (inFile.contains(signature))
        why = QStringLiteral("the same rule is on an earlier line");
      else
        inFile.insert(signature);
    }
    if (!why.isEmpty()) {
      if (why.endsWith(QLatin1Char('.'))) why.chop(1);
      parsed.problems.push_back({line.line, why});
      continue;
    }
    rules.push_back(std::move(rule));
  }
  if (!parsed.problems.empty()) {
    std::stable_sort(parsed.problems.begin(), parsed.problems.end(),
                     [](const auto& a, const auto& b) { return a.line < b.line; });
    ShowMessage(QStringLiteral("The rule file cannot be imported; nothing was imported.\n") +
                qvlRuleFile::ProblemsText(parsed.problems));
    return false;
  }
  if (rules.empty()) {
    ShowMessage(QStringLiteral("The rule file holds no rules."));
    return false;
  }
  if (added) *added = int(rules.size());
  Record(canvas, QStringLiteral("Import Rules"), [&](qvlPlacementRules::List& list) {
    for (auto& r : rules) list.push_back(std::move(r));
  });
  return true;
}

QByteArray ExportRuleFile(const qvlCanvas& canvas) {
  std::vector<qvlRuleFile::Line> lines;
  for (const qvlPlacementRule& rule : canvas.PlacementRules().Rules()) {
    qvlRuleFile::Line line;
    line.kind = FileKind(rule.kind);
    for (const auto& s : rule.students) line.numbers << s.number;
    line.sections = rule.sections;
    line.note = rule.note;
    lines.push_back(std::move(line));
  }
  return qvlRuleFile::Write(lines);
}

// ---------------------------------------------------------------- friends from a field

QStringList SplitNumbers(const QString& value) {
  static const QRegularExpression separators(QStringLiteral("[,;\\s]+"));
  QStringList numbers;
  for (const QString& part : value.split(separators, Qt::SkipEmptyParts))
    if (!numbers.contains(part, Qt::CaseInsensitive)) numbers << part;
  return numbers;
}

bool FriendsFromField(qvlCanvas& canvas, const QString& field, int* made) {
  if (made) *made = 0;
  if (Text::IsBlank(field)) {
    ShowMessage(QStringLiteral("Choose the student field that holds the friend requests."));
    return false;
  }
  const qvlRuleDirectory directory(canvas);
  std::unordered_set<qint64> asked;
  for (const auto& r : canvas.PlacementRules().Rules())
    if (r.kind == qvlPlacementRule::kFriends && !r.students.empty()) asked.insert(r.students.front().id);
  std::vector<qvlPlacementRule> requests;
  for (qint64 p = 1; p <= canvas.CountPages(); ++p)
    for (const auto& student : canvas.GetAllStudentsForPage(p)) {
      if (asked.count(student->GetStudentID())) continue;
      qvlPlacementRule rule = RuleOver(qvlPlacementRule::kFriends, {student});
      for (const QString& number : SplitNumbers(student->GetOtherField(field))) {
        const auto* friendEntry = directory.ByNumber(number);
        if (!friendEntry || friendEntry->student == student) continue;
        if (std::any_of(rule.students.begin(), rule.students.end(),
                        [&](const qvlRuleStudent& s) { return s.id == friendEntry->student->GetStudentID(); }))
          continue;
        rule.students.push_back({friendEntry->student->GetStudentID(), friendEntry->student->GetStudentNumber()});
        if (int(rule.students.size()) > qvlRuleFile::kMostFriends) break;
      }
      if (rule.students.size() < 2) continue;
      asked.insert(student->GetStudentID());
      requests.push_back(std::move(rule));
    }
  if (requests.empty()) {
    ShowMessage(QStringLiteral("No student's field %1 names another student of the document.").arg(Text::Trim(field)));
    return false;
  }
  if (made) *made = int(requests.size());
  Record(canvas, QStringLiteral("Friends From Field"), [&](qvlPlacementRules::List& list) {
    for (auto& r : requests) list.push_back(std::move(r));
  });
  return true;
}

// ---------------------------------------------------------------- conflicts

std::vector<bool> Conflicts(const qvlPlacementRules& rules) {
  const auto& list = rules.Rules();
  std::vector<bool> conflict(list.size(), false);
  // Each together rule's members by the rules they are in; an apart rule
  // conflicts with a together rule holding two of its members.
  std::unordered_map<qint64, std::vector<int>> togetherOf;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].kind == qvlPlacementRule::kTogether)
      for (const auto& s : list[i].students) togetherOf[s.id].push_back(int(i));
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].kind != qvlPlacementRule::kApart) continue;
    std::unordered_map<int, int> members;  // together rule -> members of this apart rule in it
    for (const auto& s : list[i].students) {
      const auto at = togetherOf.find(s.id);
      if (at == togetherOf.end()) continue;
      for (int t : at->second)
        if (++members[t] == 2) conflict[i] = conflict[size_t(t)] = true;
    }
  }
  return conflict;
}

// ---------------------------------------------------------------- hand moves

QString MoveWarning(const qvlCanvas& canvas, const std::vector<std::shared_ptr<qvlStudentObject>>& moved) {
  if (canvas.PlacementRules().IsEmpty() || moved.empty()) return {};
  const qvlRulePageModel model(canvas, canvas.GetCurrentPage());
  const qvlRuleEvaluator& evaluator = model.Evaluator();
  if (!evaluator.HasHardRules()) return {};
  for (const auto& s : moved) {
    const int i = model.StudentIndex(s.get());
    if (i == qvlRuleEvaluator::kNone || evaluator.BrokenRulesOfStudent(i) == 0) continue;
    if (const int section = evaluator.SectionOf(i); section != qvlRuleEvaluator::kNone) {
      if (const auto verdict = evaluator.Check(i, section); !verdict) {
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
        const int pinned = rule.sections.empty() ? qvlRuleEvaluator::kNone : rule.sections.front();
        return pinned == qvlRuleEvaluator::kNone
                   ? QStringLiteral("Pin: %1 is pinned to a section").arg(name)
                   : QStringLiteral("Pin: %1 belongs in %2")
                         .arg(name, qvlRulePageModel::SectionName(*model.Sections()[size_t(pinned)]));
      }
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
      case qvlPlacementRule::kPin: line = QStringLiteral("Pinned to %1").arg(rule.sections.value(0)); break;
      case qvlPlacementRule::kOut:
        line = QStringLiteral("Kept out of %1").arg(rule.sections.join(QStringLiteral(", ")));
        break;
      case qvlPlacementRule::kFriends:
        line = rule.students.front().id == id
                   ? QStringLiteral("Asks to be with %1").arg(with)
                   : QStringLiteral("Asked for by %1").arg(directory.Label(rule.students.front()));
        break;
    }
    line += QStringLiteral(": ") + qvlRuleState::Text(states[size_t(i)]);
    if (!rule.note.isEmpty()) line += QStringLiteral(" - ") + rule.note;
    lines << line;
  }
  return lines;
}

qint64 PageOfStudents(const qvlCanvas& canvas, const std::vector<qint64>& ids) {
  const qvlRuleDirectory directory(canvas);
  for (const qint64 id : ids)
    if (const auto* e = directory.ById(id)) return e->page;
  return 0;
}

qint64 SelectStudents(qvlCanvas& canvas, const std::vector<qint64>& ids) {
  const qint64 page = canvas.GetCurrentPage();
  const std::unordered_set<qint64> wanted(ids.begin(), ids.end());
  canvas.UnselectAllObjects(false, false);
  canvas.UnselectAllInternalObjects(page, nullptr, false);
  qint64 selected = 0;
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
  for (qint64 i = 1; i <= canvas.CountObjects(page, qvlCanvas::kGroupsLayer); ++i)
    if (auto box = std::dynamic_pointer_cast<qvlContainerObject>(canvas.GetObject(page, qvlCanvas::kGroupsLayer, i)))
      pick(box);
  for (qint64 i = 1; i <= canvas.CountObjects(page, qvlCanvas::kStudentsLayer); ++i)
    if (auto s = canvas.GetStudentForPage(page, i); s && wanted.count(s->GetStudentID())) {
      canvas.AddObjectToSelection(s, 0, 0);
      ++selected;
    }
  canvas.ProcessSelectionChanged();
  if (selected > 0) canvas.MakeSelectedObjectsVisible(true, true, 0, 50);
  canvas.Redraw(nullptr);
  return selected;
}

int BrokenRuleCount(const qvlCanvas& canvas, qint64 page) {
  if (canvas.PlacementRules().IsEmpty()) return 0;
  return qvlRulePageModel(canvas, page).Evaluator().BrokenCount();
}

std::vector<const qvlSectionObject*> MarkedSections(const qvlCanvas& canvas, qint64 page) {
  std::vector<const qvlSectionObject*> marked;
  if (canvas.PlacementRules().IsEmpty()) return marked;
  const qvlRulePageModel model(canvas, page);
  const qvlRuleEvaluator& evaluator = model.Evaluator();
  if (evaluator.BrokenCount() == 0) return marked;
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
