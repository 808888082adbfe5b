/*
 * Holds one student's identity, scheduling values and other fields, and turns them into what the
 * canvas shows and the file stores. Students are made from loose values, from a record or from
 * XML; the XML path goes through a per-thread cache of field names, so that students with the same
 * fields share the work of converting and indexing them. The display text is built from names,
 * gender, house and team and then remembered, so a change to any of these has to be followed by
 * RefreshDisplayText. House and team each carry an original value, empty while unchanged, which
 * feeds the change list and is saved with the student.
 */
#include "qvlStudentObject.h"

#include "qvlException.h"
#include "qvlGlobals.h"
#include "qvlGroupObject.h"
#include "qvlSectionObject.h"
#include "qvlStudentDataExtensions.h"

#include "TextUtil.h"
#include "zelk_DictionaryCopyable.h"
#include "zelk_PS.h"
#include "zelk_XML.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {
const QString kTab = QStringLiteral("\t");

// Every student of a file repeats the same few field names: each distinct
// name is converted, trimmed and folded once. And as the students of a file
// mostly hold the same fields in the same order, the last such list is kept
// with a dictionary of its keys, whose index the next student with that list
// shares. Bounded, as a file may hold any names at all.
class FieldNames {
 public:
  struct Name {
    QString trimmed, folded;  // folded as the dictionary compares keys
  };
  using Fields = std::vector<std::pair<const Name*, pugi::xml_node>>;

  // Called before reading a student, never while its names are held.
  void KeepBounded() {
    // The limit is tested between students, so one student with many names can take the map past
    // 4096; the next one then starts with an empty cache.
    if (m_names.size() < kMaxNames) return;
    m_lastList.clear();  // its names are about to go
    m_lastKeys.Clear();
    m_names.clear();
  }

  // The name stays valid until KeepBounded next lets names go.
  const Name& Get(std::string_view utf8) {
    // The view is looked up as it is, through the transparent hash, so a known name costs no
    // std::string. The keys are raw spellings: "Team" and " Team" get two entries with the same
    // trimmed text.
    auto it = m_names.find(utf8);
    if (it != m_names.end()) return it->second;
    Name name;
    name.trimmed = Text::Trim(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
    name.folded = TextDictionary::Fold(name.trimmed);
    return m_names.emplace(std::string(utf8), std::move(name)).first->second;
  }

  // Fills an empty dictionary with the fields (names not empty). Returns
  // false, having done nothing, when they are not the last list.
  bool FillLikeLast(const Fields& fields, TextDictionary& into) const {
    if (fields.empty() || fields.size() != m_lastList.size()) return false;
    // Each raw spelling has one Name, so comparing pointers compares names. The same names in
    // another order do not match, because the values below are set by position.
    for (size_t i = 0; i < fields.size(); ++i)
      if (fields[i].first != m_lastList[i]) return false;
    into = TextDictionary::WithKeysOf(m_lastKeys);
    for (size_t i = 0; i < fields.size(); ++i) into.ValueAt(qsizetype(i)) = zelk_XML::ExtractText(fields[i].second);
    return true;
  }

  // Remembers the fields as the last list when each name came once.
  void Remember(const Fields& fields, const TextDictionary& filled) {
    // A repeated name leaves fewer entries than fields: A, B, A fills two entries from three
    // fields. Entry i would then no longer belong to field i, as FillLikeLast takes for granted.
    if (fields.empty() || qsizetype(fields.size()) != filled.Count()) return;
    m_lastList.clear();
    for (const auto& f : fields) m_lastList.push_back(f.first);
    m_lastKeys = TextDictionary::WithKeysOf(filled);
  }

 private:
  static constexpr size_t kMaxNames = 4096;
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  // Growing this map does not move its elements, so the Name pointers in m_lastList and in a
  // caller's Fields survive later insertions; clearing it ends them.
  std::unordered_map<std::string, Name, Hash, std::equal_to<>> m_names;
  std::vector<const Name*> m_lastList;
  TextDictionary m_lastKeys;
};
// Text::IsBlank without the trimmed copy: a save asks it twice for every
// field of every student, and almost every answer is settled by the first
// character.
bool IsBlankText(const QString& text) {
  for (const QChar c : text)
    if (!c.isSpace()) return false;
  return true;
}

}  // namespace

std::shared_ptr<qvlStudentObject> qvlStudentObject::Create(qint64 x, qint64 y, qint64 studentID, int gender,
                                                           const QString& gradeLevel, const QString& houseName,
                                                           const QString& teamName,
                                                           std::shared_ptr<TextDictionary> otherFields) {
  auto s = std::make_shared<qvlStudentObject>();
  s->pStudentID = studentID;
  s->pGender = gender;
  s->pSchedulingGradeLevel = gradeLevel;
  s->pSchedulingHouseName = houseName;
  s->pSchedulingTeamName = teamName;
  s->pOtherFields = std::move(otherFields);
  // Comes last, so that construction works on a student whose values are all set.
  s->ConstructAtPosition(x, y);
  return s;
}

std::shared_ptr<qvlStudentObject> qvlStudentObject::Create(const zelk_PS::StudentData& data) {
  const QString grade = qvlStudentDataExtensions::SchedulingGradeLevel(&data);
  // Zero and negative IDs are both refused, and the test comes before any student is made, so a
  // throw leaves nothing half built.
  if (data.ID() <= 0 || grade.isEmpty() || !data.OtherFields())
    throw qvlBadStudentDataException(QStringLiteral("The student record %1 cannot be shown.").arg(data.ID()));
  return Create(0, 0, data.ID(), data.Gender(), grade, qvlStudentDataExtensions::SchedulingHouseName(&data),
                qvlStudentDataExtensions::SchedulingTeamName(&data), data.OtherFields());
}

std::shared_ptr<qvlStudentObject> qvlStudentObject::CreateFromXML(pugi::xml_node element) {
  auto s = std::make_shared<qvlStudentObject>();
  s->m_measureAfterReading = true;  // qvlObject::BuildFromXML measures it
  s->ConstructFromXML(element);
  s->m_measureAfterReading = false;
  return s;
}

void qvlStudentObject::Initialize() {
  // A student created with a null dictionary gets an empty one, so code that changes fields
  // through OtherFields has something to write to.
  if (!pOtherFields) pOtherFields = std::make_shared<TextDictionary>();
  RefreshDisplayText();
  SetAcceptDropMode(-1);
  UpdateGenderColors();
  qvlObject::Initialize();
}

// Hands the colours worked out from pGender to the setters. They do not follow pGender by
// themselves, so BuildFromXML calls this again once it has read the gender.
void qvlStudentObject::UpdateGenderColors() {
  SetFillColor(GetFillColor());
  SetBorderColor(GetBorderColor());
}

QRgb qvlStudentObject::GetBorderColor() const { return qvlGlobals::pBackgroundColor; }

QRgb qvlStudentObject::GetFillColor() const {
  // Every code other than 1 and 2, the starting value 0 included, takes the third colour.
  switch (pGender) {
    case 1: return qvlGlobals::pObjectColorMale;
    case 2: return qvlGlobals::pObjectColorFemale;
    default: return qvlGlobals::pObjectColorOther;
  }
}

QRgb qvlStudentObject::GetLabelColor() const {
  switch (pGender) {
    case 1: return qvlGlobals::pObjectLabelColorMale;
    case 2: return qvlGlobals::pObjectLabelColorFemale;
    default: return qvlGlobals::pObjectLabelColorOtherGender;
  }
}

bool qvlStudentObject::WillAcceptDroppedObject(const zelk_IG_ObjectInterface* dropped) const {
  return AcceptsStudentOrGroup(dropped);
}

QString qvlStudentObject::GetGenderLetter() const { return zelk_PS::Gender_ToString(pGender); }

QString qvlStudentObject::GetStudentID_AsString() const { return Text::FromInt(pStudentID); }

// CopyFrom leaves the pointer null when its source has no dictionary, so it is tested here even
// though Initialize fills it in.
qint64 qvlStudentObject::CountOtherFields() const { return pOtherFields ? pOtherFields->Count() : 0; }

QString qvlStudentObject::GetOtherField(const QString& name) const {
  return pOtherFields ? pOtherFields->Value(name) : QString();
}

QString qvlStudentObject::GetOtherFieldName(qint64 n) const {
  return pOtherFields ? pOtherFields->Key(n - 1) : QString();
}

// Joins the parts as "Last,First" or "Last,First,Middle". When the dictionary has neither name nor
// a middle name the result is a lone comma, which MakeDisplayText looks for.
QString qvlStudentObject::GetFullName() const {
  if (!pOtherFields) return {};
  // Lower-case keys are already folded: the look-ups then allocate nothing.
  QString name =
      GetOtherField(QStringLiteral("last_name")) + QLatin1Char(',') + GetOtherField(QStringLiteral("first_name"));
  const QString middle = GetOtherField(QStringLiteral("middle_name"));
  if (!Text::IsBlank(middle)) name += QLatin1Char(',') + middle;
  return name;
}

QString qvlStudentObject::GetMainDisplayText(quint32 line) const {
  if (line != 1) return {};
  return m_displayTextKnown ? m_displayText : MakeDisplayText();
}

void qvlStudentObject::RefreshDisplayText() {
  m_displayText = MakeDisplayText();
  m_displayTextKnown = true;
}

QString qvlStudentObject::MakeDisplayText() const {
  QString text = GetFullName();
  // Trimming makes names of blanks count as missing too. A nameless student of gender 1 with house
  // "Red" and team "A" then reads "Male Student : Red : A".
  if (Text::Trim(text) == QLatin1String(",")) {
    switch (pGender) {
      case 1: text = QStringLiteral("Male Student"); break;
      case 2: text = QStringLiteral("Female Student"); break;
      default: text = QStringLiteral("Other Student"); break;
    }
  }
  if (!pSchedulingHouseName.isEmpty()) text += QStringLiteral(" : ") + pSchedulingHouseName;
  if (!pSchedulingTeamName.isEmpty()) text += QStringLiteral(" : ") + pSchedulingTeamName;
  return text;
}

void qvlStudentObject::OtherFieldsChanged() {
  // The text is renewed first, so that UpdateDimensions does not work with the old one.
  RefreshDisplayText();
  UpdateDimensions();
}

const QString qvlStudentObject::*qvlStudentObject::MappedField(const QString& fieldName, bool usingNextYearFields) {
  struct Mapped {
    const char* name;
    bool nextYear;  // answered from the scheduling values when this matches the flag
    const QString qvlStudentObject::*value;
  };
  static const Mapped kMapped[] = {
      {"SCHED_NEXTYEARTEAM", true, &qvlStudentObject::pSchedulingTeamName},
      {"SCHED_NEXTYEARHOUSE", true, &qvlStudentObject::pSchedulingHouseName},
      {"SCHED_NEXTYEARGRADE", true, &qvlStudentObject::pSchedulingGradeLevel},
      {"TEAM", false, &qvlStudentObject::pSchedulingTeamName},
      {"HOUSE", false, &qvlStudentObject::pSchedulingHouseName},
      {"GRADE_LEVEL", false, &qvlStudentObject::pSchedulingGradeLevel},
  };
  // The flag picks which three names are answered from the scheduling values. With next-year
  // fields in use, "SCHED_NEXTYEARTEAM" gives pSchedulingTeamName while "TEAM" finds no match and
  // is looked up among the other fields; without them it is the other way round.
  for (const Mapped& m : kMapped)
    if (m.nextYear == usingNextYearFields && Text::Equals(fieldName, QLatin1String(m.name))) return m.value;
  return nullptr;
}

QString qvlStudentObject::GetField(const QString& fieldName, bool usingNextYearFields) const {
  if (const auto member = MappedField(fieldName, usingNextYearFields)) return this->*member;
  return GetOtherField(fieldName);
}

qvlStudentObject::ResolvedField qvlStudentObject::ResolveField(const QString& fieldName, bool usingNextYearFields) {
  ResolvedField field;
  field.member = MappedField(fieldName, usingNextYearFields);
  // A pointer to member is tied to no student, so one resolved field serves them all, but only for
  // the flag it was resolved with. The two names stay empty here, which is why readers test member
  // first.
  if (field.member) return field;
  // The other fields compare names by their case folding; a name that folds
  // to itself is looked up without folding anew.
  const QString folded = fieldName.toCaseFolded();
  field.otherField = folded.toCaseFolded() == folded ? folded : fieldName;
  field.spelling = fieldName;
  return field;
}

// Sets current and keeps in original the value from before the first change. From "Red", setting
// "Blue" stores "Red" as the original; setting "Green" next leaves that original alone; setting
// "Red" again clears it, and the student counts as unmodified.
void qvlStudentObject::ChangeTrackedName(QString& current, QString& original, const QString& name) {
  const QString trimmed = Text::Trim(name);
  if (!original.isEmpty() && Text::Equals(trimmed, Text::Trim(original))) {
    original.clear();  // back to what it was
  } else if (original.isEmpty()) {
    // Setting the value it already has is no change at all.
    if (Text::Equals(trimmed, Text::Trim(current))) return;
    // An empty original means "not changed", so a blank starting value is stored as a tab instead.
    // It trims to nothing, so setting the name back to blank still matches it above.
    original = Text::Trim(current).isEmpty() ? kTab : current;
  }
  current = trimmed;
}

void qvlStudentObject::SetSchedulingHouseName(const QString& name) {
  ChangeTrackedName(pSchedulingHouseName, pOriginalSchedulingHouseName, name);
  RefreshDisplayText();
  UpdateDimensions();
}

void qvlStudentObject::SetSchedulingTeamName(const QString& name) {
  ChangeTrackedName(pSchedulingTeamName, pOriginalSchedulingTeamName, name);
  RefreshDisplayText();
  UpdateDimensions();
}

QString qvlStudentObject::GetChangeList(const QString& indent, bool nextYearNames) const {
  const QString quote = QStringLiteral("\"");
  const QString lineEnd = QStringLiteral("\n");
  QString out;
  // Trimming turns the tab of a blank original into empty quotes: a house set to "Blue" where
  // there was none gives House: "" -> "Blue". Names without an original add no line, so an
  // unchanged student gives empty text.
  const auto line = [&](const QString& label, const QString& original, const QString& current) {
    out += indent + label + quote + Text::Trim(original) + quote + QStringLiteral(" -> ") + quote + current + quote +
           lineEnd;
  };
  if (!pOriginalSchedulingHouseName.isEmpty())
    line(nextYearNames ? QStringLiteral("Sched_NextYearHouse: ") : QStringLiteral("House: "),
         pOriginalSchedulingHouseName, pSchedulingHouseName);
  if (!pOriginalSchedulingTeamName.isEmpty())
    line(nextYearNames ? QStringLiteral("Sched_NextYearTeam: ") : QStringLiteral("Team: "), pOriginalSchedulingTeamName,
         pSchedulingTeamName);
  return out;
}

void qvlStudentObject::CopyFrom(const zelk_CopyableObject& source) {
  qvlObject::CopyFrom(source);
  auto* s = dynamic_cast<const qvlStudentObject*>(&source);
  // A source of another type has still given its qvlObject part by now; the student's own values
  // then stay as they were.
  if (!s) return;
  pGender = s->pGender;
  pSchedulingGradeLevel = s->pSchedulingGradeLevel;
  pSchedulingHouseName = s->pSchedulingHouseName;
  pSchedulingTeamName = s->pSchedulingTeamName;
  pOriginalSchedulingHouseName = s->pOriginalSchedulingHouseName;
  pOriginalSchedulingTeamName = s->pOriginalSchedulingTeamName;
  pStudentID = s->pStudentID;
  // Goes through Copy instead of sharing the pointer as Create does, so that the two students do
  // not hold the same dictionary.
  pOtherFields = s->pOtherFields ? zelk_DictionaryCopyable::Copy(s->pOtherFields.get()) : nullptr;
  // The display text is made only of the values just copied: the source's,
  // once made, is this one's too.
  if (s->m_displayTextKnown) {
    m_displayText = s->m_displayText;
    m_displayTextKnown = true;
  } else {
    RefreshDisplayText();
  }
}

pugi::xml_node qvlStudentObject::CreateXMLElement(pugi::xml_document* doc) const {
  return NewElementIn(doc, "qvlStudent");
}

void qvlStudentObject::PopulateXMLElement(pugi::xml_node element, pugi::xml_document* doc) const {
  qvlObject::PopulateXMLElement(element, doc);
  using zelk_XML::AppendNiceTextElement;
  AppendNiceTextElement(element, "StudentID", GetStudentID_AsString());
  AppendNiceTextElement(element, "Gender", GetGenderLetter());
  const auto optional = [&](const char* name, const QString& value) {
    if (value.isEmpty()) return;
    // Empty values get no element at all. The tab of a blank original goes out as BlankMarker,
    // which BuildFromXML turns back into a tab, so the student still counts as modified after
    // loading.
    AppendNiceTextElement(element, name, value == kTab ? BlankMarker() : value);
  };
  optional("SchedulingGradeLevel", pSchedulingGradeLevel);
  optional("SchedulingHouseName", pSchedulingHouseName);
  optional("SchedulingTeamName", pSchedulingTeamName);
  optional("OriginalSchedulingHouseName", pOriginalSchedulingHouseName);
  optional("OriginalSchedulingTeamName", pOriginalSchedulingTeamName);
  if (!pOtherFields) return;
  pugi::xml_node fields = zelk_XML::AppendNiceElement(element, "OtherFields");
  for (const auto& e : *pOtherFields) {
    // Fields with a blank name or value are left out, so a student read back can have fewer other
    // fields than the one saved.
    if (IsBlankText(e.key) || IsBlankText(e.value)) continue;
    pugi::xml_node field = zelk_XML::AppendNiceElement(fields, "Field");
    AppendNiceTextElement(field, "FieldName", e.key);
    AppendNiceTextElement(field, "FieldValue", e.value);
  }
}

// Fills the student from its element: plain values first, then the other fields, then the text
// made from both. Other fields the student already has stay unless the file names them again.
void qvlStudentObject::BuildFromXML(pugi::xml_node element) {
  // One pass over the children finds each name's first element, as a path
  // lookup per name would: a large file holds thousands of students.
  pugi::xml_node id, gender, grade, house, team, originalHouse, originalTeam;
  for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    const std::string_view name = child.name();
    pugi::xml_node* slot = name == "StudentID"                     ? &id
                           : name == "Gender"                      ? &gender
                           : name == "SchedulingGradeLevel"        ? &grade
                           : name == "SchedulingHouseName"         ? &house
                           : name == "SchedulingTeamName"          ? &team
                           : name == "OriginalSchedulingHouseName" ? &originalHouse
                           : name == "OriginalSchedulingTeamName"  ? &originalTeam
                                                                   : nullptr;
    // A slot that is already filled is kept, so of two "Gender" elements the first one counts.
    if (slot && !*slot) *slot = child;
  }
  using zelk_XML::ExtractText;
  pStudentID = Text::ToInt64(ExtractText(id));
  // Only the first letter matters, in either case: "M" and "male" give 1, "f" gives 2, and
  // anything else, empty text included, gives 0.
  const QString letter = ExtractText(gender).left(1).toUpper();
  pGender = letter == QLatin1String("M") ? 1 : letter == QLatin1String("F") ? 2 : 0;
  UpdateGenderColors();
  const auto unmark = [](const QString& v) { return v == BlankMarker() ? kTab : v; };
  pSchedulingGradeLevel = ExtractText(grade);
  pSchedulingHouseName = ExtractText(house);
  pSchedulingTeamName = ExtractText(team);
  pOriginalSchedulingHouseName = unmark(ExtractText(originalHouse));
  pOriginalSchedulingTeamName = unmark(ExtractText(originalTeam));
  // Every "OtherFields/Field", in file order, each name converted once per
  // file; a later field of the same name sets the value of the first.
  thread_local FieldNames names;
  thread_local FieldNames::Fields fields;
  // The vector outlives the call to keep its memory, so it still holds the last student's
  // pointers. They are dropped before KeepBounded may destroy the names they point to.
  fields.clear();
  names.KeepBounded();
  using zelk_XML::FirstChild, zelk_XML::NextSibling;
  for (pugi::xml_node list = FirstChild(element, "OtherFields"); list; list = NextSibling(list, "OtherFields"))
    for (pugi::xml_node field = FirstChild(list, "Field"); field; field = NextSibling(field, "Field")) {
      const auto& name = names.Get(zelk_XML::ExtractTextUtf8(FirstChild(field, "FieldName")));
      // The address may be kept while later names are added, as the cache's entries stay where
      // they are. A name that trims to nothing is skipped, so the dictionary gets no empty key.
      if (!name.trimmed.isEmpty()) fields.emplace_back(&name, FirstChild(field, "FieldValue"));
    }
  if (!fields.empty()) {
    if (!pOtherFields) pOtherFields = std::make_shared<TextDictionary>();
    // Noted before anything is filled in. FillLikeLast replaces the whole dictionary, which would
    // lose existing fields, and Remember needs one that holds these fields and no others.
    const bool fresh = pOtherFields->IsEmpty();
    if (!fresh || !names.FillLikeLast(fields, *pOtherFields)) {
      pOtherFields->Reserve(pOtherFields->Count() + qsizetype(fields.size()));
      for (const auto& [name, value] : fields) pOtherFields->SetFolded(name->trimmed, name->folded, ExtractText(value));
      if (fresh) names.Remember(fields, *pOtherFields);
    }
  }
  // Has to come before the base class reads its part, which ends in measuring the student: the
  // size must be taken from the new text.
  RefreshDisplayText();
  qvlObject::BuildFromXML(element);
}
