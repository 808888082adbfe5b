/*
 * Builds, searches, parses and writes pugixml trees using Qt strings. Text going into the tree
 * passes through SetClean, which strips control characters, and searches split a slash-separated
 * path and walk down the elements below a node. Line breaks normally go into the tree as text
 * nodes beside each appended element. While a LineBreaksOnWrite object lives on the thread they
 * are left out, and WriteWithLineBreaks supplies them on output instead.
 */
#include "zelk_XML.h"

#include <array>
#include <cstring>
#include <memory>
#include <string>

namespace zelk_XML {

namespace {

// One flag for each thread, so a LineBreaksOnWrite object affects only trees built on the thread
// that created it.
thread_local bool t_lineBreaksOnWrite = false;

// Tab (9) counts as illegal here and is removed; only line feed and carriage return are kept below
// 32.
bool IsIllegal(char16_t c) { return c < 32 && c != 10 && c != 13; }

// A path has a handful of parts at most; longer ones are not ours.
struct Path {
  static constexpr size_t kMax = 16;
  // Views into the caller's path text, which must outlive this object.
  std::array<std::string_view, kMax> parts;
  size_t count = 0;
  bool valid = true;
};

// Empty parts are skipped, so "/a//b/" gives "a" and "b", and "" gives a count of 0. A seventeenth
// part makes the path invalid, and the callers then match nothing.
Path SplitPath(std::string_view path) {
  Path p;
  size_t start = 0;
  while (start <= path.size()) {
    const size_t slash = path.find('/', start);
    const size_t end = slash == std::string_view::npos ? path.size() : slash;
    if (end > start) {
      if (p.count == Path::kMax) {
        p.valid = false;
        break;
      }
      p.parts[p.count++] = path.substr(start, end - start);
    }
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return p;
}

bool NameIs(pugi::xml_node node, std::string_view name) {
  const char* n = node.name();
  // The name is a slice of the path with no terminating zero, so its length bounds the comparison.
  // The second test rejects longer names: "ab" does not match "abc".
  return std::strncmp(n, name.data(), name.size()) == 0 && n[name.size()] == '\0';
}

// Depth-first in document order; visit returns true to stop.
template <class Visit>
bool Walk(pugi::xml_node node, const Path& path, size_t depth, Visit& visit) {
  // Needs depth below path.count; callers turn away an empty path before the first call.
  const std::string_view name = path.parts[depth];
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    // Every child with the right name is entered, not just the first, so "a/b" still finds a b
    // under the second a. The starting node itself is not compared.
    if (child.type() != pugi::node_element || !NameIs(child, name)) continue;
    if (depth + 1 == path.count) {
      if (visit(child)) return true;
    } else if (Walk(child, path, depth + 1, visit)) {
      return true;
    }
  }
  return false;
}

// Text as UTF-8 without its control characters, in buffer; false when the
// text is too long for it or holds surrogates, which QString converts.
template <size_t N>
bool CleanUtf8(const QString& text, char (&buffer)[N], size_t& length) {
  // A UTF-16 unit below takes at most three bytes. With the 768-byte buffer, 255 units (765 bytes)
  // fit and 256 are refused.
  if (size_t(text.size()) * 3 >= N) return false;
  char* out = buffer;
  for (const QChar qc : text) {
    // Encoded by hand to avoid an allocation: U+00E9, for example, falls in the two-byte range and
    // becomes C3 A9.
    const char16_t c = qc.unicode();
    if (c < 0x80) {
      if (!IsIllegal(c)) *out++ = char(c);
    } else if (c < 0x800) {
      *out++ = char(0xC0 | (c >> 6));
      *out++ = char(0x80 | (c & 0x3F));
    } else if (QChar::isSurrogate(c)) {
      // What was written so far is abandoned, and SetClean starts again through QString's own
      // conversion.
      return false;
    } else {
      *out++ = char(0xE0 | (c >> 12));
      *out++ = char(0x80 | ((c >> 6) & 0x3F));
      *out++ = char(0x80 | (c & 0x3F));
    }
  }
  length = size_t(out - buffer);
  return true;
}

// Sets a node's value (text node) from text with its control characters
// removed; false when nothing is left to set.
template <class Setter>
bool SetClean(const QString& text, Setter set) {
  char buffer[768];
  size_t length = 0;
  if (CleanUtf8(text, buffer, length)) {
    // The setter is not called for empty text, so the caller decides what empty means: no text
    // node for an element, an empty value for an attribute.
    if (length == 0) return false;
    set(buffer, length);
    return true;
  }
  // Reached for long text or text with surrogates; both routes drop the same characters.
  const QByteArray utf8 = RemoveIllegalCharacters(text).toUtf8();
  if (utf8.isEmpty()) return false;
  set(utf8.constData(), size_t(utf8.size()));
  return true;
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

// The document owns the element, so the handle is good only while the document lives.
// AppendNiceChild can later move it under another parent in the same document.
pugi::xml_node NewElement(pugi::xml_document& doc, const char* name) { return doc.append_child(name); }

// A child of the same document is moved. One from another document is copied, and the caller's
// handle then still means the original, so later changes through it do not reach this parent.
void AppendNiceChild(pugi::xml_node parent, pugi::xml_node child, int /*indent*/) {
  if (!parent || !child) return;
  const bool breaks = !t_lineBreaksOnWrite;
  // Only the first child gets a break before it; each child gets one after. Two children a and b
  // give a break, a, a break, b, a break.
  if (breaks && !parent.first_child()) parent.append_child(pugi::node_pcdata).set_value("\n", 1);
  if (child.parent() && child.root() == parent.root())
    parent.append_move(child);
  else
    parent.append_copy(child);
  if (breaks) parent.append_child(pugi::node_pcdata).set_value("\n", 1);
}

pugi::xml_node AppendNiceElement(pugi::xml_node parent, const char* name) {
  if (!parent) return {};
  const bool breaks = !t_lineBreaksOnWrite;
  if (breaks && !parent.first_child()) parent.append_child(pugi::node_pcdata).set_value("\n", 1);
  pugi::xml_node element = parent.append_child(name);
  if (breaks) parent.append_child(pugi::node_pcdata).set_value("\n", 1);
  return element;
}

pugi::xml_node AppendNiceTextElement(pugi::xml_node parent, const char* name, const QString& text, int /*indent*/) {
  pugi::xml_node element = AppendNiceElement(parent, name);
  if (!element) return element;
  // Added after the element's own trailing break is in place, which is harmless because the text
  // goes inside the element.
  SetClean(text, [&](const char* utf8, size_t size) { element.append_child(pugi::node_pcdata).set_value(utf8, size); });
  return element;
}

pugi::xml_node AppendNiceBooleanElement(pugi::xml_node parent, const char* name, bool value, int indent) {
  return AppendNiceTextElement(parent, name, value ? QStringLiteral("True") : QStringLiteral("False"), indent);
}

void SetAttribute(pugi::xml_node element, const char* name, const QString& value) {
  if (!element) return;
  // An existing attribute is reused, so setting a name twice leaves one attribute holding the
  // later value.
  pugi::xml_attribute a = element.attribute(name);
  if (!a) a = element.append_attribute(name);
  // When nothing remains after cleaning, the value is emptied explicitly; otherwise a reused
  // attribute would keep its old one.
  if (!SetClean(value, [&](const char* utf8, size_t size) { a.set_value(utf8, size); })) a.set_value("");
}

// A missing attribute and an empty one both give empty text.
QString Attribute(pugi::xml_node element, const char* name) {
  return QString::fromUtf8(element.attribute(name).value());
}

pugi::xml_node FirstMatch(pugi::xml_node node, std::string_view path) {
  if (!node) return {};
  const Path parts = SplitPath(path);
  if (!parts.valid || parts.count == 0) return {};
  pugi::xml_node found;
  auto take = [&](pugi::xml_node n) {
    found = n;
    return true;
  };
  Walk(node, parts, 0, take);
  return found;
}

// The visitor must not remove the node it is given: Walk asks that node for its next sibling
// afterwards.
void ForEachMatch(pugi::xml_node node, std::string_view path, const std::function<void(pugi::xml_node)>& visit) {
  if (!node) return;
  const Path parts = SplitPath(path);
  if (!parts.valid || parts.count == 0) return;
  auto each = [&](pugi::xml_node n) {
    visit(n);
    return false;
  };
  Walk(node, parts, 0, each);
}

// pugixml also gives names to processing instructions and declarations, so a name match alone does
// not prove that a node is an element.
pugi::xml_node FirstChild(pugi::xml_node node, const char* name) {
  pugi::xml_node child = node.child(name);
  while (child && child.type() != pugi::node_element) child = child.next_sibling(name);
  return child;
}

pugi::xml_node NextSibling(pugi::xml_node node, const char* name) {
  pugi::xml_node next = node.next_sibling(name);
  while (next && next.type() != pugi::node_element) next = next.next_sibling(name);
  return next;
}

// Looks at the first child only: text after a child element is not seen, and an element whose
// children were appended with breaks gives just "\n". The view points into the document and lasts
// only while that text is unchanged.
std::string_view ExtractTextUtf8(pugi::xml_node node) {
  const pugi::xml_node first = node.first_child();
  if (!first || (first.type() != pugi::node_pcdata && first.type() != pugi::node_cdata)) return {};
  return first.value();
}

QString ExtractText(pugi::xml_node node) {
  const std::string_view text = ExtractTextUtf8(node);
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString ExtractTextFromFirstMatch(pugi::xml_node node, std::string_view path) {
  return ExtractText(FirstMatch(node, path));
}

QString ToText(pugi::xml_node node) {
  StringWriter writer;
  // Raw output adds no layout, so the only breaks are those in the tree. Empty elements are
  // written as a pair of tags rather than <a/>.
  node.print(writer, "", pugi::format_raw | pugi::format_no_empty_element_tags, pugi::encoding_utf8);
  return QString::fromUtf8(writer.out.data(), qsizetype(writer.out.size()));
}

LineBreaksOnWrite::LineBreaksOnWrite() : m_outer(t_lineBreaksOnWrite) { t_lineBreaksOnWrite = true; }

// Restores the earlier setting rather than false, so the end of a nested object leaves the outer
// one in force.
LineBreaksOnWrite::~LineBreaksOnWrite() { t_lineBreaksOnWrite = m_outer; }

namespace {

// pugixml's output buffered into blocks, so its writer is called as often as
// pugixml's own would be.
class BufferedOut {
 public:
  explicit BufferedOut(pugi::xml_writer& out) : m_out(out) {}
  BufferedOut(const BufferedOut&) = delete;
  BufferedOut& operator=(const BufferedOut&) = delete;
  // The last block reaches the writer only here, so the writer must outlive this object.
  ~BufferedOut() { Flush(); }
  void Put(const char* data, size_t size) {
    // Comparing with the room left cannot overflow, as m_used never exceeds kSize. With 65000
    // bytes used, 536 are free, so a piece of 1000 flushes first and then starts the buffer
    // afresh.
    if (size > kSize - m_used) {
      Flush();
      if (size > kSize) {
        // A piece larger than the whole buffer goes straight out; the flush just before keeps the
        // order.
        m_out.write(data, size);
        return;
      }
    }
    std::memcpy(m_buffer + m_used, data, size);
    m_used += size;
  }
  void Put(std::string_view s) { Put(s.data(), s.size()); }
  void Put(char c) {
    if (m_used == kSize) Flush();
    m_buffer[m_used++] = c;
  }
  void Flush() {
    if (m_used) m_out.write(m_buffer, m_used);
    m_used = 0;
  }
  // For output that bypasses the buffer. Flushing first keeps earlier bytes ahead of what is
  // written directly.
  pugi::xml_writer& Target() {
    Flush();
    return m_out;
  }

 private:
  static constexpr size_t kSize = 64 * 1024;
  pugi::xml_writer& m_out;
  char m_buffer[kSize];
  size_t m_used = 0;
};

// Which bytes pugixml escapes: &, < and > in text, &, <, " and every control
// character in attribute values, control characters other than tab, line
// feed and return in text, and the terminating zero (which ends the value).
struct EscapeTable {
  std::array<bool, 256> text{}, attribute{};
  EscapeTable() {
    for (unsigned c = 0; c < 32; ++c) {
      attribute[c] = true;
      text[c] = c != '\t' && c != '\n' && c != '\r';
    }
    for (unsigned char c : {'&', '<', '>'}) text[c] = true;
    for (unsigned char c : {'&', '<', '"'}) attribute[c] = true;
  }
};
const EscapeTable& Escapes() {
  static const EscapeTable table;
  return table;
}

// A control character is written as "&#" and two digits.
void PutEscaped(BufferedOut& out, const char* s, bool inAttribute) {
  const std::array<bool, 256>& special = inAttribute ? Escapes().attribute : Escapes().text;
  for (;;) {
    // Ordinary bytes are copied as one run up to the next special one: a<b gives "a", then the
    // escape, then "b". The terminating zero is special too, which ends the scan without a length,
    // and UTF-8 bytes from 128 up pass unchanged.
    const char* run = s;
    while (!special[static_cast<unsigned char>(*s)]) ++s;
    out.Put(run, size_t(s - run));
    const unsigned char c = static_cast<unsigned char>(*s++);
    switch (c) {
      case 0: return;
      case '&': out.Put(std::string_view("&amp;")); break;
      case '<': out.Put(std::string_view("&lt;")); break;
      case '>': out.Put(std::string_view("&gt;")); break;
      case '"': out.Put(std::string_view("&quot;")); break;
      default: {
        // Two digits are enough because only values below 32 get here: a tab in an attribute
        // becomes &#09;.
        const char digits[] = {'&', '#', char('0' + c / 10), char('0' + c % 10), ';'};
        out.Put(digits, sizeof digits);
      }
    }
  }
}

// Calls itself for each level of nesting. The tree should have been built under LineBreaksOnWrite:
// break nodes already in it are written as text besides the breaks added here, doubling them.
void PutElement(BufferedOut& out, pugi::xml_node element) {
  const std::string_view name = element.name();
  out.Put('<');
  out.Put(name);
  for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute()) {
    out.Put(' ');
    out.Put(std::string_view(a.name()));
    out.Put(std::string_view("=\""));
    PutEscaped(out, a.value(), true);
    out.Put('"');
  }
  out.Put('>');
  const pugi::xml_node first = element.first_child();
  // An element starting with text gets no break after its opening tag, so its text is not changed.
  // One holding a and b puts its opening tag, each child and its closing tag on separate lines.
  if (first && first.type() == pugi::node_element) out.Put('\n');
  for (pugi::xml_node child = first; child; child = child.next_sibling()) {
    switch (child.type()) {
      case pugi::node_element:
        PutElement(out, child);
        out.Put('\n');
        break;
      case pugi::node_pcdata: PutEscaped(out, child.value(), false); break;
      default:  // nothing the writing functions make: written as pugixml writes it
        child.print(out.Target(), "", pugi::format_raw | pugi::format_no_empty_element_tags, pugi::encoding_utf8);
    }
  }
  out.Put(std::string_view("</"));
  out.Put(name);
  out.Put('>');
}

}  // namespace

void WriteWithLineBreaks(pugi::xml_node node, pugi::xml_writer& out) {
  // Passing the document instead of its root element takes this branch and gets no added breaks.
  if (node.type() != pugi::node_element) {
    node.print(out, "", pugi::format_raw | pugi::format_no_empty_element_tags, pugi::encoding_utf8);
    return;
  }
  // On the heap because the object contains its 64 KB buffer, which is a lot for a worker's stack.
  // Its destructor sends the last block on return.
  auto buffered = std::make_unique<BufferedOut>(out);
  PutElement(*buffered, node);
}

namespace {
// No DOCTYPE processing beyond skipping it: pugixml never loads external
// entities or DTDs, and parse_doctype is off so a DOCTYPE is not kept.
constexpr unsigned kParseOptions = (pugi::parse_default | pugi::parse_ws_pcdata_single) & ~pugi::parse_doctype;
}  // namespace

pugi::xml_parse_result Parse(pugi::xml_document& doc, const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  // load_buffer works on its own copy, so the temporary bytes may go when this returns. The
  // encoding is fixed, so one declared in the text has no effect.
  return doc.load_buffer(utf8.constData(), size_t(utf8.size()), kParseOptions, pugi::encoding_utf8);
}

// The document takes over the buffer and frees it, so it must come from pugixml's allocation
// function, and the caller must not use or free it afterwards, even when parsing fails. This
// spares the copy that Parse makes.
pugi::xml_parse_result ParseInPlace(pugi::xml_document& doc, char* buffer, size_t size) {
  return doc.load_buffer_inplace_own(buffer, size, kParseOptions, pugi::encoding_utf8);
}

}  // namespace zelk_XML
