// bench_editing's list timings: opening the section and student lists of
// large documents, from nothing to painted, as the menu commands open them:
// the modified and the dependent-only sections of a page of 2,000 sections,
// and the modified and the deleted students of a page of 10,000 students.

#include "BenchSupport.h"
#include "qvlCanvas.h"
#include "qvlCanvasPage.h"
#include "qvlGlobals.h"
#include "qvlSectionLists.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"
#include "win_Sections.h"
#include "win_Students.h"
#include "zelk_IG_Canvas.h"
#include "zelk_PS.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Two canvases are filled once, one with sections and one with students, and four list windows are
// then opened on them in turn for five rounds. Open times a single window from its construction
// until its queued events have run. BenchEditingLists keeps the fastest time and the latest row
// count of each list under an index that has to follow the order of the printed names.
constexpr int kSections = 2000, kStudents = 10000, kRounds = 5;
constexpr double kTargetMs = 300;

// The whole of n is the section number, so records stay distinct although course codes repeat
// every 97: n = 100 gives course C3, section 100, room 100.
std::shared_ptr<zelk_PS::SectionData> Record(int n) {
  auto r = std::make_shared<zelk_PS::SectionData>(QStringLiteral("C%1").arg(n % 97), QString::number(n));
  r->SetGradeLevel(QStringLiteral("7"));
  r->SetTermID(QStringLiteral("3500"));
  r->SetSchoolID(QStringLiteral("100"));
  r->SetRoom(QString::number(100 + n % 50));
  r->SetTeacherID(QString::number(n));
  r->SetMaxEnrollment(QStringLiteral("30"));
  r->SetExpression(QStringLiteral("1(A)"));
  // The original values are stored before the house is set. In the other order the record would
  // equal its stored copy and have no change to list.
  r->StoreOriginalData();
  r->SetHouseName(QStringLiteral("Red"));  // every one modified
  return r;
}

std::shared_ptr<qvlStudentObject> Student(int i) {
  auto fields = std::make_shared<TextDictionary>();
  fields->Set(QStringLiteral("STUDENT_NUMBER"), QString::number(500000 + i));
  fields->Set(QStringLiteral("LAST_NAME"), QStringLiteral("Student%1").arg(i, 5, 10, QLatin1Char('0')));
  fields->Set(QStringLiteral("FIRST_NAME"), QStringLiteral("Given"));
  auto s = qvlStudentObject::Create(0, 0, i + 1, 1 + i % 2, QStringLiteral("7"), QString(), QString(), fields);
  s->SetSchedulingTeamName(QStringLiteral("Blue"));  // every one modified
  return s;
}

// The row count is read and the window destroyed after the time is taken, so neither is in the
// figure. Window has to hold a QTableView child with a model, because the count comes straight
// from there.
template <class Window>
double Open(const std::function<std::unique_ptr<Window>()>& make, int& rows) {
  QElapsedTimer t;
  t.start();
  auto window = make();
  window->show();
  // repaint draws at once instead of waiting for a queued paint event; processEvents then runs
  // whatever showing the window has queued.
  window->repaint();
  QApplication::processEvents();
  const double ms = Bench::Milliseconds(t);
  rows = window->template findChild<QTableView*>()->model()->rowCount();
  return ms;
}

}  // namespace

// Needs a widget application; prints its figures.
void BenchEditingLists() {
  // 2,000 sections: half boxes, half dependent-only records.
  auto sections = zelk_IG_Canvas::New<qvlCanvas>();
  sections->Open(1200, 900);
  sections->AddPage(std::make_shared<qvlCanvasPage>(QStringLiteral("7"), QStringLiteral("7")));
  sections->SetCurrentPage(1, false);
  for (int n = 0; n < kSections; ++n) {
    auto r = Record(n);
    if (n % 2) {
      r->SetIsDependent(true);
      sections->AddDependentSection(r);
    } else {
      sections->AddSection(qvlSectionObject::Create(10, 10, r), zelk_IG_Canvas::kDoNotNotify);
    }
  }
  // 10,000 students in 250 sections, and 10,000 deleted ones.
  auto students = zelk_IG_Canvas::New<qvlCanvas>();
  students->Open(1200, 900);
  students->AddPage(std::make_shared<qvlCanvasPage>(QStringLiteral("7"), QStringLiteral("7")));
  students->SetCurrentPage(1, false);
  std::vector<std::shared_ptr<qvlSectionObject>> boxes;
  for (int n = 0; n < 250; ++n) {
    boxes.push_back(qvlSectionObject::Create(10, 10, Record(n)));
    students->AddSection(boxes.back(), zelk_IG_Canvas::kDoNotNotify);
  }
  for (int i = 0; i < kStudents; ++i) {
    // Students are dealt out in turn: i = 0, 250, 500 and so on go to box 0, which makes 40 in
    // each of the 250 boxes.
    boxes[size_t(i) % boxes.size()]->AddObject(Student(i));
    // Starting at kStudents keeps the two sets apart: deleted students get ids 10001 to 20000,
    // placed ones 1 to 10000.
    students->AddStudentToDeletedStudents(Student(kStudents + i));
  }

  const QString grades = QStringLiteral("7");
  double best[4] = {1e9, 1e9, 1e9, 1e9};
  int rows[4] = {0, 0, 0, 0};
  for (int round = 0; round < kRounds; ++round) {
    // i runs on across both loops, 0 and 1 for the section lists, 2 and 3 for the student lists.
    // Adding or reordering a type means changing names and the array sizes with it.
    int i = 0;
    for (int type : {int(qvlSectionLists::kModified), int(qvlSectionLists::kDependentOnly)}) {
      best[i] = std::min(
          best[i], Open<win_Sections>(
                       [&] { return std::make_unique<win_Sections>(*sections, type, grades, false, 1200); }, rows[i]));
      ++i;
    }
    for (int type : {int(qvlStudentLists::kModified), int(qvlStudentLists::kDeleted)}) {
      best[i] = std::min(
          best[i],
          Open<win_Students>([&] { return std::make_unique<win_Students>(*students, type, grades, 1200); }, rows[i]));
      ++i;
    }
  }
  std::printf("bench_editing (lists): %d sections, %d students (and %d deleted); best of %d rounds\n", kSections,
              kStudents, kStudents, kRounds);
  const char* names[4] = {"Modified Sections list open", "Dependent Only Sections list open",
                          "Modified Students list open", "Deleted Students list open"};
  for (int i = 0; i < 4; ++i)
    std::printf("  %-34s (%5d rows): %6.1f ms (target %.0f ms) %s\n", names[i], rows[i], best[i], kTargetMs,
                Bench::Verdict(best[i], kTargetMs));
}
