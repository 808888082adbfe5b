// Edit > Copy's rows: which students it takes (picked ones first, else the
// students of the selected boxes) and the text a spreadsheet receives.

#include "ListFixtures.h"
#include "TestRunner.h"
#include "qvlCopyStudents.h"

#include <QTest>

#include <functional>

using namespace Editing;

namespace {

// Page 1: ENG.1 (room 104, Smith, Ann) holding Bell (N1) and Adams (N2),
// listed Adams first; group "Band" holding Cole (N3); Dunn (N4) loose.
struct CopyDesk : Desk {
  std::shared_ptr<qvlSectionObject> section;
  std::shared_ptr<qvlGroupObject> group;
  std::shared_ptr<qvlStudentObject> loose;

  CopyDesk() {
    section = AddBox(Record(QStringLiteral("ENG"), QStringLiteral("1")));
    // Bell is added first and so gets N1, but the section lists Adams first: row 1 is Adams (N2)
    // and row 2 is Bell (N1).
    section->AddObject(NewStudent(QStringLiteral("Bell")));
    section->AddObject(NewStudent(QStringLiteral("Adams")));
    group = qvlGroupObject::Create(400, 0, QStringLiteral("Band"));
    group->AddObject(NewStudent(QStringLiteral("Cole")));
    canvas->AddGroup(group, 1, zelk_IG_Canvas::kDoNotNotify);
    loose = AddLoose(QStringLiteral("Dunn"));
    // Needed for the closing checks of the test, which expect nothing to undo and no changes.
    Settle();
  }
  // Selects an object as a whole, unlike AddObjectNumToSelection, which picks one row inside a
  // box.
  void Select(const std::shared_ptr<zelk_IG_Object>& object) { canvas->AddObjectToSelection(object, 1, 1); }
};

using Setup = std::function<void(CopyDesk&)>;

// Six columns. A student outside a section still gets all six, the last three empty, so the
// columns stay aligned.
const QString kHeader = QStringLiteral("Student Number\tLast Name\tFirst Name\tSection\tRoom\tTeacher\n");

}  // namespace

// Lets Qt store the function type in a test data column; it must stand at global scope, after the
// alias.
Q_DECLARE_METATYPE(Setup)

class CopyStudentsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Each row carries a function rather than a prepared desk, so the selection is made on the fresh
  // desk of its own run.
  void rowsOfTheSelection_data() {
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("text");
    // With no rows there is no header either, just an empty text.
    QTest::newRow("nothing selected") << Setup([](CopyDesk&) {}) << QString();
    QTest::newRow("a loose student") << Setup([](CopyDesk& d) { d.Select(d.loose); })
                                     << kHeader + "N4\tDunn\tKim\t\t\t\n";
    // Rows come from both boxes, yet the group's name does not appear: the Section column is for
    // sections only.
    QTest::newRow("rows picked in a section and a group") << Setup([](CopyDesk& d) {
      d.section->AddObjectNumToSelection(2);  // Bell
      d.group->AddObjectNumToSelection(1);
    }) << kHeader + "N1\tBell\tKim\tENG.1\t104\tSmith, Ann\nN3\tCole\tKim\t\t\t\n";
    QTest::newRow("a selected section gives all its rows")
        << Setup([](CopyDesk& d) { d.Select(d.section); })
        << kHeader + "N2\tAdams\tKim\tENG.1\t104\tSmith, Ann\nN1\tBell\tKim\tENG.1\t104\tSmith, Ann\n";
    QTest::newRow("a selected empty group gives nothing") << Setup([](CopyDesk& d) {
      auto empty = qvlGroupObject::Create(700, 0, QStringLiteral("Empty"));
      d.canvas->AddGroup(empty, 1, zelk_IG_Canvas::kDoNotNotify);
      // Settles again because the scene was changed after the constructor had settled it.
      d.Settle();
      d.Select(empty);
    }) << QString();
    // Cole is missing from the result although the whole group is selected.
    QTest::newRow("picked rows win over a selected box") << Setup([](CopyDesk& d) {
      d.Select(d.group);
      d.section->AddObjectNumToSelection(1);  // Adams
    }) << kHeader + "N2\tAdams\tKim\tENG.1\t104\tSmith, Ann\n";
    // The label replaces the key, and room and teacher stay blank although the record has both.
    QTest::newRow("hidden section details show the label only") << Setup([](CopyDesk& d) {
      d.section->SetMaskedSectionLabel(QStringLiteral("Block A"));
      d.section->SetDetailsMasked(true);
      d.section->AddObjectNumToSelection(1);
    }) << kHeader + "N2\tAdams\tKim\tBlock A\t\t\n";
    // A raw tab would shift the later columns and a line break would start a new row. This is the
    // desk's fifth student, hence N5.
    QTest::newRow("tabs and line breaks in values become spaces") << Setup([](CopyDesk& d) {
      auto odd = d.AddLoose(QStringLiteral("Van\tDyke\nJr"));
      d.Settle();
      d.Select(odd);
    }) << kHeader + "N5\tVan Dyke Jr\tKim\t\t\t\n";
  }
  void rowsOfTheSelection() {
    QFETCH(Setup, setup);
    QFETCH(QString, text);
    CopyDesk d;
    setup(d);
    QCOMPARE(qvlCopyStudents::ClipboardText(*d.canvas), text);
    // Rows, HasRows and ClipboardText must agree on whether there is anything to copy.
    QCOMPARE(qvlCopyStudents::Rows(*d.canvas).empty(), text.isEmpty());
    QCOMPARE(qvlCopyStudents::HasRows(*d.canvas), !text.isEmpty());
    // Copying changes nothing.
    QVERIFY(!d.canvas->CanUndo());
    QVERIFY(!d.canvas->IsDirty());
  }
};

QVL_TEST_CLASS(CopyStudentsTest)
#include "tst_CopyStudents.moc"
