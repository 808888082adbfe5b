/*
 * Turns one grouping option into controls and back into a new option. SetupFromGroupOption loads
 * the controls, ChoiceChanged shows the ones the chosen kind uses, and GetGroupOptionForSelection
 * builds a fresh object, so the option passed in is not altered. Ask runs the whole sequence and
 * reads the controls only after OK.
 */
#include "win_EditGroupOption.h"

#include "zelk_OK_Cancel_Container.h"
#include "zelk_PS_FieldGroupingOption.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using zelk_PS::FieldGroupingOption;

win_EditGroupOption::win_EditGroupOption(QWidget* parent) : zelk_DialogWindow(parent) {
  setWindowTitle(QStringLiteral("Edit Group Option"));
  auto* column = new QVBoxLayout(this);
  auto* choiceRow = new QHBoxLayout;
  pop_Choice = new QComboBox(this);
  pop_Choice->setObjectName(QStringLiteral("pop_Choice"));
  FieldGroupingOption::PopulatePopupFromChoices(*pop_Choice);
  choiceRow->addWidget(new QLabel(QStringLiteral("Choice:"), this));
  choiceRow->addWidget(pop_Choice, 1);
  auto* valuesRow = new QHBoxLayout;
  tf_FirstComparison = new QLineEdit(this);
  tf_FirstComparison->setObjectName(QStringLiteral("tf_FirstComparison"));
  l_Dash = new QLabel(QStringLiteral("-"), this);
  tf_SecondComparison = new QLineEdit(this);
  tf_SecondComparison->setObjectName(QStringLiteral("tf_SecondComparison"));
  valuesRow->addWidget(tf_FirstComparison);
  valuesRow->addWidget(l_Dash);
  valuesRow->addWidget(tf_SecondComparison);
  pop_SelectedGroupingOption = new QComboBox(this);
  pop_SelectedGroupingOption->setObjectName(QStringLiteral("pop_SelectedGroupingOption"));
  FieldGroupingOption::PopulatePopupFromGroupingOptions(*pop_SelectedGroupingOption);
  auto* buttons = new zelk_OK_Cancel_Container(this);
  column->addLayout(choiceRow);
  column->addLayout(valuesRow);
  column->addWidget(pop_SelectedGroupingOption);
  column->addWidget(buttons);
  ConnectOKCancel(buttons);
  pop_Choice->setCurrentIndex(0);
  pop_SelectedGroupingOption->setCurrentIndex(0);
  // Connected after the first rows are chosen, so those changes don't reach the handler; the
  // direct call below sets the starting visibility.
  connect(pop_Choice, &QComboBox::currentIndexChanged, this, &win_EditGroupOption::ChoiceChanged);
  ChoiceChanged();
}

void win_EditGroupOption::SetupFromGroupOption(const FieldGroupingOption& option) {
  // The kind is found by its item data, not by row. If the list lacks it, findData gives -1, no
  // row is chosen, and GetGroupOptionForSelection returns null until the user picks one.
  pop_Choice->setCurrentIndex(pop_Choice->findData(QVariant::fromValue(option.GetProcessingOption())));
  tf_FirstComparison->setText(option.GetFirstCompareValue());
  tf_SecondComparison->setText(option.GetSecondCompareValue());
  pop_SelectedGroupingOption->setCurrentIndex(
      pop_SelectedGroupingOption->findData(QVariant::fromValue(option.GetSelectedGroupingOption())));
  // The pop-up sends no signal when the loaded kind is already the current row; this call makes
  // the visibility right in either case.
  ChoiceChanged();
}

std::shared_ptr<FieldGroupingOption> win_EditGroupOption::GetGroupOptionForSelection() const {
  if (pop_Choice->currentIndex() < 0) return nullptr;
  // A missing grouping falls back to one group for all, while a missing kind above gives no
  // option.
  const qint64 grouping = pop_SelectedGroupingOption->currentIndex() < 0
                              ? qint64(FieldGroupingOption::kOneGroupForAll)
                              : pop_SelectedGroupingOption->currentData().toLongLong();
  // Both texts are passed on even when their fields are hidden, since hiding a field doesn't clear
  // it.
  return std::make_shared<FieldGroupingOption>(pop_Choice->currentData().toLongLong(), tf_FirstComparison->text(),
                                               tf_SecondComparison->text(), grouping);
}

void win_EditGroupOption::ChoiceChanged() {
  // With no row chosen, the visibility is worked out as for kPassOver.
  const qint64 kind =
      pop_Choice->currentIndex() < 0 ? qint64(FieldGroupingOption::kPassOver) : pop_Choice->currentData().toLongLong();
  tf_FirstComparison->setVisible(FieldGroupingOption::IsValidFirstCompareValue(kind));
  const bool second = FieldGroupingOption::IsValidSecondCompareValue(kind);
  // The dash goes with the second field, so a kind with one value shows a single field and no
  // dash.
  l_Dash->setVisible(second);
  tf_SecondComparison->setVisible(second);
  pop_SelectedGroupingOption->setVisible(FieldGroupingOption::IsValidSelectedGroupingOption(kind));
}

std::shared_ptr<FieldGroupingOption> win_EditGroupOption::Ask(const FieldGroupingOption* existing, QWidget* parent) {
  win_EditGroupOption editor(parent);
  if (existing) editor.SetupFromGroupOption(*existing);
  editor.RunModalOrAnswer(zelk_DialogResponder<win_EditGroupOption>::AnswerFor(editor),
                          [&] { editor.Process_OK_Button_Clicked(); });
  if (!editor.WasOK()) return nullptr;
  // The result is a separate shared object, so it outlives the local dialog.
  return editor.GetGroupOptionForSelection();
}
