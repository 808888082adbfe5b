// Auto-distribute and auto-layout on school-sized pages, end to end as the
// menu commands run them: 3,000 unassigned students (loose and in groups)
// into 120 sections with three balancing fields and house and team
// matching, with the undo recording and a repaint, then its undo and redo;
// and the layout of 13 pages of 200 sections as one undoable step.

#include "BenchSupport.h"
#include "PageFixture.h"
#include "UserServices.h"
#include "qvlAutoDistribute.h"
#include "qvlAutoLayout.h"
#include "qvlCanvas.h"
#include "qvlCanvasPage.h"
#include "qvlGlobals.h"
#include "qvlGroupObject.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"
#include "zelk_PS.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

namespace {

// The canvas, its picture and the commands are all given this same width, so what is laid out and
// what is painted agree.
constexpr int kWidth = 1600, kHeight = 1000;
// 120 sections with a maximum of 27 offer 3,240 places for the 3,000 students. The layout part
// runs twice kRounds, so each of its two kinds gets five rounds as well.
constexpr int kStudents = 3000, kSections = 120, kRounds = 5;
const QStringList kHouses = {"Red", "Blue", "Green", "Gold"};
const QStringList kTeams = {"A", "B", "C"};

// Builds one section box from its number k alone, so each round gets identical boxes. For k = 31
// the record is course C1, section 2 (31 / 30 + 1), house Gold (31 % 4 = 3) and team B (31 % 3 =
// 1), placed in column 7 of row 3. Both page types below use it, with k up to 119 and up to 199.
std::shared_ptr<qvlSectionObject> NewSection(int k, const QString& grade, const QString& max) {
  auto record = std::make_shared<zelk_PS::SectionData>(QStringLiteral("C%1").arg(k % 30), QString::number(k / 30 + 1));
  record->SetGradeLevel(grade);
  record->SetMaxEnrollment(max);
  record->SetRoom(QString::number(100 + k));
  record->SetTeacherLastFirst(QStringLiteral("Teacher%1, Pat").arg(k));
  // A third of the sections take any house, a quarter any team.
  record->SetHouseName(k % 3 ? kHouses[k % kHouses.size()] : QString());
  // The tests on 3 and on 4 overlap only every twelfth section, so k = 12 takes any house and any
  // team, while k = 4 asks for Red but takes any team.
  record->SetTeamName(k % 4 ? kTeams[k % kTeams.size()] : QString());
  // Eight columns 195 apart start at x = 10, the last at 1375, inside the 1600-wide canvas. Rows
  // are 400 apart.
  auto box = qvlSectionObject::Create(10 + (k % 8) * 195, 10 + (k / 8) * 400, record);
  // Starting expanded gives the collapse-all layout something to change in each box.
  box->SetExpanded(true);
  return box;
}

// The page for one auto-distribute round. It keeps its own list of the section boxes it adds,
// because the command must be told which sections to fill. The constructor settles and paints the
// page, so that work stays out of the timed part.
struct DistributePage : Bench::PaintedCanvas {
  std::vector<std::shared_ptr<qvlSectionObject>> sections;

  DistributePage() : PaintedCanvas(kWidth, kHeight) {
    canvas->AddPage(std::make_shared<qvlCanvasPage>(QStringLiteral("7"), QStringLiteral("7")));
    for (int k = 0; k < kSections; ++k) {
      sections.push_back(NewSection(k, QStringLiteral("7"), QStringLiteral("27")));
      canvas->AddSection(sections.back(), zelk_IG_Canvas::kDoNotNotify);
    }
    const auto groups = PageFixture::AddNumberedGroups(*canvas, 5, 10, 5000, 300);
    // Each attribute comes from a remainder of i, so the page is the same in each round and only
    // the filler's seed differs. Every third student goes into a group, 1,000 in all or 200 in
    // each of the five, and the other 2,000 lie loose on the page.
    for (int i = 0; i < kStudents; ++i) {
      auto fields = std::make_shared<TextDictionary>();
      fields->Set(QStringLiteral("LAST_NAME"), QStringLiteral("Student%1").arg(i, 5, 10, QLatin1Char('0')));
      fields->Set(QStringLiteral("FIRST_NAME"), QStringLiteral("Given"));
      fields->Set(QStringLiteral("GENDER"), i % 2 ? QStringLiteral("F") : QStringLiteral("M"));
      fields->Set(QStringLiteral("ETH"), QString::number(i % 5));
      fields->Set(QStringLiteral("LANG"), QString::number(i % 7));
      // Some students have no house or no team, as in real schools.
      const QString house = i % 11 ? kHouses[i % kHouses.size()] : QString();
      // Dividing by 4 first gives a whole run of four houses one team, so twelve students in a row
      // cover all twelve pairs. With plain i % 3 the grouped students, whose i is a multiple of 3,
      // would all fall in team A. The 4 is the number of houses, so change it with kHouses.
      const QString team = i % 13 ? kTeams[(i / 4) % kTeams.size()] : QString();
      auto s = qvlStudentObject::Create(10 + (i % 12) * 130, 8000 + (i / 12) * 30, i + 1, 1 + i % 2,
                                        QStringLiteral("7"), house, team, fields);
      if (i % 3 == 0)
        groups[size_t(i % 5)]->AddObject(s);
      else
        canvas->AddStudent(s, zelk_IG_Canvas::kDoNotNotify);
    }
    Bench::SettleSelectingUnassigned(*canvas);
    Paint();
  }
};

// Thirteen pages holding 2,600 sections and 7,800 students, with one empty group on each page. The
// grade serves as page name and, because pages are added in order from 1, as the page number given
// to AddGroup.
struct LayoutCanvas : Bench::PaintedCanvas {
  LayoutCanvas() : PaintedCanvas(kWidth, kHeight) {
    int id = 0;
    for (int grade = 1; grade <= 13; ++grade) {
      const QString g = QString::number(grade);
      canvas->AddPage(std::make_shared<qvlCanvasPage>(g, g));
      for (int k = 0; k < 200; ++k) {
        auto box = NewSection(k, g, QStringLiteral("25"));
        for (int i = 0; i < 3; ++i) {
          auto fields = std::make_shared<TextDictionary>();
          // id runs on across sections and pages, so no two students share a name or a number.
          fields->Set(QStringLiteral("LAST_NAME"), QStringLiteral("S%1").arg(++id));
          fields->Set(QStringLiteral("FIRST_NAME"), QStringLiteral("Given"));
          box->AddObject(qvlStudentObject::Create(0, 0, id, 1 + id % 2, g, QString(), QString(), fields));
        }
        canvas->AddSection(box, zelk_IG_Canvas::kDoNotNotify);
      }
      auto group = qvlGroupObject::Create(10, 9000, QStringLiteral("Waiting"));
      canvas->AddGroup(group, grade, zelk_IG_Canvas::kDoNotNotify);
    }
    canvas->UpdateDimensionsForAllObjects();
    // Cleared last among the set-up changes, because main expects exactly one undo step after the
    // layout.
    canvas->ClearUndoCenter();
    canvas->SetCurrentPage(1, false);
  }
};

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  Bench::StartGlobals();

  // Without a name it drops the commands' messages. It must stay alive through all rounds, since
  // its destructor uninstalls it.
  Bench::Quiet quiet;
  double runBest = 1e9, undoBest = 1e9, redoBest = 1e9, fillOnlyBest = 1e9;
  double stepBest[4] = {1e9, 1e9, 1e9, 1e9};
  qint64 placed = 0, leftovers = 0;
  // A new page per round keeps a round from starting with sections the last one filled. The seed
  // is round + 1, so the rounds differ from each other but repeat from one launch to the next.
  for (int round = 0; round < kRounds; ++round) {
    DistributePage page;
    qvlAutoDistributeOptions options;
    options.fillType = SectionFiller::kFillRandom;
    options.balancingFields = {QStringLiteral("GENDER"), QStringLiteral("ETH"), QStringLiteral("LANG")};
    options.matchHouse = options.matchTeam = true;
    options.sections = page.sections;
    options.random = SectionFiller::SeededRandom(quint32(round + 1));
    const QString before = page.canvas->Test_GetUndoRedoTestSnapshot();

    // The steps one by one, as Run makes them, so the figures show where
    // the time goes.
    QElapsedTimer t, step;
    // t runs across all four steps while step is restarted for each, so the end-to-end figure also
    // includes the repaint. Both snapshots are taken outside this span.
    t.start();
    step.start();
    qvlAutoDistribute command(*page.canvas, false, kWidth);
    command.Begin(options);
    command.AD_BuildSectionFiller_BeginTask();
    stepBest[0] = std::min(stepBest[0], Bench::Milliseconds(step));
    step.restart();
    command.AD_Fill_BeginTask();
    stepBest[1] = std::min(stepBest[1], Bench::Milliseconds(step));
    step.restart();
    const auto result = command.AD_Fill_Finished();
    stepBest[2] = std::min(stepBest[2], Bench::Milliseconds(step));
    step.restart();
    page.Paint();
    stepBest[3] = std::min(stepBest[3], Bench::Milliseconds(step));
    const double run = Bench::Milliseconds(t);
    // Students without a place count as leftovers, so the two lists together must come to 3,000:
    // 2,950 placed needs 50 left over. A lost student or one listed twice shows up as a wrong sum.
    if (result.outcome != qvlAutoDistribute::kDone || result.placed.size() + result.leftovers.size() != kStudents) {
      std::printf("bench_autodistribute: the run did not place every student once\n");
      return 1;
    }
    placed = qint64(result.placed.size());
    leftovers = qint64(result.leftovers.size());
    const QString after = page.canvas->Test_GetUndoRedoTestSnapshot();

    const auto times = Bench::TimeUndoRedo(
        *page.canvas, before, after, [&] { page.Paint(); }, "bench_autodistribute");
    // TimeUndoRedo has already printed which direction failed.
    if (!times) return 1;
    const double undo = times->undo, redo = times->redo;
    runBest = std::min(runBest, run);
    undoBest = std::min(undoBest, undo);
    redoBest = std::min(redoBest, redo);

    // The filler alone on the same students, for scale.
    page.canvas->Undo();
    std::vector<std::shared_ptr<qvlStudentObject>> students;
    for (qint64 i = 1; i <= page.canvas->CountObjects(1, qvlCanvas::kStudentsLayer); ++i)
      students.push_back(page.canvas->GetStudentForPage(1, i));
    std::vector<std::shared_ptr<qvlSectionObject>> copies;
    // The filler gets copies, so it does not work on the page's own boxes. Copying happens before
    // the clock restarts. The unchecked cast holds because the list contains only sections.
    for (const auto& s : page.sections) copies.push_back(std::static_pointer_cast<qvlSectionObject>(s->Copy()));
    t.restart();
    SectionFiller filler(SectionFiller::kFillRandom, SectionFiller::kMatchHouseAndTeam, copies, students, false,
                         SectionFiller::SeededRandom(1));
    filler.DoFill(options.balancingFields, 0, QString());
    fillOnlyBest = std::min(fillOnlyBest, Bench::Milliseconds(t));
  }

  // The dialog's standing choice (sections and groups left as they are),
  // and collapsing every section, which measures each box once more.
  double layoutBest[2] = {1e9, 1e9};
  // Even rounds time the standing choice and odd rounds the collapse, five each. Taking them in
  // turn spreads a slow spell of the machine over both.
  for (int round = 0; round < 2 * kRounds; ++round) {
    const int kind = round % 2;
    LayoutCanvas layout;
    layout.Paint();
    qvlAutoLayoutOptions options;
    options.allPages = true;
    if (kind == 1) options.sectionOption = qvlAutoLayoutOptions::kCollapseAll;
    QElapsedTimer t;
    t.start();
    RunAutoLayout(*layout.canvas, options, kWidth);
    layout.Paint();
    layoutBest[kind] = std::min(layoutBest[kind], Bench::Milliseconds(t));
    // All 13 pages must come back with a single undo: a count of 0 means nothing was recorded, and
    // 13 would mean one step per page.
    if (layout.canvas->UndoStackCount() != 1) {
      std::printf("bench_autodistribute: the layout recorded no undo step\n");
      return 1;
    }
  }

  std::printf(
      "bench_autodistribute: %d students into %d sections (3 balancing fields, house and team): %lld placed, "
      "%lld undistributed\n",
      kStudents, kSections, placed, leftovers);
  std::printf(
      "bench_autodistribute: auto-distribute end to end: %.2f ms (target < 100 ms) %s; the filler alone "
      "%.2f ms\n",
      runBest, Bench::Verdict(runBest, 100), fillOnlyBest);
  // Each step keeps its own best, possibly from different rounds, so the four can add up to less
  // than the end-to-end time.
  std::printf(
      "bench_autodistribute:   steps: take out and build %.2f ms, fill %.2f ms, leftovers and undo %.2f ms, "
      "repaint %.2f ms\n",
      stepBest[0], stepBest[1], stepBest[2], stepBest[3]);
  std::printf("bench_autodistribute: its undo: %.2f ms (target < 100 ms) %s\n", undoBest,
              Bench::Verdict(undoBest, 100));
  std::printf("bench_autodistribute: its redo: %.2f ms (target < 100 ms) %s\n", redoBest,
              Bench::Verdict(redoBest, 100));
  std::printf(
      "bench_autodistribute: auto-layout of 13 pages of 200 sections: %.2f ms (target < 100 ms) %s; collapsing "
      "every section %.2f ms\n",
      layoutBest[0], Bench::Verdict(layoutBest[0], 100), layoutBest[1]);
  // A missed target shows only in the printed verdict. Status 1 is kept for a wrong result:
  // students unaccounted for, a failed undo or redo, or a layout not recorded as one step.
  return 0;
}
