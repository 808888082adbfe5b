// The section filler: its examples and edge cases, and properties
// that hold on any seed.

#include "FillerFixtures.h"
#include "TestRunner.h"

#include <QTest>

#include <algorithm>
#include <map>
#include <set>

using namespace FillerTest;

namespace {

// Field names shared by the student builders and the fills. GEN and LANG are handed to DoFill as
// balancing fields, HR as its home room field, so a student built with another spelling would not
// be found under them.
const QString kGen = QStringLiteral("GEN");
const QString kLang = QStringLiteral("LANG");
const QString kHomeRoom = QStringLiteral("HR");

// Ids run from 1 to count and the last names from Name001, padded to three digits so that text
// order and id order agree up to 999. Every student gets the same house and team, both blank
// unless given, which lets a test ask for thirty students of house H in one call.
StudentList Students(int count, const QString& house = {}, const QString& team = {}) {
  StudentList list;
  for (int i = 0; i < count; ++i)
    list.push_back(Student(i + 1, QStringLiteral("Name%1").arg(i + 1, 3, 10, QLatin1Char('0')), QStringLiteral("F"), house, team));
  return list;
}

// The students in the order the fill takes them (the queue read from its end).
StudentList PlacementOrder(const SectionFiller& filler) {
  // Works on its own copy of the queue, so the filler is not disturbed. Index 0 of the result is
  // the student placed first. The tests here take it before they call DoFill and then check who
  // went where against it, which keeps them independent of what a particular seed shuffles to.
  StudentList queue = filler.GetSortedStudents();
  std::reverse(queue.begin(), queue.end());
  return queue;
}

// Gives the first section in the list that holds the student, or null if none does. The home room
// property depends on that null: it compares it with the null expected for a student whose room
// matches no section.
const qvlSectionObject* SectionHolding(const std::vector<SectionPtr>& sections, const qvlStudentObject* student) {
  for (const auto& s : sections)
    if (s->ContainsObject(student)) return s.get();
  return nullptr;
}

// Builds a student with free-form fields, such as gender, language or home room, next to the house
// and team used for matching. The first name is fixed at X, so only the last name tells such
// students apart in a full name.
StudentPtr WithField(qint64 id, const QString& name, std::map<QString, QString> fields, const QString& house = {},
                     const QString& team = {}) {
  StudentSpec spec;
  spec.last = name;
  spec.first = QStringLiteral("X");
  spec.house = house;
  spec.team = team;
  spec.fields = std::move(fields);
  return MakeStudent(id, spec);
}

}  // namespace

// Each test builds sections and students, constructs a SectionFiller from them and reads the
// result back from the sections and the leftover list. The constructor takes the fill type (1
// alphabetical, 2 home room, otherwise random), the match type (1 house, 2 team, 3 both), the two
// lists, the next-year flag and a random source; it already settles the section order and the
// student queue. DoFill then takes the balancing fields, the over-fill switch and the home room
// field, and places students once per filler.
class SectionFillerTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Qt Test runs this slot once, ahead of the test slots, so the measurer is in place before any
  // of them builds a section. The box test further down compares edges, which needs the same
  // measurer for both boxes.
  void initTestCase() { UseFixedMeasurer(); }

  // --- match names

  void matchNamesAndKeys() {
    // House and team carry stray blanks on purpose. In match type 3 the name is house, tab, team,
    // so the tab in front of the team must be trimmed away before joining, or it would read as a
    // second separator.
    auto s = Section(QStringLiteral("1"), QStringLiteral("5"), QStringLiteral(" Red "), QStringLiteral("\tA "));
    auto p = Student(1, QStringLiteral("L"), QStringLiteral("F"), QStringLiteral("Red"), QString());
    QCOMPARE(SectionFiller::GetMatchName(0, s.get()), QString());
    QCOMPARE(SectionFiller::GetMatchName(1, s.get()), QStringLiteral("Red"));
    QCOMPARE(SectionFiller::GetMatchName(2, s.get()), QStringLiteral("A"));
    QCOMPARE(SectionFiller::GetMatchName(3, s.get()), QStringLiteral("Red\tA"));
    // A match type outside 1 to 3 gives the same empty name as type 0.
    QCOMPARE(SectionFiller::GetMatchName(4, s.get()), QString());
    // The tab stays even when the team is blank, so a type 3 name has two parts whatever is filled
    // in. That is also why the blank name of type 3 is a lone tab and not an empty string.
    QCOMPARE(SectionFiller::GetMatchName(3, p.get()), QStringLiteral("Red\t"));
    // GetMatchName takes both sections and students, so a bare nullptr would be ambiguous; the
    // cast picks the student form.
    QCOMPARE(SectionFiller::GetMatchName(3, static_cast<const qvlStudentObject*>(nullptr)), QString());
    QCOMPARE(SectionFiller::GetBlankMatchName(3), QStringLiteral("\t"));
    QCOMPARE(SectionFiller::GetBlankMatchName(1), QString());
    // Alternate 1 keeps the house and blanks the team, alternate 2 keeps the team and blanks the
    // house. These are the keys of sections that name just one of the two. The key must hold
    // exactly one tab: "Red" has none and "a\tb\tc" has two, and both give an empty result, as
    // does any match type other than 3 tried here.
    QCOMPARE(SectionFiller::GetAlternateMatchKey(3, QStringLiteral("Red\tA"), 1), QStringLiteral("Red\t"));
    QCOMPARE(SectionFiller::GetAlternateMatchKey(3, QStringLiteral("Red\tA"), 2), QStringLiteral("\tA"));
    QCOMPARE(SectionFiller::GetAlternateMatchKey(3, QStringLiteral("Red"), 1), QString());
    QCOMPARE(SectionFiller::GetAlternateMatchKey(3, QStringLiteral("a\tb\tc"), 2), QString());
    QCOMPARE(SectionFiller::GetAlternateMatchKey(1, QStringLiteral("Red\tA"), 1), QString());
    QCOMPARE(SectionFiller::AlternateMatchKeyCount(3), 2);
    QCOMPARE(SectionFiller::AlternateMatchKeyCount(2), 0);
    // The number of parts in a match name: none for type 0, one for house or team alone, two for
    // type 3.
    QCOMPARE(SectionFiller::MatchKeyCount(0), 0);
    QCOMPARE(SectionFiller::MatchKeyCount(1), 1);
    QCOMPARE(SectionFiller::MatchKeyCount(2), 1);
    QCOMPARE(SectionFiller::MatchKeyCount(3), 2);
    // Counts the filled parts between tabs without being told the match type, so "Red" counts 1
    // and a lone tab counts 0. The queue order of a random fill is built on this number.
    QCOMPARE(SectionFiller::CountMatchNamesNonBlank(QStringLiteral("Red\tA")), 2);
    QCOMPARE(SectionFiller::CountMatchNamesNonBlank(QStringLiteral("\tA")), 1);
    QCOMPARE(SectionFiller::CountMatchNamesNonBlank(QStringLiteral("\t")), 0);
    QCOMPARE(SectionFiller::CountMatchNamesNonBlank(QStringLiteral("Red")), 1);
    QCOMPARE(SectionFiller::CountMatchNamesNonBlank(QString()), 0);
  }

  void matchTypeThreeRules() {
    const auto student = [](const char* house, const char* team) {
      return Student(1, QStringLiteral("L"), QStringLiteral("F"), QString::fromLatin1(house), QString::fromLatin1(team));
    };
    const auto section = [](const char* house, const char* team) {
      return Section(QStringLiteral("1"), QStringLiteral("5"), QString::fromLatin1(house), QString::fromLatin1(team));
    };
    // Under type 3 each part is judged by itself: it fits if either side is blank or if both are
    // equal after trimming and ignoring case. A section must fit on house and on team. H/T against
    // H/U fails on the team alone, while H/T against a section of house H without a team passes.
    const auto fits = [](const StudentPtr& s, const SectionPtr& c) { return SectionFiller::StudentMatchesSection(3, s.get(), c.get()); };
    // A student with house H and no team goes to any section of house H.
    QVERIFY(fits(student("H", ""), section("H", "U")));
    QVERIFY(fits(student("H", ""), section("h", "")));
    QVERIFY(!fits(student("H", ""), section("G", "U")));
    // Neither house nor team: any section.
    QVERIFY(fits(student("", ""), section("G", "U")));
    // A house of one space and a team of one tab count as blank, just like empty strings.
    QVERIFY(fits(student(" ", "\t"), section("G", "U")));
    // House H and team T: the section H/T, H without team, T without house.
    QVERIFY(fits(student("H", "T"), section("H", "T")));
    QVERIFY(fits(student("H", "T"), section(" h ", "t")));
    QVERIFY(fits(student("H", "T"), section("H", "")));
    QVERIFY(fits(student("H", "T"), section("", "T")));
    QVERIFY(!fits(student("H", "T"), section("H", "U")));
    QVERIFY(!fits(student("H", "T"), section("G", "T")));
    // A section without house or team takes anyone.
    QVERIFY(fits(student("H", "T"), section("", "")));
    // Missing objects never match; match type 0 always does.
    QVERIFY(!SectionFiller::StudentMatchesSection(0, nullptr, section("H", "T").get()));
    QVERIFY(!SectionFiller::StudentMatchesSection(3, student("H", "T").get(), nullptr));
    // Type 0 accepts this pair although both house and team differ, and the unknown type 9 below
    // behaves the same. Type 1 looks at the house alone, so H/T fits h/U; type 2 looks at the team
    // alone, so the same student is refused by H/U.
    QVERIFY(SectionFiller::StudentMatchesSection(0, student("H", "T").get(), section("G", "U").get()));
    QVERIFY(SectionFiller::StudentMatchesSection(1, student("H", "T").get(), section("h", "U").get()));
    QVERIFY(!SectionFiller::StudentMatchesSection(2, student("H", "T").get(), section("H", "U").get()));
    QVERIFY(SectionFiller::StudentMatchesSection(9, student("H", "T").get(), section("G", "U").get()));
  }

  void matchTypeThreeInAFill() {
    // Both sections have five places for three students, so a leftover can only come from
    // matching. The H/T student is refused by H/U because of the team and by G/T because of the
    // house, although each section shares one part with it.
    auto hu = Section(QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("H"), QStringLiteral("U"));
    auto gt = Section(QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("G"), QStringLiteral("T"));
    auto hOnly = Student(1, QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("H"), QString());
    auto none = Student(2, QStringLiteral("B"), QStringLiteral("b"));
    auto ht = Student(3, QStringLiteral("C"), QStringLiteral("c"), QStringLiteral("H"), QStringLiteral("T"));
    SectionFiller filler(0, 3, SectionList{hu, gt}, StudentList{hOnly, none, ht}, false, SectionFiller::SeededRandom(4));
    QCOMPARE(filler.DoFill({}, 0, {}), 0);
    QVERIFY(hu->ContainsObject(hOnly.get()));
    // A student without house and team fits both sections, so the test accepts either and does not
    // tie itself to the choice.
    QVERIFY(hu->ContainsObject(none.get()) || gt->ContainsObject(none.get()));
    QCOMPARE(filler.GetLeftoverStudents(), StudentList{ht});
  }

  // --- section order and random fill

  void sectionOrderRunsFromEmptiestToFullest() {
    // Makes a section with a given maximum that already holds the given number of students. The
    // maximum is text, and an empty one means unlimited.
    const auto section = [](const char* n, const char* max, int students) {
      auto s = Section(QString::fromLatin1(n), QString::fromLatin1(max));
      for (int i = 0; i < students; ++i) s->AddObject(Student(100 + i, QStringLiteral("P"), QStringLiteral("p")));
      return s;
    };
    auto s1 = section("1", "5", 2), s2 = section("2", "1", 1), s3 = section("3", "5", 1), s4 = section("4", "5", 0),
         s5 = section("5", "5", 2), s6 = section("6", "", 3), s7 = section("7", "2", 3);
    // Sections with room come first, by number of students: s4 with 0, s3 with 1, s1 and s5 with 2
    // in the order given, then s6, unlimited, with 3. Full sections follow whatever they hold, so
    // s2 with 1 of 1 stands behind s6, and s7 with 3 of 2 comes last. The null entry is dropped.
    SectionFiller filler(0, 0, SectionList{s1, nullptr, s2, s3, s4, s5, s6, s7}, StudentList{}, false, SectionFiller::SeededRandom(1));
    QCOMPARE(filler.GetSections(), (SectionList{s4, s3, s1, s5, s6, s2, s7}));
    // Alphabetical fill keeps the given order.
    SectionFiller alpha(1, 0, SectionList{s1, s2, nullptr, s3}, StudentList{}, false);
    QCOMPARE(alpha.GetSections(), (SectionList{s1, s2, s3}));
  }

  void roundRobinIntoEmptySectionsWithoutFields() {
    // Several seeds are tried because the rule is about positions in the queue, not about
    // particular students: whoever is drawn as number i must land in section i % 3.
    for (quint32 seed : {1u, 2u, 3u}) {
      auto x = Section(QStringLiteral("A"), QStringLiteral("10"));
      auto y = Section(QStringLiteral("B"), QStringLiteral("10"));
      auto z = Section(QStringLiteral("C"), QStringLiteral("10"));
      SectionFiller filler(0, 0, SectionList{x, y, z}, Students(7), false, SectionFiller::SeededRandom(seed));
      const StudentList order = PlacementOrder(filler);
      QCOMPARE(filler.DoFill({}, 0, {}), 0);
      const SectionList given{x, y, z};
      for (size_t i = 0; i < order.size(); ++i) QVERIFY(given[i % 3]->ContainsObject(order[i].get()));
      // Seven students over three sections leave 3 in x and 2 each in y and z. The list is kept
      // sorted while the fill runs, so x ends behind the other two.
      QCOMPARE(filler.GetSections(), (SectionList{y, z, x}));
      QCOMPARE(filler.CountAssignedStudents(), 7);
      QCOMPARE(filler.CountLeftoverStudents(), 0);
    }
  }

  void equallyFullSectionsGoToTheOneThatGotThereFirst() {
    // B reaches one student before A does, so B is chosen first among the two.
    auto a = Section(QStringLiteral("A"), QStringLiteral("10"));
    auto b = Section(QStringLiteral("B"), QStringLiteral("10"));
    b->AddObject(Student(50, QStringLiteral("Pre"), QStringLiteral("b")));
    // The order starts as A with 0, then B with 1. Taking a student moves A behind B, since a
    // section joins its equals at the end. B then goes to 2, which leaves A, with 1, as the
    // emptiest again.
    SectionFiller filler(0, 0, SectionList{a, b}, Students(3), false, SectionFiller::SeededRandom(9));
    const StudentList order = PlacementOrder(filler);
    filler.DoFill({}, 0, {});
    QVERIFY(a->ContainsObject(order[0].get()));  // A was emptier
    QVERIFY(b->ContainsObject(order[1].get()));  // both hold 1; B got there first
    QVERIFY(a->ContainsObject(order[2].get()));
  }

  void fewestNonBlankMatchPartsArePlacedFirst() {
    // The four kinds of student are interleaved over four rounds, so the list as given is not
    // already sorted by the number of filled parts.
    StudentList students;
    qint64 id = 1;
    for (int round = 0; round < 4; ++round) {
      students.push_back(Student(id++, QStringLiteral("Two"), QStringLiteral("x"), QStringLiteral("H"), QStringLiteral("T")));
      students.push_back(Student(id++, QStringLiteral("None"), QStringLiteral("x")));
      students.push_back(Student(id++, QStringLiteral("House"), QStringLiteral("x"), QStringLiteral("H")));
      students.push_back(Student(id++, QStringLiteral("Team"), QStringLiteral("x"), QString(), QStringLiteral("T")));
    }
    for (quint32 seed = 1; seed <= 20; ++seed) {
      // No section is needed here: the constructor shuffles the students and sorts the queue, and
      // nothing is filled.
      SectionFiller filler(0, 3, SectionList{}, students, false, SectionFiller::SeededRandom(seed));
      const StudentList order = PlacementOrder(filler);
      QCOMPARE(order.size(), students.size());
      qint64 previous = 0;
      for (const auto& s : order) {
        const qint64 parts = SectionFiller::CountMatchNamesNonBlank(SectionFiller::GetMatchName(3, s.get()));
        QVERIFY(parts >= previous);
        previous = parts;
      }
      // Among equal counts, the shuffled order.
      const StudentList shuffled = filler.GetOriginalStudents();
      // Builds the expected order by walking the shuffled list three times, for 0, 1 and 2 filled
      // parts. This fails if the sort by parts disturbs the shuffled order within a group, which
      // the plain check for rising counts above would not notice.
      StudentList expected;
      for (qint64 parts : {0, 1, 2})
        for (const auto& s : shuffled)
          if (SectionFiller::CountMatchNamesNonBlank(SectionFiller::GetMatchName(3, s.get())) == parts) expected.push_back(s);
      QCOMPARE(order, expected);
    }
    // A single place goes to a student without house or team.
    auto one = Section(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("H"), QStringLiteral("T"));
    // The section H/T fits all sixteen students, those with blank parts included, so its single
    // place shows nothing but who came first in the queue. With four students having neither house
    // nor team, one of them must get it.
    SectionFiller filler(0, 3, SectionList{one}, students, false, SectionFiller::SeededRandom(3));
    filler.DoFill({}, 0, {});
    QCOMPARE(one->CountContainedObjects(), 1);
    QCOMPARE(one->GetStudent(1)->GetFullName(), QStringLiteral("None,x"));
  }

  void balancingNarrowsToTheFewestHoldersOfTheStudentsValue() {
    // Every section holds two students, so the section order is A, B, C, D.
    qint64 id = 1000;
    // Builds new sections on each call, with ids counting on through the captured id so that no
    // two students share one. Holders in A, B, C, D, ignoring case: F 2, 1, 1, 1; M 0, 1, 1, 1; en
    // 1, 1, 0, 0; fr 1, 1, 2, 1. The expectations below follow from these numbers.
    const auto four = [&id] {
      std::vector<SectionPtr> sections;
      const char* held[4][2][2] = {{{"F", "en"}, {"F", "fr"}},
                                   {{"F", "en"}, {"M", "fr"}},
                                   {{"f", "fr"}, {"M", "fr"}},
                                   {{"F", "FR"}, {"M", "de"}}};
      for (int i = 0; i < 4; ++i) {
        auto s = Section(QString(QLatin1Char('A' + i)), QStringLiteral("10"));
        for (const auto& h : held[i])
          s->AddObject(WithField(id++, QStringLiteral("Pre"), {{kGen, QString::fromLatin1(h[0])}, {kLang, QString::fromLatin1(h[1])}}));
        sections.push_back(s);
      }
      return sections;
    };
    // Places one student into a fresh set of sections, so that earlier calls do not change the
    // counts, and returns the letter of the section that took it, or a question mark if none did.
    const auto place = [&](const char* gen, const char* lang, const QStringList& fields) {
      const auto sections = four();
      auto s = WithField(1, QStringLiteral("S"), {{kGen, QString::fromLatin1(gen)}, {kLang, QString::fromLatin1(lang)}});
      SectionFiller filler(0, 0, SectionList(sections.begin(), sections.end()), StudentList{s}, false, SectionFiller::SeededRandom(1));
      filler.DoFill(fields, 0, {});
      for (int i = 0; i < 4; ++i)
        if (sections[size_t(i)]->ContainsObject(s.get())) return QChar(QLatin1Char('A' + i));
      return QChar(QLatin1Char('?'));
    };
    // No fields: the emptiest, first in order.
    QCOMPARE(place("F", "en", {}), QChar(u'A'));
    // Gender alone: B, C and D hold one "F" each ("f" is the same value); B
    // comes first.
    QCOMPARE(place("F", "en", {kGen}), QChar(u'B'));
    // Gender, then language: of B, C, D those with fewest "en" are C and D; C
    // comes first. Blank field names are skipped.
    QCOMPARE(place("F", "en", {QStringLiteral(" "), kGen, QString(), kLang}), QChar(u'C'));
    // Language first: fewest "fr" holders are A, B and D ("FR" is "fr"); of
    // those, A holds no "M".
    QCOMPARE(place("M", "fr", {kLang, kGen}), QChar(u'A'));
    // A value nobody holds decides nothing.
    QCOMPARE(place("X", "it", {kGen, kLang}), QChar(u'A'));
  }

  void balancingKeepsGenderEven() {
    // Twenty girls and twenty boys into four empty sections of ten, balanced
    // on gender: every section ends with five of each.
    std::vector<SectionPtr> sections;
    // Four times ten places for forty students means that each section must end up full, so no
    // spare room can hide an uneven split. Even numbers below become F and odd ones M, twenty of
    // each.
    for (int i = 0; i < 4; ++i) sections.push_back(Section(QString::number(i + 1), QStringLiteral("10")));
    StudentList students;
    for (int i = 0; i < 40; ++i)
      students.push_back(WithField(i + 1, QStringLiteral("S%1").arg(i), {{kGen, i % 2 ? QStringLiteral("M") : QStringLiteral("F")}}));
    SectionFiller filler(0, 0, SectionList(sections.begin(), sections.end()), students, false, SectionFiller::SeededRandom(77));
    filler.DoFill({kGen}, 0, {});
    for (const auto& s : sections) {
      QCOMPARE(s->CountContainedObjects(), 10);
      // Counting one value is enough: ten students of which five hold F leave five with M.
      QCOMPARE(s->CountContainedObjectsWithFieldValue(kGen, QStringLiteral("F"), false), 5u);
    }
  }

  void unlimitedSectionsTakeStudentsWhereOthersAreFull() {
    // A blank maximum and a maximum of 0 both mean unlimited. A starts first in the order and
    // takes the first student, which fills it; the other four can then go only to B and C.
    auto limited = Section(QStringLiteral("A"), QStringLiteral("1"));
    auto unlimited = Section(QStringLiteral("B"), QStringLiteral(""));
    auto zero = Section(QStringLiteral("C"), QStringLiteral("0"));
    QCOMPARE(unlimited->CountAvailableSlots(), 9999u);
    SectionFiller filler(0, 0, SectionList{limited, unlimited, zero}, Students(5), false, SectionFiller::SeededRandom(2));
    filler.DoFill({}, 0, {});
    QCOMPARE(limited->CountContainedObjects(), 1);
    // Just the sum is checked, as the point is that A's single place does not hold the others
    // back, not how B and C share them.
    QCOMPARE(unlimited->CountContainedObjects() + zero->CountContainedObjects(), 4);
    QCOMPARE(filler.CountLeftoverStudents(), 0);
    QVERIFY(filler.HasSpaceForStudents());
  }

  void overFillPassTakesTheLastToFailFirst() {
    // Both sections start full at 1 of 1, so nobody can be placed in the normal pass. The student
    // of house G matches neither and must remain a leftover even when over-filling is allowed.
    auto a = Section(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("H"));
    auto b = Section(QStringLiteral("B"), QStringLiteral("1"), QStringLiteral("H"));
    a->AddObject(Student(90, QStringLiteral("Pre"), QStringLiteral("a")));
    b->AddObject(Student(91, QStringLiteral("Pre"), QStringLiteral("b")));
    auto lost = Student(3, QStringLiteral("Lost"), QStringLiteral("c"), QStringLiteral("G"));
    const StudentList students{Student(1, QStringLiteral("X"), QStringLiteral("x"), QStringLiteral("H")),
                               Student(2, QStringLiteral("Y"), QStringLiteral("y"), QStringLiteral("H")), lost};
    // Without over-fill: all three are left over, in the order they failed.
    {
      // This first fill runs on copies, so the second one below starts from sections no earlier
      // filler has worked on. Copy returns the base type, hence the cast back.
      auto a2 = std::dynamic_pointer_cast<qvlSectionObject>(a->Copy());
      auto b2 = std::dynamic_pointer_cast<qvlSectionObject>(b->Copy());
      QVERIFY(a2 && b2);
      SectionFiller filler(0, 1, SectionList{a2, b2}, students, false, SectionFiller::SeededRandom(5));
      const StudentList order = PlacementOrder(filler);
      filler.DoFill({}, 0, {});
      QCOMPARE(filler.GetLeftoverStudents(), order);
      QCOMPARE(a2->CountContainedObjects(), 1);
    }
    SectionFiller filler(0, 1, SectionList{a, b}, students, false, SectionFiller::SeededRandom(5));
    StudentList failed = PlacementOrder(filler);
    // Removes the student who fits nowhere, wherever the shuffle put it, so that failed holds just
    // the two over-fill candidates in the order they failed. Index 1 is then the last to fail.
    failed.erase(std::find(failed.begin(), failed.end(), lost));
    QCOMPARE(filler.DoFill({}, 1, {}), 0);
    // The last to fail goes first, to A (full sections in the order they
    // were given); A then moves behind B, and the next goes to B, which
    // moves behind A.
    QVERIFY(a->ContainsObject(failed[1].get()));
    QVERIFY(b->ContainsObject(failed[0].get()));
    QCOMPARE(a->CountContainedObjects(), 2);
    QCOMPARE(filler.GetLeftoverStudents(), StudentList{lost});
    QCOMPARE(filler.CountAssignedStudents(), 2);
    QCOMPARE(filler.GetSections(), (SectionList{a, b}));
  }

  // --- alphabetical fill

  void alphabeticalFillsSectionsInTheGivenOrder() {
    // Five places for six students, given out of order. Sorted they are Adams, Baker, Chen, Dunn,
    // Evans and Fox: the first section is filled with two before the second gets its three, and
    // Fox is left.
    auto two = Section(QStringLiteral("1"), QStringLiteral("2"));
    auto three = Section(QStringLiteral("2"), QStringLiteral("3"));
    StudentList students;
    for (const char* name : {"Evans", "Baker", "Adams", "Fox", "Chen", "Dunn"})
      students.push_back(Student(students.size() + 1, QString::fromLatin1(name), QStringLiteral("x")));
    SectionFiller filler(1, 0, SectionList{two, three}, students, false);
    QCOMPARE(filler.DoFill({}, 1, {}), 0);  // over-fill has no effect
    // The indexes refer to the unsorted list: 2 is Adams and 1 is Baker, then 4, 5 and 0 are Chen,
    // Dunn and Evans. The order within each section is compared too.
    QCOMPARE(StudentsIn(*two), (QList<StudentPtr>{students[2], students[1]}));
    QCOMPARE(StudentsIn(*three), (QList<StudentPtr>{students[4], students[5], students[0]}));
    QCOMPARE(filler.GetLeftoverStudents(), StudentList{students[3]});
    QCOMPARE(filler.GetSections(), (SectionList{two, three}));
  }

  void alphabeticalComparesTheCommaAsABrace() {
    // A brace sorts after the letters and a comma before them. Smith{Ann therefore comes after
    // Smithson{Bo, because the brace is compared with the s of Smithson, where a comma would put
    // Smith first. Case is ignored, so adams leads and SMITH,zed follows Smith,Ann. With one place
    // per section, the section number shows the position in the queue.
    std::vector<SectionPtr> sections;
    for (int i = 0; i < 4; ++i) sections.push_back(Section(QString::number(i + 1), QStringLiteral("1")));
    auto smithAnn = Student(1, QStringLiteral("Smith"), QStringLiteral("Ann"));
    auto smithsonBo = Student(2, QStringLiteral("Smithson"), QStringLiteral("Bo"));
    auto adams = Student(3, QStringLiteral("adams"), QStringLiteral("Cy"));
    auto smithZed = Student(4, QStringLiteral("SMITH"), QStringLiteral("zed"));
    SectionFiller filler(1, 0, SectionList(sections.begin(), sections.end()), StudentList{smithAnn, smithsonBo, adams, smithZed}, false);
    QCOMPARE(PlacementOrder(filler), (StudentList{adams, smithsonBo, smithAnn, smithZed}));
    filler.DoFill({}, 0, {});
    QVERIFY(sections[1]->ContainsObject(smithsonBo.get()));
    QVERIFY(sections[2]->ContainsObject(smithAnn.get()));
  }

  void alphabeticalEqualNamesTheLaterGivenFirst() {
    // The names differ only in case and so count as equal; the tie goes to the student given last.
    // One place per section makes the order visible.
    auto first = Section(QStringLiteral("1"), QStringLiteral("1"));
    auto second = Section(QStringLiteral("2"), QStringLiteral("1"));
    auto early = Student(1, QStringLiteral("Lee"), QStringLiteral("Kim"));
    auto late = Student(2, QStringLiteral("LEE"), QStringLiteral("kim"));
    SectionFiller filler(1, 0, SectionList{first, second}, StudentList{early, late}, false);
    filler.DoFill({}, 0, {});
    QVERIFY(first->ContainsObject(late.get()));
    QVERIFY(second->ContainsObject(early.get()));
  }

  void alphabeticalHonoursMatching() {
    // There is room for everyone, so matching alone decides. The house blue fits Blue despite the
    // case, the student without a house takes the first section in the list, and Green fits
    // neither section and is left over.
    auto red = Section(QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("Red"));
    auto blue = Section(QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("Blue"));
    auto b = Student(1, QStringLiteral("B"), QStringLiteral("b"), QStringLiteral("blue"));
    auto g = Student(2, QStringLiteral("G"), QStringLiteral("g"), QStringLiteral("Green"));
    auto n = Student(3, QStringLiteral("N"), QStringLiteral("n"));
    SectionFiller filler(1, 1, SectionList{red, blue}, StudentList{b, g, n}, false);
    filler.DoFill({}, 0, {});
    QVERIFY(blue->ContainsObject(b.get()));
    QVERIFY(red->ContainsObject(n.get()));
    QCOMPARE(filler.GetLeftoverStudents(), StudentList{g});
  }

  // --- home room

  void homeRoomIgnoresCapacityAndMatching() {
    // The arguments of Section are number, maximum, house, team and room. Rooms are compared after
    // trimming and without regard to case, so " 104 " equals 104 and LAB equals Lab. The B student
    // is of house Green and the lab of house Red, and it still goes there.
    auto full = Section(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("Blue"), QString(), QStringLiteral("104"));
    full->AddObject(Student(90, QStringLiteral("Pre"), QStringLiteral("p")));
    auto other = Section(QStringLiteral("2"), QStringLiteral("30"), QStringLiteral("Red"), QString(), QStringLiteral(" 104 "));
    auto lab = Section(QStringLiteral("3"), QStringLiteral("30"), QStringLiteral("Red"), QString(), QStringLiteral("Lab"));
    auto p104 = WithField(1, QStringLiteral("A"), {{kHomeRoom, QStringLiteral(" 104 ")}}, QStringLiteral("Red"));
    auto pLab = WithField(2, QStringLiteral("B"), {{kHomeRoom, QStringLiteral("LAB")}}, QStringLiteral("Green"));
    auto pBlank = WithField(3, QStringLiteral("C"), {{kHomeRoom, QStringLiteral("  ")}});
    auto pNone = WithField(4, QStringLiteral("D"), {});
    auto pAway = WithField(5, QStringLiteral("E"), {{kHomeRoom, QStringLiteral("999")}});
    // The full section holds more students, so it comes after the other 104.
    SectionFiller filler(2, 3, SectionList{full, other, lab}, StudentList{p104, pLab, pBlank, pNone, pAway}, false,
                         SectionFiller::SeededRandom(8));
    QCOMPARE(filler.GetSections(), (SectionList{other, lab, full}));
    // A balancing field, the over-fill switch and match type 3 are passed along as well, and the
    // result still follows from the room alone.
    QCOMPARE(filler.DoFill({kGen}, 1, kHomeRoom), 0);
    QVERIFY(other->ContainsObject(p104.get()));
    QVERIFY(lab->ContainsObject(pLab.get()));
    QCOMPARE(filler.CountAssignedStudents(), 2);
    const StudentList left = filler.GetLeftoverStudents();
    // Compared as sets because the shuffle decides the order of the leftovers. The three have a
    // room of blanks, no room field, and a room that no section uses.
    QCOMPARE(std::set<StudentPtr>(left.begin(), left.end()), (std::set<StudentPtr>{pBlank, pNone, pAway}));
    QCOMPARE(filler.GetSections(), (SectionList{other, lab, full}));  // not reordered
  }

  void homeRoomGoesToTheFirstListedRoomEvenWhenFull() {
    // Both sections of room 104 are full with one student each, so the given order stands. The
    // student's house Red matches just the second one and over-fill is off, yet the first takes it
    // and ends with 2 students for 1 place.
    auto full = Section(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("Blue"), QString(), QStringLiteral("104"));
    full->AddObject(Student(90, QStringLiteral("Pre"), QStringLiteral("p")));
    auto later = Section(QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("Red"), QString(), QStringLiteral("104"));
    later->AddObject(Student(91, QStringLiteral("Pre"), QStringLiteral("q")));
    auto p = WithField(1, QStringLiteral("A"), {{kHomeRoom, QStringLiteral("104 ")}}, QStringLiteral("Red"));
    SectionFiller filler(2, 1, SectionList{full, later}, StudentList{p}, true, SectionFiller::SeededRandom(1));
    filler.DoFill({}, 0, kHomeRoom);
    QVERIFY(full->ContainsObject(p.get()));
    QCOMPARE(full->CountContainedObjects(), 2);
  }

  // --- the document reads the filler relies on

  void fieldsReadTogetherAreWhatGetFieldReads() {
    // The names below mix exact and differing case, a field that does not exist, the house, the
    // team and the last name, which are not among the free-form fields, and one name asked for
    // twice.
    auto s = WithField(1, QStringLiteral("Ann"), {{QStringLiteral("Gender_Code"), QStringLiteral("F")},
                                                  {QStringLiteral("ELL"), QStringLiteral("Y")}},
                       QStringLiteral("Red"), QStringLiteral("T1"));
    const QStringList names = {QStringLiteral("Gender_Code"), QStringLiteral("GENDER_CODE"), QStringLiteral("ell"),
                               QStringLiteral("Missing"),     QStringLiteral("HOUSE"),       QStringLiteral("Team"),
                               QStringLiteral("SCHED_NEXTYEARHOUSE"), QStringLiteral("last_name"),
                               QStringLiteral("Gender_Code")};
    for (const bool nextYear : {false, true}) {
      std::vector<qvlStudentObject::ResolvedField> fields;
      // A name is resolved once, without any student at hand, and the result can then be used to
      // read that field from a student. The next-year flag goes into the resolving, so both
      // settings are tried.
      for (const QString& name : names) fields.push_back(qvlStudentObject::ResolveField(name, nextYear));
      std::vector<int> visits(fields.size(), 0);
      // The visitor gets the position in the resolved list along with the value, and must be
      // called exactly once for each position, missing and repeated names included. A failed
      // QCOMPARE in here returns from the lambda only; Qt Test still records the failure.
      s->VisitFields(fields.data(), fields.size(), [&](size_t i, const QString& value) {
        ++visits[i];
        QCOMPARE(value, s->GetField(names[int(i)], nextYear));
        QCOMPARE(value, s->GetField(fields[i]));
      });
      QCOMPARE(visits, std::vector<int>(fields.size(), 1));
    }
    auto bare = std::make_shared<qvlStudentObject>();  // no fields at all
    const auto field = qvlStudentObject::ResolveField(QStringLiteral("ELL"), false);
    int visits = 0;
    // A student with no fields is visited just the same, with an empty value, so a caller can rely
    // on one call for each field it asked for.
    bare->VisitFields(&field, 1, [&](size_t, const QString& value) {
      ++visits;
      QVERIFY(value.isEmpty());
    });
    QCOMPARE(visits, 1);
  }

  void theRememberedDisplayTextFollowsEveryChange() {
    // The text is last and first name, then house and team, with blank parts left out. It is read
    // before each change as well as after it, so a remembered text that a setter failed to drop
    // would show up as the old value.
    auto s = Student(1, QStringLiteral("Ames"), QStringLiteral("Al"), QStringLiteral("Red"));
    QCOMPARE(s->GetMainDisplayText(1), QStringLiteral("Ames,Al : Red"));
    s->SetSchedulingTeamName(QStringLiteral("T1"));
    QCOMPARE(s->GetMainDisplayText(1), QStringLiteral("Ames,Al : Red : T1"));
    s->SetSchedulingHouseName(QStringLiteral("Blue"));
    QCOMPARE(s->GetMainDisplayText(1), QStringLiteral("Ames,Al : Blue : T1"));
    // This writes straight into the field collection, past the student's own setters.
    // OtherFieldsChanged is then called to tell the student, and the middle name appears in the
    // text.
    s->OtherFields()->Set(QStringLiteral("MIDDLE_NAME"), QStringLiteral("B"));
    s->OtherFieldsChanged();
    QCOMPARE(s->GetMainDisplayText(1), QStringLiteral("Ames,Al,B : Blue : T1"));
    auto other = Student(2, QStringLiteral("Bell"), QStringLiteral("Bo"));
    other->CopyFrom(*s);
    QCOMPARE(other->GetMainDisplayText(1), s->GetMainDisplayText(1));
    // With neither last nor first name, the display text is this fixed wording instead of a bare
    // comma.
    auto blank = Student(3, QString(), QString());
    QCOMPARE(blank->GetMainDisplayText(1), QStringLiteral("Male Student"));
    // Read back from the file form.
    pugi::xml_document doc;
    // The node is a handle into doc and does not own its data, so doc has to outlive its use in
    // CreateFromXML.
    const pugi::xml_node element = s->GetXML(&doc);
    auto read = qvlStudentObject::CreateFromXML(element);
    QCOMPARE(read->GetMainDisplayText(1), s->GetMainDisplayText(1));
  }

  void aBoxTakesStudentsTogetherAsOneByOne() {
    // One Moss object goes into both boxes, as do the same added students, so the rows can be
    // compared by pointer below.
    const StudentPtr moss = Student(90, QStringLiteral("Moss"), QStringLiteral("m"));
    const auto make = [&moss] {
      auto box = Section(QStringLiteral("A"), QStringLiteral("9"));
      box->AddObject(moss);
      // Selects Moss at row 1 before anything is added, so the comparison also covers what
      // additions do to an existing selection.
      box->AddObjectNumToSelection(1);
      return box;
    };
    // The new names sort after Moss, before it and, apart from case, level with it, and there is a
    // null among them. AddStudents has to deal with each as a series of AddObject calls does.
    const StudentList students = {Student(1, QStringLiteral("Zed"), QStringLiteral("z")), nullptr,
                                  Student(2, QStringLiteral("Abe"), QStringLiteral("a")),
                                  Student(3, QStringLiteral("moss"), QStringLiteral("M"))};
    auto oneByOne = make();
    for (const auto& st : students) oneByOne->AddObject(st);
    auto together = make();
    together->AddStudents(students);
    QCOMPARE(together->CountContainedObjects(), oneByOne->CountContainedObjects());
    // Rows are numbered from 1 up to and including the count.
    for (qint64 n = 1; n <= oneByOne->CountContainedObjects(); ++n) {
      QCOMPARE(together->GetObject(n), oneByOne->GetObject(n));
      QCOMPARE(together->ContainedText(n), oneByOne->ContainedText(n));
    }
    QCOMPARE(together->SelectedPositions(), oneByOne->SelectedPositions());
    QCOMPARE(together->Right(), oneByOne->Right());
    QCOMPARE(together->Bottom(), oneByOne->Bottom());
    QCOMPARE(together->GetMainDisplayText(1), oneByOne->GetMainDisplayText(1));
  }

  // --- running once

  void aSecondFillReturnsOneAndDoesNothing() {
    // Two places for three students leave exactly one over, so a second run would have somebody to
    // place.
    auto a = Section(QStringLiteral("A"), QStringLiteral("2"));
    SectionFiller filler(0, 0, SectionList{a}, Students(3), false, SectionFiller::SeededRandom(1));
    QVERIFY(!filler.FillRan());
    QCOMPARE(filler.DoFill({}, 0, {}), 0);
    QVERIFY(filler.FillRan());
    const StudentList left = filler.GetLeftoverStudents();
    // Over-fill is switched on this time. If the second call did any work, the leftover would go
    // into A as a third student; the counts and the leftover list show that it did not.
    QCOMPARE(filler.DoFill({}, 1, {}), 1);
    QCOMPARE(a->CountContainedObjects(), 2);
    QCOMPARE(filler.CountAssignedStudents(), 2);
    QCOMPARE(filler.GetLeftoverStudents(), left);
    QCOMPARE(filler.CountLeftoverStudents(), 1);
  }

  void theFillSeesTheSectionsAsTheyAreWhenItStarts() {
    auto a = Section(QStringLiteral("A"), QStringLiteral("2"));
    auto b = Section(QStringLiteral("B"), QStringLiteral("5"));
    SectionFiller filler(0, 0, SectionList{a, b}, Students(3), false, SectionFiller::SeededRandom(1));
    // Added after the filler was built, when A still had two free places. A is full by the time
    // DoFill starts, so all three students must go to B; counts remembered from the constructor
    // would send some to A.
    a->AddObject(Student(90, QStringLiteral("Late"), QStringLiteral("x")));
    a->AddObject(Student(91, QStringLiteral("Late"), QStringLiteral("y")));
    filler.DoFill({}, 0, {});
    QCOMPARE(a->CountContainedObjects(), 2);
    QCOMPARE(b->CountContainedObjects(), 3);
  }

  void equallyFullWhenTheFillStartsKeepTheListOrder() {
    // Given B then A; B holds 2 and A 1, so the list is A, B. A gains one
    // before the fill: both hold 2, and A, first in the list, is chosen
    // first although B was given first. Then B (A holds 3), then A again.
    auto a = Section(QStringLiteral("A"), QStringLiteral("10"));
    auto b = Section(QStringLiteral("B"), QStringLiteral("10"));
    b->AddObject(Student(50, QStringLiteral("Pre"), QStringLiteral("b1")));
    b->AddObject(Student(51, QStringLiteral("Pre"), QStringLiteral("b2")));
    a->AddObject(Student(52, QStringLiteral("Pre"), QStringLiteral("a1")));
    SectionFiller filler(0, 0, SectionList{b, a}, Students(3), false, SectionFiller::SeededRandom(4));
    a->AddObject(Student(53, QStringLiteral("Late"), QStringLiteral("a2")));
    const StudentList order = PlacementOrder(filler);
    filler.DoFill({}, 0, {});
    QVERIFY(a->ContainsObject(order[0].get()));
    QVERIFY(b->ContainsObject(order[1].get()));
    QVERIFY(a->ContainsObject(order[2].get()));
  }

  // --- capacity check

  void capacityCheckExamples() {
    // HasSpaceForStudents needs no DoFill: it works from the maximums and the students given to
    // the constructor, so a temporary filler is enough.
    const auto check = [](qint64 matchType, const SectionList& sections, const StudentList& students) {
      return SectionFiller(0, matchType, sections, students, false, SectionFiller::SeededRandom(1)).HasSpaceForStudents();
    };
    const auto h = [](const char* max) { return Section(QStringLiteral("1"), QString::fromLatin1(max), QStringLiteral("H")); };
    StudentList thirty = Students(30, QStringLiteral("H"));
    QVERIFY(check(1, {h("15"), h("15")}, thirty));
    // 15 + 14 makes 29 places for 30 students. The next line adds a section of house G with 40
    // places, which students of house H cannot use.
    QVERIFY(!check(1, {h("15"), h("14")}, thirty));
    QVERIFY(!check(1, {h("15"), h("14"), Section(QStringLiteral("9"), QStringLiteral("40"), QStringLiteral("G"))}, thirty));
    // Students already in a section are not subtracted.
    auto busy = h("15");
    for (int i = 0; i < 10; ++i) busy->AddObject(Student(500 + i, QStringLiteral("P"), QStringLiteral("p"), QStringLiteral("H")));
    // The second section has just 5 places free, but its full maximum counts, so 15 + 15 covers
    // the 30 students.
    QVERIFY(check(1, {h("15"), busy}, thirty));
    // A student without a house uses whatever capacity is left over.
    StudentList withBlank = Students(29, QStringLiteral("H"));
    withBlank.push_back(Student(99, QStringLiteral("Blank"), QStringLiteral("b")));
    // 29 students of house H and one without a house need 30 places, and there are 30. One more
    // blank makes 31, which fails until the section of house G adds a place, since a student
    // without a house can go anywhere.
    QVERIFY(check(1, {h("15"), h("15")}, withBlank));
    withBlank.push_back(Student(98, QStringLiteral("Blank"), QStringLiteral("c")));
    QVERIFY(!check(1, {h("15"), h("15")}, withBlank));
    QVERIFY(check(1, {h("15"), h("15"), Section(QStringLiteral("9"), QStringLiteral("1"), QStringLiteral("G"))}, withBlank));
    // Unlimited: a missing, zero or non-numeric maximum.
    QVERIFY(check(1, {h("15"), h("")}, Students(300, QStringLiteral("H"))));
    QVERIFY(check(1, {h("0")}, Students(300, QStringLiteral("H"))));
    QVERIFY(check(1, {h("abc")}, Students(300, QStringLiteral("H"))));
    // Capacities are added per match name, case-insensitively, capped.
    SectionFiller counts(0, 1, SectionList{h("15"), Section(QStringLiteral("2"), QStringLiteral("7.9"), QStringLiteral(" h ")), h("")},
                         thirty, false, SectionFiller::SeededRandom(1));
    // H, " h " and H again fall under one key. The third section is unlimited, so the total is
    // held at kUnlimitedCapacity and does not grow past it by the other two. Lookups ignore case
    // as well, as the h on the student side shows.
    QCOMPARE(counts.SectionSlotCounts().Count(), 1);
    QCOMPARE(counts.SectionSlotCounts().Value(QStringLiteral("H")), SectionFiller::kUnlimitedCapacity);
    QCOMPARE(counts.StudentCounts().Value(QStringLiteral("h")), 30);
    // Match type 3: house-and-team students use the sections of their
    // house without a team and of their team without a house.
    const auto ht = [](const char* house, const char* team, const char* max) {
      return Section(QStringLiteral("1"), QString::fromLatin1(max), QString::fromLatin1(house), QString::fromLatin1(team));
    };
    const StudentList tenHT = Students(10, QStringLiteral("H"), QStringLiteral("T"));
    // Ten H/T students need 4 + 3 + 3 places from H/T, H without a team and T without a house.
    // With 2 in the last section there are only 9. A section with neither house nor team can make
    // up the rest, but the 30 places of H/U cannot, because the team differs.
    QVERIFY(check(3, {ht("H", "T", "4"), ht("H", "", "3"), ht("", "T", "3")}, tenHT));
    QVERIFY(!check(3, {ht("H", "T", "4"), ht("H", "", "3"), ht("", "T", "2")}, tenHT));
    QVERIFY(check(3, {ht("H", "T", "4"), ht("H", "", "3"), ht("", "", "3")}, tenHT));
    QVERIFY(!check(3, {ht("H", "T", "4"), ht("H", "U", "30")}, tenHT));
    StudentList mixed = tenHT;
    mixed.push_back(Student(77, QStringLiteral("N"), QStringLiteral("n")));
    // Eleven places for eleven students, but the H/T students can use only the ten of H/T. The
    // check passes because the student without house and team is left the single place in G/U and
    // does not use up one of those ten.
    QVERIFY(check(3, {ht("H", "T", "10"), ht("G", "U", "1")}, mixed));
  }

  void adjustCountsArithmetic() {
    Dictionary<qint64> slots, students;
    slots.Set(QStringLiteral("a"), 5);
    slots.Set(QStringLiteral("u"), SectionFiller::kUnlimitedCapacity);
    students.Set(QStringLiteral("x"), 3);
    // Takes the smaller of the two numbers off both sides. With 5 places and 3 students, 2 places
    // and no students remain; then 7 students meet the 2 places, leaving 0 places and 5 students.
    SectionFiller::AdjustCountsForMatch(QStringLiteral("x"), QStringLiteral("a"), &slots, &students);
    QCOMPARE(slots.Value(QStringLiteral("a")), 2);
    QCOMPARE(students.Value(QStringLiteral("x")), 0);
    students.Set(QStringLiteral("x"), 7);
    SectionFiller::AdjustCountsForMatch(QStringLiteral("x"), QStringLiteral("a"), &slots, &students);
    QCOMPARE(slots.Value(QStringLiteral("a")), 0);
    QCOMPARE(students.Value(QStringLiteral("x")), 5);
    // Unlimited capacity takes in all 5 remaining students and is not reduced, so it can serve
    // further match names.
    SectionFiller::AdjustCountsForMatch(QStringLiteral("x"), QStringLiteral("u"), &slots, &students);
    QCOMPARE(students.Value(QStringLiteral("x")), 0);
    QCOMPARE(slots.Value(QStringLiteral("u")), SectionFiller::kUnlimitedCapacity);
    // Null dictionaries are accepted: this call must simply return, and CountStudents of null
    // below is 0. CountSlots adds an empty a to an unlimited u and still reports the cap.
    SectionFiller::AdjustCountsForMatch(QStringLiteral("x"), QStringLiteral("a"), nullptr, &students);
    QCOMPARE(SectionFiller::CountSlots(&slots), SectionFiller::kUnlimitedCapacity);
    QCOMPARE(SectionFiller::CountStudents(nullptr), 0);
  }

  // --- construction forms and randomness

  void dictionaryFormsTakeTheValuesInKeyOrder() {
    auto a = Section(QStringLiteral("A"), QStringLiteral("1"));
    auto b = Section(QStringLiteral("B"), QStringLiteral("1"));
    auto s1 = Student(1, QStringLiteral("B"), QStringLiteral("b"));
    auto s2 = Student(2, QStringLiteral("A"), QStringLiteral("a"));
    // The dictionaries hold the common base type, so a student can turn up among the sections and
    // a section among the students. Such entries and nulls are passed over.
    Dictionary<std::shared_ptr<zelk_IG_Object>> sections, students;
    sections.Set(QStringLiteral("b"), b);
    sections.Set(QStringLiteral("student"), s1);  // not a section: ignored
    sections.Set(QStringLiteral("a"), a);
    sections.Set(QStringLiteral("none"), nullptr);
    students.Set(QStringLiteral("x"), s1);
    students.Set(QStringLiteral("section"), a);  // not a student: ignored
    students.Set(QStringLiteral("y"), s2);
    SectionFiller filler(1, 0, sections, students, false);
    // The values come out in the order their keys were set, b before a, and not sorted by key.
    // Alphabetical fill keeps that order, so the first student by name, s2, lands in b.
    QCOMPARE(filler.GetSections(), (SectionList{b, a}));
    QCOMPARE(filler.GetOriginalStudents(), (StudentList{s1, s2}));
    filler.DoFill({}, 0, {});
    QVERIFY(b->ContainsObject(s2.get()));
    QVERIFY(a->ContainsObject(s1.get()));
    // The dictionary and list forms can be mixed, either way round. Two sections remain of the
    // four entries, and two students of the three.
    SectionFiller mixed1(0, 0, sections, StudentList{s1}, false);
    SectionFiller mixed2(0, 0, SectionList{a}, students, false);
    QCOMPARE(mixed1.GetSections().size(), size_t(2));
    QCOMPARE(mixed2.GetOriginalStudents().size(), size_t(2));
  }

  void theShuffleIsFisherYatesOnTheGivenGenerator() {
    const StudentList students = Students(12);
    std::vector<quint32> bounds;
    // The generator is asked for a number below the bound. Going from the last position down, 12
    // students need 11 draws with bounds 12 to 2; a lone first element needs none. Returning bound
    // - 1 swaps each element with itself.
    SectionFiller filler(0, 0, SectionList{}, students, false, [&bounds](quint32 bound) {
      bounds.push_back(bound);
      return bound - 1;  // every element stays where it is
    });
    QCOMPARE(bounds, (std::vector<quint32>{12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
    QCOMPARE(filler.GetOriginalStudents(), students);
    // Drawing 0 every time rotates: position i swaps with 0, from the end.
    SectionFiller rotated(0, 0, SectionList{}, Students(3), false, [](quint32) { return 0u; });
    const StudentList r = rotated.GetOriginalStudents();
    QCOMPARE(r[0]->GetStudentID(), 2);
    QCOMPARE(r[1]->GetStudentID(), 3);
    QCOMPARE(r[2]->GetStudentID(), 1);
    // Alphabetical fill draws nothing.
    int calls = 0;
    // The lambda counts its calls and multiplies the result by 0, so it would still return a valid
    // index if it were called.
    SectionFiller alpha(1, 0, SectionList{}, students, false, [&calls](quint32) { return quint32(++calls) * 0; });
    QCOMPARE(calls, 0);
  }

  void seedsRepeatAndTheDefaultIsUnseeded() {
    const StudentList students = Students(40);
    // The same student objects go into each filler, so comparing the lists compares their order.
    // An empty generator makes the filler use its own default source.
    const auto shuffled = [&](SectionFiller::RandomBounded random) {
      return SectionFiller(0, 0, SectionList{}, students, false, std::move(random)).GetOriginalStudents();
    };
    QCOMPARE(shuffled(SectionFiller::SeededRandom(42)), shuffled(SectionFiller::SeededRandom(42)));
    QVERIFY(shuffled(SectionFiller::SeededRandom(42)) != shuffled(SectionFiller::SeededRandom(43)));
    // Two default fillers agree only with probability 1/40!.
    const StudentList one = shuffled({}), two = shuffled({});
    QVERIFY(one != two);
    // Whatever the order, the shuffle must keep the same students. Sets leave the order out of the
    // comparison.
    QCOMPARE(std::set<StudentPtr>(one.begin(), one.end()), std::set<StudentPtr>(students.begin(), students.end()));
  }

  // --- properties on any seed

  void propertiesHoldOnAnySeed() {
    // Runs 600 generated worlds of up to 12 sections and 80 students. Odd inputs are switched off
    // because the checks below expect each given student to be present once: a repeated one would
    // make seen smaller than the given list.
    WorldShape shape;
    shape.maxSections = 12;
    shape.maxStudents = 80;
    shape.oddInputs = false;
    // Count how often the sweep really met leftovers and over-filled sections; they are checked
    // after the loop.
    int leftoversSeen = 0, overFilled = 0;
    for (quint32 seed = 7000; seed < 7600; ++seed) {
      World w = MakeWorld(seed, shape);
      const QString where = QStringLiteral("seed %1").arg(seed);
      std::map<const qvlSectionObject*, qint64> before;
      // Taken before the fill, since sections may already hold students. Additions and capacity
      // are judged against these numbers.
      for (const auto& s : w.allSections) before[s.get()] = s->CountContainedObjects();
      SectionFiller filler(w.fillType, w.matchType, w.givenSections, w.givenStudents, w.nextYear,
                           SectionFiller::SeededRandom(w.shuffleSeed));
      QCOMPARE(filler.DoFill(w.balancingFields, w.overFill, w.homeRoomField), 0);
      const StudentList leftovers = filler.GetLeftoverStudents();
      leftoversSeen += int(leftovers.size());

      // No student lost or duplicated: each given student is either a new row
      // of exactly one section or a leftover, once.
      std::map<const qvlStudentObject*, int> seen;
      // One count for being left over and, below, one for each section that holds the student. A
      // lost student would be missing from the map and one in two places would count 2.
      for (const auto& s : leftovers) ++seen[s.get()];
      qint64 added = 0;
      for (const auto& section : w.allSections) {
        added += section->CountContainedObjects() - before[section.get()];
        for (const auto& student : w.givenStudents)
          if (section->ContainsObject(student.get())) ++seen[student.get()];
      }
      QVERIFY2(seen.size() == w.givenStudents.size(), qPrintable(where));
      for (const auto& [student, n] : seen) QVERIFY2(n == 1, qPrintable(where));
      // ContainsObject says nothing about a student listed twice in the same section. The growth
      // in rows does, as it must equal the number assigned, and that number plus the leftovers
      // must equal the number given.
      QCOMPARE(added, filler.CountAssignedStudents());
      QCOMPARE(filler.CountAssignedStudents() + filler.CountLeftoverStudents(), qint64(w.givenStudents.size()));

      // Any fill type other than 1 and 2 is a random fill, and over-fill takes effect only there
      // and only for the value 1.
      const bool random = w.fillType != 1 && w.fillType != 2;
      const bool overFill = random && w.overFill == 1;
      for (const auto& section : w.allSections) {
        const qint64 now = section->CountContainedObjects(), then = before[section.get()];
        // Unlimited sections have no bound to check, and home room fill ignores the maximum.
        if (section->MaxEnrollmentIsValid() && w.fillType != 2) {
          const qint64 max = qint64(section->CountAllSlots());
          // A section may start above its maximum and must then not grow: with a maximum of 2 and
          // 3 students before, 3 is still the limit.
          if (!overFill) QVERIFY2(now <= std::max(max, then), qPrintable(where));
          if (now > std::max(max, then)) ++overFilled;
        }
        if (w.fillType == 2) continue;
        // Every placed student matches its section.
        for (const auto& student : w.givenStudents)
          if (section->ContainsObject(student.get()))
            QVERIFY2(SectionFiller::StudentMatchesSection(w.matchType, student.get(), section.get()), qPrintable(where));
      }
      if (w.fillType == 2) {
        // Home room: the first listed section of the student's room.
        const SectionList order = filler.GetSections();
        for (const auto& student : w.givenStudents) {
          // A blank room makes the search below fail for each section, so the expected holder is
          // null and the student must not be in any section.
          const QString room = Text::Trim(student->GetField(w.homeRoomField, w.nextYear));
          const auto first = std::find_if(order.begin(), order.end(), [&](const SectionPtr& s) {
            return !room.isEmpty() && Text::Equals(Text::Trim(s->GetRoom()), room);
          });
          const qvlSectionObject* holder = SectionHolding(w.allSections, student.get());
          QVERIFY2(holder == (first == order.end() ? nullptr : first->get()), qPrintable(where));
        }
        // The rule on leftovers below does not apply here: a home room leftover lacks a matching
        // room, not a free place.
        continue;
      }
      // Every section that matches a leftover is full (or, after the
      // over-fill pass, there is none).
      for (const auto& student : leftovers)
        for (const auto& section : w.allSections)
          if (SectionFiller::StudentMatchesSection(w.matchType, student.get(), section.get()))
            QVERIFY2(!overFill && section->CountAvailableSlots() == 0, qPrintable(where));
    }
    // Without these two, the loop could pass without ever meeting a leftover or an over-filled
    // section, and the conditions on them would have proved nothing.
    QVERIFY(leftoversSeen > 0);
    QVERIFY(overFilled > 0);
  }
};

// The class with Q_OBJECT is defined in a .cpp file, so the output of moc has to be included after
// it, as the next line does; otherwise its meta-object code would be missing at link time.
QVL_TEST_CLASS(SectionFillerTest)
#include "tst_SectionFiller.moc"
