#pragma once
// Asks how often to look for application updates (Daily, Weekly, Monthly,
// Never). A pre-release build must look daily: the choice is fixed and says
// why. CheckForUpdatesContainer is the panel with the choice, so another
// window (a preferences page) can hold the same control.

#include "zelk_DialogWindow.h"

#include <QWidget>

class QComboBox;
class QLabel;

class CheckForUpdatesContainer : public QWidget {
  Q_OBJECT
 public:
  explicit CheckForUpdatesContainer(QWidget* parent = nullptr);
  // Chooses current (Daily when it is none of the four); a pre-release
  // build is held at Daily.
  void Setup(bool prerelease, const QString& current);
  // The chosen row's tag: "Daily", "Weekly", "Monthly" or "Never".
  QString Frequency() const;
  static const QStringList& Frequencies();

  QComboBox* pop_When;
  QLabel* l_Prerelease;
};

class win_AskCheckForAppUpates : public zelk_DialogWindow {
  Q_OBJECT
 public:
  explicit win_AskCheckForAppUpates(const QString& displayName, QWidget* parent = nullptr);

  // Asks (or lets a test's responder answer); the chosen frequency, or
  // empty when the window was closed without OK.
  static QString Ask(const QString& displayName, bool prerelease, const QString& current);

  CheckForUpdatesContainer* Container;
};
