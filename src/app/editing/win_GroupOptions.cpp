/*
 * Wraps a cc_GroupingOptionsList in a window with its own Save and Cancel buttons. The option set
 * goes into the list, is changed there and is read back from it; this class holds no copy. Ask
 * drives the whole run and uses pWasSaved to tell a saved set from a cancelled one.
 */
#include "win_GroupOptions.h"

#include "cc_GroupingOptionsList.h"
#include "zelk_PS_FieldGroupingOption.h"
#include "zelk_PS_FieldGroupingOptionSet.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using zelk_PS::FieldGroupingOption;

win_GroupOptions::win_GroupOptions(QWidget* parent) : zelk_DialogWindow(parent) {
  setWindowTitle(QStringLiteral("Group Options"));
  resize(460, 320);
  auto* column = new QVBoxLayout(this);
  m_list = new cc_GroupingOptionsList(this);
  // These pointers are aliases of the list's own controls, so callers can reach them on the
  // window; the list created them.
  lb_Choices = m_list->lb_Choices;
  b_Add = m_list->b_Add;
  b_Edit = m_list->b_Edit;
  b_Remove = m_list->b_Remove;
  column->addWidget(m_list, 1);
  auto* row = new QHBoxLayout;
  b_Cancel = new QPushButton(QStringLiteral("Cancel"), this);
  b_Save = new QPushButton(QStringLiteral("Save"), this);
  b_Save->setDefault(true);
  row->addStretch(1);
  row->addWidget(b_Cancel);
  row->addWidget(b_Save);
  column->addLayout(row);
  // Save goes to b_Save_Action rather than straight to the OK handler, since the empty-list rule
  // and pWasSaved are handled there.
  connect(b_Save, &QPushButton::clicked, this, &win_GroupOptions::b_Save_Action);
  connect(b_Cancel, &QPushButton::clicked, this, &zelk_DialogWindow::Process_Cancel_Button_Clicked);
}

void win_GroupOptions::SetupFromGroupingOptionSet(const zelk_PS::FieldGroupingOptionSet* set) {
  m_list->SetOptions(set);
}

std::shared_ptr<zelk_PS::FieldGroupingOptionSet> win_GroupOptions::GetGroupingOptionSet() const {
  return m_list->Options();
}

void win_GroupOptions::AppendChoice(std::shared_ptr<FieldGroupingOption> option) {
  m_list->AppendOption(std::move(option));
}

void win_GroupOptions::b_Add_Action() { m_list->Add(); }
void win_GroupOptions::b_Edit_Action() { m_list->Edit(); }
void win_GroupOptions::b_Remove_Action() { m_list->Remove(); }

void win_GroupOptions::b_Save_Action() {
  // With zero rows one by-value rule is added first, so the list counts as having content before
  // it is read back; with one or more rows nothing is added.
  if (m_list->CountRows() == 0)
    AppendChoice(std::make_shared<FieldGroupingOption>(FieldGroupingOption::kGroupAllRemainingByValue));
  pWasSaved = true;
  Process_OK_Button_Clicked();
}

std::shared_ptr<zelk_PS::FieldGroupingOptionSet> win_GroupOptions::Ask(const zelk_PS::FieldGroupingOptionSet* existing,
                                                                       QWidget* parent) {
  win_GroupOptions dialog(parent);
  dialog.SetupFromGroupingOptionSet(existing);
  // A responder's yes also runs b_Save_Action, so it gets the same default rule as a click on
  // Save.
  dialog.RunModalOrAnswer(zelk_DialogResponder<win_GroupOptions>::AnswerFor(dialog),
                          [&dialog] { dialog.b_Save_Action(); });
  return dialog.pWasSaved ? dialog.GetGroupingOptionSet() : nullptr;
}
