#pragma once
// The ordered list of grouping options that both "Create Group(s) from
// Selected Students" and "Group Options" show: the rows with "(Drag to
// rearrange order)", and Add, Edit and Remove, each option edited in
// win_EditGroupOption. The dialogs hold it and read the set from it.

#include <QWidget>

#include <memory>
#include <vector>

class QListWidget;
class QPushButton;
namespace zelk_PS {
class FieldGroupingOption;
class FieldGroupingOptionSet;
}  // namespace zelk_PS

class cc_GroupingOptionsList : public QWidget {
  Q_OBJECT

 public:
  using OptionPtr = std::shared_ptr<zelk_PS::FieldGroupingOption>;

  explicit cc_GroupingOptionsList(QWidget* parent = nullptr);

  // Replaces the rows by the options of set (none for a missing set).
  void SetOptions(const zelk_PS::FieldGroupingOptionSet* set);
  // A new set holding the listed options, in list order.
  std::shared_ptr<zelk_PS::FieldGroupingOptionSet> Options() const;
  void AppendOption(OptionPtr option);
  int CountRows() const;

  // While inactive (the auto-group dialog without a field) the rows are
  // hidden and nothing can be added, edited or removed.
  void SetActive(bool active);

  // The buttons' actions; Edit and Remove act on the highlighted row.
  void Add();
  void Edit();
  void Remove();
  // Moves a row, as a drag does.
  void MoveRow(int from, int to);

  QListWidget* lb_Choices;
  QPushButton* b_Add;
  QPushButton* b_Edit;
  QPushButton* b_Remove;

 private:
  void UpdateControls();

  bool m_active = true;
  std::vector<OptionPtr> m_options;  // the row tags: item data holds an index here
};
