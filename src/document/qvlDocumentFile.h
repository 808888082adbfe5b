#pragma once
// Moving a document to and from its file: the bytes, the safe write (a failed
// save leaves the old file as it was) and the messages the user sees.
//
// Each direction is two steps, so the slow half can run on a worker while the
// main thread keeps the document objects to itself:
//   saving:  TakeSnapshot (main thread)   then WriteSnapshot (any thread)
//   opening: ReadFile     (any thread)    then BuildDocument (main thread)
// Open and Save run both steps in turn on the calling thread; StartOpen and
// StartSave run the middle on a worker and report on the main thread.
//
// From a window:
//   m_fileTask = qvlDocumentFile::StartSave(*m_document, path, this,
//       [this](const qvlDocumentFile::Outcome& outcome) {
//         m_fileTask.reset();  // allowed: the task is done with by now
//         if (!outcome.ok) ShowMessage(outcome.message);
//       });
//   ...
//   m_fileTask->KillTask();  // or m_fileTask.reset(): the completion never runs

#include "qvlDocumentFileText.h"
#include "zelk_ThreadedTask.h"

#include <QString>

#include <functional>
#include <memory>

class QObject;
class qvlDocument;

namespace qvlDocumentFile {

struct Outcome {
  bool ok = false;
  bool unreadable = false;  // the file could not be read (or written) at all
  QString message;          // why it failed
  // The save failed, and message is qvlDocumentFileText::SaveProblemMessage()
  // (which a window that reports failed saves itself need not show again).
  bool saveProblem = false;
  QString reason;           // a failed save: what the file system said
  QString checksumMessage;  // a warning; the document opened anyway
  QString rulesMessage;     // a warning: placement rules that could not be read were left out
};

// --- the steps ---------------------------------------------------------------

// What a save needs from the document, taken on the main thread: the file's
// element tree, built from the objects. Empty when it could not be taken.
struct Snapshot {
  Snapshot();
  Snapshot(Snapshot&&) noexcept;
  Snapshot& operator=(Snapshot&&) noexcept;
  ~Snapshot();
  std::unique_ptr<pugi::xml_document> xml;
};
Snapshot TakeSnapshot(const qvlDocument& document) noexcept;

// Any thread: the text, checksum and encoding, written safely. On any
// failure nothing is written, the old file stays, and the outcome says
// "Problem saving file."; a save cancelled before it commits writes nothing
// either.
Outcome WriteSnapshot(const Snapshot& snapshot, const QString& path, const zelk_CancelToken& cancel = {}) noexcept;

// Any thread: the file read, decoded, its checksum checked and parsed.
struct ReadResult {
  Outcome failure;  // set (unreadable, with its message) when the file could not be read
  bool read = false;
  qvlDocumentFileText::ParsedFile parsed;
};
ReadResult ReadFile(const QString& path, const zelk_CancelToken& cancel = {}) noexcept;

// Main thread: the document objects built from what was read.
Outcome BuildDocument(const ReadResult& read, qvlDocument& document);

// --- both steps on the calling thread -------------------------------------------

Outcome Open(const QString& path, qvlDocument& document);
Outcome Save(const qvlDocument& document, const QString& path);

// --- the middle step on a worker ------------------------------------------------

using SaveDone = std::function<void(const Outcome& outcome)>;
using OpenDone = std::function<void(const Outcome& outcome, std::unique_ptr<qvlDocument> document)>;
using DocumentFactory = std::function<std::unique_ptr<qvlDocument>()>;

// Both return the running task, which the caller keeps while it runs: its
// KillTask(), or destroying it, cancels, and then done never runs. Otherwise
// done runs once on the main thread, after the call has returned, and only
// while context (typically the window) still exists. Null when the task
// could not start (no application object, or context already gone); then
// nothing was done and done never runs.
//
// Saving: the snapshot is taken before StartSave returns, so the document may
// change at once. The outcome is that of WriteSnapshot.
std::unique_ptr<zelk_ThreadedTaskCore> StartSave(const qvlDocument& document, const QString& path,
                                                 const QObject* context, SaveDone done);
// Opening: the document comes from makeDocument (a new document with its
// document canvas when none is given) and is built on the main thread just
// before done runs; it is handed over only when the outcome is ok.
std::unique_ptr<zelk_ThreadedTaskCore> StartOpen(const QString& path, const QObject* context, OpenDone done,
                                                 DocumentFactory makeDocument = {});

}  // namespace qvlDocumentFile
