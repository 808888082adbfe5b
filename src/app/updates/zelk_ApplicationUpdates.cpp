// The update check of the application layer: switched on by an update
// address, scheduled by an 8-hour timer and the frequency preference, shown
// in the checking window and the available-update window.

#include "zelk_Application.h"

#include "TextUtil.h"
#include "UserServices.h"
#include "win_AskCheckForAppUpates.h"
#include "win_AvailableAppUpdateDetails.h"
#include "win_CheckingForUpdates.h"
#include "zelk_NetworkUpdateFetcher.h"
#include "zelk_Preferences.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QStandardPaths>
#include <QTimer>

namespace {

const QString kFrequencyKey = QStringLiteral("CheckForAppUpdatesFrequency");

QPixmap ApplicationIcon128() { return QApplication::windowIcon().pixmap(128, 128); }

}  // namespace

std::unique_ptr<zelk_UpdateFetcher> zelk_Application::CreateUpdateFetcher() {
  return std::make_unique<zelk_NetworkUpdateFetcher>();
}

win_CheckingForUpdates* zelk_Application::CheckingForUpdatesWindow() const { return m_checkingWindow; }

win_AvailableAppUpdateDetails* zelk_Application::AvailableAppUpdateWindow() const { return m_availableWindow; }

// The status file lies in the folder the preferences give or, without preferences, in one named
// pAppIdentifier under the generic data location. An empty result means that no folder could be
// had.
QString zelk_Application::AppUpdatesStatusFilePath() const {
  QString folder;
  if (pPrefs) {
    folder = pPrefs->GetUserAppSupportSubFolderFolderItem(pAppIdentifier, zelk_Preferences::eOperationType::Writing);
  } else {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // mkpath also succeeds when the folder already exists, so only a failure to create it leaves
    // the path empty here.
    if (!data.isEmpty() && QDir().mkpath(QDir(data).filePath(pAppIdentifier)))
      folder = QDir(data).filePath(pAppIdentifier);
  }
  return folder.isEmpty() ? QString()
                          : QDir(folder).filePath(QString::fromLatin1(zelk_LastCheckForAppUpdateInfo::kFileName));
}

void zelk_Application::SetupCheckForAppUpdates() {
  const QString address = ProvideCheckForUpdatesURL();
  // Leaves pAppUpdateChecker null, which the checking methods below take as the sign that checking
  // is switched off.
  if (!zelk_AppUpdateCheck::EnablesCheck(address)) return;
  pCheckForAppUpdatesURL = address;
  pAppUpdateChecker = std::make_unique<zelk_AppUpdateChecker>(AppUpdatesStatusFilePath(), RunningAppVersionInfo(),
                                                              [this] { return CreateUpdateFetcher(); });
  pCheckForAppUpdatesNeededTimer = std::make_unique<QTimer>();
  pCheckForAppUpdatesNeededTimer->setInterval(zelk_AppUpdateCheck::kTimerIntervalMs);
  connect(pCheckForAppUpdatesNeededTimer.get(), &QTimer::timeout, this,
          &zelk_Application::CheckIfNeedCheckForAppUpdates);
  // The first timeout comes one full interval after this, so setting up does not itself start a
  // check.
  pCheckForAppUpdatesNeededTimer->start();
}

void zelk_Application::CheckAndAskForCheckForAppUpdatesPreference() {
  if (!pAppUpdateChecker || !pPrefs) return;
  const QString current = pPrefs->GetStringPref(kFrequencyKey);
  const bool known =
      std::any_of(CheckForUpdatesContainer::Frequencies().begin(), CheckForUpdatesContainer::Frequencies().end(),
                  [&](const QString& f) { return Text::Equals(f, current); });
  const bool prerelease = AppIsPrereleaseVersion();
  // Goes on to ask when the stored value is none of the four, or when a pre-release build has
  // something other than Daily. A stored Weekly returns here in a release build but leads to the
  // question in a pre-release one.
  if (known && !(prerelease && !Text::Equals(current, QStringLiteral("Daily")))) return;
  const QString chosen = win_AskCheckForAppUpates::Ask(pAppDisplayName, prerelease, current);
  // Nothing is stored when the window was closed without OK, so a later timer run can ask again.
  if (chosen.isEmpty()) return;
  pPrefs->SetStringPref(kFrequencyKey, chosen);
  pPrefs->Save();
}

void zelk_Application::CheckIfNeedCheckForAppUpdates() {
  if (!pAppUpdateChecker || pOtherInstanceIsRunning) return;
  CheckAndAskForCheckForAppUpdatesPreference();
  // Read after the question, which may just have changed it.
  const QString frequency = pPrefs ? pPrefs->GetStringPref(kFrequencyKey) : QString();
  if (pAppUpdateChecker->NeedsToCheck(frequency)) CheckForAppUpdates(false);
}

void zelk_Application::CheckForAppUpdates(bool userInitiated) {
  if (!pAppUpdateChecker) {
    // A scheduled call without a checker ends silently; a person's request gets a message.
    if (userInitiated) ShowMessage(QStringLiteral("Internal error checking for updates (1)."));
    return;
  }
  // A request during a running check starts no second one and brings the open window forward.
  if (m_checkingWindow && m_checkingWindow->IsBusy()) {
    BringForward(m_checkingWindow);
    return;
  }
  if (!zelk_AppUpdateCheck::IsSafeAddress(pCheckForAppUpdatesURL)) {
    ShowMessage(QStringLiteral("Internal error checking for updates (2)."));
    return;
  }
  auto* window = new win_CheckingForUpdates(
      pAppUpdateChecker.get(), pAppDisplayName, ApplicationIcon128(), pCheckForAppUpdatesURL, userInitiated,
      [this](const zelk_AppUpdateCheck::Result& result) { ShowAppUpdatesAvailableWindow(result); });
  // Recorded before Begin, because Begin can already handle a failed start and show its message
  // before it returns.
  m_checkingWindow = window;
  window->Begin();
}

// Deleting the old window bypasses its closeEvent, so replacing it does not ask whether to skip.
// The new one has no parent and deletes itself when closed.
void zelk_Application::ShowAppUpdatesAvailableWindow(const zelk_AppUpdateCheck::Result& result) {
  // A newer answer replaces a details window still open.
  delete m_availableWindow;
  auto* window = new win_AvailableAppUpdateDetails(pAppDisplayName, ApplicationIcon128(), result);
  m_availableWindow = window;
  BringForward(window);
}
