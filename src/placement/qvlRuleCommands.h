#pragma once
// Editing the document's placement rules: the Students menu's commands, the
// rules window's Delete, Edit Note, Import and Friends From Field, and the
// command line's additions. Every change is one undo step named after the
// command; a rule that makes no sense is refused with a message through
// UserServices and nothing changes. Also: where the document's students and
// sections are (by id, number and key), which rules contradict each other,
// and what a hand move breaks. What the rules mean is qvlRuleEvaluator's
// business alone. docs/rule-editing.md describes the commands.

#include "qvlPlacementRules.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class qvlCanvas;
class qvlSectionObject;
class qvlStudentObject;

// The students and sections of a whole document, found by database id,
// student number or section key (letter case aside), each with its page and,
// for a student, the section it is in. Built once per command, in one pass.
class qvlRuleDirectory {
 public:
  using StudentPtr = std::shared_ptr<qvlStudentObject>;
  using SectionPtr = std::shared_ptr<qvlSectionObject>;
  struct StudentEntry {
    StudentPtr student;
    qint64 page = 0;
    SectionPtr section;  // null: loose or in a group
  };
  struct SectionEntry {
    SectionPtr section;
    qint64 page = 0;
  };

  explicit qvlRuleDirectory(const qvlCanvas& canvas);

  const StudentEntry* ById(qint64 id) const;
  const StudentEntry* ByNumber(const QString& number) const;
  const SectionEntry* ByKey(const QString& key) const;
  // The student named as a rule names it: "Ana Diaz (1001)", or the number
  // alone with "(not in the document)" when the document lacks the student.
  QString Label(const qvlRuleStudent& student) const;
  // Where the student is: the section's key, "a group" or "loose", or "not
  // in the document".
  QString Where(qint64 id) const;

  // "First Last" of a student.
  static QString PersonName(const qvlStudentObject& student);

 private:
  std::vector<StudentEntry> m_students;
  std::vector<SectionEntry> m_sections;
  QHash<qint64, int> m_byId;
  QHash<QString, int> m_byNumber;  // case-folded
  QHash<QString, int> m_byKey;     // case-folded
};

namespace qvlRuleCommands {

// The students the Students menu's rule commands act on: the selected loose
// students and the rows picked inside boxes of the current page.
std::vector<std::shared_ptr<qvlStudentObject>> ActedOn(const qvlCanvas& canvas);

// A rule over these students, named by id with their numbers.
qvlPlacementRule RuleOver(qvlPlacementRule::eKind kind, const std::vector<std::shared_ptr<qvlStudentObject>>& students);

// Why the rule cannot be stored, in a sentence for the user, or empty: its
// shape (qvlPlacementRule::ShapeProblem), a section key the document does
// not hold, or a pin or keep-out to a section on another grade's page than
// the student's. (AddRule and ImportRuleFile also refuse a rule stored
// already.)
QString Refusal(const qvlRuleDirectory& directory, const qvlPlacementRule& rule);

// Adds one rule as one undo step named step; false after the refusal's
// message (nothing changes). A pin replaces the student's earlier pin.
bool AddRule(qvlCanvas& canvas, qvlPlacementRule rule, const QString& step);

// "Keep Selected Students Apart", "... Together": one rule over the
// students acted on ("Keep Apart", "Keep Together").
bool KeepSelectedApart(qvlCanvas& canvas);
bool KeepSelectedTogether(qvlCanvas& canvas);
// "Pin Selected Students to Their Sections": every student acted on that is
// in a section is pinned there, its earlier pins replaced ("Pin"); a student
// that is not in a section is named in a message and left unpinned.
bool PinSelected(qvlCanvas& canvas);
// "Unpin Selected Students": the pins of the students acted on go ("Unpin").
bool UnpinSelected(qvlCanvas& canvas);
// The pins of the student with this id go ("Unpin"); false after a message
// when it has none.
bool Unpin(qvlCanvas& canvas, qint64 id);

// Removes the rules at these positions (from 0) as one step, "Delete Rule"
// or "Delete Rules".
bool DeleteRules(qvlCanvas& canvas, std::vector<int> positions);
// Sets the note of the rule at position (from 0), trimmed with tabs as
// blanks ("Edit Note"); false when unchanged.
bool EditNote(qvlCanvas& canvas, int position, const QString& note);

// Imports a rule file (qvlRuleFile): every line must read and name
// students and sections the document holds, or a message names each bad
// line and nothing is imported. All of it is one step, "Import Rules".
// added, when given, receives the number of rules added.
bool ImportRuleFile(qvlCanvas& canvas, QByteArrayView bytes, int* added = nullptr);
// The rule file of every rule of the document.
QByteArray ExportRuleFile(const qvlCanvas& canvas);

// The student numbers a friends field holds: separated by commas, blanks
// or semicolons, in order, each once.
QStringList SplitNumbers(const QString& value);
// Makes a friend request of every student of the document whose field
// holds student numbers: the numbers the document holds (the student's own
// and repeats dropped, at most qvlRuleFile::kMostFriends); a student that
// already asked (a friends rule of its own) is left as it is. One step,
// "Friends From Field". False after a message when none was made. made,
// when given, receives the number of requests made.
bool FriendsFromField(qvlCanvas& canvas, const QString& field, int* made = nullptr);

// For each rule of the list, whether it contradicts another: two students
// both kept apart and kept together.
std::vector<bool> Conflicts(const qvlPlacementRules& rules);

// The status line's text after a hand move of these students on the
// current page: the first hard rule the move made broken (for example "Keep
// apart: Ana Diaz is already in ENG7.2"), or empty.
QString MoveWarning(const qvlCanvas& canvas, const std::vector<std::shared_ptr<qvlStudentObject>>& moved);

// The student's rules and friend requests as Student Details lists them,
// one line each in list order, with the rule's state now and its note:
// "Keep apart from Bo Li (1002): Broken - fought in May".
QStringList StudentRuleLines(const qvlCanvas& canvas, qint64 id);

// The page of the first of these students the document holds, 0 when none.
qint64 PageOfStudents(const qvlCanvas& canvas, const std::vector<qint64>& ids);
// Selects the students with these ids on the current page, and only them:
// loose ones as objects, those in boxes as picked rows; answers how many.
qint64 SelectStudents(qvlCanvas& canvas, const std::vector<qint64>& ids);

// How many hard rules the placement of a page breaks now.
int BrokenRuleCount(const qvlCanvas& canvas, qint64 page);

// The sections of a page holding a student of a broken hard rule.
std::vector<const qvlSectionObject*> MarkedSections(const qvlCanvas& canvas, qint64 page);

}  // namespace qvlRuleCommands
