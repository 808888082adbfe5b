// Filling one box: 3,000 (and 6,000) new students inserted one by one into
// a group in random name order, then removed one by one at random positions.
// Prints both times and their ratio; linear growth means a ratio near 2.

#include "BenchSupport.h"
#include "qvlGlobals.h"
#include "qvlGroupObject.h"
#include "qvlStudentObject.h"

#include <QGuiApplication>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

std::vector<std::shared_ptr<qvlStudentObject>> MakeStudents(int count) {
  QRandomGenerator rng(2026);
  std::vector<std::shared_ptr<qvlStudentObject>> students;
  students.reserve(size_t(count));
  for (int i = 0; i < count; ++i) {
    auto fields = std::make_shared<TextDictionary>();
    fields->Set(QStringLiteral("LAST_NAME"),
                QStringLiteral("Name%1").arg(rng.bounded(1000000), 6, 10, QLatin1Char('0')));
    fields->Set(QStringLiteral("FIRST_NAME"), QStringLiteral("First%1").arg(i));
    students.push_back(qvlStudentObject::Create(0, 0, i + 1, 1 + i % 2, QStringLiteral("7"), QStringLiteral("Red"),
                                                QString(), fields));
  }
  return students;
}

void BM_FillAndEmptyGroup(benchmark::State& state) {
  const int count = int(state.range(0));
  for (auto _ : state) {
    // Fresh students every round: each row is measured for the first time,
    // the dearest case (a student already listed elsewhere is not measured).
    state.PauseTiming();
    const auto students = MakeStudents(count);
    state.ResumeTiming();
    auto group = qvlGroupObject::Create(0, 0, QStringLiteral("Group"));
    group->SetExpanded(true);
    for (const auto& s : students) group->AddObject(s);
    benchmark::DoNotOptimize(group->Right());  // the box as the canvas would show it
    QRandomGenerator rng(7);
    while (group->CountContainedObjects() > 0)
      group->RemoveObject(1 + rng.bounded(int(group->CountContainedObjects())));
    benchmark::DoNotOptimize(group->Right());
  }
}
BENCHMARK(BM_FillAndEmptyGroup)->Arg(3000)->Arg(6000)->Unit(benchmark::kMillisecond);

// Keeps each run's mean time so the ratio can be printed after the table.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration) times[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;  // in the run's time unit (ms)
};

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  Bench::StartGlobals();
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  const auto t3 = reporter.times.find("BM_FillAndEmptyGroup/3000");
  const auto t6 = reporter.times.find("BM_FillAndEmptyGroup/6000");
  if (t3 != reporter.times.end() && t6 != reporter.times.end()) {
    const double ratio = t6->second / t3->second;
    std::printf("\nbench_document: 3,000 students in and out of one group: %.2f ms (target < 30 ms) %s\n", t3->second,
                t3->second < 30.0 ? "OK" : "MISSED");
    std::printf("bench_document: 6,000 students: %.2f ms; ratio 6,000/3,000 = %.2f (target <= 2.5) %s\n", t6->second,
                ratio, ratio <= 2.5 ? "OK" : "MISSED");
  }
  return 0;
}
