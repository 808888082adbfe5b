#include "TextUtil.h"

#include <algorithm>

#include <limits>

namespace Text {

namespace {

// Scans the leading number of s; returns the characters consumed (0 = none).
qsizetype ScanNumber(const QString& s, qsizetype start, bool allowFraction) {
  qsizetype i = start;
  const qsizetype n = s.size();
  if (i < n && (s[i] == u'+' || s[i] == u'-')) ++i;
  qsizetype digitsStart = i;
  while (i < n && s[i] >= u'0' && s[i] <= u'9') ++i;
  bool any = i > digitsStart;
  if (allowFraction && i < n && s[i] == u'.') {
    qsizetype f = i + 1;
    while (f < n && s[f] >= u'0' && s[f] <= u'9') ++f;
    // A digit on either side of the dot is enough: "12." and "-.5x" both consume 3 characters,
    // while "." alone consumes none. Exponents are not scanned, so "1e5" reads as 1.
    if (f > i + 1) any = true;
    if (any) i = f;
  }
  return any ? i - start : 0;
}

qsizetype SkipSpace(const QString& s) {
  qsizetype i = 0;
  while (i < s.size() && s[i].isSpace()) ++i;
  return i;
}

}  // namespace

double ToDouble(const QString& s) {
  const qsizetype start = SkipSpace(s);
  const qsizetype len = ScanNumber(s, start, true);
  if (len == 0) return 0.0;
  bool ok = false;
  const double v = s.mid(start, len).toDouble(&ok);
  return ok ? v : 0.0;
}

QString OneLine(const QString& s) {
  qsizetype i = 0;
  while (i < s.size() && s[i] != u'\t' && s[i] != u'\n' && s[i] != u'\r') ++i;
  if (i == s.size()) return s;  // the common case: nothing to change
  QString out;
  out.reserve(s.size());
  out.append(QStringView(s).left(i));
  for (; i < s.size(); ++i) {
    const QChar c = s[i];
    if (c == u'\r' && i + 1 < s.size() && s[i + 1] == u'\n') continue;  // CR LF: the LF gives the space
    out.append(c == u'\t' || c == u'\n' || c == u'\r' ? QChar(u' ') : c);
  }
  return out;
}

QString ToolTip(const QString& s) {
  if (!s.contains(u'<')) return s;
  // Escaping must come before the line breaks are replaced, or the inserted <br> tags would be
  // escaped too.
  QString escaped = s.toHtmlEscaped();
  escaped.replace(u'\n', QStringLiteral("<br>"));
  return QStringLiteral("<p style=\"white-space:pre-wrap\">") + escaped + QStringLiteral("</p>");
}

qint64 ToInt64(const QString& s) {
  const qsizetype start = SkipSpace(s);
  qsizetype i = start;
  bool negative = false;
  if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
    negative = s[i] == u'-';
    ++i;
  }
  // Accumulate with saturation so absurd inputs cannot overflow.
  quint64 v = 0;
  // The negative range reaches one further than the positive, so each sign has its own limit.
  const quint64 limit = negative ? quint64(1) << 63 : (quint64(1) << 63) - 1;
  for (; i < s.size() && s[i] >= u'0' && s[i] <= u'9'; ++i) {
    const quint64 d = quint64(s[i].unicode() - u'0');
    // The test runs before the multiplication, so v never wraps. Once at the limit, v stays there
    // however many digits follow.
    v = (v > (limit - d) / 10) ? limit : v * 10 + d;
  }
  // The magnitude 2^63 does not fit a positive qint64, so it cannot be negated and is returned
  // directly.
  if (negative) return v == (quint64(1) << 63) ? std::numeric_limits<qint64>::min() : -qint64(v);
  return qint64(v);
}

std::optional<QDate> DateFromSQL(const QString& s) {
  // The whole trimmed text must be a real calendar date: "2024-02-30" gives none.
  const QDate d = QDate::fromString(s.trimmed(), QStringLiteral("yyyy-MM-dd"));
  if (!d.isValid()) return std::nullopt;
  return d;
}

QString DateToSQL(const std::optional<QDate>& d) {
  if (!d || !d->isValid()) return {};
  return d->toString(QStringLiteral("yyyy-MM-dd"));
}

}  // namespace Text
