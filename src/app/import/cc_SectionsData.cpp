// The sections page of the import: which sections enter the document.

#include "cc_ImportReviewPages.h"

#include "UserServices.h"
#include "qvlImportSession.h"
#include "qvlReviewTableModels.h"
#include "qvlSectionReview.h"
#include "zelk_PS_SectionData.h"
#include "zelk_PS_SectionDataSet.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using Model = qvlSectionTableModel;

// The highlighted row: the current row when it is selected, else the first
// selected row; -1 for none.
int HighlightedRow(const QTableView* list) {
  // Nothing selected gives -1, which Remember passes on to RecordAt as the row.
  const QItemSelectionModel* selection = list->selectionModel();
  if (!selection || !selection->hasSelection()) return -1;
  const QModelIndex current = selection->currentIndex();
  // The current row may be unselected, for example after a Ctrl-click that takes it out of the
  // selection, so being current is not enough.
  if (current.isValid() && selection->isRowSelected(current.row())) return current.row();
  int first = -1;
  // selectedRows promises no row order, so the smallest is searched for: with rows 7 and 3
  // selected the answer is 3.
  for (const QModelIndex& index : selection->selectedRows())
    if (first < 0 || index.row() < first) first = index.row();
  return first;
}

// What one list looked like before its rows were replaced. The record is kept with its row number
// so that Restore can tell whether that row still shows the same section.
struct ListMemory {
  int row = -1;
  std::shared_ptr<zelk_PS::SectionData> section;
  int scroll = 0;
  int rows = 0;
};

// Must run before SetRecords, since row, record, scroll value and row count all describe the old
// contents.
ListMemory Remember(const QTableView* list, const Model* model) {
  ListMemory memory;
  memory.row = HighlightedRow(list);
  memory.section = model->RecordAt(memory.row);
  memory.scroll = list->verticalScrollBar()->value();
  memory.rows = model->rowCount();
  return memory;
}

// Selects the old row again only if it still holds the same record. A section that moved to
// another row or left the list is not followed, so no different section ends up highlighted in its
// place.
void Restore(QTableView* list, const Model* model, const ListMemory& memory) {
  if (memory.section && model->RecordAt(memory.row) == memory.section)
    list->selectionModel()->setCurrentIndex(model->index(memory.row, Model::kCourseNumberColumn),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  // Rows shown or hidden above move the view with them; a list at its top
  // (a first fill included) stays there.
  list->doItemsLayout();
  // The difference in row count is added to the old scroll value: at 10 with 40 rows before and 43
  // now, it becomes 13. The layout is done first because setValue clamps to the bar's range, which
  // has to fit the new rows.
  const int scroll = memory.scroll > 0 ? memory.scroll + (model->rowCount() - memory.rows) : 0;
  list->verticalScrollBar()->setValue(scroll);
}

}  // namespace

// Builds both lists, the filters and the check buttons, and wires them so that a change ends in
// RebuildTables. The models get HasGrade as a callback, so they ask the session at the time of the
// call and hold no copy of the grades.
cc_SectionsData::cc_SectionsData(qvlImportSession& session, QWidget* parent)
    : qvlImportWizardContainer(session, parent),
      pSectionsModel(new Model([this](const QString& g) { return HasGrade(g); }, true, this)),
      pBadSectionsModel(new Model([this](const QString& g) { return HasGrade(g); }, false, this)) {
  cb_ShowAllGrades = new QCheckBox(QStringLiteral("Show all grades"), this);
  cb_ShowAllGrades->setObjectName(QStringLiteral("cb_ShowAllGrades"));
  cb_ShowDependentSections = new QCheckBox(QStringLiteral("Show dependent sections"), this);
  cb_ShowDependentSections->setObjectName(QStringLiteral("cb_ShowDependentSections"));
  auto button = [this](const char* caption, const char* name) {
    auto* b = new QPushButton(QString::fromLatin1(caption), this);
    b->setObjectName(QString::fromLatin1(name));
    // In a dialog an auto-default button reacts to Enter, a key the lists use for editing the
    // current row.
    b->setAutoDefault(false);
    return b;
  };
  b_CheckAll = button("Check All", "b_CheckAll");
  b_UncheckAll = button("Uncheck All", "b_UncheckAll");
  b_CheckSelected = button("Check Selected", "b_CheckSelected");
  b_UncheckSelected = button("Uncheck Selected", "b_UncheckSelected");
  l_SectionCount = new QLabel(QStringLiteral("-"), this);
  l_SectionCount->setObjectName(QStringLiteral("l_SectionCount"));
  l_BadSectionCount = new QLabel(QStringLiteral("-"), this);
  l_BadSectionCount->setObjectName(QStringLiteral("l_BadSectionCount"));
  lb_Sections = NewSectionList(pSectionsModel, QStringLiteral("lb_Sections"));
  lb_BadSections = NewSectionList(pBadSectionsModel, QStringLiteral("lb_BadSections"));

  auto* top = new QWidget(this);
  auto* topColumn = new QVBoxLayout(top);
  topColumn->setContentsMargins(0, 0, 0, 0);
  auto* filters = new QHBoxLayout;
  filters->addWidget(cb_ShowAllGrades);
  filters->addWidget(cb_ShowDependentSections);
  filters->addStretch(1);
  topColumn->addLayout(filters);
  // The layout moves the list from the page to this inner widget as its parent. The page remains
  // its event filter, which does not depend on the parent.
  topColumn->addWidget(lb_Sections, 1);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {b_CheckAll, b_UncheckAll, b_CheckSelected, b_UncheckSelected}) buttons->addWidget(b);
  buttons->addStretch(1);
  buttons->addWidget(new QLabel(QStringLiteral("Sections listed:"), top));
  buttons->addWidget(l_SectionCount);
  topColumn->addLayout(buttons);

  auto* bottom = new QWidget(this);
  auto* bottomColumn = new QVBoxLayout(bottom);
  bottomColumn->setContentsMargins(0, 6, 0, 0);
  auto* caption = new QHBoxLayout;
  caption->addWidget(new QLabel(QStringLiteral("Sections with problems"), bottom));
  caption->addStretch(1);
  caption->addWidget(new QLabel(QStringLiteral("Sections listed:"), bottom));
  caption->addWidget(l_BadSectionCount);
  bottomColumn->addLayout(caption);
  bottomColumn->addWidget(lb_BadSections, 1);

  auto* splitter = new QSplitter(Qt::Vertical, this);
  // Neither list can be dragged down to nothing, so the problem sections stay in view. Extra
  // height is shared 3 to 1 in favour of the upper list.
  splitter->setChildrenCollapsible(false);
  splitter->addWidget(top);
  splitter->addWidget(bottom);
  splitter->setStretchFactor(0, 3);
  splitter->setStretchFactor(1, 1);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(splitter);

  // Before the first Prepare has finished there is nothing prepared to list, so a toggle is
  // ignored until then.
  connect(cb_ShowAllGrades, &QCheckBox::toggled, this, [this] {
    if (pInitialSetupDone) RebuildTables();
  });
  connect(cb_ShowDependentSections, &QCheckBox::toggled, this, [this] { RebuildTables(); });
  connect(b_CheckAll, &QPushButton::clicked, this, [this] { CheckAll(true); });
  connect(b_UncheckAll, &QPushButton::clicked, this, [this] { CheckAll(false); });
  connect(b_CheckSelected, &QPushButton::clicked, this, [this] { CheckSelected(true); });
  connect(b_UncheckSelected, &QPushButton::clicked, this, [this] { CheckSelected(false); });
  connect(lb_Sections, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
    // A double-click on a check box is two clicks on the box.
    if (index.column() == Model::kCheckColumn && (pSectionsModel->flags(index) & Qt::ItemIsUserCheckable)) return;
    EditSection(index.row());
  });
  // Remembers the row at the press, because EditBadSection takes no argument and works on the
  // remembered row.
  connect(lb_BadSections, &QTableView::pressed, this,
          [this](const QModelIndex& index) { pLastBadSecRowClicked = index.row(); });
  connect(lb_BadSections, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
    if (index.column() == Model::kCheckColumn && (pBadSectionsModel->flags(index) & Qt::ItemIsUserCheckable)) return;
    pLastBadSecRowClicked = index.row();
    EditBadSection();
  });
  // The view is in the middle of its click when the box changes; the
  // lists are rebuilt once it is done.
  pSectionsModel->CheckToggled = [this](int, const auto&) { ScheduleRebuild(); };
  pBadSectionsModel->CheckToggled = [this](int, const auto&) { ScheduleRebuild(); };
}

// Handles Space and Enter for both lists. Returning false passes the key on to the view, so arrows
// and the other keys keep their usual effect.
bool cc_SectionsData::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || (watched != lb_Sections && watched != lb_BadSections))
    return qvlImportWizardContainer::eventFilter(watched, event);
  auto* list = static_cast<QTableView*>(watched);
  Model* model = list == lb_Sections ? pSectionsModel : pBadSectionsModel;
  const auto* key = static_cast<QKeyEvent*>(event);
  const int row = list->currentIndex().row();
  // The keypad flag is masked out because the Enter key of the number pad carries it. Other
  // modifiers, such as Ctrl or Shift, leave the key to the view, as does a list without a current
  // row.
  if (key->modifiers() & ~Qt::KeypadModifier || row < 0) return false;
  switch (key->key()) {
    case Qt::Key_Space: {
      const QModelIndex box = model->index(row, Model::kCheckColumn);
      // The box is changed through the model's setData, not on the record directly, so the model
      // has its part in the change. A row whose box can't be ticked still swallows the key, which
      // keeps Space from altering the selection.
      if (model->flags(box) & Qt::ItemIsUserCheckable)
        model->setData(box, box.data(Qt::CheckStateRole).toInt() == Qt::Checked ? Qt::Unchecked : Qt::Checked,
                       Qt::CheckStateRole);
      return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (list == lb_Sections) {
        EditSection(row);
      } else {
        pLastBadSecRowClicked = row;
        EditBadSection();
      }
      return true;
    default: return false;
  }
}

QTableView* cc_SectionsData::NewSectionList(qvlSectionTableModel* model, const QString& name) {
  QTableView* list = cc_ImportReviewPages::NewTable(model, name, this);
  // Check boxes change on a single click.
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // One width per model column, in column order. If the model gains a column and this table does
  // not, the new column gets width 0; more widths than columns do not compile.
  const int widths[Model::kColumnCount] = {28, 80, 180, 70, 60, 150, 50, 80, 80, 75, 120, 0, 80, 70, 60, 70};
  for (int c = 0; c < Model::kColumnCount; ++c) list->setColumnWidth(c, widths[c]);
  list->horizontalHeader()->setSectionResizeMode(Model::kCheckColumn, QHeaderView::Fixed);
  // The grade scale travels with the section but is never shown: no width
  // (the header keeps a minimum for shown columns) and nothing to drag.
  list->horizontalHeader()->setSectionResizeMode(Model::kGradeScaleIDColumn, QHeaderView::Fixed);
  list->hideColumn(Model::kGradeScaleIDColumn);
  // Needed for eventFilter to see the keys of this list; it compares the watched object with the
  // two list members.
  list->installEventFilter(this);
  return list;
}

bool cc_SectionsData::HasGrade(const QString& grade) const { return Session().grades.HasGrade(grade); }

// Can be null when no sections are loaded, so callers test it before use.
std::shared_ptr<zelk_PS::SectionDataSet> cc_SectionsData::WorkingSectionSet() const {
  return Session().loaded.sections;
}

// Reflects the last rebuild: sections changed since then count only after RebuildTables has run.
bool cc_SectionsData::HasBadSections() const { return pBadSectionsModel->rowCount() > 0; }

// Resets the page on each visit, forward or back. The review functions update the section set
// before the lists are filled from it.
void cc_SectionsData::Prepare(bool goingBack) {
  qvlImportWizardContainer::Prepare(goingBack);
  {
    // On a later visit pInitialSetupDone is already true, so an unblocked setChecked could rebuild
    // the tables before the section set has been updated.
    const QSignalBlocker blocker(cb_ShowAllGrades);
    const bool unused = Session().grades.HasUnusedGrades();
    // With unused grades the box starts unticked and can be changed. Without them there is nothing
    // to filter out, so it is ticked and disabled.
    cb_ShowAllGrades->setChecked(!unused);
    cb_ShowAllGrades->setEnabled(unused);
  }
  SetSectionsDependentStatus();
  SetSectionsInitialChecks();
  // A fresh start: empty lists sort for nothing, and the rebuild fills them
  // at the top.
  pSectionsModel->Clear();
  pBadSectionsModel->Clear();
  lb_Sections->sortByColumn(Model::kCourseNumberColumn, Qt::AscendingOrder);
  lb_BadSections->sortByColumn(Model::kCourseNumberColumn, Qt::AscendingOrder);
  // The remembered row belonged to the earlier contents of the list.
  pLastBadSecRowClicked = -1;
  RebuildTables();
  pInitialSetupDone = true;
}

void cc_SectionsData::SetSectionsDependentStatus() {
  if (const auto set = WorkingSectionSet()) qvlSectionReview::SetSectionsDependentStatus(*set);
}

void cc_SectionsData::SetSectionsInitialChecks() {
  if (const auto set = WorkingSectionSet())
    qvlSectionReview::SetSectionsInitialChecks(*set, [this](const QString& g) { return HasGrade(g); });
}

// Refills both lists from the section set and the two filter boxes. Both views are remembered
// before either model changes and restored after both are filled. Without a section set the lists
// become empty and the counts show 0.
void cc_SectionsData::RebuildTables() {
  // A direct rebuild also settles a scheduled one: the waiting timer finds the flag cleared and
  // does nothing.
  pRebuildPending = false;
  const ListMemory main = Remember(lb_Sections, pSectionsModel);
  const ListMemory bad = Remember(lb_BadSections, pBadSectionsModel);
  qvlSectionReview::Tables tables;
  if (const auto set = WorkingSectionSet())
    tables = qvlSectionReview::RebuildTables(
        *set, Session().loaded.courses, [this](const QString& g) { return HasGrade(g); }, cb_ShowAllGrades->isChecked(),
        cb_ShowDependentSections->isChecked());
  pSectionsModel->SetRecords(std::move(tables.sections));
  pBadSectionsModel->SetRecords(std::move(tables.badSections));
  Restore(lb_Sections, pSectionsModel, main);
  Restore(lb_BadSections, pBadSectionsModel, bad);
  l_SectionCount->setText(QString::number(pSectionsModel->rowCount()));
  l_BadSectionCount->setText(QString::number(pBadSectionsModel->rowCount()));
}

// Several toggles before the event loop runs again lead to a single rebuild. The timer is bound to
// the page, so it does not fire once the page is destroyed.
void cc_SectionsData::ScheduleRebuild() {
  if (pRebuildPending) return;
  pRebuildPending = true;
  QTimer::singleShot(0, this, [this] {
    if (pRebuildPending) RebuildTables();
  });
}

// Works on the records in the upper list, so sections hidden by a filter or listed with problems
// keep their checks. Dependent sections are skipped. With the selections cleared first, the
// rebuild has no row to highlight again.
void cc_SectionsData::CheckAll(bool checked) {
  lb_Sections->clearSelection();
  lb_BadSections->clearSelection();
  for (const auto& section : pSectionsModel->Records())
    if (section && !section->IsDependent()) section->SetIsChecked(checked);
  RebuildTables();
}

// The selected rows are turned into records while the row numbers still hold; the selection is
// cleared and the lists rebuilt only after the loop, since a rebuild can change which section a
// row shows.
void cc_SectionsData::CheckSelected(bool checked) {
  lb_BadSections->clearSelection();
  for (const QModelIndex& index : lb_Sections->selectionModel()->selectedRows()) {
    const auto section = pSectionsModel->RecordAt(index.row());
    if (section && !section->IsDependent()) section->SetIsChecked(checked);
  }
  lb_Sections->clearSelection();
  RebuildTables();
}

void cc_SectionsData::EditSection(int row) { EditRecord(pSectionsModel->RecordAt(row)); }

void cc_SectionsData::EditBadSection() { EditRecord(pBadSectionsModel->RecordAt(int(pLastBadSecRowClicked))); }

// Both lists edit through here. It beeps if there is no section set, no record for the row, or no
// editSection callback installed.
void cc_SectionsData::EditRecord(const std::shared_ptr<zelk_PS::SectionData>& section) {
  if (!WorkingSectionSet() || !section || !editSection) {
    Beep();
    return;
  }
  editSection(section);
  // An edit may change which sections depend on others, so that status is worked out again before
  // the rebuild. The initial checks are not run again here, so editing one section does not reset
  // the choices made on the page.
  SetSectionsDependentStatus();
  RebuildTables();
}
