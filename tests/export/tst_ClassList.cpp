// The class list: the heading, one line per student in each section's
// order, the teacher as one or two columns, the line ending after every line.

#include "ExportFixtures.h"
#include "TestRunner.h"
#include "qvlExportRecords.h"

#include <QTest>

using namespace ExportTest;
using namespace qvlExport;

namespace {

const QString kHeading =
    QStringLiteral("Student_Number\tLast_Name\tFirst_Name\tRoom\tTeachers.Last_Name\tTeachers.First_Name");

}  // namespace

class ClassListTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Sections of 3 and 0 students with CR+LF: the heading and three lines.
  void headingAndOneLinePerStudent() {
    Desk d;
    SectionSpec a;
    a.teacher = QStringLiteral(" Smith ,  Ann ");
    auto first = d.AddSection(a);
    d.Fill(*first, 1, 3);
    SectionSpec b;
    b.number = QStringLiteral("2");
    auto empty = d.AddSection(b);
    QCOMPARE(ClassListText({first, empty}, LineEnding::CRLF),
             kHeading + QStringLiteral("\r\n"
                                       "S1\tL1\tF1\t104\tSmith\tAnn\r\n"
                                       "S2\tL2\tF2\t104\tSmith\tAnn\r\n"
                                       "S3\tL3\tF3\t104\tSmith\tAnn\r\n"));
    QCOMPARE(ClassListText({}, LineEnding::CR), kHeading + QLatin1Char('\r'));
  }

  // Without a comma the teacher is one (trimmed) column; with more than one
  // comma the first two parts are the names.
  void teacherColumns_data() {
    QTest::addColumn<QString>("teacher");
    QTest::addColumn<QString>("columns");
    QTest::newRow("last, first") << "Smith, Ann"
                                 << "Smith\tAnn";
    QTest::newRow("one name") << "  Staff "
                              << "Staff";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("three parts") << "Smith, Ann, Jr."
                                 << "Smith\tAnn";
    QTest::newRow("comma only") << ","
                                << "\t";
    QTest::newRow("tab inside") << "Van\tDyke, Jo"
                                << "Van Dyke\tJo";
  }
  void teacherColumns() {
    QFETCH(QString, teacher);
    QFETCH(QString, columns);
    Desk d;
    SectionSpec s;
    s.teacher = teacher;
    s.room = QStringLiteral("2\n1");
    auto section = d.AddSection(s);
    section->AddObject(Desk::Student(1, QStringLiteral("7"), QStringLiteral("O'Neil"), QStringLiteral("Ré")));
    QCOMPARE(ClassListText({section}, LineEnding::LF),
             kHeading + QStringLiteral("\n7\tO'Neil\tRé\t2 1\t") + columns + QLatin1Char('\n'));
  }

  // The section's own lines (the one builder the list is made of) keep
  // every field on its line: each tab or line break becomes a space.
  void sectionLinesStayOnOneLine() {
    Desk d;
    SectionSpec s;
    s.teacher = QStringLiteral("Van\rDyke,\tJo\n");
    s.room = QStringLiteral("B\t2");
    auto section = d.AddSection(s);
    section->AddObject(Desk::Student(1, QStringLiteral("7\n1"), QStringLiteral("O'\tNeil"), QStringLiteral("R\r\né")));
    QCOMPARE(section->GetClassListLines(QStringLiteral("\r\n")),
             QStringLiteral("7 1\tO' Neil\tR é\tB 2\tVan Dyke\tJo\r\n"));
  }

  // All sections of all pages in page order, then layer order.
  void sectionsInGivenOrder() {
    Desk d({QStringLiteral("7"), QStringLiteral("8")});
    SectionSpec eight;
    eight.grade = QStringLiteral("8");
    eight.room = QStringLiteral("8");
    d.Fill(*d.AddSection(eight), 20, 1);
    SectionSpec seven;
    seven.room = QStringLiteral("7");
    d.Fill(*d.AddSection(seven), 10, 2);
    const QStringList lines =
        Lines(ClassListText(d.canvas->GetSectionsForAllPages(), LineEnding::CR), QStringLiteral("\r"));
    QCOMPARE(lines.size(), 4);
    QVERIFY(lines[1].startsWith(QStringLiteral("S10\t")));
    QVERIFY(lines[2].startsWith(QStringLiteral("S11\t")));
    QVERIFY(lines[3].startsWith(QStringLiteral("S20\t")));
  }
};

QVL_TEST_CLASS(ClassListTest)
#include "tst_ClassList.moc"
