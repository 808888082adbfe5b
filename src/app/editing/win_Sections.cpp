/*
 * Shows rows computed from the canvas in a table and runs commands on the selected one. Rebuild
 * fetches the rows and points the model at them; the Do methods pass a row to the section-list
 * functions or to editSection, then rebuild, because a change can shift or remove rows. m_allow,
 * worked out once from the type and the schedule side, decides which buttons show and which
 * commands run. The owner sets editSection and showPage after construction and before ShowModal.
 */
#include "win_Sections.h"

#include "UserServices.h"
#include "qvlCanvas.h"
#include "qvlListModel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <optional>

namespace SL = qvlSectionLists;

namespace {
// A static inside the function is built on first use and starts empty, which means the window is
// shown normally.
win_Sections::Responder& CurrentResponder() {
  static win_Sections::Responder responder;
  return responder;
}
}  // namespace

// The previous responder is returned, so a caller can put it back when done.
win_Sections::Responder win_Sections::SetResponder(Responder responder) {
  return std::exchange(CurrentResponder(), std::move(responder));
}

win_Sections::win_Sections(qvlCanvas& canvas, int type, const QString& gradesText, bool scheduleSide, qint64 pageWidth,
                           QWidget* parent)
    : QDialog(parent),
      m_canvas(canvas),
      m_type(type),
      m_grades(SL::SplitGrades(gradesText)),
      m_allow(SL::PermissionsFor(type, scheduleSide)),
      m_pageWidth(pageWidth) {
  setWindowTitle(SL::Title(type));
  resize(1040, 520);
  auto* column = new QVBoxLayout(this);
  column->addWidget(new QLabel(QStringLiteral("[for current, visible grade(s)]"), this));
  m_model = new qvlListModel(SL::Headings(), this);
  m_model->SetColumnToolTip(SL::kColDependent,
                            QStringLiteral("A mark in this column\nindicates a dependent only section"));
  lb_Sections = new QTableView(this);
  lb_Sections->setObjectName(QStringLiteral("lb_Sections"));
  lb_Sections->setModel(m_model);
  lb_Sections->verticalHeader()->hide();
  lb_Sections->verticalHeader()->setDefaultSectionSize(lb_Sections->fontMetrics().height() + 6);
  lb_Sections->setSelectionBehavior(QAbstractItemView::SelectRows);
  lb_Sections->setSelectionMode(QAbstractItemView::SingleSelection);
  lb_Sections->setEditTriggers(QAbstractItemView::NoEditTriggers);
  const auto widths = SL::ColumnWidths();
  for (int c = 0; c < int(widths.size()); ++c) {
    // A width of 0 marks a column to hide. It keeps its index, so the column numbers passed to
    // Cell stay in line with the headings.
    if (widths[size_t(c)] == 0)
      lb_Sections->setColumnHidden(c, true);
    else
      lb_Sections->setColumnWidth(c, widths[size_t(c)]);
  }
  column->addWidget(lb_Sections, 1);

  auto* row = new QHBoxLayout;
  b_Undelete = new QPushButton(QStringLiteral("Undelete Selected Section"), this);
  b_Undelete->setObjectName(QStringLiteral("b_Undelete"));
  b_Delete = new QPushButton(QStringLiteral("Delete Selected Section"), this);
  b_Delete->setObjectName(QStringLiteral("b_Delete"));
  b_MakeTopLevel = new QPushButton(QStringLiteral("Make Dependent Only Section Top Level"), this);
  b_MakeTopLevel->setObjectName(QStringLiteral("b_MakeTopLevel"));
  b_Done = new QPushButton(QStringLiteral("Done"), this);
  b_Done->setObjectName(QStringLiteral("b_Done"));
  b_Done->setDefault(true);
  // Hiding a button is not the only check: the Do methods test the permission again, since they
  // can be called without a click.
  b_Undelete->setVisible(m_allow.undelete);
  b_Delete->setVisible(m_allow.remove);
  b_MakeTopLevel->setVisible(m_allow.makeTopLevel);
  row->addWidget(b_Undelete);
  row->addWidget(b_Delete);
  row->addWidget(b_MakeTopLevel);
  row->addStretch(1);
  row->addWidget(b_Done);
  column->addLayout(row);

  connect(b_Done, &QPushButton::clicked, this, &QDialog::accept);
  connect(b_Delete, &QPushButton::clicked, this, &win_Sections::DoDelete);
  connect(b_Undelete, &QPushButton::clicked, this, &win_Sections::DoUndelete);
  connect(b_MakeTopLevel, &QPushButton::clicked, this, &win_Sections::DoMakeTopLevel);
  connect(lb_Sections, &QTableView::doubleClicked, this, [this](const QModelIndex& index) { DoEdit(index.row()); });
  Rebuild();
}

void win_Sections::Rebuild() {
  m_rows = SL::BuildRows(m_canvas, m_type, m_grades);
  // Cells are read from m_rows through this, so m_rows is replaced first and the new count given
  // straight after.
  m_model->SetRows(int(m_rows.size()), [this](int r, int c) { return m_rows[size_t(r)].Cell(c); });
}

void win_Sections::SelectRow(int row) { lb_Sections->selectRow(row); }

int win_Sections::SelectedRow() const {
  const QModelIndexList rows = lb_Sections->selectionModel()->selectedRows();
  return rows.isEmpty() ? -1 : rows.front().row();
}

// Points into m_rows, so the result must not be used after Rebuild. Null covers both no selection
// and a row out of range.
const SL::Row* win_Sections::Selected() const {
  const int row = SelectedRow();
  return row >= 0 && row < int(m_rows.size()) ? &m_rows[size_t(row)] : nullptr;
}

void win_Sections::DoDelete() {
  const SL::Row* row = Selected();
  if (!m_allow.remove || !row) {
    Beep();
    return;
  }
  // A false answer means no deletion: the modified flag and the table stay as they are. After a
  // success the window stays open for further deletions.
  if (!SL::Delete(m_canvas, *row)) return;
  m_modified = true;
  Rebuild();
}

void win_Sections::DoUndelete() {
  const SL::Row* row = Selected();
  if (!m_allow.undelete || !row) {
    Beep();
    return;
  }
  // Copied, so the row stays usable whatever happens to m_rows while the section is put back and
  // its page shown.
  const SL::Row chosen = *row;
  if (!SL::Undelete(m_canvas, chosen, m_pageWidth, showPage)) return;
  m_modified = true;
  Rebuild();
  // Unlike a deletion, a successful undelete closes the window. The rebuild before it keeps Rows()
  // current for a caller that reads it afterwards.
  accept();
}

void win_Sections::DoMakeTopLevel() {
  const SL::Row* row = Selected();
  if (!m_allow.makeTopLevel || !row) {
    Beep();
    return;
  }
  const SL::Row chosen = *row;
  if (!SL::MakeTopLevel(m_canvas, chosen, m_pageWidth, showPage)) return;
  m_modified = true;
  Rebuild();
  accept();
}

void win_Sections::DoEdit(int row) {
  // The row comes from the double-click, not from the selection, so it is checked here. Permission
  // to edit is not required, as viewing is allowed.
  if (row < 0 || row >= int(m_rows.size()) || !editSection) {
    Beep();
    return;
  }
  const SL::Row chosen = m_rows[size_t(row)];
  // A list that cannot edit (the deleted sections) opens the section to
  // view: nothing is taken for an undo step, so a box without a place on
  // the canvas is no fault here.
  std::optional<SL::RecordEdit> edit;
  // Created before the editor opens, so that it starts from the section as it was before editing.
  if (m_allow.edit) edit.emplace(m_canvas, chosen);
  // The order matters: editSection must run in both modes, and only then is edit tested. A list
  // that may only view never sets m_modified, whatever the editor answers.
  if (editSection(this, chosen.Record()) && edit) {
    edit->Finish();
    m_modified = true;
  }
  Rebuild();
}

void win_Sections::ShowModal() {
  // With a responder set, exec is never reached and the responder works on the filled window
  // directly.
  if (CurrentResponder()) {
    CurrentResponder()(*this);
    return;
  }
  exec();
}
