#include "zelk_WholeFile.h"

#include <QSaveFile>

namespace zelk_WholeFile {

QString Write(const QString& path, const QByteArray& bytes) {
  if (path.isEmpty()) return QStringLiteral("no file was named");
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return file.errorString();
  // A write cut short (a full disk, a file size limit) may show only when
  // the buffer is flushed, and commit would still put the short file in
  // place of the old one: the flush is checked before committing.
  if (file.write(bytes) != bytes.size() || !file.flush()) {
    QString why = file.errorString();
    file.cancelWriting();
    return why.isEmpty() ? QStringLiteral("the file could not be written in full") : why;
  }
  if (!file.commit()) return file.errorString();
  return {};
}

}  // namespace zelk_WholeFile
