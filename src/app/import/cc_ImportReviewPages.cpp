/*
 * Builds the plain review pages and the table setup they share. Each constructor makes a model
 * owned by the page, wraps it in a view through NewTable and sets the column widths. Prepare then
 * passes the session's loaded records to the model on each visit, so a page follows a reload
 * without being rebuilt. The pages here only read the session and hold no choices of their own.
 */
#include "cc_ImportReviewPages.h"

#include "qvlImportSession.h"
#include "qvlReviewTableModels.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace cc_ImportReviewPages {

// The model must come with its columns already defined, because callers set widths straight
// afterwards. The view does not take ownership of it.
QTableView* NewTable(QAbstractItemModel* model, const QString& name, QWidget* parent) {
  auto* table = new QTableView(parent);
  table->setObjectName(name);
  table->setModel(model);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setSelectionMode(QAbstractItemView::ExtendedSelection);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setAlternatingRowColors(true);
  table->setWordWrap(false);
  table->verticalHeader()->hide();
  table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Fixed rows take this height without being measured one by one: a 16 pixel font gives 22 pixel
  // rows.
  table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
  table->horizontalHeader()->setHighlightSections(false);
  table->horizontalHeader()->setStretchLastSection(true);
  // A further click on a sorted heading can clear the sorting and return to source order.
  table->horizontalHeader()->setSortIndicatorClearable(true);
  // Enabling sorting sorts at once by the header's current indicator. Column -1 must be set first,
  // or the list would open sorted by its first column.
  table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  table->setSortingEnabled(true);
  return table;
}

}  // namespace cc_ImportReviewPages

namespace {

// Widths go to columns from 0 upwards, so {80, 140} sets columns 0 and 1 and leaves the rest at
// their default. The last column is stretched by NewTable and takes the remaining room instead.
void SetColumnWidths(QTableView* table, std::initializer_list<int> widths) {
  int column = 0;
  for (int w : widths) table->setColumnWidth(column++, w);
}

QVBoxLayout* PageColumn(QWidget* page) {
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  return column;
}

}  // namespace

cc_StudentData::cc_StudentData(qvlImportSession& session, QWidget* parent)
    : qvlImportWizardContainer(session, parent), pModel(new qvlStudentTableModel(this)) {
  lb_Students = cc_ImportReviewPages::NewTable(pModel, QStringLiteral("lb_Students"), this);
  SetColumnWidths(lb_Students, {80, 100, 140, 120, 100, 60, 80, 100});
  PageColumn(this)->addWidget(lb_Students);
}

void cc_StudentData::Prepare(bool goingBack) {
  qvlImportWizardContainer::Prepare(goingBack);
  // The field choice can change between visits when the user goes back, so the headings are set
  // again each time.
  pModel->SetNextYearHeadings(Session().useStudentNextYearFields);
  pModel->SetRecords(Session().loaded.students);
}

cc_CoursesData::cc_CoursesData(qvlImportSession& session, QWidget* parent)
    : qvlImportWizardContainer(session, parent), pModel(new qvlCourseTableModel(this)) {
  lb_Courses = cc_ImportReviewPages::NewTable(pModel, QStringLiteral("lb_Courses"), this);
  SetColumnWidths(lb_Courses, {80, 140});
  PageColumn(this)->addWidget(lb_Courses);
}

void cc_CoursesData::Prepare(bool goingBack) {
  qvlImportWizardContainer::Prepare(goingBack);
  pModel->SetRecords(Session().loaded.courses);
}

cc_TeacherData::cc_TeacherData(qvlImportSession& session, QWidget* parent)
    : qvlImportWizardContainer(session, parent), pModel(new qvlTeacherTableModel(this)) {
  lb_Teachers = cc_ImportReviewPages::NewTable(pModel, QStringLiteral("lb_Teachers"), this);
  SetColumnWidths(lb_Teachers, {80, 120, 220});
  PageColumn(this)->addWidget(lb_Teachers);
}

void cc_TeacherData::Prepare(bool goingBack) {
  qvlImportWizardContainer::Prepare(goingBack);
  pModel->SetRecords(Session().loaded.teachers);
}

cc_HouseAndTeamData::cc_HouseAndTeamData(qvlImportSession& session, QWidget* parent)
    : qvlImportWizardContainer(session, parent),
      pHousesModel(new qvlNamedDataTableModel(QStringLiteral("House"), this)),
      pTeamsModel(new qvlNamedDataTableModel(QStringLiteral("Team"), this)) {
  lb_Houses = cc_ImportReviewPages::NewTable(pHousesModel, QStringLiteral("lb_Houses"), this);
  lb_Teams = cc_ImportReviewPages::NewTable(pTeamsModel, QStringLiteral("lb_Teams"), this);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  for (auto [caption, table] : {std::pair{"Houses", lb_Houses}, std::pair{"Teams", lb_Teams}}) {
    table->setColumnWidth(0, 80);
    auto* column = new QVBoxLayout;
    column->addWidget(new QLabel(QString::fromLatin1(caption), this));
    column->addWidget(table, 1);
    row->addLayout(column, 1);
  }
}

void cc_HouseAndTeamData::Prepare(bool goingBack) {
  qvlImportWizardContainer::Prepare(goingBack);
  // The session keeps ownership of both sets; the models receive plain pointers.
  pHousesModel->SetHouses(Session().loaded.houses.get());
  pTeamsModel->SetTeams(Session().loaded.teams.get());
}
