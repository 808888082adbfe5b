// The export commands of the document window: the options, the preview and
// its line ending, the save dialogs (a cancelled one skips only its file),
// the refusal for a file that hides section details, and the class list's
// choices.

#include "AppTestUtil.h"
#include "MenuBar1.h"
#include "TestRunner.h"
#include "qvlExportFiles.h"
#include "win_ExportClassListOptions.h"
#include "win_ExportOptions.h"
#include "win_ExportPreview.h"
#include "qvlExportWindowCommands.h"
#include "win_Main.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace {

// Page "7" of the shell document (ENG.1 with students 1 and 2, MAT.1 empty)
// and an empty page "8".
std::unique_ptr<win_Main> Window() {
  auto w = std::make_unique<win_Main>();
  w->SetDocument(ShellDocument({"7", "8"}));
  // The document starts unmodified.
  w->SetDirty(false);
  return w;
}

// A file that cannot be opened yields a marker instead of nothing, so a file never written is told
// apart from one written empty.
QByteArray Read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// One row for each section of page "7": the page name appears as the grade level and 3 as the
// maximum enrollment. The empty page "8" adds no row. Lines end in LF; a test that expects another
// ending converts the text.
const QByteArray kSectionsLF =
    "Course_Number\tSection_Number\tTermid\tSchoolid\tGrade_Level\tExpression\tDependent_Secs\tRoom\tTeacher\t"
    "Maxenrollment\tHouse\tTeam\n"
    "ENG\t1\t\t\t7\t\t\t\t\t3\t\t\n"
    "MAT\t1\t\t\t7\t\t\t\t\t3\t\t\n";
// One row for each student in ENG.1. The shell's students have no student number, so the two rows
// are identical.
const QByteArray kCCLF =
    "Course_Number\tSection_Number\tTermid\tExpression\tStudent_Number\tDateenrolled\tDateleft\n"
    "ENG\t1\t\t\t\t\t\n"
    "ENG\t1\t\t\t\t\t\n";

}  // namespace

class ExportCommandsTest : public QObject {
  Q_OBJECT

  QTemporaryDir m_dir;

 private Q_SLOTS:
  // The responders are static and may capture locals of a finished test, so they are removed after
  // each one.
  void cleanup() {
    win_ExportOptions::SetResponder({});
    ExportPreviewWindow::SetResponder({});
    win_ExportClassListOptions::SetResponder({});
  }

  void menuItemsAreEnabled() {
    auto w = Window();
    w->EnableMenuItems(w->MenuBar());
    QVERIFY(MenuBar1::Item(w->MenuBar(), QStringLiteral("FileExport"))->isEnabled());
    QVERIFY(MenuBar1::Item(w->MenuBar(), QStringLiteral("FileExportClassList"))->isEnabled());
  }

  void exportThroughOptionsPreviewAndSaveDialogs() {
    ShellRecorder rec;
    auto w = Window();
    QStringList listed;
    win_ExportOptions::SetResponder([&](win_ExportOptions& d) {
      listed << d.windowTitle();
      for (int i = 0; i < d.lb_Grades->topLevelItemCount(); ++i) {
        const auto* row = d.lb_Grades->topLevelItem(i);
        // Column 1 holds the grade and column 0 the check box, so a ticked grade 7 is noted as
        // "7+".
        listed << row->text(1) + (row->checkState(0) == Qt::Checked ? "+" : "-");
      }
      // Unticks grade 8. Its page is empty, so the expected counts stay at 2 and 2.
      d.lb_Grades->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
      // Accepts only if the dependent-sections box starts unticked. A different default would
      // cancel the export and fail the checks below.
      return !d.cb_OnlyDependent->isChecked();
    });
    QString info, tabs;
    ExportPreviewWindow::SetResponder([&](ExportPreviewWindow& p) {
      info = p.l_ExportSelectionInfo->text();
      // The cast to a reference throws if the wrong kind of preview opens. The sections list and
      // the tabs belong to the derived window, while the CC list and the line ending are in the
      // base.
      auto& two = dynamic_cast<win_ExportPreview&>(p);
      tabs = two.TabPanel1->tabText(0) + QLatin1Char('|') + two.TabPanel1->tabText(1);
      // Wrong row counts cancel the preview, so no files are written and the comparisons below
      // fail.
      if (two.lb_SectionsRecords->model()->rowCount() != 2 || p.lb_CCRecords->model()->rowCount() != 2) return false;
      p.pop_LineEndings->setCurrentText(QStringLiteral("LF"));
      return true;
    });
    const QString sections = m_dir.filePath(QStringLiteral("s.txt")), cc = m_dir.filePath(QStringLiteral("c.txt"));
    // Answers to the save dialogs in the order they are asked: sections first, then CC.
    rec.files = {sections, cc};
    QVERIFY(w->HandleMenuItem(QStringLiteral("FileExport")));
    QCOMPARE(listed, QStringList({"Export Options", "7+", "8+"}));
    QCOMPARE(info, QStringLiteral("2 Section records, 2 CC records."));
    QCOMPARE(tabs, QStringLiteral("Sections|CC"));
    QCOMPARE(rec.suggestedNames, QStringList({"SectionsExport.txt", "CCExport.txt"}));
    QCOMPARE(Read(sections), kSectionsLF);
    QCOMPARE(Read(cc), kCCLF);
    QVERIFY(rec.messages.isEmpty());
  }

  void cancelledSectionsFileStillAsksForCC() {
    ShellRecorder rec;
    auto w = Window();
    win_ExportOptions::SetResponder([](win_ExportOptions&) { return true; });
    ExportPreviewWindow::SetResponder([](ExportPreviewWindow&) { return true; });
    const QString cc = m_dir.filePath(QStringLiteral("cc-only.txt"));
    // An empty name is a cancelled save dialog. Only the sections file is skipped; the CC file
    // must still be asked for and written.
    rec.files = {QString(), cc};
    w->Commands<qvlExportWindowCommands>().DoExport();
    QCOMPARE(rec.suggestedNames, QStringList({"SectionsExport.txt", "CCExport.txt"}));
    // This responder leaves the line ending alone, so the file has the default CR. The expected
    // text is the LF version with each "\n" replaced.
    QCOMPARE(Read(cc), QByteArray(kCCLF).replace('\n', '\r'));
  }

  void cancelledPreviewWritesNothing() {
    ShellRecorder rec;
    auto w = Window();
    win_ExportOptions::SetResponder([](win_ExportOptions&) { return true; });
    ExportPreviewWindow::SetResponder([](ExportPreviewWindow&) { return false; });
    w->Commands<qvlExportWindowCommands>().DoExport();
    QVERIFY(rec.fileRequests.isEmpty());
  }

  void failedWriteEndsTheExportWithItsReason() {
    ShellRecorder rec;
    auto w = Window();
    win_ExportOptions::SetResponder([](win_ExportOptions&) { return true; });
    ExportPreviewWindow::SetResponder([](ExportPreviewWindow&) { return true; });
    // The folder "missing" does not exist, so the file cannot be created.
    const QString bad = m_dir.filePath(QStringLiteral("missing/SectionsExport.txt"));
    rec.files = {bad, m_dir.filePath(QStringLiteral("never.txt"))};
    w->Commands<qvlExportWindowCommands>().DoExport();
    QCOMPARE(rec.messages.size(), 1);
    QVERIFY(rec.messages[0].contains(bad));
    // Unlike a cancelled dialog, a failed write stops the export: the second name is never asked
    // for.
    QCOMPARE(rec.fileRequests.size(), 1);
  }

  void scheduleSidePreview() {
    ShellRecorder rec;
    auto w = Window();
    // This flag turns the export into a single ScheduleCC file in place of the sections and CC
    // pair.
    w->Document()->pExportWillBeForScheduleSide = true;
    win_ExportOptions::SetResponder([](win_ExportOptions&) { return true; });
    QString title;
    ExportPreviewWindow::SetResponder([&](ExportPreviewWindow& p) {
      // Only members of the base preview window are used, since this export has no sections list.
      title = p.windowTitle() + QLatin1Char('|') + p.l_ExportSelectionInfo->text();
      return true;
    });
    const QString out = m_dir.filePath(QStringLiteral("sched.txt"));
    rec.files = {out};
    w->Commands<qvlExportWindowCommands>().DoExport();
    QCOMPARE(title, QStringLiteral("Export Preview (ScheduleCC)|2 ScheduleCC records."));
    QCOMPARE(rec.suggestedNames, QStringList({"ScheduleCCExport.txt"}));
    // The student IDs 1 and 2 are written here, and each line ends in the default CR.
    QCOMPARE(Read(out), QByteArray("StudentID\tCourse_Number\tSectionID\tTermID\tDateEnrolled\tDateLeft\tStudYear\r"
                                   "1\tENG\t\t\t\t\t\r"
                                   "2\tENG\t\t\t\t\t\r"));
  }

  void refusedWhenSectionDetailsAreHidden() {
    // Both commands must refuse in the same way, each with a fresh window and recorder so that
    // exactly one message is expected.
    for (const char* item : {"FileExport", "FileExportClassList"}) {
      ShellRecorder rec;
      auto w = Window();
      w->Document()->pFileSettings.SetHideSectionDetails(true);
      bool asked = false;
      // The assignment both notes that the dialog was shown and accepts it. The refusal has to
      // come before any options are asked for.
      win_ExportOptions::SetResponder([&](win_ExportOptions&) { return asked = true; });
      win_ExportClassListOptions::SetResponder([&](win_ExportClassListOptions&) { return asked = true; });
      QVERIFY(w->HandleMenuItem(QString::fromLatin1(item)));
      QCOMPARE(rec.messages, QStringList({"Exporting has been disabled for this file."}));
      QVERIFY(!asked);
      QVERIFY(rec.fileRequests.isEmpty());
    }
  }

  void classListDialogOpensWithItsDefaults() {
    win_ExportClassListOptions d;
    QCOMPARE(d.windowTitle(), QStringLiteral("Export Class List"));
    QCOMPARE(d.GetChoice(), 2);
    QCOMPARE(d.rb_Choice[2]->text(), QStringLiteral("Selected Sections (Currently showing grade(s))"));
    QCOMPARE(d.GetEOL(), QStringLiteral("CR"));
    // With -1 the choice still reads 2, while 0 below is taken over as given.
    d.SetChoice(-1);
    QCOMPARE(d.GetChoice(), 2);
    d.SetChoice(0);
    QCOMPARE(d.GetChoice(), 0);
  }

  void classListOfTheChosenSections() {
    ShellRecorder rec;
    auto w = Window();
    // Nothing selected: the message, and no file asked for.
    win_ExportClassListOptions::SetResponder([](win_ExportClassListOptions&) { return true; });
    // The dialog is accepted with its default choice 2, the selected sections, so the empty
    // selection is only reported after the dialog.
    w->Commands<qvlExportWindowCommands>().FileExportClassList_Action();
    QCOMPARE(rec.messages, QStringList({"No sections are selected."}));
    QVERIFY(rec.fileRequests.isEmpty());

    win_ExportClassListOptions::SetResponder([](win_ExportClassListOptions& d) {
      // Nothing is selected on the canvas in this run either, yet choice 0 lists students.
      d.SetChoice(0);
      d.pop_LineEndings->setCurrentText(QStringLiteral("CR+LF"));
      return true;
    });
    const QString out = m_dir.filePath(QStringLiteral("list.txt"));
    rec.files = {out};
    w->Commands<qvlExportWindowCommands>().FileExportClassList_Action();
    // One name in the list shows that the first run never reached a save dialog.
    QCOMPARE(rec.suggestedNames, QStringList({"Untitled Class List.txt"}));
    // Both students of ENG.1 are listed; MAT.1 is empty and adds no line. Each line ends in the
    // chosen CR+LF.
    QCOMPARE(Read(out), QByteArray("Student_Number\tLast_Name\tFirst_Name\tRoom\tTeachers.Last_Name\t"
                                   "Teachers.First_Name\r\n"
                                   "\tLast1\tFirst1\t\t\r\n"
                                   "\tLast2\tFirst2\t\t\r\n"));
  }
};

QVL_TEST_CLASS(ExportCommandsTest)
#include "tst_ExportCommands.moc"
