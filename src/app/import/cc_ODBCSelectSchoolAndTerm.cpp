/*
 * Lets the user choose a school, the terms to read sections from and the terms the new records go
 * into, and puts the accepted choice into the session. Schools load on the first visit; selecting
 * one, or switching the import side, loads its terms into both lists. Each retrieval uses the
 * page's working connection, which is given up when the answer arrives, and SetLoading blocks
 * navigation meanwhile. Selection changes refresh the date range and the forward button.
 * RunFinalActions then checks the pair of term sets, asking for a confirmation or a mapping where
 * needed.
 */
#include "cc_ODBCSelectSchoolAndTerm.h"

#include "TextUtil.h"
#include "UserServices.h"
#include "qvlImportSession.h"
#include "qvlTermChoice.h"
#include "qvlTermListModel.h"
#include "win_MultipleWarningsConfirmation.h"
#include "win_TermMappings.h"
#include "zelk_PS_School.h"
#include "zelk_PS_Term.h"
#include "zelk_PS_TermSet.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>

namespace zelk_PS::DesktopControls {

// Turns a change of selection into SchoolChanged, carrying the selected school, or null when
// nothing is selected.
SchoolsListBox::SchoolsListBox(QWidget* parent) : LoadingListbox_Core(parent) {
  setHeaderHidden(true);
  setColumnCount(1);
  ProvideLoadingFailedMessagePrefix = [] { return QStringLiteral("Loading Schools Failed."); };
  connect(this, &QTreeWidget::itemSelectionChanged, this, [this] { Q_EMIT SchoolChanged(SelectedSchool()); });
}

// Rows and pSchools are emptied together because the row tags are indexes into pSchools. With a
// null connection the list just stays empty.
void SchoolsListBox::Populate(Connection* connection) {
  clear();
  pSchools.clear();
  if (connection) connection->RetrieveSchools(StatusHandler());
}

// Returns false when the results are not a school list, leaving the present rows alone.
bool SchoolsListBox::ProcessLoadedData(const std::shared_ptr<AsyncRetrievalResultsInterface>& results, const QString&) {
  const auto schools = std::dynamic_pointer_cast<SchoolList>(results);
  if (!schools) {
    ShowMessage(QStringLiteral("Unexpected Schools Results."));
    return false;
  }
  // Without the blocker, clearing and filling the rows could report a school change halfway
  // through.
  const QSignalBlocker quiet(this);
  clear();
  pSchools.clear();
  // The school list counts from 1 while rows and tags count from 0: school 1 goes into row 0 with
  // tag 0, school 3 into row 2 with tag 2.
  for (qsizetype n = 1; n <= schools->CountSchools(); ++n) {
    pSchools.push_back(schools->School(n));
    AddRow({schools->School(n)->Name()});
    SetRowTag(int(n - 1), int(n - 1));
  }
  return true;
}

// Looks the school up by the row's tag. A row without a tag, or with one outside pSchools, gives
// null.
std::shared_ptr<zelk_PS::School> SchoolsListBox::SchoolAt(int row) const {
  const QVariant tag = RowTag(row);
  if (!tag.isValid()) return nullptr;
  const int index = tag.toInt();
  return index >= 0 && index < int(pSchools.size()) ? pSchools[size_t(index)] : nullptr;
}

std::shared_ptr<zelk_PS::School> SchoolsListBox::SelectedSchool() const {
  const QList<QTreeWidgetItem*> selected = selectedItems();
  if (selected.isEmpty()) return nullptr;
  return SchoolAt(indexOfTopLevelItem(selected.front()));
}

namespace {

// Draws the thick border under the last term of each school year.
class YearBorderDelegate : public QStyledItemDelegate {
 public:
  // The model is borrowed, not owned; it must live as long as the delegate paints.
  YearBorderDelegate(qvlTermListModel* model, QObject* parent) : QStyledItemDelegate(parent), m_model(model) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The cell is painted first so that its background does not cover the border. Each cell draws
    // its own piece, and together they form a line across the row.
    QStyledItemDelegate::paint(painter, option, index);
    if (!m_model->HasYearBorderBelow(index.row())) return;
    painter->save();
    painter->setPen(QPen(option.palette.color(QPalette::WindowText), 2));
    // Raised by one pixel so that the two pixel pen stays inside the cell and the next row does
    // not paint over it.
    painter->drawLine(option.rect.bottomLeft() + QPoint(0, -1), option.rect.bottomRight() + QPoint(0, -1));
    painter->restore();
  }

 private:
  qvlTermListModel* m_model;
};

}  // namespace

TermsListBox::TermsListBox(QWidget* parent) : QTableView(parent), pModel(new qvlTermListModel(this)) {
  setModel(pModel);
  // The view does not own its delegate; the parent given here is what deletes it.
  setItemDelegate(new YearBorderDelegate(pModel, this));
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setShowGrid(false);
  verticalHeader()->hide();
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  setSortingEnabled(true);
  sortByColumn(0, Qt::AscendingOrder);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  // One entry per model column, and the loop reads kColumnCount of them, so a new column needs a
  // width here. An entry of 0 leaves the column's width unset.
  const int widths[] = {65, 0, 85, 100, 100};
  for (int c = 0; c < qvlTermListModel::kColumnCount; ++c)
    if (widths[c]) setColumnWidth(c, widths[c]);
  horizontalHeader()->setSectionResizeMode(qvlTermListModel::kName, QHeaderView::Stretch);
  // setModel creates the selection model, so this connection has to follow it. Setting another
  // model later would leave the connection on the old selection model.
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { Q_EMIT SelectionChanged(); });
  // A model reset clears the selection without emitting selectionChanged, so it is reported
  // separately. Otherwise the date range and forward button would still reflect the old terms.
  connect(pModel, &QAbstractItemModel::modelReset, this, [this] { Q_EMIT SelectionChanged(); });
}

// Qt does not promise the rows in any order; sorting gives the model's functions ascending row
// numbers.
std::vector<int> TermsListBox::SelectedRows() const {
  std::vector<int> rows;
  for (const QModelIndex& index : selectionModel()->selectedRows()) rows.push_back(index.row());
  std::sort(rows.begin(), rows.end());
  return rows;
}

// Replaces the whole selection in one step, so listeners are not called for each row; an empty
// list clears it. The current index moves to the first given row with NoUpdate, which leaves the
// selection alone: {2, 5} selects both rows and makes row 2 current.
void TermsListBox::SelectRows(const std::vector<int>& rows) {
  QItemSelection selection;
  for (int row : rows) selection.select(pModel->index(row, 0), pModel->index(row, qvlTermListModel::kColumnCount - 1));
  selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
  if (!rows.empty()) selectionModel()->setCurrentIndex(pModel->index(rows.front(), 0), QItemSelectionModel::NoUpdate);
}

std::shared_ptr<zelk_PS::TermSet> TermsListBox::SelectedTermSet() const { return pModel->BuildTermSet(SelectedRows()); }

// Shift adds, Control toggles and a plain click replaces; Shift wins when both are held. The model
// works out which rows go with the clicked one, and a row outside the list is ignored.
void TermsListBox::ClickRow(int row, Qt::KeyboardModifiers modifiers) {
  if (row < 0 || row >= pModel->rowCount()) return;
  const qvlTermListModel::eClick click = (modifiers & Qt::ShiftModifier)     ? qvlTermListModel::kAdd
                                         : (modifiers & Qt::ControlModifier) ? qvlTermListModel::kToggle
                                                                             : qvlTermListModel::kReplace;
  SelectRows(pModel->SelectionAfterClick(SelectedRows(), row, click));
}

void TermsListBox::mousePressEvent(QMouseEvent* event) {
  const QModelIndex index = indexAt(event->position().toPoint());
  // Only left clicks on a row with auto-select on are handled here. The base class is then
  // skipped, since its own extended selection would undo the group selection, and the focus it
  // would have set must be set by hand.
  if (event->button() == Qt::LeftButton && index.isValid() && WantsAutoSelect && WantsAutoSelect()) {
    setFocus(Qt::MouseFocusReason);
    ClickRow(index.row(), event->modifiers());
    event->accept();
    return;
  }
  QTableView::mousePressEvent(event);
}

}  // namespace zelk_PS::DesktopControls

using zelk_PS::DesktopControls::SchoolsListBox;
using zelk_PS::DesktopControls::TermsListBox;

namespace {
QLabel* LoadingLabel(QWidget* parent) {
  auto* label = new QLabel(QStringLiteral("Loading..."), parent);
  label->hide();
  return label;
}
}  // namespace

cc_ODBCSelectSchoolAndTerm::cc_ODBCSelectSchoolAndTerm(qvlImportSession& session, QWidget* parent)
    : qvlImportWizardContainer(session, parent) {
  auto* column = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* schoolColumn = new QVBoxLayout;
  auto* schoolHead = new QHBoxLayout;
  schoolHead->addWidget(new QLabel(QStringLiteral("School:"), this));
  l_SchoolsLoading = LoadingLabel(this);
  schoolHead->addWidget(l_SchoolsLoading);
  schoolHead->addStretch(1);
  schoolColumn->addLayout(schoolHead);
  lb_Schools = new SchoolsListBox(this);
  lb_Schools->setObjectName(QStringLiteral("lb_Schools"));
  lb_Schools->ProvideLoadingLabel = [this] { return l_SchoolsLoading; };
  lb_Schools->HandleOpen();
  schoolColumn->addWidget(lb_Schools, 1);
  top->addLayout(schoolColumn, 1);

  auto* options = new QVBoxLayout;
  cb_AutoSelectTermGroups = new QCheckBox(QStringLiteral("Auto-select term groups"), this);
  cb_AutoSelectTermGroups->setChecked(true);
  cb_UseOnlyActiveTeachers = new QCheckBox(QStringLiteral("Use only active teaching staff"), this);
  cb_UseOnlyActiveTeachers->setChecked(true);
  cb_UseNextYearFields = new QCheckBox(
      QStringLiteral("Import / use student next year fields (Next_School, Sched_NextYearGrade, Sched_NextYearHouse, "
                     "Sched_NextYearTeam)"),
      this);
  cb_UseNextYearFields->setChecked(true);
  cb_IncludeDebugSections = new QCheckBox(QStringLiteral("Include Debug Sections"), this);
  cb_IncludeDebugSections->hide();
  cb_IncludeDebugSections->setEnabled(false);
  auto* importSide = new QGroupBox(QStringLiteral("Import section data from"), this);
  auto* importLayout = new QVBoxLayout(importSide);
  // Radio buttons exclude each other within one parent. Giving each pair its own group box keeps
  // the import side and the export side independent.
  rb_ImportLive = new QRadioButton(QStringLiteral("Live Side (Sections, Courses, Terms)"), importSide);
  rb_ImportSchedule = new QRadioButton(
      QStringLiteral("Schedule Side (ScheduleSections, ScheduleCourseCatalogs, ScheduleTerms)"), importSide);
  rb_ImportLive->setChecked(true);
  importLayout->addWidget(rb_ImportLive);
  importLayout->addWidget(rb_ImportSchedule);
  auto* exportSide = new QGroupBox(QStringLiteral("Final export for re-import to PowerSchool will be for"), this);
  auto* exportLayout = new QVBoxLayout(exportSide);
  rb_ExportLive = new QRadioButton(QStringLiteral("Live Side (Sections, CC)"), exportSide);
  rb_ExportSchedule = new QRadioButton(QStringLiteral("Schedule Side (ScheduleCC only)"), exportSide);
  rb_ExportLive->setChecked(true);
  exportLayout->addWidget(rb_ExportLive);
  exportLayout->addWidget(rb_ExportSchedule);
  auto* nextYear = cb_UseNextYearFields;
  options->addWidget(cb_AutoSelectTermGroups);
  options->addWidget(cb_UseOnlyActiveTeachers);
  options->addWidget(nextYear);
  options->addWidget(cb_IncludeDebugSections);
  options->addWidget(importSide);
  options->addWidget(exportSide);
  options->addStretch(1);
  top->addLayout(options, 0);
  column->addLayout(top, 2);

  auto termHead = [this](const QString& text, QLabel* loading) {
    auto* head = new QHBoxLayout;
    auto* label = new QLabel(text, this);
    head->addWidget(label);
    if (loading) head->addWidget(loading);
    head->addStretch(1);
    return head;
  };
  l_TermsLoading = LoadingLabel(this);
  column->addLayout(termHead(QStringLiteral("Get original Sections/ Courses from Term(s):"), l_TermsLoading));
  lb_TermsGetSections = new TermsListBox(this);
  lb_TermsGetSections->setObjectName(QStringLiteral("lb_TermsGetSections"));
  column->addWidget(lb_TermsGetSections, 2);
  auto* newHead = termHead(
      QStringLiteral("New created Section and CC records will have these TermID(s) and enroll/left dates:"), nullptr);
  l_DateRange = new QLabel(QStringLiteral("(no selection)"), this);
  l_DateRange->setObjectName(QStringLiteral("l_DateRange"));
  newHead->addWidget(l_DateRange);
  column->addLayout(newHead);
  lb_TermsLoadingInto = new TermsListBox(this);
  lb_TermsLoadingInto->setObjectName(QStringLiteral("lb_TermsLoadingInto"));
  column->addWidget(lb_TermsLoadingInto, 2);

  // Both lists get the same handlers, because the forward button depends on the two selections
  // together.
  for (TermsListBox* list : {lb_TermsGetSections, lb_TermsLoadingInto}) {
    list->WantsAutoSelect = [this] { return cb_AutoSelectTermGroups->isChecked(); };
    connect(list, &TermsListBox::SelectionChanged, this, [this] {
      UpdateDateRange();
      UpdateNextStatus();
    });
  }
  connect(lb_Schools, &SchoolsListBox::SchoolChanged, this, &cc_ODBCSelectSchoolAndTerm::SchoolChanged);
  connect(lb_Schools, &SchoolsListBox::LoadingCompletedSuccessfully, this, [this] {
    // The order matters: selecting a school below calls SchoolChanged, which starts the terms
    // retrieval on a working connection and sets loading again. The schools' connection and
    // loading state must be finished before that, or they would end the new retrieval's.
    pLoadedOnce = true;
    ClearWorkingConnection();
    SetLoading(false);
    // The usual choice comes first: the only school, or the sample school.
    if (!lb_Schools->SelectedSchool() && lb_Schools->topLevelItemCount() > 0 &&
        (Session().usingSampleData || lb_Schools->topLevelItemCount() == 1))
      lb_Schools->setCurrentItem(lb_Schools->topLevelItem(0));
  });
  // pLoadedOnce stays false here, so entering the page again going forward retries the schools.
  connect(lb_Schools, &SchoolsListBox::LoadingFailed, this, [this] {
    ClearWorkingConnection();
    SetLoading(false);
  });
  // The two buttons are exclusive, so this one toggles on a switch in either direction; connecting
  // the other as well would load the terms twice. Terms belong to one side, so both lists are
  // emptied before the new ones are requested.
  connect(rb_ImportLive, &QRadioButton::toggled, this, [this](bool) {
    lb_TermsGetSections->Model()->Clear();
    lb_TermsLoadingInto->Model()->Clear();
    if (pWorkingSchool) UpdateTerms();
  });
}

cc_ODBCSelectSchoolAndTerm::~cc_ODBCSelectSchoolAndTerm() = default;

bool cc_ODBCSelectSchoolAndTerm::UseScheduleSide() const { return rb_ImportSchedule->isChecked(); }
bool cc_ODBCSelectSchoolAndTerm::ExportWillBeForScheduleSide() const { return rb_ExportSchedule->isChecked(); }
bool cc_ODBCSelectSchoolAndTerm::UseOnlyActiveTeachers() const { return cb_UseOnlyActiveTeachers->isChecked(); }
bool cc_ODBCSelectSchoolAndTerm::UseStudentNextYearFields() const { return cb_UseNextYearFields->isChecked(); }
bool cc_ODBCSelectSchoolAndTerm::IncludeDebugSections() const { return cb_IncludeDebugSections->isChecked(); }

void cc_ODBCSelectSchoolAndTerm::Prepare(bool goingBack) {
  qvlImportWizardContainer::Prepare(goingBack);
  if (!HasNavButtons()) return;
  // With the sample data this is the first page.
  pBackButton->setVisible(!Session().usingSampleData);
  pBackButton->setEnabled(!Session().usingSampleData);
  UpdateNextStatus();
}

// WorkEnded is called only on the change from loading to not loading, and last, when navigation
// and the forward button already have their final state. Repeated calls with false do not announce
// an end again.
void cc_ODBCSelectSchoolAndTerm::SetLoading(bool loading) {
  const bool ended = pLoading && !loading;
  pLoading = loading;
  EnableWindowNav(!loading);
  UpdateNextStatus();
  if (ended) WorkEnded();
}

void cc_ODBCSelectSchoolAndTerm::RunPostShowActions(bool goingBack) {
  // The schools are retrieved once per page; later visits keep the list and the selection.
  if (goingBack || pLoadedOnce) return;
  QString reason;
  if (!EstablishWorkingConnection(&reason)) {
    // The fixed text, with the driver's reason as its details.
    UserServices::Instance().ShowMessageWithDetails(QStringLiteral("Could not connect to the data source. (SSAT.RPSA)"),
                                                    reason);
    return;
  }
  SetLoading(true);
  lb_Schools->Populate(WorkingConnection());
}

// The old school's terms are removed straight away, which also disables forward until new ones are
// selected. A null school ends here with both lists empty.
void cc_ODBCSelectSchoolAndTerm::SchoolChanged(std::shared_ptr<zelk_PS::School> school) {
  pWorkingSchool = school;
  Session().school = school;
  lb_TermsGetSections->Model()->Clear();
  lb_TermsLoadingInto->Model()->Clear();
  if (school) UpdateTerms();
}

void cc_ODBCSelectSchoolAndTerm::UpdateTerms() {
  // Numbers the requests so that late answers can be told apart. If request 1 is still pending
  // when the user picks another school, the counter becomes 2 and the first answer is dropped.
  const int request = ++pTermsRequest;
  QString reason;
  if (!EstablishWorkingConnection(&reason)) {
    ShowMessage(QStringLiteral("Could not connect to the data source. (SSAT.UT)"));
    return;
  }
  SetLoading(true);
  l_TermsLoading->show();
  QPointer<cc_ODBCSelectSchoolAndTerm> self(this);
  WorkingConnection()->RetrieveTerms(
      pWorkingSchool, UseScheduleSide(),
      [self, request](zelk_PS::Connection::eAsyncRetrievalState state, qint32,
                      const std::shared_ptr<zelk_PS::AsyncRetrievalResultsInterface>& results, const QString&,
                      const QString& message) {
        // An outdated answer must leave before the cleanup below, because the working connection
        // and the loading state now belong to the newer request.
        if (!self || request != self->pTermsRequest) return;
        // These two states are interim reports; the others end the retrieval.
        if (state == zelk_PS::Connection::kStarted || state == zelk_PS::Connection::kProgress) return;
        // Cleaned up before the outcome is examined, so that a failure or an unexpected result
        // also leaves the page usable.
        self->ClearWorkingConnection();
        self->l_TermsLoading->hide();
        self->SetLoading(false);
        if (state == zelk_PS::Connection::kFailed) {
          const QString text = QStringLiteral("There was a problem loading original terms for the selected school.");
          ShowMessage(Text::IsBlank(message) ? text : text + QStringLiteral("\n\n") + message);
          return;
        }
        const auto terms = std::dynamic_pointer_cast<zelk_PS::TermSet>(results);
        if (!terms) {
          ShowMessage(QStringLiteral("Unexpected Terms Results."));
          return;
        }
        self->TermsLoaded(terms);
      });
}

void cc_ODBCSelectSchoolAndTerm::TermsLoaded(const std::shared_ptr<zelk_PS::TermSet>& terms) {
  lb_TermsGetSections->Model()->SetTerms(*terms);
  // Filled from the first list's model, so both lists offer the same terms while keeping separate
  // selections and sorting.
  lb_TermsLoadingInto->Model()->SetTerms(lb_TermsGetSections->Model()->Terms());
  // The usual choice: the newest school year's terms on both sides.
  if (cb_AutoSelectTermGroups->isChecked()) {
    lb_TermsGetSections->SelectRows(lb_TermsGetSections->Model()->NewestYearRows());
    lb_TermsLoadingInto->SelectRows(lb_TermsLoadingInto->Model()->NewestYearRows());
  }
  UpdateDateRange();
  UpdateNextStatus();
}

// Only the target terms count here, as their dates become the enroll and left dates of the new
// records.
void cc_ODBCSelectSchoolAndTerm::UpdateDateRange() {
  const auto selection = lb_TermsLoadingInto->SelectedTermSet();
  l_DateRange->setText(qvlTermListModel::DateRangeText(selection.get()));
}

// Both sides need at least one term and a master term ID, but only the target needs start and end
// dates. The sets are used without a null test, so BuildTermSet has to return a set even for no
// rows.
bool cc_ODBCSelectSchoolAndTerm::IsOKToContinue() const {
  const auto original = lb_TermsGetSections->SelectedTermSet();
  const auto target = lb_TermsLoadingInto->SelectedTermSet();
  return original->CountTerms() > 0 && target->CountTerms() > 0 && !original->MasterTermID_String().isEmpty() &&
         !target->MasterTermID_String().isEmpty() && target->StartDate() && target->EndDate();
}

void cc_ODBCSelectSchoolAndTerm::UpdateNextStatus() {
  if (pForwardButton && IsCurrentPage()) pForwardButton->setEnabled(!pLoading && IsOKToContinue());
}

bool cc_ODBCSelectSchoolAndTerm::RunFinalActions() {
  // The choices go into the session before they are checked, because AcceptTermChoice works on the
  // session. After a refusal they stay there until the next attempt overwrites them.
  auto& session = Session();
  session.school = pWorkingSchool;
  session.originalTerms = lb_TermsGetSections->SelectedTermSet();
  session.newTerms = lb_TermsLoadingInto->SelectedTermSet();
  session.useScheduleSide = UseScheduleSide();
  session.exportWillBeForScheduleSide = ExportWillBeForScheduleSide();
  session.useOnlyActiveTeachers = UseOnlyActiveTeachers();
  session.useStudentNextYearFields = UseStudentNextYearFields();

  bool backwardsConfirmed = false;
  std::optional<TextDictionary> userMapping;
  // Each pass repeats the check with the answers gathered so far. Terms that need both questions
  // take three passes: the first asks for the confirmation, the second runs with it and asks for
  // the mapping, and the third runs with both and leaves the loop. A message, or a dialog the user
  // does not accept, keeps the page.
  for (;;) {
    const auto check = session.AcceptTermChoice(backwardsConfirmed, userMapping);
    if (!check.message.isEmpty()) {
      ShowMessage(check.message);
      return false;
    }
    if (check.needsBackwardsConfirmation) {
      win_MultipleWarningsConfirmation confirm(window());
      if (!confirm.SetupAndShowModal({qvlTermChoice::BackwardsStatement()})) return false;
      backwardsConfirmed = true;
      continue;
    }
    if (check.needsUserMapping) {
      win_TermMappings mappings(window());
      mappings.SetData(session.originalTerms->SortedTermIdStrings(), session.newTerms->SortedTermIdStrings());
      mappings.ShowModal();
      if (!mappings.WasContinue()) return false;
      userMapping = mappings.GetMapping();
      // No value means the entries did not form a usable mapping. The user stays on the page and
      // is asked again at the next Continue.
      if (!userMapping) {
        ShowMessage(qvlTermChoice::BadMappingMessage());
        return false;
      }
      continue;
    }
    break;
  }
  // The grades offered are the school's; a school chosen anew starts them
  // afresh, the same school keeps what the user made of them.
  if (pWorkingSchool && pGradesSchoolID != pWorkingSchool->ID()) {
    session.grades.SetSchoolGrades(pWorkingSchool->LowGrade(), pWorkingSchool->HighGrade());
    pGradesSchoolID = pWorkingSchool->ID();
  }
  return true;
}
