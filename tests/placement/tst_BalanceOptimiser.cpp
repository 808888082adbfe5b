// The balance score and the optimiser over plain arrays: the score's counts,
// shares, spreads and friend requests against figures worked out by hand;
// its move-by-move updates against a score built afresh; and, on seeded
// random problems, that no optimisation moves a kept student, splits a set,
// overfills a section or breaks matching, that the score never gets worse,
// and that one seed gives one result.

#include "TestRunner.h"
#include "qvlBalanceOptimiser.h"

#include <QTest>

#include <algorithm>
#include <random>

namespace {

// Sections of equal seats without a maximum; values per student, one field.
qvlBalanceProblem OneField(int sections, const std::vector<int>& section, const std::vector<int>& values, int codes) {
  qvlBalanceProblem p;
  p.sectionCount = sections;
  p.seats.assign(size_t(sections), 1.0);
  p.capacity.assign(size_t(sections), -1);
  p.section = section;
  p.movable.assign(section.size(), 1);
  p.fieldCount = 1;
  p.valueCount = {codes};
  p.values = values;
  return p;
}

// A seeded random problem: some sections with a maximum, house-like
// matching, sets, kept students and friend requests.
qvlBalanceProblem RandomProblem(uint32_t seed) {
  std::mt19937 g(seed);
  qvlBalanceProblem p;
  const int sections = 2 + int(g() % 5), n = 10 + int(g() % 50);
  p.sectionCount = sections;
  p.fieldCount = 2;
  p.valueCount = {2, 3};
  for (int s = 0; s < sections; ++s) {
    p.capacity.push_back(g() % 2 ? -1 : 4 + int(g() % 12));
    p.seats.push_back(1.0);
  }
  p.fits = {std::vector<char>(size_t(sections), 1), std::vector<char>(size_t(sections), 0)};
  for (int s = 0; s < sections; s += 2) p.fits[1][size_t(s)] = 1;
  for (int i = 0; i < n; ++i) {
    p.section.push_back(int(g() % uint32_t(sections)));
    p.movable.push_back(g() % 8 ? 1 : 0);
    p.values.push_back(int(g() % 2));
    p.values.push_back(g() % 7 ? int(g() % 3) : -1);
    // Class 1 fits only even sections; a student outside them starts there
    // anyway (the optimiser must not move it to another odd one).
    p.fitClass.push_back(int(g() % 3 == 0));
  }
  for (int k = 0; k + 2 < n && k < 9; k += 3) p.units.push_back({k, k + 1, k + 2});
  p.friends.resize(size_t(n));
  for (int i = 0; i < n; ++i)
    if (g() % 2) p.friends[size_t(i)] = {int(g() % uint32_t(n)), int(g() % uint32_t(n))};
  return p;
}

// The same problem with friend requests a hidden grouping meets: every
// student asks for one to three others of its group (groups of five), so
// that the optimiser's seating of friends together has groups to find.
qvlBalanceProblem ClusteredFriends(uint32_t seed) {
  auto p = RandomProblem(seed);
  std::mt19937 g(seed * 7919u);
  const int n = p.StudentCount();
  for (int i = 0; i < n; ++i) {
    const int first = i - i % 5, size = std::min(5, n - first);
    p.friends[size_t(i)].clear();
    if (size < 2) continue;
    for (int k = 1 + int(g() % 3); k > 0; --k) p.friends[size_t(i)].push_back(first + int(g() % uint32_t(size)));
  }
  return p;
}

// A grade built from a hidden placement in which every section holds the same
// mix and every student's friends sit in its own section, dealt out in a
// scrambled order; two fields.
qvlBalanceProblem HiddenFriendGroups(int sections, int perSection, uint32_t seed) {
  std::mt19937 g(seed);
  qvlBalanceProblem p;
  p.sectionCount = sections;
  p.seats.assign(size_t(sections), 1.0);
  p.capacity.assign(size_t(sections), -1);
  p.fieldCount = 2;
  p.valueCount = {2, 3};
  const int n = sections * perSection;
  // Student i belongs to hidden section i % sections and has the mix's
  // values of row i / sections.
  for (int i = 0; i < n; ++i) {
    const int row = i / sections;
    p.values.push_back(row % 2);
    p.values.push_back(row % 3);
    p.movable.push_back(1);
  }
  std::vector<int> order(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) order[size_t(i)] = i;
  std::shuffle(order.begin(), order.end(), g);
  p.section.assign(size_t(n), 0);
  for (int k = 0; k < n; ++k) p.section[size_t(order[size_t(k)])] = k % sections;
  p.friends.assign(size_t(n), {});
  for (int i = 0; i < n; ++i)
    for (int k = 1 + int(g() % 3); k > 0; --k) {
      const int row = int(g() % uint32_t(perSection));
      const int j = row * sections + i % sections;
      if (j != i) p.friends[size_t(i)].push_back(j);
    }
  return p;
}

// Students placed who asked for someone, and of those, students sharing a
// section with one they asked for, counted straight from the placement.
std::pair<int, int> FriendsByCount(const qvlBalanceProblem& p, const std::vector<int>& placement) {
  int asked = 0, met = 0;
  for (int i = 0; i < p.StudentCount(); ++i) {
    if (placement[size_t(i)] < 0) continue;
    bool named = false, shares = false;
    for (const int j : p.friends[size_t(i)]) {
      if (j < 0 || j >= p.StudentCount() || j == i) continue;
      named = true;
      shares = shares || placement[size_t(j)] == placement[size_t(i)];
    }
    asked += named;
    met += shares;
  }
  return {asked, met};
}

}  // namespace

class tst_BalanceOptimiser : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Two sections of equal seats, six students, values a a a a b b placed
  // [a a a b | a b]: counts a 3/1, b 1/1; shares a 2/2, b 1/1; spreads 2 and
  // 0; cost: sizes 4/2 against 3/3 (out of band by 1 each, squared, times
  // 4) + a out of band by 1 twice = 8 + 2 = 10.
  void scoreByHand() {
    const auto p = OneField(2, {0, 0, 0, 1, 0, 1}, {0, 0, 0, 0, 1, 1}, 2);
    qvlBalanceScore score(p, p.section);
    QCOMPARE(score.Count(0, 0, 0), 3);
    QCOMPARE(score.Count(0, 0, 1), 1);
    QCOMPARE(score.Count(0, 1, 0), 1);
    QCOMPARE(score.Share(0, 0, 1), 2.0);
    QCOMPARE(score.Spread(0, 0), 2);
    QCOMPARE(score.Spread(0, 1), 0);
    QCOMPARE(score.Cost(), 10.0);
    const auto summary = score.Summarise();
    QCOMPARE(summary.pairs, 2);
    QCOMPARE(summary.evenPairs, 1);
    QCOMPARE(summary.worstSpread, std::vector<int>{2});
    // Student 0 to section 1: sizes 3/3, a 2/2: everything in band.
    QCOMPARE(score.Move(0, 1), -10.0);
    QCOMPARE(score.Cost(), 0.0);
  }

  // Seats 10 and 30 (both with a maximum): a value of 8 has shares 2 and 6;
  // counts 4 and 4 lie 2 from their shares, so the spread is 2.
  void spreadByShareWhenSeatsDiffer() {
    auto p = OneField(2, {0, 0, 0, 0, 1, 1, 1, 1}, std::vector<int>(8, 0), 1);
    p.seats = {10, 30};
    p.capacity = {10, 30};
    qvlBalanceScore score(p, p.section);
    QVERIFY(!score.EqualSeats());
    QCOMPARE(score.Share(0, 0, 0), 2.0);
    QCOMPARE(score.Spread(0, 0), 2);
    score.Move(0, 1);
    score.Move(1, 1);
    QCOMPARE(score.Spread(0, 0), 0);
  }

  // Friend requests: 0 asks for 1 or 2, 3 asks for 0, 4 asks for nobody.
  void friendsByHand() {
    auto p = OneField(2, {0, 1, 1, 1, 0}, {0, 0, 0, 0, 0}, 1);
    p.friends = {{1, 2, 2}, {}, {}, {0}, {}};
    qvlBalanceScore score(p, p.section);
    QCOMPARE(score.FriendsAsked(), 2);
    QCOMPARE(score.FriendsMet(), 0);
    score.Move(0, 1);  // 0 joins 1 and 2, and 3 joins 0
    QCOMPARE(score.FriendsMet(), 2);
    score.Move(3, 0);
    QCOMPARE(score.FriendsMet(), 1);
    QVERIFY(score.FriendMet(0));
    QVERIFY(!score.FriendMet(3));
  }

  // Every change Move reports equals the change of a score built afresh on
  // the new placement.
  void movesAgreeWithAFreshScore() {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
      const auto p = RandomProblem(seed);
      qvlBalanceScore score(p, p.section);
      std::mt19937 g(seed);
      for (int step = 0; step < 50; ++step) {
        const int i = int(g() % uint32_t(p.StudentCount())), to = int(g() % uint32_t(p.sectionCount));
        const double before = score.Cost();
        const double delta = score.Move(i, to);
        const qvlBalanceScore fresh(p, score.Placement());
        QVERIFY2(std::abs(fresh.Cost() - (before + delta)) < 1e-6, qPrintable(QString::number(seed)));
        QCOMPARE(fresh.FriendsMet(), score.FriendsMet());
        const auto [asked, met] = FriendsByCount(p, score.Placement());
        QCOMPARE(score.FriendsAsked(), asked);
        QCOMPARE(score.FriendsMet(), met);
        QCOMPARE(fresh.Summarise(), score.Summarise());
      }
    }
  }

  void optimisationKeepsEveryLimit() {
    for (uint32_t run = 1; run <= 80; ++run) {
      // Runs 41-80: the same problems with friend requests in groups.
      const uint32_t seed = run <= 40 ? run : run - 40;
      const auto p = run <= 40 ? RandomProblem(seed) : ClusteredFriends(seed);
      const auto r = qvlOptimiseBalance(p, {seed, 3000}, nullptr);
      const QString at = QStringLiteral("run %1").arg(run);
      QVERIFY2(r.costAfter <= r.costBefore + 1e-9, qPrintable(at));
      std::vector<int> before(size_t(p.sectionCount), 0), after(size_t(p.sectionCount), 0);
      for (int i = 0; i < p.StudentCount(); ++i) {
        ++before[size_t(p.section[size_t(i)])];
        ++after[size_t(r.placement[size_t(i)])];
        if (r.placement[size_t(i)] == p.section[size_t(i)]) continue;
        QVERIFY2(p.movable[size_t(i)], qPrintable(at));
        QVERIFY2(p.Fits(i, r.placement[size_t(i)]), qPrintable(at));
      }
      for (int s = 0; s < p.sectionCount; ++s) {
        const int cap = p.capacity[size_t(s)];
        // A section may stay over its maximum when it started so, but never grow.
        if (cap >= 0) QVERIFY2(after[size_t(s)] <= std::max(cap, before[size_t(s)]), qPrintable(at));
      }
      for (const auto& set : p.units) {
        bool together = true, wasTogether = true;
        for (const int i : set) {
          together = together && r.placement[size_t(i)] == r.placement[size_t(set[0])];
          wasTogether = wasTogether && p.section[size_t(i)] == p.section[size_t(set[0])];
        }
        QVERIFY2(together || !wasTogether, qPrintable(at));
      }
      const auto again = qvlOptimiseBalance(p, {seed, 3000}, nullptr);
      QCOMPARE(again.placement, r.placement);
    }
  }

  // Without balancing fields the sizes still come out even: four students
  // in one of two equal sections end two and two.
  void sizesEvenWithoutFields() {
    qvlBalanceProblem p;
    p.sectionCount = 2;
    p.seats = {1, 1};
    p.capacity = {-1, -1};
    p.section = {0, 0, 0, 0};
    p.movable = {1, 1, 1, 1};
    const auto r = qvlOptimiseBalance(p, {1, 0}, nullptr);
    QCOMPARE(std::count(r.placement.begin(), r.placement.end(), 1), 2);
  }

  // A grade built from a hidden placement where every section holds the
  // same mix (so every value's count divides by the sections), then dealt
  // out in a scrambled order: every pair comes out at a spread of at most 1.
  void hiddenPerfectPlacementIsFound() {
    const int sections = 6, perSection = 24;
    std::mt19937 g(11);
    std::vector<int> mix;  // one section's values, two fields
    for (int k = 0; k < perSection; ++k) {
      mix.push_back(k % 2);
      mix.push_back(k % 3 == 0 ? 0 : k % 3 == 1 ? 1 : 2);
    }
    qvlBalanceProblem p;
    p.sectionCount = sections;
    p.seats.assign(sections, 1.0);
    p.capacity.assign(sections, -1);
    p.fieldCount = 2;
    p.valueCount = {2, 3};
    std::vector<int> order(sections * perSection);
    for (int i = 0; i < int(order.size()); ++i) order[size_t(i)] = i;
    std::shuffle(order.begin(), order.end(), g);
    for (int i = 0; i < int(order.size()); ++i) {
      const int k = order[size_t(i)] % perSection;
      p.values.push_back(mix[size_t(2 * k)]);
      p.values.push_back(mix[size_t(2 * k + 1)]);
      p.section.push_back(i % sections);
      p.movable.push_back(1);
    }
    const auto r = qvlOptimiseBalance(p, {5, 0}, nullptr);
    QCOMPARE(r.after.evenPairs, r.after.pairs);
    QCOMPARE(r.after.pairs, 5);
  }

  // The same kind of grade with friend requests the hidden placement meets
  // (each student asks for one to three of its hidden section): every pair at
  // a spread of at most 1 and every student who asked with a friend.
  void hiddenFriendGroupsAreFound() {
    for (const uint32_t seed : {3u, 4u, 5u}) {
      const auto p = HiddenFriendGroups(20, 12, seed);
      int asked = 0;
      for (const auto& f : p.friends) asked += !f.empty();
      const auto r = qvlOptimiseBalance(p, {seed, 0}, nullptr);
      const QString at = QStringLiteral("seed %1").arg(seed);
      QVERIFY2(r.after.evenPairs == r.after.pairs, qPrintable(at));
      QCOMPARE(r.after.pairs, 5);
      QCOMPARE(r.after.friendsAsked, asked);
      QVERIFY2(r.after.friendsMet == asked,
               qPrintable(at + QStringLiteral(": %1 of %2").arg(r.after.friendsMet).arg(asked)));
      // Checked by hand over the placement: each asker shares its section with a friend.
      for (int i = 0; i < p.StudentCount(); ++i) {
        if (p.friends[size_t(i)].empty()) continue;
        bool met = false;
        for (const int j : p.friends[size_t(i)]) met = met || r.placement[size_t(j)] == r.placement[size_t(i)];
        QVERIFY2(met, qPrintable(at));
      }
    }
  }
};

QVL_TEST_CLASS(tst_BalanceOptimiser)
#include "tst_BalanceOptimiser.moc"
