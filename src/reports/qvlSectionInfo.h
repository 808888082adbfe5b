#pragma once
// The section information: a section's identity, the counts of the values
// of chosen student fields among its students ("stats"), the list of its
// students, and the report made of them; the display modes of the floating
// window that shows them, and the text of the chosen fields.

#include "Dictionary.h"

#include <QRgb>
#include <QString>
#include <QStringList>

#include <vector>

class qvlSectionObject;
class qvlStudentObject;

namespace qvlReports {

// The floating window's modes, in menu order.
enum eSectionInfoMode : qint64 {
  kShowStats = 0,
  kShowStudents = 1,
  kShowStatsAndStudentsHorizontally = 2,
  kShowStatsAndStudentsVertically = 3
};
QStringList SectionInfoModeNames();
// The menu text of a mode; a mode outside 0..3 reads as 0.
QString GetModeNameFromMode(qint64 mode);
// The mode of a menu text; a text that is none of them is 0.
qint64 GetModeFromName(const QString& name);

// "Section Info Report", the title of the report.
QString SectionInfoReportTitle();

// The two labels: the section key and the course name, or the masked
// label and nothing when section details are hidden; "-" twice without a
// section.
struct SectionIdentity {
  QString courseAndSection;
  QString courseName;
};
SectionIdentity GetSectionIdentity(const qvlSectionObject* section, bool hidingSectionDetails);

// The label (the field's alias, or its name) and an end of line, then for
// each value met, in the order first met, five blanks, the value, " : ", the
// count and an end of line. Empty for an empty field name or no section.
QString AddStatInfoForField(const QString& field, const qvlSectionObject* section, bool usingNextYearFields,
                            const TextDictionary* aliases);
// AddStatInfoForField of each of the comma-separated fields, each followed
// by an end of line; empty without a section or fields.
QString BuildStats(const qvlSectionObject* section, const QString& fields, bool usingNextYearFields,
                   const TextDictionary* aliases);

// One line per student of the section, in the section's order, with the
// colour of the student's gender.
struct StudentLine {
  QString text;
  QRgb color = 0;
};
std::vector<StudentLine> BuildStudentList(const qvlSectionObject* section);
// The lines, each ended by "\n".
QString StudentListText(const std::vector<StudentLine>& lines);

// The report: the two labels, the stats and the student list, separated by
// empty lines.
QString BuildSectionInfoReport(const SectionIdentity& identity, const QString& stats, const QString& students);
// The same for a section as the window would show it.
QString BuildSectionInfoReport(const qvlSectionObject* section, const QString& fields, bool usingNextYearFields,
                               bool hidingSectionDetails, const TextDictionary* aliases);

// The chosen fields as stored: the names trimmed, the empty ones left
// out, joined by ",".
QString JoinSelectedFields(const QStringList& names);
// The field names of a stored text: split at ",", trimmed, the empty ones
// left out.
QStringList SplitSelectedFields(const QString& text);

}  // namespace qvlReports
