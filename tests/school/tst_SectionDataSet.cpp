// The section set: adding and finding sections, the dependency questions and
// the problem marking run by the import's sections page.

#include "SchoolTestUtil.h"
#include "TestRunner.h"
#include "zelk_PS_BadSectionDataInfo.h"
#include "zelk_PS_CourseData.h"
#include "zelk_PS_SectionData.h"
#include "zelk_PS_SectionDataSet.h"

#include <QTest>

#include <algorithm>

using namespace zelk_PS;
using SchoolTestUtil::MakeSection;

namespace {

// "A.1>B.1,C.1; B.1>C.1; C.1" — each ";"-separated part is a key and,
// after ">", its dependent list.
std::shared_ptr<SectionDataSet> MakeSet(const QString& description) {
  // Sections go in through AddSection in the order the text names them, and tests that ask by
  // position or compare whole lists count on that order. In "A.1; B.1" A.1 is section 1 and B.1 is
  // section 2.
  auto set = std::make_shared<SectionDataSet>();
  // SkipEmptyParts drops only pieces with no characters, so a closing ";" adds nothing. A piece of
  // blanks would still reach AddSection, with an empty course number.
  for (const QString& part : description.split(u';', Qt::SkipEmptyParts)) {
    const QString keyPart = part.section(u'>', 0, 0).trimmed();
    // The dependent list is passed on untrimmed, blanks and stray commas included, so that rows
    // such as "A.1> , B.1 ," exercise the set's own reading of the list.
    const QString dependents = part.section(u'>', 1);
    const QString course = keyPart.section(u'.', 0, 0);
    const QString number = keyPart.section(u'.', 1);
    const QString error = set->AddSection(MakeSection(course, number, dependents));
    // A refusal is only logged. The test then runs on with a smaller set, so a mistyped
    // description shows up as a mismatch further down.
    if (!error.isEmpty()) qWarning("test set refused %s: %s", qPrintable(keyPart), qPrintable(error));
  }
  return set;
}

// Sorting takes the dictionary's own order out of the comparison, so the expected lists in the
// rows have to be written in sorted order.
QStringList SortedKeys(const SectionDictionary& dict) {
  QStringList keys = dict.Keys();
  std::sort(keys.begin(), keys.end());
  return keys;
}

// "B.1:1" per problem: the faulty entry and the reason, sorted.
QStringList ProblemTexts(const DependentSectionsResult& result) {
  // Each text names the section whose list holds the entry, then the entry, then the reason:
  // "A.1>X.9:1" means that A.1 names X.9 and the reason is 1.
  QStringList texts;
  for (const auto& problem : result.problems) {
    // The extra text makes the list differ from the expected one, so a problem of the wrong kind
    // fails the caller's comparison without a check of its own.
    if (!problem->IsDependentSectionProblem()) texts.push_back(QStringLiteral("not a dependency problem"));
    texts.push_back(problem->GetSectionData()->GetSectionDataKey() + u'>' + problem->GetBadInfo() + u':' +
                    QString::number(problem->GetBadReason()));
  }
  std::sort(texts.begin(), texts.end());
  return texts;
}

// Each number serves for all three constructor arguments, so a row needs to give only one text per
// course.
CourseDataArray Courses(const QStringList& numbers) {
  CourseDataArray courses;
  for (const QString& n : numbers) courses.push_back(std::make_shared<CourseData>(n, n, n));
  return courses;
}

}  // namespace

// Qt Test calls a slot ending in _data first and then runs the slot of the same name once for each
// row. Every test builds its own set, so the slots share no state and their order does not matter.
class tst_SectionDataSet : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void addSectionReportsRefusals_data();
  void addSectionReportsRefusals();
  void findingSections();
  void removingSections();
  void sectionListSkipsBlankKeys();
  void dependentSections_data();
  void dependentSections();
  void dependentSectionsByNumbers();
  void dependentKeyList_data();
  void dependentKeyList();
  void sectionsDependingOnAKey();
  void markBadSections_data();
  void markBadSections();
  void copyIsDeep();
};

// An empty expected text stands for a section that is accepted; anything else is the exact refusal
// message.
void tst_SectionDataSet::addSectionReportsRefusals_data() {
  QTest::addColumn<QString>("courseNumber");
  QTest::addColumn<QString>("sectionNumber");
  QTest::addColumn<QString>("expected");
  QTest::newRow("new key") << "MAT200"
                           << "1"
                           << "";
  QTest::newRow("duplicate key") << "ENG101"
                                 << "3"
                                 << "Duplicate Section: ENG101.3";
  // Keys are compared without regard to case, while the message repeats the key as it was offered:
  // eng101.3, not the stored ENG101.3.
  QTest::newRow("duplicate in other case") << "eng101"
                                           << "3"
                                           << "Duplicate Section: eng101.3";
  // A number made of blanks is refused just as an empty one is, and with the same message.
  QTest::newRow("blank course number") << "   "
                                       << "3"
                                       << "Internal Error (PSDS-AS-2)";
  QTest::newRow("empty section number") << "ENG101"
                                        << ""
                                        << "Internal Error (PSDS-AS-2)";
}

void tst_SectionDataSet::addSectionReportsRefusals() {
  QFETCH(QString, courseNumber);
  QFETCH(QString, sectionNumber);
  QFETCH(QString, expected);
  SectionDataSet set;
  const auto first = MakeSection("ENG101", "3");
  QCOMPARE(set.AddSection(first), QString());
  QCOMPARE(set.AddSection(MakeSection(courseNumber, sectionNumber)), expected);
  // ENG101.3 is already in the set, so an accepted section brings the count to 2 and a refused one
  // leaves it at 1.
  QCOMPARE(set.CountSections(), qsizetype(expected.isEmpty() ? 2 : 1));
  QCOMPARE(set.GetSection(QStringLiteral("ENG101.3")), first);  // a refusal changes nothing
  // A null section is turned away with the message used for blank numbers, and it must not crash.
  QCOMPARE(set.AddSection(nullptr), QStringLiteral("Internal Error (PSDS-AS-2)"));
}

void tst_SectionDataSet::findingSections() {
  const auto set = MakeSet("ENG101.3; MAT200.1; SCI300.2");
  QCOMPARE(set->CountSections(), qsizetype(3));
  QCOMPARE(set->GetSection(1)->GetSectionDataKey(), QStringLiteral("ENG101.3"));
  QCOMPARE(set->GetSection(3)->GetSectionDataKey(), QStringLiteral("SCI300.2"));
  // Positions run from 1 to CountSections, here 3, so 0 and 4 are the nearest values outside and
  // both give null.
  QVERIFY(set->GetSection(0) == nullptr);
  QVERIFY(set->GetSection(4) == nullptr);

  // Comparing the shared pointers checks that both lookups return the very same object, not merely
  // an equal one.
  QCOMPARE(set->GetSection(QStringLiteral("mat200.1")), set->GetSection(2));
  QVERIFY(set->GetSection(QStringLiteral("MAT200.2")) == nullptr);
  QVERIFY(set->HasSection(QStringLiteral("Sci300.2")));
  // A course number alone is no key, even when the set holds a section of that course.
  QVERIFY(!set->HasSection(QStringLiteral("SCI300")));

  // The form with two numbers trims each of them, tabs included, before it joins them to a key. A
  // part that is blank after trimming finds nothing, as the next two checks show.
  QCOMPARE(set->GetSection(QStringLiteral(" MAT200 "), QStringLiteral("\t1")), set->GetSection(2));
  QVERIFY(set->GetSection(QStringLiteral("MAT200"), QStringLiteral("  ")) == nullptr);
  QVERIFY(set->GetSection(QString(), QStringLiteral("1")) == nullptr);

  QStringList iterated;
  // Walking the set has to visit the sections in the order GetSectionList reports.
  for (const auto& entry : set->Sections()) iterated.push_back(entry.value->GetSectionDataKey());
  QCOMPARE(iterated, set->GetSectionList());

  set->Clear();
  QCOMPARE(set->CountSections(), qsizetype(0));
  QVERIFY(set->GetSection(1) == nullptr);
}

void tst_SectionDataSet::removingSections() {
  const auto set = MakeSet("A.1; B.1; C.1");
  const auto b = set->GetSection(QStringLiteral("B.1"));
  // RemoveSection hands back the object it took out, and finds it in any case. A key that is gone
  // or blank gives null.
  QCOMPARE(set->RemoveSection(QStringLiteral("b.1")), b);
  QVERIFY(set->RemoveSection(QStringLiteral("B.1")) == nullptr);
  QVERIFY(set->RemoveSection(QStringLiteral("  ")) == nullptr);
  QCOMPARE(set->GetSectionList(), (QStringList{"A.1", "C.1"}));
  // The key can be used again.
  QCOMPARE(set->AddSection(MakeSection("B", "1")), QString());
  // A section added again goes to the end and does not regain its old place, hence C.1 before B.1.
  QCOMPARE(set->GetSectionList(), (QStringList{"A.1", "C.1", "B.1"}));
}

void tst_SectionDataSet::sectionListSkipsBlankKeys() {
  SectionDataSet set;
  QCOMPARE(set.GetSectionList(), QStringList());
  set.AddSection(MakeSection("A", "1"));
  set.AddSection(MakeSection("B", "2"));
  QCOMPARE(set.GetSectionList(), (QStringList{"A.1", "B.2"}));
}

void tst_SectionDataSet::dependentSections_data() {
  QTest::addColumn<QString>("set");
  QTest::addColumn<QStringList>("dependents");
  QTest::addColumn<QStringList>("problems");
  QTest::newRow("chain") << "A.1>B.1; B.1>C.1; C.1" << QStringList{"B.1", "C.1"} << QStringList{};
  // C.1 is reached from both A.1 and B.1. That is not a loop, so it appears once and raises no
  // problem.
  QTest::newRow("shared dependent once") << "A.1>B.1,C.1; B.1>C.1; C.1" << QStringList{"B.1", "C.1"} << QStringList{};
  QTest::newRow("none") << "A.1; B.1" << QStringList{} << QStringList{};
  // A starting key that is not in the set gives an empty result and no problem either.
  QTest::newRow("absent section") << "B.1" << QStringList{} << QStringList{};
  // A missing entry is charged to the section that names it, and the walk goes on past it: X.9 is
  // reported for A.1, and B.1 is still followed to find Y.9.
  QTest::newRow("missing dependent") << "A.1>B.1,X.9; B.1>Y.9" << QStringList{"B.1"}
                                     << QStringList{"A.1>X.9:1", "B.1>Y.9:1"};
  // In a loop the starting section turns up among its own dependents. One problem with reason 2 is
  // expected, on the entry of A.1 where the loop is entered.
  QTest::newRow("loop") << "A.1>B.1; B.1>A.1" << QStringList{"A.1", "B.1"} << QStringList{"A.1>B.1:2"};
  QTest::newRow("self") << "A.1>A.1" << QStringList{"A.1"} << QStringList{"A.1>A.1:2"};
  QTest::newRow("blank entries skipped") << "A.1> , B.1 ,; B.1" << QStringList{"B.1"} << QStringList{};
}

void tst_SectionDataSet::dependentSections() {
  QFETCH(QString, set);
  QFETCH(QStringList, dependents);
  QFETCH(QStringList, problems);
  const auto sections = MakeSet(set);

  // The flag asks for problems to be collected. The second call below passes false and must find
  // the same sections with an empty problem list.
  const DependentSectionsResult reported = sections->GetDependentSections(QStringLiteral("A.1"), true);
  QCOMPARE(SortedKeys(reported.sections), dependents);
  QCOMPARE(ProblemTexts(reported), problems);
  // The result holds the set's own section objects and not copies, so changing one of them changes
  // the set.
  for (const auto& entry : reported.sections) QCOMPARE(entry.value, sections->GetSection(entry.key));

  const DependentSectionsResult quiet = sections->GetDependentSections(QStringLiteral("A.1"), false);
  QCOMPARE(SortedKeys(quiet.sections), dependents);
  QVERIFY(quiet.problems.empty());
}

void tst_SectionDataSet::dependentSectionsByNumbers() {
  const auto set = MakeSet("A.1>B.1; B.1>C.1; C.1");
  QCOMPARE(SortedKeys(set->GetDependentSections(QStringLiteral(" A "), QStringLiteral("1"), false).sections),
           (QStringList{"B.1", "C.1"}));
  // A blank number ends the question at once with no sections, even though problems are asked for.
  QVERIFY(set->GetDependentSections(QStringLiteral("A"), QStringLiteral(""), true).sections.IsEmpty());

  // A visited list from an earlier walk stops the walk at what it holds.
  auto visited = std::make_shared<TextDictionary>();
  visited->Set(QStringLiteral("C.1"), QStringLiteral("C.1"));
  const auto result = set->GetDependentSections(QStringLiteral("A.1"), true, visited);
  // The walk goes from A.1 to B.1 and meets C.1, which the list already holds. So C.1 is left out
  // of the result and reported with reason 2, as a loop would be.
  QCOMPARE(SortedKeys(result.sections), QStringList{"B.1"});
  QCOMPARE(ProblemTexts(result), QStringList{"B.1>C.1:2"});
  // The walk writes into the caller's list, so a list used for a second call carries over what the
  // first one reached.
  QVERIFY(visited->HasKey(QStringLiteral("B.1")));
}

void tst_SectionDataSet::dependentKeyList_data() {
  QTest::addColumn<QString>("set");
  QTest::addColumn<QStringList>("start");
  QTest::addColumn<QStringList>("expected");
  // B.1 is followed to its own dependent D.1 before the second entry of A.1 is looked at, so D.1
  // comes ahead of C.1.
  QTest::newRow("depth first") << "A.1>B.1,C.1; B.1>D.1; C.1; D.1" << QStringList{} << QStringList{"B.1", "D.1", "C.1"};
  // B.1 and C.1 name each other. The walk ends because a key already listed is not followed again.
  QTest::newRow("no repeats") << "A.1>B.1,C.1; B.1>C.1; C.1>B.1" << QStringList{} << QStringList{"B.1", "C.1"};
  QTest::newRow("missing keys listed, not expanded")
      << "A.1>X.1, B.1; B.1" << QStringList{} << QStringList{"X.1", "B.1"};
  // The given b.1 counts as B.1, so only C.1 is added, and the entry that was there keeps its
  // spelling.
  QTest::newRow("appends to given list") << "A.1>B.1,C.1; B.1; C.1" << QStringList{"b.1"} << QStringList{"b.1", "C.1"};
  QTest::newRow("absent start") << "B.1>C.1" << QStringList{} << QStringList{};
}

void tst_SectionDataSet::dependentKeyList() {
  QFETCH(QString, set);
  QFETCH(QStringList, start);
  QFETCH(QStringList, expected);
  // The method extends the list it is given, so it gets a copy and the fetched start value stays
  // as it was.
  QStringList list = start;
  MakeSet(set)->BuildListOfDependentSectionKeys(QStringLiteral("A.1"), list);
  QCOMPARE(list, expected);
}

void tst_SectionDataSet::sectionsDependingOnAKey() {
  // The entry "c.1 " differs from the key in case and carries a blank, yet B.1 has to count as
  // depending on C.1.
  const auto set = MakeSet("A.1>C.1; B.1>c.1 ,D.1; C.1; D.1");
  QVERIFY(set->SectionHasActualDependency(QStringLiteral("C.1")));
  QVERIFY(set->SectionHasActualDependency(QStringLiteral(" d.1 ")));
  // A.1 names another section but no section names A.1, and only being named counts.
  QVERIFY(!set->SectionHasActualDependency(QStringLiteral("A.1")));
  QCOMPARE(set->GetDisplayListForSectionsDependentOn(QStringLiteral("C.1")), QStringLiteral("A.1, B.1"));
  QCOMPARE(set->GetDisplayListForSectionsDependentOn(QStringLiteral("D.1")), QStringLiteral("B.1"));
  QCOMPARE(set->GetDisplayListForSectionsDependentOn(QStringLiteral("A.1")), QString());
}

void tst_SectionDataSet::markBadSections_data() {
  QTest::addColumn<QString>("set");
  QTest::addColumn<QStringList>("courses");
  QTest::addColumn<QStringList>("statuses");  // "key=status", in set order
  // A status is a sum of bits: 1 for a missing dependent, 2 for a loop and 4 for a missing course.
  QTest::newRow("all fine") << "A.1>B.1; B.1" << QStringList{"A", "B"} << QStringList{"A.1=0", "B.1=0"};
  QTest::newRow("self dependency") << "A.1>A.1" << QStringList{"A"} << QStringList{"A.1=2"};
  QTest::newRow("two-section loop") << "A.1>B.1; B.1>A.1" << QStringList{"A", "B"} << QStringList{"A.1=2", "B.1=2"};
  QTest::newRow("missing dependent") << "A.1>X.1; B.1" << QStringList{"A", "B"} << QStringList{"A.1=1", "B.1=0"};
  // The list of A.1 is sound in itself, but its dependent B.1 names the missing X.1, so the bit
  // reaches A.1 as well.
  QTest::newRow("indirectly missing") << "A.1>B.1; B.1>X.1" << QStringList{"A", "B"} << QStringList{"A.1=1", "B.1=1"};
  // A.1 is not part of the loop between B.1 and C.1 but leads into it, and is marked all the same.
  QTest::newRow("loop further down") << "A.1>B.1; B.1>C.1; C.1>B.1" << QStringList{"A", "B", "C"}
                                     << QStringList{"A.1=2", "B.1=2", "C.1=2"};
  QTest::newRow("missing course only") << "A.1>B.1; B.1" << QStringList{"B"} << QStringList{"A.1=4", "B.1=0"};
  // Course numbers match in any case and any order, and a course without sections does no harm.
  QTest::newRow("course number of another case")
      << "A.1; B.1" << QStringList{"b", "Z", "a"} << QStringList{"A.1=0", "B.1=0"};
  // A.1 names itself (2), names the missing X.1 (1) and has no course (4), which adds up to 7.
  QTest::newRow("everything wrong") << "A.1>A.1,X.1" << QStringList{} << QStringList{"A.1=7"};
}

void tst_SectionDataSet::markBadSections() {
  QFETCH(QString, set);
  QFETCH(QStringList, courses);
  QFETCH(QStringList, statuses);
  const auto sections = MakeSet(set);
  // Stale bits from an earlier run must not survive.
  for (const auto& entry : sections->Sections()) entry.value->SetProblemStatus(7);
  sections->MarkBadSections(Courses(courses));
  QStringList actual;
  for (const auto& entry : sections->Sections())
    actual.push_back(entry.key + u'=' + QString::number(entry.value->ProblemStatus()));
  QCOMPARE(actual, statuses);
  // Bits 1 and 2 keep a section out of the document and bit 4 alone does not: 4 & 3 is 0, so such
  // a section is still added, while 7 & 3 is 3.
  for (const auto& entry : sections->Sections())
    QCOMPARE(entry.value->ShouldAddToDocument(), (entry.value->ProblemStatus() & 3) == 0);
}

void tst_SectionDataSet::copyIsDeep() {
  const auto set = MakeSet("A.1>B.1; B.1");
  // Storing the original before the room changes leaves B.1 modified, so the later check on the
  // copy shows that the stored original was copied too.
  set->GetSection(QStringLiteral("B.1"))->StoreOriginalData();
  set->GetSection(QStringLiteral("B.1"))->SetRoom(QStringLiteral("R"));

  const auto copy = set->CopySet();
  QCOMPARE(copy->GetSectionList(), set->GetSectionList());
  for (qsizetype n = 1; n <= set->CountSections(); ++n) {
    QVERIFY(copy->GetSection(n) != set->GetSection(n));
    QCOMPARE(copy->GetSection(n)->DependentSecs(), set->GetSection(n)->DependentSecs());
    QCOMPARE(copy->GetSection(n)->Room(), set->GetSection(n)->Room());
  }
  QVERIFY(copy->GetSection(QStringLiteral("B.1"))->HasBeenModified(false));
  // A.1 never had a room, so an empty room in the source afterwards proves that the two sets share
  // no section.
  copy->GetSection(1)->SetRoom(QStringLiteral("changed"));
  QCOMPARE(set->GetSection(1)->Room(), QString());

  // Copying into a set replaces what it held.
  const auto target = MakeSet("Z.9");
  target->CopyFrom(*set);
  QCOMPARE(target->GetSectionList(), set->GetSectionList());
  const auto generic = std::dynamic_pointer_cast<SectionDataSet>(set->Copy());
  // The cast gives null for any other type, and QVERIFY leaves the test then, before the pointer
  // is used.
  QVERIFY(generic);
  QCOMPARE(generic->CountSections(), set->CountSections());
}

QVL_TEST_CLASS(tst_SectionDataSet)
#include "tst_SectionDataSet.moc"
