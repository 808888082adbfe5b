#pragma once
// XML writing and reading helpers shared by everything that stores XML.
//
// Writing: every element added with AppendNice* stands on a line of its own
// (a line break before a parent's first child and after every child), with
// no indentation; text and attribute values lose their control characters.
// Reading: paths are child-element names, optionally slash-separated
// ("Students/qvlStudent"), always relative to the node; nothing else of
// XPath is needed or used.

#include <QString>
#include <QStringView>

#include <pugixml.hpp>

#include <functional>
#include <string_view>

namespace zelk_XML {

// Removes every character with code 0-31 except line feed and carriage return.
QString RemoveIllegalCharacters(const QString& text);

// A new element that belongs to doc but sits on no parent yet (it waits at the
// document level until AppendNiceChild moves it into place).
pugi::xml_node NewElement(pugi::xml_document& doc, const char* name);

void AppendNiceChild(pugi::xml_node parent, pugi::xml_node child, int indent = 0);
// A new, empty child element put in place as AppendNiceChild would.
pugi::xml_node AppendNiceElement(pugi::xml_node parent, const char* name);
pugi::xml_node AppendNiceTextElement(pugi::xml_node parent, const char* name, const QString& text, int indent = 0);
pugi::xml_node AppendNiceBooleanElement(pugi::xml_node parent, const char* name, bool value, int indent = 0);

// Attribute value with control characters removed.
void SetAttribute(pugi::xml_node element, const char* name, const QString& value);
QString Attribute(pugi::xml_node element, const char* name);

// The first element matching path in document order; an empty node when none.
pugi::xml_node FirstMatch(pugi::xml_node node, std::string_view path);
// Every element matching path, in document order.
void ForEachMatch(pugi::xml_node node, std::string_view path, const std::function<void(pugi::xml_node)>& visit);

// The first element child named name, and the next element sibling of that
// name: one-part paths for loops over many elements, with no path to split.
pugi::xml_node FirstChild(pugi::xml_node node, const char* name);
pugi::xml_node NextSibling(pugi::xml_node node, const char* name);

// The value of node's first child when that child is text; empty otherwise.
QString ExtractText(pugi::xml_node node);
// The same text as UTF-8, not converted (valid while the document is).
std::string_view ExtractTextUtf8(pugi::xml_node node);
QString ExtractTextFromFirstMatch(pugi::xml_node node, std::string_view path);

// The element serialised exactly as written: no declaration, no indentation,
// no self-closing empty elements.
QString ToText(pugi::xml_node node);

// While one lives on a thread, the AppendNice* functions there add no
// line-break text nodes: a large tree is built in about half the memory and
// time. WriteWithLineBreaks then writes such a tree as ToText writes the same
// tree built without it.
class LineBreaksOnWrite {
 public:
  LineBreaksOnWrite();
  ~LineBreaksOnWrite();
  LineBreaksOnWrite(const LineBreaksOnWrite&) = delete;
  LineBreaksOnWrite& operator=(const LineBreaksOnWrite&) = delete;

 private:
  bool m_outer;
};
// As UTF-8, into out.
void WriteWithLineBreaks(pugi::xml_node node, pugi::xml_writer& out);

// Parses text without ever resolving entities beyond XML's own or fetching a
// DTD (pugixml does neither). White space between elements is dropped; an
// element whose only content is white space keeps it.
pugi::xml_parse_result Parse(pugi::xml_document& doc, const QString& text);
// The same, parsing UTF-8 in place: the buffer must come from pugixml's
// allocation function, and the document takes it over whatever the result.
pugi::xml_parse_result ParseInPlace(pugi::xml_document& doc, char* buffer, size_t size);

inline QString FromUtf8(const char* s) { return QString::fromUtf8(s); }

}  // namespace zelk_XML
