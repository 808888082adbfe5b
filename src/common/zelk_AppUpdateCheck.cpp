/*
 * Turns a server's answer into an outcome and runs one check around it. Start makes the fetcher on
 * first use and hands it a callback; when the answer arrives, the callback lowers the running
 * flag, evaluates the bytes against the running version, saves the status file and only then
 * reports. Evaluate maps the parser's exceptions to outcomes, so unreadable version data ends as
 * an ordinary failed check. Start, the callback and Cancel share the running flag, which keeps a
 * second check from starting.
 */
#include "zelk_AppUpdateCheck.h"

namespace zelk_AppUpdateCheck {

QString MessageFor(eOutcome outcome) {
  switch (outcome) {
    case eOutcome::kUpdateAvailable: return {};
    case eOutcome::kUpToDate: return QStringLiteral("Application is up to date.");
    case eOutcome::kNoConnection:
      return QStringLiteral("Unable to connect and get update info. Please check our website for the latest version.");
    case eOutcome::kNotFound:
      return QStringLiteral(
          "Failed to find requested app update info. Please check our website for the latest version.");
    case eOutcome::kTooOld:
      return QStringLiteral(
          "Application is too old. Please check our website for the latest version as soon as possible.");
    case eOutcome::kUnexpectedContents:
      return QStringLiteral("Unexpected update info contents. Please check our website for the latest version.");
    case eOutcome::kMissingInfo:
      return QStringLiteral("Missing needed update info. Please check our website for the latest version.");
    case eOutcome::kInternalError:
      return QStringLiteral("Internal error checking for updates. Please check our website for the latest version.");
  }
  // Reached only with a value outside the enumeration. The switch has no default, so a compiler
  // can warn when a new outcome has no message.
  return {};
}

bool IsSuccess(eOutcome outcome) { return outcome == eOutcome::kUpdateAvailable || outcome == eOutcome::kUpToDate; }

bool IsSafeAddress(const QString& address) {
  if (!address.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) return false;
  const QUrl url(address, QUrl::StrictMode);
  return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

bool EnablesCheck(const QString& address) { return IsSafeAddress(address) && address == address.toLower(); }

std::optional<Applicable> ProcessLatestAppVersionInfo(const zelk_LatestAppVersionInfo& latest,
                                                      const zelk_AppVersionInfo& running) {
  std::optional<Applicable> best;
  // Offers one candidate to the running best. An absent candidate, or one that is not newer than
  // the running version, changes nothing, not even the critical flag.
  auto consider = [&](const std::optional<zelk_AppVersionInfo>& candidate, bool critical) {
    if (!candidate || !candidate->IsNewerThan(&running)) return;
    // The flag is carried over when a newer candidate takes the place. Running 1.0.0b1 with
    // critical release 1.1.0 and pre-release 1.2.0b1 gives 1.2.0b1, still marked critical.
    if (!best || candidate->IsNewerThan(&best->newest)) best = Applicable{*candidate, best && best->critical};
    // Set even when the critical version is not the newest: running 1.0.0 with release 1.2.0 and
    // critical 1.1.0 gives 1.2.0 marked critical. best is filled here, because a candidate that
    // passed the first test either became best or met one.
    if (critical) best->critical = true;
  };
  consider(latest.LatestRelease, false);
  consider(latest.LatestCriticalRelease, true);
  if (running.IsPrerelease()) {
    consider(latest.LatestPrerelease, false);
    consider(latest.LatestCriticalPrerelease, true);
  }
  return best;
}

Result Evaluate(const zelk_UpdateFetchResult& fetched, const zelk_AppVersionInfo& running) {
  Result result;
  switch (fetched.kind) {
    case zelk_UpdateFetchResult::kConnectionFailed: result.outcome = eOutcome::kNoConnection; return result;
    case zelk_UpdateFetchResult::kTooLarge: result.outcome = eOutcome::kUnexpectedContents; return result;
    case zelk_UpdateFetchResult::kReceived: break;
  }
  // Tested before parsing, so the body of an error page is never read as version data.
  if (fetched.httpStatus != 200) {
    result.outcome = eOutcome::kNotFound;
    return result;
  }
  try {
    const zelk_LatestAppVersionInfo latest(fetched.body);
    // Copied before the comparison, so an up-to-date result carries the addresses too. When the
    // constructor throws, they stay empty.
    result.downloadURL = latest.DownloadURL;
    result.productURL = latest.ProductURL;
    result.releaseNotesURL = latest.ReleaseNotesURL;
    if (const auto applicable = ProcessLatestAppVersionInfo(latest, running)) {
      result.outcome = eOutcome::kUpdateAvailable;
      result.newest = applicable->newest;
      result.critical = applicable->critical;
    } else {
      result.outcome = eOutcome::kUpToDate;
    }
  } catch (const zelk_VersionDataException& e) {
    switch (e.Kind()) {
      case zelk_VersionDataException::kUnexpectedVersion: result.outcome = eOutcome::kTooOld; break;
      case zelk_VersionDataException::kMissing: result.outcome = eOutcome::kMissingInfo; break;
      case zelk_VersionDataException::kMalformed: result.outcome = eOutcome::kUnexpectedContents; break;
    }
  }
  return result;
}

}  // namespace zelk_AppUpdateCheck

zelk_AppUpdateChecker::zelk_AppUpdateChecker(QString statusPath, zelk_AppVersionInfo running, FetcherFactory factory,
                                             Clock clock)
    : m_statusPath(std::move(statusPath)),
      m_runningVersion(running),
      m_factory(std::move(factory)),
      m_clock(std::move(clock)),
      m_status(zelk_LastCheckForAppUpdateInfo::CreateOrLoad(m_statusPath)) {}

// The callback given to the fetcher captures this, so a running request has to be aborted before
// the members go away.
zelk_AppUpdateChecker::~zelk_AppUpdateChecker() { Cancel(); }

zelk_AppUpdateChecker::eStart zelk_AppUpdateChecker::Start(const QString& address, Finished finished) {
  using namespace zelk_AppUpdateCheck;
  if (m_running) return kAlreadyRunning;
  if (!IsSafeAddress(address)) return kBadAddress;
  if (!m_fetcher && m_factory) m_fetcher = m_factory();
  // Raised before Fetch, so the flag already stands when the callback lowers it.
  m_running = true;
  const bool started = m_fetcher && m_fetcher->Fetch(QUrl(address, QUrl::StrictMode),
                                                     [this, finished](const zelk_UpdateFetchResult& fetched) {
                                                       // Lowered first, so IsRunning is already false when
                                                       // finished is called, and the status is already
                                                       // saved by then.
                                                       m_running = false;
                                                       const Result result = Evaluate(fetched, m_runningVersion);
                                                       Record(result);
                                                       if (finished) finished(result);
                                                     });
  if (started) return kStarted;
  // A refused Fetch never runs its callback, so the failure is recorded and reported here;
  // finished then runs before Start returns. Having no factory, or one that gives null, ends here
  // too.
  m_running = false;
  Result result;
  result.outcome = eOutcome::kInternalError;
  Record(result);
  if (finished) finished(result);
  return kCannotStart;
}

void zelk_AppUpdateChecker::Cancel() {
  // The fetcher is kept after the abort and serves the next Start.
  if (m_running && m_fetcher) m_fetcher->Abort();
  m_running = false;
}

void zelk_AppUpdateChecker::Record(const zelk_AppUpdateCheck::Result& result) {
  if (zelk_AppUpdateCheck::IsSuccess(result.outcome))
    m_status.ProcessSuccessfulCheck(Now());
  else
    m_status.ProcessFailedCheck(Now());
  m_status.Save(m_statusPath);
}
