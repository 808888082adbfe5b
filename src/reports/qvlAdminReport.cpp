/*
 * Builds the change report as plain text from the change lists the canvas gives for each page. The
 * report builder walks the pages and, for each kind of change that has entries, adds a heading and
 * its rows through the Append helpers, all onto one string. Indentation carries the structure: one
 * tab for headings, two for sections and students, three for the change lists beneath them. The
 * refusal check stands apart from the building, so a caller has to ask it first.
 */
#include "qvlAdminReport.h"

#include "qvlCanvas.h"
#include "qvlDocument.h"
#include "qvlStudentObject.h"
#include "zelk_PS_SectionData.h"

#include <type_traits>

namespace qvlReports {

namespace {

const QString kEol = QStringLiteral("\n");
const QString kTab = QStringLiteral("\t");

// A list holding nothing but null pointers counts as empty, since the Append helpers skip nulls
// and a heading would stand with no rows. True also proves the list itself is not null, which lets
// the report builder dereference it.
template <class Container>
bool HasEntries(const std::shared_ptr<Container>& list) {
  if (!list) return false;
  for (const auto& entry : *list) {
    // Walking a dictionary yields key and value pairs, so the pointer to test is in value; the
    // other lists yield the pointer itself.
    if constexpr (std::is_same_v<Container, qvlCanvas::RecordDictionary>) {
      if (entry.value) return true;
    } else {
      if (entry) return true;
    }
  }
  return false;
}

void AppendHeading(QString& out, const QString& heading) { out += kTab + heading + kEol + kEol; }

void AppendSectionKeys(QString& out, const std::vector<qvlCanvas::RecordPtr>& records, bool withChanges) {
  const QString changePrefix = kTab + kTab + kTab;
  for (const auto& record : records) {
    if (!record) continue;
    out += kTab + kTab + record->GetSectionDataKey() + kEol;
    if (withChanges) out += record->GetChangeList(changePrefix);
  }
  // The blank line closes the block, so the next heading or the separator stands apart from the
  // rows.
  out += kEol;
}

// Flattens a dictionary in its own walking order so that added and modified sections share
// AppendSectionKeys with the deleted ones, which come as a plain list. Null records are kept here
// and skipped there.
std::vector<qvlCanvas::RecordPtr> Values(const qvlCanvas::RecordDictionary& dictionary) {
  std::vector<qvlCanvas::RecordPtr> values;
  values.reserve(size_t(dictionary.Count()));
  for (const auto& entry : dictionary) values.push_back(entry.value);
  return values;
}

void AppendStudents(QString& out, const std::vector<qvlCanvas::StudentPtr>& students, bool withChanges,
                    bool nextYearNames) {
  const QString changePrefix = kTab + kTab + kTab;
  const QString between = QStringLiteral(" : ");
  for (const auto& student : students) {
    if (!student) continue;
    // One row reads ID, number and full name, as in "12 : 345 : " followed by the name.
    out += kTab + kTab + student->GetStudentID_AsString() + between + student->GetStudentNumber() + between +
           student->GetFullName() + kEol;
    if (withChanges) out += student->GetChangeList(changePrefix, nextYearNames);
  }
  out += kEol;
}

}  // namespace

QString AdminReportTitle() { return QStringLiteral("Admin Modification Report"); }

QString ViewingDisabledMessage() { return QStringLiteral("Viewing section details has been disabled for this file."); }

QString AdminReportRefusal(const qvlDocument& document) {
  return document.pFileSettings.HideSectionDetails() ? ViewingDisabledMessage() : QString();
}

QString ReportSeparator() { return QString(68, QLatin1Char('-')); }

QString BuildAdminModificationReport(qvlCanvas& canvas, bool nextYearNames) {
  QString out;
  for (qint64 page = 1; page <= canvas.CountPages(); ++page) {
    const QString grades = canvas.GetGradesForPage(page);
    const auto added = canvas.GetAddedSections(page);
    const auto modified = canvas.GetModifiedSections(page);
    const auto deleted = canvas.GetDeletedSections(page);
    const auto modifiedStudents = canvas.GetModifiedStudents(page);
    const auto deletedStudents = canvas.GetDeletedStudents(page);
    // A page without changes still gets its own line, which shows that it was looked at.
    if (!HasEntries(added) && !HasEntries(modified) && !HasEntries(deleted) && !HasEntries(modifiedStudents) &&
        !HasEntries(deletedStudents)) {
      out += QStringLiteral("No Changes for GradeLevel(s): ") + grades + kEol;
    } else {
      out += QStringLiteral("Changes for GradeLevel(s): ") + grades + QStringLiteral(" :") + kEol + kEol;
      if (HasEntries(added)) {
        AppendHeading(out, QStringLiteral("Added Sections:"));
        AppendSectionKeys(out, Values(*added), false);
      }
      if (HasEntries(modified)) {
        AppendHeading(out, QStringLiteral("Modified Sections:"));
        AppendSectionKeys(out, Values(*modified), true);
      }
      if (HasEntries(deleted)) {
        AppendHeading(out, QStringLiteral("Deleted Sections:"));
        AppendSectionKeys(out, *deleted, false);
      }
      if (HasEntries(modifiedStudents)) {
        AppendHeading(out, QStringLiteral("Modified Students:"));
        AppendStudents(out, *modifiedStudents, true, nextYearNames);
      }
      if (HasEntries(deletedStudents)) {
        AppendHeading(out, QStringLiteral("Deleted Students:"));
        AppendStudents(out, *deletedStudents, false, nextYearNames);
      }
    }
    out += ReportSeparator() + kEol;
  }
  return out;
}

QString BuildAdminModificationReport(const qvlDocument& document) {
  auto* canvas = dynamic_cast<qvlCanvas*>(document.Canvas());
  // A document without a qvlCanvas gives empty text, and so does a canvas with no pages.
  if (!canvas) return {};
  return BuildAdminModificationReport(*canvas, document.pSchedulingForNextYear);
}

}  // namespace qvlReports
