/*
 * Runs one update check behind a small busy window and passes on its outcome. Begin shows the
 * window and starts the checker, whose callback leads to Finished; that closes the window and then
 * shows a message or calls the owner's callback. m_busy is the shared state: while it is true,
 * closing asks first and destruction cancels the check. The checker is not owned and has to
 * outlive the window.
 */
#include "win_CheckingForUpdates.h"

#include "UserServices.h"
#include "zelk_Dialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>

win_CheckingForUpdates::win_CheckingForUpdates(zelk_AppUpdateChecker* checker, const QString& displayName,
                                               const QPixmap& icon, const QString& address, bool reportUpToDate,
                                               UpdateAvailable onUpdateAvailable, QWidget* parent)
    : QDialog(parent),
      m_checker(checker),
      m_address(address),
      m_reportUpToDate(reportUpToDate),
      m_onUpdateAvailable(std::move(onUpdateAvailable)) {
  setObjectName(QStringLiteral("win_CheckingForUpdates"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Check For Updates"));
  auto* row = new QHBoxLayout(this);
  auto* iconLabel = new QLabel(this);
  iconLabel->setPixmap(icon);
  iconLabel->setFixedSize(128, 128);
  iconLabel->setScaledContents(true);
  row->addWidget(iconLabel);
  auto* column = new QVBoxLayout;
  auto* name = new QLabel(displayName, this);
  QFont bold = name->font();
  bold.setBold(true);
  name->setFont(bold);
  column->addWidget(name);
  l_Info = new QLabel(QStringLiteral("Checking for newer version..."), this);
  column->addWidget(l_Info);
  ProgressWheel = new QProgressBar(this);
  ProgressWheel->setRange(0, 0);  // busy, no end known
  column->addWidget(ProgressWheel);
  column->addStretch();
  row->addLayout(column);
}

win_CheckingForUpdates::~win_CheckingForUpdates() {
  if (m_busy && m_checker) m_checker->Cancel();
}

QString win_CheckingForUpdates::InfoText() const { return l_Info->text(); }

void win_CheckingForUpdates::Begin() {
  show();
  // Set before Start, because a check that cannot start reaches Finished inside that call; set
  // afterwards, it would stay true and closing would still ask.
  m_busy = true;
  // The checker may answer after the window is gone; the guarded pointer then makes the callback
  // do nothing.
  QPointer<win_CheckingForUpdates> self(this);
  const auto started = m_checker->Start(m_address, [self](const zelk_AppUpdateCheck::Result& result) {
    if (self) self->Finished(result);
  });
  if (started == zelk_AppUpdateChecker::kBadAddress || started == zelk_AppUpdateChecker::kAlreadyRunning) {
    m_busy = false;
    close();
    ShowMessage(QStringLiteral("Internal error checking for updates (2)."));
  }
  // kCannotStart has already been reported through Finished.
}

void win_CheckingForUpdates::Finished(const zelk_AppUpdateCheck::Result& result) {
  using zelk_AppUpdateCheck::eOutcome;
  // Cleared first so that close() passes ConfirmClose without a question. WA_DeleteOnClose deletes
  // through the event loop, so the members read below still exist.
  m_busy = false;
  close();
  // With m_reportUpToDate false an up-to-date result is silent, but a failure still shows its
  // message.
  if (result.outcome == eOutcome::kUpdateAvailable) {
    if (m_onUpdateAvailable) m_onUpdateAvailable(result);
  } else if (result.outcome != eOutcome::kUpToDate || m_reportUpToDate) {
    ShowMessage(zelk_AppUpdateCheck::MessageFor(result.outcome));
  }
}

bool win_CheckingForUpdates::ConfirmClose() {
  if (!m_busy) return true;
  zelk_Dialog ask(zelk_Dialog::kIconCaution, QStringLiteral("Are you sure you want to cancel the check for updates?"),
                  QStringLiteral("It is highly recommended that you use the latest version of the application."));
  ask.SetButtons(QStringLiteral("Cancel Check"), QStringLiteral("Keep Checking"), QString());
  ask.SetParent(this);
  if (ask.ShowModalForButton() != zelk_Dialog::kActionButton) return false;
  // With m_busy cleared, the second pass from QDialog::closeEvent through reject() does not ask
  // again, and the destructor does not cancel a second time.
  m_busy = false;
  if (m_checker) m_checker->Cancel();
  return true;
}

void win_CheckingForUpdates::closeEvent(QCloseEvent* event) {
  if (!ConfirmClose()) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void win_CheckingForUpdates::reject() {
  if (ConfirmClose()) QDialog::reject();
}
