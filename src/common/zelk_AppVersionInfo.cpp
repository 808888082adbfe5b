/*
 * Reads published version data from JSON and orders versions. The constructor for the whole data
 * checks size, JSON form and format number, then builds each version through the JSON constructor
 * of the version class; small helpers fetch single values and throw with a kind that tells an
 * absent value from a malformed one. The first problem ends the reading, so a caller gets either
 * complete data or an exception. Comparison answers with a code instead of throwing, since
 * versions can also be built from plain numbers that were never checked.
 */
#include "zelk_AppVersionInfo.h"

#include "AppInfo.h"

#include <QJsonDocument>
#include <QJsonValue>

#include <cmath>
#include <limits>

namespace {

using Ex = zelk_VersionDataException;

// A whole number from 0 up that fits an int; JSON numbers arrive as doubles.
int WholeNumber(const QJsonValue& value, const char* key) {
  if (!value.isDouble()) throw Ex(Ex::kMalformed, QStringLiteral("%1 is not a number").arg(QLatin1String(key)));
  const double d = value.toDouble();
  // The range is tested before the cast, because converting a double that does not fit an int is
  // undefined. 3.0 passes as 3; 2.5 and -1 are refused.
  if (!std::isfinite(d) || d < 0 || d > std::numeric_limits<int>::max() || std::floor(d) != d)
    throw Ex(Ex::kMalformed, QStringLiteral("%1 is not a whole number from 0 up").arg(QLatin1String(key)));
  return int(d);
}

int Required(const QJsonObject& json, const char* key) {
  const QJsonValue value = json.value(QLatin1String(key));
  if (value.isUndefined()) throw Ex(Ex::kMissing, QStringLiteral("%1 is missing").arg(QLatin1String(key)));
  return WholeNumber(value, key);
}

std::optional<zelk_AppVersionInfo> OptionalVersion(const QJsonObject& json, const char* key, bool required) {
  const QJsonValue value = json.value(QLatin1String(key));
  // JSON null counts as absent only for an optional version; for a required one it falls through
  // to "not an object" and is malformed, not missing.
  if (value.isUndefined() || (!required && value.isNull())) {
    if (required) throw Ex(Ex::kMissing, QStringLiteral("%1 is missing").arg(QLatin1String(key)));
    return std::nullopt;
  }
  if (!value.isObject()) throw Ex(Ex::kMalformed, QStringLiteral("%1 is not an object").arg(QLatin1String(key)));
  return zelk_AppVersionInfo(value.toObject());
}

QString OptionalText(const QJsonObject& json, const char* key) {
  const QJsonValue value = json.value(QLatin1String(key));
  if (value.isUndefined() || value.isNull()) return {};
  if (!value.isString()) throw Ex(Ex::kMalformed, QStringLiteral("%1 is not text").arg(QLatin1String(key)));
  return value.toString().trimmed();
}

}  // namespace

// Major, Minor and Bug are read in the order the class declares them, so with several absent the
// exception names the first.
zelk_AppVersionInfo::zelk_AppVersionInfo(const QJsonObject& json)
    : Major(Required(json, "Major")), Minor(Required(json, "Minor")), Bug(Required(json, "Bug")) {
  const QJsonValue letter = json.value(QLatin1String("StageCodeLetter"));
  if (letter.isUndefined()) {
    StageCode = kFinal;
  } else {
    // Only an absent key means a final release. A value that is not text, null included, matches
    // none of the letters and is malformed.
    const QString text = letter.isString() ? letter.toString() : QString();
    if (text.compare(QLatin1String("d"), Qt::CaseInsensitive) == 0)
      StageCode = kDevelopment;
    else if (text.compare(QLatin1String("a"), Qt::CaseInsensitive) == 0)
      StageCode = kAlpha;
    else if (text.compare(QLatin1String("b"), Qt::CaseInsensitive) == 0)
      StageCode = kBeta;
    else
      throw Ex(Ex::kMalformed, QStringLiteral("StageCodeLetter is none of d, a, b"));
  }
  const QJsonValue nonrelease = json.value(QLatin1String("Nonrelease"));
  Nonrelease = nonrelease.isUndefined() ? 0 : WholeNumber(nonrelease, "Nonrelease");
}

zelk_AppVersionInfo zelk_AppVersionInfo::RunningAppVersionInfo() {
  return zelk_AppVersionInfo(AppInfo::kMajor, AppInfo::kMinor, AppInfo::kBug, AppInfo::kStageCode,
                             AppInfo::kNonRelease);
}

QString zelk_AppVersionInfo::VersionString() const {
  QString text = QStringLiteral("%1.%2.%3").arg(Major).arg(Minor).arg(Bug);
  if (IsPrerelease()) {
    // Indexed by stage code, so the order must follow kDevelopment, kAlpha, kBeta. A code outside
    // 0-2 shows "?" instead of reading past the array.
    static const char letters[] = {'d', 'a', 'b'};
    const QChar letter = StageCode >= 0 && StageCode < 3 ? QLatin1Char(letters[StageCode]) : QLatin1Char('?');
    text += letter + QString::number(Nonrelease);
  }
  return text;
}

bool zelk_AppVersionInfo::IsComparable() const {
  return StageCode >= kDevelopment && StageCode <= kFinal && Major >= 0 && Minor >= 0 && Bug >= 0 && Nonrelease >= 0;
}

int zelk_AppVersionInfo::CompareTo(const zelk_AppVersionInfo* other) const {
  // Comes before the comparability test, so even a version with invalid numbers is newer than a
  // missing one.
  if (!other) return kNewer;
  // kCompareFailed is not kNewer, so IsNewerThan is false and an update check never offers or
  // replaces anything on such a comparison.
  if (!IsComparable() || !other->IsComparable()) return kCompareFailed;
  auto order = [](int mine, int theirs) { return mine > theirs ? kNewer : mine < theirs ? kOlder : kEqual; };
  if (Major != other->Major) return order(Major, other->Major);
  if (Minor != other->Minor) return order(Minor, other->Minor);
  if (Bug != other->Bug) return order(Bug, other->Bug);
  // With equal numbers, being final outweighs the stage details: 2.1.0b3 is older than 2.1.0.
  if (IsPrerelease() != other->IsPrerelease()) return IsPrerelease() ? kOlder : kNewer;
  // Two final releases with the same three numbers are equal whatever their Nonrelease values.
  if (!IsPrerelease()) return kEqual;
  // The stage outweighs the number: 2.1.0a9 is older than 2.1.0b1. This relies on the stage codes
  // rising from development to beta.
  if (StageCode != other->StageCode) return order(StageCode, other->StageCode);
  return order(Nonrelease, other->Nonrelease);
}

zelk_LatestAppVersionInfo::zelk_LatestAppVersionInfo(const QByteArray& bytes) {
  // Checked before parsing, so an oversized body costs no parsing work. Exactly 65536 bytes are
  // still accepted.
  if (bytes.size() > kMaxBytes) throw Ex(Ex::kMalformed, QStringLiteral("too large"));
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);  // UTF-8; bad sequences are errors
  if (error.error != QJsonParseError::NoError || !document.isObject())
    throw Ex(Ex::kMalformed, QStringLiteral("not a JSON object"));
  const QJsonObject json = document.object();
  // The format number first: a newer format may have changed everything else.
  const QJsonValue format = json.value(QLatin1String("VersionInfoVersion"));
  if (format.isUndefined()) throw Ex(Ex::kMissing, QStringLiteral("VersionInfoVersion is missing"));
  if (!format.isDouble()) throw Ex(Ex::kMalformed, QStringLiteral("VersionInfoVersion is not a number"));
  // Any other number lands here, 0 and 1.5 as well as 2, and an update check reports it as the
  // program being too old.
  if (format.toDouble() != 1)
    throw zelk_UnexpectedVersionDataVersionException(QStringLiteral("VersionInfoVersion is not 1"));
  // Optional parts are only optional in being absent or null: a malformed one throws and the whole
  // data is refused, even when the release itself was readable.
  LatestRelease = OptionalVersion(json, "LatestReleaseVersionInfo", true);
  LatestPrerelease = OptionalVersion(json, "LatestPrereleaseVersionInfo", false);
  LatestCriticalRelease = OptionalVersion(json, "LatestCriticalReleaseVersionInfo", false);
  LatestCriticalPrerelease = OptionalVersion(json, "LatestCriticalPrereleaseVersionInfo", false);
  DownloadURL = OptionalText(json, "DownloadURL");
  ProductURL = OptionalText(json, "ProductURL");
  ReleaseNotesURL = OptionalText(json, "ReleaseNotesURL");
}
