// How the document's large steps grow with the number of students: each at
// 3,000 and at 6,000 students, best of a few rounds. Deleting every selected
// loose student and its undo; auto-layout of a page of loose students with
// its undo and redo; Select All on a page whose students wait in one group,
// with a read of the picked rows; and opening a file that holds that many
// deleted students. Linear work doubles; the target for the step from 3,000
// to 6,000 is at most 2.5 times.

#include "BenchSupport.h"
#include "ScaleCurves.h"
#include "UserServices.h"
#include "qvlAutoLayout.h"
#include "qvlCanvas.h"
#include "qvlCanvasPage.h"
#include "qvlDocument.h"
#include "qvlDocumentFile.h"
#include "qvlGlobals.h"
#include "qvlGroupObject.h"
#include "qvlNewDocument.h"
#include "qvlStudentObject.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>

namespace {

// Each of the four step functions builds its own canvas or document of n students, times the steps
// and checks the outcome outside the timer, so a wrong result stops the program through Fail
// instead of passing as a fast one. Keep holds the lowest time per name in the Figures map of that
// size. main fills one map for 3,000 and one for 6,000, prints a row per name with the ratio of
// the two, and ends with ScaleCurves::Run. With --curve it skips all this and hands over to
// ScaleCurves::RunOne.
constexpr int kWidth = 1600, kHeight = 1000, kRounds = 5;

// Twelve to a row, 130 across and 30 down: id 25 stands at x 140, y 70.
std::shared_ptr<qvlStudentObject> NewStudent(int id) {
  auto fields = std::make_shared<TextDictionary>();
  fields->Set(QStringLiteral("ID"), QString::number(id));
  fields->Set(QStringLiteral("LAST_NAME"), QStringLiteral("Student%1").arg(id, 5, 10, QLatin1Char('0')));
  fields->Set(QStringLiteral("FIRST_NAME"), QStringLiteral("Given"));
  fields->Set(QStringLiteral("SCHED_NEXTYEARGRADE"), QStringLiteral("7"));
  return qvlStudentObject::Create(10 + (id % 12) * 130, 10 + (id / 12) * 30, id, 1 + id % 2, QStringLiteral("7"),
                                  QString(), QString(), fields);
}

std::unique_ptr<qvlCanvas> LoosePage(int n) {
  auto canvas = zelk_IG_Canvas::New<qvlCanvas>();
  canvas->Open(kWidth, kHeight);
  canvas->AddPage(std::make_shared<qvlCanvasPage>(QStringLiteral("7"), QStringLiteral("7")));
  for (int i = 1; i <= n; ++i) canvas->AddStudent(NewStudent(i), zelk_IG_Canvas::kDoNotNotify);
  canvas->UpdateDimensionsForAllObjects();
  // Empties the undo record once the page is built, so the step a caller measures is the first one
  // on it. LayoutUndoRedo relies on that when it expects a count of exactly one.
  canvas->ClearUndoCenter();
  canvas->InitializeStudentSanityCount();
  return canvas;
}

double Ms(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

using Figures = std::map<std::string, double>;
[[noreturn]] void Fail(const char* what) {
  std::printf("bench_scale: %s\n", what);
  std::exit(1);
}

// The first time for a name is stored as it is, so no starting value is needed; a later one
// replaces it only when lower. Times of 12, 9 and 11 ms leave 9.
void Keep(Figures& f, const std::string& name, double ms) {
  auto [it, added] = f.try_emplace(name, ms);
  if (!added) it->second = std::min(it->second, ms);
}

void DeleteAndUndo(int n, Figures& f) {
  auto canvas = LoosePage(n);
  canvas->SelectAllObjects(1, qvlCanvas::kStudentsLayer, false, false);
  // A partial selection would make the delete look cheap, so the count is checked before the timer
  // starts.
  if (canvas->CountSelectedObjects() != n) Fail("not every loose student was selected");
  QElapsedTimer t;
  t.start();
  // Storing what is to go comes before the delete itself and counts towards its time.
  canvas->StoreSelectedObjectsToBeDeleted();
  canvas->DeleteSelectedObjects(QStringLiteral("Delete Object"), QStringLiteral("Delete Objects"), nullptr);
  Keep(f, "delete", Ms(t));
  if (canvas->CountObjects(1, qvlCanvas::kStudentsLayer) != 0) Fail("the delete left students behind");
  t.restart();
  canvas->Undo();
  Keep(f, "delete undo", Ms(t));
  if (canvas->CountObjects(1, qvlCanvas::kStudentsLayer) != n) Fail("the undo did not bring every student back");
  benchmark::DoNotOptimize(canvas->CountSelectedObjects());
}

void LayoutUndoRedo(int n, Figures& f) {
  auto canvas = LoosePage(n);
  canvas->SetCurrentPage(1, false);
  // This snapshot is what the undo must bring back, and the one taken after the layout is what the
  // redo must. The timer restarts after the second, so making it is not counted.
  const QString before = canvas->Test_GetUndoRedoTestSnapshot();
  qvlAutoLayoutOptions options;
  QElapsedTimer t;
  t.start();
  RunAutoLayout(*canvas, options, kWidth);
  Keep(f, "layout", Ms(t));
  // The single Undo below takes the whole layout back only if the layout was recorded as one step.
  if (canvas->UndoStackCount() != 1) Fail("the layout recorded no step");
  const QString after = canvas->Test_GetUndoRedoTestSnapshot();
  t.restart();
  canvas->Undo();
  Keep(f, "layout undo", Ms(t));
  if (canvas->Test_GetUndoRedoTestSnapshot() != before) Fail("the layout's undo did not restore the page");
  t.restart();
  canvas->Redo();
  Keep(f, "layout redo", Ms(t));
  if (canvas->Test_GetUndoRedoTestSnapshot() != after) Fail("the layout's redo did not repeat it");
}

void SelectAllInGroup(int n, Figures& f) {
  auto canvas = zelk_IG_Canvas::New<qvlCanvas>();
  canvas->Open(kWidth, kHeight);
  canvas->AddPage(std::make_shared<qvlCanvasPage>(QStringLiteral("7"), QStringLiteral("7")));
  auto group = qvlGroupObject::Create(10, 10, QStringLiteral("Grade 7"));
  std::vector<std::shared_ptr<qvlStudentObject>> students;
  for (int i = 1; i <= n; ++i) students.push_back(NewStudent(i));
  group->AddStudents(students);
  canvas->AddGroup(group, 1, zelk_IG_Canvas::kDoNotNotify);
  canvas->SetCurrentPage(1, false);
  canvas->ClearUndoCenter();
  QElapsedTimer t;
  t.start();
  canvas->SelectAllStudents(false);
  // Timed together with the selection, so slow growth in reading the picked students shows in the
  // same figure.
  const quint32 picked = canvas->CountSelectedStudents(true, false);
  const auto taken = canvas->GetStudents(1, true, false, false, nullptr);
  Keep(f, "select all", Ms(t));
  if (picked != quint32(n) || taken.size() != size_t(n)) Fail("select all did not pick every student");
}

void OpenDeleted(int n, Figures& f, const QString& path) {
  {
    // This document is gone before the timer starts, and the open below fills a new one. Each call
    // writes the same path again, so the file holds the n students of this call.
    auto document = qvlNewDocument();
    auto* canvas = static_cast<qvlCanvas*>(document->Canvas());
    canvas->AddPage(std::make_shared<qvlCanvasPage>(QStringLiteral("7"), QStringLiteral("7")));
    for (int i = 1; i <= n; ++i) canvas->AddStudentToDeletedStudents(NewStudent(i));
    canvas->InitializeStudentSanityCount();
    if (!qvlDocumentFile::Save(*document, path).ok) Fail("the file could not be written");
  }
  auto document = qvlNewDocument();
  QElapsedTimer t;
  t.start();
  const auto outcome = qvlDocumentFile::Open(path, *document);
  Keep(f, "open", Ms(t));
  if (!outcome.ok) Fail("the file could not be opened");
  if (static_cast<qvlCanvas*>(document->Canvas())->GetDeletedStudents().size() != size_t(n))
    Fail("the file did not give back every deleted student");
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  Bench::StartGlobals();
  Bench::Quiet quiet;
  // bench_scale --curve NAME STUDENTS RUNS: one curve only, for a profiler.
  if (argc == 5 && std::strcmp(argv[1], "--curve") == 0)
    return ScaleCurves::RunOne(argv[2], std::atoi(argv[3]), std::atoi(argv[4])) ? 0 : 1;
  QTemporaryDir dir;
  if (!dir.isValid()) Fail("no temporary folder");
  const QString path = dir.filePath(QStringLiteral("deleted.qvrl"));

  std::map<int, Figures> figures;
  for (int n : {3000, 6000})
    for (int round = 0; round < kRounds; ++round) {
      DeleteAndUndo(n, figures[n]);
      LayoutUndoRedo(n, figures[n]);
      SelectAllInGroup(n, figures[n]);
      OpenDeleted(n, figures[n], path);
    }

  // The keys must be spelt as in the calls to Keep. One missing from the map would be added by
  // operator[] below with 0 ms and pass as fast.
  const std::pair<const char*, const char*> rows[] = {
      {"delete", "delete N selected loose students"},
      {"delete undo", "  its undo"},
      {"layout", "auto-layout of N loose students"},
      {"layout undo", "  its undo"},
      {"layout redo", "  its redo"},
      {"select all", "select all in an N-student group"},
      {"open", "open a file of N deleted students"},
  };
  for (const auto& [key, what] : rows) {
    const double small = figures[3000][key], large = figures[6000][key];
    // The lower limit avoids dividing by zero. 40 ms and 90 ms give 2.25, within the target; 40 ms
    // and 110 ms give 2.75, a miss.
    const double ratio = large / std::max(small, 1e-6);
    // The 100 ms target binds the smaller size alone, and the larger is judged by the ratio.
    // Neither changes the exit code.
    const bool fast = small < 100, linear = ratio <= 2.5;
    std::printf(
        "bench_scale: %-34s %9.2f ms at 3,000 (target < 100 ms) %s; %9.2f ms at 6,000; ratio %.2f (target <= 2.5) "
        "%s\n",
        what, small, fast ? "OK" : "MISSED", large, ratio, linear ? "OK" : "MISSED");
  }
  ScaleCurves::Run();
  return 0;
}
