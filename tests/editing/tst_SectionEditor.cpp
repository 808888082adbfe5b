// The section editor's session without its window: filling, the checks in
// their order, the dependents tree status, Save and Cancel.

#include "EditingFixtures.h"
#include "TestRunner.h"
#include "qvlSectionEditor.h"

#include <QTest>

#include <functional>

using namespace EditingTest;
using namespace qvlSectionRules;

// Drives a qvlSectionEditor the way its window would, through the selection methods and public
// fields, and compares what Validate, DependentSectionsTree, Save and Cancel give back with what
// ends up in the record and the set. Populate has to come first because it hands the editor the
// record and the lists; after that Validate may run repeatedly, and once Cancel has run, Save
// returns false. Many tests start from a Session, while the others build their own set and sources
// for new, view-only or deleted sections. Records and sets are shared pointers, so a test sees the
// editor's effects on the very objects it holds.
Q_DECLARE_METATYPE(std::function<void(qvlSectionEditor&)>)

namespace {

using Change = std::function<void(qvlSectionEditor&)>;

// An editor on an existing ENG.1 in a set that also holds ENG.2 and the
// dependent-only LAB.1, with ENG.4 deleted.
struct Session {
  School school;
  // Members are initialised in declaration order, so record has to stay above set, whose
  // initialiser uses it.
  std::shared_ptr<zelk_PS::SectionData> record = Record(Spec(QStringLiteral("ENG"), QStringLiteral("1")));
  std::shared_ptr<zelk_PS::SectionDataSet> set =
      SetOf({record, Record(Spec(QStringLiteral("ENG"), QStringLiteral("2"))),
             Record(Spec(QStringLiteral("LAB"), QStringLiteral("1"), {}, true))});
  qvlSectionEditor editor;

  // Passing false leaves the deleted list null, which the editor treats differently from a list
  // that is merely empty.
  explicit Session(bool withDeleted = true) {
    auto sources = school.Sources(set);
    if (withDeleted)
      sources.deletedSections =
          std::make_shared<DeletedRecords>(DeletedRecords{Record(Spec(QStringLiteral("ENG"), QStringLiteral("4")))});
    else
      sources.deletedSections = nullptr;
    // Populate takes ENG.1 out of the set, so during a test the set holds ENG.2 and LAB.1 until
    // Save or Cancel puts the record back.
    editor.Populate(qvlSectionEditor::kExisting, record, sources);
  }
};

}  // namespace

// QtTest runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot of the same name without that ending. The tests share no objects, so their order does not
// matter.
class tst_SectionEditor : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void populateFillsTheFields() {
    Session s;
    QCOMPARE(s.editor.Title(), QStringLiteral("Edit Section"));
    QCOMPARE(s.editor.course.Text(), QStringLiteral("ENG"));
    QCOMPARE(s.editor.courseName, QStringLiteral("English"));
    QCOMPARE(s.editor.term.Text(), QStringLiteral("3500"));
    QCOMPARE(s.editor.teacher.Text(), QStringLiteral("Smith, Ann"));
    QCOMPARE(s.editor.house.selected, 0);  // the empty row
    QCOMPARE(s.editor.team.selected, 0);
    // Row 0 is the empty choice, so three rows mean two houses, and the first name in sort order
    // is at index 1.
    QCOMPARE(s.editor.house.rows.size(), size_t(3));
    QCOMPARE(s.editor.house.rows[1].text, QStringLiteral("Blue"));  // the list is sorted by name
    // These texts are filled only when a stored value has no match in its list, so here they must
    // stay empty.
    QVERIFY(s.editor.badCourseNumber.isEmpty() && s.editor.badTeacher.isEmpty() && s.editor.badTermID.isEmpty());
    // An existing section is out of the set while it is edited, so it is not
    // its own duplicate.
    QVERIFY(!s.set->HasSection(QStringLiteral("ENG.1")));
    // An empty string is the pass result; a failing check returns its own message instead.
    QCOMPARE(s.editor.Validate(), QString());
  }

  void storedValuesMissingFromTheListsShowAsWarnings() {
    School school;
    // None of this record's course, term, teacher, house and team is in the lists, and the editor
    // keeps each stored text in a field of its own so that it can be shown.
    auto record = Record(UnlistedSpec());
    qvlSectionEditor editor;
    editor.Populate(qvlSectionEditor::kExisting, record, school.Sources(SetOf({record})));
    QCOMPARE(editor.badCourseNumber, QStringLiteral("BIO"));
    QCOMPARE(editor.badTermID, QStringLiteral("4000"));
    QCOMPARE(editor.badTeacher, QStringLiteral("Nobody, Ned"));
    QCOMPARE(editor.badHouse, QStringLiteral("Green"));
    QCOMPARE(editor.badTeam, QStringLiteral("Omega"));
    // No teacher row matched the stored name, so there is no ID to take over.
    QVERIFY(editor.teacherID.isEmpty());
    // The key still uses the stored course number; Save is refused.
    QCOMPARE(editor.BuildSectionDataKey(), QStringLiteral("BIO.1"));
    QCOMPARE(editor.Validate(), CourseNumberMessage());
    // Created just before Save, so the comparison below sees only what Save itself reports.
    Recorder rec;
    QVERIFY(!editor.Save());
    QCOMPARE(rec.messages, QStringList({CourseNumberMessage()}));
    // A refused Save must leave the record as it was.
    QCOMPARE(record->CourseNumber(), QStringLiteral("BIO"));
  }

  // Each row breaks a session that would otherwise pass. The rows with one fault tie a check to
  // its message; the last three combine faults and show which check is reported first.
  void validationOrder_data() {
    // The column holds a function, so each row carries its own edit; the metatype declaration at
    // the top of the file serves this column.
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("message");
    QTest::newRow("course") << Change([](qvlSectionEditor& e) { e.SelectCourse(-1); }) << CourseNumberMessage();
    // A number made only of blanks and tabs counts as missing.
    QTest::newRow("section number") << Change([](qvlSectionEditor& e) { e.SetSectionNumber(QStringLiteral(" \t")); })
                                    << SectionNumberMessage();
    // Trimmed, " 2 " gives the key ENG.2, which is in the set; comparing the text as typed would
    // miss the duplicate.
    QTest::newRow("duplicate") << Change([](qvlSectionEditor& e) { e.SetSectionNumber(QStringLiteral(" 2 ")); })
                               << DuplicateMessage();
    // ENG.4 is only among the deleted records, so the duplicate check passes and the twin check is
    // the one that answers.
    QTest::newRow("deleted twin") << Change([](qvlSectionEditor& e) { e.SetSectionNumber(QStringLiteral("4")); })
                                  << DeletedTwinMessage();
    QTest::newRow("term") << Change([](qvlSectionEditor& e) { e.SelectTerm(-1); }) << TermIDMessage();
    QTest::newRow("room") << Change([](qvlSectionEditor& e) { e.room = QStringLiteral("\t "); }) << RoomMessage();
    QTest::newRow("teacher") << Change([](qvlSectionEditor& e) { e.SelectTeacher(-1); }) << TeacherMessage();
    QTest::newRow("team") << Change([](qvlSectionEditor& e) { e.SelectTeam(-1); }) << TeamMessage();
    // Two letters inside one pair of brackets are refused, while "1(A)" and "2(B)" pass in other
    // tests.
    QTest::newRow("expression") << Change([](qvlSectionEditor& e) { e.expression = QStringLiteral("1(AB)"); })
                                << ExpressionMessage();
    // ENG.2 exists but is not dependent-only, so it cannot be listed as a dependent; LAB.1 can.
    QTest::newRow("dependents") << Change([](qvlSectionEditor& e) { e.dependentSections = QStringLiteral("ENG.2"); })
                                << DependentSectionsMessage();
    // The section number, room and expression are broken as well, yet only the course message may
    // come back.
    QTest::newRow("course before everything else") << Change([](qvlSectionEditor& e) {
      e.SelectCourse(-1);
      e.SetSectionNumber({});
      e.room.clear();
      e.expression.clear();
    }) << CourseNumberMessage();
    QTest::newRow("term before room and teacher") << Change([](qvlSectionEditor& e) {
      e.SelectTerm(-1);
      e.room.clear();
      e.SelectTeacher(-1);
    }) << TermIDMessage();
    QTest::newRow("expression before dependents") << Change([](qvlSectionEditor& e) {
      e.expression.clear();
      // NONE.1 names no section in the set, so the dependents check would fail too if it were
      // reached first.
      e.dependentSections = QStringLiteral("NONE.1");
    }) << ExpressionMessage();
  }
  void validationOrder() {
    QFETCH(Change, change);
    QFETCH(QString, message);
    // A new session for each row keeps one row's edit from reaching the next.
    Session s;
    change(s.editor);
    QCOMPARE(s.editor.Validate(), message);
  }

  void missingDeletedSectionsBlockSaving() {
    Session s(false);
    // Without the deleted list the editor cannot tell whether ENG.1 has a deleted twin, so it
    // reports an internal error instead of letting the section pass.
    QCOMPARE(s.editor.Validate(), InternalErrorMessage());
    QVERIFY(s.editor.DependentSectionsTree().rows.empty());
  }

  void treeStatusSaysWhyItCannotCheck() {
    Session s;
    s.editor.dependentSections = QStringLiteral("LAB.1");
    QCOMPARE(s.editor.DependentSectionsTree().rows.size(), size_t(1));
    // The dependents text stays "LAB.1" from here on; only the section's own key changes, so each
    // reason below comes from the key and not from the list.
    s.editor.SetSectionNumber(QStringLiteral("2"));
    QCOMPARE(s.editor.DependentSectionsTree().reason,
             QStringLiteral("(This section has the same course number and section number of another section.)"));
    s.editor.SetSectionNumber(QStringLiteral("4"));
    QCOMPARE(s.editor.DependentSectionsTree().reason,
             QStringLiteral("(This section has the same course number and section number of a deleted section.)"));
    // A blank number leaves no usable key, and this case gets a reason of its own.
    s.editor.SetSectionNumber(QStringLiteral(" "));
    const auto status = s.editor.DependentSectionsTree();
    QVERIFY(status.cannotValidate && status.rows.empty());
    QCOMPARE(status.reason, QStringLiteral("(Course number or section number are blank.)"));
  }

  // Checking never rewrites what is being typed: after "1(A)" and a blank
  // the blank stays, so a second term can follow. Save stores the
  // normalised form.
  void checkingLeavesTheExpressionAsTyped() {
    Session s;
    s.editor.expression = QStringLiteral("1(A) ");
    QCOMPARE(s.editor.Validate(), QString());
    QCOMPARE(s.editor.expression, QStringLiteral("1(A) "));
    // Save drops the blank before the bracket, keeps the one between the two terms and keeps the
    // lower-case letter: "1 (a) 2(B)" becomes "1(a) 2(B)".
    s.editor.expression = QStringLiteral("1 (a) 2(B)");
    QVERIFY(s.editor.Save());
    QCOMPARE(s.record->Expression(), QStringLiteral("1(a) 2(B)"));
  }

  // Surrounding blanks never reach the record, and a tab inside a field
  // becomes a space: keys, the duplicate check and the export files all see
  // what is stored.
  void saveStoresTrimmedFieldsWithoutTabs() {
    Session s;
    s.editor.SetSectionNumber(QStringLiteral(" 3\t"));
    // The outer blanks go and the inner tab turns into a space, giving "2 12".
    s.editor.room = QStringLiteral(" 2\t12 ");
    s.editor.maxEnrollment = QStringLiteral(" 30 ");
    s.editor.gradeScaleID = QStringLiteral("\t7");
    s.editor.courseName = QStringLiteral("English\tOne");
    // Both entries trim to LAB.1, and the repeated one is dropped, so a single name is stored.
    s.editor.dependentSections = QStringLiteral(" LAB.1 ,\tLAB.1 ");
    QVERIFY(s.editor.Save());
    const auto& r = *s.record;
    QCOMPARE(r.SectionNumber(), QStringLiteral("3"));
    QCOMPARE(r.Room(), QStringLiteral("2 12"));
    QCOMPARE(r.MaxEnrollment(), QStringLiteral("30"));
    QCOMPARE(r.GradeScaleID(), QStringLiteral("7"));
    QCOMPARE(r.CourseName(), QStringLiteral("English One"));
    QCOMPARE(r.DependentSecs(), QStringLiteral("LAB.1"));
    // Back in the set under its new key, and nowhere else.
    QCOMPARE(s.set->GetSection(QStringLiteral("ENG.3")), s.record);
    QVERIFY(!s.set->HasSection(QStringLiteral("ENG.1")));
    QVERIFY(s.editor.WasSaved());
    // The change report sees exactly the changes.
    QVERIFY(r.HasBeenModified());
    // The number is reported as "3", the trimmed form, and not as it was typed.
    QVERIFY(r.GetChangeList(QString()).contains(QStringLiteral("Section Number: \"1\" -> \"3\"")));
  }

  void savingAnUnchangedSectionKeepsNoOriginal() {
    Session s;
    QVERIFY(s.editor.Save());
    // Save writes the fields back even when nothing was edited. A null original shows that writing
    // equal values does not mark the record as changed.
    QVERIFY(!s.record->OriginalData());
    QVERIFY(!s.record->HasBeenModified());
  }

  // Two teachers are called "Smith, Ann"; the section's own (id 77) stays.
  void theSectionsOwnTeacherWinsAmongNamesakes() {
    Session s;
    // The displayed name fits two rows, so the row has to be found by the stored ID. Matching by
    // name alone could pick the other teacher, and saving would then change the record's TeacherID
    // unnoticed.
    QCOMPARE(s.editor.teacher.selected, 1);
    QCOMPARE(s.editor.teacherID, QStringLiteral("77"));
    QVERIFY(s.editor.Save());
    QCOMPARE(s.record->TeacherID(), QStringLiteral("77"));
    QVERIFY(!s.record->HasBeenModified());
  }

  void cancelPutsTheRecordBackUnchanged() {
    Session s;
    s.editor.SetSectionNumber(QStringLiteral("9"));
    s.editor.Cancel();
    // The same record object returns under its old key, because the typed "9" never left the
    // editor.
    QCOMPARE(s.set->GetSection(QStringLiteral("ENG.1")), s.record);
    QCOMPARE(s.record->SectionNumber(), QStringLiteral("1"));
    QVERIFY(!s.editor.WasSaved());
    QVERIFY(!s.editor.Save());  // closed
  }

  void aNewSectionJoinsTheSetOnSave() {
    School school;
    auto set = SetOf({Record(Spec(QStringLiteral("ENG"), QStringLiteral("1")))});
    // A new record starts outside the set and has no course, so the first check to fail is the
    // course number.
    auto record = std::make_shared<zelk_PS::SectionData>();
    record->SetGradeLevel(QStringLiteral("7"));
    qvlSectionEditor editor;
    editor.Populate(qvlSectionEditor::kNew, record, school.Sources(set));
    QCOMPARE(editor.Validate(), CourseNumberMessage());
    QVERIFY(editor.SelectCourseByText(QStringLiteral("MATH")));
    // Choosing a course also fills in its name.
    QCOMPARE(editor.courseName, QStringLiteral("Mathematics"));
    editor.SetSectionNumber(QStringLiteral("1"));
    QVERIFY(editor.SelectTermByText(QStringLiteral("3501")));
    editor.room = QStringLiteral("5");
    // Only the ID is given here; Save stores the matching name, "Jones, Bo", along with it.
    QVERIFY(editor.SelectTeacherByID(QStringLiteral("88")));
    editor.expression = QStringLiteral("2(B)");
    QCOMPARE(editor.Validate(), QString());
    QVERIFY(editor.Save());
    // The key joins course and number, so MATH.1 does not clash with ENG.1 already in the set.
    QCOMPARE(set->GetSection(QStringLiteral("MATH.1")), record);
    QCOMPARE(record->TeacherLastFirst(), QStringLiteral("Jones, Bo"));
    QCOMPARE(record->TeacherID(), QStringLiteral("88"));
    QCOMPARE(record->TermID(), QStringLiteral("3501"));
    // No house was ever chosen, and that is stored as an empty name.
    QCOMPARE(record->HouseName(), QString());
  }

  // A dependent-only section that another section lists keeps its numbers.
  void listedDependentOnlySectionKeepsItsNumbers() {
    School school;
    auto lab = Record(Spec(QStringLiteral("LAB"), QStringLiteral("1"), {}, true));
    auto set = SetOf({lab, Record(Spec(QStringLiteral("ENG"), QStringLiteral("1"), QStringLiteral("LAB.1")))});
    qvlSectionEditor editor;
    editor.Populate(qvlSectionEditor::kExisting, lab, school.Sources(set));
    QCOMPARE(editor.Title(), QStringLiteral("Edit Dependent Only Section"));
    QVERIFY(editor.SomethingDependsOnMe());
    QCOMPARE(editor.SectionsDependingOnThisOne(), QStringLiteral("ENG.1"));
    // The refusals are reported from within the setters, so the recorder has to exist before they
    // are called.
    Recorder rec;
    QVERIFY(!editor.SetSectionNumber(QStringLiteral("2")));
    QVERIFY(!editor.SelectCourseByText(QStringLiteral("MATH")));
    // A refused change returns false and leaves the field showing the old value; otherwise ENG.1
    // would list a key that no longer exists.
    QCOMPARE(editor.sectionNumber, QStringLiteral("1"));
    QCOMPARE(editor.course.Text(), QStringLiteral("LAB"));
    QCOMPARE(rec.messages,
             QStringList({"You cannot change the section number while at least one section has it as a dependent:\n"
                          "(ENG.1)",
                          "You cannot change the course number while at least one section has it as a dependent:\n"
                          "(ENG.1)"}));
  }

  void viewOnlyDoneCancels() {
    School school;
    auto record = Record(Spec(QStringLiteral("ENG"), QStringLiteral("1")));
    auto set = SetOf({record});
    qvlSectionEditor editor;
    // The two false arguments give a view-only editor, as the title shows.
    editor.Populate(qvlSectionEditor::kExisting, record, school.Sources(set, false, false));
    QCOMPARE(editor.Title(), QStringLiteral("View Section"));
    editor.room = QStringLiteral("999");
    // In a view-only session Save returns false, drops the typed room and still puts the record
    // back into the set, just as Cancel would.
    QVERIFY(!editor.Save());
    QCOMPARE(record->Room(), QStringLiteral("104"));
    QCOMPARE(set->GetSection(QStringLiteral("ENG.1")), record);
  }

  // A deleted section opened to view (it is among the deleted records) is
  // not its own deleted twin; another deleted record of its numbers is.
  void aDeletedSectionIsNotItsOwnTwin() {
    School school;
    auto record = Record(Spec(QStringLiteral("ENG"), QStringLiteral("4")));
    // Letter case and the trailing blank differ on purpose: "eng" with "4 " must still count as
    // the same numbers as ENG.4.
    auto twin = Record(Spec(QStringLiteral("eng"), QStringLiteral("4 ")));
    auto sources = school.Sources(SetOf({}), false, false);
    auto deleted = std::make_shared<DeletedRecords>(DeletedRecords{record});
    // The editor shares this list instead of copying it, so the twin added after Populate is seen
    // by the next Validate.
    sources.deletedSections = deleted;
    qvlSectionEditor editor;
    editor.Populate(qvlSectionEditor::kExisting, record, sources);
    // The deleted list holds this very record, so the twin check has to skip it by identity and
    // not by key.
    QCOMPARE(editor.Validate(), QString());
    QVERIFY(!editor.DependentSectionsTree().cannotValidate);
    deleted->push_back(twin);
    QCOMPARE(editor.Validate(), DeletedTwinMessage());
    QCOMPARE(editor.DependentSectionsTree().reason,
             QStringLiteral("(This section has the same course number and section number of a deleted section.)"));
  }
};

QVL_TEST_CLASS(tst_SectionEditor)
#include "tst_SectionEditor.moc"
