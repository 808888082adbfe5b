#pragma once
// The typed values of a property list (Apple's XML "plist" format): the base
// class every property derives from and the six leaf kinds. The containers
// are zelk_DictProperty and zelk_ArrayProperty; zelk_PropertyList holds the
// root and reads and writes the file text.
//
// Properties live in std::shared_ptr: a property may sit in several places at
// once, even inside itself (the writer then stands a comment in for the loop).
// Integers are 64-bit from the text to the tree and back, never by way of a
// double; dates are kept and written in UTC.

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <pugixml.hpp>

#include <concepts>
#include <memory>
#include <unordered_set>

class zelk_PropertyCore;
using zelk_PropertyPtr = std::shared_ptr<zelk_PropertyCore>;

class zelk_PropertyCore {
 public:
  enum class eType { Dict, Array, String, Integer, Real, Boolean, Date, Data };
  // The containers being written above the current one, or those already
  // searched by Contains.
  using Visited = std::unordered_set<const zelk_PropertyCore*>;

  virtual ~zelk_PropertyCore() = default;

  virtual eType Type() const = 0;
  // "dict", "array", "string", "integer", "real", "boolean", "date", "data".
  virtual QString GetTypeAsString() const = 0;
  // The value as text; empty for the containers.
  virtual QString GetValueAsString() const { return {}; }

  // Appends this property's element to parent. depth is the element's own
  // nesting level (the root dictionary is 1); its element stands depth - 1 tabs
  // in and its content depth tabs in. visited holds the containers being
  // written above it.
  virtual pugi::xml_node GetValueAsXMLElement(pugi::xml_node parent, Visited& visited, int depth) const = 0;
  // False for a value the format cannot hold (a date property holding no
  // date); the containers leave such an item out, key and all.
  virtual bool IsWritable() const { return true; }

  // Whether property occurs anywhere inside this one (not counting this one
  // itself unless it contains itself).
  bool Contains(const zelk_PropertyCore* property) const;
  bool Contains(const zelk_PropertyPtr& property) const { return Contains(property.get()); }
  virtual bool Contains(const zelk_PropertyCore* property, Visited& visited) const;

  // text without line feeds, carriage returns, tabs and blanks.
  static QString RemoveWhiteSpace(const QString& text);

  // Reading: the property an element of a plist stands for, by the element's
  // name, or null when the name is none of the value kinds (or the element is
  // a date that does not parse, or nesting is deeper than kMaxReadDepth).
  static zelk_PropertyPtr FromXMLElement(pugi::xml_node element, int depth = 1);
  static constexpr int kMaxReadDepth = 256;

  // The framework's conversion of text to an integer: leading white space,
  // an optional sign, then decimal digits (or "0x" and hexadecimal digits);
  // anything after the number is ignored, no number gives 0, and a number
  // outside the 64-bit range gives the smallest 64-bit value.
  static qint64 TextToInteger(const QString& text);
  // Text to a double: the C locale's form with exponent, "nan", "inf",
  // "infinity" with an optional sign; otherwise the leading number, or 0.
  static double TextToReal(const QString& text);
  // The shortest text that reads back to the same double; "nan",
  // "+infinity" and "-infinity" as Apple writes them.
  static QString RealToText(double value);
  // The text of an element: its text and CDATA children joined.
  static QString ElementText(pugi::xml_node element);

  static constexpr const char* kLoopComment = "ERROR: A loop was detected and avoided in the plist structure!";

  zelk_PropertyCore(const zelk_PropertyCore&) = delete;
  zelk_PropertyCore& operator=(const zelk_PropertyCore&) = delete;

 protected:
  zelk_PropertyCore() = default;
  // A new leaf element holding text (the text may be empty: <string></string>).
  static pugi::xml_node AppendTextElement(pugi::xml_node parent, const char* name, const QString& text);
  // A line break and tabs tabs before the next node of parent.
  static void AppendIndent(pugi::xml_node parent, int tabs);
};

// property as a T when it is one; null otherwise (and for null).
template <class T>
std::shared_ptr<T> zelk_PropertyAs(const zelk_PropertyPtr& property) {
  return property && property->Type() == T::kType ? std::static_pointer_cast<T>(property) : nullptr;
}

class zelk_StringProperty final : public zelk_PropertyCore {
 public:
  static constexpr eType kType = eType::String;
  explicit zelk_StringProperty(const QString& value = {}) : pValue(value) {}
  void SetValue(const QString& value) { pValue = value; }
  const QString& GetValue() const { return pValue; }

  eType Type() const override { return kType; }
  QString GetTypeAsString() const override { return QStringLiteral("string"); }
  QString GetValueAsString() const override { return pValue; }
  pugi::xml_node GetValueAsXMLElement(pugi::xml_node parent, Visited& visited, int depth) const override;

  QString pValue;
};

class zelk_IntegerProperty final : public zelk_PropertyCore {
 public:
  static constexpr eType kType = eType::Integer;
  explicit zelk_IntegerProperty(qint64 value = 0) : pValue(value) {}
  void SetValue(qint64 value) { pValue = value; }
  qint64 GetValue() const { return pValue; }

  eType Type() const override { return kType; }
  QString GetTypeAsString() const override { return QStringLiteral("integer"); }
  QString GetValueAsString() const override { return QString::number(pValue); }
  pugi::xml_node GetValueAsXMLElement(pugi::xml_node parent, Visited& visited, int depth) const override;

  qint64 pValue = 0;
};

class zelk_RealProperty final : public zelk_PropertyCore {
 public:
  static constexpr eType kType = eType::Real;
  explicit zelk_RealProperty(double value = 0) : pValue(value) {}
  void SetValue(double value) { pValue = value; }
  double GetValue() const { return pValue; }

  eType Type() const override { return kType; }
  QString GetTypeAsString() const override { return QStringLiteral("real"); }
  QString GetValueAsString() const override { return RealToText(pValue); }
  pugi::xml_node GetValueAsXMLElement(pugi::xml_node parent, Visited& visited, int depth) const override;

  double pValue = 0;
};

class zelk_BooleanProperty final : public zelk_PropertyCore {
 public:
  static constexpr eType kType = eType::Boolean;
  explicit zelk_BooleanProperty(bool value = false) : pValue(value) {}
  void SetValue(bool value) { pValue = value; }
  bool GetValue() const { return pValue; }

  eType Type() const override { return kType; }
  QString GetTypeAsString() const override { return QStringLiteral("boolean"); }
  QString GetValueAsString() const override { return pValue ? QStringLiteral("true") : QStringLiteral("false"); }
  pugi::xml_node GetValueAsXMLElement(pugi::xml_node parent, Visited& visited, int depth) const override;

  bool pValue = false;
};

// A moment in UTC to the second: a plist date carries no finer part and no
// other zone, so the tree keeps exactly what a round trip through the file
// keeps.
class zelk_DateProperty final : public zelk_PropertyCore {
 public:
  static constexpr eType kType = eType::Date;
  explicit zelk_DateProperty(const QDateTime& date = {}) { SetValue(date); }
  explicit zelk_DateProperty(const QString& text) { SetValue(text); }
  void SetValue(const QDateTime& date);
  // "YYYY-MM-DDTHH:MM:SSZ" or "YYYY-MM-DD HH:MM:SS", read as UTC; the later
  // parts may be left off as plistlib allows ("2024-03Z"). Text that does not
  // parse, or a year outside 1-9999, gives no date.
  void SetValue(const QString& text);
  const QDateTime& GetValue() const { return pDate; }
  static QDateTime ParseDate(const QString& text);

  eType Type() const override { return kType; }
  QString GetTypeAsString() const override { return QStringLiteral("date"); }
  // "YYYY-MM-DDTHH:MM:SSZ", the form the file holds; empty without a date.
  QString GetValueAsString() const override;
  pugi::xml_node GetValueAsXMLElement(pugi::xml_node parent, Visited& visited, int depth) const override;
  bool IsWritable() const override { return pDate.isValid(); }

  QDateTime pDate;  // UTC, whole seconds; invalid when there is no date
};

// Bytes, kept Base64-encoded without white space.
class zelk_DataProperty final : public zelk_PropertyCore {
 public:
  static constexpr eType kType = eType::Data;
  explicit zelk_DataProperty(const QByteArray& text = {}, bool isEncoded = false) { SetValue(text, isEncoded); }
  // When isEncoded, text is Base64 and is kept with its white space removed;
  // otherwise text is the bytes themselves and is encoded first.
  void SetValue(const QByteArray& text, bool isEncoded);
  QByteArray GetDecodedValue() const { return QByteArray::fromBase64(pData); }
  // The decoded bytes read as UTF-8.
  QString GetDecodedValueAsString() const { return QString::fromUtf8(GetDecodedValue()); }

  eType Type() const override { return kType; }
  QString GetTypeAsString() const override { return QStringLiteral("data"); }
  QString GetValueAsString() const override { return QString::fromUtf8(pData); }
  pugi::xml_node GetValueAsXMLElement(pugi::xml_node parent, Visited& visited, int depth) const override;

  QByteArray pData;  // Base64 text, no white space
};

// The property a plain value stands for; the overloads behind Add, Append and
// Insert of the containers. A character pointer is text, never a boolean.
inline zelk_PropertyPtr zelk_MakeProperty(bool value) { return std::make_shared<zelk_BooleanProperty>(value); }
template <std::integral T>
requires(!std::same_as<T, bool>) zelk_PropertyPtr zelk_MakeProperty(T value) {
  return std::make_shared<zelk_IntegerProperty>(qint64(value));
}
template <std::floating_point T>
zelk_PropertyPtr zelk_MakeProperty(T value) {
  return std::make_shared<zelk_RealProperty>(double(value));
}
inline zelk_PropertyPtr zelk_MakeProperty(const QString& value) { return std::make_shared<zelk_StringProperty>(value); }
inline zelk_PropertyPtr zelk_MakeProperty(const char* value) {
  return std::make_shared<zelk_StringProperty>(QString::fromUtf8(value));
}
inline zelk_PropertyPtr zelk_MakeProperty(const QDateTime& value) { return std::make_shared<zelk_DateProperty>(value); }
template <class P>
requires std::derived_from<P, zelk_PropertyCore> zelk_PropertyPtr zelk_MakeProperty(std::shared_ptr<P> property) {
  return property;
}
