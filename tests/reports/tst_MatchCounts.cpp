// The house and team counts: a whole table against a text written by hand
// ("(none)", "(Unlimited)", "~BAD: ", a team with students but no section),
// the validation of match names, and agreement with the section filler:
// its capacity counts, its student counts, and what a fill then leaves over.

#include "ReportFixtures.h"
#include "SectionFiller.h"
#include "TestRunner.h"
#include "qvlMatchCounts.h"

#include <QRandomGenerator>
#include <QTest>

using namespace ReportTest;
using namespace qvlReports;

class MatchCountsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void houseCountsTable() {
    Desk desk;
    desk.AddHouse(QStringLiteral("Red"));
    desk.AddHouse(QStringLiteral("Blue"));
    // Red: two sections, one without a maximum (unlimited); Blue: 10 + 12;
    // Green is not a house of the document; one section has no house.
    auto red1 = desk.AddSection(QStringLiteral("A"), QStringLiteral("Red"), {}, QStringLiteral("15"));
    desk.AddSection(QStringLiteral("B"), QStringLiteral("red"), {}, QString());
    auto blue = desk.AddSection(QStringLiteral("C"), QStringLiteral("Blue"), {}, QStringLiteral("10"));
    desk.AddSection(QStringLiteral("D"), QStringLiteral(" Blue "), {}, QStringLiteral("12"));
    desk.AddSection(QStringLiteral("E"), QStringLiteral("Green"), {}, QStringLiteral("9"));
    desk.AddSection(QStringLiteral("F"), QString(), {}, QStringLiteral("20"));
    red1->AddObject(Desk::Student(1, 1, QStringLiteral("Red")));
    red1->AddObject(Desk::Student(2, 2, QStringLiteral("Red")));
    blue->AddObject(Desk::Student(3, 1, QStringLiteral("Blue")));
    auto looseRed = desk.AddLoose(Desk::Student(4, 1, QStringLiteral("Red")));
    desk.AddLoose(Desk::Student(5, 2, QStringLiteral("Purple")));
    desk.AddGroup({Desk::Student(6, 2, QString()), Desk::Student(7, 1, QStringLiteral("Blue"))});
    desk.canvas->AddObjectToSelection(looseRed, 0, 0);
    red1->AddObjectNumToSelection(1);

    const CountsTable table = BuildCountsTable(*desk.document, 1, kCountByHouse);
    QCOMPARE(table.title, QStringLiteral("House Counts"));
    const QString expected = QStringLiteral(
        "House\tSections\tSection Space\tStudents (Selected)\tStudents (In Sections)\tStudents (Total)\n"
        "Red\t2\t(Unlimited)\t2\t2\t3\n"
        "Blue\t2\t22\t\t1\t2\n"
        "~BAD: Green\t1\t9\t\t\t\n"
        "(none)\t1\t20\t\t\t1\n"
        "~BAD: Purple\t\t\t\t\t1\n");
    QCOMPARE(table.ToTSV(), expected);
    QCOMPARE(table.FindRowWithName(QStringLiteral("(none)")), 3);
    QCOMPARE(table.FindRowWithName(QStringLiteral("Orange")), -1);
  }

  // One house spelt two ways is one row, shown as first met; a house
  // named "(none)" is not the row of sections without a house.
  void rowsIgnoreCaseAndKeepNoneApart() {
    Desk desk;
    desk.AddHouse(QStringLiteral("Red"));
    desk.AddHouse(QStringLiteral("(none)"));
    desk.AddSection(QStringLiteral("A"), QStringLiteral("Red"), {}, QStringLiteral("10"));
    desk.AddSection(QStringLiteral("B"), QStringLiteral("(none)"), {}, QStringLiteral("4"));
    desk.AddSection(QStringLiteral("C"), QString(), {}, QStringLiteral("6"));
    desk.AddLoose(Desk::Student(1, 1, QStringLiteral("red")));
    desk.AddLoose(Desk::Student(2, 2, QStringLiteral("RED")));
    desk.AddLoose(Desk::Student(3, 2, QStringLiteral("(None)")));
    desk.AddLoose(Desk::Student(4, 1, QString()));
    const CountsTable table = BuildCountsTable(*desk.document, 1, kCountByHouse);
    QCOMPARE(table.ToTSV(), QStringLiteral("House\tSections\tSection Space\tStudents (Selected)\t"
                                           "Students (In Sections)\tStudents (Total)\n"
                                           "Red\t1\t10\t\t\t2\n"
                                           "(none)\t1\t4\t\t\t1\n"
                                           "(none)\t1\t6\t\t\t1\n"));
    QCOMPARE(table.FindRowWithName(QStringLiteral("rED")), 0);
  }

  // The section space of a house from its sections' maximum texts: the
  // leading whole number, and a text without one (or 0) is unlimited.
  void sectionSpaceFromMaximumTexts_data() {
    QTest::addColumn<QStringList>("maximums");
    QTest::addColumn<QString>("space");
    QTest::newRow("decimal") << QStringList{"12.7"} << "12";
    QTest::newRow("negative") << QStringList{"-3"} << "-3";
    QTest::newRow("leading blank") << QStringList{" 30"} << "30";
    QTest::newRow("text") << QStringList{"abc"} << "(Unlimited)";
    QTest::newRow("zero") << QStringList{"0"} << "(Unlimited)";
    QTest::newRow("blank") << QStringList{""} << "(Unlimited)";
    QTest::newRow("decimal and blank-led summed") << QStringList{"12.7", " 30"} << "42";
    QTest::newRow("a negative takes away") << QStringList{"-3", "25"} << "22";
    QTest::newRow("unlimited stays unlimited") << QStringList{"abc", "5"} << "(Unlimited)";
  }
  void sectionSpaceFromMaximumTexts() {
    QFETCH(QStringList, maximums);
    QFETCH(QString, space);
    Desk desk;
    desk.AddHouse(QStringLiteral("Red"));
    for (const QString& max : maximums)
      desk.AddSection(QStringLiteral("A%1").arg(desk.canvas->CountSectionsForPage(1)), QStringLiteral("Red"), {}, max);
    const CountsTable table = BuildCountsTable(*desk.document, 1, kCountByHouse);
    QCOMPARE(table.rows.size(), size_t(1));
    QCOMPARE(table.rows[0].value(2), space);
  }

  void teamCountsAddRowsForTeamsWithoutSections() {
    Desk desk;
    desk.AddTeam(QStringLiteral("T1"));
    desk.AddTeam(QStringLiteral("T2"));
    auto t1 = desk.AddSection(QStringLiteral("A"), {}, QStringLiteral("T1"), QStringLiteral("2"));
    t1->AddObject(Desk::Student(1, 1, {}, QStringLiteral("T1")));
    desk.AddLoose(Desk::Student(2, 1, {}, QStringLiteral("T2")));
    const CountsTable table = BuildCountsTable(*desk.document, 1, kCountByTeam);
    QCOMPARE(table.title, QStringLiteral("Team Counts"));
    QCOMPARE(table.ToTSV(), QStringLiteral("Team\tSections\tSection Space\tStudents (Selected)\t"
                                           "Students (In Sections)\tStudents (Total)\n"
                                           "T1\t1\t2\t\t1\t1\n"
                                           "T2\t\t\t\t\t1\n"));
  }

  void validation_data() {
    QTest::addColumn<qint64>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty house") << qint64(1) << QString() << QString();
    QTest::newRow("known house, other case") << qint64(1) << QStringLiteral("red") << QStringLiteral("red");
    QTest::newRow("unknown house") << qint64(1) << QStringLiteral("Green") << QStringLiteral("~BAD: Green");
    QTest::newRow("a team name is no house") << qint64(1) << QStringLiteral("T1") << QStringLiteral("~BAD: T1");
    QTest::newRow("known team") << qint64(2) << QStringLiteral("T1") << QStringLiteral("T1");
    QTest::newRow("both known") << qint64(3) << QStringLiteral("Red\tT1") << QStringLiteral("Red\tT1");
    QTest::newRow("both blank") << qint64(3) << QStringLiteral("\t") << QStringLiteral("\t");
    QTest::newRow("bad team part") << qint64(3) << QStringLiteral("Red\tT9") << QStringLiteral("Red\t~BAD: T9");
    QTest::newRow("three parts") << qint64(3) << QStringLiteral("Red\tT1\tx") << QStringLiteral("~BAD: Red\tT1\tx");
    QTest::newRow("one part") << qint64(3) << QStringLiteral("Red") << QStringLiteral("~BAD: Red");
  }
  void validation() {
    QFETCH(qint64, type);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    Desk desk;
    desk.AddHouse(QStringLiteral("Red"));
    desk.AddTeam(QStringLiteral("T1"));
    const MatchNameValidator validator(*desk.document);
    QCOMPARE(validator.Validate(type, name), expected);
    // A remembered answer is the same answer.
    QCOMPARE(validator.Validate(type, name), expected);
  }

  // Section space and student counts are the filler's capacity counts under
  // the same match type, for maximums of every kind: numbers, blanks,
  // zero, text, decimals, negatives and sums beyond the cap.
  void countsAreTheFillersOwn() {
    QRandomGenerator random(42);
    const QStringList maximums{QStringLiteral("25"),      QString(),
                               QStringLiteral("0"),       QStringLiteral("abc"),
                               QStringLiteral("12.7"),    QStringLiteral("-3"),
                               QStringLiteral("9999990"), QStringLiteral(" 30")};
    const QStringList names{QStringLiteral("Red"), QStringLiteral("Blue"), QString(), QStringLiteral("Green")};
    for (qint64 type : {kCountByHouse, kCountByTeam, kCountByHouseAndTeam}) {
      Desk desk;
      for (const QString& n : {QStringLiteral("Red"), QStringLiteral("Blue")}) {
        desk.AddHouse(n);
        desk.AddTeam(n);
      }
      for (int i = 0; i < 40; ++i) {
        auto section = desk.AddSection(QStringLiteral("C%1").arg(i), names[random.bounded(4)], names[random.bounded(4)],
                                       maximums[random.bounded(8)]);
        for (int k = random.bounded(3); k > 0; --k)
          section->AddObject(Desk::Student(1000 + i * 10 + k, 1, names[random.bounded(4)], names[random.bounded(4)]));
      }
      for (int i = 0; i < 60; ++i)
        desk.AddLoose(Desk::Student(i + 1, 2, names[random.bounded(4)], names[random.bounded(4)]));

      const MatchNameValidator validator(*desk.document);
      const auto students = desk.canvas->GetStudents(1, false, false, false, nullptr);
      // The page's order: the cap makes sums with negative maximums depend
      // on it, and the counts read the sections as the page lists them.
      const SectionFiller filler(SectionFiller::kFillAlphabetical, type, desk.canvas->GetSectionsForPage(1), students,
                                 false);
      const auto space = BuildSectionSlotCountsDictionary(*desk.canvas, 1, type, validator);
      QCOMPARE(space.Count(), filler.SectionSlotCounts().Count());
      for (const auto& e : filler.SectionSlotCounts())
        QCOMPARE(space.Value(validator.Validate(type, e.key), -1), e.value);
      const auto counted = BuildStudentCountsDictionary(*desk.canvas, 1, type, false, false, validator);
      QCOMPARE(counted.Count(), filler.StudentCounts().Count());
      for (const auto& e : filler.StudentCounts())
        QCOMPARE(counted.Value(validator.Validate(type, e.key), -1), e.value);
    }
  }

  // What the counts promise is what a fill can do: Red has 3 places and 4
  // Red students wait, so alphabetical fill by house leaves exactly one.
  void countsPredictTheFill() {
    Desk desk;
    desk.AddHouse(QStringLiteral("Red"));
    desk.AddSection(QStringLiteral("A"), QStringLiteral("Red"), {}, QStringLiteral("2"));
    desk.AddSection(QStringLiteral("B"), QStringLiteral("Red"), {}, QStringLiteral("1"));
    for (int i = 1; i <= 4; ++i) desk.AddLoose(Desk::Student(i, 1, QStringLiteral("Red")));
    const CountsTable table = BuildCountsTable(*desk.document, 1, kCountByHouse);
    const qsizetype red = table.FindRowWithName(QStringLiteral("Red"));
    QVERIFY(red >= 0);
    const qint64 space = table.rows[size_t(red)][2].toLongLong();
    const qint64 waiting = table.rows[size_t(red)][5].toLongLong();
    QCOMPARE(space, 3);
    QCOMPARE(waiting, 4);
    SectionFiller filler(SectionFiller::kFillAlphabetical, SectionFiller::kMatchHouse,
                         desk.canvas->GetSectionsForPage(1), desk.canvas->GetStudents(1, false, false, false, nullptr),
                         false);
    QVERIFY(!filler.HasSpaceForStudents());
    QCOMPARE(filler.DoFill({}, SectionFiller::kOverFillNone, QString()), 0);
    QCOMPARE(filler.CountLeftoverStudents(), waiting - space);
  }
};

QVL_TEST_CLASS(MatchCountsTest)
#include "tst_MatchCounts.moc"
