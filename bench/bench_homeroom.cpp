// The home-room move and selection by a field's value on a school-sized
// page: 3,000 students (a third loose, a third in five groups, a third
// already in sections) and 120 sections in rooms of their own. Timed as the
// menu commands run them: the move of every student with its undo
// recording and a repaint, its undo and redo; and "Select Students..." by a
// numeric comparison over loose, grouped and placed students, replacing a
// selection of everyone, with its undo.

#include "BenchSupport.h"
#include "PageFixture.h"
#include "SelectionParameter.h"
#include "qvlAutoDistribute.h"
#include "qvlCanvas.h"
#include "qvlCanvasPage.h"
#include "qvlGlobals.h"
#include "qvlGroupObject.h"
#include "qvlHomeRoomMove.h"
#include "qvlSectionObject.h"
#include "qvlSelectStudents.h"
#include "qvlStudentObject.h"
#include "zelk_PS.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Builds a fresh page in each round, runs the two commands on it and prints how their times
// compare with the targets. HomeRoomPage makes the canvas and its contents; main times the move,
// its undo and redo, then goes back to the built page and times the selection and its undo. Counts
// and text snapshots taken between the timed steps show that each step did its work, and a
// mismatch ends the run with exit code 1. Report prints the collected times once the rounds are
// over.
constexpr int kWidth = 1600, kHeight = 1000;
constexpr int kStudents = 3000, kSections = 120, kRounds = 5;
constexpr const char* kName = "bench_homeroom";

struct HomeRoomPage : Bench::PaintedCanvas {
  std::vector<std::shared_ptr<qvlSectionObject>> sections;

  HomeRoomPage() : PaintedCanvas(kWidth, kHeight) {
    canvas->AddPage(std::make_shared<qvlCanvasPage>(QStringLiteral("7"), QStringLiteral("7")));
    for (int k = 0; k < kSections; ++k) {
      auto record = std::make_shared<zelk_PS::SectionData>(QStringLiteral("HR%1").arg(k), QStringLiteral("1"));
      record->SetGradeLevel(QStringLiteral("7"));
      record->SetMaxEnrollment(QStringLiteral("27"));
      record->SetRoom(QString::number(100 + k));
      record->SetTeacherLastFirst(QStringLiteral("Teacher%1, Pat").arg(k));
      // Eight boxes to a row, so the 120 sections fill 15 rows, the last at y = 5610, above the
      // loose students, who start at y = 9000.
      auto box = qvlSectionObject::Create(10 + (k % 8) * 195, 10 + (k / 8) * 400, record);
      box->SetExpanded(true);
      canvas->AddSection(box, zelk_IG_Canvas::kDoNotNotify);
      sections.push_back(box);
    }
    const auto groups = PageFixture::AddNumberedGroups(*canvas, 5, 10, 7000, 300);
    for (int i = 0; i < kStudents; ++i) {
      auto fields = std::make_shared<TextDictionary>();
      fields->Set(QStringLiteral("LAST_NAME"), QStringLiteral("Student%1").arg(i, 5, 10, QLatin1Char('0')));
      fields->Set(QStringLiteral("FIRST_NAME"), QStringLiteral("Given"));
      // 37 and 100 share no factor, so each run of 100 students has every score from 0 to 99 once.
      // Exactly half of the 3,000 therefore score 50 or more, which the check after the selection
      // relies on.
      fields->Set(QStringLiteral("SCORE"), QString::number((i * 37) % 100));
      // One student in 40 has a home room no section is in.
      fields->Set(QStringLiteral("HOME_ROOM"),
                  i % 40 ? QString::number(100 + (i * 7) % kSections) : QStringLiteral("X"));
      auto s = qvlStudentObject::Create(10 + (i % 12) * 130, 9000 + (i / 12) * 30, i + 1, 1 + i % 2,
                                        QStringLiteral("7"), QString(), QString(), fields);
      if (i % 3 == 0)
        groups[size_t(i % 5)]->AddObject(s);
      else if (i % 3 == 1)
        sections[size_t(i % kSections)]->AddObject(s);
      else
        canvas->AddStudent(s, zelk_IG_Canvas::kDoNotNotify);
    }
    canvas->UpdateDimensionsForAllObjects();
    canvas->SelectAllStudents(false);
    // Empties the undo history after the setup, so main can expect exactly one step after the
    // move.
    canvas->ClearUndoCenter();
    canvas->InitializeStudentSanityCount();
    Paint();
  }
  QString SelectionText() const {
    QStringList ids;
    for (const auto& s : qvlSelectStudents::SelectedStudents(*canvas, 1)) ids << s->GetStudentID_AsString();
    return ids.join(QLatin1Char(','));
  }
};

// Takes a copy, so the caller's list keeps its order. The list must not be empty; an even count
// would give the upper of the two middle values.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The verdict goes by the median; the best time is only shown.
void Report(const char* what, const std::vector<double>& times, double target) {
  const double best = *std::min_element(times.begin(), times.end());
  std::printf("%s: %s: best %.2f ms, median %.2f ms (target < %.0f ms) %s\n", kName, what, best, Median(times), target,
              Bench::Verdict(Median(times), target));
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  Bench::StartGlobals();
  Bench::Quiet quiet;

  std::vector<double> move, undo, redo, select, selectUndo, paint;
  qint64 placed = 0, leftovers = 0, selected = 0;
  for (int round = 0; round < kRounds; ++round) {
    HomeRoomPage page;
    const QString before = page.canvas->Test_GetUndoRedoTestSnapshot();
    QElapsedTimer t;
    t.start();
    qvlAutoDistribute command(*page.canvas, false, kWidth);
    const auto result = command.Run(qvlHomeRoomMove::Options(*page.canvas, qvlHomeRoomMove::HomeRoomField()));
    page.Paint();
    // The clock stops before the checks and snapshots below, so their cost stays out of the
    // figure.
    move.push_back(Bench::Milliseconds(t));
    if (result.outcome != qvlAutoDistribute::kDone || result.placed.size() + result.leftovers.size() != kStudents ||
        page.canvas->UndoStackCount() != 1) {
      std::printf("%s: the move did not take every student once in one undo step\n", kName);
      return 1;
    }
    placed = qint64(result.placed.size());
    leftovers = qint64(result.leftovers.size());
    const QString after = page.canvas->Test_GetUndoRedoTestSnapshot();
    const auto times = Bench::TimeUndoRedo(
        *page.canvas, before, after, [&] { page.Paint(); }, kName);
    if (!times) return 1;
    undo.push_back(times->undo);
    redo.push_back(times->redo);

    // Back to the page as built, everyone selected; then select by score,
    // placed students included, replacing that selection.
    page.canvas->Undo();
    page.canvas->SelectAllStudents(false);
    const QString everyone = page.SelectionText();
    const SelectionParameter atLeastHalf(QStringLiteral("SCORE"), 7, QStringLiteral("50"), QString());
    // Read after the undo and the new selection, so the check below counts only what the timed
    // command adds.
    const qint64 steps = page.canvas->UndoStackCount();
    t.restart();
    page.canvas->SelectStudentsWithSelectionParameter(&atLeastHalf, true, false, false);
    select.push_back(Bench::Milliseconds(t));
    selected = qint64(qvlSelectStudents::SelectedStudents(*page.canvas, 1).size());
    // Expects 1,500. Comparing the scores as text would also take 6, 7, 8 and 9, giving 1,620, and
    // fail here.
    if (page.canvas->UndoStackCount() != steps + 1 || selected != kStudents / 2) {
      std::printf("%s: the selection did not select half the page in one undo step\n", kName);
      return 1;
    }
    t.restart();
    page.Paint();
    paint.push_back(Bench::Milliseconds(t));
    t.restart();
    page.canvas->Undo();
    selectUndo.push_back(Bench::Milliseconds(t));
    if (page.SelectionText() != everyone) {
      std::printf("%s: undo did not give the selection back\n", kName);
      return 1;
    }
  }

  std::printf("%s: %d students (loose, grouped, placed), %d sections: %lld moved into home rooms, %lld undistributed\n",
              kName, kStudents, kSections, placed, leftovers);
  Report("home-room move of every student, end to end", move, 100);
  Report("its undo", undo, 100);
  Report("its redo", redo, 100);
  std::printf("%s: selection by SCORE >= 50 over every student (%lld selected, replacing all):\n", kName, selected);
  Report("select", select, 30);
  Report("its undo", selectUndo, 30);
  std::printf("%s: repaint after the selection: median %.2f ms (not part of the target)\n", kName, Median(paint));
  // A missed target shows only in the printed verdicts; the exit code stays 0.
  return 0;
}
