#pragma once
// A one-field editor: a caption, a label and a text box with OK and Cancel.

#include "zelk_DialogWindow.h"

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;

class win_SimpleFieldEdit : public zelk_DialogWindow {
  Q_OBJECT

 public:
  explicit win_SimpleFieldEdit(QWidget* parent = nullptr);
  void Setup(const QString& title, const QString& label, const QString& value);
  QString Value() const;
  void SetValue(const QString& value);

  // Shows the editor modally (or asks the responder); the edited value when
  // OK was pressed, nothing otherwise.
  static std::optional<QString> Ask(const QString& title, const QString& label, const QString& value,
                                    QWidget* parent = nullptr);
  // The responder sees the set-up editor, may change its value, and answers
  // true for OK.
  using Responder = std::function<bool(win_SimpleFieldEdit&)>;
  static Responder SetResponder(Responder responder) {
    return zelk_DialogResponder<win_SimpleFieldEdit>::Set(std::move(responder));
  }

 private:
  QLabel* l_Label;
  QLineEdit* ef_Value;
};
