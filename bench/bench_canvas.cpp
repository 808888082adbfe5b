// The canvas at work on a full page: 200 expanded sections holding 3,000
// students in all, shown in a 1600x1000 view. Repaint, hit-map rebuild and
// lookups on that page; then select all of 3,000 loose students, move them,
// and undo and redo the move.

#include "BenchSupport.h"
#include "qvlGlobals.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"
#include "zelk_IG_Canvas.h"
#include "zelk_IG_MouseOverInfo.h"
#include "zelk_PS.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

// Each benchmark case builds its canvas before its loop, so only the loop body is timed. Three
// cases share one page builder, while the move case lays out loose students of its own. A custom
// reporter stores the results as the library reports them, and main compares the stored numbers
// with fixed targets afterwards, so the summary can only follow the run.
constexpr int kViewWidth = 1600;
constexpr int kViewHeight = 1000;

std::shared_ptr<qvlStudentObject> NewStudent(int id) {
  auto fields = std::make_shared<TextDictionary>();
  fields->Set(QStringLiteral("LAST_NAME"), QStringLiteral("Student%1").arg(id, 5, 10, QLatin1Char('0')));
  fields->Set(QStringLiteral("FIRST_NAME"), QStringLiteral("Given"));
  return qvlStudentObject::Create(0, 0, id, 1 + id % 2, QStringLiteral("7"), QStringLiteral("Red"), QString(), fields);
}

std::unique_ptr<zelk_IG_Canvas> SectionsPage() {
  auto canvas = zelk_IG_Canvas::New<zelk_IG_Canvas>();
  canvas->Open(kViewWidth, kViewHeight);
  int id = 0;
  for (int k = 0; k < 200; ++k) {
    auto record = std::make_shared<zelk_PS::SectionData>(QStringLiteral("C%1").arg(k), QStringLiteral("1"));
    record->SetMaxEnrollment(QStringLiteral("25"));
    record->SetRoom(QStringLiteral("R%1").arg(k));
    // Eight columns 200 apart and rows 300 apart: k = 199 lands in column 7, row 24, at (1405,
    // 7205). Only rows 0 to 3 start above y = 1000, so most of the page lies below the view.
    auto section = qvlSectionObject::Create(5 + (k % 8) * 200, 5 + (k / 8) * 300, record);
    section->SetExpanded(true);
    for (int i = 0; i < 15; ++i) section->AddObject(NewStudent(++id));
    canvas->AddObject(1, 1, section, zelk_IG_Canvas::kNotify);
  }
  return canvas;
}

void BM_Repaint(benchmark::State& state) {
  auto canvas = SectionsPage();
  QImage view(kViewWidth, kViewHeight, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter g(&view);
    canvas->DoPaint(g);
  }
}
BENCHMARK(BM_Repaint)->Unit(benchmark::kMillisecond);

void BM_HitMapRebuild(benchmark::State& state) {
  auto canvas = SectionsPage();
  for (auto _ : state) {
    // Without the lookup after it the loop would not time the rebuild, since that waits for the
    // next query.
    canvas->RefreshHitTester();
    benchmark::DoNotOptimize(canvas->MouseOverInfo(0, 0).ObjectNum());  // the lookup that rebuilds
  }
}
BENCHMARK(BM_HitMapRebuild)->Unit(benchmark::kMillisecond);

void BM_Lookups(benchmark::State& state) {
  auto canvas = SectionsPage();
  // Pays for the hit-map rebuild before the loop, so the loop times lookups alone.
  canvas->MouseOverInfo(0, 0);
  // The fixed seed gives the same 10,000 points in each run, with x from 0 to 1599 and y from 0 to
  // 999.
  QRandomGenerator rng(1);
  std::vector<std::pair<int, int>> points(10000);
  for (auto& p : points) p = {int(rng.bounded(kViewWidth)), int(rng.bounded(kViewHeight))};
  for (auto _ : state)
    for (const auto& [x, y] : points) benchmark::DoNotOptimize(canvas->MouseOverInfo(x, y).ObjectNum());
  state.SetItemsProcessed(state.iterations() * qint64(points.size()));
}
BENCHMARK(BM_Lookups)->Unit(benchmark::kMillisecond);

// One round: select all, move, undo, redo; the undo and redo are timed apart.
void BM_MoveUndoRedo(benchmark::State& state) {
  auto canvas = zelk_IG_Canvas::New<zelk_IG_Canvas>();
  canvas->Open(kViewWidth, kViewHeight);
  for (int i = 0; i < 3000; ++i) {
    auto s = NewStudent(i + 1);
    // 60 columns by 50 rows: the last student, i = 2999, goes to (1534, 980), still inside the
    // view.
    s->Move((i % 60) * 26, (i / 60) * 20);
    canvas->AddObject(1, 1, s, zelk_IG_Canvas::kDoNotNotify);
  }
  double undoSeconds = 0, redoSeconds = 0, moveSeconds = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    canvas->SelectAllObjects(1, 0, false, false);
    canvas->MoveSelectedObjects(3, 4);
    const auto t1 = std::chrono::steady_clock::now();
    canvas->Undo();
    const auto t2 = std::chrono::steady_clock::now();
    // Redo needs the step that Undo has just taken back. It leaves the students moved, so each
    // iteration starts (3, 4) further on than the one before.
    canvas->Redo();
    const auto t3 = std::chrono::steady_clock::now();
    moveSeconds += std::chrono::duration<double>(t1 - t0).count();
    undoSeconds += std::chrono::duration<double>(t2 - t1).count();
    redoSeconds += std::chrono::duration<double>(t3 - t2).count();
    // Runs after t3, so it is in none of the three sums; it lets the next iteration start from an
    // empty selection.
    canvas->UnselectAllObjects(false, false);
  }
  state.counters["select_move_ms"] = benchmark::Counter(moveSeconds * 1e3 / double(state.iterations()));
  state.counters["undo_ms"] = benchmark::Counter(undoSeconds * 1e3 / double(state.iterations()));
  state.counters["redo_ms"] = benchmark::Counter(redoSeconds * 1e3 / double(state.iterations()));
}
BENCHMARK(BM_MoveUndoRedo)->Unit(benchmark::kMillisecond);

class Reporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      // Counters are stored by counter name alone, so the mean and median rows that repetitions
      // add would overwrite the measured ones.
      if (r.run_type != Run::RT_Iteration) continue;
      times[r.benchmark_name()] = r.GetAdjustedRealTime();
      for (const auto& [name, counter] : r.counters) counters[name] = counter.value;
      // One iteration makes 10,000 lookups, and the divisor must match the point count in
      // BM_Lookups. For example, 0.5 s over 1,000 iterations is 500,000 ns each, or 50 ns a
      // lookup.
      if (r.benchmark_name() == "BM_Lookups") lookupNs = r.real_accumulated_time * 1e9 / double(r.iterations) / 10000.0;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times, counters;
  double lookupNs = 0;
};

void Line(const char* what, double value, const char* unit, double target) {
  std::printf("bench_canvas: %-34s %8.3f %s (target < %g %s) %s\n", what, value, unit, target, unit,
              value < target ? "OK" : "MISSED");
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  Bench::StartGlobals();
  benchmark::Initialize(&argc, argv);
  Reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::printf("\n");
  // The count checks come first because operator[] would insert a 0 for a case that did not run,
  // and 0 would print as OK.
  if (reporter.times.count("BM_Repaint")) Line("full repaint, 1600x1000", reporter.times["BM_Repaint"], "ms", 16);
  if (reporter.times.count("BM_HitMapRebuild")) Line("hit-map rebuild", reporter.times["BM_HitMapRebuild"], "ms", 16);
  if (reporter.lookupNs > 0) Line("one lookup", reporter.lookupNs / 1000.0, "us", 1);
  if (reporter.counters.count("undo_ms")) {
    Line("undo of a 3,000-object move", reporter.counters["undo_ms"], "ms", 20);
    Line("redo of a 3,000-object move", reporter.counters["redo_ms"], "ms", 20);
    std::printf("bench_canvas: %-34s %8.3f ms\n", "select all + move, 3,000 objects",
                reporter.counters["select_move_ms"]);
  }
  return 0;
}
