// The comparison report on the small school against texts written by hand:
// nothing changed, and one change of every kind the report lists, the
// placement rules added and removed among them.

#include "TestRunner.h"
#include "VersionsFixture.h"
#include "qvlPlacementRules.h"
#include "qvlVersionCommands.h"
#include "qvlVersionCompare.h"

#include <QJsonDocument>
#include <QTest>

using namespace VersionsTest;
namespace V = qvlVersions;

namespace {
// A fixed time in UTC, so neither the clock nor the local time zone plays a part in the save.
const QDateTime kMonday(QDate(2027, 1, 4), QTime(9, 30, 15), Qt::UTC);
// The 68 hyphens that close each page's part of the report. The placement rules follow after the
// last of them.
QString Line() { return QString(68, u'-') + u'\n'; }

// Both sides are looked up by name; "CURRENT" stands for the document as it is now, and the report
// prints it in lower case. A name that is not found gives an empty Comparison instead of
// dereferencing an empty result, so the caller's text comparison shows the failure.
V::Comparison CompareWithCurrent(const School& school, const QString& name) {
  QString message;
  const auto a = V::VersionNamed(*school.document, name, &message);
  const auto b = V::VersionNamed(*school.document, QStringLiteral("CURRENT"), &message);
  if (!a || !b) return {};
  return V::Compare(*school.document, *a, *b);
}
}  // namespace

// Qt Test runs each private slot as a test, and each builds its own School, so changes made in one
// do not reach the next. Because Q_OBJECT stands in a .cpp file, the .moc include at the end is
// needed to bring in the generated code.
class VersionCompareTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Compares straight after the save. The counts are listed even when nothing differs, and a
  // section without students, here ART.1, reads "none".
  void nothingChanged() {
    School school;
    Messages shown;
    QVERIFY(V::Save(*school.document, QStringLiteral("Monday"), kMonday, QStringLiteral("kim")).ok);
    const QString expected = QStringLiteral(
                                 "Comparison of \"Monday\" with \"current\"\n\n"
                                 "Page 7:\n\n"
                                 "\tNo students moved and no section differs.\n\n"
                                 "\tCounts per section (\"Monday\" -> \"current\"):\n"
                                 "\t\tART.1\tGENDER: none -> none\n"
                                 "\t\tENG.1\tGENDER: F 1, M 1 -> F 1, M 1\n"
                                 "\t\tMAT.1\tGENDER: M 1 -> M 1\n\n") +
                             Line() +
                             QStringLiteral(
                                 "Page 8:\n\n"
                                 "\tNo students moved and no section differs.\n\n"
                                 "\tCounts per section (\"Monday\" -> \"current\"):\n"
                                 "\t\tSCI.1\tGENDER: M 1 -> M 1\n\n") +
                             Line();
    // The version was saved as "Monday" and is asked for as "monday": the lookup ignores case,
    // while the heading keeps the spelling it was saved with.
    QCOMPARE(CompareWithCurrent(school, QStringLiteral("monday")).Text(), expected);
  }

  void everyKindOfDifference() {
    School school;
    Messages shown;
    auto& rules = school.canvas->PlacementRules();
    // Both rules are added before the save, so the version holds them. This one is left out again
    // afterwards and must turn up as a rule only in "Monday".
    const qvlPlacementRule apart{
        qvlPlacementRule::kApart, {{1, QStringLiteral("S1")}, {2, QStringLiteral("S2")}}, {}, {}};
    const qvlPlacementRule out{qvlPlacementRule::kOut, {{4, QStringLiteral("S4")}}, {QStringLiteral("ART.1")}, {}};
    rules.Add(apart);
    rules.Add(out);
    QVERIFY(V::Save(*school.document, QStringLiteral("Monday"), kMonday, QStringLiteral("kim")).ok);
    // Clearing the document's rules must not touch those of the version: the report still finds
    // "Keep apart" there.
    rules.Clear();
    rules.Add(out);  // kept: in both
    rules.Add(
        {qvlPlacementRule::kPin, {{3, QStringLiteral("S3")}}, {QStringLiteral("MAT.1")}, QStringLiteral("asked")});
    auto& s = school.students;
    // Student 1 goes from ENG.1 to MAT.1, student 3 from MAT.1 to a loose place and student 5 from
    // the group to ENG.1. MAT.1 therefore still counts M 1, although it holds a different student.
    school.MoveTo(s[1], school.mat);
    school.Take(s[3]);
    school.Loose(s[3], 1, 500, 60);
    school.MoveTo(s[5], school.eng);
    // StoreOriginalData has to come before SetRoom, so that the original keeps room 12. The report
    // lists only the changed room, not that an original is now stored.
    school.mat->GetSectionData()->StoreOriginalData();
    school.mat->GetSectionData()->SetRoom(QStringLiteral("14"));
    // ART.1 is gone and HIS.1 is new. In the counts "-" marks a side where the section does not
    // exist, and "none" a section that has no students.
    school.canvas->DeleteObject(school.art.get(), zelk_IG_Canvas::kDoNotNotify);
    school.Section(QStringLiteral("HIS"), QStringLiteral("7"), 600);
    // Taken out of ENG.1 and put on the deleted list, student 2 counts as only in "Monday", listed
    // with the place held there.
    school.Take(s[2]);
    school.canvas->AddStudentToDeletedStudents(s[2]);
    auto fields = std::make_shared<TextDictionary>();
    fields->Set(QStringLiteral("STUDENT_NUMBER"), QStringLiteral("S10"));
    fields->Set(QStringLiteral("LAST_NAME"), QStringLiteral("Quinn"));
    fields->Set(QStringLiteral("FIRST_NAME"), QStringLiteral("Jo"));
    school.Loose(qvlStudentObject::Create(0, 0, 10, 2, QStringLiteral("7"), {}, {}, fields), 1, 700, 10);
    school.Take(s[7]);
    school.Loose(s[7], 2, 10, 10);
    school.Take(s[8]);
    school.Loose(s[8], 2, 90, 90);  // a move on the page is no move

    // The moved students stand in the order of the places they left (ENG.1, the group, MAT.1), not
    // by name or number.
    const auto comparison = CompareWithCurrent(school, QStringLiteral("Monday"));
    const QString expected = QStringLiteral(
                                 "Comparison of \"Monday\" with \"current\"\n\n"
                                 "Page 7:\n\n"
                                 "\tStudents who moved:\n"
                                 "\t\tYoung,Ann (S1): ENG.1 -> MAT.1\n"
                                 "\t\tZane,Ed (S5): group \"Group\" -> ENG.1\n"
                                 "\t\tMoss,Cy (S3): MAT.1 -> loose\n\n"
                                 "\tSections with different values:\n"
                                 "\t\tMAT.1\n"
                                 "\t\t\tRoom: \"12\" -> \"14\"\n\n"
                                 "\tSections only in \"Monday\":\n"
                                 "\t\tART.1\n\n"
                                 "\tSections only in \"current\":\n"
                                 "\t\tHIS.1\n\n"
                                 "\tStudents only in \"Monday\":\n"
                                 "\t\tBaker,Bob (S2): ENG.1\n\n"
                                 "\tStudents only in \"current\":\n"
                                 "\t\tQuinn,Jo (S10): loose\n\n"
                                 "\tCounts per section (\"Monday\" -> \"current\"):\n"
                                 "\t\tART.1\tGENDER: none -> -\n"
                                 "\t\tENG.1\tGENDER: F 1, M 1 -> M 1\n"
                                 "\t\tHIS.1\tGENDER: - -> none\n"
                                 "\t\tMAT.1\tGENDER: M 1 -> M 1\n\n") +
                             Line() +
                             QStringLiteral(
                                 "Page 8:\n\n"
                                 "\tStudents who moved:\n"
                                 "\t\tHart,Gus (S7): SCI.1 -> loose\n\n"
                                 "\tCounts per section (\"Monday\" -> \"current\"):\n"
                                 "\t\tSCI.1\tGENDER: M 1 -> none\n\n") +
                             Line() +
                             QStringLiteral(
                                 "Placement rules only in \"Monday\":\n"
                                 "\tKeep apart: S1, S2\n\n"
                                 "Placement rules only in \"current\":\n"
                                 "\tPin: S3 in MAT.1 (asked)\n\n");
    QCOMPARE(comparison.Text(), expected);
    const QString json = QString::fromUtf8(QJsonDocument(comparison.Json()).toJson(QJsonDocument::Compact));
    // The moves of both pages run on in one list, and onlyIn mixes section keys with student IDs.
    // The rules are given by their position, counted from 1: "Keep apart" was the first rule of
    // "Monday", and the pin is the second of the current ones, after the rule that was kept.
    // QJsonObject sorts its keys, so the text can be compared as a whole.
    QCOMPARE(json, QStringLiteral("{\"changedSections\":[\"MAT.1\"],\"moved\":["
                                  "{\"from\":\"ENG.1\",\"id\":1,\"number\":\"S1\",\"to\":\"MAT.1\"},"
                                  "{\"from\":\"group \\\"Group\\\"\",\"id\":5,\"number\":\"S5\",\"to\":\"ENG.1\"},"
                                  "{\"from\":\"MAT.1\",\"id\":3,\"number\":\"S3\",\"to\":\"loose\"},"
                                  "{\"from\":\"SCI.1\",\"id\":7,\"number\":\"S7\",\"to\":\"loose\"}],"
                                  "\"onlyIn\":{\"A\":[\"ART.1\",2],\"B\":[\"HIS.1\",10]},"
                                  "\"rulesOnlyIn\":{\"A\":[1],\"B\":[2]}}"));
  }

  // A failed lookup has to give both signs: an empty result, and a message that repeats the name
  // as it was asked for.
  void namesThatAreNoVersion() {
    School school;
    QString message;
    QVERIFY(!V::VersionNamed(*school.document, QStringLiteral("Friday"), &message));
    QCOMPARE(message, QStringLiteral("There is no version named \"Friday\"."));
  }
};

QVL_TEST_CLASS(VersionCompareTest)
#include "tst_VersionCompare.moc"
