/*
 * Lets the user build an ordered list of grouping rules in a modal dialog and hands the result
 * back as a new set. The list rows carry indexes into m_options, which holds the rules; row order
 * alone decides the order of the saved set, so dragging leaves m_options as it is. Ask fills the
 * dialog, runs it and reads the set back only when b_Save_Action has marked it saved. Single
 * entries of m_options are added or replaced but not erased, which keeps the indexes in the rows
 * valid.
 */
#include "win_GroupOptions.h"

#include "win_EditGroupOption.h"
#include "zelk_PS_FieldGroupingOption.h"
#include "zelk_PS_FieldGroupingOptionSet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using zelk_PS::FieldGroupingOption;

namespace {
constexpr int kTagRole = Qt::UserRole;
}

win_GroupOptions::win_GroupOptions(QWidget* parent) : zelk_DialogWindow(parent) {
  setWindowTitle(QStringLiteral("Group Options"));
  resize(460, 320);
  auto* column = new QVBoxLayout(this);
  lb_Choices = new QListWidget(this);
  lb_Choices->setObjectName(QStringLiteral("lb_Choices"));
  lb_Choices->setDragDropMode(QAbstractItemView::InternalMove);
  lb_Choices->setDefaultDropAction(Qt::MoveAction);
  column->addWidget(lb_Choices, 1);
  column->addWidget(new QLabel(QStringLiteral("(Drag to rearrange order)"), this));
  auto* row = new QHBoxLayout;
  b_Add = new QPushButton(QStringLiteral("Add"), this);
  b_Edit = new QPushButton(QStringLiteral("Edit"), this);
  b_Remove = new QPushButton(QStringLiteral("Remove"), this);
  b_Cancel = new QPushButton(QStringLiteral("Cancel"), this);
  b_Save = new QPushButton(QStringLiteral("Save"), this);
  b_Save->setDefault(true);
  row->addWidget(b_Add);
  row->addWidget(b_Edit);
  row->addWidget(b_Remove);
  row->addStretch(1);
  row->addWidget(b_Cancel);
  row->addWidget(b_Save);
  column->addLayout(row);
  connect(lb_Choices, &QListWidget::itemSelectionChanged, this, &win_GroupOptions::UpdateControls);
  connect(lb_Choices, &QListWidget::itemDoubleClicked, this, &win_GroupOptions::b_Edit_Action);
  connect(b_Add, &QPushButton::clicked, this, &win_GroupOptions::b_Add_Action);
  connect(b_Edit, &QPushButton::clicked, this, &win_GroupOptions::b_Edit_Action);
  connect(b_Remove, &QPushButton::clicked, this, &win_GroupOptions::b_Remove_Action);
  connect(b_Save, &QPushButton::clicked, this, &win_GroupOptions::b_Save_Action);
  connect(b_Cancel, &QPushButton::clicked, this, &zelk_DialogWindow::Process_Cancel_Button_Clicked);
  UpdateControls();
}

// Rows and options are cleared together because the tags start again at 0. A null set leaves an
// empty list.
void win_GroupOptions::SetupFromGroupingOptionSet(const zelk_PS::FieldGroupingOptionSet* set) {
  lb_Choices->clear();
  m_options.clear();
  if (set)
    for (qsizetype n = 1; n <= set->CountGroupingOptions(); ++n) AppendChoice(set->GetGroupingOption(n));
  UpdateControls();
}

// Reads the rows from top to bottom: rules added as A, B, C have tags 0, 1, 2, and after C is
// dragged to the top they are saved in the order 2, 0, 1.
std::shared_ptr<zelk_PS::FieldGroupingOptionSet> win_GroupOptions::GetGroupingOptionSet() const {
  auto set = std::make_shared<zelk_PS::FieldGroupingOptionSet>();
  for (int row = 0; row < lb_Choices->count(); ++row) {
    const qint64 tag = lb_Choices->item(row)->data(kTagRole).toLongLong();
    if (tag >= 0 && tag < qint64(m_options.size())) set->AddGroupingOption(m_options[size_t(tag)]);
  }
  return set;
}

// A null option adds no row, so b_Add_Action can pass on the result of Ask unchecked.
void win_GroupOptions::AppendChoice(std::shared_ptr<FieldGroupingOption> option) {
  if (!option) return;
  auto* item = new QListWidgetItem(option->GetDisplayString(), lb_Choices);
  // The tag is the size before the push, which is the index the option is about to get: with two
  // options held, the new row gets 2.
  item->setData(kTagRole, qint64(m_options.size()));
  m_options.push_back(std::move(option));
}

void win_GroupOptions::b_Add_Action() {
  AppendChoice(win_EditGroupOption::Ask(nullptr, this));
  UpdateControls();
}

void win_GroupOptions::b_Edit_Action() {
  QListWidgetItem* item = lb_Choices->currentItem();
  if (!item) return;
  const qint64 tag = item->data(kTagRole).toLongLong();
  if (tag < 0 || tag >= qint64(m_options.size())) return;
  if (auto option = win_EditGroupOption::Ask(m_options[size_t(tag)].get(), this)) {
    // The new rule takes the old one's slot, so the row's tag stays right and only its text needs
    // refreshing.
    m_options[size_t(tag)] = option;
    item->setText(option->GetDisplayString());
  }
}

void win_GroupOptions::b_Remove_Action() {
  // Deleting the item takes it out of the list, and without a current row this deletes null, which
  // does nothing. The rule stays in m_options, as erasing it would shift the indexes held by later
  // rows.
  delete lb_Choices->currentItem();
  UpdateControls();
}

void win_GroupOptions::b_Save_Action() {
  if (lb_Choices->count() == 0)
    AppendChoice(std::make_shared<FieldGroupingOption>(FieldGroupingOption::kGroupAllRemainingByValue));
  // Ask tells a save from a cancel by this flag alone.
  pWasSaved = true;
  Process_OK_Button_Clicked();
}

void win_GroupOptions::UpdateControls() {
  const bool row = lb_Choices->currentItem() && lb_Choices->currentItem()->isSelected();
  b_Edit->setEnabled(row);
  b_Remove->setEnabled(row);
}

std::shared_ptr<zelk_PS::FieldGroupingOptionSet> win_GroupOptions::Ask(const QString& name,
                                                                       const zelk_PS::FieldGroupingOptionSet* existing,
                                                                       QWidget* parent) {
  win_GroupOptions dialog(parent);
  dialog.setWindowTitle(QStringLiteral("Group Options : ") + name);
  dialog.SetupFromGroupingOptionSet(existing);
  dialog.RunModalOrAnswer(zelk_DialogResponder<win_GroupOptions>::AnswerFor(dialog),
                          [&dialog] { dialog.b_Save_Action(); });
  return dialog.pWasSaved ? dialog.GetGroupingOptionSet() : nullptr;
}
