#include "qvlDocumentFileText.h"

#include "MacRoman.h"
#include "TextUtil.h"

#include <QCryptographicHash>

namespace qvlDocumentFileText {

QString EncodeUnrepresentable(const QString& text) {
  qsizetype i = 0;
  for (; i < text.size(); ++i)
    if (!MacRoman::CanEncode(text[i].unicode()) || text[i].isSurrogate()) break;
  if (i == text.size()) return text;  // the usual case: nothing to do
  QString out;
  out.reserve(text.size() + 16);
  out.append(QStringView(text).left(i));
  for (; i < text.size(); ++i) {
    char32_t cp = text[i].unicode();
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      cp = QChar::surrogateToUcs4(text[i], text[i + 1]);
      ++i;
    } else if (MacRoman::CanEncode(cp) && !text[i].isSurrogate()) {
      out.append(text[i]);
      continue;
    }
    out.append(QStringLiteral("&#%1;").arg(quint32(cp)));
  }
  return out;
}

QByteArray ToFileBytes(const QString& text) { return MacRoman::FromUnicode(EncodeUnrepresentable(text)); }

QString FromFileBytes(const QByteArray& bytes) { return MacRoman::ToUnicode(bytes); }

QString ComputeChecksum(const QString& text) {
  return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex()).toUpper();
}

QString InsertChecksum(const QString& text) {
  const qsizetype at = text.indexOf(kEmptyChecksumElement);
  if (at < 0) return text;
  QString out = text;
  out.replace(at, kEmptyChecksumElement.size(),
              QStringLiteral("<qvlDocChecksum>") + ComputeChecksum(text) + QStringLiteral("</qvlDocChecksum>"));
  return out;
}

ChecksumState CheckChecksum(const QString& text) {
  const QString open = QStringLiteral("<qvlDocChecksum>"), close = QStringLiteral("</qvlDocChecksum>");
  const qsizetype s = text.indexOf(open);
  const qsizetype e = s < 0 ? -1 : text.indexOf(close, s + open.size());
  if (s < 0 || e < 0) return ChecksumState::Empty;
  const QString stored = Text::Trim(text.mid(s + open.size(), e - s - open.size()));
  if (stored.isEmpty()) return ChecksumState::Empty;
  QString blanked = text;
  blanked.replace(s, e + close.size() - s, kEmptyChecksumElement);
  return Text::Equals(ComputeChecksum(blanked), stored) ? ChecksumState::Good : ChecksumState::Bad;
}

ProgramVersion RunningVersion() { return ProgramVersion{2, 0, 0, 3, 0}; }

QString LongVersionText() { return QStringLiteral("2.0.0"); }

std::optional<QString> VersionRefusal(const RequiredVersion& r, const ProgramVersion& p, const QString& displayName) {
  for (const QString* part : {&r.major, &r.minor, &r.bug, &r.stage, &r.nonRelease})
    if (Text::IsBlank(*part)) return std::nullopt;
  const qint64 required[] = {Text::ToInt64(r.major), Text::ToInt64(r.minor), Text::ToInt64(r.bug),
                             Text::ToInt64(r.stage), Text::ToInt64(r.nonRelease)};
  const qint64 running[] = {p.major, p.minor, p.bug, p.stage, p.nonRelease};
  bool tooOld = false;
  for (int i = 0; i < 5; ++i)
    if (running[i] != required[i]) {
      tooOld = running[i] < required[i];
      break;
    }
  if (!tooOld) return std::nullopt;
  QString least = Text::Trim(r.major) + QLatin1Char('.') + Text::Trim(r.minor) + QLatin1Char('.') + Text::Trim(r.bug);
  if (p.stage != 3) {
    const qint64 stage = required[3];
    const QString letter = stage == 0   ? QStringLiteral("d")
                           : stage == 1 ? QStringLiteral("a")
                           : stage == 2 ? QStringLiteral("b")
                           : stage == 3 ? QString()
                                        : QStringLiteral("x");
    least += letter + Text::Trim(r.nonRelease);
  }
  return QStringLiteral("The document you are trying to open needs a newer version of %1. (At least: %2)")
      .arg(displayName, least);
}

}  // namespace qvlDocumentFileText
