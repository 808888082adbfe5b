/*
 * Converts houses to and from "House" elements through the id-and-name helpers of the base record,
 * and keeps retrieved houses in the order they were added.
 */
#include "zelk_PS_House.h"

#include "zelk_PS_ElementAt.h"
#include "zelk_XML.h"

namespace zelk_PS {

House::House(pugi::xml_node element) { BuildFromXML(element); }

pugi::xml_node House::GetXMLElement(pugi::xml_document& doc) const {
  pugi::xml_node element = zelk_XML::NewElement(doc, "House");
  PopulateXMLElement(element);
  return element;
}

void House::PopulateXMLElement(pugi::xml_node element) const { PopulateIDAndName(element); }

void House::BuildFromXML(pugi::xml_node element) { ReadIDAndName(element); }

void HouseList::AddHouse(std::shared_ptr<zelk_PS::House> house) {
  // Dropping null here means a null from House(n) signals only an n out of range.
  if (house) pHouses.push_back(std::move(house));
}

std::shared_ptr<zelk_PS::House> HouseList::House(qsizetype n) const { return ElementAt(pHouses, n); }

}  // namespace zelk_PS
