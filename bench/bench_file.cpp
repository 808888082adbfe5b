// Saving and opening a large document: 4,000 students with 30 fields each,
// 400 sections on 6 pages. The floor is what no reader can avoid: pugixml
// parsing the same bytes plus an MD5 over them, measured in the same run.
// Also the peak memory of "quorvel-cli info" on that file. Times are the
// fastest of five repetitions.

#include "qvlCanvas.h"
#include "qvlCanvasPage.h"
#include "qvlDocument.h"
#include "qvlDocumentFile.h"
#include "qvlDocumentFileText.h"
#include "qvlGlobals.h"
#include "qvlGroupObject.h"
#include "qvlNewDocument.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"
#include "zelk_PS.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <pugixml.hpp>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <map>

namespace {

// Times saving and opening against one file in a temporary directory. main points g_dir at the
// directory and saves a LargeDocument there before any benchmark runs, so the reading benchmarks
// find a file even when a filter leaves the saving ones out. Save and open are measured whole and
// also split into their main-thread and worker parts. Reporter picks out the fastest repetition of
// each, and main prints save and open as multiples of BM_Floor.
QTemporaryDir* g_dir = nullptr;
// Usable only once main has set g_dir.
QString FilePath() { return g_dir->filePath(QStringLiteral("large.qvrl")); }

// Builds the same content on every call, so the file main saves and those the save benchmarks
// write hold the same students and sections.
std::unique_ptr<qvlDocument> LargeDocument() {
  auto document = qvlNewDocument();
  auto* canvas = static_cast<qvlCanvas*>(document->Canvas());
  document->pSchoolName = QStringLiteral("Benchmark High");
  for (int f = 0; f < 30; ++f) document->pStudentFields << QStringLiteral("FIELD_%1").arg(f);
  int id = 0;
  for (int grade = 7; grade <= 12; ++grade) {
    const QString g = QString::number(grade);
    canvas->AddPage(std::make_shared<qvlCanvasPage>(g, g));
    std::vector<std::shared_ptr<qvlSectionObject>> sections;
    // Grades 7 to 10 get 67 sections and grades 11 and 12 get 66: 4 * 67 + 2 * 66 = 400.
    for (int k = 0; k < (grade <= 10 ? 67 : 66); ++k) {
      // Three sections to a course: in grade 7, k = 5 is course C701 (5 / 3 = 1), section 5 % 3 +
      // 1 = 3.
      auto record = std::make_shared<zelk_PS::SectionData>(QStringLiteral("C%1").arg(grade * 100 + k / 3),
                                                           QString::number(k % 3 + 1));
      record->SetGradeLevel(g);
      record->SetMaxEnrollment(QStringLiteral("25"));
      record->SetRoom(QStringLiteral("R%1").arg(k));
      record->SetTeacherLastFirst(QStringLiteral("Teacher, T%1").arg(k));
      if (auto box = canvas->AddSection(record, zelk_IG_Canvas::kDoNotNotify)) sections.push_back(box);
    }
    auto group = qvlGroupObject::Create(900, 10, QStringLiteral("Group"));
    // Six grades of 667 would make 4,002, so the second condition stops the last grade at 665.
    for (int i = 0; i < 667 && id < 4000; ++i) {
      auto fields = std::make_shared<TextDictionary>();
      fields->Set(QStringLiteral("LAST_NAME"), QStringLiteral("Last%1").arg(id));
      fields->Set(QStringLiteral("FIRST_NAME"), QStringLiteral("First%1").arg(id));
      // With the two names above, these 28 make up the 30 fields. The id is raised only
      // afterwards, so the first student is Last0 with id 1.
      for (int f = 0; f < 28; ++f)
        fields->Set(QStringLiteral("FIELD_%1").arg(f), QStringLiteral("value %1").arg(f + id));
      ++id;
      auto s = qvlStudentObject::Create(0, 0, id, 1 + id % 2, g, QStringLiteral("Red"), QString(), fields);
      // Two of every three students go to sections and the third to the group: 445 and 222 in a
      // full grade. The check for an empty list also keeps the remainder below from dividing by
      // zero.
      if (i % 3 != 2 && !sections.empty())
        sections[size_t(i) % sections.size()]->AddObject(s);
      else
        group->AddObject(s);
    }
    canvas->AddGroup(group, canvas->PageNumberForGradeLevel(g), zelk_IG_Canvas::kDoNotNotify);
  }
  return document;
}

// Every figure is the fastest of several repetitions: on a machine shared
// with other work, slower ones measure the other work.
double Fastest(const std::vector<double>& v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }
// The name "min" is the one Reporter looks for; changing it here alone would leave the summary
// without figures.
void Repeated(benchmark::internal::Benchmark* b) { b->Repetitions(5)->ComputeStatistics("min", Fastest); }

// The document is built once outside the loop. Each iteration overwrites the same file, so taking
// the content and writing it are both timed.
void BM_Save(benchmark::State& state) {
  const auto document = LargeDocument();
  for (auto _ : state) {
    const auto outcome = qvlDocumentFile::Save(*document, FilePath());
    if (!outcome.ok) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond)->Apply(Repeated);

void BM_Open(benchmark::State& state) {
  for (auto _ : state) {
    auto document = qvlNewDocument();
    const auto outcome = qvlDocumentFile::Open(FilePath(), *document);
    if (!outcome.ok) state.SkipWithError("open failed");
    state.PauseTiming();
    document.reset();  // tearing down is not opening
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond)->Apply(Repeated);

// The main thread's share of each: what the window waits for while the rest
// runs on a worker.
void BM_SaveSnapshot(benchmark::State& state) {
  const auto document = LargeDocument();
  for (auto _ : state) {
    auto snapshot = qvlDocumentFile::TakeSnapshot(*document);
    if (!snapshot.xml) state.SkipWithError("snapshot failed");
    state.PauseTiming();
    // Lets go of the old snapshot while the clock is stopped, so freeing it is not charged to
    // taking one.
    snapshot = qvlDocumentFile::Snapshot();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SaveSnapshot)->Unit(benchmark::kMillisecond)->Apply(Repeated);

// The worker's share of a save, from a snapshot taken once.
void BM_SaveWrite(benchmark::State& state) {
  const auto document = LargeDocument();
  const auto snapshot = qvlDocumentFile::TakeSnapshot(*document);
  for (auto _ : state)
    if (!qvlDocumentFile::WriteSnapshot(snapshot, FilePath()).ok) state.SkipWithError("save failed");
}
BENCHMARK(BM_SaveWrite)->Unit(benchmark::kMillisecond)->Apply(Repeated);

// Reading the file and making the empty document happen with the clock stopped; only BuildDocument
// is timed as the main thread's part of an open.
void BM_OpenBuild(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    const auto read = qvlDocumentFile::ReadFile(FilePath());
    auto document = qvlNewDocument();
    state.ResumeTiming();
    if (!qvlDocumentFile::BuildDocument(read, *document).ok) state.SkipWithError("open failed");
    state.PauseTiming();
    document.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenBuild)->Unit(benchmark::kMillisecond)->Apply(Repeated);

// The bytes are read once before the loop, so the floor holds no disk time, while save and open
// do. load_buffer parses a copy and leaves the bytes intact for the hash and the next iteration.
// DoNotOptimize keeps the compiler from dropping results that nobody uses.
void BM_Floor(benchmark::State& state) {
  QFile file(FilePath());
  file.open(QIODevice::ReadOnly);
  const QByteArray bytes = file.readAll();
  for (auto _ : state) {
    pugi::xml_document doc;
    benchmark::DoNotOptimize(
        doc.load_buffer(bytes.constData(), size_t(bytes.size()), pugi::parse_default, pugi::encoding_latin1));
    benchmark::DoNotOptimize(QCryptographicHash::hash(bytes, QCryptographicHash::Md5));
  }
}
BENCHMARK(BM_Floor)->Unit(benchmark::kMillisecond)->Apply(Repeated);

class Reporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "min") {
        // Keyed by the bare function name, such as "BM_Save", without the repetition suffix of the
        // full benchmark name; main looks the times up by that. They are in milliseconds, the unit
        // each benchmark is registered with.
        times[r.run_name.function_name] = r.GetAdjustedRealTime();
        cpuTimes[r.run_name.function_name] = r.GetAdjustedCPUTime();
      }
    // The base class still prints the usual table.
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
  std::map<std::string, double> cpuTimes;  // fairer than wall time on a machine shared with other work
};

// Peak resident memory of "quorvel-cli info" on the file, in megabytes.
double CliPeakMegabytes() {
  QProcess cli;
  cli.start(QStringLiteral(QVL_CLI_PATH), {QStringLiteral("info"), FilePath(), QStringLiteral("--json")});
  // Waits up to two minutes. A timeout, a failed start or a non-zero exit code gives -1, which
  // main reports as MISSED because it requires a peak above 0.
  if (!cli.waitForFinished(120000) || cli.exitCode() != 0) return -1;
  rusage usage{};
  // Covers only children that have ended and been waited for, so it must follow waitForFinished.
  // It reports the largest of them, and the CLI is the one child started here.
  getrusage(RUSAGE_CHILDREN, &usage);
  // Linux gives ru_maxrss in kilobytes, so 102,400 becomes 100 MB.
  return double(usage.ru_maxrss) / 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  qvlGlobals::Initialize();
  qvlGlobals::ObjectInternalPositions::ResetPositionCalculations();
  // Lives until main returns and then deletes the directory with the file in it, so everything
  // that uses FilePath has to run before that.
  QTemporaryDir dir;
  g_dir = &dir;
  if (!qvlDocumentFile::Save(*LargeDocument(), FilePath()).ok) return 1;
  benchmark::Initialize(&argc, argv);
  Reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  // A benchmark that was filtered out has no entry, and operator[] then yields 0. The test of
  // floor below keeps that from becoming a division by zero.
  const double floor = reporter.times["BM_Floor"], save = reporter.times["BM_Save"], open = reporter.times["BM_Open"];
  std::printf("\nbench_file: file of %lld bytes\n", QFileInfo(FilePath()).size());
  if (floor > 0) {
    std::printf("bench_file: floor (pugixml parse + MD5)   %8.2f ms\n", floor);
    std::printf("bench_file: save  %8.2f ms  = %.2f x floor (target <= 3) %s\n", save, save / floor,
                save / floor <= 3 ? "OK" : "MISSED");
    std::printf("bench_file: open  %8.2f ms  = %.2f x floor (target <= 3) %s\n", open, open / floor,
                open / floor <= 3 ? "OK" : "MISSED");
    const double cpuFloor = reporter.cpuTimes["BM_Floor"];
    if (cpuFloor > 0)
      std::printf("bench_file: by CPU time: floor %.2f ms, save %.2f x, open %.2f x\n", cpuFloor,
                  reporter.cpuTimes["BM_Save"] / cpuFloor, reporter.cpuTimes["BM_Open"] / cpuFloor);
    std::printf("bench_file: on the main thread: save snapshot %.2f ms, open build %.2f ms\n",
                reporter.times["BM_SaveSnapshot"], reporter.times["BM_OpenBuild"]);
    std::printf("bench_file: on the worker: save from a snapshot %.2f ms\n", reporter.times["BM_SaveWrite"]);
  }
  // Runs after the benchmarks, so the CLI neither competes with them for the machine nor reads the
  // file while it is being rewritten.
  const double peak = CliPeakMegabytes();
  std::printf("bench_file: quorvel-cli info peak memory %.1f MB (target < 200 MB) %s\n", peak,
              peak > 0 && peak < 200 ? "OK" : "MISSED");
  return 0;
}
