#pragma once
// The About window (modal, with Done and Credits), the splash shown while the
// program starts, and the credits window.

#include <QDialog>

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
