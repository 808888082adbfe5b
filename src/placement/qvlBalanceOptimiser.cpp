#include "qvlBalanceOptimiser.h"

#include <algorithm>
#include <cmath>

// The search is simulated annealing over two kinds of step: a unit (one
// student, or a keep-together set) moves to another section, or two single
// students of different sections swap. Each step is applied to the score at
// once (qvlBalanceScore::Move returns the change) and taken back when it is
// refused, so a step costs a few array updates per balancing field. Steps
// that would break a hard rule, a maximum or matching are never tried. The
// best placement seen is kept: the steps since it was reached are journalled
// and undone at the end, so the result never scores worse than the start.

namespace {

// SplitMix64: small, fast, and the same sequence everywhere for a seed.
class Random {
 public:
  explicit Random(uint64_t seed) : m_state(seed) {}
  uint64_t Next() {
    uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // A whole number in [0, bound), bound >= 1.
  int Below(int bound) { return int(((Next() >> 32) * uint64_t(uint32_t(bound))) >> 32); }
  double Unit() { return double(Next() >> 11) * (1.0 / 9007199254740992.0); }

 private:
  uint64_t m_state;
};

struct Step {
  int student;
  int from;
};

class Search {
 public:
  Search(const qvlBalanceProblem& problem, qvlRuleGate* rules)
      : m_problem(problem), m_rules(rules), m_score(problem, problem.section) {
    BuildUnits();
    m_members.assign(size_t(problem.sectionCount), {});
    m_position.assign(size_t(problem.StudentCount()), -1);
    for (int i = 0; i < problem.StudentCount(); ++i) {
      const int s = problem.section[size_t(i)];
      if (s < 0) continue;
      m_position[size_t(i)] = int(m_members[size_t(s)].size());
      m_members[size_t(s)].push_back(i);
    }
    for (int i = 0; i < int(problem.friends.size()); ++i)
      if (!problem.friends[size_t(i)].empty() && Single(i)) m_askers.push_back(i);
    for (int i = 0; i < problem.StudentCount(); ++i)
      if (Single(i)) m_singles.push_back(i);
    if (problem.fieldCount > 0) m_unitCost = m_score.FieldWeight(problem.fieldCount - 1);
    m_friendWeight = qvlBalanceScore::kFriendWeight * m_unitCost;
    for (int s = 0; s < problem.sectionCount; ++s) m_startSize.push_back(m_score.Size(s));
  }

  qvlBalanceScore& Score() { return m_score; }

  // Moves every movable unit with a broken hard rule to the section, of
  // those where it breaks none, that scores best (the first of equals).
  int Repair() {
    if (!m_rules) return 0;
    int repaired = 0;
    for (const int u : m_movable) {
      const auto& members = m_units[size_t(u)];
      if (!UnitBroken(u)) continue;
      const int from = m_score.SectionOf(members[0]);
      int best = -1;
      double bestDelta = 0;
      for (int s = 0; s < m_problem.sectionCount; ++s) {
        if (s == from || !UnitMayGo(u, s)) continue;
        const double delta = MoveUnit(u, s, false);
        const bool kept = !UnitBroken(u);
        MoveUnit(u, from, false);
        if (kept && (best < 0 || delta < bestDelta)) {
          best = s;
          bestDelta = delta;
        }
      }
      if (best >= 0) {
        MoveUnit(u, best, false);
        ++repaired;
      }
    }
    return repaired;
  }

  void Anneal(int64_t budget, uint64_t seed, int64_t& tried) {
    if (m_movable.empty() || m_singles.empty() || m_problem.sectionCount < 2) return;
    Random random(seed);
    double cost = m_score.Cost();
    double best = cost;
    const double unit = m_problem.fieldCount > 0 ? m_score.FieldWeight(m_problem.fieldCount - 1) : 1.0;
    const double hot = unit * 1.0, cold = unit * 0.02;
    const double cooling = budget > 1 ? std::pow(cold / hot, 1.0 / double(budget)) : 1.0;
    double temperature = hot;
    const int64_t checkEvery = std::max<int64_t>(2000, int64_t(m_movable.size()));
    const int units = int(m_movable.size());
    for (tried = 0; tried < budget; ++tried, temperature *= cooling) {
      if (tried % checkEvery == 0 && Perfect()) break;
      const int u = m_movable[size_t(random.Below(units))];
      const int a = m_score.SectionOf(m_units[size_t(u)][0]);
      double delta = 0;
      size_t mark = m_journal.size();
      const int kind = random.Below(m_askers.empty() ? 2 : 3);
      if (kind == 2) {
        if (!FriendStep(random, delta)) continue;
      } else if (kind == 1 && m_problem.fieldCount > 0) {
        if (!TargetedStep(random, delta)) continue;
      } else if (m_units[size_t(u)].size() == 1 && random.Below(2) == 0) {
        const int v = m_movable[size_t(random.Below(units))];
        if (m_units[size_t(v)].size() != 1) continue;
        const int i = m_units[size_t(u)][0], j = m_units[size_t(v)][0];
        const int b = m_score.SectionOf(j);
        if (b == a || !Differ(i, j) || !MayGo(i, b) || !MayGo(j, a)) continue;
        delta = MoveOne(i, b) + MoveOne(j, a);
      } else {
        int b = random.Below(m_problem.sectionCount - 1);
        if (b >= a) ++b;
        if (!UnitMayGo(u, b)) continue;
        delta = MoveUnit(u, b);
        // A set comes with as many students sent the other way, each the
        // best of those there, so that sizes stay.
        if (m_units[size_t(u)].size() > 1) delta += SendBack(u, b, a);
      }
      if (delta <= 0 || random.Unit() < std::exp(-delta / temperature)) {
        cost += delta;
        if (cost < best - 1e-9) {
          best = cost;
          m_journal.clear();
        }
        continue;
      }
      while (m_journal.size() > mark) Undo();
    }
    // Back to the best placement seen.
    while (!m_journal.empty()) Undo();
  }

  // Before balancing, friends are seated together: the students who move
  // alone are joined into groups along their requests (an asker's group and
  // each friend's merge while the two together fit in the smallest
  // section), the groups are dealt to the sections largest first, each to
  // the section with the most room left (a section's room: how many students
  // who move alone it holds now, so that sizes stay), and the rest fill the
  // room left, each in its own section where it can. A move the rules,
  // matching or a maximum forbid is left out. Answers the students moved.
  int Gather() {
    const int n = m_problem.StudentCount(), sections = m_problem.sectionCount;
    if (m_askers.empty() || sections < 2) return 0;
    std::vector<int> room(size_t(sections), 0);
    for (const int i : m_singles) ++room[size_t(m_score.SectionOf(i))];
    int limit = n;
    for (int s = 0; s < sections; ++s) limit = std::min(limit, room[size_t(s)]);
    if (limit < 2) return 0;

    // Union-find over the students, with group sizes.
    std::vector<int> up(static_cast<size_t>(n)), groupSize(static_cast<size_t>(n), 1);
    for (int i = 0; i < n; ++i) up[size_t(i)] = i;
    auto find = [&](int i) {
      while (up[size_t(i)] != i) i = up[size_t(i)] = up[size_t(up[size_t(i)])];
      return i;
    };
    for (const int i : m_askers)
      for (const int j : m_problem.friends[size_t(i)]) {
        if (j < 0 || j >= n || j == i || !Single(j)) continue;
        const int ri = find(i), rj = find(j);
        if (ri == rj || groupSize[size_t(ri)] + groupSize[size_t(rj)] > limit) continue;
        up[size_t(rj)] = ri;
        groupSize[size_t(ri)] += groupSize[size_t(rj)];
      }

    // The groups of two or more, largest first (then by their first member).
    std::vector<std::vector<int>> groups;
    std::vector<int> groupOf(size_t(n), -1);
    for (const int i : m_singles) {
      const int r = find(i);
      if (groupSize[size_t(r)] < 2) continue;
      if (groupOf[size_t(r)] < 0) {
        groupOf[size_t(r)] = int(groups.size());
        groups.emplace_back();
      }
      groups[size_t(groupOf[size_t(r)])].push_back(i);
    }
    std::vector<int> order(groups.size());
    for (size_t g = 0; g < order.size(); ++g) order[g] = int(g);
    std::stable_sort(order.begin(), order.end(),
                     [&](int x, int y) { return groups[size_t(x)].size() > groups[size_t(y)].size(); });

    // Deal them out: the section with the most room left, the first of equals.
    std::vector<int> target(size_t(n), -1);
    std::vector<std::pair<int, int>> heap;  // (room, -section)
    for (int s = 0; s < sections; ++s) heap.push_back({room[size_t(s)], -s});
    std::make_heap(heap.begin(), heap.end());
    for (const int g : order) {
      const auto& members = groups[size_t(g)];
      size_t next = 0;
      while (next < members.size() && !heap.empty() && heap.front().first > 0) {
        std::pop_heap(heap.begin(), heap.end());
        auto [left, negative] = heap.back();
        const int s = -negative;
        while (next < members.size() && left > 0) target[size_t(members[next++])] = s, --left;
        heap.back().first = left;
        room[size_t(s)] = left;
        std::push_heap(heap.begin(), heap.end());
      }
    }
    // The rest: in their own section while it has room, else the next one
    // with room.
    std::vector<int> rest;
    for (const int i : m_singles) {
      if (target[size_t(i)] >= 0) continue;
      const int s = m_score.SectionOf(i);
      if (room[size_t(s)] > 0) {
        target[size_t(i)] = s;
        --room[size_t(s)];
      } else {
        rest.push_back(i);
      }
    }
    int open = 0;
    for (const int i : rest) {
      while (open < sections && room[size_t(open)] == 0) ++open;
      if (open == sections) break;
      target[size_t(i)] = open;
      --room[size_t(open)];
    }

    int moved = 0;
    for (const int i : m_singles) {
      const int to = target[size_t(i)];
      if (to < 0 || to == m_score.SectionOf(i) || !MayGo(i, to)) continue;
      MoveOne(i, to, false);
      ++moved;
    }
    return moved;
  }

  // Whether every section holds no more than its maximum, or than it held at
  // the start when it started above it.
  bool WithinMaximums() const {
    for (int s = 0; s < m_problem.sectionCount; ++s) {
      const int cap = m_problem.capacity[size_t(s)];
      if (cap >= 0 && m_score.Size(s) > std::max(cap, m_startSize[size_t(s)])) return false;
    }
    return true;
  }

  // Puts every student back where it was at the start.
  void Restore(const std::vector<int>& start) {
    for (int i = 0; i < m_problem.StudentCount(); ++i)
      if (start[size_t(i)] >= 0 && m_score.SectionOf(i) != start[size_t(i)]) MoveOne(i, start[size_t(i)], false);
  }

 private:
  // After unit u moved from a to b: moves, one by one, as many single
  // students from b to a as u has members, each the one that scores best
  // (of those allowed). Answers the change of the cost.
  double SendBack(int u, int b, int a) {
    double delta = 0;
    for (size_t n = 0; n < m_units[size_t(u)].size(); ++n) {
      int best = -1;
      double bestDelta = 0;
      const auto& there = m_members[size_t(b)];
      for (size_t k = 0; k < there.size(); ++k) {
        const int j = there[k];
        if (!Single(j) || !MayGo(j, a)) continue;
        const double d = MoveOne(j, a);
        Undo();
        if (best < 0 || d < bestDelta) {
          best = j;
          bestDelta = d;
        }
      }
      if (best < 0) break;
      delta += MoveOne(best, a);
    }
    return delta;
  }

  // A student whose value of some field is above its band in its section
  // goes to a section where that value is below the top of its band, in
  // exchange for the student there whose exchange scores best for balance.
  bool TargetedStep(Random& random, double& delta) {
    const int i = m_singles[size_t(random.Below(int(m_singles.size())))];
    const int a = m_score.SectionOf(i);
    const int fields = m_problem.fieldCount;
    int field = -1, value = -1;
    for (int k = 0, f0 = random.Below(fields); k < fields && field < 0; ++k) {
      const int f = (f0 + k) % fields, v = m_problem.Value(i, f);
      if (v >= 0 && m_score.Above(f, v, a)) field = f, value = v;
    }
    if (field < 0) return false;
    int b = -1;
    for (int t = 0; t < kSectionDraws && b < 0; ++t) {
      int s = random.Below(m_problem.sectionCount - 1);
      if (s >= a) ++s;
      if (m_score.BelowTop(field, value, s)) b = s;
    }
    if (b < 0 || !MayGo(i, b)) return false;
    int best = -1;
    double bestDelta = 0;
    for (const int k : m_members[size_t(b)]) {
      if (m_problem.Value(k, field) == value || !Single(k)) continue;
      // Of exchanges equal for the balance, one that takes no student from
      // its friend counts better.
      const double d = m_score.SwapDelta(i, k) + (m_score.FriendMet(k) ? m_friendWeight : 0.0);
      if ((best < 0 || d < bestDelta) && MayGo(k, a)) {
        best = k;
        bestDelta = d;
      }
    }
    if (best < 0) return false;
    delta = MoveOne(i, b) + MoveOne(best, a);
    return true;
  }

  // A student who asked for friends and has none in its section goes to the
  // section of one of them, in exchange for the student there (of a few
  // drawn) whose exchange scores best. false when no exchange is possible.
  bool FriendStep(Random& random, double& delta) {
    const int i = m_askers[size_t(random.Below(int(m_askers.size())))];
    if (m_score.FriendMet(i)) return false;
    const auto& asked = m_problem.friends[size_t(i)];
    const int j = asked[size_t(random.Below(int(asked.size())))];
    const int a = m_score.SectionOf(i);
    const int b = j >= 0 && j < m_problem.StudentCount() ? m_score.SectionOf(j) : -1;
    if (b < 0 || b == a || !MayGo(i, b)) return false;
    const auto& there = m_members[size_t(b)];
    int best = -1;
    double bestDelta = 0;
    // The partner is the one whose exchange costs the balance least, a
    // partner who would lose its own friend counting a little worse.
    const double friendWeight = qvlBalanceScore::kFriendWeight * m_unitCost;
    for (const int k : there) {
      if (k == j || !Single(k)) continue;
      const double d = m_score.SwapDelta(i, k) + (m_score.FriendMet(k) ? friendWeight : 0.0);
      if ((best < 0 || d < bestDelta) && MayGo(k, a)) {
        best = k;
        bestDelta = d;
      }
    }
    if (best < 0) return false;
    delta = MoveOne(i, b) + MoveOne(best, a);
    return true;
  }

  // A student that moves alone.
  bool Single(int i) const {
    const int u = m_unitOf[size_t(i)];
    return m_unitMovable[size_t(u)] && m_units[size_t(u)].size() == 1;
  }

  void BuildUnits() {
    const int n = m_problem.StudentCount();
    std::vector<int> unitOf(size_t(n), -1);
    for (const auto& set : m_problem.units) {
      std::vector<int> members;
      for (const int i : set)
        if (i >= 0 && i < n && unitOf[size_t(i)] < 0) members.push_back(i);
      if (members.empty()) continue;
      const int u = int(m_units.size());
      for (const int i : members) unitOf[size_t(i)] = u;
      m_units.push_back(std::move(members));
    }
    for (int i = 0; i < n; ++i)
      if (unitOf[size_t(i)] < 0) {
        unitOf[size_t(i)] = int(m_units.size());
        m_units.push_back({i});
      }
    m_unitOf = unitOf;
    // A unit moves only when every member may move and all sit in one
    // section: a set already split is left as it is.
    for (int u = 0; u < int(m_units.size()); ++u) {
      const auto& members = m_units[size_t(u)];
      const int s = m_problem.section[size_t(members[0])];
      bool movable = s >= 0;
      for (const int i : members)
        movable = movable && m_problem.movable[size_t(i)] && m_problem.section[size_t(i)] == s;
      if (movable) m_movable.push_back(u);
    }
    m_unitMovable.assign(m_units.size(), 0);
    for (const int u : m_movable) m_unitMovable[size_t(u)] = 1;
  }

  bool UnitBroken(int u) const {
    for (const int i : m_units[size_t(u)])
      if (m_rules->Broken(i)) return true;
    return false;
  }

  bool Differ(int i, int j) const {
    for (int f = 0; f < m_problem.fieldCount; ++f)
      if (m_problem.Value(i, f) != m_problem.Value(j, f)) return true;
    return !m_problem.friends.empty();
  }

  bool MayGo(int i, int s) const {
    if (!m_problem.Fits(i, s)) return false;
    return !m_rules || m_rules->MayGo(i, s);
  }

  bool UnitMayGo(int u, int s) const {
    if (!m_unitMovable[size_t(u)]) return false;
    const auto& members = m_units[size_t(u)];
    const int cap = m_problem.capacity[size_t(s)];
    if (cap >= 0 && int(m_members[size_t(s)].size()) + int(members.size()) > cap) return false;
    if (members.size() == 1) return MayGo(members[0], s);
    for (const int i : members)
      if (!m_problem.Fits(i, s)) return false;
    return !m_rules || m_rules->MayGoTogether(members, s);
  }

  double MoveOne(int i, int to, bool journal = true) {
    const int from = m_score.SectionOf(i);
    if (journal) m_journal.push_back({i, from});
    auto& out = m_members[size_t(from)];
    const int at = m_position[size_t(i)];
    m_position[size_t(out.back())] = at;
    out[size_t(at)] = out.back();
    out.pop_back();
    m_position[size_t(i)] = int(m_members[size_t(to)].size());
    m_members[size_t(to)].push_back(i);
    if (m_rules) m_rules->Moved(i, from, to);
    return m_score.Move(i, to);
  }

  double MoveUnit(int u, int to, bool journal = true) {
    double delta = 0;
    for (const int i : m_units[size_t(u)]) delta += MoveOne(i, to, journal);
    return delta;
  }

  void Undo() {
    const Step step = m_journal.back();
    m_journal.pop_back();
    MoveOne(step.student, step.from, false);
  }

  bool Perfect() const {
    const auto summary = m_score.Summarise();
    return summary.evenPairs == summary.pairs && summary.friendsMet == summary.friendsAsked && m_score.SizesInBand();
  }

  const qvlBalanceProblem& m_problem;
  qvlRuleGate* m_rules;
  qvlBalanceScore m_score;
  std::vector<std::vector<int>> m_units;
  std::vector<int> m_movable;  // units that may move
  std::vector<char> m_unitMovable;
  std::vector<int> m_unitOf;                // per student
  std::vector<std::vector<int>> m_members;  // per section, its students in no order
  std::vector<int> m_position;              // per student, its place in m_members
  std::vector<int> m_askers;                // students with friend requests who move alone
  std::vector<int> m_singles;               // students who move alone
  static constexpr int kSectionDraws = 4;
  std::vector<int> m_startSize;  // per section, its size at the start
  double m_unitCost = 1;         // the weight of the last balancing field
  double m_friendWeight = 0;     // what a friend request met takes off the cost
  std::vector<Step> m_journal;
};

}  // namespace

qvlBalanceResult qvlOptimiseBalance(const qvlBalanceProblem& problem, const qvlBalanceOptions& options,
                                    qvlRuleGate* rules) {
  qvlBalanceResult result;
  Search search(problem, rules);
  result.before = search.Score().Summarise();
  result.costBefore = search.Score().Cost();
  result.repaired = search.Repair();
  int movable = 0;
  for (int i = 0; i < problem.StudentCount(); ++i)
    movable += problem.movable[size_t(i)] && problem.section[size_t(i)] >= 0;
  const int64_t budget = options.budget > 0 ? options.budget : std::max<int64_t>(20000, int64_t(movable) * 200);
  // Friends seated together first; when that start ends no better than the
  // plain one, the plain one is searched instead.
  const std::vector<int> start = search.Score().Placement();
  const double startCost = search.Score().Cost();
  bool gathered = false;
  int64_t tried = 0;
  if (search.Gather() > 0) {
    gathered = search.WithinMaximums();
    if (gathered) {
      search.Anneal(budget, options.seed, tried);
      result.tried += tried;
    }
    if (!gathered || search.Score().Cost() > startCost + 1e-9) {
      search.Restore(start);
      gathered = false;
    }
  }
  if (!gathered) {
    search.Anneal(budget, options.seed, tried);
    result.tried += tried;
  }
  result.placement = search.Score().Placement();
  result.after = search.Score().Summarise();
  result.costAfter = search.Score().Cost();
  for (int i = 0; i < problem.StudentCount(); ++i)
    result.made += result.placement[size_t(i)] != problem.section[size_t(i)];
  return result;
}
