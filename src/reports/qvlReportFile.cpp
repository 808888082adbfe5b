/*
 * Makes the file name for a report and writes its text, turning the writer's error text into a
 * WriteResult.
 */
#include "qvlReportFile.h"

#include "zelk_WholeFile.h"

#include <QFileInfo>

namespace qvlReports {

QString ProposedReportFileName(const QString& title, const QDateTime& when) {
  QString name = title;
  name.replace(QLatin1Char(' '), QLatin1Char('_'));
  return name + QLatin1Char('_') + when.toString(QStringLiteral("yyyy-MM-dd-hh-mm-ss")) + QStringLiteral(".txt");
}

// The underscore, the 19 characters of the time and ".txt" make 24, so even an empty title passes.
bool IsUsableReportFileName(const QString& name) { return name.trimmed().size() >= 24; }

WriteResult WriteReportFile(const QString& path, const QString& text) {
  const auto failure = [&](const QString& why) {
    return WriteResult{
        false,
        QStringLiteral("The report could not be saved to \"%1\": %2").arg(QFileInfo(path).absoluteFilePath(), why)};
  };
  // An empty answer means success.
  const QString why = zelk_WholeFile::Write(path, text.toUtf8());
  if (!why.isEmpty()) return failure(why);
  return {true, {}};
}

}  // namespace qvlReports
