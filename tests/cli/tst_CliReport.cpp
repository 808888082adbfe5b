// quorvel-cli report: every kind from a saved document, word for word; -o
// writes the same text (a PNG for the balance chart); the refusal for a file
// that hides section details; wrong usage, an unknown page or section.

#include "../reports/ReportFixtures.h"
#include "CliRunner.h"
#include "TestRunner.h"
#include "qvlDocumentFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace ReportTest;

namespace {

// Page "7": ENG.1 (house Red, max 2, room moved from 12 to 14) holding
// students 1 (girl) and 2 (boy) of Red; a loose boy 3 of Blue; houses Red
// and Blue.
bool WriteDocument(const QString& path, bool hideDetails) {
  Desk d;
  d.document->pSchoolName = QStringLiteral("Lakeside");
  // The same contents are written with and without this setting, so a difference between the two
  // files' reports comes from the setting alone.
  d.document->pFileSettings.SetHideSectionDetails(hideDetails);
  d.AddHouse(QStringLiteral("Red"));
  d.AddHouse(QStringLiteral("Blue"));
  auto record = Desk::Record(QStringLiteral("ENG"), QStringLiteral("1"));
  record->SetHouseName(QStringLiteral("Red"));
  record->SetMaxEnrollment(QStringLiteral("2"));
  // The order matters: house and maximum are set before the snapshot and count as original, while
  // the room is set after it. The admin report must therefore list the room alone, "12" -> "14".
  record->StoreOriginalData();
  record->SetRoom(QStringLiteral("14"));
  auto eng = d.AddSection(record);
  // The second argument is the gender code: 2 is counted as F in the reports and 1 as M.
  eng->AddObject(Desk::Student(1, 2, QStringLiteral("Red")));
  eng->AddObject(Desk::Student(2, 1, QStringLiteral("Red")));
  // In no section, so this student shows in the totals for the page and for Blue but not in the
  // "In Sections" column.
  d.AddLoose(Desk::Student(3, 1, QStringLiteral("Blue")));
  return qvlDocumentFile::Save(*d.document, path).ok;
}

}  // namespace

using CliFixture::FileOrMissing;

// Compares whole reports, so a change of tabs, blank lines or headings in the program shows up
// here. m_doc shows its section details; m_hidden hides them.
class CliReportTest : public QObject, public CliFixture::Workspace {
  Q_OBJECT

 private Q_SLOTS:
  // WriteDocument is passed on with its hideDetails parameter, and the slots then use both m_doc
  // and m_hidden.
  void initTestCase() { QVERIFY(StartWithHidden(WriteDocument)); }

  void kinds_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("expected");
    QTest::newRow("admin") << QStringList{"--kind", "admin"}
                           << QStringLiteral(
                                  "Changes for GradeLevel(s): 7 :\n\n\tModified Sections:\n\n\t\tENG.1\n"
                                  "\t\t\tRoom: \"12\" -> \"14\"\n\n"
                                  "--------------------------------------------------------------------\n");
    // Red has one section with two places, both taken by its students. Blue has just the loose
    // student in its total. Zero counts are left blank, and so is the selection column.
    QTest::newRow("house counts") << QStringList{"--kind", "house-counts", "--page", "7"}
                                  << QStringLiteral(
                                         "House\tSections\tSection Space\tStudents (Selected)\t"
                                         "Students (In Sections)\tStudents (Total)\n"
                                         "Red\t1\t2\t\t2\t2\n"
                                         "Blue\t\t\t\t\t1\n");
    // The document defines no teams, so everything falls under "(none)". Its total of 3 is the two
    // students in ENG.1 plus the loose one.
    QTest::newRow("team counts") << QStringList{"--kind", "team-counts"}
                                 << QStringLiteral(
                                        "Team\tSections\tSection Space\tStudents (Selected)\t"
                                        "Students (In Sections)\tStudents (Total)\n"
                                        "(none)\t1\t2\t\t2\t3\n");
    // The key is typed in lower case and printed as stored. Just the two students in the section
    // are counted and listed, one F and one M.
    QTest::newRow("section info") << QStringList{"--kind", "section-info", "--section", "eng.1", "--fields", "GENDER"}
                                  << QStringLiteral(
                                         "ENG.1\n\nENG course\n\nGENDER\n     F : 1\n     M : 1\n\n\n\n"
                                         "Last1,First1 : Red\nLast2,First2 : Red\n");
    // The page row adds the loose boy to the section's two students, giving 3 with F 1 and M 2.
    // With a single section the spread is 0 for both.
    QTest::newRow("balance") << QStringList{"--kind", "balance", "--page", "7"}
                             << QStringLiteral(
                                    "Section\tStudents\tMaximum\tF\tM\n"
                                    "ENG.1\t2\t2\t1\t1\n"
                                    "(page)\t3\t\t1\t2\n"
                                    "(spread)\t\t\t0\t0\n");
  }
  // Runs each report twice, first to standard output and then with -o, against the same expected
  // text.
  void kinds() {
    QFETCH(QStringList, options);
    QFETCH(QString, expected);
    const CliRun run = RunCli(QStringList{"report", m_doc} + options);
    // Compared before the status, so a failing run shows its message in the test log.
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, expected);
    // -o writes the very same text.
    const QString out = m_dir.filePath(QStringLiteral("%1.txt").arg(QTest::currentDataTag()));
    const CliRun written = RunCli(QStringList{"report", m_doc, "-o", out} + options);
    QCOMPARE(written.status, 0);
    // With -o the report goes to the file alone, and standard output stays empty.
    QCOMPARE(written.out, QString());
    QCOMPARE(QString::fromUtf8(FileOrMissing(out)), expected);
  }

  void balanceChartAsPng() {
    const QString png = m_dir.filePath(QStringLiteral("balance.png"));
    const CliRun run = RunCli({"report", m_doc, "--kind", "balance", "-o", png});
    QCOMPARE(run.status, 0);
    // These are the first four bytes of the PNG signature. The hex escape ends at P because P is
    // not a hex digit.
    QVERIFY(FileOrMissing(png).startsWith("\x89PNG"));
  }

  // Status 1 stands for a refusal by the document's own setting, and 2 for a mistake in the
  // command or a path that cannot be written.
  void refusalsAndMistakes() {
    const CliRun hidden = RunCli({"report", m_hidden, "--kind", "admin"});
    QCOMPARE(hidden.status, 1);
    QCOMPARE(hidden.err, QStringLiteral("Viewing section details has been disabled for this file.\n"));
    QCOMPARE(hidden.out, QString());
    // The counts still show, with hidden details.
    QCOMPARE(RunCli({"report", m_hidden, "--kind", "house-counts"}).status, 0);

    // Three ways to get the kind wrong: none given, an unknown one, and section-info without the
    // section it needs.
    QCOMPARE(RunCli({"report", m_doc}).status, 2);
    QCOMPARE(RunCli({"report", m_doc, "--kind", "everything"}).status, 2);
    QCOMPARE(RunCli({"report", m_doc, "--kind", "section-info"}).status, 2);
    const CliRun page = RunCli({"report", m_doc, "--kind", "balance", "--page", "12"});
    QCOMPARE(page.status, 2);
    QCOMPARE(page.err, QStringLiteral("There is no page named \"12\".\n"));
    const CliRun section = RunCli({"report", m_doc, "--kind", "section-info", "--section", "ART.9"});
    QCOMPARE(section.status, 2);
    QCOMPARE(section.err, QStringLiteral("There is no section \"ART.9\".\n"));
    // The directory "missing" is not created here, so the file cannot be opened for writing. The
    // message must name the path.
    const QString bad = m_dir.filePath(QStringLiteral("missing/admin.txt"));
    const CliRun unwritable = RunCli({"report", m_doc, "--kind", "admin", "-o", bad});
    QCOMPARE(unwritable.status, 2);
    QVERIFY(unwritable.err.contains(bad));
    QVERIFY(RunCli({"report", "--help"}).out.contains(QStringLiteral("--kind admin|house-counts")));
  }
};

QVL_TEST_CLASS(CliReportTest)
#include "tst_CliReport.moc"
