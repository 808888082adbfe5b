// "New with Sample Data": a new window filled by the import wizard with its
// defaults; and imports with every choice given up front.

#include "App.h"
#include "AppTestUtil.h"
#include "TestRunner.h"
#include "qvlCanvas.h"
#include "qvlDocument.h"
#include "qvlImportRun.h"
#include "win_Import.h"
#include "qvlImportWindowCommands.h"
#include "win_Main.h"
#include "win_NewOrOpen.h"

#include <QPointer>
#include <algorithm>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class tst_NewFromImport : public QObject {
  Q_OBJECT

  QTemporaryDir m_dir;
  std::unique_ptr<App> m_app;

 private Q_SLOTS:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    m_app = std::make_unique<App>();
    m_app->SetInstanceFolder(m_dir.filePath(QStringLiteral("runtime")));
    ShellRecorder quiet;
    QVERIFY(m_app->Start());
    m_app->FinalSetup();
    QVERIFY(m_app->IsReady());
  }

  void cleanupTestCase() {
    for (zelk_DocWindow* w : m_app->DocumentWindows()) w->CloseWithoutAsking();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_app.reset();
  }

  void sampleDataMakesAChangedDocumentWithoutUndoSteps() {
    ShellRecorder rec;
    QVERIFY(m_app->NewOrOpenWindow() && m_app->NewOrOpenWindow()->ChoiceEnabled(win_NewOrOpen::kSampleData));
    m_app->NewWithSampleData();
    QCOMPARE(m_app->DocumentWindows().size(), size_t(1));
    auto* opened = qobject_cast<win_Main*>(m_app->DocumentWindows().front());
    QVERIFY(opened && opened->Commands<qvlImportWindowCommands>().ImportWizard());
    opened->Commands<qvlImportWindowCommands>().ImportWizard()->FinishWithDefaults();
    win_Main* w = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
        (w = m_app->DocumentWindows().empty() ? nullptr : qobject_cast<win_Main*>(m_app->DocumentWindows().front())) &&
            w->Document() && !w->Document()->pSchoolName.isEmpty(),
        60000);
    QVERIFY2(rec.messages.isEmpty(), qPrintable(rec.messages.join('\n')));
    // Without a school number the first school listed is taken.
    QCOMPARE(w->Document()->pSchoolName, QStringLiteral("Cedar Ridge Middle School"));
    QVERIFY(!w->IsWaiting());
    QVERIFY(w->IsDirty());
    QVERIFY(w->Canvas()->CountPages() >= 1);
    QCOMPARE(w->Canvas()->UndoStackCount(), 0);
    QVERIFY(w->Canvas()->CountStudentsForPage(1, true, false) > 0);
    w->CloseWithoutAsking();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // The new document's pages are laid out as wide as its canvas shows
  // them, whatever the window's width: no section box reaches past the
  // canvas's right edge, and a wide window gets rows wider than a narrow
  // window's whole canvas.
  void layoutFollowsTheWindowWidth() {
    ShellRecorder rec;
    qint64 narrowWidth = 0;
    for (const int wanted : {700, 1800}) {
      m_app->NewWithSampleData();
      QCOMPARE(m_app->DocumentWindows().size(), size_t(1));
      QPointer<win_Main> w = qobject_cast<win_Main*>(m_app->DocumentWindows().front());
      QVERIFY(w && w->Commands<qvlImportWindowCommands>().ImportWizard());
      const int windowWidth = std::max(wanted, w->minimumWidth());
      w->resize(windowWidth, 700);
      QTRY_COMPARE(w->width(), windowWidth);
      w->Commands<qvlImportWindowCommands>().ImportWizard()->FinishWithDefaults();
      QTRY_VERIFY_WITH_TIMEOUT(w->Document() && !w->IsWaiting(), 60000);
      QCoreApplication::processEvents();
      qvlCanvas* canvas = w->Canvas();
      const qint64 canvasWidth = canvas->LastWidth();
      QVERIFY(canvasWidth > windowWidth - 80 && canvasWidth <= windowWidth);
      qint64 rightmost = 0;
      for (qint64 page = 1; page <= canvas->CountPages(); ++page)
        for (const auto& box : canvas->GetSectionsForPage(page)) rightmost = std::max(rightmost, box->Right());
      QVERIFY2(rightmost <= canvasWidth, qPrintable(QString::number(rightmost)));
      if (narrowWidth == 0)
        narrowWidth = canvasWidth;
      else
        QVERIFY2(rightmost > narrowWidth, qPrintable(QString::number(rightmost)));
      w->CloseWithoutAsking();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QTRY_VERIFY(!w);
    }
    QVERIFY2(rec.messages.isEmpty(), qPrintable(rec.messages.join('\n')));
  }

  // A failed import shows its message and leaves no untitled window behind.
  void failedImportClosesTheWindow() {
    ShellRecorder rec;
    m_app->CreateNewDocument();
    QCOMPARE(m_app->DocumentWindows().size(), size_t(1));
    QPointer<win_Main> w = qobject_cast<win_Main*>(m_app->DocumentWindows().front());
    qvlImportOptions options;
    options.sample = true;
    options.schoolNumber = QStringLiteral("999");
    w->Commands<qvlImportWindowCommands>().DoImport(options);
    QVERIFY(w->IsWaiting());
    QVERIFY(w->ThreadedTaskIsRunning());  // the document's commands beep meanwhile
    QTRY_VERIFY_WITH_TIMEOUT(!w || m_app->DocumentWindows().empty(), 60000);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(m_app->DocumentWindows().empty());
    QCOMPARE(rec.messages, QStringList({"No school was selected."}));
  }

  // Closing the window while its import runs asks nothing (there is nothing
  // to lose yet) and abandons the import; nothing arrives afterwards.
  void closingDuringTheImportAbandonsIt() {
    ShellRecorder rec;
    m_app->CreateNewDocument();
    QCOMPARE(m_app->DocumentWindows().size(), size_t(1));
    QPointer<win_Main> w = qobject_cast<win_Main*>(m_app->DocumentWindows().front());
    qvlImportOptions options;
    options.sample = true;
    w->Commands<qvlImportWindowCommands>().DoImport(options);
    QVERIFY(w->ThreadedTaskIsRunning());
    QVERIFY(w->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_VERIFY(m_app->DocumentWindows().empty());
    // Whatever the workers still finish is dropped.
    QTest::qWait(500);
    QVERIFY(m_app->DocumentWindows().empty());
    QVERIFY2(rec.messages.isEmpty(), qPrintable(rec.messages.join('\n')));
  }
};

QVL_TEST_CLASS(tst_NewFromImport)
#include "tst_NewFromImport.moc"
