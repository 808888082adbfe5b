/*
 * Saves and opens document files, either in one call or with the slow part in a background task. A
 * save turns the document into a Snapshot and writes from that alone, so the document may change
 * meanwhile. An open goes the other way: ReadFile reads and parses without a document, and
 * BuildDocument then fills one. Problems with the file come back in an Outcome or ReadResult, not
 * as exceptions.
 */
#include "qvlDocumentFile.h"

#include "qvlDocument.h"
#include "qvlNewDocument.h"

#include <QFile>
#include <QSaveFile>

#include <pugixml.hpp>

namespace qvlDocumentFile {

namespace {

QString SaveProblem() { return qvlDocumentFileText::SaveProblemMessage(); }

QString FormatProblem() { return qvlDocumentFileText::FormatProblemMessage(); }

}  // namespace

// These are defined where pugixml is included, because destroying the tree needs its complete
// type.
Snapshot::Snapshot() = default;
Snapshot::Snapshot(Snapshot&&) noexcept = default;
Snapshot& Snapshot::operator=(Snapshot&&) noexcept = default;
Snapshot::~Snapshot() = default;

// Walks the live objects, so nothing else may change the document until it returns.
Snapshot TakeSnapshot(const qvlDocument& document) noexcept {
  Snapshot snapshot;
  try {
    snapshot.xml = document.CreateFileXML();
  } catch (...) {
    snapshot.xml.reset();  // reported by WriteSnapshot, which then writes nothing
  }
  return snapshot;
}

Outcome WriteSnapshot(const Snapshot& snapshot, const QString& path, const zelk_CancelToken& cancel) noexcept {
  Outcome outcome;
  try {
    // The outcome starts as a failed save and is cleared only after the commit, so each early
    // return and the catch below already carry the message.
    outcome.message = SaveProblem();
    outcome.saveProblem = true;
    if (!snapshot.xml || !snapshot.xml->first_child()) {
      outcome.reason = QStringLiteral("the document could not be turned into file text");
      return outcome;
    }
    // A cancel at this point leaves reason empty and has not touched the disk.
    if (cancel.IsCancelled()) return outcome;
    QSaveFile file(path);
    // Without a commit (a failed write, an exception, a cancel) the temporary
    // file goes and the old one stays as it was. The writer hands over large
    // pieces already, so the device's own buffer would only copy them again.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
        !qvlDocumentFileText::WriteFileBytes(snapshot.xml->first_child(), file) || cancel.IsCancelled() ||
        !file.commit()) {
      outcome.unreadable = true;
      // A cancel during the writing also ends here. The device then has no error of its own to
      // report, so the general reason is used.
      outcome.reason = file.error() == QFileDevice::NoError
                           ? QStringLiteral("the document could not be written in full")
                           : file.errorString();
      return outcome;
    }
    outcome.ok = true;
    outcome.saveProblem = false;
    outcome.message.clear();
  } catch (...) {
    outcome.ok = false;
  }
  return outcome;
}

ReadResult ReadFile(const QString& path, const zelk_CancelToken& cancel) noexcept {
  ReadResult result;
  try {
    // Lives outside the block so that the file is closed before the parsing starts.
    QByteArray bytes;
    {
      QFile file(path);
      if (!file.open(QIODevice::ReadOnly)) {
        result.failure.unreadable = true;
        result.failure.message =
            QStringLiteral("The file \"%1\" could not be opened: %2").arg(path, file.errorString());
        return result;
      }
      bytes = file.readAll();
    }
    // From here on read is true, even after a cancel. It is false only when the file could not be
    // opened, and BuildDocument then returns the stored failure.
    result.read = true;
    if (cancel.IsCancelled()) return result;
    result.parsed = qvlDocumentFileText::ParseFileBytes(std::move(bytes));
  } catch (...) {
    // Out of memory on a huge file: it cannot be opened, like a damaged one.
    result.read = true;
    result.parsed = qvlDocumentFileText::ParsedFile();
  }
  return result;
}

// Leaves the document untouched when the file could not be opened; after other failures it may be
// partly filled.
Outcome BuildDocument(const ReadResult& read, qvlDocument& document) {
  if (!read.read) return read.failure;
  const auto built = document.BuildFromParsedFile(read.parsed);
  Outcome outcome;
  outcome.ok = built.ok;
  outcome.message = built.message;
  outcome.checksumMessage = built.checksumMessage;
  outcome.rulesMessage = built.rulesMessage;
  return outcome;
}

Outcome Open(const QString& path, qvlDocument& document) { return BuildDocument(ReadFile(path), document); }

Outcome Save(const qvlDocument& document, const QString& path) { return WriteSnapshot(TakeSnapshot(document), path); }

namespace {

struct SaveJob {
  Snapshot snapshot;
  QString path;
};

}  // namespace

// The snapshot is taken during this call, before the task starts, so later edits do not reach the
// file. A null result means that no save is running.
std::unique_ptr<zelk_ThreadedTaskCore> StartSave(const qvlDocument& document, const QString& path,
                                                 const QObject* context, SaveDone done) {
  if (!done) return nullptr;
  auto task = std::make_unique<zelk_ThreadedTask<SaveJob, Outcome>>(
      [](SaveJob& job, Outcome& outcome, const zelk_CancelToken& cancel) {
        outcome = WriteSnapshot(job.snapshot, job.path, cancel);
        job.snapshot = Snapshot();  // the tree is freed here, off the main thread
      },
      [done = std::move(done)](Outcome& outcome) { done(outcome); }, SaveJob{TakeSnapshot(document), path}, context);
  if (!task->StartTask()) return nullptr;
  return task;
}

// Only reading and parsing happen in the worker function; the document is made and filled in the
// completion function.
std::unique_ptr<zelk_ThreadedTaskCore> StartOpen(const QString& path, const QObject* context, OpenDone done,
                                                 DocumentFactory makeDocument) {
  if (!done) return nullptr;
  auto task = std::make_unique<zelk_ThreadedTask<QString, ReadResult>>(
      [](QString& file, ReadResult& read, const zelk_CancelToken& cancel) { read = ReadFile(file, cancel); },
      [done = std::move(done), makeDocument = std::move(makeDocument)](ReadResult& read) {
        Outcome outcome;
        std::unique_ptr<qvlDocument> document;
        try {
          document = makeDocument ? makeDocument() : qvlNewDocument();
          if (document) {
            outcome = BuildDocument(read, *document);
          } else {
            outcome.message = FormatProblem();
          }
        } catch (...) {
          // Starts from a fresh outcome, so nothing set before the exception is reported with the
          // message.
          outcome = Outcome();
          outcome.message = FormatProblem();
        }
        read = ReadResult();  // the parsed tree is not needed any more
        // A failed build can leave a half-filled document, so done gets null unless the outcome is
        // ok.
        if (!outcome.ok) document.reset();
        // Called outside the try block, so an exception from done is not taken for a file that
        // failed to open.
        done(outcome, std::move(document));
      },
      path, context);
  if (!task->StartTask()) return nullptr;
  return task;
}

}  // namespace qvlDocumentFile
