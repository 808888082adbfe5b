// The review pages of the import on a school-sized import: filling the
// students page with 10,000 students and the sections page with 2,000
// sections of 100 courses out of a catalogue of 1,000 (a tenth of the
// sections listing dependents, some of those missing), each
// from the page's Prepare to its lists painted; then one click on a section's
// check box, which rebuilds both lists of the sections page, to the repaint.
// Targets: each fill under 300 ms, the click under 100 ms (the median of
// the rounds).

#include "BenchSupport.h"
#include "cc_ImportReviewPages.h"
#include "qvlImportSession.h"
#include "qvlReviewTableModels.h"
#include "zelk_PS.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kStudents = 10000, kCourses = 100, kSectionsPerCourse = 20, kCatalogue = 1000, kRounds = 7;

void FillSession(qvlImportSession& session) {
  session.useStudentNextYearFields = true;
  session.grades.SetSchoolGrades(5, 8);
  session.grades.Remove({qvlGradeSelection::NoGrade(), QStringLiteral("5")});
  const QString houses[] = {"North", "South", "East", "West"};
  for (int i = 0; i < kStudents; ++i)
    session.loaded.students.push_back(std::make_shared<zelk_PS::StudentData>(
        100000 + (i * 7919) % kStudents, 500000 + i, 1 + i % 2, QStringLiteral("Student%1").arg(i % 997),
        QStringLiteral("Given%1").arg(i % 211), QStringLiteral("M"), 5 + i % 4, 6 + i % 4, 0, houses[i % 4],
        houses[(i + 1) % 4], QStringLiteral("Team%1").arg(i % 6), QStringLiteral("Team%1").arg((i + 1) % 6), nullptr,
        true));
  session.loaded.sections = std::make_shared<zelk_PS::SectionDataSet>();
  // Every tenth course of the catalogue has sections.
  const auto courseNumber = [](int c) { return QStringLiteral("C%1").arg(c, 4, 10, QLatin1Char('0')); };
  for (int c = 0; c < kCatalogue; ++c)
    session.loaded.courses.push_back(
        std::make_shared<zelk_PS::CourseData>(QString::number(c), courseNumber(c), courseNumber(c)));
  for (int c = 0; c < kCourses; ++c) {
    const QString course = courseNumber(c * (kCatalogue / kCourses));
    for (int n = 1; n <= kSectionsPerCourse; ++n) {
      auto s = std::make_shared<zelk_PS::SectionData>(course, QString::number(n));
      const int k = c * kSectionsPerCourse + n;
      s->SetGradeLevel(QString::number(5 + k % 4));
      s->SetCourseName(QStringLiteral("Course %1").arg(c));
      s->SetRoom(QString::number(100 + k % 50));
      s->SetTeacherLastFirst(QStringLiteral("Teacher%1, Pat").arg(k % 120));
      s->SetMaxEnrollment(QStringLiteral("30"));
      s->SetExpression(QStringLiteral("%1(A)").arg(k % 8 + 1));
      s->SetTermID(QStringLiteral("3500"));
      s->SetSchoolID(QStringLiteral("200"));
      // Every tenth section brings two: the next one, and one that is
      // missing from every twentieth.
      if (n % 10 == 1)
        s->SetDependentSecs(QStringLiteral("%1.%2, %1.%3").arg(course).arg(n + 1).arg(n % 20 == 1 ? 99 : n + 2));
      session.loaded.sections->AddSection(s);
    }
  }
}

// Works on a copy and needs at least one value. With seven rounds it gives the fourth fastest.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// An item view draws its rows on its viewport, so that is the widget to repaint. repaint() paints
// before it returns, where update() would only queue it, so the painting falls inside the measured
// time. The list must be visible, or nothing is painted.
void Paint(QTableView* list) {
  list->viewport()->repaint();
  QApplication::processEvents();
}

// Asks the style where it draws the check box, so the click lands on it under any style. Without
// the HasCheckIndicator feature the style would leave no room for one. The point is in viewport
// coordinates, so the click must go to the viewport.
QPoint BoxPoint(QTableView* list, int row) {
  QStyleOptionViewItem option;
  option.initFrom(list->viewport());
  option.rect = list->visualRect(list->model()->index(row, qvlSectionTableModel::kCheckColumn));
  option.features = QStyleOptionViewItem::HasCheckIndicator;
  return list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list).center();
}

// Both events are handled before this returns, but work they queue waits for the event loop. The
// release names the left button as its cause and no button as still held, as a real one does.
void Click(QWidget* target, QPoint at) {
  const QPointF global = target->mapToGlobal(QPointF(at));
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(target, &release);
}

}  // namespace

int main(int argc, char** argv) {
  Bench::OffscreenUnlessTold();
  QApplication app(argc, argv);
  Bench::Quiet quiet("bench_import_pages");
  qvlImportSession session;
  FillSession(session);

  QWidget bar;
  QPushButton back(&bar), forward(&bar), cancel(&bar);
  cc_StudentData students(session);
  cc_SectionsData sections(session);
  for (zelk_WizardContainer* page : std::initializer_list<zelk_WizardContainer*>{&students, &sections}) {
    page->SetupNavButtons(&back, &forward, &cancel);
    page->resize(1200, 700);
    page->show();
  }
  QApplication::processEvents();

  std::vector<double> fillStudents, fillSections, click;
  int failures = 0;
  for (int round = 0; round < kRounds; ++round) {
    QElapsedTimer t;
    t.start();
    students.Prepare(round > 0);
    Paint(students.lb_Students);
    fillStudents.push_back(Bench::Milliseconds(t));
    if (students.StudentsModel()->rowCount() != kStudents) ++failures;

    t.restart();
    sections.Prepare(round > 0);
    Paint(sections.lb_Sections);
    Paint(sections.lb_BadSections);
    fillSections.push_back(Bench::Milliseconds(t));

    // The fifth row's box, whatever it holds.
    QTableView* list = sections.lb_Sections;
    const auto section = sections.SectionsModel()->RecordAt(4);
    const bool before = section && section->IsChecked();
    t.restart();
    Click(list->viewport(), BoxPoint(list, 4));
    QApplication::processEvents();  // the rebuild runs once the click is done
    Paint(list);
    Paint(sections.lb_BadSections);
    click.push_back(Bench::Milliseconds(t));
    if (!section || section->IsChecked() == before) ++failures;
  }
  // The rebuild alone, without the click and the painting, for comparison.
  std::vector<double> rebuild;
  for (int round = 0; round < kRounds; ++round) {
    QElapsedTimer t;
    t.start();
    sections.RebuildTables();
    rebuild.push_back(Bench::Milliseconds(t));
  }
  const double s = Median(fillStudents), c = Median(fillSections), k = Median(click);
  std::printf(
      "bench_import_pages: %d students, %d sections of %d courses (%d listed, %d with problems); median of %d "
      "rounds\n",
      kStudents, kCourses * kSectionsPerCourse, kCatalogue, sections.SectionsModel()->rowCount(),
      sections.BadSectionsModel()->rowCount(), kRounds);
  std::printf("  students page fill:   %.1f ms (min %.1f, max %.1f) (target 300 ms) %s\n", s,
              *std::min_element(fillStudents.begin(), fillStudents.end()),
              *std::max_element(fillStudents.begin(), fillStudents.end()), Bench::Verdict(s, 300));
  std::printf("  sections page fill:   %.1f ms (min %.1f, max %.1f) (target 300 ms) %s\n", c,
              *std::min_element(fillSections.begin(), fillSections.end()),
              *std::max_element(fillSections.begin(), fillSections.end()), Bench::Verdict(c, 300));
  std::printf("  check-box click:      %.1f ms (min %.1f, max %.1f) (target 100 ms) %s\n", k,
              *std::min_element(click.begin(), click.end()), *std::max_element(click.begin(), click.end()),
              Bench::Verdict(k, 100));
  std::printf("  (the rebuild alone:   %.1f ms)\n", Median(rebuild));
  if (failures) std::printf("  %d rounds did not fill or toggle as they should\n", failures);
  return failures ? 1 : 0;
}
