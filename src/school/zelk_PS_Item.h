#pragma once
// Base records of everything PowerSchool identifies by a numeric row id.

#include "zelk_PS_Fwd.h"

#include <QString>

namespace zelk_PS {

class Item {
 public:
  explicit Item(qint64 id = 0) : pID(id) {}
  virtual ~Item() = default;

  qint64 ID() const { return pID; }
  QString ID_String() const;
  void SetID(qint64 id) { pID = id; }

 protected:
  qint64 pID;
};

class NamedItem : public Item {
 public:
  explicit NamedItem(qint64 id = 0, const QString& name = QString()) : Item(id), pName(name) {}

  const QString& Name() const { return pName; }
  void SetName(const QString& name) { pName = name; }

 protected:
  // The "ID" and "Name" children that houses and teams are stored as.
  void PopulateIDAndName(pugi::xml_node element) const;
  void ReadIDAndName(pugi::xml_node element);

  QString pName;
};

}  // namespace zelk_PS
