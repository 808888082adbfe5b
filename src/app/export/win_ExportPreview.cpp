/*
 * Shows the export's records in tables before their file texts are made. The window owns the
 * record builder, and each table model reads the builder's rows by reference, so after records are
 * added or cleared UpdateInfoDisplay must run to bring the count line and the tables up to date.
 * The derived windows create their tables first and then pass them to Build, which lays out the
 * rest. The file texts use the line ending selected at the time they are asked for.
 */
#include "win_ExportPreview.h"

#include "zelk_OK_Cancel_Container.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

// The rows of one record list, read in place: a table of tens of thousands
// of records costs nothing until rows are painted.
class ExportRowsModel final : public QAbstractTableModel {
 public:
  // Keeps a reference to rows, not a copy, so the vector must outlive every read through this
  // model.
  ExportRowsModel(QStringList headings, const std::vector<QStringList>& rows, QObject* parent)
      : QAbstractTableModel(parent), m_headings(std::move(headings)), m_rows(rows) {}
  // A valid parent means a cell, and cells have no children in a table, so the count is 0.
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_headings.size(); }
  QVariant data(const QModelIndex& index, int role) const override {
    // The row is checked against the current size because the records can shrink before the view
    // hears of it through Refresh.
    if (role != Qt::DisplayRole || !index.isValid() || size_t(index.row()) >= m_rows.size()) return {};
    const QStringList& row = m_rows[size_t(index.row())];
    // A record with fewer fields than there are headings shows empty cells at its end.
    return index.column() < row.size() ? QVariant(row[index.column()]) : QVariant();
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section >= m_headings.size()) return {};
    return m_headings[section];
  }
  // The rows change without the model taking part, so a full reset makes the views ask for the row
  // count and cells again.
  void Refresh() {
    beginResetModel();
    endResetModel();
  }

 private:
  QStringList m_headings;
  const std::vector<QStringList>& m_rows;
};

ExportPreviewWindow::ExportPreviewWindow(const qvlCanvas& canvas, const qvlExport::TermDictionary& terms,
                                         bool scheduleSide, QWidget* parent)
    : zelk_DialogWindow(parent), m_records(canvas, terms, scheduleSide) {
  // m_records is already built by the initialiser list, so its CC rows can be referenced here. The
  // flag given to the builder also picks the headings, which keeps the columns in step with the
  // kind of export.
  m_ccModel = new ExportRowsModel(scheduleSide ? qvlExport::ScheduleCCHeadings() : qvlExport::CCHeadings(),
                                  m_records.CCRows(), this);
}

QTableView* ExportPreviewWindow::NewTable(ExportRowsModel* model, QWidget* parent) {
  auto* table = new QTableView(parent);
  table->setModel(model);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->verticalHeader()->hide();
  table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  for (int c = 0; c < model->columnCount(); ++c) table->setColumnWidth(c, 100);
  return table;
}

// Call it last in a derived constructor: it ends with the virtual UpdateInfoDisplay, which at that
// point runs the derived override and needs that class's models to exist.
void ExportPreviewWindow::Build(QWidget* middle) {
  auto* column = new QVBoxLayout(this);
  l_ExportSelectionInfo = new QLabel(this);
  l_ExportSelectionInfo->setObjectName(QStringLiteral("l_ExportSelectionInfo"));
  column->addWidget(l_ExportSelectionInfo);
  column->addWidget(middle, 1);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral("Line Endings:"), this));
  pop_LineEndings = new QComboBox(this);
  pop_LineEndings->setObjectName(QStringLiteral("pop_LineEndings"));
  pop_LineEndings->addItems({QStringLiteral("CR"), QStringLiteral("CR+LF"), QStringLiteral("LF")});
  row->addWidget(pop_LineEndings);
  row->addStretch(1);
  auto* buttons = new zelk_OK_Cancel_Container(this);
  buttons->SetOKButtonCaption(QStringLiteral("Continue"));
  buttons->SetCancelButtonCaption(QStringLiteral("Cancel"));
  ConnectOKCancel(buttons);
  row->addWidget(buttons);
  column->addLayout(row);
  resize(900, 500);
  UpdateInfoDisplay();
}

void ExportPreviewWindow::Clear() {
  m_records.Clear();
  UpdateInfoDisplay();
}

QString ExportPreviewWindow::GetCCData() const { return m_records.GetCCData(LineEnding()); }

qvlExport::LineEnding ExportPreviewWindow::LineEnding() const {
  return qvlExport::LineEndingFromText(pop_LineEndings->currentText());
}

// The label and the CC table are refreshed here; a window with further tables must override this
// and call it as well.
void ExportPreviewWindow::UpdateInfoDisplay() {
  l_ExportSelectionInfo->setText(m_records.InfoText());
  m_ccModel->Refresh();
}

bool ExportPreviewWindow::AskContinue() {
  RunModalOrAnswer(zelk_DialogResponder<ExportPreviewWindow>::AnswerFor(*this),
                   [this] { Process_OK_Button_Clicked(); });
  return WasContinue();
}

win_ExportPreview::win_ExportPreview(const qvlCanvas& canvas, const qvlExport::TermDictionary& terms, QWidget* parent)
    : ExportPreviewWindow(canvas, terms, false, parent) {
  setWindowTitle(QStringLiteral("Export Preview"));
  // Must be created before Build, whose closing UpdateInfoDisplay refreshes this model too.
  m_sectionsModel = new ExportRowsModel(qvlExport::SectionHeadings(), m_records.SectionRows(), this);
  TabPanel1 = new QTabWidget(this);
  TabPanel1->setObjectName(QStringLiteral("TabPanel1"));
  lb_SectionsRecords = NewTable(m_sectionsModel, TabPanel1);
  lb_SectionsRecords->setObjectName(QStringLiteral("lb_SectionsRecords"));
  // The grade-scale ID is kept for the preview's rows but never shown.
  lb_SectionsRecords->setColumnWidth(qvlExport::kGradeScaleColumn, 0);
  // Fixed keeps the user from dragging the zero-width column open.
  lb_SectionsRecords->horizontalHeader()->setSectionResizeMode(qvlExport::kGradeScaleColumn, QHeaderView::Fixed);
  lb_CCRecords = NewTable(m_ccModel, TabPanel1);
  lb_CCRecords->setObjectName(QStringLiteral("lb_CCRecords"));
  TabPanel1->addTab(lb_SectionsRecords, QStringLiteral("Sections"));
  TabPanel1->addTab(lb_CCRecords, QStringLiteral("CC"));
  Build(TabPanel1);
}

QString win_ExportPreview::GetSectionsData() const { return m_records.GetSectionsData(LineEnding()); }

void win_ExportPreview::UpdateInfoDisplay() {
  ExportPreviewWindow::UpdateInfoDisplay();
  m_sectionsModel->Refresh();
}

win_ExportPreviewScheduleSide::win_ExportPreviewScheduleSide(const qvlCanvas& canvas,
                                                             const qvlExport::TermDictionary& terms, QWidget* parent)
    : ExportPreviewWindow(canvas, terms, true, parent) {
  setWindowTitle(QStringLiteral("Export Preview (ScheduleCC)"));
  lb_CCRecords = NewTable(m_ccModel, this);
  lb_CCRecords->setObjectName(QStringLiteral("lb_CCRecords"));
  Build(lb_CCRecords);
}
