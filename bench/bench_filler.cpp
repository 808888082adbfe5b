// The section filler's random fill: S students into K sections,
// balanced on F fields, with match type M (0 none, 3 house and team); every
// section is half full at the start and has room for its share of the S
// students. Cases: S = 300, 3,000, 10,000; K = 20, 200; F = 0, 3; M = 0, 3.
//
// Timed: building the filler (setting up sections and students, shuffling,
// the capacity counts) and DoFill, which moves every student into a section
// and brings each box's width up to date. Not timed: making the sections and
// their pre-filled students. As in the program, the students to place were
// listed in a group before (so their row widths are known), and text is
// measured with the real fonts.
//
// Targets: S = 3,000, K = 200, F = 3, M = 3 under 15 ms; S = 10,000 of the
// same at most 4 times the S = 3,000 time. BM_DocumentWorkOnly times the
// document calls alone (field reads, AddObject, box widths) for the target
// cases, so the filler's own share can be told apart. Each case runs
// five times; the summary shows the medians (and, for the targets, the
// fastest run too), wall and CPU time, and the machine's load average.

#include "BenchSupport.h"
#include "SectionFiller.h"
#include "qvlGlobals.h"
#include "qvlGroupObject.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"
#include "zelk_PS.h"

#include <QGuiApplication>
#include <QRandomGenerator>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

const QStringList kHouses = {QStringLiteral("Aurora"), QStringLiteral("Borealis"), QStringLiteral("Cascade"),
                             QStringLiteral("Delta")};
const QStringList kTeams = {QStringLiteral("Falcons"), QStringLiteral("Herons"), QStringLiteral("Ospreys")};
const QStringList kFields = {QStringLiteral("GENDER_CODE"), QStringLiteral("ETHNICITY"),
                             QStringLiteral("HOME_LANGUAGE")};
const int kFieldValues[] = {2, 5, 8};

std::shared_ptr<qvlStudentObject> MakeStudent(QRandomGenerator& rng, qint64 id, const QString& house,
                                              const QString& team) {
  auto fields = std::make_shared<TextDictionary>();
  fields->Set(QStringLiteral("LAST_NAME"), QStringLiteral("Name%1").arg(rng.bounded(1000000), 6, 10, QLatin1Char('0')));
  fields->Set(QStringLiteral("FIRST_NAME"), QStringLiteral("First%1").arg(id));
  fields->Set(QStringLiteral("STUDENT_NUMBER"), QString::number(100000 + id));
  for (int f = 0; f < 3; ++f) fields->Set(kFields[f], QStringLiteral("V%1").arg(rng.bounded(kFieldValues[f])));
  return qvlStudentObject::Create(0, 0, id, 1 + int(rng.bounded(2)), QStringLiteral("7"), house, team, fields);
}

QString SectionHouse(int k) { return kHouses[k % kHouses.size()]; }
QString SectionTeam(int k) { return kTeams[(k / kHouses.size()) % kTeams.size()]; }

// The students of one case, made once and reused by every round (a fill
// changes no student): those to place, and each section's first half.
struct CaseInputs {
  int perSection = 0;  // students each section holds at the start, and room left
  std::vector<std::shared_ptr<qvlStudentObject>> toPlace;
  std::vector<std::vector<std::shared_ptr<qvlStudentObject>>> prefill;
};

const CaseInputs& Inputs(int s, int k) {
  static std::map<std::pair<int, int>, CaseInputs> cache;
  auto it = cache.find({s, k});
  if (it != cache.end()) return it->second;
  QRandomGenerator rng(quint32(s * 7919 + k));
  CaseInputs in;
  in.perSection = (s + k - 1) / k;
  qint64 id = 1;
  for (int i = 0; i < s; ++i) {
    // Mostly a house and a team; some without one or both.
    const int roll = int(rng.bounded(20));
    const QString house = roll == 0 ? QString() : kHouses[int(rng.bounded(kHouses.size()))];
    const QString team = roll == 1 || roll == 0 ? QString() : kTeams[int(rng.bounded(kTeams.size()))];
    in.toPlace.push_back(MakeStudent(rng, id++, house, team));
  }
  // Listed in a group first, as unplaced students are in the program.
  auto group = qvlGroupObject::Create(0, 0, QStringLiteral("Unplaced"));
  for (const auto& st : in.toPlace) group->AddObject(st);
  in.prefill.resize(size_t(k));
  for (int sec = 0; sec < k; ++sec)
    for (int i = 0; i < in.perSection; ++i)
      in.prefill[size_t(sec)].push_back(MakeStudent(rng, id++, SectionHouse(sec), SectionTeam(sec)));
  return cache.emplace(std::make_pair(s, k), std::move(in)).first->second;
}

std::vector<std::shared_ptr<qvlSectionObject>> MakeSections(const CaseInputs& in, int k) {
  std::vector<std::shared_ptr<qvlSectionObject>> sections;
  sections.reserve(size_t(k));
  for (int sec = 0; sec < k; ++sec) {
    auto data = std::make_shared<zelk_PS::SectionData>(QStringLiteral("ENG7"), QString::number(sec + 1));
    data->SetMaxEnrollment(QString::number(2 * in.perSection));
    data->SetHouseName(SectionHouse(sec));
    data->SetTeamName(SectionTeam(sec));
    data->SetRoom(QString::number(100 + sec));
    data->SetExpression(QStringLiteral("1(A)"));
    data->SetTeacherLastFirst(QStringLiteral("Teacher, Pat"));
    auto section = qvlSectionObject::Create(0, 0, data);
    section->SetExpanded(true);
    for (const auto& st : in.prefill[size_t(sec)]) section->AddObject(st);
    (void)section->Right();
    sections.push_back(section);
  }
  return sections;
}

void BM_RandomFill(benchmark::State& state) {
  const int s = int(state.range(0)), k = int(state.range(1)), f = int(state.range(2)), m = int(state.range(3));
  const CaseInputs& in = Inputs(s, k);
  const QStringList fields = kFields.mid(0, f);
  quint32 seed = 1;
  qint64 placed = 0, left = 0;
  std::vector<std::shared_ptr<qvlSectionObject>> sections;
  std::unique_ptr<SectionFiller> filler;
  for (auto _ : state) {
    state.PauseTiming();
    filler.reset();
    sections = MakeSections(in, k);
    const SectionFiller::SectionList list(sections.begin(), sections.end());
    state.ResumeTiming();
    filler = std::make_unique<SectionFiller>(SectionFiller::kFillRandom, m, list, in.toPlace, false,
                                             SectionFiller::SeededRandom(seed++));
    benchmark::DoNotOptimize(filler->DoFill(fields, 0, QString()));
    state.PauseTiming();
    placed = filler->CountAssignedStudents();
    left = filler->CountLeftoverStudents();
    filler.reset();
    sections.clear();
    state.ResumeTiming();
  }
  state.counters["placed"] = double(placed);
  state.counters["leftover"] = double(left);
}

double Fastest(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end()); }

// The document work any fill of the same case must do, for comparison: the
// F field values of every student (to place and already held), read as the
// filler reads them, the rows added (one AddObject per student, the box's
// size updated once, as AddStudents does) and one box width per section; no
// deciding.
void BM_DocumentWorkOnly(benchmark::State& state) {
  const int s = int(state.range(0)), k = int(state.range(1)), f = int(state.range(2));
  const CaseInputs& in = Inputs(s, k);
  // Resolved once, as the filler reads them.
  std::vector<qvlStudentObject::ResolvedField> fields;
  for (const QString& field : kFields.mid(0, f)) fields.push_back(qvlStudentObject::ResolveField(field, false));
  std::vector<std::shared_ptr<qvlSectionObject>> sections;
  qint64 sum = 0;
  for (auto _ : state) {
    state.PauseTiming();
    sections = MakeSections(in, k);
    state.ResumeTiming();
    // Read in memory order, as the filler does.
    std::vector<const qvlStudentObject*> readers;
    for (const auto& st : in.toPlace) readers.push_back(st.get());
    for (const auto& section : sections)
      for (qint64 n = 1; n <= section->CountContainedObjects(); ++n)
        if (const auto st = section->GetStudent(n)) readers.push_back(st.get());
    std::sort(readers.begin(), readers.end(), std::less<>());
    for (const qvlStudentObject* st : readers)
      st->VisitFields(fields.data(), fields.size(), [&sum](size_t, const QString& value) { sum += value.size(); });
    std::vector<std::shared_ptr<qvlStudentObject>> students;
    for (int sec = 0; sec < k; ++sec) {
      students.clear();
      for (size_t i = size_t(sec); i < in.toPlace.size(); i += size_t(k)) students.push_back(in.toPlace[i]);
      sections[size_t(sec)]->AddStudents(students);  // as the filler adds a box's students
      sum += sections[size_t(sec)]->Right();
    }
    state.PauseTiming();
    sections.clear();
    state.ResumeTiming();
  }
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_DocumentWorkOnly)
    ->ArgNames({"S", "K", "F"})
    ->Args({3000, 200, 3})
    ->Args({10000, 200, 3})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.2)
    ->Repetitions(5)
    ->ComputeStatistics("min", Fastest)
    ->DisplayAggregatesOnly(true);

void Cases(benchmark::internal::Benchmark* b) {
  b->ArgNames({"S", "K", "F", "M"});
  for (int s : {300, 3000, 10000})
    for (int k : {20, 200})
      for (int f : {0, 3})
        for (int m : {0, 3}) b->Args({s, k, f, m});
}
BENCHMARK(BM_RandomFill)
    ->Apply(Cases)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.2)
    ->Repetitions(5)
    ->ComputeStatistics("min", Fastest)
    ->DisplayAggregatesOnly(true);

// Keeps the median and the fastest of each case's five repetitions (wall
// and CPU) for the summary printed after the run.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  struct Times {
    double wall = -1, cpu = -1;  // ms
  };
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Aggregate) continue;
      if (r.aggregate_name == "median") median[r.run_name.str()] = {r.GetAdjustedRealTime(), r.GetAdjustedCPUTime()};
      if (r.aggregate_name == "min") fastest[r.run_name.str()] = {r.GetAdjustedRealTime(), r.GetAdjustedCPUTime()};
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, Times> median, fastest;
};

const char* kRunSuffix = "/min_time:0.200/repeats:5";

std::string Name(int s, int k, int f, int m) {
  return "BM_RandomFill/S:" + std::to_string(s) + "/K:" + std::to_string(k) + "/F:" + std::to_string(f) +
         "/M:" + std::to_string(m) + kRunSuffix;
}

double LoadAverage() {
  double load = -1;
  if (FILE* f = std::fopen("/proc/loadavg", "r")) {
    if (std::fscanf(f, "%lf", &load) != 1) load = -1;
    std::fclose(f);
  }
  return load;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  Bench::StartGlobals();
  benchmark::Initialize(&argc, argv);
  // Every case's students are made up front, on a fresh heap, as a document
  // makes them when it is opened; made between runs they would land in the
  // gaps the earlier runs left, and the timings would depend on the filter.
  for (int s : {300, 3000, 10000})
    for (int k : {20, 200}) Inputs(s, k);
  RatioReporter reporter;
  const double loadBefore = LoadAverage();
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double loadAfter = LoadAverage();
  benchmark::Shutdown();

  const auto find = [](const std::map<std::string, RatioReporter::Times>& in, const std::string& name) {
    const auto it = in.find(name);
    return it == in.end() ? RatioReporter::Times{} : it->second;
  };
  const auto median = [&](int s, int k, int f, int m) { return find(reporter.median, Name(s, k, f, m)); };
  const auto fastest = [&](int s, int k, int f, int m) { return find(reporter.fastest, Name(s, k, f, m)); };
  const auto ratio = [](double a, double b) { return a > 0 && b > 0 ? b / a : -1.0; };
  std::printf(
      "\nbench_filler: random fill, sections half full at the start; ms per fill, median of 5 repetitions, "
      "wall / CPU\n");
  std::printf("bench_filler: load average %.2f before, %.2f after, on %d processors\n", loadBefore, loadAfter,
              QThread::idealThreadCount());
  std::printf("%5s %3s %3s %17s %17s %17s   %s\n", "K", "F", "M", "S=300", "S=3,000", "S=10,000",
              "ratio 10,000/3,000 wall / CPU");
  for (int k : {20, 200})
    for (int f : {0, 3})
      for (int m : {0, 3}) {
        const auto a = median(300, k, f, m), b = median(3000, k, f, m), c = median(10000, k, f, m);
        std::printf("%5d %3d %3d %8.2f / %6.2f %8.2f / %6.2f %8.2f / %6.2f   %.2f / %.2f\n", k, f, m, a.wall, a.cpu,
                    b.wall, b.cpu, c.wall, c.cpu, ratio(b.wall, c.wall), ratio(b.cpu, c.cpu));
      }
  for (int n : {3000, 10000}) {
    const auto doc = find(reporter.median, "BM_DocumentWorkOnly/S:" + std::to_string(n) + "/K:200/F:3" + kRunSuffix);
    const auto all = median(n, 200, 3, 3);
    if (doc.wall > 0 && all.wall > 0)
      std::printf(
          "bench_filler: S=%d K=200 F=3 M=3: the document calls alone (field reads, AddObject, box widths) "
          "take %.2f ms wall, %.2f ms CPU, %.0f%% of the fill's CPU time\n",
          n, doc.wall, doc.cpu, 100.0 * doc.cpu / all.cpu);
  }
  const auto verdict = [](bool ok) { return ok ? "OK" : "MISSED"; };
  const auto t3 = median(3000, 200, 3, 3), t10 = median(10000, 200, 3, 3);
  const auto f3 = fastest(3000, 200, 3, 3), f10 = fastest(10000, 200, 3, 3);
  if (t3.wall > 0)
    std::printf(
        "\nbench_filler: S=3,000 K=200 F=3 M=3: median %.2f ms wall, %.2f ms CPU (target < 15 ms: %s); "
        "fastest %.2f ms wall\n",
        t3.wall, t3.cpu, verdict(t3.wall < 15.0), f3.wall);
  if (t3.wall > 0 && t10.wall > 0) {
    const double rw = ratio(t3.wall, t10.wall), rc = ratio(t3.cpu, t10.cpu), rf = ratio(f3.wall, f10.wall);
    std::printf(
        "bench_filler: S=10,000 K=200 F=3 M=3: median %.2f ms wall, %.2f ms CPU; ratio 10,000/3,000 = %.2f wall, "
        "%.2f CPU (target <= 4: %s); fastest %.2f ms wall, ratio %.2f\n",
        t10.wall, t10.cpu, rw, rc, verdict(rw <= 4.0), f10.wall, rf);
  }
  return 0;
}
