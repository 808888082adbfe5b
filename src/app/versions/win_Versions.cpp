#include "win_Versions.h"

#include "UserServices.h"
#include "qvlDocument.h"
#include "qvlListModel.h"
#include "qvlVersion.h"
#include "qvlVersionCommands.h"
#include "qvlVersionCompare.h"
#include "win_SimpleFieldEdit.h"
#include "win_TextReport.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {
win_Versions::Responder& CurrentResponder() {
  static win_Versions::Responder responder;
  return responder;
}

std::optional<QString> AskName(const QString& title, const QString& value, QWidget* parent) {
  return win_SimpleFieldEdit::Ask(title, QStringLiteral("Name of the version:"), value, parent);
}
}  // namespace

win_Versions::Responder win_Versions::SetResponder(Responder responder) {
  return std::exchange(CurrentResponder(), std::move(responder));
}

win_Versions::win_Versions(qvlDocument& document, std::function<void()> changed, QWidget* parent)
    : QDialog(parent), m_document(document), m_changed(std::move(changed)) {
  setWindowTitle(QStringLiteral("Versions"));
  resize(640, 420);
  auto* column = new QVBoxLayout(this);
  m_model = new qvlListModel(
      {QStringLiteral("Name"), QStringLiteral("Saved"), QStringLiteral("Saved By"), QStringLiteral("Students Placed")},
      this);
  lb_Versions = new QTableView(this);
  lb_Versions->setObjectName(QStringLiteral("lb_Versions"));
  lb_Versions->setModel(m_model);
  lb_Versions->verticalHeader()->hide();
  lb_Versions->setSelectionBehavior(QAbstractItemView::SelectRows);
  lb_Versions->setSelectionMode(QAbstractItemView::ExtendedSelection);
  lb_Versions->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lb_Versions->horizontalHeader()->setStretchLastSection(true);
  lb_Versions->setColumnWidth(0, 200);
  lb_Versions->setColumnWidth(1, 160);
  column->addWidget(lb_Versions, 1);

  auto* row = new QHBoxLayout;
  const auto button = [&](const char* text, void (win_Versions::*action)()) {
    auto* b = new QPushButton(QString::fromLatin1(text), this);
    connect(b, &QPushButton::clicked, this, action);
    row->addWidget(b);
    return b;
  };
  b_Save = button("Save Current As Version...", &win_Versions::SaveCurrent);
  b_Restore = button("Restore", &win_Versions::RestoreSelected);
  b_CompareWithCurrent = button("Compare With Current", &win_Versions::CompareWithCurrent);
  b_CompareTwo = button("Compare Two", &win_Versions::CompareTwo);
  b_Rename = button("Rename...", &win_Versions::RenameSelected);
  b_Delete = button("Delete", &win_Versions::DeleteSelected);
  column->addLayout(row);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("Done"), QDialogButtonBox::AcceptRole)->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  column->addWidget(buttons);
  connect(lb_Versions->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { UpdateButtons(); });
  Refresh();
}

bool win_Versions::AskAndSave(qvlDocument& document, QWidget* parent) {
  const auto name = AskName(QStringLiteral("Save Version"), QString(), parent);
  return name && qvlVersions::Save(document, *name).ok;
}

int win_Versions::CountRows() const { return m_model->rowCount(); }

QString win_Versions::CellText(int row, int column) const {
  const auto& items = m_document.pVersions->Items();
  if (row < 0 || row >= int(items.size())) return {};
  const qvlVersion& v = *items[size_t(row)];
  switch (column) {
    case 0: return v.name;
    case 1: return QLocale().toString(v.saved.toLocalTime(), QLocale::ShortFormat);
    case 2: return v.savedBy;
    case 3: return QString::number(v.CountPlaced());
    default: return {};
  }
}

void win_Versions::SelectRows(const std::vector<int>& rows) {
  lb_Versions->clearSelection();
  for (const int r : rows)
    lb_Versions->selectionModel()->select(m_model->index(r, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
  UpdateButtons();
}

std::vector<int> win_Versions::SelectedRows() const {
  std::vector<int> rows;
  for (const QModelIndex& index : lb_Versions->selectionModel()->selectedRows()) rows.push_back(index.row());
  std::sort(rows.begin(), rows.end());
  return rows;
}

QString win_Versions::SelectedName() const {
  const auto rows = SelectedRows();
  return rows.size() == 1 ? CellText(rows.front(), 0) : QString();
}

void win_Versions::Refresh() {
  m_model->SetRows(int(m_document.pVersions->Count()), [this](int row, int col) { return CellText(row, col); });
  UpdateButtons();
}

void win_Versions::UpdateButtons() {
  const size_t selected = SelectedRows().size();
  for (QPushButton* b : {b_Restore, b_CompareWithCurrent, b_Rename, b_Delete}) b->setEnabled(selected == 1);
  b_CompareTwo->setEnabled(selected == 2);
}

void win_Versions::Changed() {
  // The list is filled again; the rows picked stay picked while they exist.
  std::vector<int> keep;
  for (const int row : SelectedRows())
    if (row < int(m_document.pVersions->Count())) keep.push_back(row);
  Refresh();
  SelectRows(keep);
  if (m_changed) m_changed();
}

void win_Versions::SaveCurrent() {
  if (AskAndSave(m_document, this)) {
    Changed();
    SelectRows({CountRows() - 1});
  }
}

void win_Versions::RestoreSelected() {
  const QString name = SelectedName();
  if (name.isEmpty()) return;
  if (qvlVersions::Restore(m_document, name).changed) Changed();
}

void win_Versions::CompareWithCurrent() {
  const QString name = SelectedName();
  if (name.isEmpty()) return;
  QString message;
  const auto a = qvlVersions::VersionNamed(m_document, name, &message);
  const auto b = qvlVersions::VersionNamed(m_document, qvlVersions::CurrentName(), &message);
  if (!a || !b) {
    ShowMessage(message);
    return;
  }
  ShowTextReport(this, qvlVersions::ComparisonTitle(a->name, b->name), qvlVersions::Compare(m_document, *a, *b).Text());
}

void win_Versions::CompareTwo() {
  const auto rows = SelectedRows();
  if (rows.size() != 2) return;
  const auto& items = m_document.pVersions->Items();
  const auto& a = items[size_t(rows[0])];
  const auto& b = items[size_t(rows[1])];
  ShowTextReport(this, qvlVersions::ComparisonTitle(a->name, b->name), qvlVersions::Compare(m_document, *a, *b).Text());
}

void win_Versions::RenameSelected() {
  const QString name = SelectedName();
  if (name.isEmpty()) return;
  const auto renamed = AskName(QStringLiteral("Rename Version"), name, this);
  if (!renamed) return;
  if (qvlVersions::Rename(m_document, name, *renamed).ok) Changed();
}

void win_Versions::DeleteSelected() {
  const QString name = SelectedName();
  if (name.isEmpty()) return;
  if (!qvlVersions::Delete(m_document, name).ok) return;
  lb_Versions->clearSelection();
  Changed();
}

void win_Versions::ShowModal() {
  if (CurrentResponder()) {
    CurrentResponder()(*this);
    return;
  }
  exec();
}
