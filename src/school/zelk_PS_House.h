#pragma once
// A house as PowerSchool lists it, and the list a house retrieval returns.

#include "zelk_PS_Fwd.h"
#include "zelk_PS_Item.h"
#include "zelk_PS_Shared.h"

#include <memory>
#include <vector>

namespace zelk_PS {

class House : public NamedItem {
 public:
  explicit House(qint64 id = 0, const QString& name = QString()) : NamedItem(id, name) {}
  // Reads a "House" element; see BuildFromXML.
  explicit House(pugi::xml_node element);

  // A new element "House" (not yet placed in the tree).
  pugi::xml_node GetXMLElement(pugi::xml_document& doc) const;
  // "ID", "Name".
  void PopulateXMLElement(pugi::xml_node element) const;
  void BuildFromXML(pugi::xml_node element);
};

class HouseList : public AsyncRetrievalResultsInterface {
 public:
  // Missing houses are not kept.
  void AddHouse(std::shared_ptr<zelk_PS::House> house);
  qsizetype CountHouses() const { return qsizetype(pHouses.size()); }
  // n counts from 1; nullptr outside 1..CountHouses.
  std::shared_ptr<zelk_PS::House> House(qsizetype n) const;

 private:
  std::vector<std::shared_ptr<zelk_PS::House>> pHouses;
};

}  // namespace zelk_PS
