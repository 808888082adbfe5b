/*
 * Edits a canvas's placement rules on behalf of menu, window and command-line commands, and turns
 * them to and from rule files. A command first works out its whole change against a
 * qvlRuleDirectory and the stored rules; if it refuses, it returns false before touching the list.
 * An accepted change goes through Record, the one place that alters the list, so it becomes a
 * single undo step followed by the dirty flag, the notification and the redraw. Repeats are found
 * by comparing signatures, texts that leave out a rule's note.
 */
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

namespace {
// Trimming and case folding make " eng7.2" and "ENG7.2" the same key when signatures are compared.
QString Folded(const QString& text) { return Text::Trim(text).toCaseFolded(); }
}  // namespace

// ---------------------------------------------------------------- undo

namespace {

// The rule list as an undo step sees it: the live list of one canvas, and
// copies of it. The canvas owns the undo history, so it outlives the step.
class RulesCopy final : public zelk_CopyableObject {
 public:
  explicit RulesCopy(qvlPlacementRules rules) : m_rules(std::move(rules)) {}
  std::shared_ptr<zelk_CopyableObject> Copy() const override { return std::make_shared<RulesCopy>(m_rules); }
  // A source of another type fails the cast and leaves this copy as it was.
  void CopyFrom(const zelk_CopyableObject& source) override {
    if (auto* other = dynamic_cast<const RulesCopy*>(&source)) m_rules = other->m_rules;
  }
  const qvlPlacementRules& Rules() const { return m_rules; }

 private:
  qvlPlacementRules m_rules;
};

// The two classes work as a pair: Copy here takes a RulesCopy snapshot of the canvas's list, and
// CopyFrom writes such a snapshot back over the whole list. It holds a reference and no rules of
// its own, so it reads whatever the canvas holds at the time of the call.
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
  // Built before change runs, while LiveRules still shows the unaltered list. Made any later, the
  // step could no longer see the state it has to bring back.
  auto action =
      std::make_shared<zelk_SimpleUndoAction>(step, zelk_UndoActionCore::kChange, std::make_shared<LiveRules>(canvas));
  change(canvas.PlacementRules().Rules());
  // Added only after the list is altered. The notification and redraw come last, so whatever they
  // reach reads the new rules and a canvas already marked dirty.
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
  // Leaves the asker of a friend request in front and sorts only the rest. Student 5 asking for 9
  // and 7 gives ids "5 7 9", the same as 5 asking for 7 and 9, while 7 asking for 5 and 9 gives "7
  // 5 9", a different request. For other kinds all ids are sorted, so 9 with 5 equals 5 with 9.
  const size_t from = rule.kind == qvlPlacementRule::kFriends && !ids.empty() ? 1 : 0;
  std::sort(ids.begin() + qsizetype(from), ids.end());
  QStringList sections;
  // Folded before sorting, so that letter case cannot change the order and thereby the signature.
  for (const QString& key : rule.sections) sections << Folded(key);
  sections.sort();
  QString text = QString::number(int(rule.kind));
  for (const qint64 id : ids) text += QLatin1Char(' ') + QString::number(id);
  return text + QLatin1Char('|') + sections.join(QLatin1Char(','));
}

// A snapshot of the list at the time of the call; rules added later are not in it, which is why
// the import tracks the lines of its own file separately.
QSet<QString> StoredSignatures(const qvlCanvas& canvas) {
  QSet<QString> signatures;
  for (const auto& r : canvas.PlacementRules().Rules()) signatures.insert(Signature(r));
  return signatures;
}

// Brings a typed note to the one-line form in which it is stored. Each tab or line break becomes
// one blank, so a "\r\n" inside the text leaves two, and trimming comes last to remove blanks this
// made at the ends.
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
  // The number is stored beside the id, which lets ExportRuleFile write the rule without looking
  // the student up.
  for (const auto& s : students) rule.students.push_back({s->GetStudentID(), s->GetStudentNumber()});
  return rule;
}

// The shape is tested first, then the sections in the rule's order, and the first problem found is
// the one reported. A rule without sections passes on its shape alone. Repeats are left to the
// callers, since they compare against different sets.
QString Refusal(const qvlRuleDirectory& directory, const qvlPlacementRule& rule) {
  if (const QString shape = rule.ShapeProblem(); !shape.isEmpty()) return shape;
  for (const QString& key : rule.sections) {
    const auto* section = directory.ByKey(key);
    if (!section) return QStringLiteral("The document has no section %1.").arg(Text::Trim(key));
    // Only the first student's page is compared with the section's, and only when the directory
    // knows that student.
    const auto* student = rule.students.empty() ? nullptr : directory.ById(rule.students.front().id);
    if (student && student->page != section->page)
      return QStringLiteral("%1 cannot be given a rule about %2: it is a section of another grade.")
          .arg(qvlRuleDirectory::PersonName(*student->student), qvlRulePageModel::SectionName(*section->section));
  }
  return {};
}

// The note and keys are normalised before the tests, so what is tested is what gets stored. As the
// signature ignores the note, adding a stored rule again with another note is refused as a repeat;
// EditNote is the way to change it. The same holds for a pin to the section the student is already
// pinned to: it is refused before the replacement below is reached.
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
      // Taken out as a plain value for the comparison; the rule itself is moved into the list
      // further down.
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
  // Checked here so that the user is told how to select, before any rule is built.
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

// Builds one pin per placed student and stores them all in a single step, so one undo takes back
// the whole command. It does not go through AddRule: a student pinned again to the same section is
// not refused, but gets a fresh pin at the end of the list, without the earlier pin's note.
bool PinSelected(qvlCanvas& canvas) {
  const auto students = ActedOn(canvas);
  const qvlRuleDirectory directory(canvas);
  std::vector<qvlPlacementRule> pins;
  QStringList unplaced;
  for (const auto& s : students) {
    const auto* entry = directory.ById(s->GetStudentID());
    // The section is null for a loose student or one in a group, so there is nothing to pin to.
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
  // Gathered as a set so that earlier pins go in one pass over the list, however many students are
  // pinned. Students left unpinned are not in it and keep the pins they have.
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
// Shared by both unpin commands, which differ in the ids and in the message. The list is searched
// before Record, so that ids without a pin leave no empty undo step.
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
  // Positions outside the list are dropped silently; the command beeps only when none remain.
  std::erase_if(positions, [count](int p) { return p < 0 || p >= count; });
  // The single pass below needs ascending positions without repeats, and the step's name depends
  // on the count that remains. With five rules, the positions 3, 1, 3, 9 become 1, 3.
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
           // Rules that stay are moved down over those that go, keeping their order. For rules A
           // to E and positions 1 and 3, C moves to place 1 and E to place 2, and the resize to 3
           // drops the leftover tail.
           for (size_t at = 0; at < list.size(); ++at) {
             if (next < positions.size() && positions[next] == int(at)) {
               ++next;
               continue;
             }
             // Skips moving a rule onto itself while nothing has been removed yet.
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
  // Compared in stored form, so an edit that differs only in outer blanks counts as unchanged and
  // makes no undo step.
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
  // Reached only by a value that is none of the enumerators.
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

// Collects the problems of the whole file instead of stopping at the first, and records only when
// there are none. Problems from reading and those found here share one list.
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
        // Only the first unknown number of a line is reported, and the line's sections are then
        // not looked at.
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
      // Refusal ends its sentences with a full stop, while the other problems in this list have
      // none.
      if (why.endsWith(QLatin1Char('.'))) why.chop(1);
      parsed.problems.push_back({line.line, why});
      continue;
    }
    rules.push_back(std::move(rule));
  }
  if (!parsed.problems.empty()) {
    // Problems from reading come first in the list, so sorting puts the two sorts in line order; a
    // stable sort keeps their order within one line.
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
  // Set only once the import is certain; on the failing paths it stays 0.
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
    // Numbers come from the rule itself, so a student the document no longer holds is still
    // written.
    for (const auto& s : rule.students) line.numbers << s.number;
    line.sections = rule.sections;
    line.note = rule.note;
    lines.push_back(std::move(line));
  }
  return qvlRuleFile::Write(lines);
}

// ---------------------------------------------------------------- friends from a field

QStringList SplitNumbers(const QString& value) {
  // A run of separators counts as one, so "1001, 1002;1001" gives 1001 and 1002. Of numbers
  // differing only in letter case, the first spelling is kept.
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
  // Starts with the students who have a stored request and grows with each new one, so a student
  // met twice in the walk asks once.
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
        // Numbers the document lacks and the student's own are passed over without a message. The
        // directory covers all pages, so a friend may be on another page.
        if (!friendEntry || friendEntry->student == student) continue;
        // SplitNumbers drops repeated texts; this compares ids, so that two texts leading to one
        // student add that friend once.
        if (std::any_of(rule.students.begin(), rule.students.end(),
                        [&](const qvlRuleStudent& s) { return s.id == friendEntry->student->GetStudentID(); }))
          continue;
        rule.students.push_back({friendEntry->student->GetStudentID(), friendEntry->student->GetStudentNumber()});
        // The asker takes the first place, so the limit is reached when the size is one above it:
        // with a limit of 3, the loop stops at four students.
        if (int(rule.students.size()) > qvlRuleFile::kMostFriends) break;
      }
      // Only the asker is in the rule, so the field named nobody usable. Such a student is not
      // added to asked.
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

}  // namespace qvlRuleCommands
