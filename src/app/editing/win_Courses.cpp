/*
 * Shows a table of courses that can't be edited in place. BuildFromCourses keeps shared pointers
 * to the courses and hands the list model a row count with a callback into CellText, so the
 * table's text comes from m_courses. ShowModal then runs the dialog, or gives it to the responder
 * if one is set.
 */
#include "win_Courses.h"

#include "qvlListModel.h"
#include "zelk_PS.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
win_Courses::Responder& CurrentResponder() {
  // One responder serves all windows of this class; it starts empty, which means the dialog is
  // really shown.
  static win_Courses::Responder responder;
  return responder;
}
}  // namespace

win_Courses::Responder win_Courses::SetResponder(Responder responder) {
  // Returns the previous responder, so a caller can put it back later.
  return std::exchange(CurrentResponder(), std::move(responder));
}

win_Courses::win_Courses(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Courses"));
  resize(560, 520);
  auto* column = new QVBoxLayout(this);
  column->addWidget(new QLabel(QStringLiteral("[for current, visible grade(s)]"), this));
  m_model =
      new qvlListModel({QStringLiteral("ID"), QStringLiteral("Course Number"), QStringLiteral("Course Name")}, this);
  lb_Courses = new QTableView(this);
  lb_Courses->setObjectName(QStringLiteral("lb_Courses"));
  lb_Courses->setModel(m_model);
  lb_Courses->verticalHeader()->hide();
  lb_Courses->verticalHeader()->setDefaultSectionSize(lb_Courses->fontMetrics().height() + 6);
  lb_Courses->setSelectionBehavior(QAbstractItemView::SelectRows);
  lb_Courses->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lb_Courses->horizontalHeader()->setStretchLastSection(true);
  lb_Courses->setColumnWidth(0, 80);
  lb_Courses->setColumnWidth(1, 140);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* done = buttons->addButton(QStringLiteral("Done"), QDialogButtonBox::AcceptRole);
  done->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  column->addWidget(lb_Courses, 1);
  column->addWidget(buttons);
}

void win_Courses::BuildFromCourses(const std::vector<std::shared_ptr<zelk_PS::CourseData>>& courses) {
  m_courses.clear();
  // Nulls are dropped here, which lets CellText dereference without a test: {null, A, B} gives two
  // rows, with A as row 0.
  for (const auto& c : courses)
    if (c) m_courses.push_back(c);
  // The row count is taken now, so a later change to m_courses needs another SetRows.
  m_model->SetRows(int(m_courses.size()), [this](int row, int col) { return CellText(row, col); });
}

int win_Courses::CountRows() const { return m_model->rowCount(); }

QString win_Courses::CellText(int row, int column) const {
  if (row < 0 || row >= int(m_courses.size())) return {};
  const auto& c = *m_courses[size_t(row)];
  switch (column) {
    case 0: return c.ID();
    case 1: return c.CourseNumber();
    case 2: return c.CourseName();
    default: return {};
  }
}

void win_Courses::ShowModal() {
  if (CurrentResponder()) {
    // The responder runs in place of exec, so no modal loop starts.
    CurrentResponder()(*this);
    return;
  }
  exec();
}
