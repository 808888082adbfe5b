/*
 * Keeps id-and-name entries sorted by name and finds the entry a piece of text refers to. Each
 * insertion, including those made while reading XML, goes through Add, which is what keeps the
 * order intact. The lookups walk the list from the front, so the first match in name order wins.
 * Renaming an entry already in the list does not move it.
 */
#include "zelk_PS_NamedDataList.h"

#include "TextUtil.h"
#include "zelk_PS_ElementAt.h"
#include "zelk_PS_Internal.h"
#include "zelk_XML.h"

namespace zelk_PS {

namespace {

// Removes the space character only; tabs and other white space stay. "Red  House" becomes
// "RedHouse".
QString WithoutSpaces(const QString& text) {
  QString out = text;
  out.remove(u' ');
  return out;
}

}  // namespace

void NamedData::PopulateXMLElement(pugi::xml_node element) const {
  zelk_XML::AppendNiceTextElement(element, "ID", pID);
  zelk_XML::AppendNiceTextElement(element, "Name", pName);
}

void NamedData::BuildFromXML(pugi::xml_node element) {
  pID = Internal::ChildText(element, "ID");
  pName = Internal::ChildText(element, "Name");
}

std::shared_ptr<NamedData> NamedDataListCore::Get(qsizetype n) const { return ElementAt(pItems, n); }

qsizetype NamedDataListCore::GetPositionForInsert(const NamedData* item) const {
  if (!item) return Count() + 1;
  // Only a name that sorts strictly after the new one stops the walk. Adding a second "Green" to
  // Blue, Green, Red stops at Red and returns 3, behind the existing Green.
  for (qsizetype i = 0; i < Count(); ++i)
    if (Text::Less(item->Name(), pItems[size_t(i)]->Name())) return i + 1;
  return Count() + 1;
}

void NamedDataListCore::Add(std::shared_ptr<NamedData> item) {
  if (!item) return;
  const qsizetype position = GetPositionForInsert(item.get());
  // Positions count from 1 and iterators from 0, so position 3 inserts at begin() + 2, and Count()
  // + 1 becomes end().
  pItems.insert(pItems.begin() + (position - 1), std::move(item));
}

bool NamedDataListCore::HasName(const QString& name) const {
  for (const auto& item : pItems)
    if (Text::Equals(item->Name(), name)) return true;
  return false;
}

QString NamedDataListCore::IDFromName(const QString& name) const {
  for (const auto& item : pItems)
    if (Text::Equals(item->Name(), name)) return item->ID();
  return {};
}

QString NamedDataListCore::NameFromID(const QString& id) const {
  for (const auto& item : pItems)
    if (Text::Equals(item->ID(), id)) return item->Name();
  return {};
}

QString NamedDataListCore::FindLooseMatchedName(const QString& name) const {
  const QString squeezed = WithoutSpaces(name);
  for (const auto& item : pItems)
    if (Text::Equals(item->Name(), name) || Text::Equals(WithoutSpaces(item->Name()), squeezed)) return item->Name();
  return {};
}

QString NamedDataListCore::FindBestMatchForName(const QString& name) const {
  // The id is tried last, so text that is both one entry's name and another's id counts as the
  // name. With "Red House" (id 1) and "Blue" (id 2), "RedHouse" gives "Red House", "2" gives
  // "Blue", and "Green" comes back unchanged.
  if (HasName(name)) return name;
  const QString loose = FindLooseMatchedName(name);
  if (!Text::IsBlank(loose)) return loose;
  // Some PowerSchool fields hold the id rather than the name.
  const QString byID = NameFromID(name);
  if (!Text::IsBlank(byID)) return byID;
  return name;
}

void NamedDataListCore::WriteXML(
    pugi::xml_node listElement, pugi::xml_document& doc,
    const std::function<pugi::xml_node(const NamedData&, pugi::xml_document&)>& makeElement) const {
  // The callback builds the element because only the owning list knows the concrete type and
  // element name of its entries.
  for (const auto& item : pItems) zelk_XML::AppendNiceChild(listElement, makeElement(*item, doc));
}

void NamedDataListCore::ReadXML(pugi::xml_node listElement, const char* childName,
                                const std::function<std::shared_ptr<NamedData>(pugi::xml_node)>& makeItem) {
  pItems.clear();
  // Going through Add sorts the entries whatever their order in the file, and skips a null from
  // makeItem.
  zelk_XML::ForEachMatch(listElement, childName, [&](pugi::xml_node child) { Add(makeItem(child)); });
}

}  // namespace zelk_PS
