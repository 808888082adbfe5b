// Finding a section or a student on the current page: what matches, and what
// is said when nothing does.

#include "ListFixtures.h"
#include "TestRunner.h"
#include "qvlFind.h"

#include <QTest>

using namespace Editing;

// Each test builds its own Desk and calls qvlFind on its canvas. The outcome shows in three places
// that have to agree: the returned bool, the messages caught by d.services and the selection on
// the canvas.
class FindTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // A row fills either the key or the message. An empty key means the search must fail, and the
  // message then says why.
  void findSection_data() {
    QTest::addColumn<QString>("course");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("found");    // the key of the selected section
    QTest::addColumn<QString>("message");  // what is said otherwise
    const QString missing = QStringLiteral("Missing info for finding section.");
    const QString notFound = QStringLiteral("The section could not be found.");
    QTest::newRow("exact") << "ENG"
                           << "2"
                           << "ENG.2" << QString();
    QTest::newRow("letter case") << "eng"
                                 << "2"
                                 << "ENG.2" << QString();
    QTest::newRow("blanks around") << "  MATH\t"
                                   << " 1 "
                                   << "MATH.1" << QString();
    // Blanks alone count as missing, so this is reported as missing info and not as a section that
    // could not be found.
    QTest::newRow("no course") << " "
                               << "1" << QString() << missing;
    QTest::newRow("no section") << "ENG"
                                << "" << QString() << missing;
    QTest::newRow("unknown section") << "ENG"
                                     << "7" << QString() << notFound;
    // SCI.1 does exist, but as a grade 8 box on another page, and the search covers the current
    // page only.
    QTest::newRow("on another page") << "SCI"
                                     << "1" << QString() << notFound;
  }
  void findSection() {
    QFETCH(QString, course);
    QFETCH(QString, section);
    QFETCH(QString, found);
    QFETCH(QString, message);
    Desk d;
    d.AddBox(Record(QStringLiteral("ENG"), QStringLiteral("1")), 0);
    d.AddBox(Record(QStringLiteral("ENG"), QStringLiteral("2")), 200);
    d.AddBox(Record(QStringLiteral("MATH"), QStringLiteral("1")), 400);
    d.AddBox(Record(QStringLiteral("SCI"), QStringLiteral("1"), QStringLiteral("8")));
    d.Settle();
    QCOMPARE(qvlFind::FindSection(*d.canvas, course, section), !found.isEmpty());
    // A successful search says nothing, so the expected list is empty, not a list holding one
    // empty text.
    QCOMPARE(d.services.messages, message.isEmpty() ? QStringList{} : QStringList{message});
    const auto selected = d.canvas->GetFirstSelectedSection();
    // After a failed search nothing may be selected; the null check turns that into an empty key
    // to match the empty column.
    QCOMPARE(selected ? selected->GetKey() : QString(), found);
    // The key lookup also ignores blanks and letter case: for ENG.2 it is given " eng.2".
    if (!found.isEmpty()) QVERIFY(qvlFind::SectionWithKey(*d.canvas, QStringLiteral(" ") + found.toLower()));
  }

  void findSectionOnEmptyPage() {
    Desk d;
    d.Settle();
    QVERIFY(d.canvas->GetCourseInfosForCurrentPage().empty());
    // Even with no sections on the page, the missing input is what gets reported.
    QVERIFY(!qvlFind::FindSection(*d.canvas, QString(), QString()));
    QCOMPARE(d.services.messages, QStringList{"Missing info for finding section."});
  }

  void findStudent() {
    Desk d;
    auto loose = d.AddLoose(QStringLiteral("Loose"));
    auto group = qvlGroupObject::Create(0, 300, QStringLiteral("Band"));
    group->SetExpanded(true);
    d.canvas->AddGroup(group, 1, zelk_IG_Canvas::kDoNotNotify);
    auto inside = d.NewStudent(QStringLiteral("Inside"));
    // A second student in the same group, so that the count of one selected object below means
    // something.
    auto other = d.NewStudent(QStringLiteral("Other"));
    group->AddObject(inside);
    group->AddObject(other);
    d.Settle();

    QVERIFY(!qvlFind::FindStudent(*d.canvas, nullptr));
    QCOMPARE(d.services.messages, QStringList{"No student was selected."});

    // Student numbers match without regard to letter case.
    const auto info = qvlFind::StudentWithNumber(*d.canvas, inside->GetStudentNumber().toLower());
    QVERIFY(info);
    QCOMPARE(qvlFind::DescribeHolder(*info), QStringLiteral("group Band"));
    QVERIFY(qvlFind::FindStudent(*d.canvas, &*info));
    // A student in a group is selected on two levels: the group on the canvas, and the student by
    // position within the group.
    QVERIFY(d.canvas->IsObjectSelected(group.get()));
    QCOMPARE(group->CountSelectedObjects(), qint64(1));
    QVERIFY(group->IsObjectSelected(group->PositionOf(inside.get())));

    const auto looseInfo = qvlFind::StudentWithNumber(*d.canvas, loose->GetStudentNumber());
    QVERIFY(looseInfo);
    QCOMPARE(qvlFind::DescribeHolder(*looseInfo), QStringLiteral("loose"));
    QVERIFY(qvlFind::FindStudent(*d.canvas, &*looseInfo));
    QVERIFY(d.canvas->IsObjectSelected(loose.get()));
    // Finding the loose student replaces the earlier selection, so the group is no longer counted.
    QCOMPARE(d.canvas->CountSelectedObjects(), qint64(1));

    QVERIFY(!qvlFind::StudentWithNumber(*d.canvas, QStringLiteral("nobody")));
    // A blank number finds nobody, just like an unknown one.
    QVERIFY(!qvlFind::StudentWithNumber(*d.canvas, QStringLiteral("  ")));
    // A stale entry whose holder is gone is not found.
    const StudentLocationInfo stale(QStringLiteral("x"), QStringLiteral("y"), inside, nullptr);
    // Drops the message from the null search above, so that only the new one is compared.
    d.services.Clear();
    QVERIFY(!qvlFind::FindStudent(*d.canvas, &stale));
    QCOMPARE(d.services.messages, QStringList{"The student could not be found."});
  }
};

QVL_TEST_CLASS(FindTest)
#include "tst_Find.moc"
