/*
 * Wraps a team's id and name in a "Team" XML element and reads them back, leaving both child
 * elements to the NamedItem base. The list keeps non-null teams in arrival order.
 */
#include "zelk_PS_Team.h"

#include "zelk_PS_ElementAt.h"
#include "zelk_XML.h"

namespace zelk_PS {

// The base is first built with its defaults, then filled from the element.
Team::Team(pugi::xml_node element) { BuildFromXML(element); }

pugi::xml_node Team::GetXMLElement(pugi::xml_document& doc) const {
  pugi::xml_node element = zelk_XML::NewElement(doc, "Team");
  PopulateXMLElement(element);
  return element;
}

void Team::PopulateXMLElement(pugi::xml_node element) const { PopulateIDAndName(element); }

void Team::BuildFromXML(pugi::xml_node element) { ReadIDAndName(element); }

void TeamList::AddTeam(std::shared_ptr<zelk_PS::Team> team) {
  if (team) pTeams.push_back(std::move(team));
}

std::shared_ptr<zelk_PS::Team> TeamList::Team(qsizetype n) const { return ElementAt(pTeams, n); }

}  // namespace zelk_PS
