#pragma once
// The common ground of houses and teams as they go into a document: a text id
// and a name, kept in a list sorted by name that can attach loosely spelled
// names (or bare ids) to its entries.

#include "zelk_PS_Fwd.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace zelk_PS {

class NamedData {
 public:
  NamedData() = default;
  NamedData(const QString& id, const QString& name) : pID(id), pName(name) {}
  virtual ~NamedData() = default;

  const QString& ID() const { return pID; }
  const QString& Name() const { return pName; }
  void SetID(const QString& id) { pID = id; }
  void SetName(const QString& name) { pName = name; }

  // "ID", "Name".
  void PopulateXMLElement(pugi::xml_node element) const;
  void BuildFromXML(pugi::xml_node element);

 protected:
  QString pID;
  QString pName;
};

// The shared machinery of HouseDataList and TeamDataList. Positions count
// from 1.
class NamedDataListCore {
 public:
  qsizetype Count() const { return qsizetype(pItems.size()); }
  std::shared_ptr<NamedData> Get(qsizetype n) const;

  // Where an entry of that name would go: before the first entry whose name
  // sorts after it, so equal names keep their arrival order; Count() + 1 when
  // it goes last.
  qsizetype GetPositionForInsert(const NamedData* item) const;
  void Add(std::shared_ptr<NamedData> item);
  void Clear() { pItems.clear(); }

  bool HasName(const QString& name) const;
  QString IDFromName(const QString& name) const;
  QString NameFromID(const QString& id) const;
  QString FindLooseMatchedName(const QString& name) const;
  QString FindBestMatchForName(const QString& name) const;

  void WriteXML(pugi::xml_node listElement, pugi::xml_document& doc,
                const std::function<pugi::xml_node(const NamedData&, pugi::xml_document&)>& makeElement) const;
  // Empties the list, then adds one entry per child element called childName.
  void ReadXML(pugi::xml_node listElement, const char* childName,
               const std::function<std::shared_ptr<NamedData>(pugi::xml_node)>& makeItem);

 private:
  std::vector<std::shared_ptr<NamedData>> pItems;
};

}  // namespace zelk_PS
