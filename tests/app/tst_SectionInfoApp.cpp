// The floating section information window as the application runs it:
// opened in the saved mode, both menu items captioned "Hide Section Info
// Window" while it is open and "Show Section Info Window" after, a mode
// chosen in its menu kept in the preferences, its settings button serving
// the document window that fed it last.

#include "App.h"
#include "AppTestUtil.h"
#include "MenuBar1.h"
#include "Quorvel_Prefs.h"
#include "TestRunner.h"
#include "win_FloatingSectionInfo.h"
#include "win_Main.h"
#include "win_SelectFieldsForSectionInfoStats.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

class SectionInfoAppTest : public QObject {
  Q_OBJECT

  QTemporaryDir m_dir;
  std::unique_ptr<App> m_app;

  QString Caption(win_Main* w, const char* item) {
    return MenuBar1::Item(w->MenuBar(), QString::fromUtf8(item))->text();
  }

 private Q_SLOTS:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    m_app = std::make_unique<App>();
    m_app->SetInstanceFolder(m_dir.filePath(QStringLiteral("runtime")));
    ShellRecorder quiet;
    QVERIFY(m_app->Start());
    m_app->FinalSetup();
  }

  void cleanupTestCase() {
    for (zelk_DocWindow* w : m_app->DocumentWindows()) w->CloseWithoutAsking();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_app.reset();
  }

  void openModeCaptionsAndSettings() {
    ShellRecorder rec;
    QVERIFY(m_app->Prefs());
    m_app->Prefs()->SetIntegerPref(Quorvel_Prefs::kFloatingSectionWindowMode, 3);
    const QString path = m_dir.filePath(QStringLiteral("info.qvrl"));
    QVERIFY(WriteShellDocument(path, {"7"}));
    m_app->OpenDocumentEvent(path);
    QPointer<win_Main> w;
    QTRY_VERIFY(!m_app->DocumentWindows().empty() &&
                (w = qobject_cast<win_Main*>(m_app->DocumentWindows().front())) && w->Document());
    m_app->UpdateMenus(w->MenuBar(), w);
    QCOMPARE(Caption(w, "ViewShowSectionInfo"), QStringLiteral("Show Section Info Window"));

    // Opened from the menu, in the saved mode, showing the selected section.
    w->Canvas()->AddObjectToSelection(w->Canvas()->GetSectionForPage(1, 1), 0, 0);
    m_app->DispatchMenuItem(QStringLiteral("SectionsShowSectionInfo"), w);
    QPointer<win_FloatingSectionInfo> info = win_FloatingSectionInfo::Current();
    QVERIFY(info);
    QVERIFY(m_app->ShowingFloatingSectionWindow());
    QCOMPARE(info->Mode(), 3);
    QCOMPARE(info->l_CourseAndSection->text(), QStringLiteral("ENG.1"));
    QCOMPARE(Caption(w, "ViewShowSectionInfo"), QStringLiteral("Hide Section Info Window"));
    QCOMPARE(Caption(w, "SectionsShowSectionInfo"), QStringLiteral("Hide Section Info Window"));

    // A mode chosen in the window's menu is kept.
    info->m_modeMenu->actions().at(1)->trigger();
    QCOMPARE(info->Mode(), 1);
    QCOMPARE(m_app->Prefs()->GetIntegerPref(Quorvel_Prefs::kFloatingSectionWindowMode), 1);

    // The settings button serves the window that fed it.
    int asked = 0;
    win_SelectFieldsForSectionInfoStats::SetResponder([&](win_SelectFieldsForSectionInfoStats&) {
      ++asked;
      return false;
    });
    QTest::mouseClick(info->b_Settings, Qt::LeftButton);
    win_SelectFieldsForSectionInfoStats::SetResponder({});
    QCOMPARE(asked, 1);

    // The same menu item closes it.
    m_app->DispatchMenuItem(QStringLiteral("ViewShowSectionInfo"), w);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!info);
    QVERIFY(!m_app->ShowingFloatingSectionWindow());
    QVERIFY(!w->ShowingFloatingSectionWindow());
    QCOMPARE(Caption(w, "ViewShowSectionInfo"), QStringLiteral("Show Section Info Window"));
    w->CloseWithoutAsking();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
};

QVL_TEST_CLASS(SectionInfoAppTest)
#include "tst_SectionInfoApp.moc"
