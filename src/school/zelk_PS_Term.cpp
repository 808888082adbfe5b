/*
 * Converts a term between its members, an XML element and several text forms. Both constructors
 * fill the same members, one from given values and one through BuildFromXML. GetXMLElement makes
 * an element and leaves its content to PopulateXMLElement, whose child names BuildFromXML looks up
 * again. Dates go into the XML in their SQL form; the short form follows the system locale and is
 * kept out of it.
 */
#include "zelk_PS_Term.h"

#include "TextUtil.h"
#include "zelk_PS_Exceptions.h"
#include "zelk_PS_Internal.h"
#include "zelk_PS_Shared.h"
#include "zelk_XML.h"

#include <QLocale>

namespace zelk_PS {

namespace {

// A date that is present but invalid gives empty text just like a missing one, so callers need no
// check. The result varies with the system locale and should not be parsed back.
QString ShortDate(const std::optional<QDate>& date) {
  if (!date || !date->isValid()) return {};
  return QLocale::system().toString(*date, QLocale::ShortFormat);
}

}  // namespace

Term::Term(qint64 id, const QString& name, const QString& abbreviation, qint64 yearID,
           const std::optional<QDate>& firstDay, const std::optional<QDate>& lastDay)
    : NamedItem(id, name), pAbbreviation(abbreviation), pFirstDay(firstDay), pLastDay(lastDay), pYearID(yearID) {}

// If BuildFromXML throws, the exception leaves the constructor and no half-filled term comes into
// being.
Term::Term(pugi::xml_node element) { BuildFromXML(element); }

QString Term::YearID_String() const { return Text::FromInt(pYearID); }

QString Term::FirstDay_SQLDate() const { return Text::DateToSQL(pFirstDay); }
QString Term::LastDay_SQLDate() const { return Text::DateToSQL(pLastDay); }
QString Term::FirstDay_ShortDate() const { return ShortDate(pFirstDay); }
QString Term::LastDay_ShortDate() const { return ShortDate(pLastDay); }
QString Term::FirstDay_StringForPowerSchoolImport() const { return StringForPowerSchoolImport(pFirstDay); }
QString Term::LastDay_StringForPowerSchoolImport() const { return StringForPowerSchoolImport(pLastDay); }

pugi::xml_node Term::GetXMLElement(pugi::xml_document& doc) const {
  pugi::xml_node element = zelk_XML::NewElement(doc, "Term");
  PopulateXMLElement(element);
  return element;
}

// Each child name here has to stay the same as the one BuildFromXML asks for; a name changed on
// one side only would lose that value on reading.
void Term::PopulateXMLElement(pugi::xml_node element) const {
  zelk_XML::AppendNiceTextElement(element, "TermID", ID_String());
  zelk_XML::AppendNiceTextElement(element, "Name", pName);
  // The element name's spelling is part of the file format.
  zelk_XML::AppendNiceTextElement(element, "Abbreviaton", pAbbreviation);
  zelk_XML::AppendNiceTextElement(element, "FirstDay", FirstDay_SQLDate());
  zelk_XML::AppendNiceTextElement(element, "LastDay", LastDay_SQLDate());
  zelk_XML::AppendNiceTextElement(element, "YearID", YearID_String());
}

void Term::BuildFromXML(pugi::xml_node element) {
  using Internal::ChildText;
  // A term without a date is written with empty text; reading that back as
  // "no date" keeps the program's own files readable. Only text that is
  // there but is no date fails the reading.
  const QString firstText = Text::Trim(ChildText(element, "FirstDay"));
  const QString lastText = Text::Trim(ChildText(element, "LastDay"));
  // Both dates are read into locals before any member is assigned, which is what leaves the term
  // whole on a throw. The trimmed text tells the two causes of a missing result apart: empty text
  // passes as no date, while text such as "abc" throws.
  const std::optional<QDate> firstDay = DateFromString(firstText);
  if (!firstDay && !firstText.isEmpty())
    throw Exceptions::Core(QStringLiteral("The first day of a term could not be read."));
  const std::optional<QDate> lastDay = DateFromString(lastText);
  if (!lastDay && !lastText.isEmpty())
    throw Exceptions::Core(QStringLiteral("The last day of a term could not be read."));

  // From here on the members are overwritten one by one, so a new check that can throw belongs
  // above this line. The term id goes through FixStoredTermID before conversion; the year id is
  // converted as stored.
  pID = Text::ToInt64(Internal::FixStoredTermID(ChildText(element, "TermID")));
  pName = ChildText(element, "Name");
  pAbbreviation = ChildText(element, "Abbreviaton");
  pFirstDay = firstDay;
  pLastDay = lastDay;
  pYearID = Text::ToInt64(ChildText(element, "YearID"));
}

}  // namespace zelk_PS
