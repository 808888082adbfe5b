#pragma once
// The pre-grouping options of one student field of the import: an ordered
// list of grouping rules, each edited in win_EditGroupOption. Saving an
// empty list saves one rule that groups by value.

#include "zelk_DialogWindow.h"

#include <memory>

class QListWidget;
class cc_GroupingOptionsList;
class QPushButton;
namespace zelk_PS {
class FieldGroupingOption;
class FieldGroupingOptionSet;
}  // namespace zelk_PS

class win_GroupOptions : public zelk_DialogWindow {
  Q_OBJECT
 public:
  explicit win_GroupOptions(QWidget* parent = nullptr);

  void SetupFromGroupingOptionSet(const zelk_PS::FieldGroupingOptionSet* set);
  std::shared_ptr<zelk_PS::FieldGroupingOptionSet> GetGroupingOptionSet() const;
  bool WasSaved() const { return pWasSaved; }

  void b_Add_Action();
  void b_Edit_Action();
  void b_Remove_Action();
  void b_Save_Action();
  void AppendChoice(std::shared_ptr<zelk_PS::FieldGroupingOption> option);

  // Shows the dialog (or asks the responder); the new option set when
  // saved, null when cancelled.
  static std::shared_ptr<zelk_PS::FieldGroupingOptionSet> Ask(const zelk_PS::FieldGroupingOptionSet* existing,
                                                              QWidget* parent = nullptr);
  using Responder = std::function<bool(win_GroupOptions&)>;
  static Responder SetResponder(Responder responder) {
    return zelk_DialogResponder<win_GroupOptions>::Set(std::move(responder));
  }

  QListWidget* lb_Choices;
  QPushButton* b_Add;
  QPushButton* b_Edit;
  QPushButton* b_Remove;
  QPushButton* b_Save;
  QPushButton* b_Cancel;
  bool pWasSaved = false;

 private:
  cc_GroupingOptionsList* m_list;
};
