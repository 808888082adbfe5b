#pragma once
// A team as it goes into a document, and the document's team list, kept
// sorted by name.

#include "zelk_PS_NamedDataList.h"

namespace zelk_PS {

class TeamData : public NamedData {
 public:
  TeamData() = default;
  using NamedData::NamedData;
  // Reads a "Team" element ("ID", "Name").
  explicit TeamData(pugi::xml_node element);

  // A new element "Team" (not yet placed in the tree).
  pugi::xml_node GetXMLElement(pugi::xml_document& doc) const;
};

class TeamDataList {
 public:
  TeamDataList() = default;
  // Reads a "Teams" element; see BuildFromXML.
  explicit TeamDataList(pugi::xml_node element);

  // Inserts in name order (equal names keep arrival order); ignores nullptr.
  void AddTeam(std::shared_ptr<TeamData> team);
  qsizetype CountTeams() const { return pList.Count(); }
  // n counts from 1; nullptr outside 1..CountTeams.
  std::shared_ptr<TeamData> GetTeam(qsizetype n) const;
  // 1-based position AddTeam would insert at.
  qsizetype GetPositionForInsert(const TeamData* team) const { return pList.GetPositionForInsert(team); }

  bool HasTeamWithName(const QString& name) const { return pList.HasName(name); }
  // Empty text when no team matches.
  QString GetTeamIDFromName(const QString& name) const { return pList.IDFromName(name); }
  QString GetTeamNameFromID(const QString& id) const { return pList.NameFromID(id); }
  // Matches ignoring letter case and spaces ("Red  House" ~ "redhouse").
  QString FindLooseMatchedTeamName(const QString& name) const { return pList.FindLooseMatchedName(name); }
  // Exact name, else loose name, else the text taken as an id, else the
  // text itself: attaches a student's or section's team text to the list.
  QString FindBestMatchForTeamName(const QString& name) const { return pList.FindBestMatchForName(name); }

  // A new element "Teams" (not yet placed in the tree) with one "Team" per entry.
  pugi::xml_node GetXMLElement(pugi::xml_document& doc) const;
  // Replaces the entries with the "Team" children of element.
  void BuildFromXML(pugi::xml_node element);

 private:
  NamedDataListCore pList;
};

}  // namespace zelk_PS
