// Reading all students of a 10,000-student school with 20 extra fields:
// through QSQLITE (the sample data path), through QODBC with every record
// validated (the school database path, here over the SQLite ODBC driver so
// that no server is needed), and, as the yardstick, the bare SELECT stepped
// through the SQLite C API in the same run. Target: the QSQLITE retrieval
// within 2 times the bare SELECT.

#include "zelk_PS_FieldInfo.h"
#include "zelk_PS_FieldSet.h"
#include "zelk_PS_ODBCConnection.h"
#include "zelk_PS_RetrievalResults.h"
#include "zelk_PS_SQLDialect.h"
#include "zelk_PS_SQLStatements.h"
#include "zelk_PS_SampleDataConnection.h"
#include "zelk_PS_School.h"
#include "zelk_PS_StudentsStatement.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <ctime>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

using namespace zelk_PS;

namespace {

const char* const kExtraFields[] = {"DOB",         "STREET",        "CITY",           "STATE",        "ZIP",
                                    "HOME_PHONE",  "GUARDIANEMAIL", "MOTHER",         "FATHER",       "ETHNICITY",
                                    "PL_LANGUAGE", "LUNCHSTATUS",   "BUS_ROUTE",      "BUS_STOP",     "LOCKER_NUMBER",
                                    "ENTRYDATE",   "CLASSOF",       "CUMULATIVE_GPA", "SampleFieldA", "SampleFieldB"};

std::shared_ptr<FieldSet> ExtraFields() {
  auto fields = std::make_shared<FieldSet>();
  for (const char* name : kExtraFields)
    fields->AddField(std::make_shared<FieldInfo_BuiltIn>(QString::fromLatin1(name), FieldInfo_BuiltIn::kStudentsFull));
  return fields;
}

// CPU time of the whole process (the worker included), in seconds: the
// retrievals run on a worker thread, which the per-thread CPU column of the
// report does not see.
double ProcessSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

std::shared_ptr<School> BenchSchool() {
  return std::make_shared<School>(3, QStringLiteral("Riverside High School"), 300, 9, 12);
}

// Runs one student retrieval to its end and hands what it read to kept (the
// wizard keeps it too; freeing it is no part of reading). The number of
// students read.
qsizetype ReadStudents(Connection& connection, const std::shared_ptr<FieldSet>& fields,
                       std::shared_ptr<AsyncRetrievalResultsInterface>& kept) {
  QEventLoop loop;
  qsizetype count = -1;
  connection.RetrieveStudents(
      BenchSchool(), false, nullptr, fields, nullptr, nullptr,
      [&](Connection::eAsyncRetrievalState state, qint32,
          const std::shared_ptr<AsyncRetrievalResultsInterface>& results, const QString&, const QString& message) {
        if (state == Connection::kFinishedSuccessfully) {
          kept = results;
          count = std::dynamic_pointer_cast<StudentsRetrievalResults>(results)->CountStudentDatas();
          loop.quit();
        } else if (state == Connection::kFailed) {
          std::fprintf(stderr, "retrieval failed: %s\n", qPrintable(message));
          loop.quit();
        }
      });
  loop.exec();
  return count;
}

void BM_BareSelect(benchmark::State& state) {
  const QString where = SQLStatements::StudentsWhere(QStringLiteral("300"), false, nullptr);
  const StudentsStatement statement(SQLDialect(SQLDialect::kSQLite), where, ExtraFields().get());
  const QByteArray sql = statement.MainSQL().toUtf8();
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(QVL_BENCH_SCHOOL, &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    state.SkipWithError("cannot open the bench school");
    return;
  }
  qint64 rows = 0;
  for (auto _ : state) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr);
    size_t bytes = 0;
    rows = 0;
    const int columns = sqlite3_column_count(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      ++rows;
      for (int c = 0; c < columns; ++c) {
        benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
        bytes += size_t(sqlite3_column_bytes(stmt, c));
      }
    }
    sqlite3_finalize(stmt);
    benchmark::DoNotOptimize(bytes);
  }
  sqlite3_close(db);
  state.counters["students"] = double(rows);
}

void BM_QSQLITE_Students(benchmark::State& state) {
  SampleDataConnection connection(QStringLiteral(QVL_BENCH_SCHOOL));
  const auto fields = ExtraFields();
  qsizetype count = 0;
  // What one run read is freed while the next run's timing is paused: by
  // then the worker has let go of it too, so the freeing never falls into
  // a timed run.
  std::shared_ptr<AsyncRetrievalResultsInterface> previous;
  double cpu = 0;
  for (auto _ : state) {
    std::shared_ptr<AsyncRetrievalResultsInterface> kept;
    const double start = ProcessSeconds();
    count = ReadStudents(connection, fields, kept);
    cpu += ProcessSeconds() - start;
    state.PauseTiming();
    previous = std::move(kept);
    state.ResumeTiming();
  }
  state.counters["process_cpu_ms"] = cpu * 1000 / double(state.iterations());
  state.counters["students"] = double(count);
}

void BM_QODBC_Students_Validated(benchmark::State& state) {
  auto connection = std::make_unique<ODBCConnection>(
      QStringLiteral("DRIVER={SQLite3};Database=") + QStringLiteral(QVL_BENCH_SCHOOL) + u';', QString());
  bool opened = false;
  QEventLoop loop;
  connection->WhenOpened([&](bool ok) {
    opened = ok;
    loop.quit();
  });
  loop.exec();
  if (!opened) {
    state.SkipWithError("the SQLite3 ODBC driver is not available");
    return;
  }
  connection->SetValidateSQLiteDatabases(true);
  const auto fields = ExtraFields();
  qsizetype count = 0;
  // What one run read is freed while the next run's timing is paused: by
  // then the worker has let go of it too, so the freeing never falls into
  // a timed run.
  std::shared_ptr<AsyncRetrievalResultsInterface> previous;
  double cpu = 0;
  for (auto _ : state) {
    std::shared_ptr<AsyncRetrievalResultsInterface> kept;
    const double start = ProcessSeconds();
    count = ReadStudents(*connection, fields, kept);
    cpu += ProcessSeconds() - start;
    state.PauseTiming();
    previous = std::move(kept);
    state.ResumeTiming();
  }
  state.counters["process_cpu_ms"] = cpu * 1000 / double(state.iterations());
  state.counters["students"] = double(count);
}

BENCHMARK(BM_BareSelect)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_QSQLITE_Students)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_QODBC_Students_Validated)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Keeps each benchmark's time per iteration so the ratios can be printed.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred || run.iterations <= 0) continue;
      seconds[run.benchmark_name()] = run.real_accumulated_time / double(run.iterations);
      const auto counter = run.counters.find("process_cpu_ms");
      cpuSeconds[run.benchmark_name()] = counter != run.counters.end()
                                             ? double(counter->second) / 1000
                                             : run.cpu_accumulated_time / double(run.iterations);
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> seconds;
  std::map<std::string, double> cpuSeconds;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto find = [&](const std::string& prefix) {
    for (auto it = reporter.seconds.begin(); it != reporter.seconds.end(); ++it)
      if (it->first.rfind(prefix, 0) == 0) return it;
    return reporter.seconds.end();
  };
  const auto bare = find("BM_BareSelect");
  const auto qsqlite = find("BM_QSQLITE_Students");
  const auto odbc = find("BM_QODBC_Students_Validated");
  if (bare != reporter.seconds.end() && qsqlite != reporter.seconds.end()) {
    const double ratio = qsqlite->second / bare->second;
    const double cpuRatio = reporter.cpuSeconds[qsqlite->first] / reporter.cpuSeconds[bare->first];
    std::printf("\nQSQLITE student retrieval / bare SELECT: %.2f in time (target <= 2.00: %s), %.2f in CPU time\n",
                ratio, ratio <= 2.0 ? "met" : "NOT met", cpuRatio);
    if (odbc != reporter.seconds.end())
      std::printf("QODBC student retrieval with validation / bare SELECT: %.2f (%.0f ms for 10,000 students)\n",
                  odbc->second / bare->second, odbc->second * 1000);
  }
  benchmark::Shutdown();
  return 0;
}
