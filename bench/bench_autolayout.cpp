// Auto-layout of a page of loose students (the whole command: parking,
// placing, the undo recording and the repaint request), at 3,000, 6,000 and
// 12,000 students, best of a few rounds, with the ratio of each size to the
// one before (linear work doubles). `bench_autolayout N` runs one layout of
// N students once, for a profiler.

#include "BenchSupport.h"
#include "qvlAutoLayout.h"
#include "qvlCanvas.h"
#include "qvlCanvasPage.h"
#include "qvlGlobals.h"
#include "qvlStudentObject.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kWidth = 1600, kHeight = 1000, kRounds = 5;
constexpr double kRatioTarget = 2.5;

std::unique_ptr<qvlCanvas> LoosePage(int n) {
  auto canvas = zelk_IG_Canvas::New<qvlCanvas>();
  canvas->Open(kWidth, kHeight);
  canvas->AddPage(std::make_shared<qvlCanvasPage>(QStringLiteral("7"), QStringLiteral("7")));
  for (int id = 1; id <= n; ++id) {
    auto fields = std::make_shared<TextDictionary>();
    fields->Set(QStringLiteral("LAST_NAME"), QStringLiteral("Student%1").arg(id, 5, 10, QLatin1Char('0')));
    fields->Set(QStringLiteral("FIRST_NAME"), QStringLiteral("Given"));
    canvas->AddStudent(qvlStudentObject::Create(10 + (id % 12) * 130, 10 + (id / 12) * 30, id, 1 + id % 2,
                                                QStringLiteral("7"), QString(), QString(), fields),
                       zelk_IG_Canvas::kDoNotNotify);
  }
  canvas->UpdateDimensionsForAllObjects();
  canvas->SetCurrentPage(1, false);
  canvas->ClearUndoCenter();
  return canvas;
}

double LayoutOnce(int n) {
  auto canvas = LoosePage(n);
  QElapsedTimer t;
  t.start();
  RunAutoLayout(*canvas, qvlAutoLayoutOptions(), kWidth);
  const double ms = Bench::Milliseconds(t);
  if (canvas->UndoStackCount() != 1) {
    std::printf("bench_autolayout: the layout recorded no step\n");
    std::exit(1);
  }
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  Bench::StartGlobals();
  Bench::Quiet quiet("bench_autolayout");
  if (argc > 1) {
    std::printf("bench_autolayout: %d loose students: %.2f ms\n", std::atoi(argv[1]), LayoutOnce(std::atoi(argv[1])));
    return 0;
  }
  double previous = 0;
  for (int n : {3000, 6000, 12000}) {
    double best = 1e9;
    for (int round = 0; round < kRounds; ++round) best = std::min(best, LayoutOnce(n));
    if (previous > 0)
      std::printf(
          "bench_autolayout: auto-layout of %5d loose students: %7.2f ms, %.2f times half as many (target <= "
          "%.1f) %s\n",
          n, best, best / previous, kRatioTarget, best / previous <= kRatioTarget ? "OK" : "MISSED");
    else
      std::printf("bench_autolayout: auto-layout of %5d loose students: %7.2f ms\n", n, best);
    previous = best;
  }
  return 0;
}
