// What the document canvas answers to the reports, exports and commands:
// sections in a chosen order, change reports of a page, slot counts and
// collecting students with their undo records.

#include "CanvasDesk.h"
#include "TestRunner.h"
#include "zelk_CompoundUndoAction.h"
#include "qvlGroupObject.h"

#include <QSignalSpy>

class CanvasQueriesTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Each section is "course.section/room/teacher"; the result lists
  // course.section in the order given.
  void sortedSections_data() {
    QTest::addColumn<int>("sortType");
    QTest::addColumn<QStringList>("sections");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("rooms, numbers by value")
        << int(qvlCanvas::kSortByRoom) << QStringList{"1.1/12/A", "2.1/7/A", "3.1/B2/A"}
        << QStringList{"2.1", "1.1", "3.1"};
    QTest::newRow("courses by value, then sections by value")
        << int(qvlCanvas::kSortByCourse) << QStringList{"101.10/1/A", "101.2/1/A", "99.1/1/A"}
        << QStringList{"99.1", "101.2", "101.10"};
    QTest::newRow("teachers, letter case ignored")
        << int(qvlCanvas::kSortByTeacher) << QStringList{"1.1/1/Young, Al", "2.1/1/adams, Bo", "3.1/1/Moss, Cy"}
        << QStringList{"2.1", "3.1", "1.1"};
  }
  void sortedSections() {
    QFETCH(int, sortType);
    QFETCH(QStringList, sections);
    QFETCH(QStringList, expected);
    auto canvas = zelk_IG_Canvas::New<qvlCanvas>();
    canvas->Open(800, 600);
    for (const QString& s : sections) {
      const QStringList parts = s.split(QLatin1Char('/'));
      auto r = SectionRecord(parts[0].section(QLatin1Char('.'), 0, 0), parts[0].section(QLatin1Char('.'), 1, 1));
      r->SetGradeLevel(QStringLiteral("9"));
      r->SetRoom(parts[1]);
      r->SetTeacherLastFirst(parts[2]);
      QVERIFY(canvas->AddSection(r, 0));
    }
    QStringList order;
    for (const auto& box : canvas->GetSortedSectionsForPage(1, sortType))
      order << box->GetCourseNumber() + QLatin1Char('.') + box->GetSectionNumber();
    QCOMPARE(order, expected);
    QVERIFY(canvas->GetSortedSectionsForPage(5, sortType).empty());
  }

  void changeReports() {
    Desk d;
    d.a->GetSectionData()->StoreOriginalData();
    d.a->GetSectionData()->SetRoom(QStringLiteral("999"));  // modified
    d.b->GetSectionData()->SetWasAdded(true);               // added
    auto dependent7 = SectionRecord(QStringLiteral("300"), QStringLiteral("1"));
    dependent7->SetGradeLevel(QStringLiteral("7"));
    dependent7->SetIsDependent(true);
    dependent7->SetWasAdded(true);
    auto dependent8 = SectionRecord(QStringLiteral("301"), QStringLiteral("1"));
    dependent8->SetGradeLevel(QStringLiteral("8"));
    dependent8->SetIsDependent(true);
    dependent8->SetWasAdded(true);
    d.canvas->AddDependentSection(dependent7);
    d.canvas->AddDependentSection(dependent8);
    auto gone = SectionRecord(QStringLiteral("400"), QStringLiteral("1"));
    gone->SetGradeLevel(QStringLiteral("7"));
    d.canvas->AddSectionToDeletedSections(gone);
    d.canvas->AddStudentToDeletedStudents(d.loose2);
    d.loose1->SetSchedulingHouseName(QStringLiteral("North"));  // modified student

    const auto added = d.canvas->GetAddedSections(1);
    QCOMPARE(added->Keys(), QStringList({d.b->GetKey(), dependent7->GetSectionDataKey()}));
    const auto modified = d.canvas->GetModifiedSections(1);
    QCOMPARE(modified->Keys(), QStringList({d.a->GetKey()}));
    QCOMPARE(*d.canvas->GetDeletedSections(1), std::vector<qvlCanvas::RecordPtr>({gone}));
    QCOMPARE(*d.canvas->GetDeletedStudents(1), std::vector<qvlCanvas::StudentPtr>({d.loose2}));
    QCOMPARE(*d.canvas->GetModifiedStudents(1), std::vector<qvlCanvas::StudentPtr>({d.loose1}));
    // Undoing the change to a makes it drop out of the report.
    d.a->GetSectionData()->SetRoom(QStringLiteral("104"));
    QVERIFY(d.canvas->GetModifiedSections(1)->Keys().isEmpty());
    // A page that does not exist has no reports.
    QVERIFY(!d.canvas->GetAddedSections(2));
    QVERIFY(!d.canvas->GetModifiedSections(2));
    QVERIFY(!d.canvas->GetDeletedSections(2));
    QVERIFY(!d.canvas->GetDeletedStudents(0));
    QVERIFY(!d.canvas->GetModifiedStudents(2));
  }

  void slotCounts_data() {
    QTest::addColumn<QString>("maxB");
    QTest::addColumn<quint32>("all");
    QTest::addColumn<quint32>("open");
    QTest::addColumn<bool>("someInvalid");
    // a holds 4 of 25, b holds 1.
    QTest::newRow("both valid") << "10" << 35u << 30u << false;
    QTest::newRow("b full beyond its maximum") << "1" << 26u << 21u << false;
    QTest::newRow("b without a number") << "many" << 25u + 9999u << 21u + 9999u << true;
  }
  void slotCounts() {
    QFETCH(QString, maxB);
    QFETCH(quint32, all);
    QFETCH(quint32, open);
    QFETCH(bool, someInvalid);
    Desk d;
    d.b->GetSectionData()->SetMaxEnrollment(maxB);
    bool invalidAll = false, invalidOpen = false;
    QCOMPARE(d.canvas->CountAllSectionSlots(&invalidAll), all);
    QCOMPARE(d.canvas->CountOpenSectionSlots(&invalidOpen), open);
    QCOMPARE(invalidAll, someInvalid);
    QCOMPARE(invalidOpen, someInvalid);
    QCOMPARE(d.canvas->CountFilledSectionSpots(), 5u);
  }

  // The only student of a group and a loose student are selected and taken
  // out: the group goes too, and the records undo all of it.
  void collectingSelectedStudents() {
    Desk d;
    auto fox = std::dynamic_pointer_cast<qvlStudentObject>(d.group->GetObject(1, true));
    d.a->AddObject(fox);  // the group keeps Gray alone
    d.total = d.canvas->CountAllStudentsIncludingDeletedForAllPages();
    d.group->AddObjectNumToSelection(1);
    d.a->AddObjectNumToSelection(2);
    d.canvas->AddObjectToSelection(d.loose1, 0, 0);
    // A group that was empty before is the user's and stays.
    auto kept = qvlGroupObject::Create(400, 400, QStringLiteral("Empty"));
    d.canvas->AddGroup(kept, 1, 0);
    d.canvas->AddObjectToSelection(d.group, 0, 0);
    const QString before = d.Snapshot();
    auto compound = std::make_shared<zelk_CompoundUndoAction>(QStringLiteral("Take"), 4, 0, 0);
    QSignalSpy announced(d.canvas.get(), &zelk_IG_Canvas::selectionChanged);
    QSignalSpy repainted(d.canvas.get(), &zelk_IG_Canvas::repaintRequested);
    const auto taken = d.canvas->GetStudents(1, true, false, true, compound.get());
    QStringList names;
    for (const auto& s : taken) names << s->GetFullName().section(QLatin1Char(','), 0, 0);
    QCOMPARE(names, QStringList({"Hill", "Baker", "Gray"}));
    QVERIFY(!d.canvas->GetObjectHierarchyInfo(d.group.get()));
    QVERIFY(d.canvas->GetObjectHierarchyInfo(kept.get()));
    QVERIFY(!d.canvas->IsObjectSelected(d.loose1.get()));
    QVERIFY(!d.canvas->IsObjectSelected(d.group.get()));
    // Told once and repainted once, not per student.
    QCOMPARE(announced.count(), 1);
    QCOMPARE(repainted.count(), 1);
    QStringList steps;
    for (qint64 i = 1; i <= compound->CountActions(); ++i) steps << compound->Action(i)->MenuText();
    // Every box holding students is recorded (a, b, the group), picked or not.
    QCOMPARE(steps, QStringList({"Remove Student From Outer Level", "Change Container Contents",
                                 "Change Container Contents", "Change Container Contents", "Delete Empty Group"}));
    d.canvas->AddActionToUndoCenter(compound);
    QVERIFY(d.canvas->Undo());
    QCOMPARE(d.Snapshot(), before);
    d.VerifyConsistent();
  }
};

QVL_TEST_CLASS(CanvasQueriesTest)
#include "tst_CanvasQueries.moc"
