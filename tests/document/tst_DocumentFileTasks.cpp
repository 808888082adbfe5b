// Saving and opening on a worker: the completion arrives on the main thread
// with the same bytes and messages as the synchronous calls, a failed save
// leaves the old file alone, and a killed task never completes.

#include "TestRunner.h"
#include "qvlCanvas.h"
#include "qvlCanvasPage.h"
#include "qvlDocument.h"
#include "qvlDocumentFile.h"
#include "qvlGlobals.h"
#include "qvlGroupObject.h"
#include "qvlNewDocument.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"
#include "zelk_PS.h"
#include "zelk_ThreadUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace qvlDocumentFile;

namespace {

// Runs saves and opens on a worker and checks what comes back on the main thread. A test builds a
// document here, hands it or a path to StartSave or StartOpen with a plain QObject as the window,
// then waits in QTRY_VERIFY, which keeps the event loop turning so the completion can arrive.
// Completions write to locals captured by reference, and the results are held against the
// synchronous Save and Open or against the old file's bytes. Tests share one temporary folder but
// use different file names, so none depends on what another left there.
std::unique_ptr<qvlDocument> SmallDocument() {
  auto document = qvlNewDocument();
  // The cast is unchecked and holds only while qvlNewDocument gives its document a qvlCanvas.
  auto* canvas = static_cast<qvlCanvas*>(document->Canvas());
  // The first and last letters of the second word lie outside Mac OS Roman and the accented o lies
  // inside it, so one name needs both ways of encoding a character.
  document->pSchoolName = QStringLiteral("Hill \u0141\u00F3d\u017A");
  document->pStudentFields = QStringList({"HOMEROOM"});
  canvas->AddPage(std::make_shared<qvlCanvasPage>(QStringLiteral("7"), QStringLiteral("7")));
  auto record = std::make_shared<zelk_PS::SectionData>(QStringLiteral("ENG7"), QStringLiteral("1"));
  record->SetGradeLevel(QStringLiteral("7"));
  auto section = canvas->AddSection(record, zelk_IG_Canvas::kDoNotNotify);
  for (qint64 id = 1; id <= 3; ++id) {
    auto fields = std::make_shared<TextDictionary>();
    // The Cyrillic letter adds another character outside Mac OS Roman, and the tab below puts a
    // control character in a field value.
    fields->Set(QStringLiteral("LAST_NAME"), QStringLiteral("\u0416uk%1").arg(id));
    fields->Set(QStringLiteral("HOMEROOM"), QStringLiteral("R\t%1").arg(id));
    section->AddObject(qvlStudentObject::Create(0, 0, id, 1, QStringLiteral("7"), QStringLiteral("Red"), {}, fields));
  }
  return document;
}

// A file that cannot be opened reads as empty, just like a file of no bytes, so a comparison means
// something only when one side is known to have content.
QByteArray Bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Opening for writing truncates what was there. A short write returns false, and the QFile closes
// as the function returns, so the bytes are out before a caller goes on.
bool WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Lets everything already queued on the main thread run: a completion that
// was going to arrive has arrived once this returns.
void DrainMainThread() {
  bool reached = false;
  zelk_ThreadUtils::RunOnMainThread([&reached] { reached = true; });
  // The wait processes events on this same thread, which is what lets the marker and everything
  // queued ahead of it run.
  QTRY_VERIFY(reached);
}

}  // namespace

// Qt Test runs the private slots as tests: initTestCase first, and a slot ending in _data before
// the test it feeds. A failing QVERIFY or QCOMPARE returns from its own function only.
class DocumentFileTasksTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void initTestCase() {
    qvlGlobals::Initialize();
    QVERIFY(m_dir.isValid());
  }

  void saveThenOpenRoundTrip() {
    const auto original = SmallDocument();
    const QString path = m_dir.filePath(QStringLiteral("round.qvrl"));
    QObject window;
    std::optional<Outcome> saved;
    auto task = StartSave(*original, path, &window, [&](const Outcome& o) { saved = o; });
    QVERIFY(task);
    // Holds even if the worker has already finished, because the event loop has not turned since
    // StartSave.
    QVERIFY(!saved);  // never from inside the call
    QTRY_VERIFY(saved.has_value());
    QVERIFY(saved->ok);
    QCOMPARE(saved->message, QString());
    QVERIFY(task->HasCompleted());

    // The same bytes as the synchronous path.
    const QString syncPath = m_dir.filePath(QStringLiteral("round-sync.qvrl"));
    QVERIFY(Save(*original, syncPath).ok);
    QCOMPARE(Bytes(path), Bytes(syncPath));

    std::optional<Outcome> opened;
    std::unique_ptr<qvlDocument> back;
    // The right side runs first, so the open has started before the assignment destroys the
    // finished save task. The document arrives by value and would die with the callback if it were
    // not moved into back.
    task = StartOpen(path, &window, [&](const Outcome& o, std::unique_ptr<qvlDocument> d) {
      opened = o;
      back = std::move(d);
    });
    QVERIFY(task);
    QTRY_VERIFY(opened.has_value());
    QVERIFY(opened->ok);
    QCOMPARE(opened->checksumMessage, QString());
    QVERIFY(back);
    QCOMPARE(back->pSchoolName, original->pSchoolName);
    QCOMPARE(back->Canvas()->Test_GetUndoRedoTestSnapshot(), original->Canvas()->Test_GetUndoRedoTestSnapshot());
    QCOMPARE(back->pLoadCountTotal, quint64(1));
  }

  // The message column is matched as a part of the real message, so the empty text in the last row
  // matches whatever comes. The checksum column is compared whole.
  void openOutcomes_data() {
    QTest::addColumn<QByteArray>("contents");  // empty: no file at all
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("checksumMessage");
    const QString corrupt = qvlDocumentFileText::ChecksumProblemMessage();
    QTest::newRow("missing") << QByteArray() << false << QStringLiteral("could not be opened") << QString();
    QTest::newRow("not XML") << QByteArray("<QuorvelDoc><x>") << false << qvlDocumentFileText::FormatProblemMessage()
                             << QString();
    QTest::newRow("not ours") << QByteArray("<Other/>") << false << qvlDocumentFileText::NotADocumentMessage()
                              << QString();
    // A stored checksum of four digits cannot equal an MD5 of 32, so it is bad, yet ok is true: a
    // bad checksum is reported beside a document that opened and does not refuse it.
    QTest::newRow("edited") << QByteArray("<QuorvelDoc><qvlDocChecksum>0123</qvlDocChecksum>\x8e</QuorvelDoc>") << true
                            << QString() << corrupt;
  }
  void openOutcomes() {
    QFETCH(QByteArray, contents);
    QFETCH(bool, ok);
    QFETCH(QString, message);
    QFETCH(QString, checksumMessage);
    const QString path = m_dir.filePath(QStringLiteral("outcome.qvrl"));
    // Rows share this path, so the file of an earlier row has to go or the missing row would find
    // one.
    QFile::remove(path);
    if (!contents.isEmpty()) QVERIFY(WriteBytes(path, contents));

    std::optional<Outcome> opened;
    bool handedOver = false;
    QObject window;
    auto task = StartOpen(path, &window, [&](const Outcome& o, std::unique_ptr<qvlDocument> d) {
      opened = o;
      // The document is only tested for null here and is destroyed when the callback returns.
      handedOver = d != nullptr;
    });
    QVERIFY(task);
    QTRY_VERIFY(opened.has_value());
    QCOMPARE(opened->ok, ok);
    QCOMPARE(handedOver, ok);  // a document that did not open is not handed over
    QVERIFY2(opened->message.contains(message), qPrintable(opened->message));
    QCOMPARE(opened->checksumMessage, checksumMessage);
    // And exactly what the synchronous call says.
    auto document = qvlNewDocument();
    // Open fills a document made by the caller, while StartOpen hands over one of its own.
    const Outcome sync = Open(path, *document);
    QCOMPARE(sync.ok, opened->ok);
    QCOMPARE(sync.message, opened->message);
    QCOMPARE(sync.unreadable, opened->unreadable);
  }

  void failedSaveKeepsOldFile_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("readOnlyFolder");
    QTest::addColumn<bool>("oldFile");
    // The safe write needs a temporary file beside the target; with a name
    // at the file system's limit there is no room for its suffix.
    QTest::newRow("no room for the temporary file") << "long" << QString(250, QLatin1Char('n')) << false << true;
    QTest::newRow("folder without write permission") << "locked"
                                                     << "old.qvrl" << true << true;
    QTest::newRow("folder that does not exist") << "missing"
                                                << "new.qvrl" << false << false;
  }
  void failedSaveKeepsOldFile() {
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(bool, readOnlyFolder);
    QFETCH(bool, oldFile);
    const QString dir = m_dir.filePath(folder);
    // The folder is made only for rows with an old file, which is what keeps the third row's
    // folder missing.
    if (oldFile) QVERIFY(QDir().mkpath(dir));
    const QString path = dir + QLatin1Char('/') + name;
    const QByteArray before("<QuorvelDoc>the old file</QuorvelDoc>");
    // A name of 250 letters still fits the common limit of 255, so the old file itself can be
    // written; a suffix of six or more characters no longer fits. This write must also come before
    // the folder is locked below.
    if (oldFile) QVERIFY(WriteBytes(path, before));
    if (readOnlyFolder) {
      // Read and execute let the owner list and enter the folder but not create files in it.
      QVERIFY(QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
      QFile probe(dir + QStringLiteral("/probe"));
      if (probe.open(QIODevice::WriteOnly)) {  // permissions do not bind this user (root)
        probe.remove();
        // QSKIP leaves the function, so write permission is given back first; without it the
        // temporary folder could not be emptied at the end.
        QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QSKIP("folder permissions do not bind this user");
      }
    }
    const auto document = SmallDocument();
    std::optional<Outcome> saved;
    QObject window;
    auto task = StartSave(*document, path, &window, [&](const Outcome& o) { saved = o; });
    QVERIFY(task);
    QTRY_VERIFY(saved.has_value());
    // Permission returns before the outcome is checked, because a failed check would leave at once
    // with the folder still locked.
    if (readOnlyFolder)
      QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY(!saved->ok);
    QVERIFY(saved->saveProblem);
    QCOMPARE(saved->message, qvlDocumentFileText::SaveProblemMessage());
    if (oldFile) {
      QCOMPARE(Bytes(path), before);
      // The one entry is the old file. Hidden files are counted too, since a temporary file may
      // have a name that starts with a dot.
      QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden).size(), 1);  // no temporary file left behind
    } else {
      QVERIFY(!QFileInfo::exists(path));
    }
  }

  // A default-made Snapshot has nothing to write, and WriteSnapshot must report that as a save
  // problem without truncating the target.
  void emptySnapshotWritesNothing() {
    const QString path = m_dir.filePath(QStringLiteral("kept.qvrl"));
    QVERIFY(WriteBytes(path, "old"));
    const Outcome outcome = WriteSnapshot(Snapshot(), path);
    QVERIFY(!outcome.ok);
    QVERIFY(outcome.saveProblem);
    QCOMPARE(outcome.message, qvlDocumentFileText::SaveProblemMessage());
    QCOMPARE(Bytes(path), QByteArray("old"));
  }

  void stoppedTasksNeverComplete_data() {
    QTest::addColumn<bool>("save");
    QTest::addColumn<int>("how");  // 0 killed, 1 task destroyed, 2 window destroyed
    // Two kinds of task and three ways to stop them give six rows.
    for (const bool save : {true, false}) {
      const char* what = save ? "save" : "open";
      QTest::newRow(qPrintable(QStringLiteral("%1 killed").arg(QLatin1String(what)))) << save << 0;
      QTest::newRow(qPrintable(QStringLiteral("%1 task destroyed").arg(QLatin1String(what)))) << save << 1;
      QTest::newRow(qPrintable(QStringLiteral("%1 window closed").arg(QLatin1String(what)))) << save << 2;
    }
  }
  void stoppedTasksNeverComplete() {
    QFETCH(bool, save);
    QFETCH(int, how);
    const QString path = m_dir.filePath(QStringLiteral("stopped.qvrl"));
    const auto document = SmallDocument();
    // Gives the open rows a real file to read and the save rows an existing one to replace.
    QVERIFY(Save(*document, path).ok);
    auto window = std::make_unique<QObject>();
    int completions = 0;
    std::unique_ptr<zelk_ThreadedTaskCore> task =
        save ? StartSave(*document, path, window.get(), [&](const Outcome&) { ++completions; })
             : StartOpen(path, window.get(), [&](const Outcome&, std::unique_ptr<qvlDocument>) { ++completions; });
    QVERIFY(task);
    if (how == 0) {
      task->KillTask();
      // Both flags change as soon as KillTask is called, while the body may still be running;
      // hence the separate wait after them.
      QVERIFY(task->WasKilled());
      QVERIFY(!task->IsActive());
      QVERIFY(task->WaitUntilBodyReturned(60000));
    } else if (how == 1) {
      task.reset();  // waits for the body
    } else {
      window.reset();
      // The task outlives its window here, so the body has to be waited for explicitly.
      QVERIFY(task->WaitUntilBodyReturned(60000));
    }
    // The body has returned in all three branches by now, so a completion it had posted would
    // stand in the queue ahead of the drain's marker.
    DrainMainThread();
    QCOMPARE(completions, 0);
    if (task) QVERIFY(!task->HasCompleted());
  }

  void completionMayDropItsTask() {
    const QString path = m_dir.filePath(QStringLiteral("drop.qvrl"));
    const auto document = SmallDocument();
    QObject window;
    std::unique_ptr<zelk_ThreadedTaskCore> task;
    bool done = false;
    // The callback destroys the task that is delivering it, then still uses its captures and the
    // outcome, so neither may live only as long as the task. Were it run inside StartSave, the
    // assignment would come after the reset and the last check would find a task.
    task = StartSave(*document, path, &window, [&](const Outcome& o) {
      task.reset();  // what a window does when its save ends
      done = o.ok;
    });
    QVERIFY(task);
    QTRY_VERIFY(done);
    QVERIFY(!task);
  }

 private:
  // Deletes the folder and its contents when the test object is destroyed.
  QTemporaryDir m_dir;
};

QVL_TEST_CLASS(DocumentFileTasksTest)
#include "tst_DocumentFileTasks.moc"
