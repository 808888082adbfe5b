#pragma once
// "Export Class List": which sections (all of all grades, all of the grades
// showing, or the selected ones) and the line ending. It only collects the
// choice.

#include "zelk_DialogWindow.h"

#include <array>
#include <optional>

class QComboBox;
class QRadioButton;

class win_ExportClassListOptions : public zelk_DialogWindow {
  Q_OBJECT

 public:
  enum { kAllSections = 0, kCurrentPageSections = 1, kSelectedSections = 2 };

  explicit win_ExportClassListOptions(QWidget* parent = nullptr);

  // The index of the button that is on (0 all sections of all grades, 1
  // those of the grades showing, 2 the selected ones), or -1.
  int GetChoice() const;
  // Turns on button n when n >= 0.
  void SetChoice(int n);
  QString GetEOL() const;  // "CR", "CR+LF" or "LF"

  struct Choice {
    int choice = -1;
    QString eol;
  };
  static std::optional<Choice> Ask(QWidget* parent = nullptr);
  using Responder = std::function<bool(win_ExportClassListOptions&)>;
  static Responder SetResponder(Responder responder) {
    return zelk_DialogResponder<win_ExportClassListOptions>::Set(std::move(responder));
  }

  std::array<QRadioButton*, 3> rb_Choice;
  QComboBox* pop_LineEndings;
};
