// A 10,000-student school imported without a window: retrieval of every
// record, the build, pre-grouping on two fields and the layout, end to end;
// then the build (with its pre-grouping and layout) alone from the bundle the
// first run loaded. Targets: end to end at most 3 s, the build under 500 ms,
// peak memory under 300 MB.

#include "qvlCanvas.h"
#include "qvlDocument.h"
#include "qvlGlobals.h"
#include "qvlImportBuilder.h"
#include "qvlImportData.h"
#include "qvlImportRun.h"
#include "qvlImportSession.h"
#include "qvlNewDocument.h"
#include "qvlStudentFieldChoices.h"
#include "zelk_PS_School.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double PeakMB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024.0;
}

qvlImportOptions Options() {
  qvlImportOptions o;
  o.sample = true;
  o.sampleFile = QStringLiteral(QVL_BENCH_SCHOOL);
  o.schoolNumber = QStringLiteral("300");
  o.allowBadSections = true;
  o.groupByGiven = true;
  o.groupBy = {QStringLiteral("GENDER"), QStringLiteral("ETHNICITY")};
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  qvlGlobals::Initialize();
  qvlGlobals::ObjectInternalPositions::ResetPositionCalculations();

  std::vector<double> whole, build;
  qint64 students = 0;
  std::shared_ptr<qvlImportData> bundle;
  qvlImportDocumentChoices choices;
  for (int round = 0; round < 3; ++round) {
    qvlImportRun run;
    qvlImportResult result;
    QEventLoop loop;
    QElapsedTimer timer;
    timer.start();
    run.Start(Options(), [&](qvlImportResult& r) {
      result = std::move(r);
      loop.quit();
    });
    loop.exec();
    whole.push_back(double(timer.nsecsElapsed()) / 1e6);
    if (!result.document) {
      std::fprintf(stderr, "import failed: %s\n", qPrintable(result.messages.join(QStringLiteral("; "))));
      return 1;
    }
    students = result.students;
    if (round == 0) {
      bundle = run.Session()->BuildData();
      choices.schoolName = run.Session()->school->Name();
      choices.studentFieldsAliases = run.Session()->aliases.BuildStudentFieldsAliasesLookupDict();
    }
  }
  std::vector<double> content, finish;
  for (int round = 0; round < 3; ++round) {
    QElapsedTimer timer;
    timer.start();
    QString error;
    auto doc = qvlImportBuilder::BuildDocument(*bundle, choices, nullptr, &error);
    build.push_back(double(timer.nsecsElapsed()) / 1e6);
    if (!doc) return 1;
    // The same again in its two steps, to see where the time goes.
    auto parts = qvlNewDocument();
    timer.restart();
    qvlImportBuilder::BuildDocumentContent(*parts, *bundle, choices);
    content.push_back(double(timer.nsecsElapsed()) / 1e6);
    timer.restart();
    qvlImportBuilder::FinishImportedDocument(*parts, choices.pageWidth);
    finish.push_back(double(timer.nsecsElapsed()) / 1e6);
  }
  std::sort(content.begin(), content.end());
  std::sort(finish.begin(), finish.end());
  std::sort(whole.begin(), whole.end());
  std::sort(build.begin(), build.end());
  std::printf("students imported: %lld\n", static_cast<long long>(students));
  std::printf("end to end (retrieve, build, pre-group on 2 fields, layout): %.0f-%.0f ms (target <= 3000)\n",
              whole.front(), whole.back());
  std::printf("build alone from a loaded bundle: %.0f-%.0f ms (target < 500)\n", build.front(), build.back());
  std::printf("  of which pages, students, pre-grouping, sections: %.0f-%.0f ms; tidying and layout: %.0f-%.0f ms\n",
              content.front(), content.back(), finish.front(), finish.back());
  std::printf("peak memory: %.0f MB (target < 300)\n", PeakMB());
  return 0;
}
