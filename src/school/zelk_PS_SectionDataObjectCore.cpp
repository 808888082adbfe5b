/*
 * Carries the five values that identify a section through copying and XML. SectionData builds on
 * these methods by calling them first and then handling its own values, so what is read or written
 * here applies to its records too.
 */
#include "zelk_PS_SectionDataObjectCore.h"

#include "zelk_PS_Internal.h"
#include "zelk_XML.h"

namespace zelk_PS {

// The parameters share one type, so the compiler does not notice swapped arguments. Their order
// differs from that of the members.
SectionDataObjectCore::SectionDataObjectCore(const QString& courseNumber, const QString& sectionNumber,
                                             const QString& schoolID, const QString& termID, const QString& expression)
    : pCourseNumber(courseNumber),
      pExpression(expression),
      pSchoolID(schoolID),
      pSectionNumber(sectionNumber),
      pTermID(termID) {}

std::shared_ptr<zelk_CopyableObject> SectionDataObjectCore::Copy() const {
  // This yields a bare identity record; a derived class has to override Copy to keep its own
  // values.
  auto copy = std::make_shared<SectionDataObjectCore>();
  copy->CopyFrom(*this);
  return copy;
}

void SectionDataObjectCore::CopyFrom(const zelk_CopyableObject& source) {
  const auto* other = dynamic_cast<const SectionDataObjectCore*>(&source);
  // A source of another kind, or this object itself, changes nothing and is not reported.
  if (!other || other == this) return;
  pCourseNumber = other->pCourseNumber;
  pExpression = other->pExpression;
  pSchoolID = other->pSchoolID;
  pSectionNumber = other->pSectionNumber;
  pTermID = other->pTermID;
}

void SectionDataObjectCore::PopulateXMLElement(pugi::xml_node element) const {
  zelk_XML::AppendNiceTextElement(element, "CourseNumber", pCourseNumber);
  zelk_XML::AppendNiceTextElement(element, "Expression", pExpression);
  zelk_XML::AppendNiceTextElement(element, "SchoolID", pSchoolID);
  zelk_XML::AppendNiceTextElement(element, "SectionNumber", pSectionNumber);
  zelk_XML::AppendNiceTextElement(element, "TermID", pTermID);
}

void SectionDataObjectCore::BuildFromXML(pugi::xml_node element) {
  using Internal::ChildText;
  pCourseNumber = ChildText(element, "CourseNumber");
  pExpression = ChildText(element, "Expression");
  pSchoolID = ChildText(element, "SchoolID");
  pSectionNumber = ChildText(element, "SectionNumber");
  // The term id is the one value adjusted on reading; PopulateXMLElement writes it as held.
  pTermID = Internal::FixStoredTermID(ChildText(element, "TermID"));
}

}  // namespace zelk_PS
