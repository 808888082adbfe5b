/*
 * Turns plist elements into typed properties and writes the leaf kinds back as elements.
 * FromXMLElement picks the class by element name and hands the text to the converters, or the
 * element itself to a container along with its depth. On the way out, the leaves pass their text
 * through AppendTextElement, which cleans it; data lays out its own lines. Leaves ignore the
 * visited set, which matters only to containers, since only they can form loops.
 */
#include "zelk_PropertyCore.h"

#include "TextUtil.h"
#include "zelk_ArrayProperty.h"
#include "zelk_DictProperty.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// XML 1.0 cannot carry the other control characters (pugixml would write them
// as character references that no conforming reader accepts), nor U+FFFE/FFFF.
QString CleanForXML(const QString& text) {
  // Surrogate halves are not in the list, so characters beyond U+FFFF survive this unit-by-unit
  // test.
  auto bad = [](char16_t c) {
    return (c < 32 && c != u'\t' && c != u'\n' && c != u'\r') || c == 0xFFFE || c == 0xFFFF;
  };
  qsizetype i = 0;
  while (i < text.size() && !bad(text[i].unicode())) ++i;
  // Text with nothing to remove, the usual case, is returned without building a new string.
  if (i == text.size()) return text;
  QString out = text.left(i);
  for (; i < text.size(); ++i)
    if (!bad(text[i].unicode())) out.append(text[i]);
  return out;
}

// Also serves decimal numbers: TextToInteger compares the result with its base, and -1 ends the
// number.
int HexDigit(QChar c) {
  const char16_t u = c.unicode();
  if (u >= u'0' && u <= u'9') return u - u'0';
  if (u >= u'a' && u <= u'f') return u - u'a' + 10;
  if (u >= u'A' && u <= u'F') return u - u'A' + 10;
  return -1;
}

}  // namespace

// Each search starts with an empty set; containers share it down the tree so that a loop is not
// searched again and again.
bool zelk_PropertyCore::Contains(const zelk_PropertyCore* property) const {
  Visited visited;
  return Contains(property, visited);
}

// The answer for leaves, which hold no other property.
bool zelk_PropertyCore::Contains(const zelk_PropertyCore*, Visited&) const { return false; }

QString zelk_PropertyCore::RemoveWhiteSpace(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (QChar c : text)
    if (c != u'\n' && c != u'\r' && c != u'\t' && c != u' ') out.append(c);
  return out;
}

// The bytes are joined before decoding, so the text is converted from UTF-8 once as a whole. Child
// elements are skipped along with their text.
QString zelk_PropertyCore::ElementText(pugi::xml_node element) {
  QByteArray utf8;
  for (pugi::xml_node n = element.first_child(); n; n = n.next_sibling())
    if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) utf8.append(n.value());
  return QString::fromUtf8(utf8);
}

// Only containers are held to the depth limit: one at depth 256 is still built, one at 257 gives
// null, while a leaf at any depth is read.
zelk_PropertyPtr zelk_PropertyCore::FromXMLElement(pugi::xml_node element, int depth) {
  if (element.type() != pugi::node_element) return nullptr;
  const char* name = element.name();
  auto is = [name](const char* n) { return std::strcmp(name, n) == 0; };
  if (is("dict") || is("array")) {
    // A file nested deeper than any real preferences is damaged or hostile;
    // stopping here keeps the reader's recursion bounded.
    if (depth > kMaxReadDepth) return nullptr;
    if (is("dict")) return std::make_shared<zelk_DictProperty>(element, depth);
    return std::make_shared<zelk_ArrayProperty>(element, depth);
  }
  if (is("string")) return std::make_shared<zelk_StringProperty>(ElementText(element));
  if (is("integer")) return std::make_shared<zelk_IntegerProperty>(TextToInteger(ElementText(element)));
  if (is("real")) return std::make_shared<zelk_RealProperty>(TextToReal(ElementText(element)));
  if (is("true")) return std::make_shared<zelk_BooleanProperty>(true);
  if (is("false")) return std::make_shared<zelk_BooleanProperty>(false);
  if (is("date")) {
    auto date = std::make_shared<zelk_DateProperty>(ElementText(element));
    // A date that did not parse becomes null here, so no empty date enters the tree from a file.
    return date->IsWritable() ? date : nullptr;
  }
  // The text is already Base64; true keeps it from being encoded a second time.
  if (is("data")) return std::make_shared<zelk_DataProperty>(ElementText(element).toUtf8(), true);
  return nullptr;
}

qint64 zelk_PropertyCore::TextToInteger(const QString& text) {
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n && text[i].isSpace()) ++i;
  bool negative = false;
  if (i < n && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  int base = 10;
  // The prefix counts only with a hexadecimal digit behind it. "0x1F" gives 31, but "0xg" stays
  // decimal and gives 0, stopping at the x.
  if (i + 2 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X') && HexDigit(text[i + 2]) >= 0) {
    base = 16;
    i += 2;
  }
  // Exact integer arithmetic all the way: no double ever holds the value.
  const quint64 limit = negative ? quint64(1) << 63 : (quint64(1) << 63) - 1;
  quint64 value = 0;
  bool overflow = false;
  for (; i < n; ++i) {
    const int d = HexDigit(text[i]);
    if (d < 0 || d >= base) break;
    // Tests before multiplying, so value never wraps. For a positive number ending in 8, (limit -
    // 8) / 10 is 922337203685477579; a value of 922337203685477580 is above that and overflows,
    // while with a final 7 the bound is 922337203685477580 and the number fits.
    if (value > (limit - quint64(d)) / quint64(base))
      overflow = true;
    else
      value = value * quint64(base) + quint64(d);
  }
  if (overflow) return std::numeric_limits<qint64>::min();
  // The smallest value is returned directly, because its magnitude 2^63 does not fit a qint64 and
  // could not be negated.
  if (negative) return value == (quint64(1) << 63) ? std::numeric_limits<qint64>::min() : -qint64(value);
  return qint64(value);
}

double zelk_PropertyCore::TextToReal(const QString& text) {
  const QString t = text.trimmed();
  QStringView body(t);
  double sign = 1;
  if (body.startsWith(u'+') || body.startsWith(u'-')) {
    if (body.front() == u'-') sign = -1;
    body = body.mid(1);
  }
  // The words are compared without their sign, which is then applied to infinity but dropped for
  // nan.
  if (body.compare(u"nan", Qt::CaseInsensitive) == 0) return std::numeric_limits<double>::quiet_NaN();
  if (body.compare(u"inf", Qt::CaseInsensitive) == 0 || body.compare(u"infinity", Qt::CaseInsensitive) == 0)
    return sign * std::numeric_limits<double>::infinity();
  bool ok = false;
  const QLocale c = QLocale::c();
  double v = c.toDouble(t, &ok);
  if (ok) return v;
  // Damaged text: the leading number, as the framework's conversion reads it.
  static const QRegularExpression leading(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
  const QRegularExpressionMatch m = leading.match(t);
  if (!m.hasMatch()) return 0;
  // Both the fraction and the exponent are optional in the pattern, so "1.5abc" gives 1.5 and
  // "12e" gives 12.
  v = c.toDouble(m.captured(0), &ok);
  // A number too large for a double, such as "1e999", is reported as failed but comes back as
  // infinity, and that is kept rather than turned into 0.
  return ok || std::isinf(v) ? v : 0;
}

QString zelk_PropertyCore::RealToText(double value) {
  if (std::isnan(value)) return QStringLiteral("nan");
  if (std::isinf(value)) return value > 0 ? QStringLiteral("+infinity") : QStringLiteral("-infinity");
  if (value == 0 && std::signbit(value)) return QStringLiteral("-0.0");  // Qt would drop the sign
  return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// The text is stored unescaped, since pugixml escapes it on saving. Cleaning also removes U+0000,
// which would otherwise end the C string early.
pugi::xml_node zelk_PropertyCore::AppendTextElement(pugi::xml_node parent, const char* name, const QString& text) {
  pugi::xml_node element = parent.append_child(name);
  // Even empty text gets a node, so the element is written <name></name>.
  element.append_child(pugi::node_pcdata).set_value(CleanForXML(text).toUtf8().constData());
  return element;
}

void zelk_PropertyCore::AppendIndent(pugi::xml_node parent, int tabs) {
  std::string s = "\n";
  // A negative count would become a huge size_t, so it is raised to 0 first.
  s.append(size_t(std::max(tabs, 0)), '\t');
  parent.append_child(pugi::node_pcdata).set_value(s.c_str());
}

// --- Leaves -----------------------------------------------------------------

pugi::xml_node zelk_StringProperty::GetValueAsXMLElement(pugi::xml_node parent, Visited&, int) const {
  return AppendTextElement(parent, "string", pValue);
}

pugi::xml_node zelk_IntegerProperty::GetValueAsXMLElement(pugi::xml_node parent, Visited&, int) const {
  return AppendTextElement(parent, "integer", QString::number(pValue));
}

pugi::xml_node zelk_RealProperty::GetValueAsXMLElement(pugi::xml_node parent, Visited&, int) const {
  return AppendTextElement(parent, "real", RealToText(pValue));
}

pugi::xml_node zelk_BooleanProperty::GetValueAsXMLElement(pugi::xml_node parent, Visited&, int) const {
  return parent.append_child(pValue ? "true" : "false");  // empty: <true/>
}

void zelk_DateProperty::SetValue(const QDateTime& date) {
  // Cleared first, so each early return leaves no date instead of the previous one.
  pDate = QDateTime();
  if (!date.isValid()) return;
  const QDateTime utc = date.toUTC();
  // The year is tested after the change to UTC, which can move it: 9999-12-31 23:30 at one hour
  // behind UTC falls in year 10000 and is refused.
  if (utc.date().year() < 1 || utc.date().year() > 9999) return;
  const QTime t = utc.time();
  // Milliseconds are cut off, not rounded: 12:00:00.900 becomes 12:00:00.
  pDate = QDateTime(utc.date(), QTime(t.hour(), t.minute(), t.second()), Qt::UTC);
}

void zelk_DateProperty::SetValue(const QString& text) { pDate = ParseDate(text); }

QDateTime zelk_DateProperty::ParseDate(const QString& text) {
  // Our old reading ("T" as a blank, "Z" dropped) and plistlib's shortened
  // forms alike.
  static const QRegularExpression form(
      QStringLiteral("^(\\d{4})(?:-(\\d{2})(?:-(\\d{2})(?:[T ](\\d{2})(?::(\\d{2})(?::(\\d{2}))?)?)?)?)?Z?$"));
  const QRegularExpressionMatch m = form.match(text.trimmed());
  if (!m.hasMatch()) return {};
  // A part that was left off captures nothing and takes its fallback, so "2024-03Z" means
  // 2024-03-01 at 00:00:00.
  auto part = [&](int n, int fallback) { return m.captured(n).isEmpty() ? fallback : m.captured(n).toInt(); };
  const QDate d(part(1, 1), part(2, 1), part(3, 1));
  const QTime t(part(4, 0), part(5, 0), part(6, 0));
  // The pattern checks only the digits' layout; 2024-02-30 or an hour of 25 matches it and is
  // turned away here.
  if (!d.isValid() || !t.isValid() || d.year() < 1) return {};
  return QDateTime(d, t, Qt::UTC);
}

QString zelk_DateProperty::GetValueAsString() const {
  if (!pDate.isValid()) return {};
  const QDate d = pDate.date();
  const QTime t = pDate.time();
  // The year is padded to four digits because ParseDate requires exactly four: year 33 is written
  // 0033.
  return QString::asprintf("%04d-%02d-%02dT%02d:%02d:%02dZ", d.year(), d.month(), d.day(), t.hour(), t.minute(),
                           t.second());
}

pugi::xml_node zelk_DateProperty::GetValueAsXMLElement(pugi::xml_node parent, Visited&, int) const {
  return AppendTextElement(parent, "date", GetValueAsString());
}

void zelk_DataProperty::SetValue(const QByteArray& text, bool isEncoded) {
  if (!isEncoded) {
    pData = text.toBase64();  // unbroken: the lines are laid out when written
    return;
  }
  pData.clear();
  pData.reserve(text.size());
  for (char c : text)
    if (c != '\n' && c != '\r' && c != '\t' && c != ' ') pData.append(c);
}

pugi::xml_node zelk_DataProperty::GetValueAsXMLElement(pugi::xml_node parent, Visited&, int depth) const {
  if (pData.isEmpty()) return AppendTextElement(parent, "data", {});
  pugi::xml_node element = parent.append_child("data");
  constexpr qsizetype kLine = 60;
  // Lines hold 60 characters and the last one takes the rest, so 150 characters give 60, 60 and
  // 30. As white space, the breaks vanish again when SetValue reads the text.
  for (qsizetype at = 0; at < pData.size(); at += kLine) {
    AppendIndent(element, depth);
    element.append_child(pugi::node_pcdata)
        .set_value(CleanForXML(QString::fromUtf8(pData.mid(at, kLine))).toUtf8().constData());
  }
  // Puts the closing tag level with the opening one: at depth 2 the lines stand two tabs in and
  // the tag one.
  AppendIndent(element, depth - 1);
  return element;
}
