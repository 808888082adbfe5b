#pragma once
// A team as PowerSchool lists it, and the list a team retrieval returns.

#include "zelk_PS_Fwd.h"
#include "zelk_PS_Item.h"
#include "zelk_PS_Shared.h"

#include <memory>
#include <vector>

namespace zelk_PS {

class Team : public NamedItem {
 public:
  explicit Team(qint64 id = 0, const QString& name = QString()) : NamedItem(id, name) {}
  // Reads a "Team" element; see BuildFromXML.
  explicit Team(pugi::xml_node element);

  // A new element "Team" (not yet placed in the tree).
  pugi::xml_node GetXMLElement(pugi::xml_document& doc) const;
  // "ID", "Name".
  void PopulateXMLElement(pugi::xml_node element) const;
  void BuildFromXML(pugi::xml_node element);
};

class TeamList : public AsyncRetrievalResultsInterface {
 public:
  // Missing teams are not kept.
  void AddTeam(std::shared_ptr<zelk_PS::Team> team);
  qsizetype CountTeams() const { return qsizetype(pTeams.size()); }
  // n counts from 1; nullptr outside 1..CountTeams.
  std::shared_ptr<zelk_PS::Team> Team(qsizetype n) const;

 private:
  std::vector<std::shared_ptr<zelk_PS::Team>> pTeams;
};

}  // namespace zelk_PS
