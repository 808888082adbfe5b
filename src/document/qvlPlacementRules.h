#pragma once
// The placement rules a document keeps: keep apart, keep together, pin, keep
// out and friend requests (docs/placement-rules.md). A plain value type: undo
// steps and versions copy it whole and assign it back. The document canvas
// holds the one list of a document (qvlCanvas::PlacementRules, also reached
// through qvlDocument::PlacementRules); what the rules mean for a placement
// is answered by qvlRuleEvaluator (src/placement), nowhere else.
//
// A rule names students by database id, with the student number beside it
// (the number is what the school knows; the id is what the document
// matches). A rule naming a student the document does not hold (deleted
// later, or never imported) stays in the list and is "inactive": it has no
// effect until the student is back.

#include <QString>
#include <QStringList>

#include <optional>
#include <unordered_set>
#include <vector>

namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi

struct qvlRuleStudent {
  qint64 id = 0;   // the student's database id
  QString number;  // the student number, as the school knows it
  bool operator==(const qvlRuleStudent& other) const = default;
};

struct qvlPlacementRule {
  enum eKind : int { kApart = 0, kTogether = 1, kPin = 2, kOut = 3, kFriends = 4 };

  eKind kind = kApart;
  // apart and together: two or more; pin and out: one; friends: the student
  // who asked first, then the 1 to 5 students asked for.
  std::vector<qvlRuleStudent> students;
  // Section keys: pin one, out one or more, the other kinds none.
  QStringList sections;
  QString note;

  bool operator==(const qvlPlacementRule& other) const = default;

  // Friend requests are wishes; every other kind must hold.
  bool IsHard() const { return kind != kFriends; }
  // Whether every student named is among held (the ids the document holds).
  bool IsActive(const std::unordered_set<qint64>& held) const;
  // Whether the rule names the student with this id.
  bool Names(qint64 id) const;

  // "apart", "together", "pin", "out", "friends": the words of the file
  // formats and the command line.
  static QString KindWord(eKind kind);
  // The kind a word names (compared without regard to case), if any.
  static std::optional<eKind> KindFromWord(const QString& word);
  // "Keep apart", "Keep together", "Pin", "Keep out", "Friends": for lists
  // and messages.
  static QString KindTitle(eKind kind);
  // Empty when the rule's shape fits its kind (counts of students and
  // sections, no student twice, no student asked for by itself); otherwise
  // why not, in a sentence a user understands.
  QString ShapeProblem() const;
};

class qvlPlacementRules {
 public:
  using List = std::vector<qvlPlacementRule>;

  const List& Rules() const { return m_rules; }
  List& Rules() { return m_rules; }
  bool IsEmpty() const { return m_rules.empty(); }
  qsizetype Count() const { return qsizetype(m_rules.size()); }
  const qvlPlacementRule& At(qsizetype n) const { return m_rules.at(size_t(n)); }  // n counts from 0
  void Add(qvlPlacementRule rule) { m_rules.push_back(std::move(rule)); }
  void Clear() { m_rules.clear(); }

  bool operator==(const qvlPlacementRules& other) const = default;

  // The document file's element "PlacementRules" (docs/placement-rules.md).
  // Only a document with rules writes it; AppendXML does nothing when empty.
  static constexpr const char* kElementName = "PlacementRules";
  void AppendXML(pugi::xml_document& doc, pugi::xml_node root) const;
  // Replaces the list with the rules of the element. A rule element that
  // cannot be read (unknown kind, a student without a usable id, the wrong
  // number of students or sections) is skipped; the count of skipped rules
  // is returned, so the reader can say so. Rules naming students the
  // document does not hold are kept.
  int LoadFromXML(pugi::xml_node element);
  // The message shown when rules had to be skipped while opening.
  static QString SkippedRulesMessage(int skipped);

 private:
  List m_rules;
};
