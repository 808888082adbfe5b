#pragma once
// Versions of the application and the version data an update server
// publishes.
//
// The version data is one JSON object (UTF-8):
//   "VersionInfoVersion": 1                         (required; another number: this program is too old to read it)
//   "LatestReleaseVersionInfo": {version}           (required)
//   "LatestPrereleaseVersionInfo": {version}        (optional, the other three)
//   "LatestCriticalReleaseVersionInfo": {version}
//   "LatestCriticalPrereleaseVersionInfo": {version}
//   "DownloadURL", "ProductURL", "ReleaseNotesURL": text (optional)
// where {version} is {"Major": n, "Minor": n, "Bug": n, "StageCodeLetter":
// "d" | "a" | "b" (absent for a final release), "Nonrelease": n (optional)},
// every n a whole number from 0 up.
//
// Whether an address the data offers may be used is not decided here (see
// zelk_AppUpdateCheck::IsSafeAddress).

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>
#include <stdexcept>

// Version data that cannot be read. kMissing: a required value is absent;
// kMalformed: a value has the wrong form, or the bytes are no JSON object.
class zelk_VersionDataException : public std::runtime_error {
 public:
  enum eKind { kMalformed, kMissing, kUnexpectedVersion };
  zelk_VersionDataException(eKind kind, const QString& what) : std::runtime_error(what.toStdString()), m_kind(kind) {}
  eKind Kind() const { return m_kind; }

 private:
  eKind m_kind;
};

// "VersionInfoVersion" is a number other than 1: the data is in a format
// newer than this program.
class zelk_UnexpectedVersionDataVersionException final : public zelk_VersionDataException {
 public:
  explicit zelk_UnexpectedVersionDataVersionException(const QString& what)
      : zelk_VersionDataException(kUnexpectedVersion, what) {}
};

class zelk_AppVersionInfo {
 public:
  enum eStageCode { kDevelopment = 0, kAlpha = 1, kBeta = 2, kFinal = 3 };
  // CompareTo's answers.
  enum eComparison { kCompareFailed = 0, kNewer = 1, kOlder = 2, kEqual = 3 };

  zelk_AppVersionInfo(int major, int minor, int bug, int stageCode = kFinal, int nonrelease = 0)
      : Major(major), Minor(minor), Bug(bug), StageCode(stageCode), Nonrelease(nonrelease) {}
  // Throws zelk_VersionDataException.
  explicit zelk_AppVersionInfo(const QJsonObject& json);

  // This program's own version.
  static zelk_AppVersionInfo RunningAppVersionInfo();

  bool IsPrerelease() const { return StageCode != kFinal; }
  // "2.0.0"; a pre-release adds its stage letter and number: "2.1.0b3".
  QString VersionString() const;
  // Whether this version is newer than other (kNewer), older, equal, or
  // cannot be compared (a stage code outside 0-3 or a negative number on
  // either side). A missing other counts as older, so this one is newer.
  // Major, minor and bug decide first; then a final release is newer than
  // any pre-release of the same numbers, and pre-releases compare by stage
  // and then by their number.
  int CompareTo(const zelk_AppVersionInfo* other) const;
  bool IsNewerThan(const zelk_AppVersionInfo* other) const { return CompareTo(other) == kNewer; }

  int Major = 0;
  int Minor = 0;
  int Bug = 0;
  int StageCode = kFinal;
  int Nonrelease = 0;

 private:
  bool IsComparable() const;
};

class zelk_LatestAppVersionInfo {
 public:
  // Throws zelk_VersionDataException (zelk_UnexpectedVersionDataVersionException
  // for a format other than 1).
  explicit zelk_LatestAppVersionInfo(const QByteArray& bytes);

  std::optional<zelk_AppVersionInfo> LatestRelease;
  std::optional<zelk_AppVersionInfo> LatestPrerelease;
  std::optional<zelk_AppVersionInfo> LatestCriticalRelease;
  std::optional<zelk_AppVersionInfo> LatestCriticalPrerelease;
  QString DownloadURL;
  QString ProductURL;
  QString ReleaseNotesURL;

  // Version data is small; a body beyond this is not version data.
  static constexpr qint64 kMaxBytes = 64 * 1024;
};
