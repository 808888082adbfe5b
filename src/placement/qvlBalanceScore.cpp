/*
 * Scores a placement by how far section sizes and value counts lie outside whole-number bands
 * around their fair shares, less a small credit for friend requests met. The constructor counts
 * the placed students, fixes the weights and bands, and sets up an evaluator for the friend
 * requests. Move then keeps counts, placement and evaluator in step and returns the change of
 * cost, so a search need not sum everything again. The problem is held by reference and must
 * outlive the score.
 */
#include "qvlBalanceScore.h"

#include "qvlRuleEvaluator.h"

#include <algorithm>
#include <cmath>

namespace {
// How much more a field weighs than the next one, and the section sizes more
// than the first field.
constexpr double kFieldRatio = 4;
// A share computed from seats may land a hair beside a whole number.
constexpr double kRoundingSlack = 1e-9;
}  // namespace

qvlBalanceScore::qvlBalanceScore(const qvlBalanceProblem& problem, const std::vector<int>& placement)
    : m_problem(problem), m_placement(placement) {
  const int sections = problem.sectionCount;
  const int fields = problem.fieldCount;
  m_size.assign(size_t(sections), 0);
  // Each field's values take a block of rows. Fields with 3 and 2 values start at rows 0 and 3, 5
  // rows in all; with 4 sections, value 1 of the second field in section 2 is cell (3 + 1) * 4 + 2
  // = 18.
  m_valueBase.assign(size_t(fields), 0);
  int rows = 0;
  for (int f = 0; f < fields; ++f) {
    m_valueBase[size_t(f)] = rows;
    rows += problem.valueCount[size_t(f)];
  }
  m_counts.assign(size_t(rows) * size_t(sections), 0);
  m_totals.assign(size_t(rows), 0);

  double allSeats = 0;
  for (int s = 0; s < sections; ++s) allSeats += problem.seats[size_t(s)];
  // Equal parts are the fallback when the seats add up to nothing, which also avoids a division by
  // zero.
  m_seatPart.assign(size_t(sections), sections > 0 ? 1.0 / sections : 0.0);
  if (allSeats > 0)
    for (int s = 0; s < sections; ++s) m_seatPart[size_t(s)] = problem.seats[size_t(s)] / allSeats;
  for (int s = 1; s < sections; ++s)
    if (problem.seats[size_t(s)] != problem.seats[0]) m_equalSeats = false;

  m_weights.assign(size_t(fields), 1.0);
  // The last field weighs 1 and each earlier one four times the next: three fields get 16, 4 and
  // 1, and the section sizes 64.
  for (int f = fields - 1, w = 0; f >= 0; --f, ++w) m_weights[size_t(f)] = std::pow(kFieldRatio, w);
  m_sizeWeight = fields > 0 ? m_weights[0] * kFieldRatio : 1.0;

  for (int i = 0; i < problem.StudentCount(); ++i) {
    const int s = m_placement[size_t(i)];
    if (s < 0) continue;
    ++m_placed;
    ++m_size[size_t(s)];
    for (int f = 0; f < fields; ++f) {
      // A blank value adds to the section's size but to no count or total.
      const int v = problem.Value(i, f);
      if (v < 0) continue;
      ++m_counts[Cell(f, v, s)];
      ++m_totals[size_t(m_valueBase[size_t(f)] + v)];
    }
  }

  // The bands need the finished totals and the number placed. Moves between sections change
  // neither, so the bands are built once and hold for the life of the score.
  BuildBands();

  const int n = problem.StudentCount();
  m_friendRule.assign(size_t(n), -1);
  std::vector<qvlRuleEvaluator::Rule> requests;
  for (int i = 0; i < int(problem.friends.size()) && i < n; ++i) {
    if (m_placement[size_t(i)] < 0) continue;  // not counted, never moved
    // The asker goes in first, so the search for repeats also drops a request for oneself. Because
    // askers may be skipped, m_friendRule keeps the rule's position rather than assuming it equals
    // the student's index.
    qvlRuleEvaluator::Rule rule;
    rule.kind = qvlPlacementRule::kFriends;
    rule.students.push_back(i);
    for (const int j : problem.friends[size_t(i)])
      if (j >= 0 && j < n && std::find(rule.students.begin(), rule.students.end(), j) == rule.students.end())
        rule.students.push_back(j);
    if (rule.students.size() < 2) continue;
    m_friendRule[size_t(i)] = int(requests.size());
    requests.push_back(std::move(rule));
  }
  if (!requests.empty()) m_friends = std::make_unique<qvlRuleEvaluator>(n, sections, std::move(requests), m_placement);
}

qvlBalanceScore::~qvlBalanceScore() = default;

// Sets the allowed range of each size and count. Seven students over three equal sections give a
// share of 2.33 and a band of 2 to 3; a share of exactly 5 gives 5 to 5. The slack keeps a
// computed 2.9999999999 at 3 to 3 instead of widening it to 2 to 3.
void qvlBalanceScore::BuildBands() {
  const int sections = m_problem.sectionCount;
  auto band = [](double share, int& low, int& high) {
    low = int(std::floor(share + kRoundingSlack));
    high = int(std::ceil(share - kRoundingSlack));
  };
  m_sizeLow.assign(size_t(sections), 0);
  m_sizeHigh.assign(size_t(sections), 0);
  for (int s = 0; s < sections; ++s) band(SizeShare(s), m_sizeLow[size_t(s)], m_sizeHigh[size_t(s)]);
  m_low.assign(m_counts.size(), 0);
  m_high.assign(m_counts.size(), 0);
  for (int f = 0; f < m_problem.fieldCount; ++f)
    for (int v = 0; v < m_problem.valueCount[size_t(f)]; ++v)
      for (int s = 0; s < sections; ++s) band(Share(f, v, s), m_low[Cell(f, v, s)], m_high[Cell(f, v, s)]);
}

double qvlBalanceScore::Share(int field, int value, int s) const {
  return double(Total(field, value)) * m_seatPart[size_t(s)];
}

// With equal seats, counts of 3, 3 and 1 give 2. With seats of 20 and 10, a total of 5 has shares
// of 3.33 and 1.67, so counts of 4 and 1 are 0.67 off and give 1, while 5 and 0 are 1.67 off and
// give 2.
int qvlBalanceScore::Spread(int field, int value) const {
  const int sections = m_problem.sectionCount;
  if (sections == 0) return 0;
  if (m_equalSeats) {
    int low = Count(field, value, 0), high = low;
    for (int s = 1; s < sections; ++s) {
      low = std::min(low, Count(field, value, s));
      high = std::max(high, Count(field, value, s));
    }
    return high - low;
  }
  double worst = 0;
  for (int s = 0; s < sections; ++s) worst = std::max(worst, std::abs(Count(field, value, s) - Share(field, value, s)));
  return int(std::ceil(worst - kRoundingSlack));
}

bool qvlBalanceScore::FriendMet(int student) const {
  const int rule = m_friendRule[size_t(student)];
  // A rule of -1 ends the test early, which also keeps a null m_friends from being used when
  // nobody asked.
  return rule >= 0 && m_friends->IsFriendRequestMet(rule);
}
int qvlBalanceScore::FriendsMet() const { return m_friends ? m_friends->FriendRequestsMet() : 0; }
int qvlBalanceScore::FriendsAsked() const { return m_friends ? m_friends->FriendRequests() : 0; }

double qvlBalanceScore::BalanceCost() const {
  double cost = 0;
  const int sections = m_problem.sectionCount;
  for (int s = 0; s < sections; ++s)
    cost += m_sizeWeight * Term(m_size[size_t(s)], m_sizeLow[size_t(s)], m_sizeHigh[size_t(s)]);
  for (int f = 0; f < m_problem.fieldCount; ++f)
    for (int v = 0; v < m_problem.valueCount[size_t(f)]; ++v)
      for (int s = 0; s < sections; ++s) {
        const size_t c = Cell(f, v, s);
        cost += m_weights[size_t(f)] * Term(m_counts[c], m_low[c], m_high[c]);
      }
  return cost;
}

// The last field weighs 1, so a met request takes off 0.25. Balance terms are whole numbers, so a
// single request cannot outweigh even the smallest balance step; four together equal it.
double qvlBalanceScore::Cost() const {
  const double friendWeight = kFriendWeight * (m_weights.empty() ? 1.0 : m_weights.back());
  return BalanceCost() - friendWeight * FriendsMet();
}

double qvlBalanceScore::Move(int student, int to) {
  const int from = m_placement[size_t(student)];
  if (from == to || from < 0 || to < 0) return 0;
  double delta = 0;
  // The steps are worked out from the counts as they stand, so they must come before the counts
  // change. With a band of 2 to 3, leaving a section of 4 gives -1 and entering a section of 3
  // gives +1, before weighting.
  delta += m_sizeWeight * (Step(m_size[size_t(from)], m_sizeLow[size_t(from)], m_sizeHigh[size_t(from)], -1) +
                           Step(m_size[size_t(to)], m_sizeLow[size_t(to)], m_sizeHigh[size_t(to)], 1));
  --m_size[size_t(from)];
  ++m_size[size_t(to)];
  for (int f = 0; f < m_problem.fieldCount; ++f) {
    const int v = m_problem.Value(student, f);
    if (v < 0) continue;
    const size_t out = Cell(f, v, from), in = Cell(f, v, to);
    delta += m_weights[size_t(f)] *
             (Step(m_counts[out], m_low[out], m_high[out], -1) + Step(m_counts[in], m_low[in], m_high[in], 1));
    --m_counts[out];
    ++m_counts[in];
  }

  m_placement[size_t(student)] = to;
  if (m_friends) {
    // One move can settle or break several requests, the student's own and those of others, so the
    // difference of the totals is taken. Going from 3 met to 5 lowers the cost by 0.5.
    const int before = m_friends->FriendRequestsMet();
    m_friends->Move(student, to);
    const double friendWeight = kFriendWeight * (m_weights.empty() ? 1.0 : m_weights.back());
    delta -= friendWeight * (m_friends->FriendRequestsMet() - before);
  }
  return delta;
}

// Sizes are left out because a swap leaves both as they were, and a field where the two share a
// value cancels out. Friend requests are not weighed, so the change of Cost() may differ. Both
// students must be placed, since their sections are used as indices.
double qvlBalanceScore::SwapDelta(int i, int j) const {
  const int a = m_placement[size_t(i)], b = m_placement[size_t(j)];
  double delta = 0;
  for (int f = 0; f < m_problem.fieldCount; ++f) {
    const int vi = m_problem.Value(i, f), vj = m_problem.Value(j, f);
    if (vi == vj) continue;
    // Different values: the four cells touched are distinct.
    double d = 0;
    if (vi >= 0) {
      const size_t out = Cell(f, vi, a), in = Cell(f, vi, b);
      d += Step(m_counts[out], m_low[out], m_high[out], -1) + Step(m_counts[in], m_low[in], m_high[in], 1);
    }
    if (vj >= 0) {
      const size_t out = Cell(f, vj, b), in = Cell(f, vj, a);
      d += Step(m_counts[out], m_low[out], m_high[out], -1) + Step(m_counts[in], m_low[in], m_high[in], 1);
    }
    delta += m_weights[size_t(f)] * d;
  }
  return delta;
}

bool qvlBalanceScore::SizesInBand() const {
  for (int s = 0; s < m_problem.sectionCount; ++s)
    if (m_size[size_t(s)] < m_sizeLow[size_t(s)] || m_size[size_t(s)] > m_sizeHigh[size_t(s)]) return false;
  return true;
}

qvlBalanceScore::Summary qvlBalanceScore::Summarise() const {
  Summary summary;
  summary.worstSpread.assign(size_t(m_problem.fieldCount), 0);
  for (int f = 0; f < m_problem.fieldCount; ++f)
    for (int v = 0; v < m_problem.valueCount[size_t(f)]; ++v) {
      // A value no placed student has would count as perfectly even and inflate evenPairs.
      if (Total(f, v) == 0) continue;
      const int spread = Spread(f, v);
      ++summary.pairs;
      if (spread <= 1) ++summary.evenPairs;
      summary.worstSpread[size_t(f)] = std::max(summary.worstSpread[size_t(f)], spread);
    }
  summary.friendsAsked = FriendsAsked();
  summary.friendsMet = FriendsMet();
  return summary;
}
