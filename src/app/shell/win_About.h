#pragma once
// The About window (modal, with Done and Credits), the splash shown while the
// program starts, the credits window, and the warning an alpha build shows
// when it starts.

#include "zelk_DialogWindow.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

struct AppInfoText;

class win_About : public QDialog {
  Q_OBJECT

 public:
  explicit win_About(const AppInfoText& info, QWidget* parent = nullptr);
  static void ShowCredits(QWidget* parent = nullptr);
};

class win_Splash : public QWidget {
  Q_OBJECT

 public:
  explicit win_Splash(const AppInfoText& info);
};

// "Alpha Version Warning": Continue goes on; Quit, Escape and the close box
// end the program.
class win_AlphaVersionWarning : public zelk_DialogWindow {
  Q_OBJECT

 public:
  explicit win_AlphaVersionWarning(QWidget* parent = nullptr);
  static QString Text();
  // Shows the window modally (or asks the responder, true for Continue);
  // true when the person chose to go on.
  static bool Ask(QWidget* parent = nullptr);
  using Responder = std::function<bool(win_AlphaVersionWarning&)>;
  static Responder SetResponder(Responder responder) {
    return zelk_DialogResponder<win_AlphaVersionWarning>::Set(std::move(responder));
  }

  QLabel* l_Text;
  QPushButton* b_Quit;
  QPushButton* b_Continue;
};
