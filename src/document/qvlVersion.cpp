/*
 * Turns a document's versions into XML and back, and compares versions and section values. One
 * pair of tables drives both EncodeValues and DecodeValues, so the two directions agree on order
 * and count. AppendXML stores each distinct set of section values once in a numbered pool and lets
 * the sections refer to it by number; ReadXML has to load that pool before the versions, because
 * the sections look their values up in it. Student ids travel as distances between ascending ids.
 * Damaged input leads to an empty list, a null or a left-out version, never to an error for the
 * caller.
 */
#include "qvlVersion.h"

#include "TextUtil.h"
#include "zelk_PS_SectionData.h"
#include "zelk_XML.h"

#include <QHash>

#include <algorithm>
#include <charconv>
#include <limits>

namespace {

using zelk_PS::SectionData;

// The section values a version keeps, in the order of their file form.
struct TextValue {
  const QString& (SectionData::*get)() const;
  void (SectionData::*set)(const QString&);
};
// The position in this table is the position in the stored text, and nothing there names the
// values. Swapping two entries makes existing documents load values into the wrong fields; adding
// or removing one changes kValueCount, so DecodeValues refuses everything written before.
const TextValue kTextValues[] = {
    {&SectionData::SectionID, &SectionData::SetSectionID},
    {&SectionData::CourseNumber, &SectionData::SetCourseNumber},
    {&SectionData::SectionNumber, &SectionData::SetSectionNumber},
    {&SectionData::CourseName, &SectionData::SetCourseName},
    {&SectionData::SchoolID, &SectionData::SetSchoolID},
    {&SectionData::TermID, &SectionData::SetTermID},
    {&SectionData::GradeLevel, &SectionData::SetGradeLevel},
    {&SectionData::GradeScaleID, &SectionData::SetGradeScaleID},
    {&SectionData::Room, &SectionData::SetRoom},
    {&SectionData::TeacherID, &SectionData::SetTeacherID},
    {&SectionData::TeacherLastFirst, &SectionData::SetTeacherLastFirst},
    {&SectionData::HouseName, &SectionData::SetHouseName},
    {&SectionData::TeamName, &SectionData::SetTeamName},
    {&SectionData::MaxEnrollment, &SectionData::SetMaxEnrollment},
    {&SectionData::Expression, &SectionData::SetExpression},
    {&SectionData::DependentSecs, &SectionData::SetDependentSecs},
};
struct FlagValue {
  bool (SectionData::*get)() const;
  void (SectionData::*set)(bool);
};
// The flags follow the text values in the stored text, so the order here matters just as much.
const FlagValue kFlagValues[] = {
    {&SectionData::IsDependent, &SectionData::SetIsDependent},
    {&SectionData::IsChecked, &SectionData::SetIsChecked},
    {&SectionData::WasAdded, &SectionData::SetWasAdded},
};
// Sixteen texts and three flags give 19 values, the exact number DecodeValues insists on.
constexpr qsizetype kValueCount = qsizetype(std::size(kTextValues) + std::size(kFlagValues));

// One line of values: each value with "\" and "|" escaped, then "|".
QString EncodeValues(const SectionData& data) {
  QString out;
  // A value A|B\C comes out as A\|B\\C| so a bar without a backslash before it can only be the end
  // of a value. The closing bar is written after the last value too, which lets empty values keep
  // their place.
  const auto put = [&out](const QString& v) {
    for (const QChar c : v) {
      if (c == u'\\' || c == u'|') out += u'\\';
      out += c;
    }
    out += u'|';
  };
  for (const TextValue& v : kTextValues) put((data.*v.get)());
  for (const FlagValue& f : kFlagValues) put((data.*f.get)() ? QStringLiteral("Y") : QStringLiteral("N"));
  return out;
}

// Splits the text at unescaped bars and hands the parts to the setters in table order. All checks
// come before the first setter, so on false the data is untouched.
bool DecodeValues(const QString& line, SectionData& data) {
  QStringList values;
  QString current;
  for (qsizetype i = 0; i < line.size(); ++i) {
    const QChar c = line[i];
    // The character after a backslash is taken literally, whatever it is. A lone backslash at the
    // very end falls through to the last branch and stays in current, which makes the check below
    // refuse the text.
    if (c == u'\\' && i + 1 < line.size()) {
      current += line[++i];
    } else if (c == u'|') {
      values << current;
      current.clear();
    } else {
      current += c;
    }
  }
  // Text left in current means the last bar is missing, so the line was cut short.
  if (values.size() != kValueCount || !current.isEmpty()) return false;
  qsizetype i = 0;
  for (const TextValue& v : kTextValues) (data.*v.set)(values[i++]);
  // Anything other than "Y" counts as false; a flag never makes the decoding fail.
  for (const FlagValue& f : kFlagValues) (data.*f.set)(values[i++] == QLatin1String("Y"));
  return true;
}

// The values and the kept original as one text: the key that shares them
// between versions.
QString ValuesKey(const SectionData& data) {
  // Two sections with the same values but different originals get different keys, and so separate
  // pool entries. Only one level is followed: an original kept by the original is not part of the
  // key.
  QString key = EncodeValues(data);
  if (const auto& original = data.OriginalData()) key += u'\n' + EncodeValues(*original);
  return key;
}

// Ids ascending, the first as it is and each next one as its distance from
// the one before, separated by blanks.
QString EncodeIds(const std::vector<qint64>& ids) {
  // The ids 100, 103, 110 become "100 3 7". With previous starting at 0, the first id needs no
  // special case. The input has to be strictly ascending, since DecodeIds rejects a distance of
  // zero or less.
  QString out;
  out.reserve(qsizetype(ids.size()) * 4);
  qint64 previous = 0;
  for (size_t i = 0; i < ids.size(); ++i) {
    if (i) out += u' ';
    out += QString::number(ids[i] - previous);
    previous = ids[i];
  }
  return out;
}

// Reads blank-separated integers; false on anything else.
bool ReadIntegers(std::string_view text, std::vector<qint64>& out) {
  // Numbers read before a failure stay in out, so a caller must discard it when this returns
  // false.
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end) {
    while (p < end && (*p == ' ' || *p == '\n' || *p == '\r')) ++p;
    if (p >= end) break;
    qint64 v = 0;
    const auto [next, ec] = std::from_chars(p, end, v);
    // Covers letters as well as numbers too large for qint64: "12 x" fails at the x, after 12 was
    // already stored.
    if (ec != std::errc() || next == p) return false;
    out.push_back(v);
    p = next;
  }
  return true;
}

// Rebuilds the ids by adding up the distances, so "100 3 7" gives 100, 103, 110. One bad number
// empties the whole result, because every id after it would be wrong.
std::vector<qint64> DecodeIds(std::string_view text) {
  std::vector<qint64> deltas;
  if (!ReadIntegers(text, deltas)) return {};
  std::vector<qint64> ids;
  ids.reserve(deltas.size());
  for (const qint64 d : deltas) {
    if (ids.empty()) {
      ids.push_back(d);
      continue;
    }
    // Not ascending, or past the largest id there can be: damaged.
    if (d <= 0 || d > std::numeric_limits<qint64>::max() - ids.back()) return {};
    ids.push_back(ids.back() + d);
  }
  return ids;
}

QString YesNo(bool b) { return b ? QStringLiteral("Y") : QStringLiteral("N"); }

// Positions from the XML are cut to this range in both directions, so 5000000000 is read as
// 1000000000 and later sums with them stay far from overflow.
constexpr qint64 kFar = 1000000000;  // as far as a read position may lie
qint64 Clamp(qint64 v) { return std::clamp(v, -kFar, kFar); }

}  // namespace

// ---------------------------------------------------------------- qvlVersion

bool qvlSameSectionValues(const SectionData& a, const SectionData& b) { return EncodeValues(a) == EncodeValues(b); }

// Counts list entries, not distinct ids: an id found in two sections counts twice.
qint64 qvlVersion::CountPlaced() const {
  qint64 n = 0;
  for (const qvlVersionPage& page : pages)
    for (const qvlVersionSection& section : page.sections) n += qint64(section.students.size());
  return n;
}

// Order matters throughout: the same sections in another layer order make a different version.
// Each pair of lists is compared by size first, which keeps the index loops within both.
bool qvlVersion::operator==(const qvlVersion& other) const {
  if (name != other.name || saved != other.saved || savedBy != other.savedBy || pages.size() != other.pages.size() ||
      !(rules == other.rules))
    return false;
  for (size_t p = 0; p < pages.size(); ++p) {
    const qvlVersionPage &a = pages[p], &b = other.pages[p];
    if (a.name != b.name || a.sections.size() != b.sections.size() || a.groups.size() != b.groups.size() ||
        a.loose.size() != b.loose.size())
      return false;
    for (size_t i = 0; i < a.sections.size(); ++i) {
      const qvlVersionSection &x = a.sections[i], &y = b.sections[i];
      // Past this check the values are either both set or both null, so testing x alone is enough
      // below. They are compared by content, not by pointer, because a reloaded version has
      // objects of its own.
      if (x.key != y.key || x.students != y.students || bool(x.values) != bool(y.values)) return false;
      if (x.values && ValuesKey(*x.values) != ValuesKey(*y.values)) return false;
    }
    for (size_t i = 0; i < a.groups.size(); ++i) {
      const qvlVersionGroup &x = a.groups[i], &y = b.groups[i];
      if (x.name != y.name || x.left != y.left || x.top != y.top || x.expanded != y.expanded ||
          x.students != y.students)
        return false;
    }
    for (size_t i = 0; i < a.loose.size(); ++i)
      if (a.loose[i].id != b.loose[i].id || a.loose[i].left != b.loose[i].left || a.loose[i].top != b.loose[i].top)
        return false;
  }
  return true;
}

// ---------------------------------------------------------------- the list

qint64 qvlVersionList::IndexOf(const QString& name) const {
  // Only the wanted name is trimmed here; ReadXML trims names before it stores them.
  const QString wanted = Text::Trim(name);
  for (size_t i = 0; i < m_items.size(); ++i)
    if (m_items[i] && Text::Equals(m_items[i]->name, wanted)) return qint64(i);
  return -1;
}

qvlVersionList::VersionPtr qvlVersionList::Find(const QString& name) const {
  const qint64 i = IndexOf(name);
  return i < 0 ? nullptr : m_items[size_t(i)];
}

// An index outside the list changes nothing, so the -1 of IndexOf can be passed on unchecked.
// Remove behaves the same way.
void qvlVersionList::Replace(qint64 index, VersionPtr version) {
  if (index >= 0 && index < Count()) m_items[size_t(index)] = std::move(version);
}

void qvlVersionList::Remove(qint64 index) {
  if (index >= 0 && index < Count()) m_items.erase(m_items.begin() + index);
}

std::shared_ptr<zelk_CopyableObject> qvlVersionList::Copy() const {
  auto copy = std::make_shared<qvlVersionList>();
  copy->m_items = m_items;
  return copy;
}

// A source of another type leaves the list as it is.
void qvlVersionList::CopyFrom(const zelk_CopyableObject& source) {
  if (const auto* other = dynamic_cast<const qvlVersionList*>(&source)) m_items = other->m_items;
}

void qvlVersionList::AppendXML(pugi::xml_document& doc, pugi::xml_node root) const {
  if (m_items.empty()) return;
  using zelk_XML::AppendNiceElement;
  using zelk_XML::AppendNiceTextElement;
  using zelk_XML::SetAttribute;
  pugi::xml_node list = AppendNiceElement(root, "Versions");
  // Values shared by many versions are written once, numbered from 1 in
  // the order they are first met.
  pugi::xml_node pool = AppendNiceElement(list, "SectionValues");
  // Maps the key of a set of values to its number. The pool element is created before the versions
  // but filled while they are written, so it still comes first in the XML.
  QHash<QString, qint64> numbers;
  const auto numberFor = [&](const SectionData& data) {
    const QString key = ValuesKey(data);
    if (const auto it = numbers.constFind(key); it != numbers.constEnd()) return it.value();
    // The number is the entry's position in the pool counted from 1, and ReadXML relies on exactly
    // that. No V element may be added elsewhere or out of turn.
    const qint64 n = numbers.size() + 1;
    numbers.insert(key, n);
    pugi::xml_node values = AppendNiceElement(pool, "V");
    AppendNiceTextElement(values, "C", EncodeValues(data));
    if (const auto& original = data.OriginalData()) AppendNiceTextElement(values, "O", EncodeValues(*original));
    return n;
  };
  for (const VersionPtr& version : m_items) {
    if (!version) continue;
    pugi::xml_node element = AppendNiceElement(list, "Version");
    SetAttribute(element, "Name", version->name);
    // Qt::ISODate writes whole seconds. Since operator== compares the time exactly, a version
    // equals its reloaded self only if its time has no milliseconds.
    SetAttribute(element, "Saved", version->saved.toUTC().toString(Qt::ISODate));
    SetAttribute(element, "By", version->savedBy);
    for (const qvlVersionPage& page : version->pages) {
      pugi::xml_node p = AppendNiceElement(element, "Page");
      SetAttribute(p, "Name", page.name);
      for (const qvlVersionSection& section : page.sections) {
        pugi::xml_node s = AppendNiceTextElement(p, "S", EncodeIds(section.students));
        SetAttribute(s, "K", section.key);
        // Values that were lost to damage stay lost: the section is written without a number.
        if (section.values) SetAttribute(s, "V", Text::FromInt(numberFor(*section.values)));
      }
      for (const qvlVersionGroup& group : page.groups) {
        pugi::xml_node g = AppendNiceTextElement(p, "G", EncodeIds(group.students));
        SetAttribute(g, "N", group.name);
        SetAttribute(g, "L", Text::FromInt(group.left));
        SetAttribute(g, "T", Text::FromInt(group.top));
        SetAttribute(g, "E", YesNo(group.expanded));
      }
      // Three numbers per student, such as "17 40 25 12 40 60" for ids 17 and 12. These ids are in
      // layer order, not ascending, so they are written in full.
      if (!page.loose.empty()) {
        QString text;
        for (const qvlVersionLoose& l : page.loose) {
          if (!text.isEmpty()) text += u' ';
          text += QStringLiteral("%1 %2 %3").arg(l.id).arg(l.left).arg(l.top);
        }
        AppendNiceTextElement(p, "L", text);
      }
    }
    version->rules.AppendXML(doc, element);
  }
}

void qvlVersionList::ReadXML(pugi::xml_node versions) {
  m_items.clear();
  std::vector<std::shared_ptr<const SectionData>> pool;
  for (pugi::xml_node v = zelk_XML::FirstChild(zelk_XML::FirstMatch(versions, "SectionValues"), "V"); v;
       v = zelk_XML::NextSibling(v, "V")) {
    auto data = std::make_shared<SectionData>();
    bool ok = DecodeValues(zelk_XML::ExtractTextFromFirstMatch(v, "C"), *data);
    if (const pugi::xml_node o = zelk_XML::FirstMatch(v, "O")) {
      auto original = std::make_shared<SectionData>();
      ok = ok && DecodeValues(zelk_XML::ExtractText(o), *original);
      data->SetOriginalData(std::move(original));
    }
    // A damaged entry keeps its place as null. If it were dropped, every later number would point
    // at the wrong values: with entry 2 damaged, number 3 must still find pool[2].
    pool.push_back(ok ? std::move(data) : nullptr);
  }
  for (pugi::xml_node v = zelk_XML::FirstChild(versions, "Version"); v; v = zelk_XML::NextSibling(v, "Version")) {
    auto version = std::make_shared<qvlVersion>();
    version->name = Text::Trim(zelk_XML::Attribute(v, "Name"));
    // The first version of a name wins, and names differing only in letter case count as the same.
    // IndexOf searches the versions read so far.
    if (version->name.isEmpty() || IndexOf(version->name) >= 0) continue;  // names stay unique
    version->saved = QDateTime::fromString(zelk_XML::Attribute(v, "Saved"), Qt::ISODate).toUTC();
    version->savedBy = zelk_XML::Attribute(v, "By");
    for (pugi::xml_node p = zelk_XML::FirstChild(v, "Page"); p; p = zelk_XML::NextSibling(p, "Page")) {
      qvlVersionPage page;
      page.name = zelk_XML::Attribute(p, "Name");
      for (pugi::xml_node s = zelk_XML::FirstChild(p, "S"); s; s = zelk_XML::NextSibling(s, "S")) {
        qvlVersionSection section;
        section.key = zelk_XML::Attribute(s, "K");
        const qint64 n = Text::ToInt64(zelk_XML::Attribute(s, "V"));
        // Numbers start at 1 and the pool at 0. A number outside the pool leaves the values null,
        // but the section keeps its key and students.
        if (n >= 1 && n <= qint64(pool.size())) section.values = pool[size_t(n - 1)];
        section.students = DecodeIds(zelk_XML::ExtractTextUtf8(s));
        page.sections.push_back(std::move(section));
      }
      for (pugi::xml_node g = zelk_XML::FirstChild(p, "G"); g; g = zelk_XML::NextSibling(g, "G")) {
        qvlVersionGroup group;
        group.name = zelk_XML::Attribute(g, "N");
        group.left = Clamp(Text::ToInt64(zelk_XML::Attribute(g, "L")));
        group.top = Clamp(Text::ToInt64(zelk_XML::Attribute(g, "T")));
        group.expanded = zelk_XML::Attribute(g, "E") == QLatin1String("Y");
        group.students = DecodeIds(zelk_XML::ExtractTextUtf8(g));
        page.groups.push_back(std::move(group));
      }
      if (const pugi::xml_node l = zelk_XML::FirstChild(p, "L")) {
        std::vector<qint64> numbers;
        // Positions are used only if everything is a number and the count divides by three;
        // otherwise the page gets no loose students, as one lost number would shift all that
        // follow.
        if (ReadIntegers(zelk_XML::ExtractTextUtf8(l), numbers) && numbers.size() % 3 == 0)
          for (size_t i = 0; i < numbers.size(); i += 3)
            page.loose.push_back({numbers[i], Clamp(numbers[i + 1]), Clamp(numbers[i + 2])});
      }
      version->pages.push_back(std::move(page));
    }
    if (const pugi::xml_node rules = zelk_XML::FirstChild(v, qvlPlacementRules::kElementName))
      version->rules.LoadFromXML(rules);
    m_items.push_back(std::move(version));
  }
}
