/*
 * Lets the user pick a student field and build an ordered list of grouping options for it, then
 * hands both back as a qvlAutoGroupOptions. Each list row carries a tag, the index of its option
 * in m_options, so rows can be dragged, edited and removed without touching the vector's order.
 * The order that counts is that of the rows, and GetGroupingOptionSet reads it at the end.
 * UpdateControls ties the list and its buttons to the chosen field and selection, and runs after
 * changes to either. Ask wraps the whole life of the dialog, from filling the fields to reading
 * the result.
 */
#include "win_AutoGroup.h"

#include "qvlAutoDistributeChoices.h"
#include "qvlAutoGroup.h"
#include "win_EditGroupOption.h"
#include "zelk_PS_FieldGroupingOption.h"
#include "zelk_PS_FieldGroupingOptionSet.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Must stay Qt::UserRole: QComboBox::addItem stores its data under that role, and GetFieldName
// reads it back through this constant. The option rows use the same role for their index.
constexpr int kTagRole = Qt::UserRole;
}  // namespace

using zelk_PS::FieldGroupingOption;

win_AutoGroup::win_AutoGroup(QWidget* parent) : zelk_DialogWindow(parent) {
  setWindowTitle(QStringLiteral("Create Group(s) from Selected Students"));
  auto* column = new QVBoxLayout(this);
  auto* fieldRow = new QHBoxLayout;
  pop_StudentFields = new QComboBox(this);
  pop_StudentFields->setObjectName(QStringLiteral("pop_StudentFields"));
  fieldRow->addWidget(new QLabel(QStringLiteral("Group by Field:"), this));
  fieldRow->addWidget(pop_StudentFields, 1);

  lb_Choices = new QListWidget(this);
  lb_Choices->setObjectName(QStringLiteral("lb_Choices"));
  lb_Choices->setSelectionMode(QAbstractItemView::SingleSelection);
  lb_Choices->setDragDropMode(QAbstractItemView::InternalMove);
  b_Add = new QPushButton(QStringLiteral("Add"), this);
  b_Edit = new QPushButton(QStringLiteral("Edit"), this);
  b_Remove = new QPushButton(QStringLiteral("Remove"), this);
  auto* choiceButtons = new QHBoxLayout;
  choiceButtons->addWidget(new QLabel(QStringLiteral("(Drag to rearrange order)"), this));
  choiceButtons->addStretch();
  choiceButtons->addWidget(b_Add);
  choiceButtons->addWidget(b_Edit);
  choiceButtons->addWidget(b_Remove);

  b_Proceed = new QPushButton(QStringLiteral("Proceed"), this);
  b_Proceed->setDefault(true);
  b_Cancel = new QPushButton(QStringLiteral("Cancel"), this);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(b_Cancel);
  buttons->addWidget(b_Proceed);

  column->addLayout(fieldRow);
  column->addWidget(lb_Choices, 1);
  column->addLayout(choiceButtons);
  column->addLayout(buttons);
  resize(480, 360);

  // Connected after all the controls exist, since UpdateControls touches the list and three
  // buttons, and filling the combo box below already fires currentIndexChanged.
  connect(pop_StudentFields, &QComboBox::currentIndexChanged, this, &win_AutoGroup::UpdateControls);
  connect(lb_Choices, &QListWidget::itemSelectionChanged, this, &win_AutoGroup::UpdateControls);
  // A double click skips the Edit button, which is why b_Edit_Action tests for itself whether that
  // button is enabled.
  connect(lb_Choices, &QListWidget::itemDoubleClicked, this, &win_AutoGroup::b_Edit_Action);
  connect(b_Add, &QPushButton::clicked, this, &win_AutoGroup::b_Add_Action);
  connect(b_Edit, &QPushButton::clicked, this, &win_AutoGroup::b_Edit_Action);
  connect(b_Remove, &QPushButton::clicked, this, &win_AutoGroup::b_Remove_Action);
  connect(b_Proceed, &QPushButton::clicked, this, &zelk_DialogWindow::Process_OK_Button_Clicked);
  connect(b_Cancel, &QPushButton::clicked, this, &zelk_DialogWindow::Process_Cancel_Button_Clicked);

  // The list starts with one option, so choosing a field is enough to proceed. It stays hidden
  // until then, because the empty field list set next leaves the blank row current.
  AppendChoice(std::make_shared<FieldGroupingOption>(FieldGroupingOption::kGroupAllRemainingByValue));
  SetStudentFields({}, {});
}

// Replaces the field list and returns to the blank row, so an earlier choice is lost; the option
// rows are kept. Each entry shows the label but stores the field name as its data.
void win_AutoGroup::SetStudentFields(const QStringList& fields, const TextDictionary& aliases) {
  pop_StudentFields->clear();
  pop_StudentFields->addItem(QString(), QString());
  for (const auto& row : qvlAutoDistributeChoices::FieldRows(fields, aliases))
    pop_StudentFields->addItem(row.label, row.name);
  pop_StudentFields->setCurrentIndex(0);
  // Called directly because setCurrentIndex(0) emits nothing when adding the first row has already
  // made it current.
  UpdateControls();
}

QString win_AutoGroup::GetFieldName() const { return pop_StudentFields->currentData(kTagRole).toString(); }

// Walks the rows from top to bottom and looks each option up by its tag. With rows tagged 2, 0
// after a drag and a removal, the set gets m_options[2] and then m_options[0]; the removed option
// at index 1 is skipped because no row points to it.
std::shared_ptr<zelk_PS::FieldGroupingOptionSet> win_AutoGroup::GetGroupingOptionSet() const {
  auto set = std::make_shared<zelk_PS::FieldGroupingOptionSet>();
  for (int i = 0; i < lb_Choices->count(); ++i) {
    const qint64 tag = lb_Choices->item(i)->data(kTagRole).toLongLong();
    if (tag >= 0 && tag < qint64(m_options.size())) set->AddGroupingOption(m_options[size_t(tag)]);
  }
  return set;
}

// With the blank row chosen, or a name of spaces, the fields list gets no entry from here, even
// though option rows exist.
qvlAutoGroupOptions win_AutoGroup::Options() const {
  qvlAutoGroupOptions o;
  if (const QString field = GetFieldName(); !field.trimmed().isEmpty())
    o.fields.push_back({field, GetGroupingOptionSet()});
  return o;
}

// The tag is the vector's size before the push, so it equals the index the option is about to get:
// with two options stored, the new row is tagged 2. Reversing the two steps would make each tag
// one too high.
void win_AutoGroup::AppendChoice(const OptionPtr& option) {
  auto* item = new QListWidgetItem(option->GetDisplayString(), lb_Choices);
  // Rows can be dragged but not dropped on, so a drop lands between rows and reorders them instead
  // of overwriting the row under the pointer.
  item->setFlags((item->flags() | Qt::ItemIsDragEnabled) & ~Qt::ItemIsDropEnabled);
  item->setData(kTagRole, qint64(m_options.size()));
  m_options.push_back(option);
}

void win_AutoGroup::b_Add_Action() {
  if (auto option = win_EditGroupOption::Ask(nullptr, this)) AppendChoice(option);
  UpdateControls();
}

// Puts the edited option in the same slot of m_options, so the row keeps its tag and its place and
// just the text needs refreshing. A null answer from the option dialog leaves both as they were.
void win_AutoGroup::b_Edit_Action() {
  QListWidgetItem* item = lb_Choices->currentItem();
  if (!item || !b_Edit->isEnabled()) return;
  const qint64 tag = item->data(kTagRole).toLongLong();
  if (tag < 0 || tag >= qint64(m_options.size())) return;
  if (auto option = win_EditGroupOption::Ask(m_options[size_t(tag)].get(), this)) {
    m_options[size_t(tag)] = option;
    item->setText(option->GetDisplayString());
  }
}

void win_AutoGroup::b_Remove_Action() {
  // Deleting the item takes it out of the list widget. Its option stays in m_options on purpose:
  // erasing it would shift later indexes and make the tags of other rows point to the wrong
  // options.
  if (QListWidgetItem* item = lb_Choices->currentItem(); item && b_Remove->isEnabled()) delete item;
  UpdateControls();
}

// The target is the row's index after the move. Moving 0 to 2 in A, B, C takes A out, leaving B,
// C, and inserts it at 2, giving B, C, A. An index outside the list changes nothing.
void win_AutoGroup::MoveChoiceRow(int from, int to) {
  if (from < 0 || from >= lb_Choices->count() || to < 0 || to >= lb_Choices->count()) return;
  // takeItem hands over ownership of the item and insertItem gives it back, tag included.
  QListWidgetItem* item = lb_Choices->takeItem(from);
  lb_Choices->insertItem(to, item);
}

void win_AutoGroup::UpdateControls() {
  // Without a field there is nothing for the options to act on.
  const bool field = pop_StudentFields->currentIndex() > 0;
  lb_Choices->setEnabled(field);
  for (int i = 0; i < lb_Choices->count(); ++i) lb_Choices->item(i)->setHidden(!field);
  // A list can have a current item that is not selected. Both are required because Edit and Remove
  // act on the current item, which should be the one the user sees highlighted.
  const bool row = field && lb_Choices->currentItem() && lb_Choices->currentItem()->isSelected();
  b_Add->setEnabled(field);
  b_Edit->setEnabled(row);
  b_Remove->setEnabled(row);
}

std::optional<qvlAutoGroupOptions> win_AutoGroup::Ask(const QStringList& fields, const TextDictionary& aliases,
                                                      QWidget* parent) {
  win_AutoGroup dialog(parent);
  dialog.SetStudentFields(fields, aliases);
  dialog.RunModalOrAnswer(zelk_DialogResponder<win_AutoGroup>::AnswerFor(dialog),
                          [&] { dialog.Process_OK_Button_Clicked(); });
  if (!dialog.WasOK()) return std::nullopt;
  // Read while the dialog still exists, since the choice lives in its widgets and m_options.
  return dialog.Options();
}
