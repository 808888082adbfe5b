#pragma once
// When the update check last ran, and whether it is due again. Kept in the
// status file "CheckForAppUpdatesStatus.txt" in the application's folder of
// the user's application-support folder, as one JSON object:
//   {"LastAppUpdateCheckAttempt": s, "LastSuccessfulAppUpdateCheck": s,
//    "ConsecutiveAppUpdateCheckFailures": n}
// with times in whole seconds since 1970 (0: never).

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

class zelk_LastCheckForAppUpdateInfo {
 public:
  static constexpr const char* kFileName = "CheckForAppUpdatesStatus.txt";
  // The schedule's seconds between successful checks.
  static constexpr qint64 kDailySeconds = 86400;
  static constexpr qint64 kWeeklySeconds = 604800;
  static constexpr qint64 kMonthlySeconds = 2592000;

  // The status a file's text holds, or nothing when the text is not a good
  // status (see IsGood).
  static std::optional<zelk_LastCheckForAppUpdateInfo> FromJsonString(const QByteArray& text);
  QByteArray BuildJsonString() const;

  bool HasNeverChecked() const { return LastSuccessfulAppUpdateCheck == 0; }
  // Times from 0 up; the failure count fits 32 bits unsigned.
  bool IsGood() const;
  // Whether a scheduled check is due at now for the frequency preference
  // ("Daily", "Weekly", "Monthly", "Never", letter case aside). "Never" and
  // any other text mean no check, whether or not a check ever ran. Otherwise
  // a check is due once the period has passed since the last successful
  // check, at once when there was none, and at once when that time lies
  // ahead of now (the clock was set back), so a wrong clock never stops the
  // checks for good.
  bool NeedsToCheck(const QString& frequency, const QDateTime& now) const;
  void ProcessFailedCheck(const QDateTime& now);
  void ProcessSuccessfulCheck(const QDateTime& now);

  // The file: reading gives nothing for a missing, oversized or bad file;
  // writing goes through QSaveFile, so a failed write keeps the old file.
  static std::optional<zelk_LastCheckForAppUpdateInfo> Load(const QString& path);
  bool Save(const QString& path) const;
  // The status in the file, or, when there is no good one, a new status
  // (never checked) that is written in its place.
  static zelk_LastCheckForAppUpdateInfo CreateOrLoad(const QString& path);

  qint64 LastAppUpdateCheckAttempt = 0;
  qint64 LastSuccessfulAppUpdateCheck = 0;
  qint64 ConsecutiveAppUpdateCheckFailures = 0;
};
