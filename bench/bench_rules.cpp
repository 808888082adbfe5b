// The placement rules at school size, each figure beside its target:
// - auto-distribute end to end, 3,000 students into 120 sections (random
//   fill, three balancing fields, house and team matching) with 300
//   keep-apart pairs, 100 keep-together sets of 2 to 4 and 150 pins, against
//   the same run without rules (best of five each);
// - one rule test (may this student go to this section) on average;
// - the full check of a 10,000-student document with 3,000 rules: every
//   page's evaluator built and asked for its broken rules and friend
//   requests;
// - what 3,000 rules add to making the file text and to reading it back.

#include "BenchSupport.h"
#include "qvlAutoDistribute.h"
#include "qvlCanvas.h"
#include "qvlCanvasPage.h"
#include "qvlDocument.h"
#include "qvlGlobals.h"
#include "qvlNewDocument.h"
#include "qvlPlacementRules.h"
#include "qvlRuleEvaluator.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"
#include "zelk_PS.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>

namespace {

// Each figure comes from made-up data, with the best round kept. DistributeOnce builds a fresh
// DistributePage of loose students per run and counts the rules its fill broke; BigDocument builds
// a placed document that main then just reads, for the full check, the single rule tests and the
// file text. Rules point at students through Named, whose numbers must match those NewStudent
// writes. A broken rule other than a pin, or a document that does not read back, ends the run with
// 1, while a missed target changes nothing but the printed text.
constexpr int kRounds = 5;
const QStringList kHouses = {"Red", "Blue", "Green", "Gold"};
const QStringList kTeams = {"A", "B", "C"};

std::shared_ptr<qvlSectionObject> NewSection(int k, const QString& grade, const QString& max) {
  auto record = std::make_shared<zelk_PS::SectionData>(QStringLiteral("C%1").arg(k % 30), QString::number(k / 30 + 1));
  record->SetGradeLevel(grade);
  record->SetMaxEnrollment(max);
  record->SetRoom(QString::number(100 + k));
  // A third of the sections get no house and a quarter no team, so the matching meets empty values
  // too. With k = 7 the house is Gold and the team B; k = 9 has no house and team A.
  record->SetHouseName(k % 3 ? kHouses[k % kHouses.size()] : QString());
  record->SetTeamName(k % 4 ? kTeams[k % kTeams.size()] : QString());
  auto box = qvlSectionObject::Create(10 + (k % 8) * 195, 10 + (k / 8) * 400, record);
  box->SetExpanded(true);
  return box;
}

// The three balancing fields run on cycles of 2, 5 and 7, which share no factor, so 70 ids in a
// row show each combination once. Id 12 gets M, 2 and 5. The fourth argument of Create follows the
// same parity as GENDER: 2 with F, 1 with M.
std::shared_ptr<qvlStudentObject> NewStudent(qint64 id, const QString& grade) {
  auto fields = std::make_shared<TextDictionary>();
  fields->Set(QStringLiteral("LAST_NAME"), QStringLiteral("Student%1").arg(id, 5, 10, QLatin1Char('0')));
  fields->Set(QStringLiteral("FIRST_NAME"), QStringLiteral("Given"));
  fields->Set(QStringLiteral("GENDER"), id % 2 ? QStringLiteral("F") : QStringLiteral("M"));
  fields->Set(QStringLiteral("ETH"), QString::number(id % 5));
  fields->Set(QStringLiteral("LANG"), QString::number(id % 7));
  fields->Set(QStringLiteral("STUDENT_NUMBER"), QString::number(100000 + id));
  const QString house = id % 11 ? kHouses[int(id % kHouses.size())] : QString();
  const QString team = id % 13 ? kTeams[int((id / 4) % kTeams.size())] : QString();
  return qvlStudentObject::Create(0, 0, id, 1 + int(id % 2), grade, house, team, fields);
}

// The number has to be built as NewStudent builds STUDENT_NUMBER, 42 giving 100042; otherwise the
// rules would carry numbers that belong to other students or to none.
qvlRuleStudent Named(qint64 id) { return {id, QString::number(100000 + id)}; }

// Distinct students drawn from ids first..first+count-1, none used before.
std::vector<qint64> Draw(QRandomGenerator& rng, std::vector<char>& used, qint64 first, int count, int how) {
  std::vector<qint64> ids;
  // Ends only once enough unused ids have been found, so the range must still hold that many.
  // AddDistributeRules takes at most 600 + 400 + 150 = 1,150 of its 3,000, which keeps repeated
  // draws few.
  while (int(ids.size()) < how) {
    const qint64 id = first + qint64(rng.bounded(quint32(count)));
    if (used[size_t(id - first)]) continue;
    // Marked at once, so neither this call nor a later one sharing the array can draw the id
    // again.
    used[size_t(id - first)] = 1;
    ids.push_back(id);
  }
  return ids;
}

// 300 keep-apart pairs, 100 keep-together sets of 2 to 4 and 150 pins over
// students first..first+count-1 and the given section keys, no student in
// two rules.
void AddDistributeRules(qvlPlacementRules& rules, quint32 seed, qint64 first, int count, const QStringList& keys) {
  QRandomGenerator rng(seed);
  // One array serves the three loops, so two rules cannot contradict each other through a shared
  // student, such as a pair kept both apart and together.
  std::vector<char> used(size_t(count), 0);
  for (int i = 0; i < 300; ++i) {
    qvlPlacementRule r;
    r.kind = qvlPlacementRule::kApart;
    for (qint64 id : Draw(rng, used, first, count, 2)) r.students.push_back(Named(id));
    rules.Add(r);
  }
  for (int i = 0; i < 100; ++i) {
    qvlPlacementRule r;
    r.kind = qvlPlacementRule::kTogether;
    for (qint64 id : Draw(rng, used, first, count, 2 + int(rng.bounded(3u)))) r.students.push_back(Named(id));
    rules.Add(r);
  }
  for (int i = 0; i < 150; ++i) {
    qvlPlacementRule r;
    r.kind = qvlPlacementRule::kPin;
    r.students.push_back(Named(Draw(rng, used, first, count, 1)[0]));
    r.sections << keys[int(rng.bounded(quint32(keys.size())))];
    rules.Add(r);
  }
}

// 120 sections of 27 places take 3,240 students, 240 more than there are. The section boxes are
// shared with the canvas, so DistributeOnce hands the fill the same boxes that stand on the page.
struct DistributePage {
  std::unique_ptr<qvlCanvas> canvas = zelk_IG_Canvas::New<qvlCanvas>();
  std::vector<std::shared_ptr<qvlSectionObject>> sections;
  explicit DistributePage(bool withRules) {
    canvas->Open(1600, 1000);
    canvas->AddPage(std::make_shared<qvlCanvasPage>(QStringLiteral("7"), QStringLiteral("7")));
    QStringList keys;
    for (int k = 0; k < 120; ++k) {
      sections.push_back(NewSection(k, QStringLiteral("7"), QStringLiteral("27")));
      canvas->AddSection(sections.back(), zelk_IG_Canvas::kDoNotNotify);
      keys << sections.back()->GetKey();
    }
    for (int i = 0; i < 3000; ++i) {
      auto s = NewStudent(i + 1, QStringLiteral("7"));
      s->Move(10 + (i % 12) * 130, 8000 + (i / 12) * 30);
      canvas->AddStudent(s, zelk_IG_Canvas::kDoNotNotify);
    }
    // Comes after the sections, whose keys the pins need, and draws from ids 1 to 3,000, the range
    // the loop above hands out. The fixed seed gives each page with rules the same 550.
    if (withRules) AddDistributeRules(canvas->PlacementRules(), 11, 1, 3000, keys);
    Bench::SettleSelectingUnassigned(*canvas);
  }
};

double DistributeOnce(bool withRules, quint32 seed, qint64* left, int* broken) {
  DistributePage page(withRules);
  qvlAutoDistributeOptions options;
  options.fillType = SectionFiller::kFillRandom;
  options.balancingFields = {QStringLiteral("GENDER"), QStringLiteral("ETH"), QStringLiteral("LANG")};
  options.matchHouse = options.matchTeam = true;
  options.sections = page.sections;
  // main gives both runs of a round the same seed, so they start from the same random sequence and
  // differ in the rules.
  options.random = SectionFiller::SeededRandom(seed);
  QElapsedTimer t;
  t.start();
  qvlAutoDistribute command(*page.canvas, false, 1600);
  const auto result = command.Run(options);
  const double ms = Bench::Milliseconds(t);
  *left = qint64(result.leftovers.size());
  // Broken rules among the placed students (a pin of a student left out
  // counts as broken; nothing else may be).
  qvlRulePageModel model(*page.canvas, 1);
  *broken = 0;
  // The model is made after the run, so it sees the students where the fill put them. v.rule is an
  // index into the evaluator's own Rules(), whose kind tells pins from the rest.
  for (const auto& v : model.Evaluator().Violations())
    if (model.Evaluator().Rules()[size_t(v.rule)].kind != qvlPlacementRule::kPin) ++*broken;
  return ms;
}

// A document of 10,000 students on 4 pages of 100 sections, everyone
// placed, with 3,000 rules (1,000 apart pairs, 500 together sets, 500 pins,
// 500 keep-outs, 500 friend requests), each within one page.
std::unique_ptr<qvlDocument> BigDocument(bool withRules) {
  auto document = qvlNewDocument();
  auto* canvas = static_cast<qvlCanvas*>(document->Canvas());
  canvas->Open(1600, 1000);
  QRandomGenerator rng(5);
  std::vector<QStringList> keys(4);
  // Runs on over the pages, so page index p holds ids 2500p + 1 to 2500p + 2500; the rules below
  // count on this when they draw from one page.
  qint64 id = 0;
  for (int p = 0; p < 4; ++p) {
    const QString grade = QString::number(6 + p);
    canvas->AddPage(std::make_shared<qvlCanvasPage>(grade, grade));
    canvas->SetCurrentPage(p + 1, false);
    for (int k = 0; k < 100; ++k) {
      auto box = NewSection(k, grade, QStringLiteral("30"));
      std::vector<std::shared_ptr<qvlStudentObject>> students;
      for (int i = 0; i < 25; ++i) students.push_back(NewStudent(++id, grade));
      box->AddStudents(students);
      canvas->AddSection(box, zelk_IG_Canvas::kDoNotNotify);
      keys[size_t(p)] << box->GetKey();
    }
  }
  if (withRules) {
    qvlPlacementRules& rules = canvas->PlacementRules();
    for (int i = 0; i < 3000; ++i) {
      // The page turns with each rule and the kind after 500, so a block of 500 puts 125 rules on
      // each page. For i = 1,702, p is 2 and kind is 3: a pin for an id from 5,001 to 7,500.
      const int p = i % 4;
      const qint64 first = 1 + qint64(p) * 2500;
      const auto pick = [&] { return Named(first + qint64(rng.bounded(2500u))); };
      qvlPlacementRule r;
      const int kind = i / 500;  // 0, 1: apart; 2: together; 3: pin; 4: out; 5: friends
      r.kind = kind <= 1   ? qvlPlacementRule::kApart
               : kind == 2 ? qvlPlacementRule::kTogether
               : kind == 3 ? qvlPlacementRule::kPin
               : kind == 4 ? qvlPlacementRule::kOut
                           : qvlPlacementRule::kFriends;
      // Apart and together rules name two students for even i and three for odd. As p is i % 4,
      // the pairs fall on the first and third pages and the threes on the second and fourth.
      const int size = r.kind == qvlPlacementRule::kPin || r.kind == qvlPlacementRule::kOut ? 1
                       : r.kind == qvlPlacementRule::kFriends                               ? 4
                                                                                            : 2 + i % 2;
      // Repeats are refused within one rule. A student may still stand in several rules, and
      // everyone was placed without regard to them, so broken rules are expected here and main
      // just prints their number.
      while (int(r.students.size()) < size) {
        const auto s = pick();
        if (std::find(r.students.begin(), r.students.end(), s) == r.students.end()) r.students.push_back(s);
      }
      if (r.kind == qvlPlacementRule::kPin || r.kind == qvlPlacementRule::kOut)
        r.sections << keys[size_t(p)][int(rng.bounded(100u))];
      r.note = i % 5 == 0 ? QStringLiteral("Note %1").arg(i) : QString();
      rules.Add(r);
    }
  }
  canvas->UpdateDimensionsForAllObjects();
  return document;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  Bench::StartGlobals();
  Bench::Quiet quiet;

  // Auto-distribute with and without rules, rounds interleaved.
  double withBest = 1e9, withoutBest = 1e9;
  // Overwritten each round, so the printed counts belong to the last round while the times are the
  // best of all five.
  qint64 leftWith = 0, leftWithout = 0;
  int broken = 0, brokenWithout = 0;
  for (int round = 0; round < kRounds; ++round) {
    withoutBest = std::min(withoutBest, DistributeOnce(false, quint32(round + 1), &leftWithout, &brokenWithout));
    withBest = std::min(withBest, DistributeOnce(true, quint32(round + 1), &leftWith, &broken));
    // Time won by ignoring rules is no result, so the run stops before any figure is printed.
    if (broken != 0) {
      std::printf("bench_rules: the fill broke %d hard rules\n", broken);
      return 1;
    }
  }

  // The rule test and the full check on the big document.
  auto big = BigDocument(true);
  const auto* canvas = static_cast<const qvlCanvas*>(big->Canvas());
  double checkBest = 1e9, perTestNs = 1e9;
  int violations = 0, asked = 0, met = 0;
  for (int round = 0; round < kRounds; ++round) {
    QElapsedTimer t;
    t.start();
    // Gathered once and lent to the model of each page, inside the timer as part of the check. It
    // must outlive the models, which get its address.
    const auto held = canvas->HeldStudentIDs();
    int v = 0, a = 0, m = 0;
    for (qint64 p = 1; p <= canvas->CountPages(); ++p) {
      qvlRulePageModel model(*canvas, p, {}, &held);
      v += int(model.Evaluator().Violations().size());
      a += model.Evaluator().FriendRequests();
      m += model.Evaluator().FriendRequestsMet();
    }
    checkBest = std::min(checkBest, Bench::Milliseconds(t));
    violations = v;
    asked = a;
    met = m;
  }
  {
    qvlRulePageModel model(*canvas, 1);
    const qvlRuleEvaluator& ev = model.Evaluator();
    QRandomGenerator rng(9);
    constexpr int kTests = 2000000;
    // Drawn beforehand so the timed loop makes no random numbers. The size is a power of two,
    // which lets i & 4095 stand for i % 4096: test 5,000 uses pair 904.
    std::vector<std::pair<int, int>> pairs(4096);
    for (auto& pr : pairs)
      pr = {int(rng.bounded(quint32(ev.StudentCount()))), int(rng.bounded(quint32(ev.SectionCount())))};
    for (int round = 0; round < kRounds; ++round) {
      int allowed = 0;
      QElapsedTimer t;
      t.start();
      for (int i = 0; i < kTests; ++i) {
        const auto& pr = pairs[size_t(i) & 4095];
        // The sum is read after the loop, which keeps the compiler from dropping the calls as
        // having no effect.
        allowed += ev.Check(pr.first, pr.second).allowed ? 1 : 0;
      }
      perTestNs = std::min(perTestNs, double(t.nsecsElapsed()) / kTests);
      if (allowed == 0) std::printf("bench_rules: no test allowed anything\n");
    }
  }

  // Making the file text and reading it back, with and without the rules.
  auto plain = BigDocument(false);
  double save[2] = {1e9, 1e9}, open[2] = {1e9, 1e9};
  for (int round = 0; round < kRounds; ++round)
    for (int k = 0; k < 2; ++k) {
      const qvlDocument& d = k ? *big : *plain;
      QElapsedTimer t;
      t.start();
      const QString text = d.CreateFileContents();
      save[k] = std::min(save[k], Bench::Milliseconds(t));
      // Made between the two timings, so opening counts the reading of the text but not the
      // creation of an empty document.
      auto back = qvlNewDocument();
      t.restart();
      const bool ok = back->BuildFromFileContents(text).ok;
      open[k] = std::min(open[k], Bench::Milliseconds(t));
      // Rules lost on the way would make opening look faster than it is, so their number is
      // checked too.
      if (!ok || (k == 1 && back->PlacementRules()->Count() != 3000)) {
        std::printf("bench_rules: the document did not read back\n");
        return 1;
      }
    }

  const double ratio = withBest / withoutBest;
  std::printf(
      "bench_rules: auto-distribute of 3000 students into 120 sections with 300 keep-apart pairs, 100 "
      "keep-together sets and 150 pins: %.2f ms (target < 100 ms) %s; without rules %.2f ms; ratio %.2f "
      "(target <= 1.3) %s; undistributed %lld with rules, %lld without\n",
      withBest, Bench::Verdict(withBest, 100), withoutBest, ratio, ratio <= 1.3 ? "OK" : "MISSED", leftWith,
      leftWithout);
  std::printf("bench_rules: one rule test: %.1f ns on average (target < 1000 ns) %s\n", perTestNs,
              Bench::Verdict(perTestNs, 1000));
  std::printf(
      "bench_rules: full check of 10000 students with 3000 rules: %.2f ms (target < 50 ms) %s; %d broken, "
      "%d of %d friend requests met\n",
      checkBest, Bench::Verdict(checkBest, 50), violations, met, asked);
  // Each added cost is the difference of two best times, so it can come out below zero when noise
  // outweighs the rules' share.
  std::printf(
      "bench_rules: 3000 rules add %.2f ms to saving (%.2f against %.2f; target < 10 ms) %s and %.2f ms to "
      "opening (%.2f against %.2f; target < 10 ms) %s\n",
      save[1] - save[0], save[1], save[0], Bench::Verdict(save[1] - save[0], 10), open[1] - open[0], open[1], open[0],
      Bench::Verdict(open[1] - open[0], 10));
  return 0;
}
