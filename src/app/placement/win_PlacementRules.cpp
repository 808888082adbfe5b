/*
 * Lists a canvas's placement rules through a proxy that filters and sorts, and passes what the
 * user picks to qvlRuleCommands. Rows in the view are proxy rows, so the methods name a rule by
 * its document position, read from Qt::UserRole, and use that for the commands and for
 * PlacementRules().At. A command that reports a change leads to Refresh at once, while the canvas
 * signals go through ScheduleRefresh. Both share m_refreshPending, so a direct Refresh also
 * settles one that is still waiting.
 */
#include "win_PlacementRules.h"

#include "UserServices.h"
#include "qvlCanvas.h"
#include "qvlPlacementRules.h"
#include "qvlRuleCommands.h"
#include "qvlRuleListModel.h"
#include "win_SimpleFieldEdit.h"
#include "zelk_AppServices.h"

#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace {
const char* kRuleFileFilter = "Rule File (*.tsv *.txt);;All Files (*)";
}

win_PlacementRules::win_PlacementRules(qvlCanvas& canvas, ShowStudents show, QWidget* parent)
    : QWidget(parent, Qt::Window), m_canvas(canvas), m_show(std::move(show)) {
  setWindowTitle(QStringLiteral("Placement Rules"));
  setObjectName(QStringLiteral("win_PlacementRules"));
  m_model = new qvlRuleListModel(canvas, this);
  m_proxy = new QSortFilterProxyModel(this);
  m_proxy->setSourceModel(m_model);
  m_proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
  m_proxy->setSortCaseSensitivity(Qt::CaseInsensitive);
  m_proxy->setFilterKeyColumn(-1);  // every column

  ef_Filter = new QLineEdit(this);
  ef_Filter->setPlaceholderText(QStringLiteral("Filter"));
  ef_Filter->setClearButtonEnabled(true);
  lb_Rules = new QTableView(this);
  lb_Rules->setModel(m_proxy);
  lb_Rules->setSortingEnabled(true);
  lb_Rules->sortByColumn(-1, Qt::AscendingOrder);  // the document's order until a heading is clicked
  lb_Rules->setSelectionBehavior(QAbstractItemView::SelectRows);
  lb_Rules->setSelectionMode(QAbstractItemView::ExtendedSelection);
  lb_Rules->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lb_Rules->verticalHeader()->hide();
  lb_Rules->horizontalHeader()->setStretchLastSection(true);
  // Fixed widths: measuring thousands of rows after every change would cost
  // more than it shows.
  const int widths[] = {100, 330, 110, 200};
  // The 4 is the length of widths; change both together. The last heading stretches, so its width
  // is only a start.
  for (int c = 0; c < 4; ++c) lb_Rules->setColumnWidth(c, widths[c]);

  b_Delete = new QPushButton(QStringLiteral("Delete"), this);
  b_EditNote = new QPushButton(QStringLiteral("Edit Note..."), this);
  b_Show = new QPushButton(QStringLiteral("Show"), this);
  b_Import = new QPushButton(QStringLiteral("Import..."), this);
  b_Export = new QPushButton(QStringLiteral("Export..."), this);
  b_FriendsFromField = new QPushButton(QStringLiteral("Friends From Field..."), this);
  b_Close = new QPushButton(QStringLiteral("Close"), this);

  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("Show rules containing:"), this));
  top->addWidget(ef_Filter, 1);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {b_Delete, b_EditNote, b_Show}) buttons->addWidget(b);
  buttons->addStretch(1);
  for (QPushButton* b : {b_Import, b_Export, b_FriendsFromField, b_Close}) buttons->addWidget(b);
  auto* column = new QVBoxLayout(this);
  column->addLayout(top);
  column->addWidget(lb_Rules, 1);
  column->addLayout(buttons);
  resize(860, 420);

  connect(ef_Filter, &QLineEdit::textChanged, this, &win_PlacementRules::SetFilter);
  // The selection model exists for the model set above. A later setModel would give the view a new
  // one and leave this connection on the old.
  connect(lb_Rules->selectionModel(), &QItemSelectionModel::selectionChanged, this, &win_PlacementRules::UpdateButtons);
  connect(lb_Rules, &QTableView::doubleClicked, this, &win_PlacementRules::ShowSelected);
  connect(b_Delete, &QPushButton::clicked, this, &win_PlacementRules::DeleteSelected);
  connect(b_EditNote, &QPushButton::clicked, this, &win_PlacementRules::EditNote);
  connect(b_Show, &QPushButton::clicked, this, &win_PlacementRules::ShowSelected);
  connect(b_Import, &QPushButton::clicked, this, &win_PlacementRules::Import);
  connect(b_Export, &QPushButton::clicked, this, &win_PlacementRules::Export);
  connect(b_FriendsFromField, &QPushButton::clicked, this, &win_PlacementRules::FriendsFromField);
  connect(b_Close, &QPushButton::clicked, this, &QWidget::close);
  connect(&canvas, &zelk_IG_Canvas::objectsChanged, this, &win_PlacementRules::ScheduleRefresh);
  connect(&canvas, &zelk_IG_Canvas::pagesChanged, this, &win_PlacementRules::ScheduleRefresh);
  UpdateButtons();
}

// Gathers a burst of signals into one rereading: of five signals in one command, the first sets
// the flag and starts the timer, and the other four return at once. With this window as its
// context, the timer does nothing once the window is gone.
void win_PlacementRules::ScheduleRefresh() {
  if (m_refreshPending) return;
  m_refreshPending = true;
  QTimer::singleShot(0, this, [this] {
    // A direct Refresh in the meantime has cleared the flag, and the rules are not read again.
    if (m_refreshPending) Refresh();
  });
}

void win_PlacementRules::Refresh() {
  // Cleared before the rereading, so that a change signalled during it can still schedule another.
  m_refreshPending = false;
  // The rows picked stay picked when they are still there.
  const std::vector<int> picked = SelectedPositions();
  // The positions have to be collected before this, while the selection still belongs to the old
  // rows.
  m_model->Refresh();
  auto* selection = lb_Rules->selectionModel();
  // These are the proxy's rows, so a rule the filter hides is not selected again.
  for (int row = 0; row < m_proxy->rowCount(); ++row) {
    const int position = m_proxy->index(row, 0).data(Qt::UserRole).toInt();
    if (std::find(picked.begin(), picked.end(), position) != picked.end())
      selection->select(m_proxy->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
  // Called even if the selection ends as it was, because Export depends on whether there are rules
  // at all.
  UpdateButtons();
}

// The role's data comes through the proxy, so it gives the document position whatever the sorting
// or filter. Rows picked in the order 7, 2, 4 come back as 2, 4, 7.
std::vector<int> win_PlacementRules::SelectedPositions() const {
  std::vector<int> positions;
  for (const QModelIndex& index : lb_Rules->selectionModel()->selectedRows())
    positions.push_back(index.data(Qt::UserRole).toInt());
  std::sort(positions.begin(), positions.end());
  return positions;
}

void win_PlacementRules::SetFilter(const QString& text) {
  // While the user types, the texts already agree and setText is skipped, which would move the
  // cursor to the end. For another caller, setText brings textChanged and so a nested call, which
  // finds them equal and goes no deeper.
  if (ef_Filter->text() != text) ef_Filter->setText(text);
  // A fixed string lets characters such as * or ( stand for themselves. Text of blanks alone
  // becomes empty and shows every rule.
  m_proxy->setFilterFixedString(text.trimmed());
  UpdateButtons();
}

// A note is edited for exactly one rule, while Delete and Show take several. Export ignores the
// selection and needs only a rule in the document.
void win_PlacementRules::UpdateButtons() {
  const size_t n = SelectedPositions().size();
  b_Delete->setEnabled(n >= 1);
  b_EditNote->setEnabled(n == 1);
  b_Show->setEnabled(n >= 1);
  b_Export->setEnabled(!m_canvas.PlacementRules().IsEmpty());
}

void win_PlacementRules::Changed(bool changed) {
  if (changed) Refresh();
}

// An unset check counts as not busy. The beep is given here, so callers only have to return.
bool win_PlacementRules::Busy() const {
  if (!m_busy || !m_busy()) return false;
  Beep();
  return true;
}

void win_PlacementRules::DeleteSelected() {
  if (!Busy()) Changed(qvlRuleCommands::DeleteRules(m_canvas, SelectedPositions()));
}

void win_PlacementRules::EditNote() {
  if (Busy()) return;
  const auto positions = SelectedPositions();
  // Tested again although the button is off for other counts, since this method is public and At
  // needs a position.
  if (positions.size() != 1) {
    Beep();
    return;
  }
  const auto note = win_SimpleFieldEdit::Ask(QStringLiteral("Edit Note"), QStringLiteral("Note:"),
                                             m_canvas.PlacementRules().At(positions.front()).note, this);
  if (note) Changed(qvlRuleCommands::EditNote(m_canvas, positions.front(), *note));
}

// The set keeps a student named by several rules from being passed twice: rules on students 1, 2
// and 2, 3 give 1, 2, 3. It changes no rule and so does not ask Busy.
void win_PlacementRules::ShowSelected() {
  std::set<qint64> ids;
  for (const int position : SelectedPositions())
    for (const auto& s : m_canvas.PlacementRules().At(position).students) ids.insert(s.id);
  if (ids.empty()) {
    Beep();
    return;
  }
  if (m_show) m_show(std::vector<qint64>(ids.begin(), ids.end()));
}

void win_PlacementRules::Import() {
  if (Busy()) return;
  zelk_AppServices::FileRequest request;
  request.title = QStringLiteral("Import Rules");
  request.filter = QString::fromLatin1(kRuleFileFilter);
  const QString path = zelk_AppServices::ChooseFile(request, this);
  // An empty path means no file was chosen, which ends the import without a message.
  if (path.isEmpty()) return;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    ShowMessage(QStringLiteral("The file \"%1\" could not be opened: %2").arg(path, file.errorString()));
    return;
  }
  Changed(qvlRuleCommands::ImportRuleFile(m_canvas, file.readAll()));
}

// The command gets the canvas alone, so neither the filter nor the selection narrows what is
// written.
void win_PlacementRules::Export() {
  zelk_AppServices::FileRequest request;
  request.save = true;
  request.title = QStringLiteral("Export Rules");
  request.suggestedName = QStringLiteral("Placement Rules.tsv");
  request.filter = QString::fromLatin1(kRuleFileFilter);
  request.defaultSuffix = QStringLiteral("tsv");
  const QString path = zelk_AppServices::ChooseFile(request, this);
  if (path.isEmpty()) return;
  // Through a save file: a failed write leaves an old file as it was.
  QSaveFile file(path);
  const QByteArray bytes = qvlRuleCommands::ExportRuleFile(m_canvas);
  // The tests run in this order and stop at the first failure, so commit is reached only when the
  // whole of bytes was taken; a short write counts as a failure.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    ShowMessage(QStringLiteral("The file \"%1\" could not be written: %2").arg(path, file.errorString()));
}

void win_PlacementRules::FriendsFromField() {
  if (Busy()) return;
  const auto field =
      win_SimpleFieldEdit::Ask(QStringLiteral("Friends From Field"),
                               QStringLiteral("Student field holding the friends' student numbers:"), QString(), this);
  if (field) Changed(qvlRuleCommands::FriendsFromField(m_canvas, *field));
}
