// Automatic placement under the placement rules: hand-worked fills of each
// kind of rule, pinned students left in place by the commands that take the
// selected students, and a property test over seeded random pages and rule
// sets (no fill breaks a hard rule, every student left out is reported, and
// rules that bind nobody leave the fill exactly as it is without them).

#include "CommandFixtures.h"
#include "TestRunner.h"
#include "qvlTakeSelectedStudents.h"
#include "qvlAutoDistribute.h"
#include "qvlAutoGroup.h"
#include "qvlHomeRoomMove.h"
#include "qvlPlacementRules.h"
#include "qvlRuleEvaluator.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <map>
#include <set>

using namespace Placement;

namespace {

using StudentPtr = std::shared_ptr<qvlStudentObject>;
using SectionPtr = std::shared_ptr<qvlSectionObject>;

qvlPlacementRule Rule(qvlPlacementRule::eKind kind, const std::vector<StudentPtr>& students,
                      const std::vector<SectionPtr>& sections = {}) {
  qvlPlacementRule r;
  r.kind = kind;
  for (const auto& s : students) r.students.push_back({s->GetStudentID(), QString::number(s->GetStudentID())});
  for (const auto& c : sections) r.sections << c->GetKey();
  return r;
}

qvlAutoDistribute::Result Distribute(Page& page, qint64 fillType, const std::vector<SectionPtr>& sections,
                                     quint32 seed = 7) {
  qvlAutoDistributeOptions o;
  o.fillType = fillType;
  o.sections = sections;
  o.random = SectionFiller::SeededRandom(seed);
  qvlAutoDistribute command(*page.canvas, false, page.canvas->LastWidth());
  return command.Run(o);
}

QString Names(const std::vector<StudentPtr>& list) {
  QStringList names;
  for (const auto& s : list) names << s->GetFullName().section(QLatin1Char(','), 0, 0);
  return names.join(QLatin1Char(' '));
}

void SetRoom(const StudentPtr& s, const QString& room) {
  s->OtherFields()->Set(QStringLiteral("HR"), room);
  s->OtherFieldsChanged();
}

StudentPtr WithRoom(Page& page, const QString& last, const QString& room) {
  auto s = page.AddLoose(last);
  SetRoom(s, room);
  return s;
}

}  // namespace

class FillRulesTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Alphabetical fill, worked out by hand: Ann, Bob, Cat, Dan, Eve arrive in
  // that order; each goes to the first section in list order with room that
  // the rules allow.
  void alphabeticalUnderEachRule_data() {
    QTest::addColumn<QStringList>("maxima");
    QTest::addColumn<QString>("rule");          // kind:members[:section numbers]
    QTest::addColumn<QStringList>("expected");  // per section, then the leftovers
    QTest::newRow("no rule") << QStringList{"2", "2"} << "" << QStringList{"Ann Bob", "Cat Dan", "Eve"};
    QTest::newRow("pin first, counted against the maximum")
        << QStringList{"2", "2"} << "pin:Dan:1" << QStringList{"Ann Dan", "Bob Cat", "Eve"};
    QTest::newRow("pin into a full section leaves the student out")
        << QStringList{"0x", "2"} << "pin:Ann:1" << QStringList{"", "Bob Cat", "Ann Dan Eve"};
    QTest::newRow("together needs room for the whole set")
        << QStringList{"2", "3"} << "together:Bob,Eve" << QStringList{"Ann Cat", "Bob Dan Eve", ""};
    QTest::newRow("together set that fits nowhere goes whole")
        << QStringList{"2", "2"} << "together:Ann,Bob,Cat" << QStringList{"Dan Eve", "", "Ann Bob Cat"};
    QTest::newRow("apart") << QStringList{"3", "3"} << "apart:Ann,Bob" << QStringList{"Ann Cat Dan", "Bob Eve", ""};
    QTest::newRow("apart, three") << QStringList{"3", "3"} << "apart:Ann,Bob,Cat"
                                  << QStringList{"Ann Dan Eve", "Bob", "Cat"};
    QTest::newRow("out") << QStringList{"3", "3"} << "out:Ann:1" << QStringList{"Bob Cat Dan", "Ann Eve", ""};
    QTest::newRow("out of both") << QStringList{"3", "3"} << "out:Ann:1,2" << QStringList{"Bob Cat Dan", "Eve", "Ann"};
    QTest::newRow("friends bind nothing")
        << QStringList{"2", "2"} << "friends:Eve,Ann" << QStringList{"Ann Bob", "Cat Dan", "Eve"};
  }
  void alphabeticalUnderEachRule() {
    QFETCH(QStringList, maxima);
    QFETCH(QString, rule);
    QFETCH(QStringList, expected);
    Page page;
    std::vector<SectionPtr> sections;
    for (int i = 0; i < maxima.size(); ++i) {
      // "0x": a section already full (one student it holds, maximum 1).
      sections.push_back(page.AddSection(QString::number(i + 1), maxima[i] == "0x" ? "1" : maxima[i], 300 * i));
      if (maxima[i] == "0x") sections.back()->AddObject(page.NewStudent(QStringLiteral("Zed")));
    }
    std::map<QString, StudentPtr> byName;
    for (const char* name : {"Eve", "Cat", "Ann", "Dan", "Bob"})
      byName[name] = page.AddLoose(QString::fromLatin1(name));
    if (!rule.isEmpty()) {
      const QStringList parts = rule.split(QLatin1Char(':'));
      std::vector<StudentPtr> members;
      for (const QString& n : parts[1].split(QLatin1Char(','))) members.push_back(byName.at(n));
      std::vector<SectionPtr> where;
      if (parts.size() > 2)
        for (const QString& n : parts[2].split(QLatin1Char(','))) where.push_back(sections[size_t(n.toInt() - 1)]);
      page.canvas->PlacementRules().Add(Rule(*qvlPlacementRule::KindFromWord(parts[0]), members, where));
    }
    page.Settle();
    const auto result = Distribute(page, SectionFiller::kFillAlphabetical, sections);
    QCOMPARE(int(result.outcome), int(qvlAutoDistribute::kDone));
    QStringList got;
    for (const auto& s : sections) {
      QStringList names = LastNames(*s);
      names.removeAll(QStringLiteral("Zed"));
      got << names.join(QLatin1Char(' '));
    }
    auto leftovers = result.leftovers;
    std::sort(leftovers.begin(), leftovers.end(),
              [](const StudentPtr& a, const StudentPtr& b) { return a->GetFullName() < b->GetFullName(); });
    got << Names(leftovers);
    QCOMPARE(got, expected);
    page.VerifyEveryStudentOnce();
  }

  void apartFromAStudentAlreadyThere() {
    // Zed stays in section 1 (not selected); Ann, kept apart from Zed, goes
    // to section 2 in every fill.
    for (qint64 fill : {SectionFiller::kFillRandom, SectionFiller::kFillAlphabetical}) {
      Page page;
      auto one = page.AddSection(QStringLiteral("1"), QStringLiteral("5"));
      auto two = page.AddSection(QStringLiteral("2"), QStringLiteral("5"), 300);
      auto zed = page.NewStudent(QStringLiteral("Zed"));
      one->AddObject(zed);
      auto ann = page.AddLoose(QStringLiteral("Ann"));
      page.canvas->PlacementRules().Add(Rule(qvlPlacementRule::kApart, {zed, ann}));
      page.Settle();
      Distribute(page, fill, {one, two});
      QCOMPARE(LastNames(*one), QStringList{"Zed"});
      QCOMPARE(LastNames(*two), QStringList{"Ann"});
    }
  }

  void homeRoomMoveHonoursTheRules() {
    // Rooms 101 and 102. Ann (101) is kept apart from Bob (101): the later
    // of the two in the fill's order goes to "Undistributed". Cat (102) is
    // kept out of 102. Dan (101) is pinned to 102.
    Page page;
    SectionSpec spec;
    spec.number = QStringLiteral("1");
    spec.room = QStringLiteral("101");
    auto one = page.AddSection(spec, 0, 0);
    spec.number = QStringLiteral("2");
    spec.room = QStringLiteral("102");
    auto two = page.AddSection(spec, 300, 0);
    auto ann = WithRoom(page, QStringLiteral("Ann"), QStringLiteral("101"));
    auto bob = WithRoom(page, QStringLiteral("Bob"), QStringLiteral("101"));
    auto cat = WithRoom(page, QStringLiteral("Cat"), QStringLiteral("102"));
    auto dan = WithRoom(page, QStringLiteral("Dan"), QStringLiteral("101"));
    auto& rules = page.canvas->PlacementRules();
    rules.Add(Rule(qvlPlacementRule::kApart, {ann, bob}));
    rules.Add(Rule(qvlPlacementRule::kOut, {cat}, {two}));
    rules.Add(Rule(qvlPlacementRule::kPin, {dan}, {two}));
    page.Settle();
    qvlAutoDistribute command(*page.canvas, false, page.canvas->LastWidth());
    auto options = qvlHomeRoomMove::Options(*page.canvas, QStringLiteral("HR"));
    options.random = SectionFiller::SeededRandom(3);
    const auto result = command.Run(options);
    QCOMPARE(int(result.outcome), int(qvlAutoDistribute::kDone));
    QCOMPARE(LastNames(*two), QStringList{"Dan"});
    const QStringList inOne = LastNames(*one);
    QCOMPARE(inOne.size(), 1);
    QVERIFY(inOne[0] == "Ann" || inOne[0] == "Bob");
    QStringList left = Names(result.leftovers).split(QLatin1Char(' '));
    left.sort();
    QCOMPARE(left, (QStringList{inOne[0] == "Ann" ? "Bob" : "Ann", "Cat"}));
  }

  void pinnedStudentsStayInTheirSections() {
    // Zed is pinned to section 1 and Yul is not; both are picked. Every
    // command that takes the selected students leaves Zed where he is; undo
    // gives the page back as it was, Zed's row picked again.
    for (int command = 0; command < 3; ++command) {
      Page page;
      auto one = page.AddSection(QStringLiteral("1"), QStringLiteral("5"));
      auto two = page.AddSection(QStringLiteral("2"), QStringLiteral("5"), 300);
      auto zed = page.NewStudent(QStringLiteral("Zed"));
      auto yul = page.NewStudent(QStringLiteral("Yul"));
      one->AddObject(zed);
      one->AddObject(yul);
      one->SelectAllObjects();
      page.canvas->PlacementRules().Add(Rule(qvlPlacementRule::kPin, {zed}, {one}));
      page.Settle();
      // The commands are offered for what they would take: Yul alone.
      QCOMPARE(CountSelectedStudentsToTake(*page.canvas, page.canvas->GetCurrentPage()), qint64(1));
      const QString before = page.Snapshot();
      if (command == 2) {
        qvlAutoGroupOptions options;
        qvlAutoGroup group(*page.canvas, false, page.canvas->LastWidth(), TextDictionary());
        group.Run(options);
      } else {
        Distribute(page, command == 0 ? SectionFiller::kFillRandom : SectionFiller::kFillAlphabetical, {two});
        QCOMPARE(LastNames(*two), QStringList{"Yul"});
      }
      QCOMPARE(LastNames(*one), QStringList{"Zed"});
      page.VerifyEveryStudentOnce();
      QVERIFY(page.canvas->Undo());
      QCOMPARE(page.Snapshot(), before);
      QCOMPARE(one->CountSelectedObjects(), 2);
    }
  }

  // A pinned student placed by random fill counts in its section's place in
  // the order: P goes to A first, so the next student goes to the emptier B,
  // and the third to A, which reached one student before B did.
  void aPinnedStudentMovesItsSectionInTheOrder() {
    Page page;
    auto a = page.AddSection(QStringLiteral("A"), QStringLiteral("10"));
    auto b = page.AddSection(QStringLiteral("B"), QStringLiteral("10"), 300);
    auto pinned = page.AddLoose(QStringLiteral("Pin"), false);
    auto first = page.AddLoose(QStringLiteral("One"), false);
    auto second = page.AddLoose(QStringLiteral("Two"), false);
    page.canvas->PlacementRules().Add(Rule(qvlPlacementRule::kPin, {pinned}, {a}));
    qvlRulePageModel model(*page.canvas, 1);
    // The unpinned students in the order the fill takes them.
    SectionFiller filler(SectionFiller::kFillRandom, 0, std::vector<SectionPtr>{a, b},
                         std::vector<StudentPtr>{pinned, first, second}, false, SectionFiller::SeededRandom(3));
    filler.UseRules(model);
    SectionFiller::StudentList queue = filler.GetSortedStudents();
    std::reverse(queue.begin(), queue.end());
    queue.erase(std::find(queue.begin(), queue.end(), pinned));
    filler.DoFill({}, 0, {});
    QVERIFY(a->ContainsObject(pinned.get()));
    QVERIFY(b->ContainsObject(queue[0].get()));
    QVERIFY(a->ContainsObject(queue[1].get()));
  }

  // Seeded random pages: sections with small maxima, students already in
  // them (some picked), loose students, and rules of every kind over all of
  // them; rules the students who stay put already break are left out.
  void propertyOverRandomPages() {
    for (quint32 seed = 1; seed <= 120; ++seed) {
      RunRandomPage(seed);
      if (QTest::currentTestFailed()) QFAIL(qPrintable(QStringLiteral("seed %1").arg(seed)));
    }
  }

  // The filler on its own, over-fill pass included: random pages of empty
  // sections and loose students under random rules. Afterwards the only
  // broken rules are pins of students left out, and no keep-together set is
  // split between a section and the leftovers.
  void fillerAloneKeepsTheRules() {
    for (quint32 seed = 1; seed <= 150; ++seed) {
      QRandomGenerator rng(seed);
      Page page;
      std::vector<SectionPtr> sections;
      const int sectionCount = 1 + int(rng.bounded(4u));
      for (int i = 0; i < sectionCount; ++i) {
        SectionSpec spec;
        spec.number = QString::number(i + 1);
        spec.max = QString::number(1 + rng.bounded(4u));
        spec.house = rng.bounded(2u) ? QStringLiteral("Red") : QString();
        spec.room = QStringLiteral("10%1").arg(i % 2);
        sections.push_back(page.AddSection(spec, 250 * i, 0));
      }
      std::vector<StudentPtr> students;
      const int n = 1 + int(rng.bounded(14u));
      for (int i = 0; i < n; ++i) {
        StudentSpec spec;
        spec.last = QStringLiteral("L%1").arg(rng.bounded(50u));
        spec.house = rng.bounded(3u) ? QString() : QStringLiteral("Blue");
        students.push_back(page.AddLoose(spec, false, 600 + 10 * i, 600));
        SetRoom(students.back(), QStringLiteral("10%1").arg(rng.bounded(3u)));
      }
      auto& rules = page.canvas->PlacementRules();
      for (int k = int(rng.bounded(quint32(n + 2))); k > 0; --k) {
        const auto kind = qvlPlacementRule::eKind(rng.bounded(5u));
        std::vector<StudentPtr> members;
        const int size =
            kind == qvlPlacementRule::kPin || kind == qvlPlacementRule::kOut ? 1 : 2 + int(rng.bounded(2u));
        for (int i = 0; i < size; ++i) {
          auto s = students[rng.bounded(quint32(n))];
          if (std::find(members.begin(), members.end(), s) == members.end()) members.push_back(s);
        }
        auto rule = Rule(kind, members,
                         kind == qvlPlacementRule::kPin || kind == qvlPlacementRule::kOut
                             ? std::vector<SectionPtr>{sections[rng.bounded(quint32(sectionCount))]}
                             : std::vector<SectionPtr>{});
        if (rule.ShapeProblem().isEmpty()) rules.Add(rule);
      }
      const qint64 fill = qint64(rng.bounded(3u));
      const qint64 match = qint64(rng.bounded(2u));
      const qint64 overFill = qint64(rng.bounded(2u));
      qvlRulePageModel model(*page.canvas, 1);
      SectionFiller filler(fill, match, sections, students, false, SectionFiller::SeededRandom(seed));
      filler.UseRules(model);
      filler.DoFill({QStringLiteral("GENDER")}, overFill, QStringLiteral("HR"));

      std::set<qint64> left;
      for (const auto& s : filler.GetLeftoverStudents()) left.insert(s->GetStudentID());
      qint64 inSections = 0;
      for (const auto& c : sections) inSections += c->CountContainedObjects();
      QCOMPARE(inSections + qint64(left.size()), qint64(n));
      // The students are still loose on the page too; the model reads the
      // ones in sections as placed.
      qvlRulePageModel after(*page.canvas, 1);
      for (const auto& v : after.Evaluator().Violations()) {
        const auto& rule = rules.At(after.DocumentRule(v.rule));
        QVERIFY2(rule.kind == qvlPlacementRule::kPin && left.count(rule.students[0].id),
                 qPrintable(QStringLiteral("seed %1: %2 broken").arg(seed).arg(qvlPlacementRule::KindWord(rule.kind))));
      }
      for (const auto& rule : rules.Rules()) {
        if (rule.kind != qvlPlacementRule::kTogether) continue;
        qint64 out = 0;
        for (const auto& m : rule.students) out += left.count(m.id) ? 1 : 0;
        QVERIFY2(out == 0 || out == qint64(rule.students.size()), qPrintable(QStringLiteral("seed %1").arg(seed)));
      }
    }
  }

  // Rules that bind no student of the fill (friend requests, keep-outs of a
  // section the fill does not use) go through every rule step of the fill
  // and must give exactly the fill without them.
  void rulesThatBindNobodyChangeNothing() {
    for (quint32 seed = 1; seed <= 60; ++seed) {
      const auto plain = Outcome(seed, false);
      const auto ruled = Outcome(seed, true);
      QCOMPARE(ruled, plain);
      if (QTest::currentTestFailed()) QFAIL(qPrintable(QStringLiteral("seed %1").arg(seed)));
    }
  }

 private:
  struct RandomPage {
    std::unique_ptr<Page> page;
    std::vector<SectionPtr> sections;
    std::vector<StudentPtr> students;
    qint64 fill = 0;
    SectionPtr unused;
  };

  static RandomPage MakeRandomPage(quint32 seed) {
    QRandomGenerator rng(seed);
    RandomPage r;
    r.page = std::make_unique<Page>();
    Page& page = *r.page;
    const int fillRoll = int(rng.bounded(5u));
    r.fill = fillRoll < 3   ? SectionFiller::kFillRandom
             : fillRoll < 4 ? SectionFiller::kFillAlphabetical
                            : SectionFiller::kFillHomeRoom;
    const QStringList maxima{"1", "2", "3", "4", "6"};
    const QStringList rooms{"101", "102", "103"};
    const int sectionCount = 1 + int(rng.bounded(5u));
    for (int i = 0; i < sectionCount; ++i) {
      SectionSpec spec;
      spec.number = QString::number(i + 1);
      spec.max = maxima[int(rng.bounded(quint32(maxima.size())))];
      spec.room = rooms[i % 3];
      r.sections.push_back(page.AddSection(spec, 250 * i, 0));
      const int prefill = int(rng.bounded(3u));
      for (int k = 0; k < prefill; ++k) {
        auto s = page.NewStudent(QStringLiteral("P%1").arg(rng.bounded(100u)), QStringLiteral("S%1").arg(i));
        SetRoom(s, rooms[int(rng.bounded(3u))]);
        r.sections.back()->AddObject(s);
        r.students.push_back(s);
      }
      for (qint64 n = 1; n <= r.sections.back()->CountContainedObjects(); ++n)
        if (rng.bounded(3u) == 0) r.sections.back()->AddObjectNumToSelection(n);
    }
    SectionSpec spare;
    spare.number = QStringLiteral("99");
    r.unused = page.AddSection(spare, 0, 500);
    const int loose = int(rng.bounded(16u));
    for (int i = 0; i < loose; ++i) {
      StudentSpec spec;
      spec.last = QStringLiteral("L%1").arg(rng.bounded(100u));
      auto s = page.AddLoose(spec, rng.bounded(6u) != 0, 600 + 10 * i, 600);
      SetRoom(s, rooms[int(rng.bounded(3u))]);
      r.students.push_back(s);
    }
    return r;
  }

  static void RunRandomPage(quint32 seed) {
    RandomPage r = MakeRandomPage(seed);
    Page& page = *r.page;
    QRandomGenerator rng(seed * 7919u);
    const int n = int(r.students.size());
    if (n == 0) return;
    std::vector<qvlPlacementRule> candidates;
    const int ruleCount = int(rng.bounded(quint32(n + 1)));
    for (int k = 0; k < ruleCount; ++k) {
      const auto kind = qvlPlacementRule::eKind(rng.bounded(5u));
      std::vector<StudentPtr> members;
      const int size = kind == qvlPlacementRule::kPin || kind == qvlPlacementRule::kOut ? 1 : 2 + int(rng.bounded(3u));
      for (int i = 0; i < size; ++i) {
        auto s = r.students[rng.bounded(quint32(n))];
        if (std::find(members.begin(), members.end(), s) == members.end()) members.push_back(s);
      }
      std::vector<SectionPtr> where;
      if (kind == qvlPlacementRule::kPin || kind == qvlPlacementRule::kOut)
        where.push_back(r.sections[rng.bounded(quint32(r.sections.size()))]);
      auto rule = Rule(kind, members, where);
      if (rule.ShapeProblem().isEmpty()) candidates.push_back(std::move(rule));
    }
    // Who stays put: students in sections not picked, and picked ones
    // pinned to the section they are in.
    std::map<const qvlStudentObject*, const qvlSectionObject*> fixed;
    for (const auto& c : r.sections)
      for (qint64 k = 1; k <= c->CountContainedObjects(); ++k) {
        bool pinnedHere = false;
        for (const auto& rule : candidates)
          pinnedHere |= rule.kind == qvlPlacementRule::kPin &&
                        rule.students[0].id == c->GetStudent(k)->GetStudentID() && rule.sections[0] == c->GetKey();
        if (!c->IsObjectSelected(k) || pinnedHere) fixed[c->GetStudent(k).get()] = c.get();
      }
    const auto byId = [&](qint64 id) {
      for (const auto& s : r.students)
        if (s->GetStudentID() == id) return s;
      return StudentPtr();
    };
    const auto fixedAt = [&](const StudentPtr& s) -> const qvlSectionObject* {
      const auto it = fixed.find(s.get());
      return it == fixed.end() ? nullptr : it->second;
    };
    // A rule the students who stay put break already is left out.
    auto& rules = page.canvas->PlacementRules();
    for (const auto& rule : candidates) {
      std::vector<const qvlSectionObject*> places;
      for (const auto& m : rule.students)
        if (const auto* c = fixedAt(byId(m.id))) places.push_back(c);
      const std::set<const qvlSectionObject*> distinct(places.begin(), places.end());
      const auto* first = fixedAt(byId(rule.students[0].id));
      bool brokenAlready = false;
      switch (rule.kind) {
        case qvlPlacementRule::kApart: brokenAlready = distinct.size() < places.size(); break;
        case qvlPlacementRule::kTogether: brokenAlready = distinct.size() > 1; break;
        case qvlPlacementRule::kOut: brokenAlready = first && first->GetKey() == rule.sections[0]; break;
        case qvlPlacementRule::kPin: brokenAlready = first && first->GetKey() != rule.sections[0]; break;
        case qvlPlacementRule::kFriends: break;
      }
      if (!brokenAlready) rules.Add(rule);
    }
    page.Settle();
    std::map<const qvlStudentObject*, const qvlSectionObject*> before;
    for (const auto& c : r.sections)
      for (qint64 k = 1; k <= c->CountContainedObjects(); ++k) before[c->GetStudent(k).get()] = c.get();

    qvlAutoDistribute command(*page.canvas, false, page.canvas->LastWidth());
    qvlAutoDistributeOptions options = r.fill == SectionFiller::kFillHomeRoom
                                           ? qvlHomeRoomMove::Options(*page.canvas, QStringLiteral("HR"))
                                           : qvlAutoDistributeOptions{};
    if (r.fill != SectionFiller::kFillHomeRoom) {
      options.fillType = r.fill;
      options.sections = r.sections;
    }
    options.random = SectionFiller::SeededRandom(seed);
    const auto result = command.Run(options);
    QCOMPARE(int(result.outcome), int(qvlAutoDistribute::kDone));
    page.VerifyEveryStudentOnce();

    std::map<const qvlStudentObject*, const qvlSectionObject*> after;
    for (const auto& c : r.sections)
      for (qint64 k = 1; k <= c->CountContainedObjects(); ++k) after[c->GetStudent(k).get()] = c.get();
    const auto at = [&](const qvlRuleStudent& rs) -> const qvlSectionObject* {
      for (const auto& s : r.students)
        if (s->GetStudentID() == rs.id) {
          const auto it = after.find(s.get());
          return it == after.end() ? nullptr : it->second;
        }
      return nullptr;
    };
    std::set<qint64> leftIds;
    for (const auto& s : result.leftovers) leftIds.insert(s->GetStudentID());
    // Every student left out is in the leftover group, and nobody else is.
    if (result.leftoverGroup) {
      QCOMPARE(qint64(result.leftovers.size()), result.leftoverGroup->CountContainedObjects());
    } else {
      QVERIFY(result.leftovers.empty());
    }
    // Nobody who stayed put moved.
    for (const auto& [student, section] : fixed) QCOMPARE(after[student], section);
    // The maxima hold (auto-distribute never fills beyond them) in the fills
    // that keep them.
    if (r.fill != SectionFiller::kFillHomeRoom)
      for (const auto& c : r.sections)
        if (c->MaxEnrollmentIsValid()) {
          qint64 newcomers = 0, held = 0;
          for (qint64 k = 1; k <= c->CountContainedObjects(); ++k)
            (before[c->GetStudent(k).get()] == c.get() ? held : newcomers) += 1;
          QVERIFY(newcomers == 0 || held + newcomers <= c->CountAllSlots());
        }
    for (const auto& rule : rules.Rules()) {
      switch (rule.kind) {
        case qvlPlacementRule::kApart: {
          std::set<const qvlSectionObject*> seen;
          for (const auto& s : rule.students)
            if (const auto* c = at(s)) QVERIFY2(seen.insert(c).second, "keep apart broken");
          break;
        }
        case qvlPlacementRule::kTogether: {
          std::set<const qvlSectionObject*> seen;
          bool anyLeft = false, anyPlacedByFill = false;
          for (const auto& s : rule.students) {
            if (const auto* c = at(s)) seen.insert(c);
            anyLeft |= leftIds.count(s.id) > 0;
          }
          QVERIFY2(seen.size() <= 1, "keep together broken");
          // A set the fill left out went whole: none of its members that
          // the fill took is in a section.
          for (const auto& s : rule.students)
            for (const auto& st : r.students)
              if (st->GetStudentID() == s.id && !fixedAt(st) && at(s)) anyPlacedByFill = true;
          QVERIFY2(!(anyLeft && anyPlacedByFill), "keep-together set split");
          break;
        }
        case qvlPlacementRule::kPin: {
          // In its section, reported left out, or never taken (a loose
          // student not selected stays loose).
          const auto* c = at(rule.students[0]);
          bool loose = false;
          for (const auto& st : r.students)
            if (st->GetStudentID() == rule.students[0].id) loose = !c && !page.canvas->IsStudentContained(st.get());
          QVERIFY2((c && c->GetKey() == rule.sections[0]) || leftIds.count(rule.students[0].id) || loose, "pin broken");
          break;
        }
        case qvlPlacementRule::kOut:
          if (const auto* c = at(rule.students[0])) QVERIFY2(!rule.sections.contains(c->GetKey()), "keep out broken");
          break;
        case qvlPlacementRule::kFriends: break;
      }
    }
  }

  // What a fill did: each section's rows and the leftovers, as names.
  static QStringList Outcome(quint32 seed, bool withRules) {
    RandomPage r = MakeRandomPage(seed);
    Page& page = *r.page;
    if (withRules) {
      for (const auto& s : r.students) {
        page.canvas->PlacementRules().Add(Rule(qvlPlacementRule::kOut, {s}, {r.unused}));
        page.canvas->PlacementRules().Add(Rule(qvlPlacementRule::kFriends, {s, r.students.front()}));
      }
    }
    page.Settle();
    qvlAutoDistributeOptions options;
    if (r.fill == SectionFiller::kFillHomeRoom) {
      options = qvlHomeRoomMove::Options(*page.canvas, QStringLiteral("HR"));
    } else {
      options.fillType = r.fill;
      options.sections = r.sections;
      options.balancingFields = {QStringLiteral("GENDER")};
    }
    options.random = SectionFiller::SeededRandom(seed);
    qvlAutoDistribute command(*page.canvas, false, page.canvas->LastWidth());
    const auto result = command.Run(options);
    QStringList out;
    for (const auto& c : r.sections) {
      QStringList rows;
      for (qint64 k = 1; k <= c->CountContainedObjects(); ++k)
        rows << QString::number(c->GetStudent(k)->GetStudentID());
      out << rows.join(QLatin1Char(','));
    }
    QStringList left;
    for (const auto& s : result.leftovers) left << QString::number(s->GetStudentID());
    out << left.join(QLatin1Char(','));
    return out;
  }
};

QVL_TEST_CLASS(FillRulesTest)
#include "tst_FillRules.moc"
