/*
 * Lets the user pick student fields for the import and set pre-group options on them. The field
 * list is fetched asynchronously after the page is first shown, and LoadingDone hands the result
 * to the session. From then on the session's fields object holds the state: buttons, double-clicks
 * and template files change it, and the two lists are redrawn from it. Rows are therefore only
 * positions in the session's arrays, and a list has to be refreshed after its array changes. The
 * pRefreshing flag keeps the page's own writes to the right-hand list from being taken for user
 * ticks.
 */
#include "cc_StudentFields.h"

#include "UserServices.h"
#include "qvlImportSession.h"
#include "win_GroupOptions.h"
#include "win_PSLoadingErrorDetails.h"
#include "zelk_AppServices.h"
#include "zelk_PS_FieldInfo.h"
#include "zelk_PS_FieldSet.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zelk_PS::DesktopControls {

FieldsListBox::FieldsListBox(QWidget* parent) : LoadingListbox_Core(parent) {
  setColumnCount(1);
  setHeaderLabels({QStringLiteral("Name")});
  setSelectionMode(QAbstractItemView::ExtendedSelection);
}

// Empties the list at once, so old rows are not shown during the retrieval. Without a connection
// it stops there and requests nothing.
void FieldsListBox::Populate(Connection* connection, quint32 fieldTypeFlags,
                             std::shared_ptr<FieldExclusions> studentExclusions,
                             std::shared_ptr<FieldExclusions> teacherExclusions) {
  clear();
  update();
  if (connection)
    connection->RetrieveFields(fieldTypeFlags, std::move(studentExclusions), std::move(teacherExclusions),
                               StatusHandler());
}

// Only stores the field set; the rows are added later by RefreshAll, from the session. A result of
// another type is reported and leaves the previously stored set in place.
bool FieldsListBox::ProcessLoadedData(const std::shared_ptr<AsyncRetrievalResultsInterface>& results, const QString&) {
  auto fields = std::dynamic_pointer_cast<FieldSet>(results);
  if (!fields) {
    ShowMessage(QStringLiteral("Unexpected Fields Results."));
    return false;
  }
  pLoaded = std::move(fields);
  return true;
}

// Walks the rows from top to bottom, so picked fields are passed on in list order and not in the
// order they were clicked.
std::vector<int> FieldsListBox::SelectedRows() const {
  std::vector<int> rows;
  for (int row = 0; row < topLevelItemCount(); ++row)
    if (topLevelItem(row)->isSelected()) rows.push_back(row);
  return rows;
}

}  // namespace zelk_PS::DesktopControls

using zelk_PS::DesktopControls::FieldsListBox;

namespace {
// The same walk for a plain tree widget, which the right-hand list is.
std::vector<int> SelectedRowsOf(const QTreeWidget* list) {
  std::vector<int> rows;
  for (int row = 0; row < list->topLevelItemCount(); ++row)
    if (list->topLevelItem(row)->isSelected()) rows.push_back(row);
  return rows;
}
}  // namespace

cc_StudentFields::cc_StudentFields(qvlImportSession& session, QWidget* parent)
    : qvlImportWizardContainer(session, parent) {
  auto* column = new QVBoxLayout(this);
  auto* title = NewPageTitle(QStringLiteral("Student Fields"));
  auto* head = new QHBoxLayout;
  head->addWidget(title);
  l_FieldsLoading = new QLabel(QStringLiteral("Loading..."), this);
  l_FieldsLoading->hide();
  head->addWidget(l_FieldsLoading);
  head->addStretch(1);
  column->addLayout(head);

  auto* lists = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  lb_All = new FieldsListBox(this);
  lb_All->setObjectName(QStringLiteral("lb_All"));
  lb_All->ProvideLoadingLabel = [this] { return l_FieldsLoading; };
  lb_All->ProvideLoadingFailedMessagePrefix = [] { return QStringLiteral("Loading Fields Failed."); };
  lb_All->HandleOpen();
  left->addWidget(lb_All, 1);
  l_FieldsHighligtedCount = new QLabel(QStringLiteral("-"), this);
  left->addWidget(l_FieldsHighligtedCount);
  lists->addLayout(left, 1);

  auto* middle = new QVBoxLayout;
  b_Select = new QPushButton(QStringLiteral("-> Select ->"), this);
  b_Remove = new QPushButton(QStringLiteral("<- Remove <-"), this);
  b_EditGroupOptions = new QPushButton(QStringLiteral("Edit Group Options ->"), this);
  middle->addStretch(1);
  middle->addWidget(b_Select);
  middle->addWidget(b_Remove);
  middle->addSpacing(16);
  middle->addWidget(b_EditGroupOptions);
  middle->addStretch(1);
  lists->addLayout(middle);

  auto* right = new QVBoxLayout;
  lb_Selected = new QTreeWidget(this);
  lb_Selected->setObjectName(QStringLiteral("lb_Selected"));
  lb_Selected->setRootIsDecorated(false);
  lb_Selected->setColumnCount(2);
  lb_Selected->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Pre-Group")});
  lb_Selected->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // The name column takes up the spare width and the tick column stays as narrow as its contents.
  // With the last section stretched, the tick column would grow instead.
  lb_Selected->header()->setStretchLastSection(false);
  lb_Selected->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  lb_Selected->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  right->addWidget(lb_Selected, 1);
  auto* below = new QHBoxLayout;
  l_SelectedCount = new QLabel(QStringLiteral("-"), this);
  below->addWidget(l_SelectedCount);
  below->addStretch(1);
  b_Save = new QPushButton(QStringLiteral("Save"), this);
  b_Load = new QPushButton(QStringLiteral("Load"), this);
  b_Save->setToolTip(QStringLiteral("Save the picked fields as a template file"));
  b_Load->setToolTip(QStringLiteral("Pick the fields of a template file"));
  below->addWidget(b_Save);
  below->addWidget(b_Load);
  right->addLayout(below);
  lists->addLayout(right, 1);
  column->addLayout(lists, 1);
  for (QPushButton* b : {b_Select, b_Remove, b_EditGroupOptions, b_Save, b_Load}) b->setAutoDefault(false);

  connect(b_Select, &QPushButton::clicked, this, &cc_StudentFields::CopyToSelected);
  // Copies the whole selection, as the button does; the item that was double-clicked is not passed
  // on.
  connect(lb_All, &QTreeWidget::itemDoubleClicked, this, &cc_StudentFields::CopyToSelected);
  connect(b_Remove, &QPushButton::clicked, this, &cc_StudentFields::RemoveFromSelected);
  connect(b_EditGroupOptions, &QPushButton::clicked, this, &cc_StudentFields::EditGroupOptionsForSelectedRow);
  connect(lb_Selected, &QTreeWidget::itemDoubleClicked, this, &cc_StudentFields::EditGroupOptionsForSelectedRow);
  connect(b_Save, &QPushButton::clicked, this, &cc_StudentFields::ExportStudentFieldsTemplate);
  connect(b_Load, &QPushButton::clicked, this, &cc_StudentFields::ImportStudentFieldsTemplate);
  connect(lb_All, &QTreeWidget::itemSelectionChanged, this, &cc_StudentFields::UpdateCounts);
  connect(lb_Selected, &QTreeWidget::itemSelectionChanged, this, &cc_StudentFields::UpdateCounts);
  // Reports ticks made by the user. Changes made while the page itself fills or corrects the list
  // are ignored, and so is column 0, which has no box.
  connect(lb_Selected, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
    if (pRefreshing || column != 1) return;
    SetPreGroupTicked(lb_Selected->indexOfTopLevelItem(item), item->checkState(1) == Qt::Checked);
  });
  // Both outcomes end in LoadingDone, which undoes the disabled state set for the load.
  connect(lb_All, &FieldsListBox::LoadingCompletedSuccessfully, this, [this] { LoadingDone(true); });
  connect(lb_All, &FieldsListBox::LoadingFailed, this, [this] { LoadingDone(false); });
  UpdateCounts();
}

cc_StudentFields::~cc_StudentFields() = default;

// The forward button is enabled without looking at the picks, so the page can be left with no
// field chosen.
void cc_StudentFields::Prepare(bool goingBack) {
  qvlImportWizardContainer::Prepare(goingBack);
  if (pForwardButton) pForwardButton->setEnabled(true);
}

// Loads on a forward visit until one load has succeeded; after that the lists and picks stay as
// they are. pLoadedOnce is set only on success, so a failed load is tried again on the next
// forward visit.
void cc_StudentFields::RunPostShowActions(bool goingBack) {
  if (goingBack || pLoadedOnce) return;
  lb_All->clear();
  lb_Selected->clear();
  // Blocks the page and the window's navigation while the answer is awaited; LoadingDone enables
  // both again.
  setEnabled(false);
  EnableWindowNav(false);
  pLoading = true;
  if (!EstablishWorkingConnection()) {
    pLoading = false;
    ShowMessage(QStringLiteral("Could not connect to the data source. (SF.RPSA)"));
    return;
  }
  // Built-in Students columns; with a school database also the legacy
  // custom and the database-extension fields of the Students tables.
  const quint32 flags = Session().usingSampleData ? 0x01 : 0x51;
  // The exclusion list is passed for the student fields only; the teacher argument stays null.
  auto exclusions = std::make_shared<zelk_PS::FieldExclusions>(QStringList{QStringLiteral("SSN")});
  lb_All->Populate(WorkingConnection(), flags, exclusions, nullptr);
}

// Connection, navigation and page are restored before the result is looked at, so this happens
// after a failure as well.
void cc_StudentFields::LoadingDone(bool ok) {
  pLoading = false;
  ClearWorkingConnection();
  EnableWindowNav(true);
  setEnabled(true);
  if (!ok) {
    WorkEnded();
    return;
  }
  const auto loaded = lb_All->LoadedFieldSet();
  // Set before the lists are refreshed, because UpdateCounts reads it: with nothing picked the
  // count then shows 0 instead of a dash.
  pLoadedOnce = true;
  // The session must have the fields before RefreshAll, which reads them back from there. If no
  // field set was stored, an empty array takes its place.
  Session().fields.SetAvailableFields(loaded ? loaded->Fields() : zelk_PS::FieldInfoArray(), Session().usingSampleData);
  RefreshAll();
  RefreshSelected();
  // Errors here concern single fields: those that did load are already listed and can be picked.
  if (loaded && loaded->CountRetrievalErrors() > 0) {
    win_PSLoadingErrorDetails::DisplayErrorsModal(QStringLiteral("There were errors loading some fields."),
                                                  loaded->GetRetrievalErrors(), window());
    // A window the user had to read: going on with defaults ends here.
    KeptOnPage();
    return;
  }
  WorkEnded();
}

// Signals are blocked so that clearing the list does not run UpdateCounts through the selection
// change; it is called once at the end instead.
void cc_StudentFields::RefreshAll() {
  const QSignalBlocker quiet(lb_All);
  lb_All->clear();
  const auto& fields = Session().fields.AvailableFields();
  for (size_t n = 0; n < fields.size(); ++n) {
    lb_All->AddRow({fields[n]->DisplayName()});
    // The tag is the field's index in the session's available fields. CopyToSelected uses it to
    // find the field, so a row tagged 4 stands for fields[4].
    lb_All->SetRowTag(int(n), qint64(n));
  }
  UpdateCounts();
}

// Redraws the right-hand list from the session and keeps the highlight by row number, not by
// field. Rows past the new end are dropped: with 2 and 5 highlighted and four rows left, only 2 is
// highlighted again.
void cc_StudentFields::RefreshSelected() {
  // Setting a check state emits itemChanged. Without the flag, each pre-grouped row drawn here
  // would count as a fresh tick and open the options window.
  pRefreshing = true;
  const std::vector<int> highlighted = SelectedRowsOf(lb_Selected);
  lb_Selected->clear();
  const auto& selected = Session().fields.Selected();
  for (const auto& row : selected) {
    auto* item = new QTreeWidgetItem(lb_Selected, QStringList{row.field->DisplayName(), QString()});
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(1, row.preGroup ? Qt::Checked : Qt::Unchecked);
  }
  for (int row : highlighted)
    if (row < lb_Selected->topLevelItemCount()) lb_Selected->topLevelItem(row)->setSelected(true);
  pRefreshing = false;
  UpdateCounts();
}

void cc_StudentFields::UpdateCounts() {
  const size_t highlighted = lb_All->SelectedRows().size();
  l_FieldsHighligtedCount->setText(highlighted ? QString::number(highlighted) : QStringLiteral("-"));
  const size_t picked = Session().fields.Selected().size();
  // A dash means that nothing has been loaded or picked yet; after a successful load an empty pick
  // shows as 0.
  l_SelectedCount->setText(pLoadedOnce || picked ? QString::number(picked) : QStringLiteral("-"));
  // Group options belong to a single field, so the button needs exactly one highlighted row.
  b_EditGroupOptions->setEnabled(SelectedRowsOf(lb_Selected).size() == 1);
}

// Collects the highlighted fields and offers them to the session in one call. If that returns a
// message, it is shown and the right-hand list is not redrawn.
void cc_StudentFields::CopyToSelected() {
  zelk_PS::FieldInfoArray picked;
  const auto& fields = Session().fields.AvailableFields();
  for (int row : lb_All->SelectedRows()) {
    const qint64 tag = lb_All->RowTag(row).toLongLong();
    // A tag outside the session's array is skipped with a beep, and the other highlighted rows are
    // still picked.
    if (tag < 0 || tag >= qint64(fields.size())) {
      Beep();
      continue;
    }
    picked.push_back(fields[size_t(tag)]);
  }
  if (const QString message = Session().fields.Pick(picked); !message.isEmpty()) {
    ShowMessage(message);
    return;
  }
  RefreshSelected();
}

void cc_StudentFields::RemoveFromSelected() {
  std::vector<int> rows = SelectedRowsOf(lb_Selected);
  std::vector<qsizetype> remove(rows.begin(), rows.end());
  Session().fields.RemoveRows(remove);
  // RefreshSelected would otherwise highlight the same row numbers again. After removing rows 1
  // and 2 of five, those numbers belong to the former rows 3 and 4, and a second click on Remove
  // would take them too.
  lb_Selected->clearSelection();
  RefreshSelected();
}

// Returns true only if the user confirmed options and they were stored. A row out of range,
// including -1 for an item not found, and a cancelled window both return false and leave the
// session unchanged.
bool cc_StudentFields::EditGroupOptions(int row) {
  const auto& selected = Session().fields.Selected();
  if (row < 0 || row >= int(selected.size())) return false;
  const auto& field = selected[size_t(row)].field;
  auto options = win_GroupOptions::Ask(field->GroupingOptionSet().get(), window());
  if (!options) return false;
  Session().fields.SetPreGroup(row, options);
  return true;
}

// Redraws even after a cancel, so the tick always shows what the session holds.
void cc_StudentFields::EditGroupOptionsForSelectedRow() {
  const std::vector<int> rows = SelectedRowsOf(lb_Selected);
  if (rows.size() != 1) {
    Beep();
    return;
  }
  EditGroupOptions(rows.front());
  RefreshSelected();
}

// Removing the tick drops the stored options by setting null. Adding it asks for options first,
// and the tick stays only if they were given.
void cc_StudentFields::SetPreGroupTicked(int row, bool ticked) {
  if (!ticked) {
    Session().fields.SetPreGroup(row, nullptr);
    return;
  }
  // Cancelled options clear the tick again. The row is changed in place:
  // this runs while the list reports the tick.
  if (EditGroupOptions(row)) return;
  if (QTreeWidgetItem* item = lb_Selected->topLevelItem(row)) {
    // Clearing the tick emits itemChanged again; the flag stops that from coming back here as a
    // user's untick.
    pRefreshing = true;
    item->setCheckState(1, Qt::Unchecked);
    pRefreshing = false;
  }
}

void cc_StudentFields::ExportStudentFieldsTemplate() {
  zelk_AppServices::FileRequest request;
  request.save = true;
  request.title = QStringLiteral("Save Student Field Template");
  request.suggestedName = QStringLiteral("Quorvel_StudentFieldTemplate.xml");
  request.filter = QStringLiteral("XML (*.xml)");
  request.defaultSuffix = QStringLiteral("xml");
  const QString path = zelk_AppServices::ChooseFile(request, window());
  // An empty path means that no file was chosen, so nothing is written and no message appears.
  if (path.isEmpty()) return;
  if (const QString message = Session().fields.SaveTemplate(path); !message.isEmpty()) ShowMessage(message);
}

void cc_StudentFields::ImportStudentFieldsTemplate() {
  zelk_AppServices::FileRequest request;
  request.title = QStringLiteral("Load Student Field Template");
  request.filter = QStringLiteral("XML (*.xml)");
  const QString path = zelk_AppServices::ChooseFile(request, window());
  if (path.isEmpty()) return;
  if (const QString message = Session().fields.LoadTemplate(path); !message.isEmpty()) ShowMessage(message);
  // Runs after a failed load too, so the list matches the session whatever LoadTemplate did to the
  // picks.
  RefreshSelected();
}
