#include "qvlDocumentFile.h"

#include "qvlDocument.h"
#include "qvlDocumentFileText.h"

#include <QFile>
#include <QSaveFile>

namespace qvlDocumentFile {

Outcome Open(const QString& path, qvlDocument& document) {
  Outcome outcome;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    outcome.unreadable = true;
    outcome.message = QStringLiteral("The file \"%1\" could not be opened: %2").arg(path, file.errorString());
    return outcome;
  }
  const QByteArray bytes = file.readAll();
  const auto result = document.BuildFromFileContents(qvlDocumentFileText::FromFileBytes(bytes));
  outcome.ok = result.ok;
  outcome.message = result.message;
  outcome.checksumMessage = result.checksumMessage;
  return outcome;
}

Outcome Save(const qvlDocument& document, const QString& path) {
  Outcome outcome;
  const QString text = document.CreateFileContents();
  if (text.isEmpty()) {
    outcome.message = QStringLiteral("Problem saving file.");
    return outcome;
  }
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(qvlDocumentFileText::ToFileBytes(text)) < 0 || !file.commit()) {
    outcome.unreadable = true;
    outcome.message = QStringLiteral("Problem saving file.");
    return outcome;
  }
  outcome.ok = true;
  return outcome;
}

}  // namespace qvlDocumentFile
