/*
 * Converts teams and the team list to and from XML, while a shared NamedDataListCore does the
 * ordering and matching. That core knows only NamedData, so this code supplies the callbacks and
 * casts that bring back TeamData.
 */
#include "zelk_PS_TeamData.h"

#include "zelk_XML.h"

namespace zelk_PS {

TeamData::TeamData(pugi::xml_node element) { BuildFromXML(element); }

pugi::xml_node TeamData::GetXMLElement(pugi::xml_document& doc) const {
  pugi::xml_node element = zelk_XML::NewElement(doc, "Team");
  PopulateXMLElement(element);
  return element;
}

TeamDataList::TeamDataList(pugi::xml_node element) { BuildFromXML(element); }

void TeamDataList::AddTeam(std::shared_ptr<TeamData> team) { pList.Add(std::move(team)); }

std::shared_ptr<TeamData> TeamDataList::GetTeam(qsizetype n) const {
  // The unchecked cast holds because only AddTeam and BuildFromXML fill pList, both with TeamData;
  // a null result stays null.
  return std::static_pointer_cast<TeamData>(pList.Get(n));
}

pugi::xml_node TeamDataList::GetXMLElement(pugi::xml_document& doc) const {
  pugi::xml_node element = zelk_XML::NewElement(doc, "Teams");
  pList.WriteXML(element, doc, [](const NamedData& item, pugi::xml_document& d) {
    return static_cast<const TeamData&>(item).GetXMLElement(d);
  });
  return element;
}

void TeamDataList::BuildFromXML(pugi::xml_node element) {
  // The child name must match the one TeamData::GetXMLElement writes.
  pList.ReadXML(element, "Team", [](pugi::xml_node child) { return std::make_shared<TeamData>(child); });
}

}  // namespace zelk_PS
