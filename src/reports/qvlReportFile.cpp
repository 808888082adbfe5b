#include "qvlReportFile.h"

#include <QFileInfo>
#include <QSaveFile>

namespace qvlReports {

QString ProposedReportFileName(const QString& title, const QDateTime& when) {
  QString name = title;
  name.replace(QLatin1Char(' '), QLatin1Char('_'));
  return name + QLatin1Char('_') + when.toString(QStringLiteral("yyyy-MM-dd-hh-mm-ss")) + QStringLiteral(".txt");
}

bool IsUsableReportFileName(const QString& name) { return name.trimmed().size() >= 24; }

WriteResult WriteReportFile(const QString& path, const QString& text) {
  const auto failure = [&](const QString& why) {
    return WriteResult{
        false,
        QStringLiteral("The report could not be saved to \"%1\": %2").arg(QFileInfo(path).absoluteFilePath(), why)};
  };
  if (path.isEmpty()) return failure(QStringLiteral("no file was named"));
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return failure(file.errorString());
  const QByteArray bytes = text.toUtf8();
  // A write cut short (a full disk, a file size limit) shows only when the
  // buffer is flushed, and QSaveFile::commit would still put the short file
  // in place of the old one: the flush is checked first.
  if (file.write(bytes) != bytes.size() || !file.flush()) {
    const QString why = file.errorString();
    file.cancelWriting();
    return failure(why);
  }
  if (!file.commit()) return failure(file.errorString());
  return {true, {}};
}

}  // namespace qvlReports
