#pragma once
// The one score of a placement over plain arrays: per balancing field and
// value, each section's count against its fair share of the value by its
// seats, the spread of every value, and the friend requests met (as the rule
// evaluator counts them: the score keeps one over the requests and moves it
// along, so that one piece of code decides when a request is met). The
// optimiser keeps it up to date move by move; check, the balance view, the
// before/after tables and the tests read the same numbers. docs/placement.md
// ("The balance score") says what it measures and why.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class qvlRuleEvaluator;

// A placement problem as indices: sections 0..S-1, students 0..N-1, value
// codes per field. Built once per run (qvlBalanceModel builds it from a page).
struct qvlBalanceProblem {
  int sectionCount = 0;
  // Per section: the weight of its fair share (its maximum enrollment when
  // every section has a valid one, else 1), and the most students it may
  // hold (-1: no limit).
  std::vector<double> seats;
  std::vector<int> capacity;

  // Per student: its section (-1: in none of the sections; such a student is
  // neither counted nor moved) and whether the optimiser may move it.
  std::vector<int> section;
  std::vector<char> movable;

  // values[student * fieldCount + field]: the value's code (0..valueCount-1),
  // -1 for a blank value, which is not balanced.
  int fieldCount = 0;
  std::vector<int> valueCount;
  std::vector<int> values;

  // House and team matching: fitClass per student (-1: fits every section),
  // fits[class][section] whether a student of that class may go there.
  std::vector<int> fitClass;
  std::vector<std::vector<char>> fits;

  // Students that move as one (keep-together sets placed together); every
  // student not listed is a unit of its own.
  std::vector<std::vector<int>> units;

  // Friend requests: per student, the students it asked to be with.
  std::vector<std::vector<int>> friends;

  int StudentCount() const { return int(section.size()); }
  int Value(int student, int field) const { return values[size_t(student) * size_t(fieldCount) + size_t(field)]; }
  bool Fits(int student, int s) const {
    const int c = fitClass.empty() ? -1 : fitClass[size_t(student)];
    return c < 0 || fits[size_t(c)][size_t(s)] != 0;
  }
};

class qvlBalanceScore {
 public:
  // The worst spread of each field and the friends met: the before/after
  // summary of a run.
  struct Summary {
    std::vector<int> worstSpread;  // per field
    int pairs = 0;                 // (field, value) pairs with a student in the sections
    int evenPairs = 0;             // of those, pairs at a spread of at most 1
    int friendsAsked = 0;          // students who asked for a friend (and are placed)
    int friendsMet = 0;            // of those, students with at least one friend in their section
    bool operator==(const Summary&) const = default;
  };

  // placement: the section of each student (as problem.section).
  qvlBalanceScore(const qvlBalanceProblem& problem, const std::vector<int>& placement);
  ~qvlBalanceScore();
  qvlBalanceScore(const qvlBalanceScore&) = delete;
  qvlBalanceScore& operator=(const qvlBalanceScore&) = delete;

  const std::vector<int>& Placement() const { return m_placement; }
  int SectionOf(int student) const { return m_placement[size_t(student)]; }
  int Size(int s) const { return m_size[size_t(s)]; }
  int Count(int field, int value, int s) const { return m_counts[Cell(field, value, s)]; }
  int Total(int field, int value) const { return m_totals[size_t(m_valueBase[size_t(field)] + value)]; }
  // The value's fair share in section s: its total times the section's part
  // of all seats.
  double Share(int field, int value, int s) const;
  // max - min of the counts when every section has the same seats; else the
  // largest distance of a count from its share, rounded up.
  int Spread(int field, int value) const;
  bool EqualSeats() const { return m_equalSeats; }

  // The weighted sum the optimiser lowers: per section, how far its size lies
  // outside the whole numbers nearest its share of the placed students
  // (squared, weighed above every field), then the same per field, value and
  // section for the count against its share, the first field weighing most;
  // each friend request met takes a little off. Lower is better.
  double Cost() const;
  double BalanceCost() const;
  int FriendsMet() const;
  int FriendsAsked() const;
  bool FriendMet(int student) const;

  // Moves one student between sections and returns the change of Cost().
  double Move(int student, int to);
  // The change of BalanceCost() if two students of different sections
  // swapped (nothing moves).
  double SwapDelta(int i, int j) const;
  // Whether the count of the value in the section lies above its band.
  bool Above(int field, int value, int s) const {
    return m_counts[Cell(field, value, s)] > m_high[Cell(field, value, s)];
  }
  bool BelowTop(int field, int value, int s) const {
    return m_counts[Cell(field, value, s)] < m_high[Cell(field, value, s)];
  }

  Summary Summarise() const;
  // Whether every section's size lies in the band of its share.
  bool SizesInBand() const;
  double FieldWeight(int field) const { return m_weights[size_t(field)]; }
  static constexpr double kFriendWeight = 0.25;

 private:
  size_t Cell(int field, int value, int s) const {
    return size_t(m_valueBase[size_t(field)] + value) * size_t(m_problem.sectionCount) + size_t(s);
  }
  // The squared distance of a count from the band [floor(share), ceil(share)]
  // of whole numbers nearest its share; 0 inside the band.
  static double Term(int count, int low, int high) {
    const int out = count < low ? low - count : count > high ? count - high : 0;
    return double(out) * double(out);
  }
  static double Step(int count, int low, int high, int by) {
    return Term(count + by, low, high) - Term(count, low, high);
  }
  double SizeShare(int s) const { return double(m_placed) * m_seatPart[size_t(s)]; }
  void BuildBands();

  const qvlBalanceProblem& m_problem;
  std::vector<int> m_placement;
  std::vector<int> m_size;
  std::vector<int> m_valueBase;            // per field, its first value's row
  std::vector<int> m_counts;               // [row][section]
  std::vector<int> m_totals;               // [row]
  std::vector<int> m_low, m_high;          // [row][section]: the band of each count
  std::vector<int> m_sizeLow, m_sizeHigh;  // [section]: the band of each size
  std::vector<double> m_seatPart;
  std::vector<double> m_weights;
  double m_sizeWeight = 1;
  int m_placed = 0;
  bool m_equalSeats = true;
  // The friend requests of the placed students who asked, one rule per
  // asker (its friends outside the problem, itself and repeats left out),
  // with the section of every student; null when nobody asked.
  std::unique_ptr<qvlRuleEvaluator> m_friends;
  std::vector<int> m_friendRule;  // per student, its request's rule; -1: none
};
