#pragma once
// The update check without windows or network: what an address must look
// like, how a server's answer becomes an outcome and a message, and one
// check run from start to the rewritten status file. The bytes come from a
// zelk_UpdateFetcher: the application's fetcher speaks HTTPS, tests hand in
// bodies, statuses and failures of their own.
//
// The check only reads the version data and, at most, offers addresses to
// the browser; it never downloads or runs anything itself. Every address it
// uses or offers must be an https address with a host.

#include "zelk_AppVersionInfo.h"
#include "zelk_LastCheckForAppUpdateInfo.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

// What a fetch brought back.
struct zelk_UpdateFetchResult {
  enum eKind {
    kReceived,          // an answer: httpStatus and body
    kConnectionFailed,  // no answer: no connection, a TLS failure, a timeout, a redirect to a weaker scheme
    kTooLarge,          // the body grew beyond kMaxBodyBytes and the transfer was stopped
  };
  eKind kind = kConnectionFailed;
  int httpStatus = 0;
  QByteArray body;
};

// Sends one GET request at a time.
class zelk_UpdateFetcher {
 public:
  using Done = std::function<void(const zelk_UpdateFetchResult&)>;
  static constexpr int kTimeoutMs = 30000;
  static constexpr qint64 kMaxBodyBytes = zelk_LatestAppVersionInfo::kMaxBytes;

  virtual ~zelk_UpdateFetcher() = default;
  // Starts the request; done runs once, later, from the event loop. False
  // when the request could not be started (done never runs then).
  virtual bool Fetch(const QUrl& url, Done done) = 0;
  // Stops a running request; its done never runs.
  virtual void Abort() = 0;
};

namespace zelk_AppUpdateCheck {

// The scheduled check's timer period: 8 hours.
inline constexpr int kTimerIntervalMs = 28800000;

enum class eOutcome {
  kUpdateAvailable,
  kUpToDate,
  kNoConnection,
  kNotFound,  // an answer with an HTTP status other than 200
  kTooOld,    // the data's format is newer than this program
  kUnexpectedContents,
  kMissingInfo,
  kInternalError,  // the request could not be started
};

// The message a person sees; empty for kUpdateAvailable, which opens the
// details window instead.
QString MessageFor(eOutcome outcome);
// Whether the outcome counts as a successful check.
bool IsSuccess(eOutcome outcome);

// An https address with a host ("https://" letter case aside): the only
// kind the check fetches or offers.
bool IsSafeAddress(const QString& address);
// The address that switches the check on: a safe address written entirely
// in lower case.
bool EnablesCheck(const QString& address);

struct Applicable {
  zelk_AppVersionInfo newest;
  bool critical = false;  // a critical update is newer than the running version
};
// The newest published version that is newer than running: the release and
// the critical release, and for a pre-release build also the pre-release
// and the critical pre-release. Nothing when none is newer.
std::optional<Applicable> ProcessLatestAppVersionInfo(const zelk_LatestAppVersionInfo& latest,
                                                      const zelk_AppVersionInfo& running);

struct Result {
  eOutcome outcome = eOutcome::kInternalError;
  std::optional<zelk_AppVersionInfo> newest;  // kUpdateAvailable only
  bool critical = false;
  QString downloadURL;  // as published; the window decides whether it may be offered
  QString productURL;
  QString releaseNotesURL;
};
Result Evaluate(const zelk_UpdateFetchResult& fetched, const zelk_AppVersionInfo& running);

}  // namespace zelk_AppUpdateCheck

// One check at a time: fetch, evaluate, record the outcome in the status
// file, report. The fetcher is made only when a check starts.
class zelk_AppUpdateChecker {
 public:
  using FetcherFactory = std::function<std::unique_ptr<zelk_UpdateFetcher>()>;
  using Clock = std::function<QDateTime()>;
  using Finished = std::function<void(const zelk_AppUpdateCheck::Result&)>;
  enum eStart {
    kStarted,
    kAlreadyRunning,  // nothing happens
    kBadAddress,      // not a safe address: nothing is fetched or recorded
    kCannotStart,     // recorded as a failed check and reported through Finished as kInternalError
  };

  // Reads the status file at statusPath, writing a new one when there is no
  // good one. An empty clock is the system clock.
  zelk_AppUpdateChecker(QString statusPath, zelk_AppVersionInfo running, FetcherFactory factory, Clock clock = {});
  ~zelk_AppUpdateChecker();

  bool NeedsToCheck(const QString& frequency) const { return m_status.NeedsToCheck(frequency, Now()); }
  eStart Start(const QString& address, Finished finished);
  // Stops a running check; nothing is recorded or reported.
  void Cancel();
  bool IsRunning() const { return m_running; }

  const zelk_LastCheckForAppUpdateInfo& Status() const { return m_status; }
  const zelk_AppVersionInfo& Running() const { return m_runningVersion; }
  QString StatusPath() const { return m_statusPath; }

 private:
  void Record(const zelk_AppUpdateCheck::Result& result);
  QDateTime Now() const { return m_clock ? m_clock() : QDateTime::currentDateTimeUtc(); }

  QString m_statusPath;
  zelk_AppVersionInfo m_runningVersion;
  FetcherFactory m_factory;
  Clock m_clock;
  zelk_LastCheckForAppUpdateInfo m_status;
  std::unique_ptr<zelk_UpdateFetcher> m_fetcher;
  bool m_running = false;
};
