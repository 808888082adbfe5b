// Auto-group on a school-sized page, end to end as the menu command runs it:
// 3,000 selected students (loose and in groups) taken out and put into new
// groups by two fields, with the undo recording and a repaint, then its undo
// and redo, each with a repaint. Then the growth with the number of groups:
// 2,000 and 4,000 loose students, each with a value of its own, grouped by
// that field into one group each beside 120 sections (linear placement
// doubles).

#include "BenchSupport.h"
#include "PageFixture.h"
#include "UserServices.h"
#include "qvlAutoGroup.h"
#include "qvlCanvas.h"
#include "qvlCanvasPage.h"
#include "qvlGlobals.h"
#include "qvlGroupObject.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"
#include "zelk_PS.h"
#include "zelk_PS_FieldGroupingOption.h"
#include "zelk_PS_FieldGroupingOptionSet.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kWidth = 1600, kHeight = 1000;
constexpr int kStudents = 3000, kSections = 120, kRounds = 5;
// In milliseconds, for the run, its undo, its redo and the 2,000-group case. The 4,000-group case
// is judged by its ratio instead.
constexpr double kTarget = 100;

// Makes student i with number i + 1. The name is padded to five digits, so 7 becomes Student00007,
// and differs for each i, which OneGroupEach relies on to get one group per student. GENDER and
// ETH follow i % 2 and i % 5, so ten students in a row cover all ten pairs of values.
std::shared_ptr<qvlStudentObject> NewStudent(int i) {
  auto fields = std::make_shared<TextDictionary>();
  fields->Set(QStringLiteral("LAST_NAME"), QStringLiteral("Student%1").arg(i, 5, 10, QLatin1Char('0')));
  fields->Set(QStringLiteral("FIRST_NAME"), QStringLiteral("Given"));
  fields->Set(QStringLiteral("GENDER"), i % 2 ? QStringLiteral("F") : QStringLiteral("M"));
  fields->Set(QStringLiteral("ETH"), QString::number(i % 5));
  return qvlStudentObject::Create(10 + (i % 12) * 130, 8000 + (i / 12) * 30, i + 1, 1 + i % 2, QStringLiteral("7"),
                                  QString(), QString(), fields);
}

// Page "7": 120 sections holding 5 students each (not selected), five groups
// and loose students; the 3,000 students outside sections are selected.
struct GroupPage : Bench::PaintedCanvas {
  GroupPage() : PaintedCanvas(kWidth, kHeight) {
    canvas->AddPage(std::make_shared<qvlCanvasPage>(QStringLiteral("7"), QStringLiteral("7")));
    // Students in sections take i from 3,000 to 3,599, after the 0 to 2,999 used outside, so names
    // and numbers never clash on the page.
    int id = kStudents;
    for (int k = 0; k < kSections; ++k) {
      auto record =
          std::make_shared<zelk_PS::SectionData>(QStringLiteral("C%1").arg(k % 30), QString::number(k / 30 + 1));
      record->SetGradeLevel(QStringLiteral("7"));
      record->SetMaxEnrollment(QStringLiteral("27"));
      // Six columns from x = 200 and twenty rows put the last row at y = 7610, above the loose
      // students, who start at 8000.
      auto box = qvlSectionObject::Create(200 + (k % 6) * 195, 10 + (k / 6) * 400, record);
      box->SetExpanded(true);
      for (int i = 0; i < 5; ++i) box->AddObject(NewStudent(id++));
      canvas->AddSection(box, zelk_IG_Canvas::kDoNotNotify);
    }
    const auto groups = PageFixture::AddNumberedGroups(*canvas, 5, 10, 5000, 300);
    // Multiples of 3 go into the five groups, 200 each, and the other 2,000 stay loose, so the
    // command has to take students out of groups as well as off the page.
    for (int i = 0; i < kStudents; ++i) {
      auto s = NewStudent(i);
      if (i % 3 == 0)
        groups[size_t(i % 5)]->AddObject(s);
      else
        canvas->AddStudent(s, zelk_IG_Canvas::kDoNotNotify);
    }
    // Selects only the students outside sections. The 600 inside must stay where they are, and the
    // count after the run would show it if they were taken too.
    Bench::SettleSelectingUnassigned(*canvas);
    Paint();
  }
};

// Strictly below the target passes, so exactly 100 ms is MISSED.
const char* Verdict(double ms) { return Bench::Verdict(ms, kTarget); }

// Auto-group of n selected loose students by a field whose values all
// differ, on a page with 120 sections: n groups of one student, best of a
// few rounds.
double OneGroupEach(int n, const qvlAutoGroupOptions& options) {
  double best = 1e9;
  for (int round = 0; round < 3; ++round) {
    auto canvas = zelk_IG_Canvas::New<qvlCanvas>();
    canvas->Open(kWidth, kHeight);
    canvas->AddPage(std::make_shared<qvlCanvasPage>(QStringLiteral("7"), QStringLiteral("7")));
    // The same 120 sections as the page above stand between the columns.
    for (int k = 0; k < kSections; ++k) {
      auto record =
          std::make_shared<zelk_PS::SectionData>(QStringLiteral("C%1").arg(k % 30), QString::number(k / 30 + 1));
      record->SetGradeLevel(QStringLiteral("7"));
      auto box = qvlSectionObject::Create(200 + (k % 6) * 195, 10 + (k / 6) * 400, record);
      box->SetExpanded(true);
      canvas->AddSection(box, zelk_IG_Canvas::kDoNotNotify);
    }
    for (int i = 0; i < n; ++i) canvas->AddStudent(NewStudent(i), zelk_IG_Canvas::kDoNotNotify);
    Bench::SettleSelectingUnassigned(*canvas);
    const TextDictionary aliases;
    QElapsedTimer t;
    t.start();
    qvlAutoGroup command(*canvas, false, kWidth, aliases);
    const auto result = command.Run(options);
    best = std::min(best, Bench::Milliseconds(t));
    // Two students sharing a value would end up in one group and make the count fall short of n.
    // The function can only return a time, so a wrong count ends the program here with status 1.
    if (result.outcome != qvlAutoGroup::kDone || result.groups.size() != size_t(n)) {
      std::printf("bench_autogroup: %d students did not make %d groups\n", n, n);
      std::exit(1);
    }
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  Bench::StartGlobals();

  Bench::Quiet quiet("bench_autogroup");
  using zelk_PS::FieldGroupingOption;
  qvlAutoGroupOptions options;
  // Each field gets an option set of its own that groups all students by value. The set is the
  // same in kind for both, and the fields are applied from the order of this list.
  for (const char* field : {"GENDER", "ETH"}) {
    auto set = std::make_shared<zelk_PS::FieldGroupingOptionSet>();
    set->AddGroupingOption(std::make_shared<FieldGroupingOption>(FieldGroupingOption::kGroupAllRemainingByValue));
    options.fields.push_back({QString::fromLatin1(field), set});
  }
  const TextDictionary aliases;
  // Starting far above any real time lets the first round set each minimum.
  double runBest = 1e9, undoBest = 1e9, redoBest = 1e9, stepBest[3] = {1e9, 1e9, 1e9};
  size_t groupCount = 0;
  for (int round = 0; round < kRounds; ++round) {
    GroupPage page;
    const QString before = page.canvas->Test_GetUndoRedoTestSnapshot();
    QElapsedTimer t, step;
    t.start();
    step.start();
    qvlAutoGroup command(*page.canvas, false, kWidth, aliases);
    // The three calls are the stages of one command and must run in this order on the same object:
    // take the students out, group and place them, then finish. They are called singly here so
    // that each can be timed; OneGroupEach uses Run.
    command.AutoGroupSelectedStudents(options);
    stepBest[0] = std::min(stepBest[0], Bench::Milliseconds(step));
    step.restart();
    command.AutoGroupSelectedStudents_BeginTask();
    stepBest[1] = std::min(stepBest[1], Bench::Milliseconds(step));
    step.restart();
    const auto result = command.AutoGroupSelectedStudents_Finished();
    // The repaint is counted in the third step and in the end-to-end time, which is read just
    // after.
    page.Paint();
    stepBest[2] = std::min(stepBest[2], Bench::Milliseconds(step));
    const double run = Bench::Milliseconds(t);
    qint64 grouped = 0;
    // Adds up the members of the new groups, which must come to exactly 3,000. Fewer means a
    // student was lost, and 3,600 would mean the ones in sections were grouped too.
    for (const auto& g : result.groups) grouped += g->CountContainedObjects();
    if (result.outcome != qvlAutoGroup::kDone || grouped != kStudents) {
      std::printf("bench_autogroup: the run did not group every student once\n");
      return 1;
    }
    // The number of groups is taken from the result for printing and not checked against an
    // expected value.
    groupCount = result.groups.size();
    const QString after = page.canvas->Test_GetUndoRedoTestSnapshot();

    // Leaves the page redone. The page is thrown away at the end of the round, so nothing needs
    // putting back.
    const auto times = Bench::TimeUndoRedo(
        *page.canvas, before, after, [&] { page.Paint(); }, "bench_autogroup");
    if (!times) return 1;
    const double undo = times->undo, redo = times->redo;
    runBest = std::min(runBest, run);
    undoBest = std::min(undoBest, undo);
    redoBest = std::min(redoBest, redo);
  }

  std::printf("bench_autogroup: %d selected students (and %d in sections) grouped by GENDER and ETH into %zu groups\n",
              kStudents, kSections * 5, groupCount);
  std::printf("bench_autogroup: auto-group end to end: %.2f ms (target < %.0f ms) %s\n", runBest, kTarget,
              Verdict(runBest));
  std::printf(
      "bench_autogroup:   steps: take out %.2f ms, group and place %.2f ms, select, record and repaint %.2f ms\n",
      stepBest[0], stepBest[1], stepBest[2]);
  std::printf("bench_autogroup: its undo: %.2f ms (target < %.0f ms) %s\n", undoBest, kTarget, Verdict(undoBest));
  std::printf("bench_autogroup: its redo: %.2f ms (target < %.0f ms) %s\n", redoBest, kTarget, Verdict(redoBest));

  // Groups by LAST_NAME, the one field in NewStudent that differs for each student, so n students
  // give n groups.
  qvlAutoGroupOptions byName;
  {
    auto set = std::make_shared<zelk_PS::FieldGroupingOptionSet>();
    set->AddGroupingOption(std::make_shared<FieldGroupingOption>(FieldGroupingOption::kGroupAllRemainingByValue));
    byName.fields.push_back({QStringLiteral("LAST_NAME"), set});
  }
  const double two = OneGroupEach(2000, byName), four = OneGroupEach(4000, byName);
  std::printf("bench_autogroup: 2,000 groups of one student each: %.2f ms (target < %.0f ms) %s\n", two, kTarget,
              Verdict(two));
  // Twice the groups in twice the time gives 2.0, and quadratic growth would give 4.0. With 20 ms
  // for 2,000, a time of 44 ms gives 2.2 and passes, while 52 ms gives 2.6 and is MISSED.
  std::printf("bench_autogroup: 4,000 groups of one student each: %.2f ms, %.2f times 2,000 (target <= 2.5) %s\n", four,
              four / two, four / two <= 2.5 ? "OK" : "MISSED");
  return 0;
}
