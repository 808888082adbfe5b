#pragma once
// The small window shown while the update check runs: the application's
// icon and name, "Checking for newer version..." and a busy bar. It starts
// the check, closes itself when the answer is in and then reports it: a
// message, or (through the callback) the details of an available update.
// Closing it while the check runs asks first and cancels the check.

#include "zelk_AppUpdateCheck.h"

#include <QDialog>

#include <functional>

class QLabel;
class QProgressBar;

class win_CheckingForUpdates : public QDialog {
  Q_OBJECT
 public:
  using UpdateAvailable = std::function<void(const zelk_AppUpdateCheck::Result&)>;

  // reportUpToDate: say "Application is up to date." when it is (a check
  // the person asked for).
  win_CheckingForUpdates(zelk_AppUpdateChecker* checker, const QString& displayName, const QPixmap& icon,
                         const QString& address, bool reportUpToDate, UpdateAvailable onUpdateAvailable,
                         QWidget* parent = nullptr);
  ~win_CheckingForUpdates() override;

  // Shows the window and starts the check.
  void Begin();
  bool IsBusy() const { return m_busy; }
  QString InfoText() const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  // True when the window may close: not busy, or the person agreed to
  // cancel the check (which is then cancelled).
  bool ConfirmClose();
  void Finished(const zelk_AppUpdateCheck::Result& result);

  zelk_AppUpdateChecker* m_checker;
  QString m_address;
  bool m_reportUpToDate;
  UpdateAvailable m_onUpdateAvailable;
  bool m_busy = false;
  QLabel* l_Info;
  QProgressBar* ProgressWheel;
};
