#pragma once
// Edits one grouping option: its kind, the one or two values it compares
// with, and whether matching students share a group or get one per value.
// Only the controls the chosen kind uses are shown.

#include "zelk_DialogWindow.h"

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
namespace zelk_PS {
class FieldGroupingOption;
}

class win_EditGroupOption : public zelk_DialogWindow {
  Q_OBJECT

 public:
  explicit win_EditGroupOption(QWidget* parent = nullptr);

  void SetupFromGroupOption(const zelk_PS::FieldGroupingOption& option);
  // A new option from the controls; null when no kind is chosen.
  std::shared_ptr<zelk_PS::FieldGroupingOption> GetGroupOptionForSelection() const;

  // Shows the dialog modally (or asks the responder), starting from
  // existing when given; the new option on OK, null on Cancel.
  static std::shared_ptr<zelk_PS::FieldGroupingOption> Ask(const zelk_PS::FieldGroupingOption* existing,
                                                           QWidget* parent = nullptr);
  using Responder = std::function<bool(win_EditGroupOption&)>;
  static Responder SetResponder(Responder responder) {
    return zelk_DialogResponder<win_EditGroupOption>::Set(std::move(responder));
  }

  QComboBox* pop_Choice;
  QLineEdit* tf_FirstComparison;
  QLabel* l_Dash;
  QLineEdit* tf_SecondComparison;
  QComboBox* pop_SelectedGroupingOption;

 private:
  void ChoiceChanged();
};
