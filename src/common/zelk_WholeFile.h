#pragma once
// Writing a whole file safely: the bytes go to a temporary file beside it,
// which replaces the old file only once every byte is on disk. Otherwise the
// old file stays exactly as it was.

#include <QByteArray>
#include <QString>

namespace zelk_WholeFile {

// Empty text when the file was written; otherwise why not (the file
// system's words).
QString Write(const QString& path, const QByteArray& bytes);

}  // namespace zelk_WholeFile
