// quorvel-cli homeroom and select as a script runs them: what the home-room
// move saves and prints, which students a selection names, and the exit
// statuses of wrong usage.

#include "CliRunner.h"
#include "SchoolFile.h"
#include "TestRunner.h"
#include "qvlDocument.h"
#include "qvlGroupObject.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"
#include "zelk_PS.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Page "7": HR.1 in room 101 holding student 101, HR.2 in room 102; student
// 102 in a group; 103 to 105 loose. SCORE is ten times the last digit;
// HOME_ROOM and SCHED_NEXTYEARHOMEROOM as the table below says.
bool WriteDocument(const QString& path) {
  using namespace CliFixture;
  // SCORE and HOME_ROOM are the fields the select rows compare on. The home-room move reads
  // HOME_ROOM or, when asked, SCHED_NEXTYEARHOMEROOM.
  SchoolFile school({"SCORE", "HOME_ROOM"});
  std::vector<std::shared_ptr<qvlSectionObject>> sections;
  // k gives both the section number and the room, so HR.1 has room 101 at x 10 and HR.2 has room
  // 102 at x 210.
  for (int k = 1; k <= 2; ++k) {
    // Full or not, a home room takes its students.
    auto record = Record(QStringLiteral("HR"), QString::number(k), QStringLiteral("1"));
    // The room is what a student's home-room value is matched against: the value 102 leads to HR.2
    // because that section meets in 102, not because of its number.
    record->SetRoom(QString::number(100 + k));
    sections.push_back(school.AddBox(record, 10 + 200 * (k - 1), 10));
  }
  // A student waiting in a group still counts as unassigned, which the select and homeroom rows
  // check with student 102.
  auto group = qvlGroupObject::Create(500, 10, QStringLiteral("Waiting"));
  struct Row {
    qint64 id;
    const char* room;
    const char* nextRoom;
  };
  // The blanks around 103's room check that values are trimmed. No section has room 999, and 105
  // has no room for next year, so each field leaves one student who cannot be placed.
  const Row rows[] = {
      {101, "101", "102"}, {102, "102", "101"}, {103, " 101 ", "102"}, {104, "999", "101"}, {105, "102", ""}};
  for (const Row& row : rows) {
    // The score comes from the last digit of the ID, so 101 to 105 score 10, 20, 30, 40 and 50.
    // The y position keeps the loose students 40 apart.
    auto s = Student({.id = row.id,
                      .last = QStringLiteral("Name%1").arg(row.id),
                      .fields = {{"SCORE", QString::number((row.id % 10) * 10)},
                                 {"HOME_ROOM", QString::fromLatin1(row.room)},
                                 {"SCHED_NEXTYEARHOMEROOM", QString::fromLatin1(row.nextRoom)}},
                      .x = 700,
                      .y = 40 * (row.id - 100)});
    // One student in a section, one in a group and three loose cover the places a selection has to
    // tell apart. The expected lists name them as loose, then group, then section.
    if (row.id == 101)
      sections[0]->AddObject(s);
    else if (row.id == 102)
      group->AddObject(s);
    else
      school.AddLoose(s);
  }
  school.AddGroup(group);
  return school.Save(path);
}

}  // namespace

using CliFixture::PlacedPairs;

// Each slot runs the command on one saved school and checks its exit status and output streams;
// the homeroom test also reads the saved file back. Qt Test calls a slot once for each row of the
// _data slot that shares its name. The commands that save write to other paths, so the input
// document stays the same for every row.
class CliSelectTest : public QObject, public CliFixture::Workspace {
  Q_OBJECT

 private Q_SLOTS:
  // This runs once before the other slots, and the document it saves is the one they reach through
  // m_doc. If it fails, Qt Test does not run them.
  void initTestCase() { QVERIFY(Start("school.qvrl", WriteDocument)); }

  // The expected IDs are one comma-separated line whose order is part of the check.
  void select_data() {
    QTest::addColumn<QStringList>("choice");
    QTest::addColumn<QString>("ids");
    QTest::newRow("all") << QStringList{"--all"} << "103,104,105,102,101";
    // Only 101 is left out, being the one student in a section; 102 in the group stays in.
    QTest::newRow("unassigned") << QStringList{"--unassigned"} << "103,104,105,102";
    // The bound belongs to the match: 103 scores exactly 30 and is named.
    QTest::newRow("greater than or equal")
        << QStringList{"--where", "SCORE", "--op", "ge", "--value", "30"} << "103,104,105";
    // 101 scores 10 but sits in a section, so it is named only because assigned students are
    // included.
    QTest::newRow("less than, assigned too")
        << QStringList{"--where", "SCORE", "--op", "lt", "--value", "30", "--include-assigned"} << "102,101";
    // Both ends count: 102 with 20 and 104 with 40 are named along with 103. The lower-case field
    // name must find SCORE.
    QTest::newRow("between") << QStringList{"--where", "score", "--op", "between", "--value", "20", "--value2", "40"}
                             << "103,104,102";
    // The exact complement of the row above: 50 and 10 lie outside 20 to 40, while the ends
    // themselves do not.
    QTest::newRow("not between") << QStringList{"--where", "SCORE",    "--op", "not-between",       "--value",
                                                "20",      "--value2", "40",   "--include-assigned"}
                                 << "105,101";
    // Blanks are dropped on both sides, so the value "101 " equals the " 101 " of student 103 as
    // well as the plain 101 of student 101.
    QTest::newRow("equal, trimmed") << QStringList{"--where", "HOME_ROOM",         "--op", "eq", "--value",
                                                   "101 ",    "--include-assigned"}
                                    << "103,101";
    // Student 101 also differs from 102 but is in a section, so without --include-assigned it is
    // not named.
    QTest::newRow("not equal") << QStringList{"--where", "HOME_ROOM", "--op", "ne", "--value", "102"} << "103,104";
    // The highest score is 50. Finding nobody is a success that prints an empty line, not an
    // error.
    QTest::newRow("nobody") << QStringList{"--where", "SCORE", "--op", "gt", "--value", "90"} << "";
  }
  void select() {
    QFETCH(QStringList, choice);
    QFETCH(QString, ids);
    // The row's options go after the fixed arguments, so each row holds only what differs.
    const CliRun r = RunCli(QStringList{"select", m_doc, "--page", "7"} + choice);
    QCOMPARE(r.err, QString());
    QCOMPARE(r.status, 0);
    QCOMPARE(r.out, ids + QLatin1Char('\n'));
  }

  void homeroom_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("placed");  // ID=KEY, sorted by ID
    QTest::addColumn<QJsonArray>("undistributed");
    // Without options the move takes the unassigned students and reads HOME_ROOM. 102 and 105 want
    // room 102, 103 wants 101 once trimmed, and 104 wants 999, which no section has.
    QTest::newRow("HOME_ROOM, unassigned") << QStringList{} << "102=HR.2 103=HR.1 105=HR.2" << QJsonArray({104});
    // Naming students reaches those already in a section: 101 leaves HR.1 for HR.2. 105 has an
    // empty value and ends up undistributed.
    QTest::newRow("next year's, named students")
        << QStringList{"--field", "SCHED_NEXTYEARHOMEROOM", "--students", "101,104,105"} << "101=HR.2 104=HR.1"
        << QJsonArray({105});
  }
  void homeroom() {
    QFETCH(QStringList, options);
    QFETCH(QString, placed);
    QFETCH(QJsonArray, undistributed);
    const QString out = m_dir.filePath(QStringLiteral("homeroom.qvrl"));
    // Both rows write the same path, so a file left by the first could otherwise pass for the
    // result of the second.
    QFile::remove(out);
    const CliRun r = RunCli(QStringList{"homeroom", m_doc, "-o", out, "--page", "7", "--json"} + options);
    // Students left over do not make the run fail. The notice goes to standard error, which keeps
    // standard output pure JSON.
    QCOMPARE(r.status, 0);
    QCOMPARE(r.err, QStringLiteral("Some of the students could not be put into a section. A group has been created "
                                   "containing the undistributed students.\n"));
    const QJsonObject json = QJsonDocument::fromJson(r.out.toUtf8()).object();
    QCOMPARE(PlacedPairs(json), placed);
    QCOMPARE(json[QStringLiteral("undistributed")].toArray(), undistributed);

    // The saved file is read back through the info command, so the new group is proved to be in
    // the document and not only in the report.
    const CliRun info = RunCli({QStringLiteral("info"), out, QStringLiteral("--json")});
    const QJsonArray groups = QJsonDocument::fromJson(info.out.toUtf8())
                                  .object()[QStringLiteral("pages")]
                                  .toArray()[0][QStringLiteral("groups")]
                                  .toArray();
    QStringList names;
    for (const auto& g : groups) names << g[QStringLiteral("name")].toString();
    // The page starts out with a group of its own, so the test asks only that the new name is
    // among those found.
    QVERIFY(names.contains(QStringLiteral("Undistributed")));
  }

  // Student 103 alone goes to HR.1, so nobody is left over and standard error stays empty. Without
  // --json the result is one line that names the saved file.
  void summaryWithoutJson() {
    const QString out = m_dir.filePath(QStringLiteral("summary.qvrl"));
    const CliRun r = RunCli({"homeroom", m_doc, "-o", out, "--page", "7", "--students", "103"});
    QCOMPARE(r.status, 0);
    QCOMPARE(r.err, QString());
    QCOMPARE(r.out, QStringLiteral("Placed 1 students; 0 undistributed. Saved %1\n").arg(out));
  }

  // DOC and OUT are placeholders that the test replaces with real paths.
  void wrongUsage_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("err");  // the start of standard error
    QTest::newRow("select: two choices") << QStringList{"select", "DOC", "--page", "7", "--all", "--unassigned"} << 2
                                         << "Usage: quorvel-cli select";
    QTest::newRow("select: between without a second value")
        << QStringList{"select", "DOC", "--page", "7", "--where", "SCORE", "--op", "between", "--value", "1"} << 2
        << "Usage: quorvel-cli select";
    QTest::newRow("select: unknown comparison")
        << QStringList{"select", "DOC", "--page", "7", "--where", "SCORE", "--op", "like", "--value", "1"} << 2
        << "Usage: quorvel-cli select";
    // A comparison needs --where; --all does not take its place.
    QTest::newRow("select: comparison without a field")
        << QStringList{"select", "DOC", "--page", "7", "--all", "--op", "eq", "--value", "1"} << 2
        << "Usage: quorvel-cli select";
    // The command line is well formed here, so the message names the missing page instead of
    // showing the usage, but the status is still 2.
    QTest::newRow("select: no page") << QStringList{"select", "DOC", "--page", "9", "--all"} << 2
                                     << "There is no page named \"9\".";
    QTest::newRow("homeroom: unknown field")
        << QStringList{"homeroom", "DOC", "-o", "OUT", "--page", "7", "--field", "ROOM"} << 2
        << "Usage: quorvel-cli homeroom";
    // 999 occurs in the document as a home-room value of student 104, but it is no student's ID.
    QTest::newRow("homeroom: a student not on the page")
        << QStringList{"homeroom", "DOC", "-o", "OUT", "--page", "7", "--students", "999"} << 2
        << "There is no student with the ID 999 on this page.";
    // An empty list is accepted as a list that names nobody, so this ends with status 1 and not 2.
    QTest::newRow("homeroom: nobody to move")
        << QStringList{"homeroom", "DOC", "-o", "OUT", "--page", "7", "--students", ""} << 1
        << "There are no students to move on page \"7\".";
  }
  void wrongUsage() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, err);
    const QString out = m_dir.filePath(QStringLiteral("never.qvrl"));
    // The replacement works on parts of strings and is case-sensitive, so a new row must not
    // contain DOC or OUT in capitals for another purpose.
    args.replaceInStrings(QStringLiteral("DOC"), m_doc);
    args.replaceInStrings(QStringLiteral("OUT"), out);
    const CliRun r = RunCli(args);
    QCOMPARE(r.status, status);
    // Only the start is compared, since the usage text may go on. A failure prints the whole of
    // standard error.
    QVERIFY2(r.err.startsWith(err), qPrintable(r.err));
    // A refused homeroom command must not leave an output file behind. The rows can share this
    // path because none of them may create it.
    QVERIFY(!QFile::exists(out));
  }
};

QVL_TEST_CLASS(CliSelectTest)
#include "tst_CliSelect.moc"
