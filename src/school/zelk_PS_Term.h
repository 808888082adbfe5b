#pragma once
// A PowerSchool term: its id, name, abbreviation, school year and dates.

#include "zelk_PS_Fwd.h"
#include "zelk_PS_Item.h"

#include <QDate>

#include <optional>

namespace zelk_PS {

class Term : public NamedItem {
 public:
  Term(qint64 id, const QString& name, const QString& abbreviation, qint64 yearID, const std::optional<QDate>& firstDay,
       const std::optional<QDate>& lastDay);
  // Reads a "Term" element; see BuildFromXML.
  explicit Term(pugi::xml_node element);

  const QString& Abbreviation() const { return pAbbreviation; }
  qint64 YearID() const { return pYearID; }
  QString YearID_String() const;
  const std::optional<QDate>& FirstDay() const { return pFirstDay; }
  const std::optional<QDate>& LastDay() const { return pLastDay; }

  // Empty text whenever the date is missing.
  QString FirstDay_SQLDate() const;
  QString LastDay_SQLDate() const;
  QString FirstDay_ShortDate() const;
  QString LastDay_ShortDate() const;
  QString FirstDay_StringForPowerSchoolImport() const;
  QString LastDay_StringForPowerSchoolImport() const;

  // A new element "Term" (not yet placed in the tree) holding PopulateXMLElement's children.
  pugi::xml_node GetXMLElement(pugi::xml_document& doc) const;
  void PopulateXMLElement(pugi::xml_node element) const;
  // Throws Exceptions::Core when the first or last day does not read as a
  // date (a term without both days cannot be scheduled into); the term is
  // left unchanged then.
  void BuildFromXML(pugi::xml_node element);

 private:
  QString pAbbreviation;
  std::optional<QDate> pFirstDay;
  std::optional<QDate> pLastDay;
  qint64 pYearID = 0;
};

}  // namespace zelk_PS
