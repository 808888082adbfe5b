/*
 * Turns the sections of chosen pages into tab-separated export text. AddRecordsForGrades picks the
 * pages and passes their sections to AddDataForSection, which gathers section rows and enrolment
 * rows in the builder; GetSectionsData and GetCCData then write those rows under a header. The
 * schedule side collects enrolments only, in a different column layout. Rows pile up until Clear,
 * along with the notes of which dependent-only records and enrolments were already taken.
 * ClassListText stands apart and asks the sections for their lines directly.
 */
#include "qvlExportRecords.h"

#include "TextUtil.h"
#include "qvlCanvas.h"
#include "qvlCanvasPage.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"
#include "zelk_PS_SectionData.h"
#include "zelk_PS_Term.h"

#include <algorithm>

namespace qvlExport {

LineEnding LineEndingFromText(const QString& text) {
  if (text == QLatin1String("CR+LF")) return LineEnding::CRLF;
  if (text == QLatin1String("LF")) return LineEnding::LF;
  // Any other text ends up here, and the matches above are exact, so "crlf" gives CR.
  return LineEnding::CR;
}

QString EOL(LineEnding ending) {
  switch (ending) {
    case LineEnding::CRLF: return QStringLiteral("\r\n");
    case LineEnding::LF: return QStringLiteral("\n");
    case LineEnding::CR: break;
  }
  return QStringLiteral("\r");
}

QString DisabledMessage() { return QStringLiteral("Exporting has been disabled for this file."); }

QStringList SectionHeadings() {
  // The 13 names follow the order of the values in AddSectionRecord. GetSectionsData has its own
  // header of 12 names and does not use this list.
  return {"Course_Number", "Section_Number", "TermID", "SchoolID",  "GradeLevel",
          "expression",    " dependentSecs", "room",   "teacherID", "maxEnrollment",
          "gradescaleID",  "house",          "team"};
}

QStringList CCHeadings() {
  return {"course #", "section #", "termID", "expression", "Student_Number", "date enrolled", "date left"};
}

QStringList ScheduleCCHeadings() {
  return {"StudentID", "Course_Number", "SectionID", "TermID", "DateEnrolled", "DateLeft", "StudYear"};
}

QString FieldText(const QString& value) { return Text::OneLine(value); }

namespace {

// The student fields the files read. The keys compare without regard to
// case; written in lower case they are already folded, so a look-up
// allocates nothing.
const QString& NumberField() {
  static const QString key = QStringLiteral("student_number");
  return key;
}
const QString& LastNameField() {
  static const QString key = QStringLiteral("last_name");
  return key;
}
const QString& FirstNameField() {
  static const QString key = QStringLiteral("first_name");
  return key;
}

void AppendLine(QString& out, const QStringList& columns, const QString& eol, const std::vector<int>& excluded) {
  for (int i = 0; i < columns.size(); ++i) {
    if (std::find(excluded.begin(), excluded.end(), i) != excluded.end()) continue;
    // The tab goes before a column, so leaving out a middle one takes its tab along: a, b, c
    // without index 1 gives a, tab, c. Leaving out index 0 would leave a tab at the start of the
    // line.
    if (i > 0) out += QLatin1Char('\t');
    out += columns[i];
  }
  out += eol;
}

}  // namespace

namespace {

QString TextOf(const QStringList& header, const std::vector<QStringList>& rows, const QString& eol,
               const std::vector<int>& excluded = {}) {
  qsizetype size = 0;
  for (const auto& row : rows)
    for (const auto& field : row) size += field.size() + 1;
  QString text;
  text.reserve(size + qsizetype(rows.size()) * eol.size() + 256);
  AppendLine(text, header, eol, {});
  for (const auto& row : rows) AppendLine(text, row, eol, excluded);
  return text;
}

}  // namespace

RecordBuilder::RecordBuilder(const qvlCanvas& canvas, const TermDictionary& terms, bool scheduleSide)
    : m_canvas(canvas), m_terms(terms), m_scheduleSide(scheduleSide) {}

// The rows and the two sets of notes have to be emptied together. If the notes stayed, the next
// run would take dependent-only records for already written and leave them out.
void RecordBuilder::Clear() {
  m_sectionRows.clear();
  m_ccRows.clear();
  m_processedDependentSections.Clear();
  m_dependentEnrolments.clear();
}

const zelk_PS::Term* RecordBuilder::FindTerm(const QString& termID) const {
  const auto* found = m_terms.Find(termID);
  // Null both when the dictionary has no entry and when the entry holds no term; AddEnrolments
  // then leaves the dates empty.
  return found ? found->get() : nullptr;
}

void RecordBuilder::AddSectionRecord(const zelk_PS::SectionData& r, bool blankMaxAsZero) {
  // A section box reads a blank maximum enrollment as 0; a dependent-only
  // record is written as stored.
  const QString max = blankMaxAsZero && Text::IsBlank(r.MaxEnrollment()) ? QStringLiteral("0") : r.MaxEnrollment();
  const QStringList row = {r.CourseNumber(), r.SectionNumber(), r.TermID(),  r.SchoolID(),  r.GradeLevel(),
                           r.Expression(),   r.DependentSecs(), r.Room(),    r.TeacherID(), max,
                           r.GradeScaleID(), r.HouseName(),     r.TeamName()};
  QStringList clean;
  clean.reserve(row.size());
  for (const QString& v : row) clean << FieldText(v);
  m_sectionRows.push_back(std::move(clean));
}

// The enrolments of section's students in record (the section's own record,
// or a dependent-only record, then given as dependent so each pair is written
// once).
void RecordBuilder::AddEnrolments(const qvlSectionObject& section, const zelk_PS::SectionData& record,
                                  const zelk_PS::SectionData* dependent) {
  const zelk_PS::Term* term = FindTerm(record.TermID());
  const QString first = term ? term->FirstDay_StringForPowerSchoolImport() : QString();
  const QString last = term ? term->LastDay_StringForPowerSchoolImport() : QString();
  // Joined to the student ID in the last schedule column: ID "123" and year "30" give "12330".
  const QString year = term ? Text::Trim(term->YearID_String()) : QString();
  section.ForEachContainedObject([&](const qvlObject* object) {
    const auto* student = dynamic_cast<const qvlStudentObject*>(object);
    if (!student) return;
    // The pair is made of addresses. For a section listing "D,D", the second pass finds each pair
    // present and adds nothing. The section's own enrolments are not checked this way, so passing
    // the same section twice writes them twice.
    if (dependent && !m_dependentEnrolments.emplace(dependent, student).second) return;
    if (m_scheduleSide) {
      const QString id = student->GetStudentID_AsString();
      // Without a term there is no year, and the student ID alone would read
      // as another student's ID followed by a year: leave it empty.
      m_ccRows.push_back({FieldText(id), FieldText(record.CourseNumber()), FieldText(record.SectionID()),
                          FieldText(record.TermID()), first, last, term ? FieldText(id + year) : QString()});
    } else {
      m_ccRows.push_back({FieldText(record.CourseNumber()), FieldText(record.SectionNumber()),
                          FieldText(record.TermID()), FieldText(record.Expression()),
                          FieldText(student->GetOtherField(NumberField())), first, last});
    }
  });
}

void RecordBuilder::AddDataForSection(const qvlSectionObject* section, bool onlyDependent) {
  if (!section || !section->GetSectionData()) return;
  const zelk_PS::SectionData& own = *section->GetSectionData();
  if (!onlyDependent) {
    if (!m_scheduleSide) AddSectionRecord(own, true);
    AddEnrolments(*section, own, nullptr);
  }
  // The keys are separated by commas; blanks around a key are no part of it.
  for (const QString& part : own.DependentSecs().split(QLatin1Char(','))) {
    const QString key = Text::Trim(part);
    if (key.isEmpty()) continue;
    const auto record = m_canvas.GetDependentSection(key);
    // A key the canvas cannot find is passed over. The dependents of a found record are not
    // followed: only the section's own list is read.
    if (!record) continue;
    const QString recordKey = record->GetSectionDataKey();
    // One section row per record, however many sections list it. The key is taken from the record,
    // so two ways of writing it in a list count as one.
    if (!m_processedDependentSections.HasKey(recordKey)) {
      if (!m_scheduleSide) AddSectionRecord(*record, false);
      m_processedDependentSections.Set(recordKey, true);
    }
    // Outside the test above, because another section listing the same record brings students of
    // its own.
    AddEnrolments(*section, *record, record.get());
  }
}

QString RecordBuilder::GetSectionsData(LineEnding ending) const {
  static const QStringList header = {"Course_Number", "Section_Number", "Termid",         "Schoolid",
                                     "Grade_Level",   "Expression",     "Dependent_Secs", "Room",
                                     "Teacher",       "Maxenrollment",  "House",          "Team"};
  // The rows hold 13 values and this header 12 names. GradeScaleID, at index 10, is the value
  // without a name, so kGradeScaleColumn has to point there for the columns to line up.
  return TextOf(header, m_sectionRows, EOL(ending), {kGradeScaleColumn});
}

QString RecordBuilder::GetCCData(LineEnding ending) const {
  static const QStringList ccHeader = {"Course_Number",  "Section_Number", "Termid",  "Expression",
                                       "Student_Number", "Dateenrolled",   "Dateleft"};
  static const QStringList scheduleHeader = {"StudentID",    "Course_Number", "SectionID", "TermID",
                                             "DateEnrolled", "DateLeft",      "StudYear"};
  // Each header follows the order in which AddEnrolments fills the rows of its side.
  // m_scheduleSide decides both, so it must not change between gathering and writing.
  return TextOf(m_scheduleSide ? scheduleHeader : ccHeader, m_ccRows, EOL(ending));
}

QString RecordBuilder::InfoText() const {
  if (m_scheduleSide) return QStringLiteral("%1 ScheduleCC records.").arg(m_ccRows.size());
  return QStringLiteral("%1 Section records, %2 CC records.").arg(m_sectionRows.size()).arg(m_ccRows.size());
}

QStringList GetGradesForPageList(const qvlCanvas& canvas) {
  QStringList labels;
  // Pages count from 1, and blank labels are kept, so the label at index i belongs to page i + 1.
  // ExportableGradeLabels drops the blank ones and loses that link.
  for (qint64 p = 1; p <= canvas.CountPages(); ++p) labels << canvas.GetGradesForPage(p);
  return labels;
}

QStringList ExportableGradeLabels(const qvlCanvas& canvas) {
  QStringList labels;
  for (const QString& label : GetGradesForPageList(canvas))
    if (!Text::IsBlank(label)) labels << label;
  return labels;
}

void AddRecordsForGrades(RecordBuilder& builder, const qvlCanvas& canvas, const QStringList& chosenGrades,
                         bool onlyDependent) {
  for (qint64 p = 1; p <= canvas.CountPages(); ++p) {
    // Pages are matched by their exact label, so when several pages share a chosen label, all of
    // them are exported.
    if (!chosenGrades.contains(canvas.GetGradesForPage(p))) continue;
    for (const auto& section : canvas.GetSectionsForPage(p)) builder.AddDataForSection(section.get(), onlyDependent);
  }
}

QString ClassListText(const std::vector<std::shared_ptr<qvlSectionObject>>& sections, LineEnding ending) {
  const QString eol = EOL(ending);
  QString text =
      QStringLiteral("Student_Number\tLast_Name\tFirst_Name\tRoom\tTeachers.Last_Name\tTeachers.First_Name") + eol;
  qint64 students = 0;
  // This only feeds the estimate for reserve, so a contained object that is no student does no
  // harm in the count. A null section counts as 0.
  for (const auto& section : sections) students += section ? section->CountContainedObjects() : 0;
  text.reserve(text.size() + students * 48);  // a typical line; the text grows past it when needed
  for (const auto& section : sections)
    if (section) text += section->GetClassListLines(eol);
  return text;
}

}  // namespace qvlExport
