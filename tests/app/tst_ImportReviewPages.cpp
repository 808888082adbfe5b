// The review pages of the import window, filled from a session made here:
// headings and rows of the four display pages, and the sections page's
// check marks, filters, red rows, sorting, counts, rebuilds and the
// section editor's hook.

#include "AppTestUtil.h"
#include "TestRunner.h"
#include "cc_ImportReviewPages.h"
#include "qvlImportSession.h"
#include "qvlReviewTableModels.h"
#include "zelk_PS.h"

#include <QCheckBox>
#include <QColor>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

using zelk_PS::SectionData;

namespace {

using Model = qvlSectionTableModel;

// Grades 7 and 8 chosen; "No Grade" and 6 left out.
void ChooseGrades78(qvlImportSession& session) {
  session.grades.SetSchoolGrades(6, 8);
  session.grades.Remove({qvlGradeSelection::NoGrade(), QStringLiteral("6")});
}

std::shared_ptr<SectionData> AddSection(qvlImportSession& session, const QString& course, const QString& number,
                                        const QString& grade, const QString& dependents = QString()) {
  if (!session.loaded.sections) session.loaded.sections = std::make_shared<zelk_PS::SectionDataSet>();
  auto s = std::make_shared<SectionData>(course, number);
  s->SetGradeLevel(grade);
  s->SetDependentSecs(dependents);
  s->SetCourseName(course + QStringLiteral(" course"));
  s->SetRoom(QStringLiteral("R") + number);
  s->SetGradeScaleID(QStringLiteral("77"));
  if (!session.loaded.sections->AddSection(s).isEmpty()) return nullptr;
  bool known = false;
  for (const auto& c : session.loaded.courses) known = known || c->CourseNumber() == course;
  if (!known) session.loaded.courses.push_back(std::make_shared<zelk_PS::CourseData>("1", course, course));
  return s;
}

// ENG.1 lists M100.2 and M100.3 as its dependents; ART.1 is of grade 6;
// SCI.1 lists a dependent that is missing.
void SchoolSections(qvlImportSession& session) {
  ChooseGrades78(session);
  AddSection(session, "SCI", "1", "7", "SCI.9");
  AddSection(session, "ENG", "1", "7", "M100.2, M100.3");
  AddSection(session, "M100", "2", "7");
  AddSection(session, "M100", "3", "8");
  AddSection(session, "ART", "1", "6");
}

// The window's buttons, hidden until a page shows them.
struct Nav {
  QWidget bar;
  QPushButton back{&bar}, forward{&bar}, cancel{&bar};
  Nav() {
    back.hide();
    forward.hide();
  }
  void Give(zelk_WizardContainer& page) { page.SetupNavButtons(&back, &forward, &cancel); }
};

QStringList Keys(const Model* model) {
  QStringList keys;
  for (const auto& s : model->Records()) keys << s->GetSectionDataKey();
  return keys;
}

QStringList Headings(const QAbstractItemModel* model) {
  QStringList headings;
  for (int c = 0; c < model->columnCount(); ++c) headings << model->headerData(c, Qt::Horizontal).toString();
  return headings;
}

QStringList Row(const QAbstractItemModel* model, int row) {
  QStringList cells;
  for (int c = 0; c < model->columnCount(); ++c) cells << model->index(row, c).data().toString();
  return cells;
}

int RowOf(const Model* model, const QString& key) { return Keys(model).indexOf(key); }

// Where the delegate draws the check box of a row.
QPoint BoxPoint(QTableView* list, int row) {
  QStyleOptionViewItem option;
  option.initFrom(list->viewport());
  option.rect = list->visualRect(list->model()->index(row, Model::kCheckColumn));
  option.features = QStyleOptionViewItem::HasCheckIndicator;
  return list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list).center();
}

void ClickBox(QTableView* list, int row) {
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, BoxPoint(list, row));
  QCoreApplication::processEvents();  // the rebuild runs once the click is done
}

QPoint CellPoint(QTableView* list, int row, int column) {
  return list->visualRect(list->model()->index(row, column)).center();
}

// What the window system sends for a double-click: a click, then the
// double-click event in place of the second press.
void DoubleClick(QTableView* list, int row, int column) {
  const QPoint at = CellPoint(list, row, column);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

struct SectionsPage {
  qvlImportSession session;
  Nav nav;
  std::unique_ptr<cc_SectionsData> page;
  explicit SectionsPage(const std::function<void(qvlImportSession&)>& fill) {
    fill(session);
    page = std::make_unique<cc_SectionsData>(session);
    nav.Give(*page);
    page->resize(1100, 600);
    page->show();
    page->Prepare(false);
  }
  Model* main() const { return page->SectionsModel(); }
  Model* bad() const { return page->BadSectionsModel(); }
  std::shared_ptr<SectionData> Section(const QString& key) const { return session.loaded.sections->GetSection(key); }
};

}  // namespace

class tst_ImportReviewPages : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void studentsPage_data();
  void studentsPage();
  void displayPages();
  void pageWithoutButtonsSaysSo();
  void sectionsPageShowsTheInitialChoice();
  void filtersAndRedRows();
  void checkButtons();
  void clickingABoxRebuildsAndKeepsThePlace();
  void sorting_data();
  void sorting();
  void showingThePageAgainResetsTheMarks();
  void doubleClickOpensTheEditor();
};

void tst_ImportReviewPages::studentsPage_data() {
  QTest::addColumn<bool>("nextYear");
  QTest::addColumn<QStringList>("lastHeadings");
  QTest::addColumn<QStringList>("lastCells");
  QTest::newRow("next-year fields") << true << QStringList{"Next Grade", "Next Team", "Next House"}
                                    << QStringList{"8", "Blue", "North"};
  QTest::newRow("current fields") << false << QStringList{"Grade", "Team", "House"} << QStringList{"7", "Red", "South"};
}

void tst_ImportReviewPages::studentsPage() {
  QFETCH(bool, nextYear);
  QFETCH(QStringList, lastHeadings);
  QFETCH(QStringList, lastCells);
  qvlImportSession session;
  session.useStudentNextYearFields = nextYear;
  for (qint64 id : {12, 3})
    session.loaded.students.push_back(std::make_shared<zelk_PS::StudentData>(
        id, 5000 + id, zelk_PS::kGenderFemale, QStringLiteral("Last%1").arg(id), "First", "Mid", 7, 8, 0, "South",
        "North", "Red", "Blue", nullptr, nextYear));
  Nav nav;
  cc_StudentData page(session);
  nav.Give(page);
  page.Prepare(false);
  QCOMPARE(page.PageTitle(), QStringLiteral("Students"));
  QCOMPARE(Headings(page.StudentsModel()),
           QStringList({"StudentID", "StudentNumber", "LastName", "FirstName", "Middle", "Gender"}) + lastHeadings);
  // Rows in the order loaded until a heading is clicked; IDs sort by value.
  QCOMPARE(Row(page.StudentsModel(), 0), QStringList({"12", "5012", "Last12", "First", "Mid", "F"}) + lastCells);
  page.lb_Students->sortByColumn(0, Qt::AscendingOrder);
  QCOMPARE(page.StudentsModel()->index(0, 0).data().toString(), QStringLiteral("3"));
  // Shown again, the page keeps the chosen order.
  page.Prepare(true);
  QCOMPARE(page.StudentsModel()->index(0, 0).data().toString(), QStringLiteral("3"));
  QCOMPARE(page.StudentsModel()->rowCount(), 2);
}

void tst_ImportReviewPages::displayPages() {
  qvlImportSession session;
  session.loaded.courses.push_back(std::make_shared<zelk_PS::CourseData>("", "ENG7", "English 7"));
  session.loaded.teachers.push_back(std::make_shared<zelk_PS::TeacherData>(41, "T41", "Lee, Pat", "Red"));
  session.loaded.houses = std::make_shared<zelk_PS::HouseDataList>();
  session.loaded.houses->AddHouse(std::make_shared<zelk_PS::HouseData>("2", "South"));
  session.loaded.houses->AddHouse(std::make_shared<zelk_PS::HouseData>("1", "North"));
  session.loaded.teams = std::make_shared<zelk_PS::TeamDataList>();
  session.loaded.teams->AddTeam(std::make_shared<zelk_PS::TeamData>("9", "Blue"));
  Nav nav;
  cc_CoursesData courses(session);
  cc_TeacherData teachers(session);
  cc_HouseAndTeamData housesAndTeams(session);
  for (zelk_WizardContainer* page :
       std::initializer_list<zelk_WizardContainer*>{&courses, &teachers, &housesAndTeams}) {
    nav.Give(*page);
    page->Prepare(false);
  }
  QCOMPARE(courses.PageTitle() + "|" + teachers.PageTitle() + "|" + housesAndTeams.PageTitle(),
           QStringLiteral("Courses|Teachers|Houses and Teams"));
  QCOMPARE(Headings(courses.CoursesModel()), QStringList({"ID", "Course Number", "Course Name"}));
  QCOMPARE(Row(courses.CoursesModel(), 0), QStringList({"", "ENG7", "English 7"}));
  QCOMPARE(Headings(teachers.TeachersModel()), QStringList({"ID", "TeacherNumber", "LastFirst", "Team"}));
  QCOMPARE(Row(teachers.TeachersModel(), 0), QStringList({"41", "T41", "Lee, Pat", "Red"}));
  QCOMPARE(Headings(housesAndTeams.HousesModel()), QStringList({"ID", "House"}));
  QCOMPARE(Headings(housesAndTeams.TeamsModel()), QStringList({"ID", "Team"}));
  // The house list's own order (by name).
  QCOMPARE(Row(housesAndTeams.HousesModel(), 0), QStringList({"1", "North"}));
  QCOMPARE(Row(housesAndTeams.HousesModel(), 1), QStringList({"2", "South"}));
  QCOMPARE(Row(housesAndTeams.TeamsModel(), 0), QStringList({"9", "Blue"}));
  QVERIFY(!nav.back.isHidden() && !nav.forward.isHidden());
}

void tst_ImportReviewPages::pageWithoutButtonsSaysSo() {
  ShellRecorder rec;
  qvlImportSession session;
  cc_TeacherData page(session);
  page.Prepare(false);
  QCOMPARE(rec.messages, QStringList({"Button setup problem."}));
}

void tst_ImportReviewPages::sectionsPageShowsTheInitialChoice() {
  SectionsPage p(SchoolSections);
  QCOMPARE(p.page->PageTitle(), QStringLiteral("Sections"));
  QCOMPARE(Headings(p.main()), QStringList({"", "Course #", "Course Name", "Section #", "Room", "Teacher", "Grade",
                                            "House", "Team", "MaxEnroll", "DependentSecs", "GradeScaleID", "Expression",
                                            "TeacherID", "TermID", "SchoolID"}));
  QCOMPARE(Headings(p.bad()), Headings(p.main()));
  // Grade 6 is left out: the box is clear and may be ticked.
  QVERIFY(!p.page->cb_ShowAllGrades->isChecked() && p.page->cb_ShowAllGrades->isEnabled());
  QVERIFY(!p.page->cb_ShowDependentSections->isChecked());
  QCOMPARE(Keys(p.main()), QStringList({"ENG.1", "SCI.1"}));
  QCOMPARE(Keys(p.bad()), QStringList({"SCI.1"}));
  QCOMPARE(p.page->l_SectionCount->text(), QStringLiteral("2"));
  QCOMPARE(p.page->l_BadSectionCount->text(), QStringLiteral("1"));
  QVERIFY(p.page->HasBadSections());
  QVERIFY(p.page->InitialSetupDone());
  QCOMPARE(p.main()->index(0, Model::kCheckColumn).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
  QCOMPARE(p.page->lb_Sections->columnWidth(Model::kGradeScaleIDColumn), 0);
  QVERIFY(p.page->lb_Sections->columnWidth(Model::kCourseNameColumn) > 0);
  QCOMPARE(p.page->lb_Sections->horizontalHeader()->sectionResizeMode(Model::kGradeScaleIDColumn), QHeaderView::Fixed);
  // The marks are in the session's records, which the build reads.
  QVERIFY(p.Section("M100.2")->IsDependent() && !p.Section("M100.2")->IsChecked());
  QVERIFY(!p.Section("ART.1")->IsChecked());
  QVERIFY(p.Section("SCI.1")->ProblemStatus() & SectionData::kProblemMissingDependent);

  // Nothing left out: every grade shows and the box cannot be changed.
  SectionsPage all([](qvlImportSession& s) {
    SchoolSections(s);
    s.grades.Add({qvlGradeSelection::NoGrade(), QStringLiteral("6")});
  });
  QVERIFY(all.page->cb_ShowAllGrades->isChecked() && !all.page->cb_ShowAllGrades->isEnabled());
  QCOMPARE(Keys(all.main()), QStringList({"ART.1", "ENG.1", "SCI.1"}));
}

void tst_ImportReviewPages::filtersAndRedRows() {
  SectionsPage p(SchoolSections);
  p.page->cb_ShowDependentSections->setChecked(true);
  QCOMPARE(Keys(p.main()), QStringList({"ENG.1", "M100.2", "M100.3", "SCI.1"}));
  // A dependent section has no box.
  const QModelIndex dependent = p.main()->index(RowOf(p.main(), "M100.2"), Model::kCheckColumn);
  QVERIFY(!dependent.data(Qt::CheckStateRole).isValid());
  QVERIFY(!(p.main()->flags(dependent) & Qt::ItemIsUserCheckable));
  QVERIFY(!p.main()->setData(dependent, int(Qt::Checked), Qt::CheckStateRole));
  QVERIFY(!p.Section("M100.2")->IsChecked());

  p.page->cb_ShowAllGrades->setChecked(true);
  QCOMPARE(Keys(p.main()), QStringList({"ART.1", "ENG.1", "M100.2", "M100.3", "SCI.1"}));
  QCOMPARE(p.page->l_SectionCount->text(), QStringLiteral("5"));
  const int art = RowOf(p.main(), "ART.1");
  QVERIFY(!p.main()->index(art, 1).data(Qt::ForegroundRole).isValid());

  // Ticking a grade-6 section keeps it shown without "Show all grades",
  // drawn in red.
  ClickBox(p.page->lb_Sections, art);
  QVERIFY(p.Section("ART.1")->IsChecked());
  p.page->cb_ShowAllGrades->setChecked(false);
  p.page->cb_ShowDependentSections->setChecked(false);
  QCOMPARE(Keys(p.main()), QStringList({"ART.1", "ENG.1", "SCI.1"}));
  QCOMPARE(p.main()->index(0, 3).data(Qt::ForegroundRole).value<QColor>(), QColor(0xFF, 0, 0));
  QVERIFY(!p.main()->index(1, 3).data(Qt::ForegroundRole).isValid());
  // The problem list is never red.
  QVERIFY(!p.bad()->index(0, 3).data(Qt::ForegroundRole).isValid());
}

void tst_ImportReviewPages::checkButtons() {
  SectionsPage p(SchoolSections);
  p.page->cb_ShowAllGrades->setChecked(true);
  QCOMPARE(Keys(p.main()), QStringList({"ART.1", "ENG.1", "SCI.1"}));

  QTest::mouseClick(p.page->b_UncheckAll, Qt::LeftButton);
  for (const char* key : {"ART.1", "ENG.1", "SCI.1"}) QVERIFY(!p.Section(key)->IsChecked());
  // Unchecked, the section with the missing dependent is no problem.
  QCOMPARE(p.page->l_BadSectionCount->text(), QStringLiteral("0"));
  QVERIFY(!p.page->HasBadSections());

  QTest::mouseClick(p.page->b_CheckAll, Qt::LeftButton);
  for (const char* key : {"ART.1", "ENG.1", "SCI.1"}) QVERIFY(p.Section(key)->IsChecked());
  QVERIFY(!p.Section("M100.2")->IsChecked());  // dependent: never ticked
  QCOMPARE(Keys(p.bad()), QStringList({"SCI.1"}));

  // Only the highlighted rows; the highlights go.
  p.page->lb_Sections->selectRow(RowOf(p.main(), "ENG.1"));
  p.page->lb_BadSections->selectRow(0);
  QTest::mouseClick(p.page->b_UncheckSelected, Qt::LeftButton);
  QVERIFY(!p.Section("ENG.1")->IsChecked());
  QVERIFY(p.Section("ART.1")->IsChecked() && p.Section("SCI.1")->IsChecked());
  QVERIFY(!p.page->lb_Sections->selectionModel()->hasSelection());
  QVERIFY(!p.page->lb_BadSections->selectionModel()->hasSelection());

  p.page->lb_Sections->selectRow(RowOf(p.main(), "ENG.1"));
  QTest::mouseClick(p.page->b_CheckSelected, Qt::LeftButton);
  QVERIFY(p.Section("ENG.1")->IsChecked());

  // A box in the problem list unticks the section, which leaves that list.
  ClickBox(p.page->lb_BadSections, 0);
  QVERIFY(!p.Section("SCI.1")->IsChecked());
  QCOMPARE(p.page->l_BadSectionCount->text(), QStringLiteral("0"));
}

// 120 sections of grade 7 and one of grade 6 near the top: clicking boxes
// keeps the list where it was and the clicked section highlighted; a row
// that leaves the list above the view moves the view up one row.
void tst_ImportReviewPages::clickingABoxRebuildsAndKeepsThePlace() {
  SectionsPage p([](qvlImportSession& s) {
    ChooseGrades78(s);
    AddSection(s, "A6", "1", "6");
    for (int n = 1; n <= 120; ++n) AddSection(s, "MAT", QString::number(n), "7");
  });
  QTableView* list = p.page->lb_Sections;
  p.page->cb_ShowAllGrades->setChecked(true);
  ClickBox(list, 0);  // A6.1, grade 6, now ticked (and red)
  QVERIFY(p.Section("A6.1")->IsChecked());
  p.page->cb_ShowAllGrades->setChecked(false);
  QCOMPARE(p.main()->rowCount(), 121);

  list->verticalScrollBar()->setValue(40);
  const int row = list->rowAt(list->viewport()->height() / 2);
  const QString key = p.main()->RecordAt(row)->GetSectionDataKey();
  list->selectRow(row);
  ClickBox(list, row);
  QVERIFY(!p.Section(key)->IsChecked());
  QCOMPARE(list->verticalScrollBar()->value(), 40);
  QCOMPARE(p.main()->RecordAt(row)->GetSectionDataKey(), key);
  QVERIFY(list->selectionModel()->isRowSelected(row));

  // Unticking A6.1 (grade 6) hides it: one row fewer above the view.
  p.main()->setData(p.main()->index(0, Model::kCheckColumn), int(Qt::Unchecked), Qt::CheckStateRole);
  QCoreApplication::processEvents();
  QCOMPARE(p.main()->rowCount(), 120);
  QCOMPARE(list->verticalScrollBar()->value(), 39);
  QCOMPARE(p.page->l_SectionCount->text(), QStringLiteral("120"));
}

void tst_ImportReviewPages::sorting_data() {
  QTest::addColumn<int>("column");
  QTest::addColumn<int>("order");
  QTest::addColumn<QStringList>("expected");
  QTest::newRow("course #, then section numbers by value")
      << int(Model::kCourseNumberColumn) << int(Qt::AscendingOrder)
      << QStringList{"art.3", "ENG.02B", "ENG.1", "ENG.2", "ENG.10", "ENG.10A"};
  QTest::newRow("course # descending") << int(Model::kCourseNumberColumn) << int(Qt::DescendingOrder)
                                       << QStringList{"ENG.10A", "ENG.10", "ENG.2", "ENG.1", "ENG.02B", "art.3"};
  QTest::newRow("section #") << int(Model::kSectionNumberColumn) << int(Qt::AscendingOrder)
                             << QStringList{"ENG.02B", "ENG.1", "ENG.2", "art.3", "ENG.10", "ENG.10A"};
  // Other columns in text order: the rooms are "R" + the section number.
  QTest::newRow("room as text") << int(Model::kRoomColumn) << int(Qt::AscendingOrder)
                                << QStringList{"ENG.02B", "ENG.1", "ENG.10", "ENG.10A", "ENG.2", "art.3"};
}

void tst_ImportReviewPages::sorting() {
  QFETCH(int, column);
  QFETCH(int, order);
  QFETCH(QStringList, expected);
  SectionsPage p([](qvlImportSession& s) {
    ChooseGrades78(s);
    for (const char* n : {"10", "2", "10A", "02B", "1"}) AddSection(s, "ENG", n, "7");
    AddSection(s, "art", "3", "7", "ENG.9");  // a problem, so both lists have rows
    s.loaded.sections->GetSection("ENG.1")->SetDependentSecs("ZZZ.1");
  });
  QCOMPARE(Keys(p.main()), QStringList({"art.3", "ENG.02B", "ENG.1", "ENG.2", "ENG.10", "ENG.10A"}));
  p.page->lb_Sections->horizontalHeader()->setSortIndicator(column, Qt::SortOrder(order));
  QCOMPARE(Keys(p.main()), expected);
  // A rebuild keeps the column and direction.
  p.page->cb_ShowDependentSections->setChecked(true);
  QCOMPARE(Keys(p.main()), expected);
  QCOMPARE(Keys(p.bad()), QStringList({"art.3", "ENG.1"}));
}

// Going back to the page and forward again puts the check marks back to
// the rule, whatever the user ticked before.
void tst_ImportReviewPages::showingThePageAgainResetsTheMarks() {
  SectionsPage p(SchoolSections);
  p.page->cb_ShowAllGrades->setChecked(true);
  p.page->cb_ShowDependentSections->setChecked(true);
  ClickBox(p.page->lb_Sections, RowOf(p.main(), "ART.1"));
  ClickBox(p.page->lb_Sections, RowOf(p.main(), "ENG.1"));
  QVERIFY(p.Section("ART.1")->IsChecked() && !p.Section("ENG.1")->IsChecked());
  p.page->Prepare(true);
  QVERIFY(!p.Section("ART.1")->IsChecked() && p.Section("ENG.1")->IsChecked());
  QVERIFY(!p.page->cb_ShowAllGrades->isChecked());
  QCOMPARE(Keys(p.main()), QStringList({"ENG.1", "M100.2", "M100.3", "SCI.1"}));
}

void tst_ImportReviewPages::doubleClickOpensTheEditor() {
  ShellRecorder rec;
  SectionsPage p(SchoolSections);
  QTableView* list = p.page->lb_Sections;
  const int eng = RowOf(p.main(), "ENG.1");
  // No editor: a beep, nothing else.
  DoubleClick(list, eng, Model::kCourseNameColumn);
  QCOMPARE(rec.beeps, 1);

  // The editor saves a new dependent list; the marks and lists are redone.
  QStringList opened;
  p.page->editSection = [&](const std::shared_ptr<SectionData>& section) {
    opened << section->GetSectionDataKey();
    section->SetDependentSecs(QStringLiteral("M100.2, ART.1"));
    return true;
  };
  DoubleClick(list, eng, Model::kCourseNameColumn);
  QCOMPARE(opened, QStringList({"ENG.1"}));
  QVERIFY(p.Section("ART.1")->IsDependent() && !p.Section("M100.3")->IsDependent());
  QVERIFY(p.Section("M100.3")->IsChecked());  // no longer dependent: back in the document
  QCOMPARE(Keys(p.main()), QStringList({"ENG.1", "M100.3", "SCI.1"}));
  QCOMPARE(p.page->l_SectionCount->text(), QStringLiteral("3"));
  QCOMPARE(rec.beeps, 1);

  // The problem list opens the row last clicked.
  p.Section("ENG.1")->SetDependentSecs(QStringLiteral("M100.2, GONE.1"));
  p.page->RebuildTables();
  QCOMPARE(Keys(p.bad()), QStringList({"ENG.1", "SCI.1"}));
  DoubleClick(p.page->lb_BadSections, 0, Model::kRoomColumn);
  QCOMPARE(opened, QStringList({"ENG.1", "ENG.1"}));

  // From the keyboard: Return opens the current row, the space bar ticks
  // or clears its box wherever the cursor is in the row.
  const int sci = RowOf(p.main(), "SCI.1");
  list->setCurrentIndex(p.main()->index(sci, Model::kRoomColumn));
  QTest::keyClick(list, Qt::Key_Return);
  QCOMPARE(opened.last(), QStringLiteral("SCI.1"));
  list->setCurrentIndex(p.main()->index(RowOf(p.main(), "SCI.1"), Model::kRoomColumn));
  QVERIFY(p.Section("SCI.1")->IsChecked());
  QTest::keyClick(list, Qt::Key_Space);
  QCoreApplication::processEvents();
  QVERIFY(!p.Section("SCI.1")->IsChecked());
}

QVL_TEST_CLASS(tst_ImportReviewPages)
#include "tst_ImportReviewPages.moc"
