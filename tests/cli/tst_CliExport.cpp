// quorvel-cli export and classlist as a nightly script runs them: the files
// byte for byte from a saved document, the refusal for a file that hides
// section details, the empty section list, and a folder that cannot be
// written.

#include "../export/ExportFixtures.h"
#include "CliRunner.h"
#include "TestRunner.h"
#include "qvlDocumentFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace ExportTest;

namespace {

// Page "7": ENG.1 (dependent MUS.1; students 101 Müller, 102 Nash) and
// MTH.3 (no students) in term 3500.
bool WriteDocument(const QString& path, bool hideDetails) {
  Desk d;
  d.document->pSchoolName = QStringLiteral("Lakeside");
  // The one setting that depends on hideDetails. Everything else in the document is the same
  // either way, so a refusal of the hidden document can come from this setting alone.
  d.document->pFileSettings.SetHideSectionDetails(hideDetails);
  d.AddUsualTerm();
  SectionSpec eng;
  // The link is made by name here, before MUS.1 exists; AddDependent adds that section at the end.
  // Students are put into ENG.1 alone, yet the expected CC file lists them under MUS.1 as well.
  eng.dependents = QStringLiteral("MUS.1");
  auto e = d.AddSection(eng);
  e->AddObject(Desk::Student(101, QStringLiteral("S101"), QStringLiteral("Müller"), QStringLiteral("Jo")));
  e->AddObject(Desk::Student(102, QStringLiteral("S102"), QStringLiteral("Nash"), QStringLiteral("Al")));
  SectionSpec mth;
  // What is not set keeps the default of SectionSpec, which is why MTH.3 is expected in room 104
  // like ENG.1.
  mth.course = QStringLiteral("MTH");
  mth.number = QStringLiteral("3");
  mth.teacher = QStringLiteral("Staff");
  d.AddSection(mth);
  SectionSpec mus;
  mus.course = QStringLiteral("MUS");
  mus.room = QStringLiteral("Band");
  d.AddDependent(mus);
  return qvlDocumentFile::Save(*d.document, path).ok;
}

}  // namespace

using CliFixture::FileOrMissing;

// QObject has to stay the first base, as moc requires. The tests read the shared documents and
// write under names of their own in m_dir, so they do not depend on the order they run in.
class CliExportTest : public QObject, public CliFixture::Workspace {
  Q_OBJECT

 private Q_SLOTS:
  // When this check fails, Qt Test skips the test functions, so they can rely on m_doc and
  // m_hidden.
  void initTestCase() { QVERIFY(StartWithHidden(WriteDocument)); }

  void exportWritesBothFiles() {
    const QString out = m_dir.filePath(QStringLiteral("out"));
    // The folder must be there first: export does not create it, as
    // unwritableFolderFailsWithTheFileNamed shows.
    QVERIFY(QDir().mkpath(out));
    const CliRun r = RunCli({"export", m_doc, "--dir", out, "--eol", "CRLF"});
    QCOMPARE(r.err, QString());
    QCOMPARE(r.status, 0);
    // Heading lines are not counted. The three sections are ENG.1, MUS.1 and MTH.3; the four CC
    // records are two students times ENG.1 and MUS.1, as MTH.3 has no students.
    QCOMPARE(r.out, QStringLiteral("3 Section records, 4 CC records.\n"));
    // The dependent MUS.1 comes straight after its main section ENG.1, ahead of MTH.3, although it
    // was added to the document last.
    QCOMPARE(FileOrMissing(out + QStringLiteral("/SectionsExport.txt")),
             QByteArray("Course_Number\tSection_Number\tTermid\tSchoolid\tGrade_Level\tExpression\tDependent_Secs\t"
                        "Room\tTeacher\tMaxenrollment\tHouse\tTeam\r\n"
                        "ENG\t1\t3500\t12\t7\t1(A)\tMUS.1\t104\t77\t25\t\t\r\n"
                        "MUS\t1\t3500\t12\t7\t1(A)\t\tBand\t77\t25\t\t\r\n"
                        "MTH\t3\t3500\t12\t7\t1(A)\t\t104\t77\t25\t\t\r\n"));
    QCOMPARE(FileOrMissing(out + QStringLiteral("/CCExport.txt")),
             QByteArray("Course_Number\tSection_Number\tTermid\tExpression\tStudent_Number\tDateenrolled\tDateleft\r\n"
                        "ENG\t1\t3500\t1(A)\tS101\t8/1/25\t6/30/26\r\n"
                        "ENG\t1\t3500\t1(A)\tS102\t8/1/25\t6/30/26\r\n"
                        "MUS\t1\t3500\t1(A)\tS101\t8/1/25\t6/30/26\r\n"
                        "MUS\t1\t3500\t1(A)\tS102\t8/1/25\t6/30/26\r\n"));
  }

  // --grade names a page's grade label without regard to case.
  void gradeLabelIgnoresCase() {
    Desk d({QStringLiteral("7"), QStringLiteral("K")});
    d.AddUsualTerm();
    d.AddSection(SectionSpec{});
    SectionSpec kin;
    kin.course = QStringLiteral("KIN");
    kin.grade = QStringLiteral("K");
    d.AddSection(kin);
    const QString doc = m_dir.filePath(QStringLiteral("grades.qvrl"));
    QVERIFY(qvlDocumentFile::Save(*d.document, doc).ok);
    const QString out = m_dir.filePath(QStringLiteral("kout"));
    QVERIFY(QDir().mkpath(out));
    // Both spellings name the same page. It must be exported once, not once per option.
    const CliRun r = RunCli({"export", doc, "--dir", out, "--grade", "k", "--grade", "K"});
    QCOMPARE(r.err, QString());
    QCOMPARE(r.status, 0);
    // Without --eol a line ends in a lone CR, so "heading CR section CR" splits into three pieces,
    // the last one empty. A page exported twice would give four, and a CRLF file would leave a
    // line feed in front of KIN.
    const QList<QByteArray> lines = FileOrMissing(out + QStringLiteral("/SectionsExport.txt")).split('\r');
    QCOMPARE(lines.size(), 3);  // heading, the one section of page K, nothing after the last line end
    QVERIFY2(lines[1].startsWith("KIN\t1\t3500\t"), lines[1].constData());
    // Ignoring case must not become a looser match: "kk" is not "K". The message repeats the label
    // as it was typed.
    const CliRun none = RunCli({"export", doc, "--dir", out, "--grade", "kk"});
    QCOMPARE(none.status, 2);
    QCOMPARE(none.err, QStringLiteral("There is no page with the grade label \"kk\".\n"));
  }

  void classListOfGivenSections() {
    const QString out = m_dir.filePath(QStringLiteral("list.txt"));
    // MTH.3 is named first but has no students, so it adds no line and the list holds the two
    // students of ENG.1.
    const CliRun r = RunCli({"classlist", m_doc, "-o", out, "--page", "7", "--sections", "MTH.3,ENG.1"});
    QCOMPARE(r.err, QString());
    QCOMPARE(r.status, 0);
    // The ü is spelled as its two UTF-8 bytes, so the check does not depend on how the compiler
    // reads this source. The escape ends at the "l", which is not a hex digit.
    QCOMPARE(FileOrMissing(out), QByteArray("Student_Number\tLast_Name\tFirst_Name\tRoom\tTeachers.Last_Name\t"
                                            "Teachers.First_Name\r"
                                            "S101\tM\xc3\xbcller\tJo\t104\tSmith\tAnn\r"
                                            "S102\tNash\tAl\t104\tSmith\tAnn\r"));
  }

  void emptySectionListWritesNothing() {
    const QString out = m_dir.filePath(QStringLiteral("none.txt"));
    // An empty value is a choice of no sections, not the same as leaving --sections out.
    const CliRun r = RunCli({"classlist", m_doc, "-o", out, "--page", "7", "--sections", ""});
    QCOMPARE(r.status, 1);
    QCOMPARE(r.err, QStringLiteral("No sections are selected.\n"));
    QVERIFY(!QFile::exists(out));
  }

  void refusedWhenExportingIsDisabled() {
    const QString out = m_dir.filePath(QStringLiteral("refused"));
    QVERIFY(QDir().mkpath(out));
    // The class list is aimed into the same folder, so one check that the folder is empty serves
    // both commands, and it is made after each run.
    for (const QStringList& args : {QStringList{"export", m_hidden, "--dir", out},
                                    QStringList{"classlist", m_hidden, "-o", out + QStringLiteral("/list.txt")}}) {
      const CliRun r = RunCli(args);
      QCOMPARE(r.status, 1);
      QCOMPARE(r.err, QStringLiteral("Exporting has been disabled for this file.\n"));
      QVERIFY(QDir(out).isEmpty());
    }
  }

  void unwritableFolderFailsWithTheFileNamed() {
    const QString missing = m_dir.filePath(QStringLiteral("no/such/folder"));
    const CliRun r = RunCli({"export", m_doc, "--dir", missing});
    QCOMPARE(r.status, 2);
    QVERIFY2(r.err.contains(missing + QStringLiteral("/SectionsExport.txt")), qPrintable(r.err));
    // The count of records must not be printed when the files could not be written.
    QCOMPARE(r.out, QString());
  }
};

QVL_TEST_CLASS(CliExportTest)
#include "tst_CliExport.moc"
