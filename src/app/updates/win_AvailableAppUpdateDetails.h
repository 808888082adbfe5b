#pragma once
// Tells that a newer version is available (with a warning sign when the
// update is critical) and offers its download page in the browser. The
// program opens the page and nothing else: it never downloads or runs an
// update itself. Only https addresses are offered. Closing the window
// without going to the download asks first.

#include "zelk_AppUpdateCheck.h"

#include <QDialog>

class QLabel;
class QPushButton;

class win_AvailableAppUpdateDetails : public QDialog {
  Q_OBJECT
 public:
  win_AvailableAppUpdateDetails(const QString& displayName, const QPixmap& icon,
                                const zelk_AppUpdateCheck::Result& result, QWidget* parent = nullptr);

  // Opens the download address in the browser and closes the window; "Missing
  // download URL." or "Bad download URL." (anything but https) otherwise.
  void b_Download_Action();
  void b_ReleaseNotes_Action();
  void b_ProductPage_Action();

  QString VersionText() const;
  bool ShowsCriticalSign() const;
  bool WentToDownload() const { return m_updated; }

  QPushButton* b_Download;
  QPushButton* b_ReleaseNotes;  // shown only for an https address
  QPushButton* b_ProductPage;   // shown only for an https address
  QPushButton* b_Skip;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  // True when the window may close: the person went to the download, or
  // agreed to skip the update.
  bool ConfirmClose();

  bool m_skipConfirmed = false;
  zelk_AppUpdateCheck::Result m_result;
  bool m_updated = false;
  QLabel* l_Version;
  QLabel* l_Critical;
};
