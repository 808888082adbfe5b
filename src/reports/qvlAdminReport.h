#pragma once
// The admin modification report: page by page, every section added,
// modified (with each changed value) or deleted and every student modified
// (house and team) or deleted since the import, so an administrator can
// carry the same changes into the student information system by hand.
// Building it changes nothing in the document.

#include <QString>

class qvlCanvas;
class qvlDocument;

namespace qvlReports {

// "Admin Modification Report", the report's window title.
QString AdminReportTitle();
// "Viewing section details has been disabled for this file."
QString ViewingDisabledMessage();
// Why the report is refused for document (it hides section details), or
// empty text.
QString AdminReportRefusal(const qvlDocument& document);

// The separator after every page: 68 hyphens.
QString ReportSeparator();

// The whole report text of every page of canvas, lines ended by "\n".
// nextYearNames names the students' house and team changes as next-year
// fields ("Sched_NextYearHouse: ").
QString BuildAdminModificationReport(qvlCanvas& canvas, bool nextYearNames);

// The same for document (its canvas and its scheduling flag); empty when
// it has no document canvas.
QString BuildAdminModificationReport(const qvlDocument& document);

}  // namespace qvlReports
