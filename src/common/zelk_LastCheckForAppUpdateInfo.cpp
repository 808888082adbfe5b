/*
 * Keeps the record of update checks and decides when the next one is due. CreateOrLoad goes
 * through Load and FromJsonString, and a record that fails any test on the way is replaced by a
 * fresh one. NeedsToCheck only reads the members, while ProcessFailedCheck and
 * ProcessSuccessfulCheck change them in memory alone, so Save must follow for the result to
 * outlast the object.
 */
#include "zelk_LastCheckForAppUpdateInfo.h"

#include "zelk_WholeFile.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <limits>

namespace {

constexpr qint64 kMaxFailures = std::numeric_limits<quint32>::max();
// The status file holds three numbers; anything much larger is not ours.
constexpr qint64 kMaxFileSize = 4096;

// A whole number from 0 up that a double holds exactly.
std::optional<qint64> WholeNumber(const QJsonValue& value) {
  // An absent key gives an undefined value, so it fails here just as quoted text such as "5" does.
  if (!value.isDouble()) return std::nullopt;
  const double d = value.toDouble();
  // The range is tested before the cast because converting an out-of-range double to an integer is
  // undefined. 3.0 passes, 1.5 and -1 do not.
  if (!std::isfinite(d) || d < 0 || d > 9007199254740992.0 || std::floor(d) != d) return std::nullopt;
  return qint64(d);
}

}  // namespace

std::optional<zelk_LastCheckForAppUpdateInfo> zelk_LastCheckForAppUpdateInfo::FromJsonString(const QByteArray& text) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(text, &error);
  if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
  const QJsonObject json = document.object();
  const auto attempt = WholeNumber(json.value(QLatin1String("LastAppUpdateCheckAttempt")));
  const auto success = WholeNumber(json.value(QLatin1String("LastSuccessfulAppUpdateCheck")));
  const auto failures = WholeNumber(json.value(QLatin1String("ConsecutiveAppUpdateCheckFailures")));
  // These test presence, not value, so a stored 0 is accepted.
  if (!attempt || !success || !failures) return std::nullopt;
  zelk_LastCheckForAppUpdateInfo info;
  info.LastAppUpdateCheckAttempt = *attempt;
  info.LastSuccessfulAppUpdateCheck = *success;
  info.ConsecutiveAppUpdateCheckFailures = *failures;
  // WholeNumber lets through counts up to 2^53; a failure count of 5000000000 is refused only
  // here.
  if (!info.IsGood()) return std::nullopt;
  return info;
}

QByteArray zelk_LastCheckForAppUpdateInfo::BuildJsonString() const {
  QJsonObject json;
  json.insert(QLatin1String("LastAppUpdateCheckAttempt"), double(LastAppUpdateCheckAttempt));
  json.insert(QLatin1String("LastSuccessfulAppUpdateCheck"), double(LastSuccessfulAppUpdateCheck));
  json.insert(QLatin1String("ConsecutiveAppUpdateCheckFailures"), double(ConsecutiveAppUpdateCheckFailures));
  return QJsonDocument(json).toJson(QJsonDocument::Compact);
}

bool zelk_LastCheckForAppUpdateInfo::IsGood() const {
  return LastAppUpdateCheckAttempt >= 0 && LastSuccessfulAppUpdateCheck >= 0 &&
         ConsecutiveAppUpdateCheckFailures >= 0 && ConsecutiveAppUpdateCheckFailures <= kMaxFailures;
}

bool zelk_LastCheckForAppUpdateInfo::NeedsToCheck(const QString& frequency, const QDateTime& now) const {
  qint64 period = 0;
  if (frequency.compare(QLatin1String("Daily"), Qt::CaseInsensitive) == 0)
    period = kDailySeconds;
  else if (frequency.compare(QLatin1String("Weekly"), Qt::CaseInsensitive) == 0)
    period = kWeeklySeconds;
  else if (frequency.compare(QLatin1String("Monthly"), Qt::CaseInsensitive) == 0)
    period = kMonthlySeconds;
  else
    return false;  // "Never", or no schedule chosen
  if (HasNeverChecked()) return true;
  // Measured from the last success, so failed attempts never postpone a check. With Daily and a
  // success at 1000000, a check is due from 1086400 on, but not at 1086399.
  const qint64 elapsed = now.toSecsSinceEpoch() - LastSuccessfulAppUpdateCheck;
  return elapsed < 0 || elapsed >= period;
}

// The time of the last success stays as it was, so a check that was due is still due. The clamp to
// 0 and the capped count keep the record acceptable to IsGood.
void zelk_LastCheckForAppUpdateInfo::ProcessFailedCheck(const QDateTime& now) {
  LastAppUpdateCheckAttempt = std::max<qint64>(0, now.toSecsSinceEpoch());
  if (ConsecutiveAppUpdateCheckFailures < kMaxFailures) ++ConsecutiveAppUpdateCheckFailures;
}

void zelk_LastCheckForAppUpdateInfo::ProcessSuccessfulCheck(const QDateTime& now) {
  LastAppUpdateCheckAttempt = LastSuccessfulAppUpdateCheck = std::max<qint64>(0, now.toSecsSinceEpoch());
  ConsecutiveAppUpdateCheckFailures = 0;
}

std::optional<zelk_LastCheckForAppUpdateInfo> zelk_LastCheckForAppUpdateInfo::Load(const QString& path) {
  if (path.isEmpty()) return std::nullopt;
  QFile file(path);
  if (file.size() > kMaxFileSize || !file.open(QIODevice::ReadOnly)) return std::nullopt;
  // Asking for one byte more than allowed reveals a file that grew after its size was tested.
  const QByteArray bytes = file.read(kMaxFileSize + 1);
  if (bytes.size() > kMaxFileSize) return std::nullopt;
  return FromJsonString(bytes);
}

bool zelk_LastCheckForAppUpdateInfo::Save(const QString& path) const {
  if (path.isEmpty()) return false;
  return zelk_WholeFile::Write(path, BuildJsonString()).isEmpty();
}

zelk_LastCheckForAppUpdateInfo zelk_LastCheckForAppUpdateInfo::CreateOrLoad(const QString& path) {
  if (auto loaded = Load(path)) return *loaded;
  zelk_LastCheckForAppUpdateInfo fresh;
  // The result is ignored on purpose: without a writable path the caller still gets a usable
  // status.
  fresh.Save(path);
  return fresh;
}
