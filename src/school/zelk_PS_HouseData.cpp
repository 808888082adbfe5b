/*
 * Adds the house type and the element names "House" and "Houses" to the shared name-sorted list,
 * which does the ordering, lookup and XML traversal.
 */
#include "zelk_PS_HouseData.h"

#include "zelk_XML.h"

namespace zelk_PS {

HouseData::HouseData(pugi::xml_node element) { BuildFromXML(element); }

pugi::xml_node HouseData::GetXMLElement(pugi::xml_document& doc) const {
  pugi::xml_node element = zelk_XML::NewElement(doc, "House");
  PopulateXMLElement(element);
  return element;
}

HouseDataList::HouseDataList(pugi::xml_node element) { BuildFromXML(element); }

void HouseDataList::AddHouse(std::shared_ptr<HouseData> house) { pList.Add(std::move(house)); }

std::shared_ptr<HouseData> HouseDataList::GetHouse(qsizetype n) const {
  // The cast needs each entry to be a HouseData; AddHouse and BuildFromXML are the only ways in,
  // and both supply one.
  return std::static_pointer_cast<HouseData>(pList.Get(n));
}

pugi::xml_node HouseDataList::GetXMLElement(pugi::xml_document& doc) const {
  pugi::xml_node element = zelk_XML::NewElement(doc, "Houses");
  pList.WriteXML(element, doc, [](const NamedData& item, pugi::xml_document& d) {
    return static_cast<const HouseData&>(item).GetXMLElement(d);
  });
  return element;
}

void HouseDataList::BuildFromXML(pugi::xml_node element) {
  // Children pass through the list's sorted Add, so their order in the file matters only between
  // equal names.
  pList.ReadXML(element, "House", [](pugi::xml_node child) { return std::make_shared<HouseData>(child); });
}

}  // namespace zelk_PS
