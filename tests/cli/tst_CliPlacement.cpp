// quorvel-cli distribute and layout as a script runs them: the placements
// and layouts they save, their messages and exit statuses.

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
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Page "7": ENG7.1 (max 2) and ENG7.2 (max given), five unplaced students
// (three loose, two in a group) named so the alphabetical order is plain.
bool WriteDocument(const QString& path, const QString& secondMax = QStringLiteral("2")) {
  using namespace CliFixture;
  // GENDER is the field that seededRandomFillRepeats balances by, and each student below carries a
  // value for it.
  SchoolFile school({"GENDER"});
  int x = 10;
  // The first section keeps a maximum of 2. The second takes the caller's text, so a bad value
  // spoils one section while the other stays valid.
  for (const QString& max : {QStringLiteral("2"), secondMax}) {
    // Integer division turns the position into the number: x = 10 gives 10 / 200 + 1 = 1, and x =
    // 210 gives 2.
    auto record = Record(QStringLiteral("ENG7"), QString::number(x / 200 + 1), max);
    // Rooms run against the page order: x = 10 gives 110 - 0 = 110 and x = 210 gives 110 - 10 =
    // 100. A sort by room therefore has to swap the two sections, which layout() checks.
    record->SetRoom(QString::number(110 - x / 20));
    school.AddBox(record, x, 10);
    x += 200;
  }
  auto group = qvlGroupObject::Create(500, 10, QStringLiteral("Waiting"));
  const QStringList names = {"Adams", "Baker", "Clark", "Davis", "Evans"};
  for (int i = 0; i < names.size(); ++i) {
    // The IDs follow the alphabet, from 101 Adams to 105 Evans. Gender alternates, in the field
    // and in the code alike: even i gives M and 1, odd i gives F and 2.
    auto s = Student({.id = 101 + i,
                      .last = names[i],
                      .fields = {{"GENDER", i % 2 ? "F" : "M"}},
                      .gender = 1 + i % 2,
                      .x = 700,
                      .y = 40 * i});
    // Baker and Davis (i = 1 and 3) wait in the group; Adams, Clark and Evans are loose.
    // Distribution thus has to draw from both sources, and emptying the group can be observed.
    if (i % 2)
      group->AddObject(s);
    else
      school.AddLoose(s);
  }
  school.AddGroup(group);
  return school.Save(path);
}

// The sections of the first page, in saved order. The document has one page, so that is all of
// them.
QJsonArray Sections(const QJsonObject& info) {
  return info[QStringLiteral("pages")].toArray()[0][QStringLiteral("sections")].toArray();
}

}  // namespace

using CliFixture::FileBytes;
using CliFixture::Info;
using CliFixture::PlacedPairs;

// Runs distribute and layout against one document of five students and four places. Results go to
// other paths in the working directory, and the refusal tests also check that no output was left
// behind.
class CliPlacementTest : public QObject, public CliFixture::Workspace {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    // The lambda supplies the one-argument form Start is given here. A plain function pointer
    // would not carry the default for secondMax.
    QVERIFY(Start("school.qvrl", [](const QString& path) { return WriteDocument(path); }));
  }

  // The fill goes section by section in the order given, two students each, and Evans (105) is
  // left over in both rows.
  void alphabeticalDistribution_data() {
    QTest::addColumn<QString>("sections");
    QTest::addColumn<QString>("placed");  // ID=KEY, sorted by ID
    // Adams and Baker fill ENG7.1, then Clark and Davis fill ENG7.2.
    QTest::newRow("page order") << "all"
                                << "101=ENG7.1 102=ENG7.1 103=ENG7.2 104=ENG7.2";
    // Naming ENG7.2 first reverses the filling order, so Adams and Baker land there although it is
    // second on the page.
    QTest::newRow("listed order") << "ENG7.2,ENG7.1"
                                  << "101=ENG7.2 102=ENG7.2 103=ENG7.1 104=ENG7.1";
  }
  void alphabeticalDistribution() {
    QFETCH(QString, sections);
    QFETCH(QString, placed);
    const QString out = m_dir.filePath(QStringLiteral("alpha.qvrl"));
    // Taken before the run, so the bytes can be compared with the input file afterwards.
    const QByteArray original = FileBytes(m_doc);
    const CliRun r =
        RunCli({"distribute", m_doc, "-o", out, "--page", "7", "--fill", "alpha", "--sections", sections, "--json"});
    QCOMPARE(r.status, 0);
    // Leftover students are a notice and not a failure: the status stays 0. The text goes to
    // standard error, which leaves standard output as pure JSON for the parser below.
    QCOMPARE(r.err, QStringLiteral("Some of the students could not be put into a section. A group has been created "
                                   "containing the undistributed students.\n"));
    const QJsonObject json = QJsonDocument::fromJson(r.out.toUtf8()).object();
    QCOMPARE(PlacedPairs(json), placed);
    // Two sections of two take 101 to 104, so the fifth student in the alphabet remains.
    QCOMPARE(json[QStringLiteral("undistributed")].toArray(), QJsonArray({105}));

    const QJsonObject info = Info(out);
    const QJsonArray groups = info[QStringLiteral("pages")].toArray()[0][QStringLiteral("groups")].toArray();
    QCOMPARE(groups.size(), 1);  // the emptied group went away, the leftover group came
    // The name tells the new group from "Waiting", which also held students before the run; a
    // count of one would not.
    QCOMPARE(groups[0][QStringLiteral("name")].toString(), QStringLiteral("Undistributed"));
    QCOMPARE(groups[0][QStringLiteral("students")].toArray(), QJsonArray({105}));
    QFile input(m_doc);
    QVERIFY(input.open(QIODevice::ReadOnly));
    QCOMPARE(input.readAll(), original);  // the input is never changed
  }

  // The same seed must give the same random placement. Two runs are compared with each other and
  // not with a fixed result, so the test does not tie down which student goes where.
  void seededRandomFillRepeats() {
    QStringList outputs;
    for (int run = 0; run < 2; ++run) {
      // Each run saves to its own path. The printed JSON must still be equal, so it cannot depend
      // on the output name.
      const QString out = m_dir.filePath(QStringLiteral("random%1.qvrl").arg(run));
      // Naming four of the five students leaves Evans out, which makes the places just enough and
      // keeps the notice about undistributed students away.
      const CliRun r = RunCli({"distribute", m_doc, "-o", out, "--page", "7", "--fill", "random", "--balance", "GENDER",
                               "--students", "101,102,103,104", "--seed", "42", "--json"});
      QCOMPARE(r.status, 0);
      QVERIFY(r.err.isEmpty());  // four places, four students
      outputs << r.out;
    }
    QCOMPARE(outputs[0], outputs[1]);
    const QJsonObject json = QJsonDocument::fromJson(outputs[0].toUtf8()).object();
    QCOMPARE(json[QStringLiteral("placed")].toObject().size(), 4);
  }

  // Each row must end with status 2: wrong options print the usage, while well-formed options that
  // name an unknown page, section or student print which one was unknown.
  void refusalsAndUsage_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");  // the first line of standard error
    QTest::newRow("no page") << QStringList{"--fill", "alpha"} << 2 << "Usage: quorvel-cli distribute";
    QTest::newRow("unknown fill") << QStringList{"--page", "7", "--fill", "sorted"} << 2
                                  << "Usage: quorvel-cli distribute";
    QTest::newRow("unknown page") << QStringList{"--page", "12", "--fill", "alpha"} << 2
                                  << "There is no page named \"12\".";
    QTest::newRow("unknown section") << QStringList{"--page", "7", "--fill", "alpha", "--sections", "MAT.1"} << 2
                                     << "There is no section \"MAT.1\" on page \"7\".";
    QTest::newRow("unknown student") << QStringList{"--page", "7", "--fill", "alpha", "--students", "999"} << 2
                                     << "There is no student with the ID 999 on this page.";
  }
  void refusalsAndUsage() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, message);
    const QString out = m_dir.filePath(QStringLiteral("refused.qvrl"));
    // All rows share this path, so an earlier file must not be mistaken for output of the current
    // row.
    QFile::remove(out);
    const CliRun r = RunCli(QStringList{"distribute", m_doc, "-o", out} + args);
    QCOMPARE(r.status, status);
    // Takes the first line and cuts it to the length of the expected text. A long usage line then
    // matches by its beginning, and a mismatch still shows both strings.
    QCOMPARE(r.err.section(QLatin1Char('\n'), 0, 0).left(message.size()), message);
    QVERIFY(!QFile::exists(out));
  }

  // Values that a lenient number parser might read as 25, plus an empty one. Each has to count as
  // no valid maximum.
  void alphabeticalNeedsValidMaximums_data() {
    QTest::addColumn<QString>("max");
    QTest::newRow("empty") << "";
    QTest::newRow("trailing blank") << "25 ";
    QTest::newRow("decimal") << "25.0";
    QTest::newRow("text after") << "25abc";
  }
  void alphabeticalNeedsValidMaximums() {
    QFETCH(QString, max);
    const QString doc = m_dir.filePath(QStringLiteral("badmax.qvrl"));
    const QString out = m_dir.filePath(QStringLiteral("badmax-out.qvrl"));
    // Writes a separate document with the bad maximum on ENG7.2, so m_doc keeps its valid ones.
    // ENG7.1 still has 2, so a single bad section is enough for the refusal.
    QVERIFY(WriteDocument(doc, max));
    const CliRun r = RunCli({"distribute", doc, "-o", out, "--page", "7", "--fill", "alpha"});
    // The command line is correct and the document's data stands in the way, hence 1 and not 2.
    QCOMPARE(r.status, 1);
    QCOMPARE(r.err, QStringLiteral("All sections need to have a maximum enrollment set in order for the chosen "
                                   "distribution option to work.\n"));
    QVERIFY(!QFile::exists(out));
  }

  // Sorts by room, collapses the sections and lays out within a width of 900. The positions are
  // checked relative to the group, because the width of its box is not known here.
  void layout() {
    const QString out = m_dir.filePath(QStringLiteral("layout.qvrl"));
    const CliRun r = RunCli(
        {"layout", m_doc, "-o", out, "--page", "7", "--sort", "room", "--sections", "collapse", "--page-width", "900"});
    QCOMPARE(r.status, 0);
    QVERIFY(r.err.isEmpty());
    const QJsonObject info = Info(out);
    const QJsonArray sections = Sections(info);
    QCOMPARE(sections.size(), 2);
    // The group takes the left column; the sections follow it, by room: 100, then 110.
    const QJsonObject group =
        info[QStringLiteral("pages")].toArray()[0][QStringLiteral("groups")].toArray()[0].toObject();
    QCOMPARE(group[QStringLiteral("left")].toInt(), 5);
    QCOMPARE(group[QStringLiteral("top")].toInt(), 5);
    QJsonObject first = sections[0].toObject(), second = sections[1].toObject();
    // The saved order of the sections is not assumed. The swap makes "first" the one in room 100,
    // which is ENG7.2.
    if (first[QStringLiteral("room")].toString() != QLatin1String("100")) std::swap(first, second);
    // Sections start 10 units to the right of the group's edge.
    QCOMPARE(first[QStringLiteral("left")].toInt(), group[QStringLiteral("right")].toInt() + 10);
    QCOMPARE(first[QStringLiteral("top")].toInt(), 5);
    // Being further right with the same top of 5 puts both sections in one row, in room order.
    QVERIFY(second[QStringLiteral("left")].toInt() > first[QStringLiteral("right")].toInt());
    QCOMPARE(second[QStringLiteral("top")].toInt(), 5);
    QVERIFY(!first[QStringLiteral("expanded")].toBool() && !second[QStringLiteral("expanded")].toBool());
  }

  // Sizes below the minimum are refused with status 1 and a message; contradictory or unknown
  // options are wrong usage with status 2.
  void layoutRefusals_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    // Nine is one below the smallest width allowed, 10.
    QTest::newRow("width 9") << QStringList{"--width", "9"} << 1 << "Secttion width must be at least 10 characters.";
    // Zero is one below the smallest height allowed, 1.
    QTest::newRow("height 0") << QStringList{"--height", "0"} << 1 << "Section height must be at least 1 student.)";
    // Each option is valid alone, but one page and all pages exclude each other.
    QTest::newRow("page and all pages") << QStringList{"--page", "7", "--all-pages"} << 2
                                        << "Usage: quorvel-cli layout";
    QTest::newRow("unknown sort") << QStringList{"--sort", "size"} << 2 << "Usage: quorvel-cli layout";
  }
  // The first line of standard error is compared by its beginning, as in refusalsAndUsage, and the
  // refused command must leave no file.
  void layoutRefusals() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, message);
    const QString out = m_dir.filePath(QStringLiteral("layout-refused.qvrl"));
    const CliRun r = RunCli(QStringList{"layout", m_doc, "-o", out} + args);
    QCOMPARE(r.status, status);
    QCOMPARE(r.err.section(QLatin1Char('\n'), 0, 0).left(message.size()), message);
    QVERIFY(!QFile::exists(out));
  }

  void help_data() {
    QTest::addColumn<QString>("command");
    QTest::newRow("distribute") << "distribute";
    QTest::newRow("layout") << "layout";
  }
  // Checks a command's own help and its entry in the general help.
  void help() {
    QFETCH(QString, command);
    const CliRun r = RunCli({command, QStringLiteral("--help")});
    QCOMPARE(r.status, 0);
    QVERIFY(r.out.startsWith(QStringLiteral("Usage: quorvel-cli ") + command));
    // The two blanks before and the blank after the name match it as an entry of its own, not as
    // part of a longer word.
    QVERIFY(RunCli({QStringLiteral("--help")}).out.contains(QStringLiteral("  ") + command + QLatin1Char(' ')));
  }
};

QVL_TEST_CLASS(CliPlacementTest)
#include "tst_CliPlacement.moc"
