/*
 * Gathers what is shown of one section as plain text: two labels, value counts for chosen student
 * fields, and its students. The gathering functions accept a null section, so a report without one
 * still comes out, with "-" labels and empty bodies. One overload of BuildSectionInfoReport runs
 * them and passes the results to the other, which only lays them out. The chosen fields travel as
 * one comma-separated text, which BuildStats takes apart itself.
 */
#include "qvlSectionInfo.h"

#include "TextUtil.h"
#include "qvlGlobals.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"
#include "zelk_PS_Shared.h"

namespace qvlReports {

namespace {
const QString kEol = QStringLiteral("\n");
const QString kGender = QStringLiteral("GENDER");
}  // namespace

// A name's position here is its mode's value in eSectionInfoMode, and both conversions below rely
// on that. A mode added or moved in one place must be changed in the other.
QStringList SectionInfoModeNames() {
  return {QStringLiteral("Show Stats"), QStringLiteral("Show Students"),
          QStringLiteral("Show Stats and Students (Horizontally)"),
          QStringLiteral("Show Stats and Students (Vertically)")};
}

QString GetModeNameFromMode(qint64 mode) {
  const QStringList names = SectionInfoModeNames();
  return (mode >= 0 && mode < names.size()) ? names[mode] : names[0];
}

qint64 GetModeFromName(const QString& name) {
  const qsizetype mode = SectionInfoModeNames().indexOf(name);
  return mode < 0 ? kShowStats : qint64(mode);
}

QString SectionInfoReportTitle() { return QStringLiteral("Section Info Report"); }

SectionIdentity GetSectionIdentity(const qvlSectionObject* section, bool hidingSectionDetails) {
  // The missing section is tested first, so it reads "-" twice even while details are hidden.
  if (!section) return {QStringLiteral("-"), QStringLiteral("-")};
  if (hidingSectionDetails) return {section->MaskedSectionLabel(), QString()};
  return {section->GetKey(), section->GetCourseName()};
}

QString AddStatInfoForField(const QString& field, const qvlSectionObject* section, bool usingNextYearFields,
                            const TextDictionary* aliases) {
  const QString name = Text::Trim(field);
  if (name.isEmpty() || !section) return {};
  // A field without an alias, or with an empty one, is shown under its own name.
  QString label = aliases ? aliases->Value(name) : QString();
  if (label.isEmpty()) label = name;
  Dictionary<qint64> counts;
  const bool gender = Text::Equals(name, kGender);
  // The field is resolved once before the walk, as the answer depends on no student.
  const auto resolved = qvlStudentObject::ResolveField(name, usingNextYearFields);
  section->ForEachContainedObject([&](const qvlObject* object) {
    const auto* student = dynamic_cast<const qvlStudentObject*>(object);
    if (!student) return;
    QString value = Text::Trim(gender ? student->GetGenderLetter() : student->GetField(resolved));
    // Blank values are counted too, so the counts of a field add up to the number of students:
    // "M", "M" and a blank give "M : 2" and "<blank> : 1".
    if (value.isEmpty()) value = QStringLiteral("<blank>");
    if (qint64* count = counts.Find(value))
      ++*count;
    else
      counts.Set(value, 1);
  });
  QString out = label + kEol;
  const QString indent(5, QLatin1Char(' '));
  for (const auto& e : counts) out += indent + e.key + QStringLiteral(" : ") + QString::number(e.value) + kEol;
  return out;
}

QString BuildStats(const qvlSectionObject* section, const QString& fields, bool usingNextYearFields,
                   const TextDictionary* aliases) {
  if (!section || Text::IsBlank(fields)) return {};
  QString out;
  // An empty name between two commas adds no counts but still its end of line. Each real block
  // already ends its last line, so the one added here leaves an empty line after it.
  for (const QString& field : fields.split(QLatin1Char(',')))
    out += AddStatInfoForField(Text::Trim(field), section, usingNextYearFields, aliases) + kEol;
  return out;
}

std::vector<StudentLine> BuildStudentList(const qvlSectionObject* section) {
  std::vector<StudentLine> lines;
  if (!section) return lines;
  // This is an upper limit, since contained objects that are not students are passed over below.
  lines.reserve(size_t(section->CountContainedObjects()));
  section->ForEachContainedObject([&](const qvlObject* object) {
    const auto* student = dynamic_cast<const qvlStudentObject*>(object);
    if (!student) return;
    // This colour stays for a student whose gender is neither of the two tested below.
    QRgb color = qvlGlobals::pSectionTextColorOther;
    if (student->GetGender() == zelk_PS::kGenderMale)
      color = qvlGlobals::pSectionTextColorMale;
    else if (student->GetGender() == zelk_PS::kGenderFemale)
      color = qvlGlobals::pSectionTextColorFemale;
    lines.push_back({student->GetMainDisplayText(1), color});
  });
  return lines;
}

QString StudentListText(const std::vector<StudentLine>& lines) {
  QString out;
  for (const StudentLine& line : lines) out += line.text + kEol;
  return out;
}

QString BuildSectionInfoReport(const SectionIdentity& identity, const QString& stats, const QString& students) {
  // The separators are written even around empty parts. With details hidden the course name is
  // empty, so four line ends stand between the masked label and the stats.
  return identity.courseAndSection + kEol + kEol + identity.courseName + kEol + kEol + stats + kEol + kEol + students;
}

QString BuildSectionInfoReport(const qvlSectionObject* section, const QString& fields, bool usingNextYearFields,
                               bool hidingSectionDetails, const TextDictionary* aliases) {
  return BuildSectionInfoReport(GetSectionIdentity(section, hidingSectionDetails),
                                BuildStats(section, fields, usingNextYearFields, aliases),
                                StudentListText(BuildStudentList(section)));
}

// A comma within a name is not escaped, so names must not contain one: "A,B" would be read back as
// two fields.
QString JoinSelectedFields(const QStringList& names) {
  QStringList kept;
  for (const QString& name : names)
    if (const QString t = Text::Trim(name); !t.isEmpty()) kept << t;
  return kept.join(QLatin1Char(','));
}

// Splitting an empty text yields one empty part, which is dropped, so the result is an empty list.
// " Team , ,Grade" gives "Team" and "Grade".
QStringList SplitSelectedFields(const QString& text) {
  QStringList names;
  for (const QString& name : text.split(QLatin1Char(',')))
    if (const QString t = Text::Trim(name); !t.isEmpty()) names << t;
  return names;
}

}  // namespace qvlReports
