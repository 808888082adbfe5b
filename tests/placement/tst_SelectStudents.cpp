// Selecting students by their values: the comparisons (shared with the
// grouping options), and "Select Students..." on a page of loose, grouped
// and placed students, replacing or adding to the selection, as one undo
// step.

#include "CommandFixtures.h"
#include "SelectionParameter.h"
#include "TestRunner.h"
#include "qvlSelectStudents.h"
#include "zelk_IG_ObjectGroup.h"
#include "zelk_PS_FieldGroupingOption.h"

#include <QTest>

using namespace Placement;
using zelk_PS::FieldGroupingOption;

namespace {

// Names of the selected students of page 1: loose, then grouped, then
// placed, each in page order.
QString Selected(const Page& page) {
  // The full name is cut at its first comma, so a student made with the name "L0" shows as "L0".
  // Joining the names into one string lets a single comparison check both who is selected and in
  // which order; an empty selection gives an empty string.
  QStringList names;
  for (const auto& s : qvlSelectStudents::SelectedStudents(*page.canvas, 1))
    names << s->GetFullName().section(QLatin1Char(','), 0, 0);
  return names.join(QLatin1Char(' '));
}

// Page 7: loose students L0..L3, a group with G0..G2, a section with S0..S2;
// each student's SCORE is given. "Pre" students carry no score and start
// selected (one loose, one inside the section) when asked; PreS is listed
// first in its section, by name.
struct ScorePage {
  Page page;
  std::shared_ptr<qvlGroupObject> group;
  std::shared_ptr<qvlSectionObject> section;
  std::shared_ptr<qvlStudentObject> preLoose, preInSection;

  // Builds a student but places it nowhere: the caller adds it to the canvas, the group or the
  // section, and that decides whether it counts as loose, grouped or placed.
  std::shared_ptr<qvlStudentObject> Student(const QString& name, const QString& score) {
    auto s = page.NewStudent(name);
    // A null score leaves the field out altogether, while an empty but non-null text would still
    // set it. The "Pre" students rely on this, and the numeric comparisons then read their missing
    // score as 0.
    if (!score.isNull()) s->OtherFields()->Set(QStringLiteral("SCORE"), score);
    return s;
  }

  explicit ScorePage(bool preselect) {
    // The section is added before the group and both before the loose students, yet the expected
    // lists run loose, grouped, placed. The order of the result therefore comes from the kind of
    // place, not from the order of adding.
    section = page.AddSection(QStringLiteral("1"), QStringLiteral("25"), 0);
    group = page.AddGroup(QStringLiteral("Waiting"), 400, 0);
    // The scores cover the awkward cases: " 7 " needs trimming, "3.5" lies between whole numbers,
    // and "abc" has no number and counts as 0, just like the real "0" of G2. A 7 stands both loose
    // (L0, L1) and placed (S0), so leaving out the placed students shows in the result.
    const QStringList loose = {"7", " 7 ", "3.5", "abc"}, grouped = {"4", "3", "0"}, placed = {"7", "2", "9"};
    for (int i = 0; i < loose.size(); ++i) {
      auto s = Student(QStringLiteral("L%1").arg(i), loose[i]);
      s->Move(600, 40 * i);
      page.canvas->AddStudent(s, zelk_IG_Canvas::kDoNotNotify);
    }
    for (int i = 0; i < grouped.size(); ++i) group->AddObject(Student(QStringLiteral("G%1").arg(i), grouped[i]));
    for (int i = 0; i < placed.size(); ++i) section->AddObject(Student(QStringLiteral("S%1").arg(i), placed[i]));
    preLoose = Student(QStringLiteral("PreL"), QString());
    // L0 to L3 sit at heights 0 to 120 and PreL at 400, and PreL is also added last, so it follows
    // L3 whether the students are ordered by position or by adding.
    preLoose->Move(600, 400);
    page.canvas->AddStudent(preLoose, zelk_IG_Canvas::kDoNotNotify);
    preInSection = Student(QStringLiteral("PreS"), QString());
    section->AddObject(preInSection);
    page.Settle();
    // The selection is made after the page has settled. Tests that count undo steps expect none
    // from this set-up: nothingNewRecordsNothing finds 0 steps after building the same page with
    // its selection.
    if (preselect) {
      // A loose student is selected through the canvas, a placed one through its own section.
      // Selected() gathers both kinds, which is why every test with this selection starts from
      // "PreL PreS".
      page.canvas->AddObjectToSelection(preLoose, 1, 1);
      section->SelectObject(preInSection.get());
    }
  }
};

}  // namespace

// Qt Test runs a slot with a "_data" partner once for each row of that table. Each run builds its
// own page, so no selection, message or undo step carries over from one row to the next.
class SelectStudentsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // The comparisons as a table. The grouping options' comparison is the
  // same rule: both must give the same answer on every row.
  void comparisons_data() {
    // The type given here must be exactly the one streamed into the row and the one named in
    // QFETCH, or Qt Test stops with an assertion. That is why bare numbers are written as
    // qint64(0) below, while plain string literals are accepted for QString columns.
    QTest::addColumn<qint64>("type");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("matches");
    // The comparison codes run from 2 to 9 without a gap. The rows at the end use 0, 1, 10 and -1,
    // just outside that range and further off, which must match nothing.
    const qint64 eq = 2, ne = 3, lt = 4, le = 5, gt = 6, ge = 7, in = 8, out = 9;
    QTest::newRow("equal, blanks around both") << eq << " 7 "
                                               << ""
                                               << "7\t" << true;
    QTest::newRow("equal ignores letter case") << eq << "Red"
                                               << ""
                                               << "RED" << true;
    // Equality compares the trimmed texts, so "7" and "7.0" differ although they are the same
    // number. The ordering and range comparisons below turn both sides into numbers first.
    QTest::newRow("equal is text, not number") << eq << "7"
                                               << ""
                                               << "7.0" << false;
    QTest::newRow("equal to nothing") << eq << ""
                                      << ""
                                      << "  " << true;
    // Not equal is the exact opposite of equal, with the same trimming and letter case rule: both
    // sides become "b2" here, so the answer is false.
    QTest::newRow("not equal, same after trimming") << ne << "b2 "
                                                    << ""
                                                    << " B2" << false;
    QTest::newRow("not equal") << ne << "F"
                               << ""
                               << "M" << true;
    QTest::newRow("greater than 3: 3.5") << gt << "3"
                                         << ""
                                         << "3.5" << true;
    QTest::newRow("greater than 3: 4") << gt << "3"
                                       << ""
                                       << "4" << true;
    QTest::newRow("greater than 3: 3") << gt << "3"
                                       << ""
                                       << "3" << false;
    // As text "10" would sort before "9"; only a comparison of numbers gives true here.
    QTest::newRow("greater than is numeric: 10 > 9") << gt << "9"
                                                     << ""
                                                     << "10" << true;
    QTest::newRow("greater than or equal") << ge << "3"
                                           << ""
                                           << "3" << true;
    QTest::newRow("less than: not a number is 0") << lt << "1"
                                                  << ""
                                                  << "abc" << true;
    // An empty value counts as 0, and 0 < 0 is false. A rule that skipped empty values would also
    // give false, so it is the "less than 1" row of selectByParameter that shows missing scores
    // being counted as 0.
    QTest::newRow("less than: empty is 0") << lt << "0"
                                           << ""
                                           << "" << false;
    QTest::newRow("less than: leading number") << lt << "5"
                                               << ""
                                               << "4th" << true;
    QTest::newRow("less than, negative") << lt << "0"
                                         << ""
                                         << "-2" << true;
    QTest::newRow("less or equal") << le << "10"
                                   << ""
                                   << "10" << true;
    // The rule for text without a number holds for the compared value too: "x" becomes 0, and 0 <=
    // 0 is true.
    QTest::newRow("less or equal, compared value not a number") << le << "x"
                                                                << ""
                                                                << "0" << true;
    QTest::newRow("in range 1-3: 1") << in << "1"
                                     << "3"
                                     << "1" << true;
    QTest::newRow("in range 1-3: 3") << in << "1"
                                     << "3"
                                     << "3" << true;
    // Both ends belong to the range, but fractions are kept: 3.01 is above 3 and falls outside,
    // where cutting it to a whole number would let it in.
    QTest::newRow("in range 1-3: 3.01") << in << "1"
                                        << "3"
                                        << "3.01" << false;
    QTest::newRow("in range 1-3: text is 0") << in << "1"
                                             << "3"
                                             << "x" << false;
    // The ends are used as given and not swapped: 2 would have to be at least 3 and at most 1,
    // which no number can be.
    QTest::newRow("in range reversed ends hold nothing") << in << "3"
                                                         << "1"
                                                         << "2" << false;
    QTest::newRow("not in range 1-3: 0") << out << "1"
                                         << "3"
                                         << "0" << true;
    QTest::newRow("not in range 1-3: 4") << out << "1"
                                         << "3"
                                         << "4" << true;
    QTest::newRow("not in range 1-3: 2") << out << "1"
                                         << "3"
                                         << "2" << false;
    // The ends count as inside, so this comparison rejects 1 and 3 as well as what lies between
    // them. It is the exact opposite of the in-range comparison.
    QTest::newRow("not in range 1-3: 1") << out << "1"
                                         << "3"
                                         << "1" << false;
    QTest::newRow("do nothing (0)") << qint64(0) << ""
                                    << ""
                                    << "" << false;
    QTest::newRow("do nothing (1)") << qint64(1) << "x"
                                    << ""
                                    << "x" << false;
    QTest::newRow("do nothing (10)") << qint64(10) << "x"
                                     << ""
                                     << "x" << false;
    QTest::newRow("do nothing (-1)") << qint64(-1) << "x"
                                     << ""
                                     << "x" << false;
  }
  void comparisons() {
    QFETCH(qint64, type);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, value);
    QFETCH(bool, matches);
    const SelectionParameter parameter(QStringLiteral("SCORE"), type, first, second);
    QCOMPARE(parameter.Matches(value), matches);
    // Field and type play no part in this check beyond the rule itself: both classes get the same
    // type and compare values, so a change to the rule in only one of them fails on the row that
    // tells them apart.
    QCOMPARE(FieldGroupingOption(type, first, second).Matches(value), matches);
    // A student's value is read from the parameter's field.
    Page page;
    auto s = page.NewStudent(QStringLiteral("Any"));
    s->OtherFields()->Set(QStringLiteral("SCORE"), value);
    QCOMPARE(s->Matches(parameter, false), matches);
  }

  void popupAndTypeRules() {
    const auto rows = SelectionParameter::PopupRows();
    QStringList texts;
    QList<qint64> types;
    for (const auto& row : rows) {
      texts << row.text;
      types << row.type;
    }
    // The two lists are checked in parallel, text and code for the same row. The menu order is not
    // the numeric order: the "greater" rows (6, 7) come before the "less" rows (4, 5), so a row's
    // position cannot stand in for its code.
    QCOMPARE(texts, QStringList({"Equal to:", "Not equal to:", "Greater than:", "Greater than or equal to:",
                                 "Less than:", "Less than or equal to", "In Range:", "Not in range:"}));
    QCOMPARE(types, QList<qint64>({2, 3, 6, 7, 4, 5, 8, 9}));
    for (qint64 type : {qint64(-1), qint64(0), qint64(1), qint64(10)}) {
      QCOMPARE(SelectionParameter::GetDisplayString(type), QStringLiteral("Do Nothing"));
      QVERIFY(!SelectionParameter::CanMatch(type));
      QVERIFY(!SelectionParameter::HasFirstCompareValue(type));
    }
    // Every row offered in the popup must be able to match and needs a first value; only the two
    // range comparisons, 8 and 9, need a second.
    for (qint64 type : types) {
      QVERIFY(SelectionParameter::CanMatch(type));
      QVERIFY(SelectionParameter::HasFirstCompareValue(type));
      QCOMPARE(SelectionParameter::HasSecondCompareValue(type), type == 8 || type == 9);
    }
    const SelectionParameter p(QStringLiteral("GPA"), 8, QStringLiteral("1"), QStringLiteral("3"));
    // Joining the three texts checks three getters at once: "GPA", "1" and "3" give "GPA13", and
    // swapped ends would give "GPA31".
    QCOMPARE(p.GetFieldName() + p.GetFirstCompareValue() + p.GetSecondCompareValue(), QStringLiteral("GPA13"));
    QCOMPARE(p.GetCompareType(), qint64(8));
  }

  // Which students a comparison selects, with and without the placed ones,
  // replacing or adding to a selection of one loose and one placed student.
  void selectByParameter_data() {
    QTest::addColumn<qint64>("type");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("includeAssigned");
    QTest::addColumn<bool>("extend");
    QTest::addColumn<QString>("expected");
    // S0 also has a 7 but is placed, so it is left out. PreS is placed too, yet it loses its
    // selection: replacing clears the old selection everywhere, even where no new students are
    // looked for.
    QTest::newRow("equal to 7, loose and grouped") << qint64(2) << " 7"
                                                   << "" << false << false << "L0 L1";
    QTest::newRow("equal to 7, placed too") << qint64(2) << "7 "
                                            << "" << true << false << "L0 L1 S0";
    QTest::newRow("greater than 3") << qint64(6) << "3"
                                    << "" << true << false << "L0 L1 L2 G0 S0 S2";
    // L3 holds "abc", PreL and PreS have no score and G2 holds "0". All four are read as 0, and 0
    // < 1.
    QTest::newRow("less than 1: text and blanks count 0") << qint64(4) << "1"
                                                          << "" << true << false << "L3 PreL G2 PreS";
    QTest::newRow("in range 2 to 4") << qint64(8) << "2"
                                     << "4" << true << false << "L2 G0 G1 S1";
    QTest::newRow("not in range 2 to 4, loose and grouped") << qint64(9) << "2"
                                                            << "4" << false << false << "L0 L1 L3 PreL G2";
    // Only S2, with 9, is above 8. The two students selected before stay, and PreS comes before S2
    // because the list follows the section's order, not the order of selecting.
    QTest::newRow("added to the selection") << qint64(6) << "8"
                                            << "" << true << true << "PreL PreS S2";
    // G0 is the only 4 among the loose and grouped students. PreS keeps its selection because
    // adding never clears, unlike in the first row.
    QTest::newRow("added, placed left as they were") << qint64(2) << "4"
                                                     << "" << false << true << "PreL G0 PreS";
    QTest::newRow("nothing matches, replacing") << qint64(2) << "nobody"
                                                << "" << true << false << "";
  }
  void selectByParameter() {
    QFETCH(qint64, type);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, includeAssigned);
    QFETCH(bool, extend);
    QFETCH(QString, expected);
    ScorePage f(true);
    const QString before = Selected(f.page);
    QCOMPARE(before, QStringLiteral("PreL PreS"));
    // Taken while PreL and PreS are selected and compared again after the selection has changed,
    // so the snapshot must not depend on which students are selected.
    const QString pageBefore = f.page.Snapshot();

    qvlSelectStudentsChoice choice;
    choice.choice = qvlSelectStudentsChoice::kSpecific;
    choice.parameter = SelectionParameter(QStringLiteral("SCORE"), type, first, second);
    choice.includeAssigned = includeAssigned;
    choice.addToSelection = extend;
    QVERIFY(qvlSelectStudents::Run(*f.page.canvas, choice, false));
    QCOMPARE(Selected(f.page), expected);
    QCOMPARE(f.page.Snapshot(), pageBefore);  // selecting moves nobody
    // This holds for the row where nobody matches as well: an empty result is a normal outcome,
    // and Run still returns true without a message or a beep.
    QVERIFY(f.page.services.messages.isEmpty());
    QCOMPARE(f.page.services.beeps, 0);

    // One step, named as the Edit menu shows it; undo gives the selection
    // back, redo the new one.
    QCOMPARE(f.page.canvas->UndoStackCount(), qint64(1));
    QCOMPARE(f.page.canvas->GetUndoMenuText(), QStringLiteral("Change Selection"));
    QVERIFY(f.page.canvas->Undo());
    QCOMPARE(Selected(f.page), before);
    QVERIFY(f.page.canvas->Redo());
    QCOMPARE(Selected(f.page), expected);
    f.page.VerifyEveryStudentOnce();
  }

  // Adding what is already selected changes nothing and records nothing.
  void nothingNewRecordsNothing() {
    ScorePage f(true);
    qvlSelectStudentsChoice choice;
    choice.choice = qvlSelectStudentsChoice::kSpecific;
    // No score reads "nobody", so adding leaves the selection as it was and the step is dropped.
    // The same comparison in replacing mode clears two students and does record a step, as the
    // last row of selectByParameter shows.
    choice.parameter = SelectionParameter(QStringLiteral("SCORE"), 2, QStringLiteral("nobody"), QString());
    choice.includeAssigned = true;
    choice.addToSelection = true;
    QVERIFY(qvlSelectStudents::Run(*f.page.canvas, choice, false));
    QCOMPARE(Selected(f.page), QStringLiteral("PreL PreS"));
    QCOMPARE(f.page.canvas->UndoStackCount(), qint64(0));
  }

  void allAndAllUnassigned_data() {
    QTest::addColumn<qint64>("which");
    QTest::addColumn<bool>("extend");
    QTest::addColumn<QString>("expected");
    QTest::newRow("all") << qint64(0) << false << "L0 L1 L2 L3 PreL G0 G1 G2 PreS S0 S1 S2";
    // PreS was selected before and is placed, so replacing drops it; the next row adds instead and
    // keeps it at the end.
    QTest::newRow("all unassigned") << qint64(1) << false << "L0 L1 L2 L3 PreL G0 G1 G2";
    QTest::newRow("all unassigned, added") << qint64(1) << true << "L0 L1 L2 L3 PreL G0 G1 G2 PreS";
  }
  void allAndAllUnassigned() {
    QFETCH(qint64, which);
    QFETCH(bool, extend);
    QFETCH(QString, expected);
    ScorePage f(true);
    qvlSelectStudentsChoice choice;
    // Neither a parameter nor includeAssigned is set here. The two choices differ over the placed
    // students with everything else equal, so the choice alone decides whether they are taken.
    choice.choice = which;
    choice.addToSelection = extend;
    QVERIFY(qvlSelectStudents::Run(*f.page.canvas, choice, false));
    QCOMPARE(Selected(f.page), expected);
    QCOMPARE(f.page.canvas->UndoStackCount(), qint64(1));
    QVERIFY(f.page.canvas->Undo());
    QCOMPARE(Selected(f.page), QStringLiteral("PreL PreS"));
  }

  void choicesThatCannotRun_data() {
    QTest::addColumn<qint64>("which");
    QTest::addColumn<QString>("message");
    QTest::newRow("specific without a parameter") << qint64(2) << "Internal selection error. Please contact support.";
    QTest::newRow("unknown choice") << qint64(3) << "Nothing was selected.";
  }
  void choicesThatCannotRun() {
    QFETCH(qint64, which);
    QFETCH(QString, message);
    ScorePage f(true);
    qvlSelectStudentsChoice choice;
    choice.choice = which;
    // A refused choice returns false, gives exactly one message and must leave both the selection
    // and the undo stack untouched.
    QVERIFY(!qvlSelectStudents::Run(*f.page.canvas, choice, false));
    QCOMPARE(f.page.services.messages, QStringList{message});
    QCOMPARE(Selected(f.page), QStringLiteral("PreL PreS"));
    QCOMPARE(f.page.canvas->UndoStackCount(), qint64(0));
  }

  // The house of a document that schedules next year is its next-year
  // house: the same field name reads another value.
  void nextYearFields() {
    Page page;
    StudentSpec spec;
    spec.last = QStringLiteral("Next");
    spec.house = QStringLiteral("Red");  // the scheduling house
    auto s = page.AddLoose(spec, false);
    s->OtherFields()->Set(QStringLiteral("HOUSE"), QStringLiteral("Blue"));  // this year's
    page.Settle();
    const SelectionParameter red(QStringLiteral("HOUSE"), 2, QStringLiteral("red"), QString());
    // With the last argument false, HOUSE reads the scheduling house "Red", which equals "red"
    // without regard to letter case. With it true, the same parameter no longer matches, since the
    // student's own field says "Blue". The second call has to replace the selection, or the
    // student would stay selected from the first.
    page.canvas->SelectStudentsWithSelectionParameter(&red, false, false, false);
    QVERIFY(page.canvas->IsObjectSelected(s.get()));
    page.canvas->SelectStudentsWithSelectionParameter(&red, false, false, true);
    QVERIFY(!page.canvas->IsObjectSelected(s.get()));
  }

  // A page far larger than a class: every matching row of a big group is
  // picked, the rest are not, and the group is recorded once.
  void largeGroup() {
    Page page;
    auto group = page.AddGroup(QStringLiteral("Everyone"), 0, 0);
    std::vector<std::shared_ptr<qvlStudentObject>> students;
    for (int i = 0; i < 2000; ++i) {
      // The number is padded to four digits, N0000 to N1999, so sorting by name gives the same
      // order as counting.
      auto s = page.NewStudent(QStringLiteral("N%1").arg(i, 4, 10, QLatin1Char('0')));
      s->OtherFields()->Set(QStringLiteral("SCORE"), QString::number(i % 10));
      students.push_back(s);
    }
    group->AddStudents(students);
    page.Settle();
    // The scores 0 to 9 occur 200 times each. The range 0 to 4 includes both ends and takes five
    // of the ten, so 5 * 200 = 1000 students are expected.
    const SelectionParameter even(QStringLiteral("SCORE"), 8, QStringLiteral("0"), QStringLiteral("4"));
    page.canvas->SelectStudentsWithSelectionParameter(&even, false, false, false);
    QCOMPARE(group->CountSelectedObjects(), qint64(1000));
    // Objects in a group are numbered from 1, so the loop runs up to and including the count. Each
    // student's own score is read again, which keeps the check independent of the order in the
    // group.
    for (qint64 n = 1; n <= group->CountContainedObjects(); ++n) {
      const auto s = std::dynamic_pointer_cast<qvlStudentObject>(group->GetObject(n));
      QCOMPARE(group->IsObjectSelected(n), Text::ToInt64(s->GetField(QStringLiteral("SCORE"), false)) < 5);
    }
    QCOMPARE(page.canvas->UndoStackCount(), qint64(1));
    QVERIFY(page.canvas->Undo());
    QCOMPARE(group->CountSelectedObjects(), qint64(0));
  }
};

QVL_TEST_CLASS(SelectStudentsTest)
#include "tst_SelectStudents.moc"
