#include "CliDocument.h"

#include "qvlDocumentFile.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

namespace Cli {

int OpenDocument(const QString& path, qvlDocument& document, Streams s, qvlDocumentFileText::ChecksumState* checksum) {
  const auto read = qvlDocumentFile::ReadFile(path);
  if (checksum) *checksum = read.parsed.checksum;
  const auto outcome = qvlDocumentFile::BuildDocument(read, document);
  if (outcome.ok) {
    if (!outcome.checksumMessage.isEmpty()) s.err << outcome.checksumMessage << '\n';
    return -1;
  }
  s.err << (outcome.message.isEmpty()
                ? QStringLiteral("There was a problem with the format of the file - it could not be opened.")
                : outcome.message)
        << '\n'
        << "Problem loading from file.\n";
  return 2;
}

namespace {

// Why path cannot be written. The safe write keeps its reason to itself, so
// the first thing it does, creating its temporary file beside path, is tried
// again (and abandoned, which leaves nothing behind).
QString WriteFailureReason(const QString& path) {
  QSaveFile probe(path);
  if (!probe.open(QIODevice::WriteOnly)) return probe.errorString();
  probe.cancelWriting();
  return QStringLiteral("the document could not be written in full");
}

}  // namespace

int SaveDocument(const qvlDocument& document, const QString& path, Streams s) {
  const auto saved = qvlDocumentFile::Save(document, path);
  if (saved.ok) return 0;
  s.err << (saved.message.isEmpty() ? QStringLiteral("Problem saving file.") : saved.message) << '\n'
        << QStringLiteral("The file \"%1\" could not be written: %2")
               .arg(QFileInfo(path).absoluteFilePath(), WriteFailureReason(path))
        << '\n';
  return 2;
}

CliServices::CliServices(QTextStream& err) : m_err(err), m_previous(&UserServices::Instance()) { Install(this); }

CliServices::~CliServices() { Install(m_previous); }

void CliServices::ShowMessage(const QString& message) { m_err << message << '\n'; }

}  // namespace Cli
