#include "zelk_XML.h"

#include <sstream>
#include <string>
#include <vector>

namespace zelk_XML {

namespace {

bool IsIllegal(char16_t c) { return c < 32 && c != 10 && c != 13; }

std::vector<std::string_view> SplitPath(std::string_view path) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (start <= path.size()) {
    const size_t slash = path.find('/', start);
    const size_t end = slash == std::string_view::npos ? path.size() : slash;
    if (end > start) parts.push_back(path.substr(start, end - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return parts;
}

// Depth-first in document order; visit returns true to stop.
bool Walk(pugi::xml_node node, const std::vector<std::string_view>& parts, size_t depth,
          const std::function<bool(pugi::xml_node)>& visit) {
  const std::string name(parts[depth]);
  for (pugi::xml_node child = node.child(name.c_str()); child; child = child.next_sibling(name.c_str())) {
    if (child.type() != pugi::node_element) continue;
    if (depth + 1 == parts.size()) {
      if (visit(child)) return true;
    } else if (Walk(child, parts, depth + 1, visit)) {
      return true;
    }
  }
  return false;
}

struct StringWriter final : pugi::xml_writer {
  std::string out;
  void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};

}  // namespace

QString RemoveIllegalCharacters(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && !IsIllegal(text[i].unicode())) ++i;
  if (i == text.size()) return text;  // the common case: nothing to remove
  QString out;
  out.reserve(text.size());
  out.append(QStringView(text).left(i));
  for (; i < text.size(); ++i)
    if (!IsIllegal(text[i].unicode())) out.append(text[i]);
  return out;
}

pugi::xml_node NewElement(pugi::xml_document& doc, const char* name) { return doc.append_child(name); }

void AppendNiceChild(pugi::xml_node parent, pugi::xml_node child, int /*indent*/) {
  if (!parent || !child) return;
  if (!parent.first_child()) parent.append_child(pugi::node_pcdata).set_value("\n");
  if (child.parent() && child.root() == parent.root())
    parent.append_move(child);
  else
    parent.append_copy(child);
  parent.append_child(pugi::node_pcdata).set_value("\n");
}

pugi::xml_node AppendNiceElement(pugi::xml_node parent, const char* name) {
  if (!parent) return {};
  if (!parent.first_child()) parent.append_child(pugi::node_pcdata).set_value("\n");
  pugi::xml_node element = parent.append_child(name);
  parent.append_child(pugi::node_pcdata).set_value("\n");
  return element;
}

pugi::xml_node AppendNiceTextElement(pugi::xml_node parent, const char* name, const QString& text, int /*indent*/) {
  pugi::xml_node element = AppendNiceElement(parent, name);
  const QString clean = RemoveIllegalCharacters(text);
  if (element && !clean.isEmpty()) element.append_child(pugi::node_pcdata).set_value(clean.toUtf8().constData());
  return element;
}

pugi::xml_node AppendNiceBooleanElement(pugi::xml_node parent, const char* name, bool value, int indent) {
  return AppendNiceTextElement(parent, name, value ? QStringLiteral("True") : QStringLiteral("False"), indent);
}

void SetAttribute(pugi::xml_node element, const char* name, const QString& value) {
  if (!element) return;
  pugi::xml_attribute a = element.attribute(name);
  if (!a) a = element.append_attribute(name);
  a.set_value(RemoveIllegalCharacters(value).toUtf8().constData());
}

QString Attribute(pugi::xml_node element, const char* name) {
  return QString::fromUtf8(element.attribute(name).value());
}

pugi::xml_node FirstMatch(pugi::xml_node node, std::string_view path) {
  if (!node) return {};
  const auto parts = SplitPath(path);
  if (parts.empty()) return {};
  pugi::xml_node found;
  Walk(node, parts, 0, [&](pugi::xml_node n) {
    found = n;
    return true;
  });
  return found;
}

void ForEachMatch(pugi::xml_node node, std::string_view path, const std::function<void(pugi::xml_node)>& visit) {
  if (!node) return;
  const auto parts = SplitPath(path);
  if (parts.empty()) return;
  Walk(node, parts, 0, [&](pugi::xml_node n) {
    visit(n);
    return false;
  });
}

QString ExtractText(pugi::xml_node node) {
  const pugi::xml_node first = node.first_child();
  if (!first || (first.type() != pugi::node_pcdata && first.type() != pugi::node_cdata)) return {};
  return QString::fromUtf8(first.value());
}

QString ExtractTextFromFirstMatch(pugi::xml_node node, std::string_view path) {
  return ExtractText(FirstMatch(node, path));
}

QString ToText(pugi::xml_node node) {
  StringWriter writer;
  node.print(writer, "", pugi::format_raw | pugi::format_no_empty_element_tags, pugi::encoding_utf8);
  return QString::fromUtf8(writer.out.data(), qsizetype(writer.out.size()));
}

pugi::xml_parse_result Parse(pugi::xml_document& doc, const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  // No DOCTYPE processing beyond skipping it: pugixml never loads external
  // entities or DTDs, and parse_doctype is off so a DOCTYPE is not kept.
  const unsigned options = (pugi::parse_default | pugi::parse_ws_pcdata_single) & ~pugi::parse_doctype;
  return doc.load_buffer(utf8.constData(), size_t(utf8.size()), options, pugi::encoding_utf8);
}

}  // namespace zelk_XML
