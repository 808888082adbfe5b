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
#include "qvlCanvasUndoHooks.h"
#include "qvlDeletedRecordUndoAction.h"
#include "qvlUndeleteUndoAction.h"
#include "zelk_CompoundUndoAction.h"

namespace {
QStringList DeletedIDs(const qvlCanvas& c) {
  QStringList ids;
  for (const auto& s : c.GetDeletedStudents()) ids << QString::number(s->GetStudentID());
  return ids;
}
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

  // The deleted sets follow a step as it is undone (false) and redone
  // (true); the lists start as students 1, 2, 3 and no sections.
  void deletedSetsThroughUndoAndRedo() {
    Desk d;
    auto& c = *d.canvas;
    std::vector<StudentPtr> gone;
    for (int id = 1; id <= 3; ++id) {
      gone.push_back(Student(id, QStringLiteral("Gone"), QString::number(id)));
      c.AddStudentToDeletedStudents(gone.back());
    }
    // An undelete of student 2, which had place 1: undoing puts it back there.
    auto undelete = std::make_shared<qvlUndeleteUndoAction>(QStringLiteral("Undelete"), zelk_UndoActionCore::kCreate,
                                                            gone[1], std::nullopt);
    undelete->SetDeletedAt(1);
    c.RemoveFromDeletedStudents(gone[1].get());
    qvlCanvasUndoHooks::UpdateDeletedSets(c, undelete.get(), false);
    QCOMPARE(DeletedIDs(c), QStringList({"1", "2", "3"}));
    qvlCanvasUndoHooks::UpdateDeletedSets(c, undelete.get(), true);
    QCOMPARE(DeletedIDs(c), QStringList({"1", "3"}));

    // A dependent-only record taken out of the deleted sections from place 0
    // comes back at its place; one the step deleted goes to the end.
    auto first = SectionRecord(QStringLiteral("1"), QStringLiteral("1"));
    auto second = SectionRecord(QStringLiteral("2"), QStringLiteral("1"));
    c.AddSectionToDeletedSections(second);
    const auto takenOut = std::make_shared<qvlDeletedRecordUndoAction>(QStringLiteral("x"), first, false, 0);
    qvlCanvasUndoHooks::UpdateDeletedSets(c, takenOut.get(), false);
    QCOMPARE(c.GetDeletedSections().front().Record(), first);
    qvlCanvasUndoHooks::UpdateDeletedSets(c, takenOut.get(), true);
    QVERIFY(!c.IsRecordDeleted(first.get()));
    const auto putIn = std::make_shared<qvlDeletedRecordUndoAction>(QStringLiteral("x"), first, true);
    qvlCanvasUndoHooks::UpdateDeletedSets(c, putIn.get(), true);
    QCOMPARE(c.GetDeletedSections().back().Record(), first);
    qvlCanvasUndoHooks::UpdateDeletedSets(c, putIn.get(), false);
    QCOMPARE(c.GetDeletedSections().size(), size_t(1));

    // A removed loose student is a deletion only inside an objects step: a
    // drop's compound step "deletes" the students it pours into a box.
    const auto place = c.GetObjectHierarchyInfo(d.loose1.get());
    QVERIFY(place);
    const auto removal = std::make_shared<zelk_IG_ObjectUndoAction>(QStringLiteral("Delete"),
                                                                    zelk_UndoActionCore::kDelete, d.loose1, place);
    auto drop = std::make_shared<zelk_CompoundUndoAction>(QStringLiteral("Move"), zelk_UndoActionCore::kMultiple, 0, 0);
    drop->AddAction(removal);
    qvlCanvasUndoHooks::UpdateDeletedSets(c, drop.get(), true);
    QCOMPARE(DeletedIDs(c), QStringList({"1", "3"}));
    auto deletion =
        std::make_shared<zelk_IG_ObjectsUndoAction>(QStringLiteral("Delete"), zelk_UndoActionCore::kDelete, 0, 0);
    deletion->AddAction(removal);
    qvlCanvasUndoHooks::UpdateDeletedSets(c, deletion.get(), true);
    QCOMPARE(DeletedIDs(c), QStringList({"1", "3", "400"}));
    qvlCanvasUndoHooks::UpdateDeletedSets(c, deletion.get(), false);
    QCOMPARE(DeletedIDs(c), QStringList({"1", "3"}));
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
