// Student details: the house and team pop-ups with their warnings, Revert,
// one undo step per visit that also puts the student's row back in order,
// the fields list; and the stored form of a renamed group.

#include "ListFixtures.h"
#include "TestRunner.h"
#include "qvlStudentChanges.h"

#include <QTest>

using namespace Editing;

namespace {

// Exercises qvlStudentDetails and qvlEditing::RenameGroup on a canvas built afresh for each test.
// A choice in the details changes the student at once; Revert restores the values from when the
// details were opened, and Finish turns whatever difference remains into one undo step, or returns
// false when there is none. The canvas then replays that step through Undo and Redo, including the
// row order in the student's box. The details take the house and team lists as plain pointers, so
// the tests hold the owning shared pointers in locals declared before the details.
std::shared_ptr<zelk_PS::HouseDataList> Houses() {
  auto list = std::make_shared<zelk_PS::HouseDataList>();
  // Red is added before Blue so that the expected rows, with Blue first, show sorting and not the
  // order of insertion.
  list->AddHouse(std::make_shared<zelk_PS::HouseData>(QStringLiteral("1"), QStringLiteral("Red")));
  list->AddHouse(std::make_shared<zelk_PS::HouseData>(QStringLiteral("2"), QStringLiteral("Blue")));
  return list;
}

// Holds just Alpha and Beta, which is why "Gamma" can serve as an unknown team below.
std::shared_ptr<zelk_PS::TeamDataList> Teams() {
  auto list = std::make_shared<zelk_PS::TeamDataList>();
  list->AddTeam(std::make_shared<zelk_PS::TeamData>(QStringLiteral("1"), QStringLiteral("Alpha")));
  list->AddTeam(std::make_shared<zelk_PS::TeamData>(QStringLiteral("2"), QStringLiteral("Beta")));
  return list;
}

QStringList RowNames(const qvlContainerObject& box) {
  QStringList names;
  // Contained objects are numbered from 1, so the loop includes the count itself; an empty box
  // gives an empty list. PositionOf uses the same numbering.
  for (qint64 n = 1; n <= box.CountContainedObjects(); ++n) names << box.ContainedText(n);
  return names;
}

}  // namespace

class StudentDetailsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void picker_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("warning");
    QTest::newRow("listed") << "Blue" << 1 << QString();  // rows: "", Blue, Red
    // The match ignores letter case, so "red" finds Red in row 2 and gives no warning.
    QTest::newRow("listed, other case") << "red" << 2 << QString();
    QTest::newRow("blank: the empty row") << "" << 0 << QString();
    // An unlisted house selects no row, and its stored name becomes the warning text.
    QTest::newRow("not listed") << "Green" << -1 << "Green";
  }
  void picker() {
    QFETCH(QString, stored);
    QFETCH(int, selected);
    QFETCH(QString, warning);
    Desk d;
    auto s = d.NewStudent(QStringLiteral("Kay"), stored);
    d.canvas->AddStudent(s, zelk_IG_Canvas::kDoNotNotify);
    d.Settle();
    const auto houses = Houses();
    // The null pointers stand for the section box and the team list, neither of which this test
    // needs.
    qvlStudentDetails details(*d.canvas, s, nullptr, houses.get(), nullptr);
    QCOMPARE(details.House().Rows(), (QStringList{QString(), "Blue", "Red"}));
    QCOMPARE(details.House().Selected(), selected);
    QCOMPARE(details.House().Warning(), warning);
    // Opening the details is not a change, even when the stored house is not in the list.
    QVERIFY(!details.RevertEnabledForHouse());
    QVERIFY(!details.WasChanged());
    // The empty row clears the student's house, and the warning goes.
    details.ChooseHouseRow(0);
    QCOMPARE(s->GetSchedulingHouseName(), QString());
    QCOMPARE(details.House().Warning(), QString());
    // For the blank row the student had no house to begin with, so choosing the empty row changes
    // nothing and Revert stays disabled; the other rows lose a house and enable it.
    QCOMPARE(details.RevertEnabledForHouse(), !stored.isEmpty());
    QCOMPARE(details.WasChanged(), !stored.isEmpty());
  }

  void changeAndBackRecordsNothing() {
    Desk d;
    auto s = d.NewStudent(QStringLiteral("Kay"), {}, QStringLiteral("Alpha"));
    d.canvas->AddStudent(s, zelk_IG_Canvas::kDoNotNotify);
    d.Settle();
    const auto teams = Teams();
    qvlStudentDetails details(*d.canvas, s, nullptr, nullptr, teams.get());
    QVERIFY(details.ChooseTeam(QStringLiteral("Beta")));
    QVERIFY(details.RevertEnabledForTeam());
    // The typed "alpha" matches the listed Alpha, which is also the team at opening, so the
    // difference is gone and Revert is disabled again.
    QVERIFY(details.ChooseTeam(QStringLiteral("alpha")));
    QVERIFY(!details.RevertEnabledForTeam());
    QVERIFY(!details.WasChanged());
    QVERIFY(!details.Revert());  // nothing to take back: the window beeps
    // The result depends on the net difference and not on how many choices were made, so Beta and
    // back leaves no undo step and a clean document.
    QVERIFY(!details.Finish());
    QVERIFY(!d.canvas->CanUndo());
    QVERIFY(!d.canvas->IsDirty());
    // A name that is not in the list is refused, and the student keeps the present team.
    QVERIFY(!details.ChooseTeam(QStringLiteral("Gamma")));
    QCOMPARE(s->GetSchedulingTeamName(), QStringLiteral("Alpha"));
  }

  void revertPutsBothBack() {
    Desk d;
    auto s = d.NewStudent(QStringLiteral("Kay"), QStringLiteral("Red"), QStringLiteral("Alpha"));
    d.canvas->AddStudent(s, zelk_IG_Canvas::kDoNotNotify);
    d.Settle();
    const auto houses = Houses();
    const auto teams = Teams();
    qvlStudentDetails details(*d.canvas, s, nullptr, houses.get(), teams.get());
    details.ChooseHouse(QStringLiteral("Blue"));
    // An empty name takes the student out of the team, like choosing the empty row.
    details.ChooseTeam(QString());
    QCOMPARE(s->GetSchedulingHouseName(), QStringLiteral("Blue"));
    // The student is already marked as modified before Finish, because choices are applied as they
    // are made.
    QVERIFY(s->HasBeenModified());
    QVERIFY(details.Revert());
    QCOMPARE(s->GetSchedulingHouseName(), QStringLiteral("Red"));
    QCOMPARE(s->GetSchedulingTeamName(), QStringLiteral("Alpha"));
    // Revert has to remove the modified mark as well as restore both names.
    QVERIFY(!s->HasBeenModified());
    QVERIFY(!details.WasChanged());
  }

  // A house change inside a section moves the row to its sorted place; undo
  // and redo do the same.
  void changeInBoxResortsTheRowAndUndoes() {
    Desk d;
    auto box = d.AddBox(Record(QStringLiteral("ENG"), QStringLiteral("1")));
    // Two students have the same name, so only the house decides their order, and a house change
    // is enough to move a row.
    auto plain = d.NewStudent(QStringLiteral("Same"));
    auto blue = d.NewStudent(QStringLiteral("Same"), QStringLiteral("Blue"));
    auto zed = d.NewStudent(QStringLiteral("Zed"));
    box->AddStudents({plain, blue, zed});
    d.Settle();
    const QStringList before{"Same,Kim", "Same,Kim : Blue", "Zed,Kim"};
    QCOMPARE(RowNames(*box), before);
    const auto houses = Houses();
    // The box is passed in so that the student's row in it can be put back in order.
    qvlStudentDetails details(*d.canvas, plain, box, houses.get(), nullptr);
    details.ChooseHouse(QStringLiteral("Red"));
    QVERIFY(details.Finish());
    // Without a house the student came first; as "Red" the row sorts after "Blue", so it moves
    // from position 1 to 2.
    const QStringList after{"Same,Kim : Blue", "Same,Kim : Red", "Zed,Kim"};
    QCOMPARE(RowNames(*box), after);
    QCOMPARE(box->PositionOf(plain.get()), qint64(2));
    QCOMPARE(d.canvas->GetUndoMenuText(), QStringLiteral("Edit Student"));
    QVERIFY(d.canvas->IsDirty());
    QVERIFY(d.canvas->Undo());
    QCOMPARE(plain->GetSchedulingHouseName(), QString());
    // Undo must restore the row order together with the house, or the list would stay sorted for a
    // value that is gone.
    QCOMPARE(RowNames(*box), before);
    QCOMPARE(box->PositionOf(plain.get()), qint64(1));
    QVERIFY(d.canvas->Redo());
    QCOMPARE(plain->GetSchedulingHouseName(), QStringLiteral("Red"));
    QCOMPARE(RowNames(*box), after);
    // Undo followed by Redo leaves the same single step and does not add another.
    QCOMPARE(d.canvas->UndoStackCount(), qint64(1));
  }

  void fieldRows() {
    Desk d;
    auto s = d.NewStudent(QStringLiteral("Kay"));
    s->OtherFields()->Set(QStringLiteral("ID"), QStringLiteral("55"));
    s->OtherFields()->Set(QStringLiteral("ENROLL_STATUS"), QStringLiteral("0"));
    s->OtherFields()->Set(QStringLiteral("GRADE_LEVEL"), QStringLiteral("6"));
    // The values above were written straight into the dictionary, so the student is told about
    // them afterwards.
    s->OtherFieldsChanged();
    TextDictionary aliases;
    aliases.Set(QStringLiteral("LAST_NAME"), QStringLiteral("Surname"));
    // ENROLL_STATUS and GRADE_LEVEL are not in the list passed in, yet they are expected right
    // after ID and before GENDER. The alias replaces only the label, so LAST_NAME shows as
    // "Surname" with its value unchanged.
    const auto rows = qvlStudentDetails::FieldRows(
        *s, {QStringLiteral("LAST_NAME"), QStringLiteral("ID"), QStringLiteral("GENDER")}, &aliases);
    QStringList seen;
    for (const auto& r : rows) seen << r.label + QLatin1Char('=') + r.value;
    QCOMPARE(seen, (QStringList{"Surname=Kay", "ID=55", "ENROLL_STATUS=0", "GRADE_LEVEL=6", "GENDER=F"}));
  }

  void renameGroup_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("blanks around") << "  Band  "
                                   << "Band";
    QTest::newRow("tab inside") << "Jazz\tBand"
                                << "Jazz Band";
    // Tabs at the ends are removed, whereas a tab between words becomes a space.
    QTest::newRow("tabs around") << "\tBand\t"
                                 << "Band";
  }
  void renameGroup() {
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    Desk d;
    auto group = qvlGroupObject::Create(0, 0, QStringLiteral("Group"));
    d.canvas->AddGroup(group, 1, zelk_IG_Canvas::kDoNotNotify);
    d.Settle();
    // The result is true when the stored name changed, and the rename is a single step that Undo
    // takes back.
    QVERIFY(qvlEditing::RenameGroup(*d.canvas, group, typed));
    QCOMPARE(group->GetGroupName(), stored);
    QCOMPARE(d.canvas->GetUndoMenuText(), QStringLiteral("Edit Group Name"));
    QVERIFY(d.canvas->Undo());
    QCOMPARE(group->GetGroupName(), QStringLiteral("Group"));
  }

  // A name that stores as the present one changes nothing: no undo step, and
  // the document stays unchanged. A change of letter case is a change.
  void renameGroupToItsOwnName_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("changes");
    QTest::newRow("same") << "Band" << false;
    QTest::newRow("blanks around") << "  Band " << false;
    QTest::newRow("tab after") << "Band\t" << false;
    QTest::newRow("other case") << "band" << true;
  }
  void renameGroupToItsOwnName() {
    QFETCH(QString, typed);
    QFETCH(bool, changes);
    Desk d;
    auto group = qvlGroupObject::Create(0, 0, QStringLiteral("Band"));
    d.canvas->AddGroup(group, 1, zelk_IG_Canvas::kDoNotNotify);
    d.Settle();
    // Cleared after the setup, so that the dirty flag below can only come from the rename.
    d.canvas->SetDirty(false);
    // Remembered because the setup itself may have left something to undo; a rename that changes
    // nothing must keep that state.
    const bool couldUndo = d.canvas->CanUndo();
    QCOMPARE(qvlEditing::RenameGroup(*d.canvas, group, typed), changes);
    QCOMPARE(d.canvas->IsDirty(), changes);
    QCOMPARE(d.canvas->CanUndo(), changes || couldUndo);
    // The only row that changes the name is "band", which has nothing to trim, so the typed text
    // is also the stored one.
    QCOMPARE(group->GetGroupName(), changes ? typed : QStringLiteral("Band"));
  }
};

QVL_TEST_CLASS(StudentDetailsTest)
#include "tst_StudentDetails.moc"
