/*
 * Shows a ready-made table of counts, one row per house or team, in a window that does not block
 * the others. SetData replaces title, headings and rows together, so the same window can switch
 * between the two kinds of count. The column widths follow the window through FitColumns.
 */
#include "win_TeamCounts.h"

#include "TextUtil.h"
#include "qvlMatchCounts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

win_TeamCounts::win_TeamCounts(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("House Counts"));
  setModal(false);
  resize(760, 340);
  auto* column = new QVBoxLayout(this);
  lb_Counts = new QTreeWidget(this);
  lb_Counts->setObjectName(QStringLiteral("lb_Counts"));
  lb_Counts->setRootIsDecorated(false);
  lb_Counts->setUniformRowHeights(true);
  lb_Counts->setColumnCount(6);
  lb_Counts->setHeaderLabels({QStringLiteral("House"), QStringLiteral("Sections"), QStringLiteral("Section Space"),
                              QStringLiteral("Students (Selected)"), QStringLiteral("Students (In Sections)"),
                              QStringLiteral("Students (Total)")});
  lb_Counts->header()->setStretchLastSection(true);
  column->addWidget(lb_Counts, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  b_Done = new QPushButton(QStringLiteral("Done"), this);
  b_Done->setObjectName(QStringLiteral("b_Done"));
  b_Done->setDefault(true);
  buttons->addWidget(b_Done);
  column->addLayout(buttons);
  connect(b_Done, &QPushButton::clicked, this, &QDialog::close);
  FitColumns();
}

void win_TeamCounts::SetData(const qvlReports::CountsTable& table) {
  lb_Counts->clear();
  setWindowTitle(table.title);
  lb_Counts->setHeaderLabels(table.headings);
  QList<QTreeWidgetItem*> items;
  items.reserve(qsizetype(table.rows.size()));
  for (const QStringList& row : table.rows) {
    auto* item = new QTreeWidgetItem(row);
    // The counts in columns 1 to 5 are right-aligned so their digits line up; the name in column 0
    // stays on the left.
    for (int c = 1; c < 6; ++c) item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    items << item;
  }
  // The rows are collected first and added in one call, which spares the view an update for each
  // row. The tree owns them from here on.
  lb_Counts->addTopLevelItems(items);
  FitColumns();
}

int win_TeamCounts::FindRowWithName(const QString& name) const {
  for (int i = 0; i < lb_Counts->topLevelItemCount(); ++i)
    if (Text::Equals(lb_Counts->topLevelItem(i)->text(0), name)) return i;
  return -1;
}

QString win_TeamCounts::Cell(int row, int column) const {
  // topLevelItem returns null for a row outside the table, and text is empty for a column outside
  // it.
  const QTreeWidgetItem* item = lb_Counts->topLevelItem(row);
  return item ? item->text(column) : QString();
}

int win_TeamCounts::RowCount() const { return lb_Counts->topLevelItemCount(); }

void win_TeamCounts::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  FitColumns();
}

void win_TeamCounts::FitColumns() {
  // The name column takes 30% of the width, the five counts share the rest.
  const int width = lb_Counts->viewport()->width();
  // Before the first layout there may be no width to share out.
  if (width <= 0) return;
  lb_Counts->setColumnWidth(0, width * 30 / 100);
  // Column 5 gets no width here because the header stretches the last section over what is left.
  // At 700 pixels the name takes 210 and columns 1 to 4 take 98 each, which leaves 98.
  for (int c = 1; c < 5; ++c) lb_Counts->setColumnWidth(c, width * 70 / 100 / 5);
}
