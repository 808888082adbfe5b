// The admin modification report, word for word against texts written by
// hand: a document without changes, one added section, and a page with
// every kind of change in its order; current-year and next-year names;
// the refusal for a file that hides section details.

#include "ReportFixtures.h"
#include "TestRunner.h"
#include "qvlAdminReport.h"

#include <QTest>

using namespace ReportTest;

class AdminReportTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Putting a section or a student on a page is not a change by itself; the report goes by what
  // the records say. The second page is empty and gets the same line as the first.
  void documentWithoutChangesHasOneLinePerPage() {
    Desk desk({QStringLiteral("7"), QStringLiteral("8")});
    desk.AddSection(QStringLiteral("ENG"), {}, {}, QStringLiteral("25"));
    desk.AddLoose(Desk::Student(1, 1));
    const QString expected = QStringLiteral("No Changes for GradeLevel(s): 7\n") + Separator() +
                             QStringLiteral("No Changes for GradeLevel(s): 8\n") + Separator();
    QCOMPARE(qvlReports::BuildAdminModificationReport(*desk.document), expected);
    QCOMPARE(qvlReports::ReportSeparator().size(), 68);
  }

  void oneAddedSection() {
    Desk desk;
    auto record = Desk::Record(QStringLiteral("101"), QStringLiteral("2"));
    // This flag alone puts the section under "Added Sections". The other headings have no entries
    // and are left out entirely, not printed empty.
    record->SetWasAdded(true);
    desk.AddSection(record);
    const QString expected = QStringLiteral(
                                 "Changes for GradeLevel(s): 7 :\n"
                                 "\n"
                                 "\tAdded Sections:\n"
                                 "\n"
                                 "\t\t101.2\n"
                                 "\n") +
                             Separator();
    QCOMPARE(qvlReports::BuildAdminModificationReport(*desk.document), expected);
  }

  // The year setting changes only the labels of house and team; the values, the entries and their
  // order are the same in both rows.
  void everyKindOfChange_data() {
    QTest::addColumn<bool>("nextYear");
    QTest::addColumn<QString>("houseLabel");
    QTest::addColumn<QString>("teamLabel");
    QTest::newRow("next year") << true << QStringLiteral("Sched_NextYearHouse: ")
                               << QStringLiteral("Sched_NextYearTeam: ");
    QTest::newRow("current year") << false << QStringLiteral("House: ") << QStringLiteral("Team: ");
  }
  void everyKindOfChange() {
    QFETCH(bool, nextYear);
    QFETCH(QString, houseLabel);
    QFETCH(QString, teamLabel);
    Desk desk({QStringLiteral("7"), QStringLiteral("8")});
    desk.document->pSchedulingForNextYear = nextYear;

    auto added = Desk::Record(QStringLiteral("ART"), QStringLiteral("3"));
    added->SetWasAdded(true);
    desk.AddSection(added);
    // A dependent-only section added in the document is reported too.
    auto addedDependent = Desk::Record(QStringLiteral("LAB"), QStringLiteral("1"));
    addedDependent->SetWasAdded(true);
    addedDependent->SetIsDependent(true);
    // This record gets no box on the page. It is listed on the page of its grade, 7, after the
    // section that does have one.
    desk.canvas->AddDependentSection(addedDependent);

    auto moved = Desk::Record(QStringLiteral("ENG"), QStringLiteral("1"));
    // The original values must be stored before the setters run: room "12" and maximum "25" are
    // kept here and later printed on the left of the arrow. Stored afterwards, they would equal
    // the new values and ENG.1 would not be listed.
    moved->StoreOriginalData();
    moved->SetRoom(QStringLiteral("14"));
    moved->SetMaxEnrollment(QStringLiteral("28"));
    auto movedBox = desk.AddSection(moved);
    // A section whose values went back to the imported ones is not modified.
    auto restored = Desk::Record(QStringLiteral("MAT"), QStringLiteral("1"));
    restored->StoreOriginalData();
    restored->SetRoom(QStringLiteral("99"));
    restored->SetRoom(QStringLiteral("12"));
    desk.AddSection(restored);

    desk.canvas->AddSectionToDeletedSections(Desk::Record(QStringLiteral("SCI"), QStringLiteral("4")));
    // A deleted section of grade 8 belongs to the second page.
    desk.canvas->AddSectionToDeletedSections(
        Desk::Record(QStringLiteral("SCI"), QStringLiteral("9"), QStringLiteral("8")));

    // The house and team given at creation are the old values, and the scheduling setters supply
    // the new ones. Both differ here, so this student gets two lines, house before team.
    auto both = Desk::Student(11, 1, QStringLiteral("Red"), QStringLiteral("T1"));
    both->SetSchedulingHouseName(QStringLiteral("Blue"));
    both->SetSchedulingTeamName(QStringLiteral("T2"));
    // This student sits inside ENG.1 while student 12 is loose. The report lists 12 before 11, so
    // the loose students come first and the ids do not set the order.
    movedBox->AddObject(both);
    // The house is never changed and gets no line. The missing old team is printed as an empty
    // pair of quotes.
    auto teamOnly = desk.AddLoose(Desk::Student(12, 2, QStringLiteral("Red"), QString()));
    teamOnly->SetSchedulingTeamName(QStringLiteral("T3"));
    auto unchanged = desk.AddLoose(Desk::Student(13, 2, QStringLiteral("Red")));
    unchanged->SetSchedulingHouseName(QStringLiteral("Blue"));
    // Only the final value counts, and it is compared without the blanks around it: " Red " equals
    // the original "Red", so student 13 is not listed despite having been "Blue" in between.
    unchanged->SetSchedulingHouseName(QStringLiteral(" Red "));
    desk.canvas->AddStudentToDeletedStudents(Desk::Student(14, 1, QStringLiteral("Red")));

    // The headings follow a fixed order: added, modified and deleted sections, then modified and
    // deleted students. MAT.1 and student 13 must not appear. Page 8 has a single deleted section
    // and therefore a single heading, and each page ends with its own separator.
    const QString expected = QStringLiteral(
                                 "Changes for GradeLevel(s): 7 :\n"
                                 "\n"
                                 "\tAdded Sections:\n"
                                 "\n"
                                 "\t\tART.3\n"
                                 "\t\tLAB.1\n"
                                 "\n"
                                 "\tModified Sections:\n"
                                 "\n"
                                 "\t\tENG.1\n"
                                 "\t\t\tRoom: \"12\" -> \"14\"\n"
                                 "\t\t\tMax Enrollment: \"25\" -> \"28\"\n"
                                 "\n"
                                 "\tDeleted Sections:\n"
                                 "\n"
                                 "\t\tSCI.4\n"
                                 "\n"
                                 "\tModified Students:\n"
                                 "\n") +
                             QStringLiteral("\t\t12 : S12 : Last12,First12\n") + QStringLiteral("\t\t\t") + teamLabel +
                             QStringLiteral("\"\" -> \"T3\"\n") + QStringLiteral("\t\t11 : S11 : Last11,First11\n") +
                             QStringLiteral("\t\t\t") + houseLabel + QStringLiteral("\"Red\" -> \"Blue\"\n") +
                             QStringLiteral("\t\t\t") + teamLabel + QStringLiteral("\"T1\" -> \"T2\"\n") +
                             QStringLiteral(
                                 "\n"
                                 "\tDeleted Students:\n"
                                 "\n"
                                 "\t\t14 : S14 : Last14,First14\n"
                                 "\n") +
                             Separator() +
                             QStringLiteral(
                                 "Changes for GradeLevel(s): 8 :\n"
                                 "\n"
                                 "\tDeleted Sections:\n"
                                 "\n"
                                 "\t\tSCI.9\n"
                                 "\n") +
                             Separator();
    QCOMPARE(qvlReports::BuildAdminModificationReport(*desk.document), expected);
  }

  void refusedWhenSectionDetailsAreHidden() {
    Desk desk;
    // An empty text means the report may be shown, and any other text is the reason for refusing.
    // The refusal is asked for separately from building the report, so a caller has to check it
    // first.
    QCOMPARE(qvlReports::AdminReportRefusal(*desk.document), QString());
    desk.document->pFileSettings.SetHideSectionDetails(true);
    QCOMPARE(qvlReports::AdminReportRefusal(*desk.document),
             QStringLiteral("Viewing section details has been disabled for this file."));
  }
};

QVL_TEST_CLASS(AdminReportTest)
#include "tst_AdminReport.moc"
