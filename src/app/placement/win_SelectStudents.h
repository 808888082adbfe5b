#pragma once
// The choice of "Select Students...": all students of the page, the
// unassigned ones, or those whose field passes a comparison with one or two
// values (optionally those in sections too), replacing the selection or
// adding to it. It only collects the choice; qvlSelectStudents runs it.

#include "Dictionary.h"
#include "SelectionParameter.h"
#include "qvlSelectStudents.h"
#include "zelk_DialogWindow.h"

#include <QStringList>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class zelk_OK_Cancel_Container;

class win_SelectStudents : public zelk_DialogWindow {
  Q_OBJECT

 public:
  explicit win_SelectStudents(QWidget* parent = nullptr);

  // One row per non-blank name, showing its alias when it has one; the
  // first row is chosen.
  void PopulateFieldsPopup(const QStringList& names, const TextDictionary& aliases);
  qint64 GetChoice() const { return pChoice; }
  bool WantsToExtendSelection() const;
  bool IncludeAssignedInSpecific() const;
  // The field, comparison and values as chosen; nothing when no comparison
  // is chosen.
  std::optional<SelectionParameter> GetSelectionParameter() const;
  qvlSelectStudentsChoice Choice() const;

  // Shows the dialog modally (or asks the responder); the choice on
  // Select, nothing on Cancel.
  static std::optional<qvlSelectStudentsChoice> Ask(const QStringList& fields, const TextDictionary& aliases,
                                                    QWidget* parent = nullptr);
  using Responder = std::function<bool(win_SelectStudents&)>;
  static Responder SetResponder(Responder responder) {
    return zelk_DialogResponder<win_SelectStudents>::Set(std::move(responder));
  }

  QGroupBox* gb_Choose;
  QRadioButton* rb_Choice[3];
  QGroupBox* gb_Specifics;
  QComboBox* pop_Fields;
  QComboBox* pop_Choice;
  QLineEdit* tf_FirstComparison;
  QLabel* l_Between;
  QLineEdit* tf_SecondComparison;
  QCheckBox* cb_includeAssignedForSpecific;
  QCheckBox* cb_AddToExisting;
  zelk_OK_Cancel_Container* m_buttons;

 private:
  void rb_Choice_Action(int index);
  void pop_Choice_Change();

  qint64 pChoice = qvlSelectStudentsChoice::kAllUnassigned;
};
