/*
 * Lets the user pick one student field and an ordered list of grouping options, and turns the two
 * into a qvlAutoGroupOptions. The options live in a cc_GroupingOptionsList, to which adding,
 * editing, removing and moving rows are forwarded. The combo box starts with a blank row that
 * stands for no field, and both UpdateControls and Options depend on it. Ask fills the fields,
 * runs the dialog and reads Options only if it ended with OK.
 */
#include "win_AutoGroup.h"

#include "qvlAutoDistributeChoices.h"
#include "qvlAutoGroup.h"
#include "cc_GroupingOptionsList.h"
#include "zelk_PS_FieldGroupingOption.h"
#include "zelk_PS_FieldGroupingOptionSet.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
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

  m_list = new cc_GroupingOptionsList(this);
  lb_Choices = m_list->lb_Choices;
  b_Add = m_list->b_Add;
  b_Edit = m_list->b_Edit;
  b_Remove = m_list->b_Remove;

  // Sets b_Proceed and b_Cancel, so it has to run before b_Proceed is connected below.
  QHBoxLayout* buttons = ProceedCancelRow(b_Proceed, b_Cancel);

  column->addLayout(fieldRow);
  column->addWidget(m_list, 1);
  column->addLayout(buttons);
  resize(480, 360);

  connect(pop_StudentFields, &QComboBox::currentIndexChanged, this, &win_AutoGroup::UpdateControls);
  connect(b_Proceed, &QPushButton::clicked, this, &zelk_DialogWindow::Process_OK_Button_Clicked);

  m_list->AppendOption(std::make_shared<FieldGroupingOption>(FieldGroupingOption::kGroupAllRemainingByValue));
  // Puts in the blank row and leaves the option list inactive until a field is picked.
  // UpdateControls uses m_list, so the list must exist by now.
  SetStudentFields({}, {});
}

void win_AutoGroup::SetStudentFields(const QStringList& fields, const TextDictionary& aliases) {
  pop_StudentFields->clear();
  // Label and data are both empty, so GetFieldName gives an empty string for this row. With three
  // fields the combo box has rows 0 to 3, and an index above 0 means a real field.
  pop_StudentFields->addItem(QString(), QString());
  for (const auto& row : qvlAutoDistributeChoices::FieldRows(fields, aliases))
    pop_StudentFields->addItem(row.label, row.name);
  pop_StudentFields->setCurrentIndex(0);
  // Called directly because the combo box sends no change signal when row 0 is already the current
  // one.
  UpdateControls();
}

QString win_AutoGroup::GetFieldName() const { return pop_StudentFields->currentData(kTagRole).toString(); }

std::shared_ptr<zelk_PS::FieldGroupingOptionSet> win_AutoGroup::GetGroupingOptionSet() const {
  return m_list->Options();
}

// Gives one field entry at most. A blank field name leaves the fields empty, and the grouping
// options are then not read at all.
qvlAutoGroupOptions win_AutoGroup::Options() const {
  qvlAutoGroupOptions o;
  if (const QString field = GetFieldName(); !field.trimmed().isEmpty())
    o.fields.push_back({field, GetGroupingOptionSet()});
  return o;
}

void win_AutoGroup::b_Add_Action() { m_list->Add(); }
void win_AutoGroup::b_Edit_Action() { m_list->Edit(); }
void win_AutoGroup::b_Remove_Action() { m_list->Remove(); }
void win_AutoGroup::MoveChoiceRow(int from, int to) { m_list->MoveRow(from, to); }

// Without a field there is nothing for the options to act on.
void win_AutoGroup::UpdateControls() { m_list->SetActive(pop_StudentFields->currentIndex() > 0); }

std::optional<qvlAutoGroupOptions> win_AutoGroup::Ask(const QStringList& fields, const TextDictionary& aliases,
                                                      QWidget* parent) {
  win_AutoGroup dialog(parent);
  dialog.SetStudentFields(fields, aliases);
  dialog.RunModalOrAnswer(zelk_DialogResponder<win_AutoGroup>::AnswerFor(dialog),
                          [&] { dialog.Process_OK_Button_Clicked(); });
  if (!dialog.WasOK()) return std::nullopt;
  return dialog.Options();
}
