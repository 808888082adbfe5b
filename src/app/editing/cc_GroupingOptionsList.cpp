/*
 * Keeps an editable, reorderable list of grouping options in two parts: the visible rows, and
 * m_options, which holds the option objects. Each row carries a tag, the index of its option in
 * m_options, so a drag reorders the rows and leaves the vector alone. Options() joins the two
 * again by reading the tags from top to bottom. UpdateControls follows changes of selection,
 * content and active state and sets which buttons work.
 */
#include "cc_GroupingOptionsList.h"

#include "win_EditGroupOption.h"
#include "zelk_PS_FieldGroupingOption.h"
#include "zelk_PS_FieldGroupingOptionSet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kTagRole = Qt::UserRole;
}  // namespace

cc_GroupingOptionsList::cc_GroupingOptionsList(QWidget* parent) : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  lb_Choices = new QListWidget(this);
  lb_Choices->setObjectName(QStringLiteral("lb_Choices"));
  lb_Choices->setSelectionMode(QAbstractItemView::SingleSelection);
  lb_Choices->setDragDropMode(QAbstractItemView::InternalMove);
  lb_Choices->setDefaultDropAction(Qt::MoveAction);
  b_Add = new QPushButton(QStringLiteral("Add"), this);
  b_Edit = new QPushButton(QStringLiteral("Edit"), this);
  b_Remove = new QPushButton(QStringLiteral("Remove"), this);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral("(Drag to rearrange order)"), this));
  row->addStretch();
  row->addWidget(b_Add);
  row->addWidget(b_Edit);
  row->addWidget(b_Remove);
  column->addWidget(lb_Choices, 1);
  column->addLayout(row);

  connect(lb_Choices, &QListWidget::itemSelectionChanged, this, &cc_GroupingOptionsList::UpdateControls);
  connect(lb_Choices, &QListWidget::itemDoubleClicked, this, &cc_GroupingOptionsList::Edit);
  connect(b_Add, &QPushButton::clicked, this, &cc_GroupingOptionsList::Add);
  connect(b_Edit, &QPushButton::clicked, this, &cc_GroupingOptionsList::Edit);
  connect(b_Remove, &QPushButton::clicked, this, &cc_GroupingOptionsList::Remove);
  UpdateControls();
}

void cc_GroupingOptionsList::SetOptions(const zelk_PS::FieldGroupingOptionSet* set) {
  lb_Choices->clear();
  m_options.clear();
  // GetGroupingOption counts from 1, so the loop runs up to and including the count.
  if (set)
    for (qsizetype n = 1; n <= set->CountGroupingOptions(); ++n) AppendOption(set->GetGroupingOption(n));
  UpdateControls();
}

std::shared_ptr<zelk_PS::FieldGroupingOptionSet> cc_GroupingOptionsList::Options() const {
  auto set = std::make_shared<zelk_PS::FieldGroupingOptionSet>();
  for (int i = 0; i < lb_Choices->count(); ++i) {
    const qint64 tag = lb_Choices->item(i)->data(kTagRole).toLongLong();
    if (tag >= 0 && tag < qint64(m_options.size())) set->AddGroupingOption(m_options[size_t(tag)]);
  }
  return set;
}

void cc_GroupingOptionsList::AppendOption(OptionPtr option) {
  // A null option adds no row, so Add can pass on the answer of Ask unchecked.
  if (!option) return;
  auto* item = new QListWidgetItem(option->GetDisplayString(), lb_Choices);
  // A row is dragged between rows, never dropped onto another.
  item->setFlags((item->flags() | Qt::ItemIsDragEnabled) & ~Qt::ItemIsDropEnabled);
  // The tag is the size before push_back, which is the index the option is about to get: with two
  // options stored, the new row gets tag 2.
  item->setData(kTagRole, qint64(m_options.size()));
  item->setHidden(!m_active);
  m_options.push_back(std::move(option));
  UpdateControls();
}

int cc_GroupingOptionsList::CountRows() const { return lb_Choices->count(); }

void cc_GroupingOptionsList::SetActive(bool active) {
  m_active = active;
  lb_Choices->setEnabled(active);
  for (int i = 0; i < lb_Choices->count(); ++i) lb_Choices->item(i)->setHidden(!active);
  UpdateControls();
}

void cc_GroupingOptionsList::Add() {
  if (!b_Add->isEnabled()) return;
  AppendOption(win_EditGroupOption::Ask(nullptr, this));
}

void cc_GroupingOptionsList::Edit() {
  QListWidgetItem* item = lb_Choices->currentItem();
  // A double-click calls Edit directly and not through b_Edit, so the button's state is checked
  // here too.
  if (!item || !b_Edit->isEnabled()) return;
  const qint64 tag = item->data(kTagRole).toLongLong();
  if (tag < 0 || tag >= qint64(m_options.size())) return;
  if (auto option = win_EditGroupOption::Ask(m_options[size_t(tag)].get(), this)) {
    // The text is read before the move, which leaves option empty. The tag stays as it is, so the
    // row keeps its place.
    item->setText(option->GetDisplayString());
    m_options[size_t(tag)] = std::move(option);
  }
}

void cc_GroupingOptionsList::Remove() {
  // Deleting the item takes its row out of the list, but the option stays in m_options. Erasing it
  // there would shift the later indexes: with tags 0, 1, 2 and the middle row removed, tag 2 must
  // still find its option.
  if (QListWidgetItem* item = lb_Choices->currentItem(); item && b_Remove->isEnabled()) delete item;
  UpdateControls();
}

void cc_GroupingOptionsList::MoveRow(int from, int to) {
  if (from < 0 || from >= lb_Choices->count() || to < 0 || to >= lb_Choices->count()) return;
  // The target index counts after the row is taken out: moving 0 to 2 in A, B, C leaves B, C and
  // then gives B, C, A.
  QListWidgetItem* item = lb_Choices->takeItem(from);
  lb_Choices->insertItem(to, item);
}

void cc_GroupingOptionsList::UpdateControls() {
  // In Qt the current item need not be selected, so both are asked before Edit and Remove are
  // enabled.
  const bool row = m_active && lb_Choices->currentItem() && lb_Choices->currentItem()->isSelected();
  b_Add->setEnabled(m_active);
  b_Edit->setEnabled(row);
  b_Remove->setEnabled(row);
}
