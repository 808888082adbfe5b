// The balance optimiser on seeded generated grades (equal sections without
// a maximum, five balancing fields: gender, ethnicity, lunch status, two
// yes/no flags), each figure printed beside its target:
// - after the fill and the optimisation, the share of (field, value) pairs at
//   a spread of at most 1, the first field's share, and no pair worse than
//   the fill alone, at 150/6, 600/24, 3,000/120 and 10,000/400;
// - the optimisation's time on top of the fill;
// - with hard rules (300 keep-apart pairs, 100 keep-together sets of 2-4,
//   150 pins at 3,000/120): every rule kept, pairs, time;
// - grades built with a hidden perfect placement (every value's count
//   divisible by the sections, rules and pins it keeps): 100% and every rule;
// - friend requests a hidden placement meets: students with a friend met,
//   on a grade with a hidden perfect placement and on one whose values are
//   drawn freely;
// - the explanation before a fill at 10,000 students;
// - the same seed giving the same page.
// Times are the best of three rounds; the machine is shared, so read them
// as bounds.

#include "BenchSupport.h"
#include "qvlAutoDistribute.h"
#include "qvlBalanceModel.h"
#include "qvlBalanceOptimiser.h"
#include "qvlCanvas.h"
#include "qvlCanvasPage.h"
#include "qvlEvenOutSections.h"
#include "qvlFillExplanation.h"
#include "qvlGlobals.h"
#include "qvlPlacementRules.h"
#include "qvlRuleEvaluator.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"
#include "zelk_PS.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <random>

namespace {

const QStringList kFields = {"GENDER", "ETH", "LUNCH", "FLAG1", "FLAG2"};

// One student's five values drawn from the grade's distributions.
QStringList DrawValues(std::mt19937& g) {
  static const std::vector<std::pair<QStringList, std::vector<double>>> kDistributions = {
      {{"F", "M"}, {0.5, 0.5}},
      {{"A", "B", "C", "D", "E", "F"}, {0.4, 0.2, 0.15, 0.1, 0.1, 0.05}},
      {{"Free", "Reduced", "Paid"}, {0.3, 0.2, 0.5}},
      {{"Y", "N"}, {0.15, 0.85}},
      {{"Y", "N"}, {0.1, 0.9}}};
  QStringList values;
  for (const auto& [names, weights] : kDistributions) {
    std::discrete_distribution<int> d(weights.begin(), weights.end());
    values << names[d(g)];
  }
  return values;
}

struct Grade {
  std::unique_ptr<qvlCanvas> canvas = zelk_IG_Canvas::New<qvlCanvas>();
  std::vector<std::shared_ptr<qvlSectionObject>> sections;
  std::vector<std::shared_ptr<qvlStudentObject>> students;
  std::vector<int> hidden;  // per student, the section of the hidden placement (perfect grades)

  // perfect: every section of the hidden placement holds the same mix.
  Grade(int n, int s, uint32_t seed, bool perfect) {
    canvas->Open(1600, 1000);
    canvas->AddPage(std::make_shared<qvlCanvasPage>(QStringLiteral("7"), QStringLiteral("7")));
    for (int k = 0; k < s; ++k) {
      auto record = std::make_shared<zelk_PS::SectionData>(QStringLiteral("ENG7"), QString::number(k + 1));
      record->SetGradeLevel(QStringLiteral("7"));
      sections.push_back(qvlSectionObject::Create(10 + (k % 8) * 195, 10 + (k / 8) * 400, record));
      canvas->AddSection(sections.back(), zelk_IG_Canvas::kDoNotNotify);
    }
    std::mt19937 g(seed);
    std::vector<QStringList> mix;
    if (perfect)
      for (int k = 0; k < n / s; ++k) mix.push_back(DrawValues(g));
    for (int i = 0; i < n; ++i) {
      const QStringList values = perfect ? mix[size_t(i / s)] : DrawValues(g);
      hidden.push_back(i % s);
      auto fields = std::make_shared<TextDictionary>();
      fields->Set(QStringLiteral("LAST_NAME"), QStringLiteral("S%1").arg(i, 5, 10, QLatin1Char('0')));
      fields->Set(QStringLiteral("FIRST_NAME"), QStringLiteral("Given"));
      fields->Set(QStringLiteral("STUDENT_NUMBER"), QString::number(100000 + i));
      for (int f = 0; f < kFields.size(); ++f) fields->Set(kFields[f], values[f]);
      auto st = qvlStudentObject::Create(10, 8000 + 30 * i, i + 1, values[0] == QLatin1String("F") ? 2 : 1,
                                         QStringLiteral("7"), QString(), QString(), fields);
      students.push_back(st);
      canvas->AddStudent(st, zelk_IG_Canvas::kDoNotNotify);
    }
  }
  qvlRuleStudent Named(int i) const { return {students[size_t(i)]->GetStudentID(), QString::number(100000 + i)}; }
  void Add(qvlPlacementRule::eKind kind, const std::vector<int>& who, const QStringList& keys = {}) {
    qvlPlacementRule rule;
    rule.kind = kind;
    for (const int i : who) rule.students.push_back(Named(i));
    rule.sections = keys;
    canvas->PlacementRules().Add(rule);
  }
  // Rules the hidden placement keeps: apart pairs across hidden sections,
  // sets within one, pins to the hidden section.
  void AddRules(uint32_t seed, int apart, int together, int pins) {
    std::mt19937 g(seed);
    const int n = int(students.size()), s = int(sections.size());
    for (int k = 0; k < apart; ++k) {
      const int a = int(g() % uint32_t(n));
      int b = int(g() % uint32_t(n));
      if (hidden[size_t(a)] == hidden[size_t(b)]) b = (b + 1) % n;
      Add(qvlPlacementRule::kApart, {a, b});
    }
    std::vector<char> used(size_t(n), 0);
    for (int k = 0; k < together; ++k) {
      const int size = 2 + int(g() % 3), first = int(g() % uint32_t(n));
      std::vector<int> set;
      for (int m = 0; m < size; ++m) {
        const int i = (first + m * s) % n;  // same hidden section
        if (!used[size_t(i)]) set.push_back(i), used[size_t(i)] = 1;
      }
      if (set.size() >= 2) Add(qvlPlacementRule::kTogether, set);
    }
    for (int k = 0; k < pins; ++k) {
      const int i = int(g() % uint32_t(n));
      Add(qvlPlacementRule::kPin, {i}, {sections[size_t(hidden[size_t(i)])]->GetKey()});
    }
  }
  void AddFriends(uint32_t seed) {
    std::mt19937 g(seed);
    const int n = int(students.size()), s = int(sections.size());
    for (int i = 0; i < n; ++i) {
      std::vector<int> who{i};
      const int k = 1 + int(g() % 3);
      for (int m = 0; m < k; ++m) {
        const int j = (i + s * (1 + int(g() % uint32_t(n / s - 1)))) % n;  // same hidden section
        if (std::find(who.begin(), who.end(), j) == who.end()) who.push_back(j);
      }
      Add(qvlPlacementRule::kFriends, who);
    }
  }
  void Settle() {
    canvas->SelectAllUnassignedStudents(false);
    canvas->ClearUndoCenter();
    canvas->InitializeStudentSanityCount();
  }
  double Fill(uint32_t seed) {
    qvlAutoDistributeOptions options;
    options.fillType = SectionFiller::kFillRandom;
    options.balancingFields = kFields;
    options.sections = sections;
    options.random = SectionFiller::SeededRandom(seed);
    QElapsedTimer t;
    t.start();
    qvlAutoDistribute(*canvas, false, 1600).Run(options);
    return Bench::Milliseconds(t);
  }
};

struct Outcome {
  double ms = 0;
  qvlBalanceScore::Summary before, after;
  int worse = 0;  // pairs whose spread grew
  int firstEven = 0, firstPairs = 0;
  int broken = -1;  // hard rules broken after (with rules)
  int friendsMet = 0, friendsAsked = 0;
  QString snapshot;
};

Outcome Optimise(Grade& grade, uint64_t seed) {
  qvlEvenOutOptions options;
  options.sections = grade.sections;
  options.balancingFields = kFields;
  options.seed = seed;
  Outcome o;
  // The numbers the before/after table shows are read from a model of the
  // page as it stands, before and after.
  qvlBalanceModel::Input input;
  input.sections = grade.sections;
  input.fields = kFields;
  const qvlBalanceModel before(input);
  const qvlBalanceScore beforeScore(before.Problem(), before.Problem().section);
  QElapsedTimer t;
  t.start();
  const auto r = qvlEvenOutSections(*grade.canvas, false).Run(options);
  o.ms = Bench::Milliseconds(t);
  o.before = r.before;
  o.after = r.after;
  const qvlBalanceModel after(input);
  const qvlBalanceScore afterScore(after.Problem(), after.Problem().section);
  for (int v = 0; v < before.Problem().valueCount[0]; ++v) {
    ++o.firstPairs;
    o.firstEven += afterScore.Spread(0, v) <= 1;
  }
  // Value codes are numbered in order of first appearance among the
  // sections' students, which moving changes: compare by text.
  for (int f = 0; f < before.Problem().fieldCount; ++f)
    for (int v = 0; v < before.Problem().valueCount[size_t(f)]; ++v)
      for (int w = 0; w < after.Problem().valueCount[size_t(f)]; ++w)
        if (before.ValueText(f, v) == after.ValueText(f, w) && afterScore.Spread(f, w) > beforeScore.Spread(f, v))
          ++o.worse;
  qvlRulePageModel rules(*grade.canvas, 1);
  o.broken = rules.Evaluator().BrokenCount();
  o.friendsMet = rules.Evaluator().FriendRequestsMet();
  o.friendsAsked = rules.Evaluator().FriendRequests();
  return o;
}

double Percent(int part, int whole) { return whole ? 100.0 * part / whole : 100.0; }

void Balance(int n, int s, double timeTarget) {
  Outcome best;
  best.ms = 1e9;
  for (int round = 0; round < 3; ++round) {
    Grade grade(n, s, 1000 + uint32_t(n), false);
    grade.Settle();
    grade.Fill(7);
    Outcome o = Optimise(grade, 11);
    if (o.ms < best.ms) best = o;
  }
  const double pairs = Percent(best.after.evenPairs, best.after.pairs);
  const double target = n <= 150 ? 100 : n <= 600 ? 98 : 95;
  std::printf(
      "%5d/%-3d  pairs at spread <= 1: fill %5.1f%%  optimised %5.1f%% (target >= %.0f%%: %s)  first field %5.1f%% "
      "(target 100%%: %s)  pairs worse than the fill: %d (target 0: %s)  optimise %.1f ms",
      n, s, Percent(best.before.evenPairs, best.before.pairs), pairs, target, pairs >= target ? "OK" : "MISSED",
      Percent(best.firstEven, best.firstPairs), best.firstEven == best.firstPairs ? "OK" : "MISSED", best.worse,
      best.worse == 0 ? "OK" : "MISSED", best.ms);
  if (timeTarget > 0) std::printf(" (target < %.0f ms: %s)", timeTarget, Bench::Verdict(best.ms, timeTarget));
  std::printf("\n");
}

void WithRules(bool perfect, bool friends) {
  Outcome best;
  best.ms = 1e9;
  double fillMs = 0;
  for (int round = 0; round < 3; ++round) {
    Grade grade(3000, 120, 77, perfect);
    if (friends)
      grade.AddFriends(5);
    else
      grade.AddRules(5, 300, 100, 150);
    grade.Settle();
    fillMs = grade.Fill(7);
    Outcome o = Optimise(grade, 11);
    if (o.ms < best.ms) best = o;
  }
  const double pairs = Percent(best.after.evenPairs, best.after.pairs);
  const char* name = friends && perfect ? "friend requests (hidden perfect placement meets them all)"
                     : friends          ? "friend requests (hidden placement meets them all, values drawn freely)"
                     : perfect          ? "hidden perfect placement with rules"
                                        : "hard rules (300 apart, 100 sets, 150 pins)";
  const double target = perfect && !friends ? 100 : 95;
  std::printf("3000/120 %s: rules broken %d (target 0: %s)  pairs %5.1f%% (target >= %.0f%%: %s)", name, best.broken,
              best.broken == 0 ? "OK" : "MISSED", pairs, target, pairs >= target ? "OK" : "MISSED");
  if (friends) {
    const double met = Percent(best.friendsMet, best.friendsAsked);
    std::printf("  students with a friend met: fill %5.1f%% optimised %5.1f%% (target >= 95%%: %s)",
                Percent(best.before.friendsMet, best.before.friendsAsked), met, met >= 95 ? "OK" : "MISSED");
  }
  // With hard rules the optimisation has 150 ms on top of the fill; without
  // them (friend requests are wishes) 100 ms.
  const double timeTarget = friends ? 100 : 150;
  std::printf("  fill %.1f ms, optimise %.1f ms (target < %.0f ms: %s)\n", fillMs, best.ms, timeTarget,
              Bench::Verdict(best.ms, timeTarget));
}

void Explain() {
  Grade grade(10000, 400, 3, false);
  grade.AddRules(9, 300, 100, 150);
  for (int k = 0; k < 400; ++k) grade.sections[size_t(k)]->GetSectionData()->SetMaxEnrollment(QStringLiteral("25"));
  double best = 1e9;
  size_t problems = 0;
  for (int round = 0; round < 3; ++round) {
    QElapsedTimer t;
    t.start();
    problems = qvlExplainFill(*grade.canvas, 1, grade.students, grade.sections, SectionFiller::kMatchHouse).size();
    best = std::min(best, Bench::Milliseconds(t));
  }
  std::printf("explain 10000/400 with 550 rules: %.2f ms (target < 20 ms: %s), %zu problems\n", best,
              Bench::Verdict(best, 20), problems);
}

void SameSeed() {
  QString first;
  bool same = true;
  for (int run = 0; run < 2; ++run) {
    Grade grade(600, 24, 42, false);
    grade.Settle();
    grade.Fill(3);
    const QString snapshot = (Optimise(grade, 5), grade.canvas->Test_GetUndoRedoTestSnapshot());
    if (run == 0)
      first = snapshot;
    else
      same = snapshot == first;
  }
  std::printf("same seed, same page (600/24, fill and optimise twice): %s\n", same ? "OK" : "MISSED");
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  qvlGlobals::Initialize();
  Bench::Quiet quiet;
  Balance(150, 6, 0);
  Balance(600, 24, 0);
  Balance(3000, 120, 100);
  Balance(10000, 400, 1000);
  WithRules(false, false);
  WithRules(true, false);
  WithRules(true, true);
  WithRules(false, true);
  Explain();
  SameSeed();
  return 0;
}
