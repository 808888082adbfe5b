/*
 * Shows one kind of student list in a table and, for the deleted kind, can bring a student back.
 * Rebuild fills m_rows from the canvas, and the table's cells are read from m_rows by row index,
 * so a selected row number leads straight to its student. After a successful undelete the window
 * marks itself modified and closes, and the caller learns of it through DataWasModified. An
 * installed responder takes the place of the modal loop.
 */
#include "win_Students.h"

#include "UserServices.h"
#include "qvlCanvas.h"
#include "qvlListModel.h"
#include "qvlStudentObject.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace ST = qvlStudentLists;

namespace {
win_Students::Responder& CurrentResponder() {
  static win_Students::Responder responder;
  return responder;
}
}  // namespace

// Hands back the responder it replaces, so a caller can install its own for a while and then
// restore the earlier one.
win_Students::Responder win_Students::SetResponder(Responder responder) {
  return std::exchange(CurrentResponder(), std::move(responder));
}

win_Students::win_Students(qvlCanvas& canvas, int type, const QString& gradesText, qint64 pageWidth, QWidget* parent)
    : QDialog(parent),
      m_canvas(canvas),
      m_type(type),
      m_grades(qvlSectionLists::SplitGrades(gradesText)),
      m_pageWidth(pageWidth) {
  setWindowTitle(ST::Title(type));
  resize(720, 520);
  auto* column = new QVBoxLayout(this);
  m_model = new qvlListModel(ST::Headings(), this);
  lb_Students = new QTableView(this);
  lb_Students->setObjectName(QStringLiteral("lb_Students"));
  lb_Students->setModel(m_model);
  lb_Students->verticalHeader()->hide();
  lb_Students->verticalHeader()->setDefaultSectionSize(lb_Students->fontMetrics().height() + 6);
  lb_Students->setSelectionBehavior(QAbstractItemView::SelectRows);
  lb_Students->setSelectionMode(QAbstractItemView::SingleSelection);
  lb_Students->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Wide enough for the columns to fit the window without scrolling.
  const int widths[] = {80, 110, 220, 60, 90};
  for (int c = 0; c < 5; ++c) lb_Students->setColumnWidth(c, widths[c]);
  lb_Students->horizontalHeader()->setStretchLastSection(true);
  column->addWidget(lb_Students, 1);
  auto* row = new QHBoxLayout;
  b_Undelete = new QPushButton(QStringLiteral("Undelete Selected Student"), this);
  b_Undelete->setObjectName(QStringLiteral("b_Undelete"));
  b_Undelete->setVisible(type == ST::kDeleted);
  b_Done = new QPushButton(QStringLiteral("Done"), this);
  b_Done->setObjectName(QStringLiteral("b_Done"));
  b_Done->setDefault(true);
  row->addWidget(b_Undelete);
  row->addStretch(1);
  row->addWidget(b_Done);
  column->addLayout(row);
  connect(b_Done, &QPushButton::clicked, this, &QDialog::accept);
  connect(b_Undelete, &QPushButton::clicked, this, &win_Students::DoUndelete);
  Rebuild();
}

// The cell callback looks into m_rows each time it is called, so m_rows must not change without a
// new SetRows; otherwise the row count and the cells would disagree.
void win_Students::Rebuild() {
  m_rows = ST::BuildRows(m_canvas, m_type, m_grades);
  m_model->SetRows(int(m_rows.size()), [this](int r, int c) { return ST::Cell(*m_rows[size_t(r)], c); });
}

void win_Students::SelectRow(int row) { lb_Students->selectRow(row); }

// Beeps and changes nothing unless this is the deleted list and the selected row still lies within
// m_rows.
void win_Students::DoUndelete() {
  const QModelIndexList rows = lb_Students->selectionModel()->selectedRows();
  if (m_type != ST::kDeleted || rows.isEmpty() || rows.front().row() >= int(m_rows.size())) {
    Beep();
    return;
  }
  const auto student = m_rows[size_t(rows.front().row())];
  // A false result leaves the window open and unmodified, so another row can be tried.
  if (!ST::Undelete(m_canvas, student, m_pageWidth, showPage)) return;
  m_modified = true;
  Rebuild();
  accept();
}

void win_Students::ShowModal() {
  if (CurrentResponder()) {
    CurrentResponder()(*this);
    return;
  }
  exec();
}
