#pragma once
// The options of "Create Group(s) From Selected Students...": the field to
// group by and its ordered grouping options. It only collects the choice;
// qvlAutoGroup runs it.

#include "Dictionary.h"
#include "zelk_DialogWindow.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class cc_GroupingOptionsList;
class QListWidget;
class QPushButton;
struct qvlAutoGroupOptions;
namespace zelk_PS {
class FieldGroupingOption;
class FieldGroupingOptionSet;
}  // namespace zelk_PS

class win_AutoGroup : public zelk_DialogWindow {
  Q_OBJECT

 public:
  using OptionPtr = std::shared_ptr<zelk_PS::FieldGroupingOption>;

  explicit win_AutoGroup(QWidget* parent = nullptr);

  void SetStudentFields(const QStringList& fields, const TextDictionary& aliases);
  // The chosen field's name; empty for the empty first row.
  QString GetFieldName() const;
  // A new set holding the listed options, in list order.
  std::shared_ptr<zelk_PS::FieldGroupingOptionSet> GetGroupingOptionSet() const;
  qvlAutoGroupOptions Options() const;

  // The buttons' actions, open to the responder.
  void b_Add_Action();
  void b_Edit_Action();
  void b_Remove_Action();
  // Moves an option row (drag to rearrange, as a person does it).
  void MoveChoiceRow(int from, int to);

  // Shows the dialog modally (or asks the responder); the options when
  // Proceed was pressed, nothing when cancelled.
  static std::optional<qvlAutoGroupOptions> Ask(const QStringList& fields, const TextDictionary& aliases,
                                                QWidget* parent = nullptr);
  using Responder = std::function<bool(win_AutoGroup&)>;
  static Responder SetResponder(Responder responder) {
    return zelk_DialogResponder<win_AutoGroup>::Set(std::move(responder));
  }

  QComboBox* pop_StudentFields;
  QListWidget* lb_Choices;
  QPushButton* b_Add;
  QPushButton* b_Edit;
  QPushButton* b_Remove;
  QPushButton* b_Proceed;
  QPushButton* b_Cancel;

 private:
  void UpdateControls();

  cc_GroupingOptionsList* m_list;
};
