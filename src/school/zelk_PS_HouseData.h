#pragma once
// A house as it goes into a document, and the document's house list, kept
// sorted by name.

#include "zelk_PS_NamedDataList.h"

namespace zelk_PS {

class HouseData : public NamedData {
 public:
  HouseData() = default;
  using NamedData::NamedData;
  // Reads a "House" element ("ID", "Name").
  explicit HouseData(pugi::xml_node element);

  // A new element "House" (not yet placed in the tree).
  pugi::xml_node GetXMLElement(pugi::xml_document& doc) const;
};

class HouseDataList {
 public:
  HouseDataList() = default;
  // Reads a "Houses" element; see BuildFromXML.
  explicit HouseDataList(pugi::xml_node element);

  // Inserts in name order (equal names keep arrival order); ignores nullptr.
  void AddHouse(std::shared_ptr<HouseData> house);
  qsizetype CountHouses() const { return pList.Count(); }
  // n counts from 1; nullptr outside 1..CountHouses.
  std::shared_ptr<HouseData> GetHouse(qsizetype n) const;
  // 1-based position AddHouse would insert at.
  qsizetype GetPositionForInsert(const HouseData* house) const { return pList.GetPositionForInsert(house); }

  bool HasHouseWithName(const QString& name) const { return pList.HasName(name); }
  // Empty text when no house matches.
  QString GetHouseIDFromName(const QString& name) const { return pList.IDFromName(name); }
  QString GetHouseNameFromID(const QString& id) const { return pList.NameFromID(id); }
  // Matches ignoring letter case and spaces ("Red  House" ~ "redhouse").
  QString FindLooseMatchedHouseName(const QString& name) const { return pList.FindLooseMatchedName(name); }
  // Exact name, else loose name, else the text taken as an id, else the
  // text itself: attaches a student's or section's house text to the list.
  QString FindBestMatchForHouseName(const QString& name) const { return pList.FindBestMatchForName(name); }

  // A new element "Houses" (not yet placed in the tree) with one "House" per entry.
  pugi::xml_node GetXMLElement(pugi::xml_document& doc) const;
  // Replaces the entries with the "House" children of element.
  void BuildFromXML(pugi::xml_node element);

 private:
  NamedDataListCore pList;
};

}  // namespace zelk_PS
