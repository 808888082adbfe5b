// The parts the document canvas hands its work to, called directly: the
// read-only questions (qvlCanvasQueries), the drop rules (qvlCanvasDrop) and
// collecting students (qvlCanvasPicking), each against the small page of
// CanvasDesk.h with answers worked out by hand from that page.

#include "CanvasDesk.h"
#include "StudentLocationInfo.h"
#include "TestRunner.h"
#include "qvlCanvasDrop.h"
#include "qvlCanvasPicking.h"
#include "qvlCanvasQueries.h"

namespace {
QStringList LastNames(const std::vector<StudentPtr>& students) {
  QStringList names;
  for (const auto& s : students) names << s->GetFullName().section(QLatin1Char(','), 0, 0);
  return names;
}
}  // namespace

class CanvasPartsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // The page holds a (Adams, Baker, Clark, Davis), b (Evans), the group
  // (Fox, Gray) and the loose Hill and Irwin.
  void countsOfAHandBuiltPage_data() {
    QTest::addColumn<bool>("withGroups");
    QTest::addColumn<bool>("withSections");
    QTest::addColumn<quint32>("expected");
    QTest::newRow("loose only") << false << false << 2u;
    QTest::newRow("and groups") << true << false << 4u;
    QTest::newRow("and sections") << false << true << 7u;
    QTest::newRow("everyone") << true << true << 9u;
  }
  void countsOfAHandBuiltPage() {
    QFETCH(bool, withGroups);
    QFETCH(bool, withSections);
    QFETCH(quint32, expected);
    Desk d;
    QCOMPARE(qvlCanvasQueries::CountStudents(*d.canvas, 1, withGroups, withSections), expected);
    QCOMPARE(qvlCanvasQueries::CountStudents(*d.canvas, 2, withGroups, withSections), 0u);  // no such page
  }

  void studentsOfAHandBuiltPage() {
    Desk d;
    const auto& c = *d.canvas;
    QCOMPARE(LastNames(qvlCanvasQueries::AllStudentsOfPage(c, 1)),
             QStringList({"Adams", "Baker", "Clark", "Davis", "Evans", "Fox", "Gray", "Hill", "Irwin"}));
    QCOMPARE(qvlCanvasQueries::HeldStudentIDs(c),
             std::unordered_set<qint64>({100, 101, 102, 103, 200, 300, 301, 400, 401}));
    QCOMPARE(qvlCanvasQueries::CountAllStudentsIncludingDeleted(c), 9);
    d.canvas->AddStudentToDeletedStudents(Student(900, QStringLiteral("Jones"), QStringLiteral("Gil")));
    QCOMPARE(qvlCanvasQueries::CountAllStudentsIncludingDeleted(c), 10);
    QVERIFY(qvlCanvasQueries::HeldStudentIDs(c).count(900) == 0);  // deleted: not held

    QVERIFY(
        qvlCanvasQueries::IsStudentContained(c, dynamic_cast<const qvlStudentObject*>(d.group->GetObject(1).get())));
    QVERIFY(!qvlCanvasQueries::IsStudentContained(c, d.loose1.get()));
    QVERIFY(!qvlCanvasQueries::IsStudentContained(c, nullptr));

    // By name; a loose student is where it is itself, the others in their box.
    const auto infos = qvlCanvasQueries::StudentLocationInfos(c, 1);
    QCOMPARE(infos.size(), size_t(9));
    QCOMPARE(infos.front().StudentObject()->GetStudentID(), 100);
    QCOMPARE(infos.front().ContainingObject(), std::static_pointer_cast<qvlObject>(d.a));
    QCOMPARE(infos.back().StudentObject(), d.loose2);
    QCOMPARE(infos.back().ContainingObject(), std::static_pointer_cast<qvlObject>(d.loose2));

    QCOMPARE(qvlCanvasQueries::CourseNumbers(c, 1), QStringList({"101"}));
    QCOMPARE(qvlCanvasQueries::SectionNumbers(c, 1), QStringList({"1", "2"}));
    QCOMPARE(qvlCanvasQueries::SectionsOfPage(c, 1), std::vector<qvlCanvasQueries::SectionPtr>({d.a, d.b}));
    QVERIFY(qvlCanvasQueries::SectionsOfPage(c, 3).empty());
  }

  // The loose students sit at (700, 500) and (700, 600), far from the boxes.
  void objectMeetingAnArea() {
    Desk d;
    const auto& c = *d.canvas;
    const zelk_IG_Boundary nearHill(d.loose1->Left() + 1, d.loose1->Top() + 1, d.loose1->Left() + 2,
                                    d.loose1->Top() + 2);
    QCOMPARE(qvlCanvasQueries::ObjectIntersecting(c, 1, &nearHill, nullptr),
             std::static_pointer_cast<qvlObject>(d.loose1));
    QVERIFY(!qvlCanvasQueries::ObjectIntersecting(c, 1, &nearHill, d.loose1.get()));
    const zelk_IG_Boundary nowhere(5000, 5000, 5001, 5001);
    QVERIFY(!qvlCanvasQueries::ObjectIntersecting(c, 1, &nowhere, nullptr));
    QVERIFY(!qvlCanvasQueries::ObjectIntersecting(c, 1, nullptr, nullptr));
  }

  // Loose students last first, then each section's rows last first, then
  // the groups' rows; nothing leaves the page without remove.
  void collectingInOrder_data() {
    QTest::addColumn<bool>("sectionsOnly");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("everyone") << false << QStringList{"Irwin", "Hill",  "Davis", "Clark", "Baker",
                                                      "Adams", "Evans", "Gray",  "Fox"};
    QTest::newRow("sections only") << true << QStringList{"Davis", "Clark", "Baker", "Adams", "Evans"};
  }
  void collectingInOrder() {
    QFETCH(bool, sectionsOnly);
    QFETCH(QStringList, expected);
    Desk d;
    const QString before = d.Snapshot();
    QCOMPARE(LastNames(qvlCanvasPicking::CollectStudents(*d.canvas, 1, false, sectionsOnly, false, nullptr)), expected);
    QCOMPARE(d.Snapshot(), before);
    QVERIFY(qvlCanvasPicking::CollectStudents(*d.canvas, 4, false, sectionsOnly, false, nullptr).empty());
  }

  // House is match type 1, team 2: blank on either side matches, names
  // compare trimmed and without regard to case; a group matches when every
  // student does.
  void dropMatches_data() {
    QTest::addColumn<int>("matchType");
    QTest::addColumn<QString>("sectionName");
    QTest::addColumn<QString>("studentName");
    QTest::addColumn<bool>("expected");
    QTest::newRow("house equal") << 1 << "North"
                                 << "North" << true;
    QTest::newRow("house other case, spaces") << 1 << "North"
                                              << " north " << true;
    QTest::newRow("house differs") << 1 << "North"
                                   << "South" << false;
    QTest::newRow("section without house") << 1 << ""
                                           << "South" << true;
    QTest::newRow("student without house") << 1 << "North"
                                           << "" << true;
    QTest::newRow("team differs") << 2 << "Red"
                                  << "Blue" << false;
    QTest::newRow("team equal") << 2 << "Red"
                                << "RED" << true;
    QTest::newRow("unknown match type") << 3 << ""
                                        << "" << false;
  }
  void dropMatches() {
    QFETCH(int, matchType);
    QFETCH(QString, sectionName);
    QFETCH(QString, studentName);
    QFETCH(bool, expected);
    auto record = SectionRecord(QStringLiteral("1"), QStringLiteral("1"));
    record->SetHouseName(matchType == 1 ? sectionName : QString());
    record->SetTeamName(matchType == 2 ? sectionName : QString());
    const auto section = qvlSectionObject::Create(0, 0, record);
    const auto student = Student(1, QStringLiteral("A"), QStringLiteral("B"), 1,
                                 matchType == 1 ? studentName : QString(), matchType == 2 ? studentName : QString());
    QCOMPARE(qvlCanvasDrop::IsAcceptableMatch(matchType, section.get(), student.get()), expected);
    // A group with a blank student and this one matches as this one does;
    // an empty group matches whatever the rule.
    auto group = qvlGroupObject::Create(0, 0, QStringLiteral("G"));
    QCOMPARE(qvlCanvasDrop::IsAcceptableMatch(matchType, section.get(), group.get()), true);
    group->AddObject(Student(2, QStringLiteral("C"), QStringLiteral("D")));
    group->AddObject(student);
    QCOMPARE(qvlCanvasDrop::IsAcceptableMatch(matchType, section.get(), group.get()), expected);
    QVERIFY(!qvlCanvasDrop::IsAcceptableMatch(matchType, nullptr, student.get()));
    QVERIFY(!qvlCanvasDrop::IsAcceptableMatch(matchType, section.get(), static_cast<const qvlStudentObject*>(nullptr)));
  }
};

QVL_TEST_CLASS(CanvasPartsTest)
#include "tst_CanvasParts.moc"
