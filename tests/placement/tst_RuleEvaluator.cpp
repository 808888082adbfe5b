// The rule evaluator: hand-worked answers for one student and one section,
// and, on random runs and random move sequences, every answer compared with
// a plain reading of the rules (docs/placement-rules.md) worked out afresh
// after each step, and with a new evaluator built from the placement then.

#include "CommandFixtures.h"
#include "TestRunner.h"
#include "qvlPlacementRules.h"
#include "qvlRuleEvaluator.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <set>

namespace {

using Ev = qvlRuleEvaluator;
using Rule = qvlRuleEvaluator::Rule;
// Compare counts its section loop up from N, so it visits "none" and then each section only as
// long as kNone lies directly below 0. The check table also uses N to mean "no partner".
constexpr int N = qvlRuleEvaluator::kNone;
constexpr auto kApart = qvlPlacementRule::kApart;
constexpr auto kTogether = qvlPlacementRule::kTogether;
constexpr auto kPin = qvlPlacementRule::kPin;
constexpr auto kOut = qvlPlacementRule::kOut;
constexpr auto kFriends = qvlPlacementRule::kFriends;

Rule R(qvlPlacementRule::eKind kind, std::vector<int> students, std::vector<int> sections = {}) {
  Rule r;
  r.kind = kind;
  r.students = std::move(students);
  r.sections = std::move(sections);
  return r;
}

// The rules read plainly, from scratch, on a placement.
struct Plain {
  // Compare uses a rule's index here as the evaluator's own rule number. That holds only while the
  // evaluator drops none of them, so these rules must name students and sections inside the run.
  std::vector<Rule> rules;
  // Indexed by student: the section that student sits in, or N when unplaced.
  std::vector<int> at;

  // A rule too small to mean anything breaks nothing, refuses nothing and counts as no friend
  // request. Examples are an apart rule with one student or a keep-out with an empty section list.
  bool Effective(const Rule& r) const {
    switch (r.kind) {
      case kApart:
      case kTogether:
      case kFriends: return r.students.size() >= 2;
      case kPin: return r.students.size() == 1 && r.sections.size() == 1;
      case kOut: return r.students.size() == 1 && !r.sections.empty();
    }
    return false;
  }
  bool Broken(const Rule& r) const {
    if (!Effective(r)) return false;
    switch (r.kind) {
      case kApart:
        // Testing only the first of the pair against N is enough, since the second must equal it
        // to count. With students at {0, 0, 1} the first pair already breaks the rule; with {N, N}
        // nothing is shared.
        for (size_t i = 0; i < r.students.size(); ++i)
          for (size_t j = i + 1; j < r.students.size(); ++j)
            if (at[r.students[i]] != N && at[r.students[i]] == at[r.students[j]]) return true;
        return false;
      case kTogether: {
        // Counts the distinct sections in use, ignoring unplaced students: places {1, N, 1} give
        // one section and hold, {1, 2} give two and break the rule.
        std::set<int> used;
        for (int s : r.students)
          if (at[s] != N) used.insert(at[s]);
        return used.size() > 1;
      }
      // An unplaced student breaks a pin, because N differs from the pinned section. The second
      // test is for a pin to N, which stays broken even when the student is unplaced and both
      // sides are equal.
      case kPin: return at[r.students[0]] != r.sections[0] || r.sections[0] == N;
      case kOut:
        // Unlike a pin, a keep-out is not broken by an unplaced student.
        return at[r.students[0]] != N && std::count(r.sections.begin(), r.sections.end(), at[r.students[0]]) > 0;
      case kFriends: return false;
    }
    return false;
  }
  // Works out whom a violation should name, taking for granted that the rule is broken: for a pin
  // or keep-out it returns the student without looking at the placement.
  std::vector<int> Breakers(const Rule& r) const {
    std::vector<int> who;
    for (int s : r.students) {
      if (r.kind == kApart) {
        bool shares = false;
        // Only students who really share a section are named: an apart rule over places {0, 0, 1}
        // names the first two and leaves out the third.
        for (int o : r.students) shares = shares || (o != s && at[s] != N && at[o] == at[s]);
        if (shares) who.push_back(s);
      } else if (r.kind == kTogether) {
        // When a together rule is split, no side counts as the wrong one, so all placed members
        // are named and the unplaced ones left out.
        if (at[s] != N) who.push_back(s);
      } else {
        who.push_back(s);
      }
    }
    return who;
  }
  bool Met(const Rule& r) const {
    // The first student listed is the one asking. An unplaced asker is turned away here, or an
    // equally unplaced friend would match as N == N.
    if (r.kind != kFriends || !Effective(r) || at[r.students[0]] == N) return false;
    // One friend in the asker's section is enough; the others may sit anywhere.
    for (size_t i = 1; i < r.students.size(); ++i)
      if (at[r.students[i]] == at[r.students[0]]) return true;
    return false;
  }
  // Whether rule r forbids student s in section c, others where they are.
  bool Refuses(const Rule& r, int s, int c) const {
    // Going to no section is never refused, and a rule does not bind a student it does not name.
    // The cases below read only the other students' places, so where s sits now has no influence.
    if (!Effective(r) || c == N || std::count(r.students.begin(), r.students.end(), s) == 0) return false;
    switch (r.kind) {
      case kApart:
        for (int o : r.students)
          if (o != s && at[o] == c) return true;
        return false;
      case kTogether:
        // One placed partner outside c is enough to refuse. If two partners already sit in
        // sections 0 and 1, the student is therefore refused everywhere.
        for (int o : r.students)
          if (o != s && at[o] != N && at[o] != c) return true;
        return false;
      // A pin to N refuses every real section, since c is not N by this point.
      case kPin: return c != r.sections[0];
      case kOut: return std::count(r.sections.begin(), r.sections.end(), c) > 0;
      case kFriends: return false;
    }
    return false;
  }
};

// Draws rules whose students and sections all lie inside the run, so that rule numbers stay the
// same in the evaluator and in Plain. Some are drawn without effect on purpose.
std::vector<Rule> RandomRules(QRandomGenerator& rng, int n, int m) {
  std::vector<Rule> rules;
  // bounded excludes its limit, so this gives 0 to n rules; a run without rules is tested too.
  const int count = int(rng.bounded(1u + quint32(n)));
  for (int k = 0; k < count; ++k) {
    Rule r;
    // The draw is 0 to 4, so the cast reaches each kind only while the five enumerators hold
    // exactly those values.
    r.kind = qvlPlacementRule::eKind(rng.bounded(5u));
    std::vector<int> pool(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) pool[size_t(i)] = i;
    // A Fisher-Yates shuffle. Taking the front of the shuffled pool below then gives distinct
    // students, so no random rule names one twice; aStudentNamedTwiceCountsOnce covers that case.
    for (int i = n - 1; i > 0; --i) std::swap(pool[size_t(i)], pool[rng.bounded(quint32(i + 1))]);
    size_t size = 1;
    if (r.kind == kApart || r.kind == kTogether || r.kind == kFriends)
      size = std::min<size_t>(size_t(n), 1 + rng.bounded(4u));  // one now and then: no effect
    r.students.assign(pool.begin(), pool.begin() + std::ptrdiff_t(size));
    // About one pin in eight points to N, the pin that can never be satisfied.
    if (r.kind == kPin) r.sections.push_back(rng.bounded(8u) == 0 ? N : int(rng.bounded(quint32(m))));
    // Each section is listed with a chance of one in three. The list may stay empty, which makes
    // the keep-out ineffective.
    if (r.kind == kOut)
      for (int c = 0; c < m; ++c)
        if (rng.bounded(3u) == 0) r.sections.push_back(c);
    r.source = k;
    rules.push_back(std::move(r));
  }
  return rules;
}

int RandomSection(QRandomGenerator& rng, int m) { return rng.bounded(4u) == 0 ? N : int(rng.bounded(quint32(m))); }

// Every answer of ev against the plain reading of the same rules.
void Compare(const Ev& ev, const Plain& plain) {
  // Comes first because the later answers mean little if the two sides disagree on where the
  // students sit.
  QCOMPARE(ev.Assignment(), plain.at);
  int broken = 0, met = 0, requests = 0;
  std::vector<int> perStudent(plain.at.size(), 0);
  for (size_t r = 0; r < plain.rules.size(); ++r) {
    const Rule& rule = plain.rules[r];
    const bool b = plain.Broken(rule);
    QCOMPARE(ev.IsBroken(int(r)), b);
    broken += b ? 1 : 0;
    // A broken rule counts for every student it names, not just for those Breakers would list. An
    // unplaced member of a split together rule gets one as well.
    if (b)
      for (int s : rule.students) ++perStudent[size_t(s)];
    if (rule.kind == kFriends && plain.Effective(rule)) {
      ++requests;
      QCOMPARE(ev.IsFriendRequestMet(int(r)), plain.Met(rule));
      met += plain.Met(rule) ? 1 : 0;
    }
  }
  QCOMPARE(ev.BrokenCount(), broken);
  QCOMPARE(ev.FriendRequests(), requests);
  QCOMPARE(ev.FriendRequestsMet(), met);
  for (size_t s = 0; s < plain.at.size(); ++s) QCOMPARE(ev.BrokenRulesOfStudent(int(s)), perStudent[s]);
  const auto violations = ev.Violations();
  QCOMPARE(int(violations.size()), broken);
  // The names are sorted on both sides, so the order in which the evaluator lists the students is
  // left open.
  for (const auto& v : violations) {
    auto who = v.students;
    std::sort(who.begin(), who.end());
    auto expected = plain.Breakers(plain.rules[size_t(v.rule)]);
    std::sort(expected.begin(), expected.end());
    QCOMPARE(who, expected);
  }
  // May each student go to each section (and to none)?
  for (int s = 0; s < int(plain.at.size()); ++s)
    for (int c = N; c < ev.SectionCount(); ++c) {
      // The student's own place does not count.
      Plain without = plain;
      without.at[size_t(s)] = N;
      bool refused = false;
      for (const Rule& rule : plain.rules) refused = refused || without.Refuses(rule, s, c);
      const auto verdict = ev.Check(s, c);
      QCOMPARE(!verdict.allowed, refused);
      if (!verdict.allowed) {
        // Several rules may refuse the same move. Any of them is accepted as the named one,
        // provided that it really refuses by the plain reading.
        QVERIFY(without.Refuses(plain.rules[size_t(verdict.rule)], s, c));
        QCOMPARE(verdict.kind, plain.rules[size_t(verdict.rule)].kind);
      }
    }
}

}  // namespace

// Qt Test runs each private slot as a test of its own, with check fed row by row from check_data.
// The first tests use small cases worked by hand, movesMatchThePlainReading uses random ones, and
// the last two go through a canvas page and qvlRulePageModel.
class RuleEvaluatorTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void check_data() {
    // Five students, three sections. Students 0 and 1 sit in section 0,
    // student 2 in section 1, students 3 and 4 in none.
    QTest::addColumn<int>("rule");  // which of the rules below alone is in force
    QTest::addColumn<int>("student");
    QTest::addColumn<int>("section");
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<int>("partner");
    QTest::addColumn<int>("where");  // the verdict's section
    QTest::newRow("apart: partner there") << 0 << 3 << 0 << false << 0 << 0;
    QTest::newRow("apart: partner elsewhere") << 0 << 3 << 1 << true << N << N;
    // Student 0 already sits in section 0, yet the refusal names student 1, the other one there.
    QTest::newRow("apart: own place does not count") << 0 << 0 << 0 << false << 1 << 0;
    QTest::newRow("apart: nowhere is always allowed") << 0 << 1 << N << true << N << N;
    // The verdict's section is where the partner sits, 1, and not the section asked for, 2.
    QTest::newRow("together: placed partner elsewhere") << 1 << 3 << 2 << false << 2 << 1;
    QTest::newRow("together: with the placed partner") << 1 << 3 << 1 << true << N << N;
    QTest::newRow("together: unplaced partner binds nothing") << 2 << 3 << 2 << true << N << N;
    // For a pin the verdict gives the pinned section, 2, although 0 was asked for; no other
    // student is involved, so the partner is N.
    QTest::newRow("pin: other section") << 3 << 4 << 0 << false << N << 2;
    QTest::newRow("pin: its section") << 3 << 4 << 2 << true << N << N;
    QTest::newRow("pin outside the run: nowhere") << 4 << 4 << 2 << false << N << N;
    QTest::newRow("out: kept out") << 5 << 4 << 1 << false << N << 1;
    QTest::newRow("out: other section") << 5 << 4 << 0 << true << N << N;
    QTest::newRow("friends never refuse") << 6 << 3 << 2 << true << N << N;
  }
  void check() {
    QFETCH(int, rule);
    QFETCH(int, student);
    QFETCH(int, section);
    QFETCH(bool, allowed);
    QFETCH(int, partner);
    QFETCH(int, where);
    // The table's rule column is an index into this list, so reordering it changes what the rows
    // test.
    const std::vector<Rule> all{R(kApart, {3, 0, 1}), R(kTogether, {3, 2}), R(kTogether, {3, 4}),  R(kPin, {4}, {2}),
                                R(kPin, {4}, {N}),    R(kOut, {4}, {1, 2}), R(kFriends, {3, 0, 1})};
    // Only the chosen rule is handed over, so a refusal must name rule 0 whatever its index in the
    // list above.
    Ev ev(5, 3, {all[size_t(rule)]}, {0, 0, 1, N, N});
    const auto v = ev.Check(student, section);
    QCOMPARE(v.allowed, allowed);
    if (!allowed) {
      QCOMPARE(v.rule, 0);
      QCOMPARE(v.kind, all[size_t(rule)].kind);
      QCOMPARE(v.partner, partner);
      QCOMPARE(v.section, where);
    }
  }

  void checkAllMovesASet() {
    // 0 and 1 kept together and 1 and 2 apart; 3 sits in section 1.
    Ev ev(4, 2, {R(kTogether, {0, 1}), R(kApart, {1, 2}), R(kApart, {0, 3})}, {N, N, N, 1});
    QVERIFY(ev.CheckAll({0, 1}, 0).allowed);
    // Rule 2 keeps 0 apart from 3, who sits in section 1, so moving the pair there is refused
    // because of a student outside the set.
    const auto withThree = ev.CheckAll({0, 1}, 1);
    QVERIFY(!withThree.allowed);
    QCOMPARE(withThree.partner, 3);
    // Two of the moved students may not share the section.
    const auto inside = ev.CheckAll({0, 1, 2}, 0);
    QVERIFY(!inside.allowed);
    QCOMPARE(inside.rule, 1);
    // A set member placed elsewhere binds the rest only when it is not moved too.
    ev.Move(0, 1);
    // Student 0 now sits in section 1, so student 1 may not go to section 0 alone. Moving both
    // keeps them together and also takes 0 away from 3.
    QVERIFY(!ev.Check(1, 0).allowed);
    QVERIFY(ev.CheckAll({1, 0}, 0).allowed);
  }

  void togetherUnitIsTransitive() {
    Ev ev(6, 1, {R(kTogether, {4, 1}), R(kTogether, {1, 3}), R(kApart, {3, 5}), R(kTogether, {0, 2})}, {});
    // 3 is tied to 1 and 1 to 4, so all three form a unit. The student asked about comes first and
    // the rest follow in ascending order. The apart rule with 5 adds nobody.
    QCOMPARE(ev.TogetherUnit(3), (std::vector<int>{3, 1, 4}));
    QCOMPARE(ev.TogetherUnit(5), (std::vector<int>{5}));
    QCOMPARE(ev.TogetherUnit(2), (std::vector<int>{2, 0}));
  }

  void rulesOutsideTheRunAreDropped() {
    // With two students and one section, student 7 and section 3 do not exist. Just the last rule
    // stays, and it is broken as both students sit in section 0.
    Ev ev(2, 1, {R(kApart, {0, 7}), R(kPin, {0}, {3}), R(kApart, {0, 1})}, {0, 0});
    QCOMPARE(int(ev.Rules().size()), 1);
    QCOMPARE(ev.BrokenCount(), 1);
  }

  void aStudentNamedTwiceCountsOnce() {
    // One student kept apart from itself breaks nothing and binds nothing.
    Ev ev(2, 2, {R(kApart, {1, 1}), R(kTogether, {0, 0, 1})}, {N, 0});
    QCOMPARE(ev.BrokenCount(), 0);
    // The repeated 0 is dropped from the list. The together rule is still at index 1, so the apart
    // rule before it was kept, though without effect.
    QCOMPARE(ev.Rules()[1].students, (std::vector<int>{0, 1}));
    QVERIFY(ev.Check(1, 0).allowed);
    QVERIFY(!ev.Check(0, 1).allowed);
    QCOMPARE(int(ev.RulesOf(0).size()), 1);
  }

  void movesMatchThePlainReading() {
    // The seed fixes the whole run, so the seed and step in a failure message are enough to repeat
    // it.
    for (quint32 seed = 1; seed <= 150; ++seed) {
      QRandomGenerator rng(seed);
      const int n = 2 + int(rng.bounded(9u));
      const int m = 1 + int(rng.bounded(4u));
      Plain plain;
      plain.rules = RandomRules(rng, n, m);
      plain.at.resize(size_t(n));
      for (int& a : plain.at) a = RandomSection(rng, m);
      Ev ev(n, m, plain.rules, plain.at);
      Compare(ev, plain);
      // A failing QCOMPARE inside Compare only leaves Compare, not this test, so the failure has
      // to be looked for here to stop and report the seed.
      if (QTest::currentTestFailed()) QFAIL(qPrintable(QStringLiteral("seed %1 at the start").arg(seed)));
      for (int step = 0; step < 25; ++step) {
        const int a = int(rng.bounded(quint32(n)));
        if (rng.bounded(3u) == 0) {
          const int b = int(rng.bounded(quint32(n)));
          // a and b may be the same student or share a section; the swap must then change nothing.
          ev.Swap(a, b);
          std::swap(plain.at[size_t(a)], plain.at[size_t(b)]);
        } else {
          const int c = RandomSection(rng, m);
          // Asked before the move, because the verdict is about the placement as it stands now.
          const auto verdict = ev.Check(a, c);
          ev.Move(a, c);
          plain.at[size_t(a)] = c;
          // A refusing rule is broken once the move is made anyway.
          if (!verdict.allowed) QVERIFY(ev.IsBroken(verdict.rule));
        }
        Compare(ev, plain);
        if (QTest::currentTestFailed()) QFAIL(qPrintable(QStringLiteral("seed %1 step %2").arg(seed).arg(step)));
        // The same answers from an evaluator built on the placement now.
        const Ev fresh(n, m, plain.rules, plain.at);
        // ev has been carried along through all the moves so far, while fresh counted from
        // nothing; a difference means that a move left a count stale.
        QCOMPARE(fresh.BrokenCount(), ev.BrokenCount());
        QCOMPARE(fresh.FriendRequestsMet(), ev.FriendRequestsMet());
        QCOMPARE(fresh.Violations().size(), ev.Violations().size());
      }
    }
  }

  void deletedStudentsRulesSleepUntilUndeleted() {
    Placement::Page page;
    page.AddSection(QStringLiteral("1"), QStringLiteral("5"));
    auto ana = page.AddLoose(QStringLiteral("Diaz"));
    auto bo = page.AddLoose(QStringLiteral("Lee"));
    qvlPlacementRule apart;
    apart.kind = kApart;
    apart.students = {{ana->GetStudentID(), {}}, {bo->GetStudentID(), {}}};
    page.canvas->PlacementRules().Add(apart);
    // A new model is built for each check, so each one reads the canvas as it is at that moment.
    QCOMPARE(int(qvlRulePageModel(*page.canvas, 1).Evaluator().Rules().size()), 1);
    page.canvas->DeleteObject(1, bo.get(), zelk_IG_Canvas::kDoNotNotify);
    page.canvas->AddStudentToDeletedStudents(bo);
    QVERIFY(!apart.IsActive(page.canvas->HeldStudentIDs()));
    QCOMPARE(int(qvlRulePageModel(*page.canvas, 1).Evaluator().Rules().size()), 0);
    // The document keeps the rule while its student is deleted; only the evaluator goes without
    // it. That is why it works again after the undelete with no need to add it anew.
    QCOMPARE(page.canvas->PlacementRules().Count(), 1);
    QVERIFY(page.canvas->RemoveFromDeletedStudents(bo.get()));
    page.canvas->AddStudent(bo, zelk_IG_Canvas::kDoNotNotify);
    QVERIFY(apart.IsActive(page.canvas->HeldStudentIDs()));
    QCOMPARE(int(qvlRulePageModel(*page.canvas, 1).Evaluator().Rules().size()), 1);
  }

  void pageModelNamesTheRule() {
    // On a page: Ana Diaz in ENG.2; Bo Lee loose, kept apart from her.
    Placement::Page page;
    auto one = page.AddSection(QStringLiteral("1"), QStringLiteral("5"));
    auto two = page.AddSection(QStringLiteral("2"), QStringLiteral("5"), 300);
    Placement::StudentSpec spec;
    spec.last = QStringLiteral("Diaz");
    spec.first = QStringLiteral("Ana");
    auto ana = page.NewStudent(spec);
    two->AddObject(ana);
    spec.last = QStringLiteral("Lee");
    spec.first = QStringLiteral("Bo");
    auto bo = page.AddLoose(spec);
    qvlPlacementRule apart;
    apart.kind = kApart;
    apart.students = {{bo->GetStudentID(), QStringLiteral("11")}, {ana->GetStudentID(), QStringLiteral("12")}};
    qvlPlacementRule elsewhere;  // names a student of no page: inactive
    elsewhere.kind = kApart;
    elsewhere.students = {{ana->GetStudentID(), {}}, {999, {}}};
    // The inactive rule is added first on purpose: the active one is then number 1 in the document
    // but 0 in the evaluator, and DocumentRule has to translate between the two.
    page.canvas->PlacementRules().Add(elsewhere);
    page.canvas->PlacementRules().Add(apart);

    qvlRulePageModel model(*page.canvas, 1);
    QCOMPARE(int(model.Students().size()), 2);
    QCOMPARE(int(model.Evaluator().Rules().size()), 1);
    QCOMPARE(model.DocumentRule(0), 1);
    const int b = model.StudentIndex(bo.get());
    QCOMPARE(model.Evaluator().SectionOf(model.StudentIndex(ana.get())), model.SectionIndex(two.get()));
    QVERIFY(model.Evaluator().Check(b, model.SectionIndex(one.get())).allowed);
    const auto verdict = model.Evaluator().Check(b, model.SectionIndex(two.get()));
    // The text names the partner and the section she sits in, both taken from the verdict.
    QCOMPARE(model.RefusalText(b, verdict), QStringLiteral("Keep apart: Ana Diaz is already in ENG.2"));
  }
};

// A Q_OBJECT class defined in a .cpp file needs its generated moc code included at the end, as
// below.
QVL_TEST_CLASS(RuleEvaluatorTest)
#include "tst_RuleEvaluator.moc"
