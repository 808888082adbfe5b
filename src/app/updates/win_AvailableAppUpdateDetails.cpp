/*
 * Presents one found update and lets the person open its pages in the browser or skip it. The
 * constructor builds the window from a result and keeps a copy for the button handlers. The Skip
 * button, the close box, Escape and a started download all pass through ConfirmClose, which reads
 * m_updated and m_skipConfirmed to decide whether a question is still needed. The window deletes
 * itself when closed, so it must be created with new.
 */
#include "win_AvailableAppUpdateDetails.h"

#include "UserServices.h"
#include "zelk_AppServices.h"
#include "zelk_Dialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

win_AvailableAppUpdateDetails::win_AvailableAppUpdateDetails(const QString& displayName, const QPixmap& icon,
                                                             const zelk_AppUpdateCheck::Result& result, QWidget* parent)
    : QDialog(parent), m_result(result) {
  setObjectName(QStringLiteral("win_AvailableAppUpdateDetails"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Update Available"));
  setMinimumWidth(480);
  auto* row = new QHBoxLayout;
  auto* iconLabel = new QLabel(this);
  iconLabel->setPixmap(icon);
  iconLabel->setFixedSize(128, 128);
  iconLabel->setScaledContents(true);
  row->addWidget(iconLabel);
  auto* column = new QVBoxLayout;
  const QString version = result.newest ? result.newest->VersionString() : QString();
  l_Version = new QLabel(QStringLiteral("A newer version of %1 is available: %2").arg(displayName, version), this);
  l_Version->setWordWrap(true);
  column->addWidget(l_Version);
  auto* criticalRow = new QHBoxLayout;
  l_Critical = new QLabel(this);
  l_Critical->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
  criticalRow->addWidget(l_Critical);
  auto* criticalText = new QLabel(QStringLiteral("This is a critical update."), this);
  criticalRow->addWidget(criticalText);
  criticalRow->addStretch();
  l_Critical->setVisible(result.critical);
  criticalText->setVisible(result.critical);
  column->addLayout(criticalRow);
  column->addStretch();
  row->addLayout(column);

  auto* buttons = new QHBoxLayout;
  b_ReleaseNotes = new QPushButton(QStringLiteral("Release Notes..."), this);
  b_ProductPage = new QPushButton(QStringLiteral("Product Page..."), this);
  b_Skip = new QPushButton(QStringLiteral("Skip"), this);
  b_Download = new QPushButton(QStringLiteral("Download..."), this);
  b_Download->setDefault(true);
  b_ReleaseNotes->setVisible(zelk_AppUpdateCheck::IsSafeAddress(result.releaseNotesURL));
  b_ProductPage->setVisible(zelk_AppUpdateCheck::IsSafeAddress(result.productURL));
  buttons->addWidget(b_ReleaseNotes);
  buttons->addWidget(b_ProductPage);
  buttons->addStretch();
  buttons->addWidget(b_Skip);
  buttons->addWidget(b_Download);
  connect(b_Download, &QPushButton::clicked, this, &win_AvailableAppUpdateDetails::b_Download_Action);
  connect(b_ReleaseNotes, &QPushButton::clicked, this, &win_AvailableAppUpdateDetails::b_ReleaseNotes_Action);
  connect(b_ProductPage, &QPushButton::clicked, this, &win_AvailableAppUpdateDetails::b_ProductPage_Action);
  // Skip only requests a close; the question comes from closeEvent, so it is the same one as for
  // the close box.
  connect(b_Skip, &QPushButton::clicked, this, &QWidget::close);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addLayout(buttons);
}

QString win_AvailableAppUpdateDetails::VersionText() const { return l_Version->text(); }

// isHidden reports the label's own setting, so the answer is right even before the window is
// shown, when isVisible would still be false.
bool win_AvailableAppUpdateDetails::ShowsCriticalSign() const { return !l_Critical->isHidden(); }

void win_AvailableAppUpdateDetails::b_Download_Action() {
  const QString address = m_result.downloadURL;
  if (address.isEmpty()) {
    ShowMessage(QStringLiteral("Missing download URL."));
    return;
  }
  if (!zelk_AppUpdateCheck::IsSafeAddress(address)) {
    ShowMessage(QStringLiteral("Bad download URL."));
    return;
  }
  // When OpenURL returns false the window stays, and m_updated remains false, so a later close
  // still asks.
  if (!zelk_AppServices::OpenURL(QUrl(address, QUrl::StrictMode))) return;
  // Has to be set before close(), because closeEvent calls ConfirmClose during that call.
  m_updated = true;
  close();
}

void win_AvailableAppUpdateDetails::b_ReleaseNotes_Action() {
  // Checked again because the handler is public and can be called while its button is hidden.
  if (zelk_AppUpdateCheck::IsSafeAddress(m_result.releaseNotesURL))
    zelk_AppServices::OpenURL(QUrl(m_result.releaseNotesURL, QUrl::StrictMode));
}

void win_AvailableAppUpdateDetails::b_ProductPage_Action() {
  if (zelk_AppUpdateCheck::IsSafeAddress(m_result.productURL))
    zelk_AppServices::OpenURL(QUrl(m_result.productURL, QUrl::StrictMode));
}

bool win_AvailableAppUpdateDetails::ConfirmClose() {
  if (m_updated || m_skipConfirmed) return true;
  zelk_Dialog ask(zelk_Dialog::kIconCaution, QStringLiteral("Are you sure you want to skip updating?"),
                  QStringLiteral("It is highly recommended that you use the latest version of the application."));
  ask.SetButtons(QStringLiteral("Skip"), QStringLiteral("Cancel"), QString());
  ask.SetParent(this);
  // The answer is remembered because one close can come here twice: QDialog::closeEvent calls the
  // virtual reject() while the window is visible. Any answer but the action button leaves it
  // false, so the next attempt asks again.
  m_skipConfirmed = ask.ShowModalForButton() == zelk_Dialog::kActionButton;
  return m_skipConfirmed;
}

void win_AvailableAppUpdateDetails::closeEvent(QCloseEvent* event) {
  if (!ConfirmClose()) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

// Escape reaches reject() without going through closeEvent first, so the question is needed here
// too.
void win_AvailableAppUpdateDetails::reject() {
  if (ConfirmClose()) QDialog::reject();
}
