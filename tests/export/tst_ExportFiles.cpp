// The import files byte for byte for small documents: the section, CC and
// ScheduleCC files, their line endings and dates, dependent-only sections
// (listed with blanks, shared by several sections), values holding tabs or
// line breaks, the pages chosen, the safe write and the refusal.

#include "ExportFixtures.h"
#include "TestRunner.h"
#include "qvlExportFiles.h"
#include "qvlExportRecords.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <map>

using namespace ExportTest;
using namespace qvlExport;

namespace {

// Page "7": ENG.1 (house Red, team Blue; dependents MUS.1 and ART.2, listed
// with a blank after the comma; students 101 Müller and 102) and MTH.3 (an
// unknown term, a blank maximum, student 103); page "8": SCI.1 with 201.
struct Sample : Desk {
  // AddDependent keeps MUS.1 and ART.2 apart from the page's own sections, so they reach the
  // output only through the list in ENG.1. The order of the AddSection calls is the order of the
  // rows in the expected texts below.
  Sample() : Desk({QStringLiteral("7"), QStringLiteral("8")}) {
    AddUsualTerm();
    SectionSpec eng;
    eng.dependents = QStringLiteral("MUS.1, ART.2");
    eng.house = QStringLiteral("Red");
    eng.team = QStringLiteral("Blue");
    // These two students are added by hand because their names matter: the UTF-8 test looks for
    // Müller and Zoë in the bytes of a class list.
    auto e = AddSection(eng);
    e->AddObject(Student(101, QStringLiteral("S101"), QStringLiteral("Müller"), QStringLiteral("Zoë")));
    e->AddObject(Student(102, QStringLiteral("S102"), QStringLiteral("Nash"), QStringLiteral("Al")));
    SectionSpec mth;
    mth.course = QStringLiteral("MTH");
    mth.number = QStringLiteral("3");
    // No term 9999 is added to the desk. The export still writes the id as given, but finds no
    // days for it, so the CC row of S103 ends in two blank dates.
    mth.term = QStringLiteral("9999");
    // A blank maximum is written as 0 for a section of the page itself, while the dependent MUS.1,
    // blank as well, keeps an empty column. The two cases together pin that difference.
    mth.max = QString();
    mth.sectionID = QStringLiteral("9003");
    Fill(*AddSection(mth), 103, 1);
    SectionSpec sci;
    sci.course = QStringLiteral("SCI");
    sci.grade = QStringLiteral("8");
    Fill(*AddSection(sci), 201, 1);
    SectionSpec mus;
    mus.course = QStringLiteral("MUS");
    mus.expression = QStringLiteral("2(A)");
    mus.room = QStringLiteral("Band");
    mus.teacherID = QStringLiteral("88");
    mus.max = QString();
    mus.sectionID = QStringLiteral("9101");
    AddDependent(mus);
    // Starting from a copy of MUS.1 keeps teacher 88 for ART.2 too. The maximum is then set to 20,
    // so one dependent has a value in that column and the other has none.
    SectionSpec art = mus;
    art.course = QStringLiteral("ART");
    art.number = QStringLiteral("2");
    art.expression = QStringLiteral("3(A)");
    art.room = QStringLiteral("Studio");
    art.max = QStringLiteral("20");
    art.sectionID = QStringLiteral("9102");
    AddDependent(art);
  }
};

// Dependent sections follow directly after the section that lists them, in list order, and before
// the page's next section. Their house and team stay blank although ENG.1 has both. The last line
// ends with a CR like the others, and the list "MUS.1, ART.2" keeps its blank.
const QString kSectionsCR = QStringLiteral(
    "Course_Number\tSection_Number\tTermid\tSchoolid\tGrade_Level\tExpression\tDependent_Secs\tRoom\tTeacher\t"
    "Maxenrollment\tHouse\tTeam\r"
    "ENG\t1\t3500\t12\t7\t1(A)\tMUS.1, ART.2\t104\t77\t25\tRed\tBlue\r"
    "MUS\t1\t3500\t12\t7\t2(A)\t\tBand\t88\t\t\t\r"
    "ART\t2\t3500\t12\t7\t3(A)\t\tStudio\t88\t20\t\t\r"
    "MTH\t3\t9999\t12\t7\t1(A)\t\t104\t77\t0\t\t\r");

// A dependent section has no students of its own here; it takes those of the section listing it.
// That gives 2 rows for ENG, 2 for MUS, 2 for ART and 1 for MTH, 7 in all, grouped by section and
// not by student.
const QString kCCCR = QStringLiteral(
    "Course_Number\tSection_Number\tTermid\tExpression\tStudent_Number\tDateenrolled\tDateleft\r"
    "ENG\t1\t3500\t1(A)\tS101\t8/1/25\t6/30/26\r"
    "ENG\t1\t3500\t1(A)\tS102\t8/1/25\t6/30/26\r"
    "MUS\t1\t3500\t2(A)\tS101\t8/1/25\t6/30/26\r"
    "MUS\t1\t3500\t2(A)\tS102\t8/1/25\t6/30/26\r"
    "ART\t2\t3500\t3(A)\tS101\t8/1/25\t6/30/26\r"
    "ART\t2\t3500\t3(A)\tS102\t8/1/25\t6/30/26\r"
    "MTH\t3\t9999\t1(A)\tS103\t\t\r");

// The student numbers of the CC rows of one course, in order.
QStringList NumbersOfCourse(const RecordBuilder& b, const QString& course) {
  // Columns 0 and 4 are the course and student number of the CC layout. ScheduleCC rows are laid
  // out differently, so this helper does not fit them. Nothing is sorted or made unique, so a
  // wrong order or a doubled enrolment shows up in the comparison.
  QStringList numbers;
  for (const auto& row : b.CCRows())
    if (row[0] == course) numbers << row[4];
  return numbers;
}

QStringList CoursesOfSectionRows(const RecordBuilder& b) {
  // Joining course and section number gives the same form as the keys of a dependents list, such
  // as "ART.2". Row order is kept, because the tests check it.
  QStringList courses;
  for (const auto& row : b.SectionRows()) courses << row[0] + QLatin1Char('.') + row[1];
  return courses;
}

}  // namespace

// Tests that need a document build their own Desk or Sample, so they can run alone or in any
// order. A slot with a twin ending in _data runs once for each row of that twin.
class ExportFilesTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void sectionsAndCCFilesAreExact() {
    Sample d;
    // The last argument chooses between everything (false) and the dependent records alone (true).
    const auto b = BuildRecords(*d.document, {QStringLiteral("7")}, false);
    QVERIFY(b);
    QCOMPARE(b->GetSectionsData(LineEnding::CR), kSectionsCR);
    QCOMPARE(b->GetCCData(LineEnding::CR), kCCCR);
    // The header lines are not counted: ENG.1, MUS.1, ART.2 and MTH.3 make the 4 sections.
    QCOMPARE(b->InfoText(), QStringLiteral("4 Section records, 7 CC records."));
    // The preview keeps the grade-scale column the file leaves out.
    QCOMPARE(b->SectionRows().front().size(), kSectionColumns);
    // Code that reads these rows by index has to use the full layout with this column, not the
    // column positions of the written file.
    QCOMPARE(b->SectionRows().front()[kGradeScaleColumn], QStringLiteral("5"));
  }

  // The first three labels are the known ones. The last two match none of them and must fall back
  // to CR instead of failing or giving lines without an end.
  void lineEndingEndsEveryLine_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("eol");
    QTest::newRow("CR") << "CR"
                        << "\r";
    QTest::newRow("CR+LF") << "CR+LF"
                           << "\r\n";
    QTest::newRow("LF") << "LF"
                        << "\n";
    QTest::newRow("other text counts as CR") << "crlf"
                                             << "\r";
    QTest::newRow("empty counts as CR") << ""
                                        << "\r";
  }
  void lineEndingEndsEveryLine() {
    QFETCH(QString, label);
    QFETCH(QString, eol);
    Sample d;
    const auto b = BuildRecords(*d.document, {QStringLiteral("7")}, false);
    const LineEnding ending = LineEndingFromText(label);
    // The expected text is made from the CR version by swapping each CR for the wanted ending.
    // This works because no value in Sample holds a CR itself. The copy is needed since replace()
    // changes the string it is called on.
    QCOMPARE(b->GetSectionsData(ending), QString(kSectionsCR).replace(QLatin1Char('\r'), eol));
    QCOMPARE(b->GetCCData(ending), QString(kCCCR).replace(QLatin1Char('\r'), eol));
  }

  void scheduleSideFileIsExact() {
    Desk d;
    // The flag belongs to the document and has to be set before BuildRecords runs. It changes the
    // columns of the CC data, leaves out the section records and alters the wording of InfoText.
    d.document->pExportWillBeForScheduleSide = true;
    d.AddUsualTerm();
    SectionSpec eng;
    eng.dependents = QStringLiteral("MUS.1");
    auto e = d.AddSection(eng);
    e->AddObject(Desk::Student(1234, QStringLiteral("S1"), QStringLiteral("A"), QStringLiteral("A")));
    // The negative id shows how StudYear is made: the id and the year 35 are joined as text. 1234
    // gives 123435 and -5 gives -535, where calculating -5 * 100 + 35 would give -465.
    e->AddObject(Desk::Student(-5, QStringLiteral("S2"), QStringLiteral("B"), QStringLiteral("B")));
    SectionSpec mth;
    mth.course = QStringLiteral("MTH");
    // With an unknown term StudYear stays blank along with both dates, since there is no year to
    // append.
    mth.term = QStringLiteral("9999");
    mth.sectionID = QStringLiteral("9003");
    d.AddSection(mth)->AddObject(Desk::Student(1235, QStringLiteral("S3"), QStringLiteral("C"), QStringLiteral("C")));
    SectionSpec mus;
    mus.course = QStringLiteral("MUS");
    mus.sectionID = QStringLiteral("9101");
    d.AddDependent(mus);

    const auto b = BuildRecords(*d.document, {QStringLiteral("7")}, false);
    QCOMPARE(b->GetCCData(LineEnding::CRLF),
             QStringLiteral("StudentID\tCourse_Number\tSectionID\tTermID\tDateEnrolled\tDateLeft\tStudYear\r\n"
                            "1234\tENG\t9001\t3500\t8/1/25\t6/30/26\t123435\r\n"
                            "-5\tENG\t9001\t3500\t8/1/25\t6/30/26\t-535\r\n"
                            "1234\tMUS\t9101\t3500\t8/1/25\t6/30/26\t123435\r\n"
                            "-5\tMUS\t9101\t3500\t8/1/25\t6/30/26\t-535\r\n"
                            "1235\tMTH\t9003\t9999\t\t\t\r\n"));
    QVERIFY(b->SectionRows().empty());
    // ENG and MUS have two rows each and MTH has one, which makes 5.
    QCOMPARE(b->InfoText(), QStringLiteral("5 ScheduleCC records."));
  }

  void datesWithoutLeadingZeros_data() {
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::addColumn<QString>("firstText");
    QTest::addColumn<QString>("lastText");
    QTest::newRow("one-digit month and day") << QDate(2024, 9, 5) << QDate(2025, 6, 30) << "9/5/24"
                                             << "6/30/25";
    QTest::newRow("two-digit month and day") << QDate(2025, 12, 25) << QDate(2026, 10, 31) << "12/25/25"
                                             << "10/31/26";
    // Only month and day lose their leading zero. The year always has two digits, so 2000 becomes
    // 00 and 2009 becomes 09.
    QTest::newRow("year ending in 0x") << QDate(2000, 1, 9) << QDate(2009, 11, 1) << "1/9/00"
                                       << "11/1/09";
    QTest::newRow("missing first day") << QDate() << QDate(2026, 6, 30) << ""
                                       << "6/30/26";
  }
  void datesWithoutLeadingZeros() {
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    QFETCH(QString, firstText);
    QFETCH(QString, lastText);
    Desk d;
    // A null QDate from the data row is turned into an absent first day. The last day needs no
    // such step because it is valid in every row.
    d.AddTerm(3500, 35, first.isValid() ? std::optional<QDate>(first) : std::nullopt, last);
    d.Fill(*d.AddSection({}), 1, 1);
    const auto b = BuildRecords(*d.document, {QStringLiteral("7")}, false);
    // QCOMPARE leaves the test when it fails, so the indexing below is not reached with an empty
    // list. Columns 5 and 6 are Dateenrolled and Dateleft.
    QCOMPARE(b->CCRows().size(), size_t(1));
    QCOMPARE(b->CCRows()[0][5], firstText);
    QCOMPARE(b->CCRows()[0][6], lastText);
  }

  // Keys are separated by commas and may carry blanks around them; empty
  // keys name nothing.
  void dependentKeysAreTrimmed_data() {
    QTest::addColumn<QString>("keys");
    QTest::newRow("blank after the comma") << "101.2, 103.4";
    QTest::newRow("blanks around both") << " 101.2 ,  103.4 ";
    // A leading, a doubled and a trailing comma each produce an empty key, which must add neither
    // a record nor an error.
    QTest::newRow("empty keys between") << ",101.2,, 103.4,";
  }
  void dependentKeysAreTrimmed() {
    QFETCH(QString, keys);
    Desk d;
    d.AddUsualTerm();
    SectionSpec eng;
    eng.dependents = keys;
    d.Fill(*d.AddSection(eng), 1, 2);
    for (const auto& [course, number] : {std::pair{"101", "2"}, std::pair{"103", "4"}}) {
      SectionSpec dep;
      dep.course = QString::fromLatin1(course);
      dep.number = QString::fromLatin1(number);
      d.AddDependent(dep);
    }
    const auto b = BuildRecords(*d.document, {QStringLiteral("7")}, false);
    // The dependents come in the order of the keys, and the exact list also proves that no extra
    // record arose from an empty key.
    QCOMPARE(CoursesOfSectionRows(*b), QStringList({"ENG.1", "101.2", "103.4"}));
    QCOMPARE(NumbersOfCourse(*b, QStringLiteral("101")), QStringList({"S1", "S2"}));
    QCOMPARE(NumbersOfCourse(*b, QStringLiteral("103")), QStringList({"S1", "S2"}));
  }

  // LAB.1 is listed by ENG.1 and (twice) by ENG.2: one section record, and
  // the enrolment of every student of both sections, each once.
  void sharedDependentSectionEnrolsStudentsOfEverySection() {
    // Both layouts are checked because the rule about shared sections has to hold for each of
    // them.
    for (const bool scheduleSide : {false, true}) {
      Desk d;
      d.document->pExportWillBeForScheduleSide = scheduleSide;
      d.AddUsualTerm();
      SectionSpec one;
      one.dependents = QStringLiteral("LAB.1");
      d.Fill(*d.AddSection(one), 101, 2);
      SectionSpec two;
      two.number = QStringLiteral("2");
      two.dependents = QStringLiteral("LAB.1,LAB.1");
      d.Fill(*d.AddSection(two), 103, 1);
      SectionSpec lab;
      lab.course = QStringLiteral("LAB");
      lab.sectionID = QStringLiteral("9500");
      d.AddDependent(lab);

      const auto b = BuildRecords(*d.document, {QStringLiteral("7")}, false);
      if (!scheduleSide) {
        // LAB.1 stands after ENG.1, the first section that lists it, and is not repeated after
        // ENG.2. Its enrolments still include S103, who comes from ENG.2.
        QCOMPARE(CoursesOfSectionRows(*b), QStringList({"ENG.1", "LAB.1", "ENG.2"}));
        QCOMPARE(NumbersOfCourse(*b, QStringLiteral("LAB")), QStringList({"S101", "S102", "S103"}));
        // Three students in their own sections plus the same three in LAB.1 make 6. Counting the
        // doubled key of ENG.2 twice would give 7.
        QCOMPARE(b->CCRows().size(), size_t(6));
      } else {
        QStringList labStudents;
        // In ScheduleCC rows the course is in column 1 and the student's id, without the S, in
        // column 0.
        for (const auto& row : b->CCRows())
          if (row[1] == QLatin1String("LAB")) labStudents << row[0];
        QCOMPARE(labStudents, QStringList({"101", "102", "103"}));
      }
      // Only the dependent records: the same enrolments, no own sections.
      const auto dep = BuildRecords(*d.document, {QStringLiteral("7")}, true);
      QCOMPARE(dep->CCRows().size(), size_t(3));
      if (!scheduleSide) QCOMPARE(CoursesOfSectionRows(*dep), QStringList({"LAB.1"}));
    }
  }

  void onlyDependentWithoutDependentsGivesHeadersOnly() {
    Desk d;
    d.AddUsualTerm();
    d.Fill(*d.AddSection({}), 1, 20);
    const auto b = BuildRecords(*d.document, {QStringLiteral("7")}, true);
    // The header is written even when there are no records, so an empty export is one line and not
    // an empty file.
    QCOMPARE(Lines(b->GetSectionsData(LineEnding::CR), QStringLiteral("\r")).size(), 1);
    QCOMPARE(Lines(b->GetCCData(LineEnding::CR), QStringLiteral("\r")).size(), 1);
    const auto all = BuildRecords(*d.document, {QStringLiteral("7")}, false);
    // The same document exported in full gives the header and 20 students. The single line above
    // is therefore due to the dependent-only choice and not to missing data.
    QCOMPARE(Lines(all->GetCCData(LineEnding::CR), QStringLiteral("\r")).size(), 21);
  }

  // A CR and LF together are one line break, so one space.
  void tabsAndLineBreaksInValuesBecomeSpaces() {
    Desk d;
    d.AddUsualTerm();
    SectionSpec s;
    // A tab kept in a value would push the later columns one place to the right, and a line break
    // would cut the record in two.
    s.room = QStringLiteral("1\t04");
    s.expression = QStringLiteral("1(A)\r\n");
    s.team = QStringLiteral("Blue\nSky");
    d.AddSection(s)->AddObject(Desk::Student(1, QStringLiteral("S\t1"), QStringLiteral("A"), QStringLiteral("A")));
    const auto b = BuildRecords(*d.document, {QStringLiteral("7")}, false);
    // Index 1 is the first record after the header. The blank left by the line break in "1(A)" is
    // kept and not trimmed.
    QCOMPARE(b->GetSectionsData(LineEnding::LF).section(QLatin1Char('\n'), 1, 1),
             QStringLiteral("ENG\t1\t3500\t12\t7\t1(A) \t\t1 04\t77\t25\t\tBlue Sky"));
    QCOMPARE(b->GetCCData(LineEnding::LF).section(QLatin1Char('\n'), 1, 1),
             QStringLiteral("ENG\t1\t3500\t1(A) \tS 1\t8/1/25\t6/30/26"));
  }

  void chosenPagesInPageOrder() {
    Sample d;
    QCOMPARE(GetGradesForPageList(*d.canvas), QStringList({"7", "8"}));
    // A page whose grade is only a blank still appears in the page list, but cannot be exported.
    d.canvas->AddPage(std::make_shared<qvlCanvasPage>(QStringLiteral("Blank"), QStringLiteral(" ")));
    QCOMPARE(GetGradesForPageList(*d.canvas), QStringList({"7", "8", " "}));
    QCOMPARE(ExportableGradeLabels(*d.canvas), QStringList({"7", "8"}));
    QCOMPARE(CoursesOfSectionRows(*BuildRecords(*d.document, {QStringLiteral("8")}, false)), QStringList({"SCI.1"}));
    // The chosen order does not matter; the pages' does.
    QCOMPARE(CoursesOfSectionRows(*BuildRecords(*d.document, {QStringLiteral("8"), QStringLiteral("7")}, false)),
             QStringList({"ENG.1", "MUS.1", "ART.2", "MTH.3", "SCI.1"}));
    auto b = BuildRecords(*d.document, {QStringLiteral("8")}, false);
    // InfoText follows the rows held at the moment, so both counts drop to 0 after Clear.
    b->Clear();
    QCOMPARE(b->InfoText(), QStringLiteral("0 Section records, 0 CC records."));
  }

  void writtenAsUtf8WithoutByteOrderMark() {
    QTemporaryDir dir;
    Sample d;
    const auto b = BuildRecords(*d.document, {QStringLiteral("7")}, false);
    const QString path = dir.filePath(CCFileName());
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    // The old file is far longer than the new text. If writing did not replace it completely,
    // leftover x bytes would follow the new content and the comparison would fail.
    old.write(QByteArray(5000, 'x'));
    old.close();
    QVERIFY(WriteTextFile(path, b->GetCCData(LineEnding::CR)).ok);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QCOMPARE(bytes, kCCCR.toUtf8());
    QVERIFY(bytes.startsWith("Course_Number\t"));
    // And the non-ASCII name in a class list.
    const QString list = dir.filePath(ClassListFileName());
    // Pages are counted from 1 here: page 1 is grade 7, which holds S101.
    QVERIFY(WriteTextFile(list, ClassListText(d.canvas->GetSectionsForPage(1), LineEnding::LF)).ok);
    QFile l(list);
    QVERIFY(l.open(QIODevice::ReadOnly));
    // The two-byte UTF-8 forms of ü and ë are written as hex escapes. Such an escape runs on while
    // hex digits follow, so it ends properly before the l and the tab; before a letter like e the
    // literal would have to be split.
    QVERIFY(l.readAll().contains("S101\tM\xc3\xbcller\tZo\xc3\xab\t"));
  }

  void writeFailureNamesTheFile() {
    QTemporaryDir dir;
    // The folder "missing" does not exist, so the file cannot be created there. The last check
    // makes sure that nothing is left at the path.
    const QString path = dir.filePath(QStringLiteral("missing/SectionsExport.txt"));
    const WriteResult r = WriteTextFile(path, QStringLiteral("x"));
    QVERIFY(!r.ok);
    QVERIFY2(r.message.contains(path), qPrintable(r.message));
    QVERIFY(!QFile::exists(path));
  }

  void refusedWhenSectionDetailsAreHidden() {
    Sample d;
    // An empty text means the export may go on. Checking this first on the same document shows
    // that the setting below is the sole cause of the refusal.
    QCOMPARE(ExportRefusal(*d.document), QString());
    d.document->pFileSettings.SetHideSectionDetails(true);
    QCOMPARE(ExportRefusal(*d.document), QStringLiteral("Exporting has been disabled for this file."));
  }
};

// The class with Q_OBJECT is declared in a .cpp file, so its moc output has to be included here,
// after the class, for its meta-object code to be compiled.
QVL_TEST_CLASS(ExportFilesTest)
#include "tst_ExportFiles.moc"
