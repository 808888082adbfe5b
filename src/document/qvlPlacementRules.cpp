/*
 * Describes placement rules by kind, checks that a rule is well formed, and moves a document's
 * list of rules to and from XML. One table ties each kind to its stored word and its title, and
 * the word and title look-ups all search it. Loading turns the stored word back into a kind,
 * collects students and sections, and keeps a rule only when ShapeProblem finds nothing to say.
 * Saving does no such check, so a malformed rule in the list would be written out and then dropped
 * at the next load.
 */
#include "qvlPlacementRules.h"

#include "TextUtil.h"
#include "zelk_XML.h"

#include <array>
#include <unordered_set>

namespace {

// The word goes into saved files, so changing one makes rules already saved under it unreadable;
// the title is display text only.
struct KindNames {
  qvlPlacementRule::eKind kind;
  const char* word;
  const char* title;
};
// A new kind needs a row here, a larger array size and a case in ShapeProblem. Without the row
// KindWord gives empty text, which LoadFromXML cannot turn back into a kind.
constexpr std::array<KindNames, 5> kKinds{{{qvlPlacementRule::kApart, "apart", "Keep apart"},
                                           {qvlPlacementRule::kTogether, "together", "Keep together"},
                                           {qvlPlacementRule::kPin, "pin", "Pin"},
                                           {qvlPlacementRule::kOut, "out", "Keep out"},
                                           {qvlPlacementRule::kFriends, "friends", "Friends"}}};

// Does not count the student who asks, so a friend request holds at most 1 + 5 = 6 students. The
// message in ShapeProblem spells the 5 out and has to change with it.
constexpr int kMostFriendsAskedFor = 5;

}  // namespace

// One missing student is enough to switch the whole rule off: with 1 and 2 held, a rule naming 1
// and 3 is inactive. A rule naming nobody counts as active.
bool qvlPlacementRule::IsActive(const std::unordered_set<qint64>& held) const {
  for (const auto& s : students)
    if (!held.count(s.id)) return false;
  return true;
}

bool qvlPlacementRule::Names(qint64 id) const {
  for (const auto& s : students)
    if (s.id == id) return true;
  return false;
}

QString qvlPlacementRule::KindWord(eKind kind) {
  for (const auto& k : kKinds)
    if (k.kind == kind) return QString::fromLatin1(k.word);
  return {};
}

// Trims first, so " pin " still reads as kPin. An unknown word gives nullopt rather than a default
// kind, which lets the loader tell it from kApart.
std::optional<qvlPlacementRule::eKind> qvlPlacementRule::KindFromWord(const QString& word) {
  const QString w = Text::Trim(word);
  for (const auto& k : kKinds)
    if (Text::Equals(w, QString::fromLatin1(k.word))) return k.kind;
  return std::nullopt;
}

QString qvlPlacementRule::KindTitle(eKind kind) {
  for (const auto& k : kKinds)
    if (k.kind == kind) return QString::fromLatin1(k.title);
  return {};
}

// Ids and repeats are checked before the counts, so students 7 and 7 under kApart are reported as
// a repeat and not accepted as two students. Only the first problem found is returned.
QString qvlPlacementRule::ShapeProblem() const {
  std::unordered_set<qint64> seen;
  for (const auto& s : students) {
    if (s.id <= 0) return QStringLiteral("A rule names a student without a valid id.");
    if (!seen.insert(s.id).second)
      return kind == kFriends ? QStringLiteral("A student cannot ask to be with itself or ask for a student twice.")
                              : QStringLiteral("A rule cannot name the same student twice.");
  }
  const qsizetype n = qsizetype(students.size());
  switch (kind) {
    case kApart:
    case kTogether:
      if (n < 2) return QStringLiteral("Keeping students apart or together needs at least two students.");
      if (!sections.isEmpty()) return QStringLiteral("Keeping students apart or together names no section.");
      return {};
    case kPin:
      if (n != 1) return QStringLiteral("A pin names exactly one student.");
      if (sections.size() != 1 || Text::IsBlank(sections.front()))
        return QStringLiteral("A pin names exactly one section.");
      return {};
    case kOut:
      if (n != 1) return QStringLiteral("Keeping a student out names exactly one student.");
      if (sections.isEmpty()) return QStringLiteral("Keeping a student out needs at least one section.");
      for (const QString& key : sections)
        if (Text::IsBlank(key)) return QStringLiteral("Keeping a student out needs at least one section.");
      return {};
    case kFriends:
      if (n < 2 || n > 1 + kMostFriendsAskedFor)
        return QStringLiteral("A friend request names the student and 1 to 5 students asked for.");
      if (!sections.isEmpty()) return QStringLiteral("A friend request names no section.");
      return {};
  }
  // The enum has int as its underlying type, so a value outside the five kinds can be held, and
  // such a value ends up here.
  return QStringLiteral("The rule is of an unknown kind.");
}

void qvlPlacementRules::AppendXML(pugi::xml_document& doc, pugi::xml_node root) const {
  if (m_rules.empty()) return;
  pugi::xml_node list = zelk_XML::NewElement(doc, kElementName);
  for (const auto& rule : m_rules) {
    pugi::xml_node element = zelk_XML::AppendNiceElement(list, "Rule");
    zelk_XML::SetAttribute(element, "Kind", qvlPlacementRule::KindWord(rule.kind));
    for (const auto& s : rule.students) {
      pugi::xml_node student = zelk_XML::AppendNiceElement(element, "Student");
      zelk_XML::SetAttribute(student, "ID", Text::FromInt(s.id));
      zelk_XML::SetAttribute(student, "Number", s.number);
    }
    for (const QString& key : rule.sections) zelk_XML::AppendNiceTextElement(element, "Section", key);
    if (!rule.note.isEmpty()) zelk_XML::AppendNiceTextElement(element, "Note", rule.note);
  }
  zelk_XML::AppendNiceChild(root, list);
}

// The old list is dropped first, even if nothing can be read. If the second of three rules has the
// ID "x", the first and third are kept in order and 1 is returned.
int qvlPlacementRules::LoadFromXML(pugi::xml_node element) {
  m_rules.clear();
  int skipped = 0;
  for (pugi::xml_node r = zelk_XML::FirstChild(element, "Rule"); r; r = zelk_XML::NextSibling(r, "Rule")) {
    qvlPlacementRule rule;
    const auto kind = qvlPlacementRule::KindFromWord(zelk_XML::Attribute(r, "Kind"));
    // Once this turns false, both loops below stop and the rule is counted as skipped, so a
    // half-read rule never enters the list.
    bool good = kind.has_value();
    if (good) rule.kind = *kind;
    for (pugi::xml_node s = zelk_XML::FirstChild(r, "Student"); good && s; s = zelk_XML::NextSibling(s, "Student")) {
      bool ok = false;
      const qint64 id = Text::Trim(zelk_XML::Attribute(s, "ID")).toLongLong(&ok);
      if (!ok || id <= 0) good = false;
      rule.students.push_back({id, Text::Trim(zelk_XML::Attribute(s, "Number"))});
    }
    for (pugi::xml_node s = zelk_XML::FirstChild(r, "Section"); good && s; s = zelk_XML::NextSibling(s, "Section"))
      rule.sections << Text::Trim(zelk_XML::ExtractText(s));
    rule.note = zelk_XML::ExtractTextFromFirstMatch(r, "Note");
    if (good && rule.ShapeProblem().isEmpty())
      m_rules.push_back(std::move(rule));
    else
      ++skipped;
  }
  return skipped;
}

// Meant for a count above zero; 0 would take the plural form.
QString qvlPlacementRules::SkippedRulesMessage(int skipped) {
  return skipped == 1
             ? QStringLiteral("One placement rule of this document could not be read and was left out.")
             : QStringLiteral("%1 placement rules of this document could not be read and were left out.").arg(skipped);
}
