#include "zelk_PropertyList.h"

#include "zelk_XML.h"

#include <string>

namespace {

struct StringWriter final : pugi::xml_writer {
  std::string out;
  void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};

// White space between elements is dropped, a lone white-space text kept (so
// <string> </string> stays a blank); no DOCTYPE is kept and no entity beyond
// XML's own is expanded: pugixml never loads a DTD.
constexpr unsigned kParseOptions = (pugi::parse_default | pugi::parse_ws_pcdata_single) & ~pugi::parse_doctype;

}  // namespace

zelk_PropertyList::zelk_PropertyList(const QString& xmlText) {
  pugi::xml_document doc;
  if (zelk_XML::Parse(doc, xmlText)) BuildFrom(doc);
}

zelk_PropertyList zelk_PropertyList::FromXMLBytes(const QByteArray& xmlBytes) {
  zelk_PropertyList list;
  pugi::xml_document doc;
  if (doc.load_buffer(xmlBytes.constData(), size_t(xmlBytes.size()), kParseOptions, pugi::encoding_auto))
    list.BuildFrom(doc);
  return list;
}

void zelk_PropertyList::BuildFrom(const pugi::xml_document& doc) {
  // The version attribute ("version" or "Version") is not required.
  const pugi::xml_node dict = doc.child("plist").child("dict");
  if (dict) pRoot = std::make_shared<zelk_DictProperty>(dict, 1);
}

QString zelk_PropertyList::GetXMLString() const {
  pugi::xml_document doc;
  pugi::xml_node plist = doc.append_child("plist");
  plist.append_attribute("version").set_value("1.0");
  plist.append_child(pugi::node_pcdata).set_value("\n");
  zelk_PropertyCore::Visited visited;
  pRoot->GetValueAsXMLElement(plist, visited, 1);
  plist.append_child(pugi::node_pcdata).set_value("\n");

  // Raw, so every byte of layout is ours; empty elements stay <true/>.
  StringWriter writer;
  plist.print(writer, "", pugi::format_raw, pugi::encoding_utf8);
  QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
  text += QLatin1String(kDocType);
  text += u'\n';
  // A reader turns a raw CR (alone or before LF) into LF, so a CR inside a
  // value is written as a character reference. The layout itself is LF only,
  // so every CR here belongs to a value.
  QString body = QString::fromUtf8(writer.out.data(), qsizetype(writer.out.size()));
  body.replace(u'\r', QStringLiteral("&#13;"));
  text += body;
  text += u'\n';
  return text;
}

bool zelk_PropertyList::Contains(const zelk_PropertyPtr& property) const {
  return property && (property == pRoot || pRoot->Contains(property));
}
