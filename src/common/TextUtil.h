#pragma once
// The program's one set of text rules: comparison ignores letter case and
// otherwise orders by character code, Trim strips white space (tabs too),
// integers are plain decimal text, and dates travel as SQL dates.

#include <QDate>
#include <QString>

#include <optional>

namespace Text {

// <0, 0, >0. Case-insensitive; beyond case, by character code, so "{" sorts
// after every letter.
inline int Compare(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive); }
inline bool Equals(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
inline bool Less(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; }

struct CaseInsensitiveLess {
  bool operator()(const QString& a, const QString& b) const { return Less(a, b); }
};

// Leading and trailing white space removed, tabs included.
inline QString Trim(const QString& s) { return s.trimmed(); }
inline bool IsBlank(const QString& s) { return s.trimmed().isEmpty(); }
// The text with every tab and every line break (CR, LF, or CR and LF
// together) turned into one space, so it stays one field of one
// tab-separated line; a text without any comes back as it is. Every value
// read from the school's database or written to an export file or a
// class list passes through this one rule.
QString OneLine(const QString& s);

// A tool tip that shows s as it is. A tool tip reads a text that looks like
// markup as rich text; such a text comes back escaped (line breaks kept),
// any other as it is.
QString ToolTip(const QString& s);

// Plain decimal, "-" for negatives, no grouping.
inline QString FromInt(qint64 v) { return QString::number(v); }

// The framework's numeric reading of text: leading white space skipped, an
// optional sign, the leading decimal number; 0 when there is none. Any
// fractional part is dropped (truncation toward zero).
qint64 ToInt64(const QString& s);
double ToDouble(const QString& s);

// "YYYY-MM-DD"; anything that does not parse gives no date.
std::optional<QDate> DateFromSQL(const QString& s);
QString DateToSQL(const std::optional<QDate>& d);

}  // namespace Text
