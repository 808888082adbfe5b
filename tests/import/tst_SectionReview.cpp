// The section review: dependent marks, initial checks and the list of
// sections with problems.

#include "TestRunner.h"
#include "qvlSectionReview.h"
#include "zelk_PS_CourseData.h"
#include "zelk_PS_SectionData.h"
#include "zelk_PS_SectionDataSet.h"

#include <QTest>

#include <algorithm>

using namespace zelk_PS;

namespace {

// The caller gets the same record that goes into the set, so a test can read the marks and checks
// on it after the review has run.
std::shared_ptr<SectionData> Add(SectionDataSet& set, const QString& course, const QString& section,
                                 const QString& grade, const QString& dependents = QString()) {
  auto s = std::make_shared<SectionData>(course, section);
  s->SetGradeLevel(grade);
  s->SetDependentSecs(dependents);
  set.AddSection(s);
  return s;
}

// A section whose course number is left out of this list counts as having no course, which is how
// XYZ.1 becomes a problem section further down.
CourseDataArray Courses(const QStringList& numbers) {
  CourseDataArray courses;
  for (const QString& n : numbers) courses.push_back(std::make_shared<CourseData>("1", n, n));
  return courses;
}

// Keeps the order of the input, so comparing the result checks the row order as well as which
// sections are present. A key is course and section number joined by a dot, as in "ENG.1".
QStringList Keys(const std::vector<std::shared_ptr<SectionData>>& sections) {
  QStringList keys;
  for (const auto& s : sections) keys.push_back(s->GetSectionDataKey());
  return keys;
}

// The grade filter passed to the review as a callable. It matches whole texts, so "6" and an empty
// grade are both refused.
bool Grades78(const QString& g) { return g == "7" || g == "8"; }

}  // namespace

class tst_SectionReview : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void dependentMarksAndInitialChecks();
  void problemsOnlyForCheckedTrees();
  void dependencyLoopIsListed_data();
  void dependencyLoopIsListed();
  void rowOrder();
  void sectionNumberOrder_data();
  void sectionNumberOrder();
  void sectionNumberOrderIsOneOrder();
};

void tst_SectionReview::dependentMarksAndInitialChecks() {
  SectionDataSet set;
  // Names two sections that are added further down. The marks are made in a later pass over the
  // full set, so a section may refer to one that comes after it.
  auto a = Add(set, "ENG", "1", "7", "M100.2, M100.3");
  // Entries without two parts, and the section itself, mark nothing.
  auto odd = Add(set, "ODD", "1", "7", "M100,.2,ODD.1, ART.");
  auto d2 = Add(set, "M100", "2", "7");
  auto d3 = Add(set, "M100", "3", "7");
  // Grade 6 fails Grades78, so this section stays unchecked because of its grade, while M100.2 and
  // M100.3 stay unchecked because they are dependent.
  auto six = Add(set, "ART", "1", "6");
  qvlSectionReview::SetSectionsDependentStatus(set);
  QVERIFY(d2->IsDependent() && d3->IsDependent() && !a->IsDependent() && !six->IsDependent());
  QVERIFY(!odd->IsDependent());
  // ODD.1 is in grade 7 and the course lists below have no ODD, so it would end up among the
  // problem sections, as XYZ.1 does in the next test, and break the check that there are none.
  set.RemoveSection(odd->GetSectionDataKey());
  qvlSectionReview::SetSectionsInitialChecks(set, Grades78);
  QVERIFY(a->IsChecked());
  QVERIFY(!d2->IsChecked() && !six->IsChecked());
  auto tables = qvlSectionReview::RebuildTables(set, Courses({"ENG", "M100", "ART"}), Grades78, false, false);
  QCOMPARE(Keys(tables.sections), QStringList({"ENG.1"}));
  // With both flags true the dependent sections and the grade 6 section come back. The rows appear
  // as ENG, M100, ART, which is the order given and not the alphabetical one.
  tables = qvlSectionReview::RebuildTables(set, Courses({"ENG", "M100", "ART"}), Grades78, true, true);
  QCOMPARE(Keys(tables.sections), QStringList({"ENG.1", "M100.2", "M100.3", "ART.1"}));
  six->SetIsChecked(true);  // a checked section is always shown
  tables = qvlSectionReview::RebuildTables(set, Courses({"ENG", "M100", "ART"}), Grades78, false, false);
  QCOMPARE(Keys(tables.sections), QStringList({"ENG.1", "ART.1"}));
  QVERIFY(tables.badSections.empty());
  // Shown again, the marks start over.
  d2->SetIsChecked(true);
  // The dependent pass also clears the check just set by hand on M100.2, so it has to come before
  // SetSectionsInitialChecks and not after it.
  qvlSectionReview::SetSectionsDependentStatus(set);
  QVERIFY(!d2->IsChecked());
}

void tst_SectionReview::problemsOnlyForCheckedTrees() {
  SectionDataSet set;
  // SCI.9 is not in the set, so this section has a dependent that cannot be found. Grade 7 gets it
  // checked, and so it is listed.
  auto checked = Add(set, "SCI", "1", "7", "SCI.9");
  // Has the same kind of problem as SCI.1, a dependent that is not in the set, but grade 6 leaves
  // it unchecked and out of the list.
  auto unchecked = Add(set, "SCI", "2", "6", "SCI.8");
  auto noCourse = Add(set, "XYZ", "1", "7");
  qvlSectionReview::SetSectionsDependentStatus(set);
  qvlSectionReview::SetSectionsInitialChecks(set, Grades78);
  const auto tables = qvlSectionReview::RebuildTables(set, Courses({"SCI"}), Grades78, false, false);
  QCOMPARE(Keys(tables.badSections), QStringList({"SCI.1", "XYZ.1"}));
  // The two listed sections differ in effect: a dependent that cannot be found keeps SCI.1 out of
  // the document, while a course that cannot be found does not keep XYZ.1 out.
  QVERIFY(!checked->ShouldAddToDocument());
  QVERIFY(noCourse->ShouldAddToDocument());  // a missing course alone keeps it in
  // The problem is still recorded on the unchecked section; it is the list that leaves it out. An
  // empty list therefore does not mean that every section has a ProblemStatus of 0.
  QVERIFY(unchecked->ProblemStatus() != 0);
}

// A depends on B and B on A: each marks the other dependent, so neither is
// checked by the rule and neither can reach the document. The loop is listed
// when it would be imported: one of its sections is checked, or a checked
// section lists it among its dependents. A loop nobody imports (another
// grade, say) asks nothing.
void tst_SectionReview::dependencyLoopIsListed_data() {
  QTest::addColumn<QString>("enteredFrom");  // ENG.1's dependents
  QTest::addColumn<bool>("tickLoop");        // the user ticks LOOP.1
  QTest::addColumn<QStringList>("bad");
  QTest::newRow("nothing imports it") << "" << false << QStringList();
  QTest::newRow("a section of it checked") << "" << true << QStringList({"LOOP.1", "LOOP.2"});
  QTest::newRow("a checked section's dependent") << "LOOP.2" << false << QStringList({"ENG.1", "LOOP.2", "LOOP.1"});
}
void tst_SectionReview::dependencyLoopIsListed() {
  QFETCH(QString, enteredFrom);
  QFETCH(bool, tickLoop);
  QFETCH(QStringList, bad);
  SectionDataSet set;
  auto loop = Add(set, "LOOP", "1", "7", "LOOP.2");
  Add(set, "LOOP", "2", "7", "LOOP.1");
  auto eng = Add(set, "ENG", "1", "7", enteredFrom);
  qvlSectionReview::SetSectionsDependentStatus(set);
  qvlSectionReview::SetSectionsInitialChecks(set, Grades78);
  QVERIFY(eng->IsChecked() && !loop->IsChecked());
  if (tickLoop) loop->SetIsChecked(true);
  const auto tables = qvlSectionReview::RebuildTables(set, Courses({"LOOP", "ENG"}), Grades78, false, false);
  QCOMPARE(Keys(tables.badSections), bad);
  for (const auto& s : tables.badSections) QVERIFY(s->ProblemStatus() & SectionData::kProblemDependencyLoop);
}

void tst_SectionReview::rowOrder() {
  // As plain text "10" would come before "2", because '1' is less than '2'. Comparing by value
  // puts 2 first.
  QVERIFY(qvlSectionReview::CompareSectionNumbers("2", "10") < 0);
  QVERIFY(qvlSectionReview::CompareSectionNumbers("10", "10A") < 0);
  QVERIFY(qvlSectionReview::CompareSectionNumbers("02", "10") < 0);  // text order: "02" is not plain
  // SectionRowLess takes whole records. The expected order is Art 1, ENG 2, eng 10.
  SectionData a("eng", "10"), b("ENG", "2"), c("Art", "1");
  QVERIFY(qvlSectionReview::SectionRowLess(b, a));
  QVERIFY(qvlSectionReview::SectionRowLess(c, b));
}

// Qt Test pairs this with sectionNumberOrder by the _data suffix and runs that test once for each
// row. The expected values are exactly -1, 0 or 1, because they are compared for equality and not
// just by sign.
void tst_SectionReview::sectionNumberOrder_data() {
  QTest::addColumn<QString>("a");
  QTest::addColumn<QString>("b");
  QTest::addColumn<int>("expected");
  QTest::newRow("numbers by value") << "2"
                                    << "10" << -1;
  QTest::newRow("a number before its lettered sibling") << "10"
                                                        << "10A" << -1;
  QTest::newRow("leading zero is text") << "02"
                                        << "10" << -1;
  // Neither text starts with a digit, so the characters decide: the first ones are equal, then '2'
  // is greater than '1', which puts A2 after A10.
  QTest::newRow("texts as text") << "A2"
                                 << "A10" << 1;
  QTest::newRow("letter case ignored") << "h1"
                                       << "H1" << 0;
  QTest::newRow("negative numbers by value") << "-12"
                                             << "-9" << -1;
  QTest::newRow("zero before one") << "0"
                                   << "1" << -1;
  // The first number has 20 digits and is already too large for an unsigned 64-bit integer, so the
  // order cannot come from converting it. The second has 21 digits and is therefore the larger.
  QTest::newRow("long numbers by length") << "99999999999999999999"
                                          << "100000000000000000000" << -1;
  // A pair the plain rule would put the other way round; see the next test.
  QTest::newRow("lettered numbers by their number") << "2"
                                                    << "10A" << -1;
}

void tst_SectionReview::sectionNumberOrder() {
  QFETCH(QString, a);
  QFETCH(QString, b);
  QFETCH(int, expected);
  QCOMPARE(qvlSectionReview::CompareSectionNumbers(a, b), expected);
  // Swapping the arguments must flip the sign, so each row also tests the opposite direction. A
  // result of 0 must stay 0.
  QCOMPARE(qvlSectionReview::CompareSectionNumbers(b, a), -expected);
}

// Comparing numbers by value and everything else as text gives 2 < 10 <
// 10A < 2, and sorting with such a comparison reads past the ends of the
// rows. Every triple of these must be ordered consistently.
void tst_SectionReview::sectionNumberOrderIsOneOrder() {
  // Twenty texts that mix plain, negative and lettered numbers with a leading zero, spaces,
  // punctuation and the empty text, so that the different kinds meet in one triple.
  const QStringList numbers = {"2",  "10",  "10A", "1a", "02", "9A", "-5",  "-12", "0", "",
                               "H2", "h10", "!",   "1 ", " 1", "11", "100", "10b", "A", "-A"};
  auto cmp = [](const QString& a, const QString& b) { return qvlSectionReview::CompareSectionNumbers(a, b); };
  // Runs through 20 * 20 * 20 = 8000 triples, including those that repeat a text.
  for (const QString& a : numbers)
    for (const QString& b : numbers)
      for (const QString& c : numbers) {
        // Using <= covers ties as well as strict order. If a ties with b and b with c, this triple
        // and its reverse together force a to tie with c, which std::sort also requires. The
        // message shows the three texts that failed.
        if (cmp(a, b) <= 0 && cmp(b, c) <= 0) QVERIFY2(cmp(a, c) <= 0, qPrintable(a + " | " + b + " | " + c));
      }
  QStringList sorted = numbers;
  // Reached only if every triple passed, because QVERIFY2 returns from the test on failure. The
  // sort therefore never runs with an inconsistent comparison.
  std::sort(sorted.begin(), sorted.end(), [&](const QString& a, const QString& b) { return cmp(a, b) < 0; });
  QCOMPARE(sorted.indexOf("2") < sorted.indexOf("10"), true);
  QCOMPARE(sorted.indexOf("10") < sorted.indexOf("10A"), true);
  // The leading number decides before the letter does, so 10A falls between 10 and 11.
  QCOMPARE(sorted.indexOf("10A") < sorted.indexOf("11"), true);
}

// The class uses Q_OBJECT inside a .cpp file, so the generated moc code has to be included here,
// after the class definition.
QVL_TEST_CLASS(tst_SectionReview)
#include "tst_SectionReview.moc"
