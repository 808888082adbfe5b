// The versions in the document window: the File menu items, "Save
// Version..." asking for the name, and the versions window's list and
// buttons driving the versions commands, the comparisons shown in the text
// report window.

#include "AppTestUtil.h"
#include "MenuBar1.h"
#include "TestRunner.h"
#include "qvlVersion.h"
#include "qvlVersionCommands.h"
#include "win_Main.h"
#include "win_SimpleFieldEdit.h"
#include "win_TextReport.h"
#include "win_Versions.h"

#include <QAction>
#include <QPushButton>
#include <QTest>

namespace {

// Stands in for the user in both tests: the constructor installs responders that name a version
// from a queue and record each text report's title and text. They capture this, so the object must
// stay in place while windows are used. The destructor clears them, and also the win_Versions
// responder that a test sets itself, so no later test runs a lambda whose captured locals are
// gone.
struct Answers {
  QStringList names;  // what the name editor is answered, one a time
  QStringList titles, texts;
  Answers() {
    win_SimpleFieldEdit::SetResponder([this](win_SimpleFieldEdit& e) {
      // An empty queue returns false, which the save test relies on as a cancelled name; takeFirst
      // also needs a non-empty list.
      if (names.isEmpty()) return false;
      e.SetValue(names.takeFirst());
      return true;
    });
    win_TextReport::SetResponder([this](win_TextReport& w) {
      titles << w.windowTitle();
      texts << w.ReportText();
      return true;
    });
  }
  ~Answers() {
    win_SimpleFieldEdit::SetResponder({});
    win_TextReport::SetResponder({});
    win_Versions::SetResponder({});
  }
};

}  // namespace

class VersionsWindowTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Drives the window through menu item names. The one queued name is used up by the first save,
  // so the second save meets an empty queue and the count stays at 1.
  void menuItemsSaveAndOpenTheWindow() {
    ShellRecorder rec;
    Answers answers;
    auto w = std::make_unique<win_Main>();
    w->SetDocument(ShellDocument({"7"}));
    w->EnableMenuItems(w->MenuBar());
    QAction* versions = MenuBar1::Item(w->MenuBar(), QStringLiteral("FileVersions"));
    QAction* save = MenuBar1::Item(w->MenuBar(), QStringLiteral("FileSaveVersion"));
    QVERIFY(versions && save);
    QCOMPARE(versions->text(), QStringLiteral("Versions..."));
    QCOMPARE(save->text(), QStringLiteral("Save Version..."));
    QCOMPARE(save->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S));
    QVERIFY(versions->isEnabled() && save->isEnabled());

    answers.names << QStringLiteral("Monday");
    QVERIFY(w->HandleMenuItem(QStringLiteral("FileSaveVersion")));
    qvlDocument& document = *w->Document();
    QCOMPARE(document.pVersions->Count(), qint64(1));
    QCOMPARE(document.pVersions->Items()[0]->name, QStringLiteral("Monday"));
    w->EnableMenuItems(w->MenuBar());
    QCOMPARE(MenuBar1::Item(w->MenuBar(), QStringLiteral("EditUndo"))->text(), QStringLiteral("Undo Save Version"));
    // Cancelling the name saves nothing.
    QVERIFY(w->HandleMenuItem(QStringLiteral("FileSaveVersion")));
    QCOMPARE(document.pVersions->Count(), qint64(1));

    // Starts at -1 so that a responder that never ran cannot pass for a row count.
    int rows = -1;
    QString placed;
    win_Versions::SetResponder([&](win_Versions& window) {
      rows = window.CountRows();
      placed = window.CellText(0, 3);
    });
    QVERIFY(w->HandleMenuItem(QStringLiteral("FileVersions")));
    QCOMPARE(rows, 1);
    QCOMPARE(placed, QStringLiteral("2"));  // the two students of ENG.1
  }

  // Works the buttons of a directly built window in one sequence, where each step depends on the
  // rows and document state left by the one before.
  void windowButtons() {
    ShellRecorder rec;
    Answers answers;
    auto document = ShellDocument({"7"});
    int changes = 0;
    win_Versions window(*document, [&] { ++changes; });
    QCOMPARE(window.CountRows(), 0);
    QVERIFY(!window.b_Restore->isEnabled());
    QVERIFY(!window.b_CompareTwo->isEnabled());

    answers.names << QStringLiteral("Monday") << QStringLiteral("Tuesday");
    window.b_Save->click();
    QCOMPARE(window.CountRows(), 1);
    QCOMPARE(window.CellText(0, 0), QStringLiteral("Monday"));
    QCOMPARE(window.CellText(0, 2), qvlVersions::LoginName());
    auto* canvas = static_cast<qvlCanvas*>(document->Canvas());
    // The student is moved between the two saves, so the versions differ by one move from ENG.1 to
    // MAT.1.
    const auto eng = canvas->GetSectionForPage(1, 1);
    const auto student = eng->GetStudent(1);
    const qint64 id = student->GetStudentID();
    eng->RemoveObject(1);
    canvas->GetSectionForPage(1, 2)->AddObject(student);  // into MAT.1
    window.b_Save->click();
    QCOMPARE(window.CountRows(), 2);

    window.SelectRows({0, 1});
    QVERIFY(window.b_CompareTwo->isEnabled());
    QVERIFY(!window.b_Restore->isEnabled());
    window.b_CompareTwo->click();
    QCOMPARE(answers.titles, QStringList{QStringLiteral("Comparison of \"Monday\" with \"Tuesday\"")});
    // arg replaces both %1 marks with the same id: an id of 5 would give "Last5,First5: ENG.1 ->
    // MAT.1".
    QVERIFY(answers.texts[0].contains(
        QStringLiteral("\tStudents who moved:\n\t\tLast%1,First%1: ENG.1 -> MAT.1\n").arg(id)));

    // This selection serves the comparison, the restore and the rename, so row 0 has to remain
    // selected after the restore.
    window.SelectRows({0});
    window.b_CompareWithCurrent->click();
    QCOMPARE(answers.titles.last(), QStringLiteral("Comparison of \"Monday\" with \"current\""));
    window.b_Restore->click();
    // Both pointers were taken before the restore, so this passes only if the same student object
    // is back in the same section object, not a copy.
    QCOMPARE(eng->PositionOf(student.get()) > 0, true);
    QCOMPARE(canvas->GetUndoMenuText(), QStringLiteral("Restore Version"));

    answers.names << QStringLiteral("First try");
    window.b_Rename->click();
    QCOMPARE(window.CellText(0, 0), QStringLiteral("First try"));
    window.SelectRows({1});
    window.b_Delete->click();
    QCOMPARE(window.CountRows(), 1);
    // The two comparisons must not call the change callback: 2 + 1 + 1 + 1 = 5.
    QCOMPARE(changes, 5);  // two saves, the restore, the rename, the delete
    QVERIFY(rec.messages.isEmpty());
  }
};

QVL_TEST_CLASS(VersionsWindowTest)
#include "tst_VersionsWindow.moc"
