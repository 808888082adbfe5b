#pragma once
// Writing a finished report to a file, and the name a report is offered
// under.

#include <QDateTime>
#include <QString>

namespace qvlReports {

// The name a report titled title is offered under when saved: the title
// with every space replaced by "_", "_", the time as year-month-day-hour-
// minute-second, ".txt" (Admin_Modification_Report_2025-03-07-14-05-09.txt).
QString ProposedReportFileName(const QString& title, const QDateTime& when);

// Whether a proposed name is usable: not shorter than 24 characters once
// trimmed.
bool IsUsableReportFileName(const QString& name);

struct WriteResult {
  bool ok = false;
  QString message;  // when not ok: which file and why
};

// Writes text to path as UTF-8 in one piece; an existing file is replaced
// only when everything was written, so a failure leaves it as it was.
WriteResult WriteReportFile(const QString& path, const QString& text);

}  // namespace qvlReports
