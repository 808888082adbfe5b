#pragma once
// Choosing the student fields whose value counts the section information
// shows: all fields on the left, the chosen ones on the right.

#include "Dictionary.h"
#include "zelk_DialogWindow.h"

#include <optional>

class QListWidget;
class QPushButton;

class win_SelectFieldsForSectionInfoStats : public zelk_DialogWindow {
  Q_OBJECT

 public:
  explicit win_SelectFieldsForSectionInfoStats(QWidget* parent = nullptr);

  // Both lists anew: every field name (shown by its alias) on the left, the
  // names of selectedFields (a ","-separated text) also on the right.
  void SetStudentFields(const QStringList& names, const QString& selectedFields, const TextDictionary& aliases);
  // The chosen names, in list order, trimmed, the empty ones left out,
  // joined by ",".
  QString GetSelectedFields() const;

  // The rows selected on the left that are not on the right yet go there.
  void b_Select_Action();
  // The rows selected on the right go away.
  void b_Remove_Action();

  // Shows the chooser modally (or asks the responder); the chosen fields
  // when OK was pressed.
  static std::optional<QString> Ask(const QStringList& names, const QString& selectedFields,
                                    const TextDictionary& aliases, QWidget* parent = nullptr);
  using Responder = std::function<bool(win_SelectFieldsForSectionInfoStats&)>;
  static Responder SetResponder(Responder responder) {
    return zelk_DialogResponder<win_SelectFieldsForSectionInfoStats>::Set(std::move(responder));
  }

  QListWidget* lb_All;
  QListWidget* lb_Selected;
  QPushButton* b_Select;
  QPushButton* b_Remove;
  QPushButton* b_OK;
  QPushButton* b_Cancel;
};
