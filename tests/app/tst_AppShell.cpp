// The application shell and the document window, driven as a person would
// through menus and dialogs, with every dialog answered by the test.

#include "qvlDocumentFileText.h"
#include "App.h"
#include "AppTestUtil.h"
#include "BusyTask.h"
#include "MenuBar1.h"
#include "TestRunner.h"
#include "cc_ControlBar.h"
#include "qvlGroupObject.h"
#include "win_About.h"
#include "win_FileSettings.h"
#include "qvlEditingWindowCommands.h"
#include "win_Main.h"
#include "win_SimpleFieldEdit.h"
#include "zelk_ThreadedTask.h"

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QCheckBox>
#include <QLabel>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QMenu>
#include <QMenuBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

// A file that cannot be opened reads as empty, the same as an empty file.
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Opening for writing empties the file first, so the bytes replace all it held. A short write
// counts as a failure.
bool WriteAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Runs File Settings on w, answering OK with the box set to hide.
void ChooseFileSettings(win_Main* w, bool hide) {
  // The responder takes the place of the person at the window: it sets the box, and true stands
  // for OK. It is removed straight after the command, so later uses of the window are not answered
  // by it.
  win_FileSettings::SetResponder([hide](win_FileSettings& d) {
    d.HideSectionDetailsBox()->setChecked(hide);
    return true;
  });
  w->Commands<qvlEditingWindowCommands>().DoFileSettings();
  win_FileSettings::SetResponder({});
}

// The application with its last quit step and the finishing of new
// documents recorded instead of acted on.
class ShellApp final : public App {
 public:
  // Counts over the life of the application, which all the tests share, so a test compares it with
  // the value it had before.
  int programEnds = 0;
  // Each finished new document's window, and whether it held its document.
  std::vector<std::pair<QPointer<zelk_DocWindow>, bool>> finished;

 protected:
  void EndProgram() override {
    ++programEnds;
    pQuitting = false;  // the tests go on with this application
  }
  // Whether the document was there is noted at the moment of the call, since later it could have
  // arrived or gone. The window is held by a QPointer, which turns null if the window is deleted
  // before the test looks.
  void NewDocumentFinished(zelk_DocWindow* window) override {
    auto* main = qobject_cast<win_Main*>(window);
    finished.emplace_back(window, main && main->Document());
  }
};

}  // namespace

// One application is started for the whole class and serves every test in turn. What a test leaves
// behind in it, such as counts or a hidden chooser, is still there for the next one; only the
// document windows are closed in between.
class tst_AppShell : public QObject {
  Q_OBJECT

  QTemporaryDir m_dir;
  std::unique_ptr<ShellApp> m_app;

  QString Path(const QString& name) const { return m_dir.filePath(name); }

  // Null when no window has the file, or when the one that has it is not a win_Main.
  win_Main* WindowFor(const QString& path) const { return qobject_cast<win_Main*>(m_app->WindowHasFile(path)); }

  // Opens path as the system would and waits for its window to hold it.
  win_Main* Open(const QString& path) {
    // The window can exist before its document is loaded, so both are waited for. On a timeout
    // QTRY_VERIFY leaves its function with a bare return, which a function returning a pointer
    // does not allow; hence the lambda around it.
    m_app->OpenDocumentEvent(path);
    win_Main* w = nullptr;
    [&] { QTRY_VERIFY((w = WindowFor(path)) && w->Document()); }();
    return w;
  }

  void CloseAll() {
    // Changed windows must not prompt here: in cleanup the test's recorder is already gone, and
    // nobody would answer.
    for (zelk_DocWindow* w : m_app->DocumentWindows()) w->CloseWithoutAsking();
    // Windows deleted with deleteLater go only when that event is delivered. Sending it now keeps
    // them from lasting into the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

 private Q_SLOTS:
  void initTestCase() {
    // Must come before the application is made and started, so that the standard paths it asks for
    // are the test ones and not the user's own.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
    m_app = std::make_unique<ShellApp>();
    m_app->SetInstanceFolder(m_dir.filePath(QStringLiteral("runtime")));
    // Lives to the end of this function, so whatever the start shows or asks is recorded and
    // answered instead of waiting for a person.
    ShellRecorder quiet;
    QVERIFY(m_app->Start());
    m_app->FinalSetup();
    QVERIFY(m_app->IsReady());
    QVERIFY(m_app->NewOrOpenWindow() && m_app->NewOrOpenWindow()->isVisible());
    // Every choice works: a new document comes through the import wizard.
    QVERIFY(m_app->NewOrOpenWindow()->ChoiceEnabled(win_NewOrOpen::kOpenDocument));
    QVERIFY(m_app->NewOrOpenWindow()->ChoiceEnabled(win_NewOrOpen::kNewDocument));
    QVERIFY(m_app->NewOrOpenWindow()->ChoiceEnabled(win_NewOrOpen::kSampleData));
  }

  // Qt Test calls this after each test function and each data row, also after a failed one, so
  // every row starts without document windows.
  void cleanup() { CloseAll(); }

  void cleanupTestCase() {
    // The windows go first, while the application that lists them still exists.
    CloseAll();
    m_app.reset();
  }

  // With no document on screen, the chooser's own bar reaches what needs
  // no document: new, sample, open, quit, preferences and help.
  void theChooserCarriesTheApplicationMenus() {
    // Asked for outright, because an earlier test or an opened document may have hidden the
    // chooser.
    m_app->ShowNewOrOpen();
    win_NewOrOpen* chooser = m_app->NewOrOpenWindow();
    QVERIFY(chooser);
    QMenuBar* bar = chooser->MenuBar();
    QStringList menus;
    // Name and text are checked as a pair: tests find items by object name, while a person sees
    // the text.
    for (QAction* top : bar->actions()) menus << top->menu()->objectName() + QLatin1Char('=') + top->text();
    QCOMPARE(menus, (QStringList{"FileMenu=&File", "EditMenu=&Edit", "HelpMenu=Help"}));
    QCOMPARE(MenuBar1::ItemNames(bar), (QStringList{"FileNew", "FileNewWithSampleData", "FileOpen", "FileQuit",
                                                    "EditPreferences", "HelpHelp", "AppleAbout"}));
    // The null window means that no document is in front, the state in which these items must
    // still be usable.
    m_app->UpdateMenus(bar, nullptr);
    for (const QString& name : MenuBar1::ItemNames(bar))
      QVERIFY2(MenuBar1::Item(bar, name)->isEnabled(), qPrintable(name));

    // Preferences opens the preferences window; Quit ends the program.
    QString shown;
    // The preferences window is modal, so trigger below does not return until it closes. The timer
    // is set beforehand and fires inside the window's own event loop, where it notes the class
    // name and closes it. If no window opens, shown stays empty and the comparison fails.
    QTimer::singleShot(0, this, [&shown] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        shown = QString::fromLatin1(modal->metaObject()->className());
        modal->close();
      }
    });
    MenuBar1::Item(bar, QStringLiteral("EditPreferences"))->trigger();
    QCOMPARE(shown, QStringLiteral("win_Preferences"));
    const int ends = m_app->programEnds;
    MenuBar1::Item(bar, QStringLiteral("FileQuit"))->trigger();
    QCOMPARE(m_app->programEnds, ends + 1);
  }

  // Only an alpha build asks; Quit there ends the start, Continue goes on.
  void alphaBuildWarnsBeforeAnythingOpens_data() {
    QTest::addColumn<int>("stage");
    QTest::addColumn<bool>("goOn");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("starts");
    QTest::newRow("alpha, continue") << 1 << true << true << true;
    QTest::newRow("alpha, quit") << 1 << false << true << false;
    // No question is expected at these stages, so the goOn value has no effect; the start simply
    // goes on.
    for (int stage : {0, 2, 3}) QTest::addRow("stage %d", stage) << stage << false << false << true;
  }
  void alphaBuildWarnsBeforeAnythingOpens() {
    QFETCH(int, stage);
    QFETCH(bool, goOn);
    QFETCH(bool, asked);
    QFETCH(bool, starts);
    int shown = 0;
    // Called in place of running the window and counts each call, so the stages that must not ask
    // can be told from those that do.
    win_AlphaVersionWarning::SetResponder([&](win_AlphaVersionWarning& window) {
      ++shown;
      window.show();
      // A failed QCOMPARE returns from the function it stands in. Inside this inner lambda it
      // skips only the remaining comparisons, and the button below is still clicked.
      [&] {
        QCOMPARE(window.windowTitle(), QStringLiteral("Alpha Version Warning"));
        QCOMPARE(window.l_Text->text(),
                 QStringLiteral("WARNING: This is an experimental early alpha version of this software.\n\n\nThere "
                                "will be parts that are incomplete, non-functional, or not working properly.\n\nIt "
                                "should only be used by authorized users for conceptual testing of specific new "
                                "features under development.\n\nUse at your own risk!!!"));
        QCOMPARE(window.b_Quit->text(), QStringLiteral("Quit"));
        QCOMPARE(window.b_Continue->text(), QStringLiteral("Continue"));
      }();
      (goOn ? window.b_Continue : window.b_Quit)->click();
      // The same value is returned after either button, yet the Continue row expects the start to
      // go on. The click must therefore decide the outcome, not this value.
      return false;
    });
    QCOMPARE(App::ConfirmBuildStage(stage), starts);
    win_AlphaVersionWarning::SetResponder({});
    QCOMPARE(shown, asked ? 1 : 0);
  }

  void cleanAppIdentifier_data() {
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("clean");
    // A space becomes an underscore, while a colon, a slash and a backslash each become a hyphen.
    // The second row shows that dots and capitals are kept.
    QTest::newRow("separators") << "a b:c/d\\e"
                                << "a_b-c-d-e";
    QTest::newRow("reverse domain") << "org.quorvel.Quorvel"
                                    << "org.quorvel.Quorvel";
  }
  void cleanAppIdentifier() {
    QFETCH(QString, raw);
    QFETCH(QString, clean);
    QCOMPARE(zelk_Application::CleanAppIdentifier(raw), clean);
  }

  void openShowsPagesInTextOrderAndTheCounts() {
    ShellRecorder rec;
    const QString path = Path(QStringLiteral("grades.qvrl"));
    QVERIFY(WriteShellDocument(path, {"9", "10", "11"}));
    win_Main* w = Open(path);
    QVERIFY(w);
    QVERIFY(m_app->NewOrOpenWindow() == nullptr || !m_app->NewOrOpenWindow()->isVisible());
    QCOMPARE(w->windowTitle(), QStringLiteral("grades"));
    QCOMPARE(w->ControlBar()->SchoolName(), QStringLiteral("Lakeside"));
    QCOMPARE(w->ControlBar()->GradeLabel(), QStringLiteral("Next Grade:"));
    // Text order compares character by character, so "10" and "11" come before "9". The pages keep
    // the order they were written in, which is why the first row, grade 10, is page 2.
    QCOMPARE(w->ControlBar()->GradeRows(), QStringList({"10", "11", "9"}));
    QCOMPARE(w->ControlBar()->GetGradeLevel(), QStringLiteral("10"));
    QCOMPARE(w->Canvas()->GetCurrentPage(), 2);
    QCOMPARE(w->Canvas()->UndoStackCount(), 0);  // the program's own page switch is no step

    w->ControlBar()->GradePopup()->setCurrentIndex(2);  // "9"
    QCOMPARE(w->Canvas()->GetCurrentPage(), 1);
    // The two students in the first section are assigned; the one in the group and the two loose
    // ones are not. The sections have 3 - 2 = 1 and 3 - 0 = 3 places left, 4 together.
    const QString line =
        QStringLiteral("Students: 5 (Selected: 0 | Assigned: 2 | Unassigned: 3) -- Sections: 2 | Available space: 4");
    QCOMPARE(w->ControlBar()->StudentInfoLabel()->text(), line);
    // Students inside a selected section or group are not counted as selected, so the number is 2
    // and not 5.
    w->DoSelectAll();  // selects the two loose students (and the boxes)
    QCOMPARE(
        w->ControlBar()->StudentInfoLabel()->text(),
        QStringLiteral("Students: 5 (Selected: 2 | Assigned: 2 | Unassigned: 3) -- Sections: 2 | Available space: 4"));
    // The tooltip is made from the text of the line alone: each count gets a line of its own, and
    // those in the brackets are indented under the students.
    QCOMPARE(cc_ControlBar::StudentInfoTooltip(line),
             QStringLiteral("Students: 5 \n   Selected: 0\n   Assigned: 2\n   Unassigned: 3\n\nSections: 2\n   "
                            "Available space: 4"));
    QVERIFY(rec.messages.isEmpty());
  }

  void unlimitedSpaceWhenAMaximumIsNotValid() {
    ShellRecorder rec;
    const QString path = Path(QStringLiteral("unlimited.qvrl"));
    // Only the second section gets the maximum that is not a number. The first still has one place
    // left, so a single such section is enough to make the whole total unlimited.
    QVERIFY(WriteShellDocument(path, {"7"}, QStringLiteral("25abc")));
    win_Main* w = Open(path);
    QVERIFY(w);
    QVERIFY(w->ControlBar()->StudentInfoLabel()->text().endsWith(QStringLiteral("Available space: Unlimited")));
  }

  void pageSwitchesUndoAndRedoThroughThePopup() {
    ShellRecorder rec;
    const QString path = Path(QStringLiteral("pages.qvrl"));
    QVERIFY(WriteShellDocument(path, {"9", "10", "11"}));
    win_Main* w = Open(path);
    QVERIFY(w);
    w->ControlBar()->GradePopup()->setCurrentIndex(2);  // "9", page 1
    // A switch made through the popup is an undo step, unlike the one the program makes on
    // opening.
    QCOMPARE(w->Canvas()->UndoStackCount(), 1);
    // Undoing also moves the popup back. That change must not be recorded as a new step, or the
    // count would not return to 0 and the redo would be lost.
    w->DoUndo();
    QCOMPARE(w->Canvas()->GetCurrentPage(), 2);
    QCOMPARE(w->ControlBar()->GetGradeLevel(), QStringLiteral("10"));
    QCOMPARE(w->Canvas()->UndoStackCount(), 0);
    QVERIFY(w->Canvas()->CanRedo());
    w->DoRedo();
    QCOMPARE(w->Canvas()->GetCurrentPage(), 1);
    QCOMPARE(w->ControlBar()->GetGradeLevel(), QStringLiteral("9"));
    QCOMPARE(w->Canvas()->UndoStackCount(), 1);
    // Neither the undo nor the redo was refused.
    QCOMPARE(rec.beeps, 0);
  }

  void saveAsRetitlesAndClearsTheMark() {
    ShellRecorder rec;
    const QString path = Path(QStringLiteral("a.qvrl"));
    QVERIFY(WriteShellDocument(path, {"7"}));
    // Kept to show at the end that Save As leaves the file it started from untouched.
    const QByteArray before = ReadAll(path);
    win_Main* w = Open(path);
    QVERIFY(w);
    QAction* save = MenuBar1::Item(w->MenuBar(), QStringLiteral("FileSave"));
    // Brings the items up to date with the window; it is called again after each change before an
    // item is checked.
    m_app->UpdateMenus(w->MenuBar(), w);
    QVERIFY(!save->isEnabled());

    // OK marks the document as changed even when the box keeps its value.
    ChooseFileSettings(w, false);  // OK, nothing changed
    QVERIFY(w->IsDirty());
    QCOMPARE(w->windowTitle(), QStringLiteral("a *"));
    m_app->UpdateMenus(w->MenuBar(), w);
    QVERIFY(save->isEnabled());

    // Given without an extension, so the file that appears must be Plan.qvrl.
    rec.files.push_back(Path(QStringLiteral("Plan")));
    w->FileSaveAs();
    // The save may finish after FileSaveAs has returned, so the checks wait for the mark to clear.
    QTRY_VERIFY(!w->IsDirty());
    QCOMPARE(rec.fileRequests, QStringList({"Save As"}));
    // The dialog is offered the full path of the current file, not just its name.
    QCOMPARE(rec.suggestedNames.front(), Path(QStringLiteral("a.qvrl")));
    QCOMPARE(w->windowTitle(), QStringLiteral("Plan"));
    QCOMPARE(w->GetFilePath(), Path(QStringLiteral("Plan.qvrl")));
    QVERIFY(QFile::exists(Path(QStringLiteral("Plan.qvrl"))));
    QCOMPARE(ReadAll(path), before);
    QVERIFY(rec.messages.isEmpty());
  }

  void saveAsAsksBeforeReplacingWhatTheExtensionNames_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("Cancel keeps the file") << int(zelk_Dialog::kCancelButton) << false;
    QTest::newRow("Replace") << int(zelk_Dialog::kActionButton) << true;
  }
  void saveAsAsksBeforeReplacingWhatTheExtensionNames() {
    QFETCH(int, answer);
    QFETCH(bool, replaced);
    ShellRecorder rec;
    const QString path = Path(QStringLiteral("draft.qvrl"));
    // The name typed below is "Budget", which does not exist; only with the extension added does
    // it meet this file. The question must therefore come from the program, after it has completed
    // the name.
    const QString existing = Path(QStringLiteral("Budget.qvrl"));
    QVERIFY(WriteShellDocument(path, {"7"}));
    QVERIFY(WriteAll(existing, "keep me"));
    win_Main* w = Open(path);
    QVERIFY(w);
    w->SetDirty(true);
    rec.answers.push_back(zelk_Dialog::eButton(answer));
    rec.files.push_back(Path(QStringLiteral("Budget")));  // typed without the extension
    w->FileSaveAs();
    QCOMPARE(rec.defaultSuffixes, QStringList({"qvrl"}));
    QCOMPARE(rec.dialogs, QStringList({"\"Budget.qvrl\" already exists. Do you want to replace it?"}));
    if (replaced) {
      QTRY_VERIFY(!w->IsDirty());
      QCOMPARE(w->GetFilePath(), existing);
      QVERIFY(ReadAll(existing).startsWith("<QuorvelDoc>"));
    } else {
      // There is no event to wait for when nothing should happen, so a save started by mistake
      // gets a moment to show itself.
      QTest::qWait(20);
      QVERIFY(w->IsDirty());
      QCOMPARE(w->GetFilePath(), path);
      QCOMPARE(ReadAll(existing), QByteArray("keep me"));
    }
    QVERIFY(rec.messages.isEmpty());
  }

  void quitSavesEachChangedWindowInTurn_data() {
    QTest::addColumn<QList<int>>("answers");  // to the save prompts, in window order
    QTest::addColumn<bool>("firstSaveFails");
    QTest::addColumn<bool>("quits");
    const int save = zelk_Dialog::kActionButton, cancel = zelk_Dialog::kCancelButton;
    QTest::newRow("Save, Save") << QList<int>{save, save} << false << true;
    QTest::newRow("Save, Cancel") << QList<int>{save, cancel} << false << false;
    // One answer is enough: the failure stops the quit before the second window is asked.
    QTest::newRow("a failed Save") << QList<int>{save} << true << false;
  }
  void quitSavesEachChangedWindowInTurn() {
    QFETCH(QList<int>, answers);
    QFETCH(bool, firstSaveFails);
    QFETCH(bool, quits);
    ShellRecorder rec;
    QTemporaryDir dir;
    std::vector<QPointer<win_Main>> windows;
    // Each file has a folder of its own, so that one folder can be removed below without touching
    // the other file.
    for (const QString name : {"a", "b"}) {
      QVERIFY(QDir(dir.path()).mkpath(name));
      const QString path = dir.filePath(name + QStringLiteral("/quit.qvrl"));
      QVERIFY(WriteShellDocument(path, {"7"}));
      windows.emplace_back(Open(path));
      QVERIFY(windows.back());
      // Hiding the details marks the window as changed and also alters what a save writes, so a
      // saved file can be told from an unsaved one by its bytes.
      ChooseFileSettings(windows.back(), true);
    }
    // The quit asks the windows in this order.
    const std::vector<zelk_DocWindow*> order = m_app->DocumentWindows();
    QCOMPARE(order.size(), size_t(2));
    // These turn null once the windows are deleted, which is how the test sees that a window has
    // closed.
    QPointer<zelk_DocWindow> first(order[0]), second(order[1]);
    const QString firstPath = first->GetFilePath(), secondPath = second->GetFilePath();
    const QByteArray secondBefore = ReadAll(secondPath);
    // Without its folder the file cannot be written, so the first save fails.
    if (firstSaveFails) QVERIFY(QDir(QFileInfo(firstPath).absolutePath()).removeRecursively());
    for (int answer : answers) rec.answers.push_back(zelk_Dialog::eButton(answer));
    const int ends = m_app->programEnds;

    m_app->Quit();
    // The second prompt may come only after the first save has finished, so the count is waited
    // for and not read at once.
    QTRY_COMPARE(rec.dialogs.size(), answers.size());
    if (quits) {
      QTRY_VERIFY(!first && !second);
      QCOMPARE(m_app->programEnds, ends + 1);
      QVERIFY(ReadAll(secondPath) != secondBefore);
    } else {
      // A cancelled prompt or a failed save calls off the whole quit, and the second window keeps
      // its changes.
      QTRY_VERIFY(!m_app->IsQuitting());
      QTest::qWait(20);
      QCOMPARE(m_app->programEnds, ends);
      QVERIFY(second && second->IsDirty());
      QCOMPARE(ReadAll(secondPath), secondBefore);
      // After Save, Cancel the first window was saved and has closed, so it is null. After a
      // failed save it stays open with its unsaved changes.
      QCOMPARE(bool(first), firstSaveFails);
    }
    QCOMPARE(rec.messages, firstSaveFails ? QStringList({qvlDocumentFileText::SaveProblemMessage()}) : QStringList());
  }

  void aNewDocumentFromAFileIsFinishedOnceItHasLoaded() {
    ShellRecorder rec;
    const QString path = Path(QStringLiteral("start.qvrl"));
    QVERIFY(WriteShellDocument(path, {"7"}));
    // The list lives as long as the shared application, so entries from earlier tests are dropped
    // first.
    m_app->finished.clear();
    m_app->CreateNewDocument(path);
    QTRY_COMPARE(m_app->finished.size(), size_t(1));
    QVERIFY(m_app->finished[0].first);
    QVERIFY(m_app->finished[0].second);  // its document was there
    // A file that does not load finishes nothing and leaves no window.
    m_app->CreateNewDocument(Path(QStringLiteral("missing.qvrl")));
    // Compared without waiting: the message about the missing file has to be there when the call
    // returns.
    QCOMPARE(rec.messages, QStringList({qvlDocumentFileText::LoadProblemMessage()}));
    // Leaves time for a late finish, which would make the size 2.
    QTest::qWait(20);
    QCOMPARE(m_app->finished.size(), size_t(1));
  }

  void theWindowReadsTheAliasesOfItsDocument() {
    ShellRecorder rec;
    const QString path = Path(QStringLiteral("aliases.qvrl"));
    QVERIFY(WriteShellDocument(path, {"7"}));
    win_Main* w = Open(path);
    QVERIFY(w);
    // Changed after the window took the document (as an import does).
    w->Document()->pStudentFieldAliases.Set(QStringLiteral("GENDER"), QStringLiteral("Sex"));
    const auto aliases = w->GetStudentFieldAliasesLookupDict();
    QVERIFY(aliases);
    // Set as "GENDER" and read as "gender": the lookup ignores case. It also finds a value set
    // after opening, so the window cannot rely on a copy taken earlier.
    QCOMPARE(aliases->Value(QStringLiteral("gender")), QStringLiteral("Sex"));
  }

  void aFailedSaveKeepsTheDocumentDirty() {
    ShellRecorder rec;
    const QString path = Path(QStringLiteral("b.qvrl"));
    QVERIFY(WriteShellDocument(path, {"7"}));
    win_Main* w = Open(path);
    QVERIFY(w);
    w->SetDirty(true);
    // The folder does not exist, so the save has to fail.
    rec.files.push_back(Path(QStringLiteral("no/such/folder/b.qvrl")));
    w->FileSaveAs();
    QTRY_COMPARE(rec.messages, QStringList({qvlDocumentFileText::SaveProblemMessage()}));
    QVERIFY(w->IsDirty());
    // The window takes over a new path only when the save succeeds; until then it still belongs to
    // the old file.
    QCOMPARE(w->GetFilePath(), path);
  }

  void theSavePromptsThreeAnswers_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("saved");
    QTest::newRow("Save") << int(zelk_Dialog::kActionButton) << true << true;
    QTest::newRow("Don't Save") << int(zelk_Dialog::kAlternateButton) << true << false;
    QTest::newRow("Cancel") << int(zelk_Dialog::kCancelButton) << false << false;
  }
  // Each row queues one answer before the window is closed, because the prompt is answered while
  // it is being asked.
  void theSavePromptsThreeAnswers() {
    QFETCH(int, answer);
    QFETCH(bool, closes);
    QFETCH(bool, saved);
    ShellRecorder rec;
    const QString path = Path(QStringLiteral("prompt.qvrl"));
    QVERIFY(WriteShellDocument(path, {"7"}));
    const QByteArray before = ReadAll(path);
    QPointer<win_Main> w = Open(path);
    QVERIFY(w);
    ChooseFileSettings(w, true);
    rec.answers.push_back(zelk_Dialog::eButton(answer));
    w->close();
    QCOMPARE(rec.dialogs, QStringList({"Do you want to save changes to your document \"prompt\"?"}));
    QCOMPARE(rec.explanations, QStringList({"If you don't save, your changes will be lost. "}));
    if (closes) {
      // With Save the window goes only after the file is written, so waiting for it to vanish also
      // makes the bytes below final.
      QTRY_VERIFY(!w);
    } else {
      QTest::qWait(20);
      QVERIFY(w && w->isVisible() && w->IsDirty());
    }
    // Only the Save row may change the file; both other answers must leave it byte for byte as it
    // was.
    QCOMPARE(ReadAll(path) != before, saved);
    QVERIFY(rec.messages.isEmpty());
  }

  void closingWhileBusy_data() {
    QTest::addColumn<bool>("dirty");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    // kNoButton marks a row in which no prompt is expected. It is not queued as an answer.
    QTest::newRow("clean closes at once") << false << int(zelk_Dialog::kNoButton) << true;
    QTest::newRow("dirty, Do Not Close") << true << int(zelk_Dialog::kActionButton) << false;
    QTest::newRow("dirty, Close and Lose All Changes") << true << int(zelk_Dialog::kAlternateButton) << true;
  }
  void closingWhileBusy() {
    QFETCH(bool, dirty);
    QFETCH(int, answer);
    QFETCH(bool, closes);
    ShellRecorder rec;
    const QString path = Path(QStringLiteral("busy.qvrl"));
    QVERIFY(WriteShellDocument(path, {"7"}));
    QPointer<win_Main> w = Open(path);
    QVERIFY(w);
    // The task loops until it is cancelled, so the window stays busy for as long as the test
    // needs.
    w->SetThreadedTask(BusyTask(w));
    if (dirty) w->SetDirty(true);
    if (answer != zelk_Dialog::kNoButton) rec.answers.push_back(zelk_Dialog::eButton(answer));

    // While busy, changing commands beep and change nothing.
    const int beeps = rec.beeps;
    w->DoUndo();
    w->DoSelectAll();
    w->Commands<qvlEditingWindowCommands>().DoFileSettings();
    // One beep for each of the three commands. File Settings has no responder here, so it has to
    // refuse before its window opens.
    QCOMPARE(rec.beeps, beeps + 3);
    m_app->UpdateMenus(w->MenuBar(), w);
    QVERIFY(!MenuBar1::Item(w->MenuBar(), QStringLiteral("FileSaveAs"))->isEnabled());
    QVERIFY(!MenuBar1::Item(w->MenuBar(), QStringLiteral("StudentsFind"))->isEnabled());

    w->close();
    if (dirty) {
      // A busy window asks a question of its own in place of the usual save prompt, since saving
      // is not possible until the task is done.
      QCOMPARE(rec.dialogs, QStringList({"There is a task still running on your document \"busy\", are you sure you "
                                         "want to close it and lose any changes?"}));
      QCOMPARE(rec.explanations, QStringList({"Changes cannot be saved unless the task is allowed to finish first. "}));
    } else {
      QVERIFY(rec.dialogs.isEmpty());
    }
    if (closes) {
      QTRY_VERIFY(!w);
    } else {
      QVERIFY(w && w->isVisible() && w->ThreadedTaskIsRunning());
      // The task does not end by itself, so it is taken from the window that stayed open.
      w->SetThreadedTask(nullptr);
    }
  }

  void aBadChecksumWarnsAndStillOpens() {
    ShellRecorder rec;
    const QString path = Path(QStringLiteral("edited.qvrl"));
    QVERIFY(WriteShellDocument(path, {"7"}));
    QByteArray bytes = ReadAll(path);
    // Both names have eight letters and the markup stays valid, so the stored checksum is all that
    // no longer fits.
    bytes.replace("<SchoolName>Lakeside</SchoolName>", "<SchoolName>Lakeview</SchoolName>");
    QVERIFY(WriteAll(path, bytes));
    win_Main* w = Open(path);
    QVERIFY(w);
    QCOMPARE(rec.messages.size(), 1);
    QCOMPARE(w->ControlBar()->SchoolName(), QStringLiteral("Lakeview"));
    // Opening with the warning does not count as a change to the document.
    QVERIFY(!w->IsDirty());
  }

  void aFileForANewerProgramLeavesNoWindow() {
    ShellRecorder rec;
    const QString path = Path(QStringLiteral("newer.qvrl"));
    QVERIFY(WriteShellDocument(path, {"7"}));
    QByteArray bytes = ReadAll(path);
    // replace does nothing when its text is absent, and the test would then open an ordinary file.
    // This check makes sure that there is something to replace.
    QVERIFY(bytes.contains("<qvlMinimumVersionRequired>\n<Major>2</Major>"));
    bytes.replace("<qvlMinimumVersionRequired>\n<Major>2</Major>", "<qvlMinimumVersionRequired>\n<Major>9</Major>");
    QVERIFY(WriteAll(path, bytes));
    // Open is not used, because it waits for a window that holds its document, and here there must
    // be none.
    m_app->OpenDocumentEvent(path);
    // Two messages are expected, and the general one about loading comes last.
    QTRY_COMPARE(rec.messages.size(), 2);
    QCOMPARE(rec.messages.last(), qvlDocumentFileText::LoadProblemMessage());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_VERIFY(m_app->DocumentWindows().empty());
  }

  void openRefusesOtherFilesAndReusesOpenWindows() {
    ShellRecorder rec;
    const QString text = Path(QStringLiteral("notes.txt"));
    QVERIFY(WriteAll(text, "hello"));
    m_app->OpenDocumentEvent(text);
    // The file is refused before any window is made, so nothing has to be waited for.
    QCOMPARE(rec.messages, QStringList({"Cannot recognize file format."}));
    QVERIFY(m_app->DocumentWindows().empty());

    const QString path = Path(QStringLiteral("twice.qvrl"));
    QVERIFY(WriteShellDocument(path, {"7"}));
    win_Main* w = Open(path);
    QVERIFY(w);
    // The same path a second time must lead to the window already open, so the count stays 1.
    m_app->OpenDocumentEvent(path);
    QCOMPARE(m_app->DocumentWindows().size(), size_t(1));
  }

  void theOpenDialogStartsWhereTheLastDocumentCameFrom() {
    ShellRecorder rec;
    // A folder different from the one the other tests use, so the last check cannot pass because
    // of a folder remembered from them.
    QTemporaryDir other;
    const QString path = QDir(other.path()).filePath(QStringLiteral("elsewhere.qvrl"));
    QVERIFY(WriteShellDocument(path, {"7"}));
    // Only one file is queued: the first dialog gets it, and the second finds the queue empty,
    // which counts as a cancel.
    rec.files.push_back(path);
    QVERIFY(m_app->DoOpenFile());
    QTRY_VERIFY(WindowFor(path));
    QVERIFY(!m_app->DoOpenFile());  // cancelled
    QCOMPARE(rec.fileRequests, QStringList({"Select a document to open", "Select a document to open"}));
    // The folder offered by the second, cancelled dialog is that of the document opened by the
    // first.
    QCOMPARE(rec.folders.last(), other.path());
  }

  void hiddenSectionDetailsBlockEditing() {
    ShellRecorder rec;
    const QString path = Path(QStringLiteral("hidden.qvrl"));
    QVERIFY(WriteShellDocument(path, {"7"}));
    win_Main* w = Open(path);
    QVERIFY(w);
    ChooseFileSettings(w, true);
    QVERIFY(w->IsHidingSectionDetails());
    auto section = w->Canvas()->GetSectionForCurrentPage(2);  // the empty one
    QVERIFY(section && section->DetailsMasked());
    w->Canvas()->SelectObjectAndMakeVisible(section, false, false);
    // The double click acts on the selected object, so the section is selected first.
    w->DoDoubleClick();
    w->Commands<qvlEditingWindowCommands>().DoMakeSelectedSectionDependentOnly();
    // Both ways into the section are refused with the same message, one entry for each, and the
    // section count below shows that nothing was removed.
    QCOMPARE(rec.messages, QStringList({"Editing sections has been disabled for this file.",
                                        "Editing sections has been disabled for this file."}));
    QCOMPARE(w->Canvas()->CountSectionsForCurrentPage(), 2u);
  }

  void makingASectionDependentOnly() {
    ShellRecorder rec;
    const QString path = Path(QStringLiteral("dependent.qvrl"));
    QVERIFY(WriteShellDocument(path, {"7"}));
    win_Main* w = Open(path);
    QVERIFY(w);
    auto full = w->Canvas()->GetSectionForCurrentPage(1);
    w->Canvas()->SelectObjectAndMakeVisible(full, false, false);
    m_app->UpdateMenus(w->MenuBar(), w);
    // The command is offered even for a section that holds students; the refusal comes only when
    // it is run.
    QVERIFY(MenuBar1::Item(w->MenuBar(), QStringLiteral("SectionsMakeSelectedSectionDependentOnly"))->isEnabled());
    w->Commands<qvlEditingWindowCommands>().DoMakeSelectedSectionDependentOnly();
    QCOMPARE(rec.messages, QStringList({"A section must be empty before being made dependent only."}));

    auto empty = w->Canvas()->GetSectionForCurrentPage(2);
    w->Canvas()->SelectObjectAndMakeVisible(empty, false, false);
    w->Commands<qvlEditingWindowCommands>().DoMakeSelectedSectionDependentOnly();
    // The question is in messages because the recorder's Confirm logs it there, and its default
    // answer is yes.
    QCOMPARE(rec.messages.last(), QStringLiteral("Are you sure you want to make the selected section dependent only?"));
    // A section made dependent only leaves the page, so the count falls from 2 to 1, and the undo
    // brings it back.
    QCOMPARE(w->Canvas()->CountSectionsForCurrentPage(), 1u);
    QVERIFY(w->IsDirty());
    w->DoUndo();
    QCOMPARE(w->Canvas()->CountSectionsForCurrentPage(), 2u);

    // A document for the schedule side never offers the command.
    w->Document()->pExportWillBeForScheduleSide = true;
    // Selected again, so that the disabled item cannot be explained by an empty selection.
    w->Canvas()->SelectObjectAndMakeVisible(empty, false, false);
    m_app->UpdateMenus(w->MenuBar(), w);
    QVERIFY(!MenuBar1::Item(w->MenuBar(), QStringLiteral("SectionsMakeSelectedSectionDependentOnly"))->isEnabled());
  }

  void doubleClickOnAGroupRenamesItUndoably() {
    ShellRecorder rec;
    const QString path = Path(QStringLiteral("rename.qvrl"));
    QVERIFY(WriteShellDocument(path, {"7"}));
    win_Main* w = Open(path);
    QVERIFY(w);
    auto group = w->Canvas()->GetGroupForPage(1, 1);
    QVERIFY(group);
    w->Canvas()->SelectObjectAndMakeVisible(group, false, false);
    QString asked;
    // Plays the person at the editor: it notes the title and the name offered, types a new name
    // and accepts with true.
    win_SimpleFieldEdit::SetResponder([&asked](win_SimpleFieldEdit& editor) {
      asked = editor.windowTitle() + QLatin1Char('|') + editor.Value();
      editor.SetValue(QStringLiteral("Red Team"));
      return true;
    });
    w->DoDoubleClick();
    win_SimpleFieldEdit::SetResponder({});
    QCOMPARE(asked, QStringLiteral("Edit Group Name|Group"));
    QCOMPARE(group->GetGroupName(), QStringLiteral("Red Team"));
    QVERIFY(w->IsDirty());
    m_app->UpdateMenus(w->MenuBar(), w);
    // The menu names the step that would be undone, so the text shows that the rename was recorded
    // under its own title.
    QCOMPARE(MenuBar1::Item(w->MenuBar(), QStringLiteral("EditUndo"))->text(), QStringLiteral("Undo Edit Group Name"));
    w->DoUndo();
    // The group is fetched from the canvas again, so the check is on what the page holds after the
    // undo and not on an older pointer.
    QCOMPARE(w->Canvas()->GetGroupForPage(1, 1)->GetGroupName(), QStringLiteral("Group"));
  }

  void helpOpensTheLocalPagesOrSaysWhy() {
    ShellRecorder rec;
    const QDir programFolder(QCoreApplication::applicationDirPath());
    const QString index = programFolder.filePath(QStringLiteral("Resources/html_Help/index.html"));
    // A help page left by an earlier run would hide the failure that is tested first.
    QFile::remove(index);
    m_app->ShowHelp();
    QCOMPARE(rec.messages, QStringList({"There was a problem with the help files (2)."}));
    QVERIFY(programFolder.mkpath(QStringLiteral("Resources/html_Help")));
    QVERIFY(WriteAll(index, "<html></html>"));
    m_app->ShowHelp();
    // The recorder takes the link, so no browser opens. It must be a local file address for the
    // page next to the program.
    QCOMPARE(rec.urls, QList<QUrl>({QUrl::fromLocalFile(index)}));
    // Removed again so that the program folder holds no made-up help page after the test.
    QFile::remove(index);
  }
};

// Adds the class to the shared registry before main starts. The moc output is included below
// because a class with Q_OBJECT declared in a .cpp file needs it in the same file.
QVL_TEST_CLASS(tst_AppShell)
#include "tst_AppShell.moc"
