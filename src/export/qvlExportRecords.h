#pragma once
// The records of the import files the school's information system reads
// back: section records and enrolment (CC) records, or schedule-side
// enrolment (ScheduleCC) records, gathered section by section in the order
// the export walks the document. The rows are what the previews show; the
// file texts are made from the same rows. See docs/export.md.

#include "Dictionary.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <set>
#include <utility>
#include <vector>

class qvlCanvas;
class qvlSectionObject;
class qvlStudentObject;
namespace zelk_PS {
class SectionData;
class Term;
}  // namespace zelk_PS

namespace qvlExport {

using TermDictionary = Dictionary<std::shared_ptr<zelk_PS::Term>>;

// The three line endings the files can end their lines with.
enum class LineEnding { CR, CRLF, LF };
// "CR", "CR+LF", "LF"; any other text counts as CR.
LineEnding LineEndingFromText(const QString& text);
QString EOL(LineEnding ending);  // the characters

// The message both export commands give for a file that hides section details.
QString DisabledMessage();

// Section record columns (13; the grade-scale ID at kGradeScaleColumn is
// shown but never written), CC and ScheduleCC record columns (7 each).
inline constexpr int kSectionColumns = 13;
inline constexpr int kGradeScaleColumn = 10;
inline constexpr int kCCColumns = 7;
QStringList SectionHeadings();     // the preview's headings
QStringList CCHeadings();          // the preview's headings
QStringList ScheduleCCHeadings();  // the preview's headings

// A value as it may stand in a tab-separated line: each tab, carriage
// return and line feed becomes one space; nothing else changes.
QString FieldText(const QString& value);

class RecordBuilder {
 public:
  RecordBuilder(const qvlCanvas& canvas, const TermDictionary& terms, bool scheduleSide);

  bool IsScheduleSide() const { return m_scheduleSide; }
  // Empties the rows and forgets which dependent sections were written.
  void Clear();
  // Adds the records of one section: its own (unless onlyDependent), then
  // those of each dependent-only section it lists. A dependent-only section
  // gets its section record once per run; every section that lists it adds
  // the enrolments of its own students, each (record, student) pair once.
  void AddDataForSection(const qvlSectionObject* section, bool onlyDependent);

  const std::vector<QStringList>& SectionRows() const { return m_sectionRows; }
  const std::vector<QStringList>& CCRows() const { return m_ccRows; }

  // The whole files, header included; every line ends with eol.
  QString GetSectionsData(LineEnding ending) const;
  QString GetCCData(LineEnding ending) const;  // the CC or the ScheduleCC file
  // The count line of the preview.
  QString InfoText() const;

 private:
  void AddSectionRecord(const zelk_PS::SectionData& record, bool blankMaxAsZero);
  void AddEnrolments(const qvlSectionObject& section, const zelk_PS::SectionData& record,
                     const zelk_PS::SectionData* dependent);
  const zelk_PS::Term* FindTerm(const QString& termID) const;

  const qvlCanvas& m_canvas;
  const TermDictionary& m_terms;
  bool m_scheduleSide;
  std::vector<QStringList> m_sectionRows;
  std::vector<QStringList> m_ccRows;
  Dictionary<bool> m_processedDependentSections;
  std::set<std::pair<const zelk_PS::SectionData*, const qvlStudentObject*>> m_dependentEnrolments;
};

// The grade label of every page, in page order.
QStringList GetGradesForPageList(const qvlCanvas& canvas);
// The labels the options dialog lists: those not blank after trimming.
QStringList ExportableGradeLabels(const qvlCanvas& canvas);

// The export walk: every page whose grade label is among chosenGrades, from
// first to last, and every section of its section layer in layer order.
void AddRecordsForGrades(RecordBuilder& builder, const qvlCanvas& canvas, const QStringList& chosenGrades,
                         bool onlyDependent);

// The class list: the heading line, then each section's
// qvlSectionObject::GetClassListLines in the order given (see
// docs/export.md), every line ended by the chosen line ending.
QString ClassListText(const std::vector<std::shared_ptr<qvlSectionObject>>& sections, LineEnding ending);

}  // namespace qvlExport
