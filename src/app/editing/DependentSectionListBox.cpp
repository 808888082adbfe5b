/*
 * Shows the dependent sections of one section as a fully opened tree whose rows cannot be
 * selected. SetInfo stores the key, the trimmed list and the section set, then Rebuild has
 * qvlSectionRules turn them into rows and makes one item for each. Rebuild works from the stored
 * values alone, so it can run again without new arguments.
 */
#include "DependentSectionListBox.h"

#include "TextUtil.h"
#include "qvlSectionRules.h"
#include "zelk_PS_SectionDataSet.h"

#include <QHeaderView>

#include <functional>

DependentSectionListBox::DependentSectionListBox(QWidget* parent) : QTreeWidget(parent) {
  setColumnCount(1);
  setHeaderHidden(true);
  setRootIsDecorated(true);
  setSelectionMode(QAbstractItemView::NoSelection);
  setFocusPolicy(Qt::StrongFocus);
}

void DependentSectionListBox::SetInfo(const QString& workingKey, const QString& dependentSections,
                                      std::shared_ptr<const zelk_PS::SectionDataSet> set) {
  pWorkingSectionDataKey = workingKey;
  pDependentSections = Text::Trim(dependentSections);
  pSectionDataSetWithoutWorkingSection = std::move(set);
  Rebuild();
}

void DependentSectionListBox::Rebuild() {
  clear();
  const auto rows = qvlSectionRules::BuildDependentSectionRows(pWorkingSectionDataKey, pDependentSections,
                                                               pSectionDataSetWithoutWorkingSection.get());
  std::vector<QTreeWidgetItem*> items;
  items.reserve(rows.size());
  for (const auto& row : rows) {
    // row.parent is an index into the items made so far, negative for a top row, so a parent must
    // come before its children. With parents -1, 0, 1 the second row goes under items[0] and the
    // third under items[1].
    QTreeWidgetItem* item = row.parent < 0 ? new QTreeWidgetItem(this) : new QTreeWidgetItem(items[size_t(row.parent)]);
    item->setText(0, row.text);
    item->setData(0, Qt::UserRole, row.key);
    items.push_back(item);
  }
  expandAll();
}

QStringList DependentSectionListBox::RowTexts() const {
  QStringList texts;
  std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* item, int depth) {
    texts << QString(depth * 2, QLatin1Char(' ')) + item->text(0);
    for (int i = 0; i < item->childCount(); ++i) walk(item->child(i), depth + 1);
  };
  for (int i = 0; i < topLevelItemCount(); ++i) walk(topLevelItem(i), 0);
  return texts;
}
