// The report windows: the text report window's save (the offered name, the
// text written, a failed write named with its reason, a cancelled dialog),
// print to PDF and copy; the admin report command and its refusal; the
// counts window; the field chooser; the floating section information with
// its modes and hidden details; the balance view following changes.

#include "AppTestUtil.h"
#include "MenuBar1.h"
#include "TestRunner.h"
#include "qvlAdminReport.h"
#include "qvlGlobals.h"
#include "win_Balance.h"
#include "win_FloatingSectionInfo.h"
#include "qvlPlacementWindowCommands.h"
#include "qvlReportWindowCommands.h"
#include "win_Main.h"
#include "win_SelectFieldsForSectionInfoStats.h"
#include "win_TeamCounts.h"
#include "win_TextReport.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QListView>
#include <QToolButton>
#include <QTreeWidget>
#include <QPushButton>

namespace {

// Builds the window that the tests start from: a shell document with the pages 7 and 8. The caller
// owns it, so the window and its document go away when the test returns, also after a failed
// check.
std::unique_ptr<win_Main> Window() {
  auto w = std::make_unique<win_Main>();
  w->SetDocument(ShellDocument({"7", "8"}));
  // Cleared so that a later IsDirty() answers for what the test itself did, not for the loading of
  // the document.
  w->SetDirty(false);
  return w;
}

// A file that cannot be opened gives the text "<missing>" instead of empty bytes, so a file that
// was never written cannot pass for an empty one, and a failed comparison shows the reason.
QByteArray Read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Collects the title and text of each text report shown while it lives. The responder answers in
// place of the person, so a report command returns at once and the lists can be checked on the
// next line.
struct ShownReport {
  QStringList titles;
  QStringList texts;
  ShownReport() {
    // The lambda holds this object's address, so the object has to stay where it was made: a copy
    // would leave the responder filling the lists of the first one.
    win_TextReport::SetResponder([this](win_TextReport& w) {
      titles << w.windowTitle();
      texts << w.ReportText();
      return true;
    });
  }
  // The responder is static and outlives this object. Left in place, the next report would write
  // into destroyed lists.
  ~ShownReport() { win_TextReport::SetResponder({}); }
};

}  // namespace

// The tests share one temporary folder and keep apart by using different file names in it. Windows
// and recorders are made afresh in each test.
class ReportWindowsTest : public QObject {
  Q_OBJECT

  QTemporaryDir m_dir;

 private Q_SLOTS:
  // Qt Test runs this after each test function, also when a failed check made it return early. The
  // responders capture locals of the test by reference, so one that stayed set would reach into a
  // dead stack frame during the next test.
  void cleanup() {
    win_SelectFieldsForSectionInfoStats::SetResponder({});
    win_TextReport::SetPrintResponder({});
  }

  void textReportSavesWholeTextUnderTheOfferedName() {
    ShellRecorder rec;
    win_TextReport report;
    const QString text = QStringLiteral("No Changes for GradeLevel(s): 7\n") + qvlReports::ReportSeparator() + "\n";
    report.SetReport(QStringLiteral("Admin Modification Report"), text);
    QCOMPARE(report.ta_ReportData->toPlainText(), text);
    const QString path = m_dir.filePath(QStringLiteral("admin.txt"));
    // The answer for the save dialog, which has to be in place before the click because the click
    // runs the whole save.
    rec.files = {path};
    QTest::mouseClick(report.b_SaveToFile, Qt::LeftButton);
    // Compares raw bytes, so a byte order mark or changed line ends would fail here.
    QCOMPARE(Read(path), text.toUtf8());
    QCOMPARE(rec.suggestedNames.size(), 1);
    // The offered name ends in the current time, so it is checked in parts: the start, the ending
    // and the length. 26 characters of title, 19 of date and time and 4 of ".txt" make 49.
    QVERIFY(rec.suggestedNames[0].startsWith(QStringLiteral("Admin_Modification_Report_")));
    QVERIFY(rec.suggestedNames[0].endsWith(QStringLiteral(".txt")));
    QCOMPARE(rec.suggestedNames[0].size(), QStringLiteral("Admin_Modification_Report_2025-03-07-14-05-09.txt").size());
    QVERIFY(rec.messages.isEmpty());

    // Cancelled: nothing written, nothing said.
    rec.files = {QString()};
    // False stands for a cancelled dialog as well as for a failed write. The messages tell the two
    // apart, which is why both cases check them.
    QVERIFY(!report.SaveToFile());
    QVERIFY(rec.messages.isEmpty());

    // A file that cannot be written: the message names it and says why.
    const QString bad = m_dir.filePath(QStringLiteral("missing/admin.txt"));
    // The folder "missing" was never made, so opening the file fails whatever rights the user
    // running the tests has.
    rec.files = {bad};
    QVERIFY(!report.SaveToFile());
    QCOMPARE(rec.messages.size(), 1);
    QVERIFY2(rec.messages[0].contains(bad), qPrintable(rec.messages[0]));
  }

  void textReportPrintsToPdfAndCopies() {
    ShellRecorder rec;
    win_TextReport report;
    QString text;
    for (int i = 0; i < 200; ++i) text += QStringLiteral("\t\tLine %1\n").arg(i);
    report.SetReport(QStringLiteral("Report"), text);
    const QString pdf = m_dir.filePath(QStringLiteral("report.pdf"));
    // Takes the place of the print dialog: true means accepted. Sending the output to a PDF file
    // lets the test run without a printer.
    win_TextReport::SetPrintResponder([&](QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
      return true;
    });
    QVERIFY(report.Print());
    QVERIFY(Read(pdf).startsWith("%PDF-"));
    // A cancelled print dialog prints nothing.
    const QString never = m_dir.filePath(QStringLiteral("never.pdf"));
    // The output file is set before the responder declines, so the missing file shows that Print()
    // stopped at the refusal and not for want of a place to write.
    win_TextReport::SetPrintResponder([&](QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(never);
      return false;
    });
    QVERIFY(!report.Print());
    QVERIFY(!QFile::exists(never));

    QTest::mouseClick(report.b_CopyAllToClipboard, Qt::LeftButton);
    // The text has leading tabs and 200 lines. Equality shows that the copy takes the whole of it
    // and leaves the tabs as they are.
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
  }

  void adminReportCommandAndItsRefusal() {
    ShellRecorder rec;
    ShownReport shown;
    auto w = Window();
    // The enabled states are worked out by this call, so it comes before the items are looked at.
    w->EnableMenuItems(w->MenuBar());
    for (const char* item :
         {"ViewShowAdminModificationReport", "ViewShowHouseCounts", "ViewShowTeamCounts", "ViewShowBalance"})
      QVERIFY2(MenuBar1::Item(w->MenuBar(), QString::fromUtf8(item))->isEnabled(), item);
    QVERIFY(w->HandleMenuItem(QStringLiteral("ViewShowAdminModificationReport")));
    QCOMPARE(shown.titles, QStringList{QStringLiteral("Admin Modification Report")});
    // One block for each page in page order, closed by a separator line. Pages without changes are
    // still listed.
    QCOMPARE(shown.texts[0], QStringLiteral("No Changes for GradeLevel(s): 7\n") + qvlReports::ReportSeparator() +
                                 QStringLiteral("\nNo Changes for GradeLevel(s): 8\n") + qvlReports::ReportSeparator() +
                                 QStringLiteral("\n"));

    w->Document()->pFileSettings.SetHideSectionDetails(true);
    // The command returns true although it refuses: the result says that the item was handled, not
    // that a report came up. The unchanged count of titles shows that none did.
    QVERIFY(w->HandleMenuItem(QStringLiteral("ViewShowAdminModificationReport")));
    QCOMPARE(shown.titles.size(), 1);
    QCOMPARE(rec.messages, QStringList{QStringLiteral("Viewing section details has been disabled for this file.")});
  }

  void countsWindowShowsThePage() {
    ShellRecorder rec;
    auto w = Window();
    QVERIFY(w->HandleMenuItem(QStringLiteral("ViewShowHouseCounts")));
    win_TeamCounts* counts = w->Commands<qvlReportWindowCommands>().CountsWindow();
    QVERIFY(counts);
    QCOMPARE(counts->windowTitle(), QStringLiteral("House Counts"));
    QCOMPARE(counts->lb_Counts->headerItem()->text(0), QStringLiteral("House"));
    // Neither sections nor students have a house: one row "(none)".
    QCOMPARE(counts->RowCount(), 1);
    const int row = counts->FindRowWithName(QStringLiteral("(none)"));
    QCOMPARE(row, 0);
    QStringList cells;
    // The name is in column 0, so the values compared start at column 1. The empty third value is
    // expected and differs from a "0".
    for (int c = 1; c < 6; ++c) cells << counts->Cell(row, c);
    QCOMPARE(cells, (QStringList{"2", "6", "", "2", "5"}));
    QVERIFY(w->HandleMenuItem(QStringLiteral("ViewShowTeamCounts")));
    // The second command uses the same window again, so its title and its first heading have to
    // change in place.
    QCOMPARE(w->Commands<qvlReportWindowCommands>().CountsWindow(), counts);
    QCOMPARE(counts->windowTitle(), QStringLiteral("Team Counts"));
    QCOMPARE(counts->lb_Counts->headerItem()->text(0), QStringLiteral("Team"));
    // Rows count from 0, as "(none)" above shows, so a name that is not found gives -1.
    QCOMPARE(counts->FindRowWithName(QStringLiteral("Red")), -1);
  }

  void fieldChooserStoresTheChoice() {
    ShellRecorder rec;
    auto w = Window();
    qvlDocument* doc = w->Document();
    // The blank last entry must not reach the list: three fields go in and two are offered.
    doc->pStudentFields = QStringList{QStringLiteral("GENDER"), QStringLiteral("ETHNICITY"), QStringLiteral(" ")};
    // The alias is what the list shows, while the document goes on storing the real field name.
    // The checks below expect "Ethnic Group" in the list but ETHNICITY in the stored choice.
    doc->pStudentFieldAliases.Set(QStringLiteral("ETHNICITY"), QStringLiteral("Ethnic Group"));
    doc->pSectionInfoStatsFields = QStringLiteral("GENDER");
    QStringList all, chosen;
    win_SelectFieldsForSectionInfoStats::SetResponder([&](win_SelectFieldsForSectionInfoStats& d) {
      for (int i = 0; i < d.lb_All->count(); ++i) all << d.lb_All->item(i)->text();
      for (int i = 0; i < d.lb_Selected->count(); ++i) chosen << d.lb_Selected->item(i)->text();
      d.lb_All->item(1)->setSelected(true);
      d.b_Select_Action();
      d.b_Select_Action();  // already there: not twice
      return true;
    });
    w->Commands<qvlReportWindowCommands>().ChooseFieldsForSectionInfoStats();
    QCOMPARE(all, (QStringList{"GENDER", "Ethnic Group"}));
    QCOMPARE(chosen, QStringList{"GENDER"});
    // The choice is kept as one comma-separated text, with the new field after those chosen
    // before. A second ETHNICITY would show here if the repeated Select had added it.
    QCOMPARE(doc->pSectionInfoStatsFields, QStringLiteral("GENDER,ETHNICITY"));
    QVERIFY(w->IsDirty());

    // Removing and cancelling changes nothing.
    w->SetDirty(false);
    // Returning false cancels the dialog. The removal took place in the dialog's own list, so
    // neither the document's text nor its dirty flag may change.
    win_SelectFieldsForSectionInfoStats::SetResponder([](win_SelectFieldsForSectionInfoStats& d) {
      d.lb_Selected->item(0)->setSelected(true);
      d.b_Remove_Action();
      return false;
    });
    w->Commands<qvlReportWindowCommands>().ChooseFieldsForSectionInfoStats();
    QCOMPARE(doc->pSectionInfoStatsFields, QStringLiteral("GENDER,ETHNICITY"));
    QVERIFY(!w->IsDirty());
    // The same removal on a dialog that is never shown. It proves that Remove works, as the
    // cancelled case above would also pass if it did nothing.
    win_SelectFieldsForSectionInfoStats d;
    d.SetStudentFields(doc->pStudentFields, doc->pSectionInfoStatsFields, doc->pStudentFieldAliases);
    d.lb_Selected->item(0)->setSelected(true);
    d.b_Remove_Action();
    QCOMPARE(d.GetSelectedFields(), QStringLiteral("ETHNICITY"));
  }

  void floatingWindowFollowsTheCanvas() {
    ShellRecorder rec;
    auto w = Window();
    QVERIFY(!w->ShowingFloatingSectionWindow());
    // Nothing connects this window to the main window: being constructed is enough for Current()
    // to find it. It is held by pointer so that the test can destroy it early, at the end.
    auto info = std::make_unique<win_FloatingSectionInfo>();
    QCOMPARE(win_FloatingSectionInfo::Current(), info.get());
    QVERIFY(w->ShowingFloatingSectionWindow());
    // Pages and sections count from 1 here, so this is ENG.1, which holds the students 1 and 2.
    const auto eng = w->Canvas()->GetSectionForPage(1, 1);
    w->Canvas()->UpdateSectionInfoWindow(eng);
    QCOMPARE(info->l_CourseAndSection->text(), QStringLiteral("ENG.1"));
    QCOMPARE(info->ta_Stats->toPlainText(), QStringLiteral("GENDER\n     F : 1\n     M : 1\n\n"));
    QCOMPARE(info->StudentsText(), QStringLiteral("Last1,First1\nLast2,First2\n"));
    QCOMPARE(info->ta_Students->model()->rowCount(), 2);
    QCOMPARE(info->ta_Students->model()->index(0, 0).data(Qt::ForegroundRole).value<QColor>(),
             QColor(qvlGlobals::pSectionTextColorFemale));
    QCOMPARE(info->SourceWindow(), w.get());
    // Nothing selected and no section given: cleared.
    w->Canvas()->UpdateSectionInfoWindow(nullptr);
    QCOMPARE(info->l_CourseAndSection->text(), QStringLiteral("-"));
    QCOMPARE(info->ta_Students->model()->rowCount(), 0);

    // Hidden details: the masked label and no course name.
    eng->SetMaskedSectionLabel(QStringLiteral("Class A"));
    // The masked label and the setting are both in place before the update, which then has to
    // choose "Class A" over "ENG.1".
    w->Document()->pFileSettings.SetHideSectionDetails(true);
    w->Canvas()->UpdateSectionInfoWindow(eng);
    QCOMPARE(info->l_CourseAndSection->text(), QStringLiteral("Class A"));
    QCOMPARE(info->l_CourseName->text(), QString());

    // Modes.
    info->resize(400, 400);
    info->SetMode(1);
    // The window is never shown, so isVisible() would be false for every part of it. isHidden()
    // tells what the mode itself has set.
    QVERIFY(info->ta_Stats->isHidden());
    QVERIFY(!info->ta_Students->isHidden());
    info->SetMode(3);
    QCOMPARE(info->WindowSplitter->orientation(), Qt::Vertical);
    info->SetMode(2);
    QCOMPARE(info->WindowSplitter->orientation(), Qt::Horizontal);
    // There is no mode 9, so the window falls back to mode 0, in which the student list is hidden.
    info->SetMode(9);
    QCOMPARE(info->Mode(), 0);
    QVERIFY(info->ta_Students->isHidden());

    ShownReport shown;
    // The window is still in mode 0, yet the report ends with the students: its text does not
    // depend on what the mode shows. The masked label carries over too.
    QTest::mouseClick(info->b_ExportPrint, Qt::LeftButton);
    QCOMPARE(shown.titles, QStringList{QStringLiteral("Section Info Report")});
    QVERIFY(shown.texts[0].startsWith(QStringLiteral("Class A\n\n\n\nGENDER\n")));
    QVERIFY(shown.texts[0].endsWith(QStringLiteral("Last1,First1\nLast2,First2\n")));

    info.reset();
    QVERIFY(!w->ShowingFloatingSectionWindow());
  }

  void balanceViewFollowsChanges() {
    ShellRecorder rec;
    auto w = Window();
    QVERIFY(w->HandleMenuItem(QStringLiteral("ViewShowBalance")));
    win_Balance* balance = w->Commands<qvlPlacementWindowCommands>().BalanceWindow();
    QVERIFY(balance);
    QCOMPARE(balance->Field(), QStringLiteral("GENDER"));
    QCOMPARE(balance->Data().sections.size(), size_t(2));
    // The starting value for the check further down: MAT.1 is the second section, at index 1 here
    // and at position 2 on the canvas.
    QCOMPARE(balance->Data().sections[1].students, 0);

    // A student put into MAT.1, announced three times: one refresh.
    qvlCanvas* canvas = w->Canvas();
    // Holding the shared pointer keeps the student alive between being taken off the canvas and
    // being added to the section.
    const auto loose = canvas->GetStudentForPage(1, 1);
    // Removed without a notification, so that announcing the change is left to the three calls
    // below.
    canvas->DeleteObject(loose.get(), zelk_IG_Canvas::kDoNotNotify);
    canvas->GetSectionForPage(1, 2)->AddObject(loose);
    const int before = balance->RefreshCount();
    canvas->NotifyObjectsChanged();
    canvas->NotifyObjectsChanged();
    canvas->NotifyObjectsChanged();
    // The refresh comes later, from the event loop, so the check is repeated until the new count
    // appears or the time runs out.
    QTRY_COMPARE(balance->Data().sections[1].students, 1);
    // Gives further refreshes time to arrive. Without the wait the count could be read after the
    // first one while others were still to come.
    QTest::qWait(20);
    QCOMPARE(balance->RefreshCount(), before + 1);

    const QString png = m_dir.filePath(QStringLiteral("balance.png"));
    rec.files = {png};
    QVERIFY(balance->SaveChart());
    // A PNG file starts with the byte 0x89 and the letters PNG. A missing file reads as
    // "<missing>" and fails as well.
    QVERIFY(Read(png).startsWith("\x89PNG"));
  }
};

QVL_TEST_CLASS(ReportWindowsTest)
#include "tst_ReportWindows.moc"
