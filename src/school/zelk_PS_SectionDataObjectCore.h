#pragma once
// The identity of a PowerSchool section: course, section number, school, term
// and period expression.

#include "zelk_CopyableObject.h"
#include "zelk_PS_Fwd.h"

#include <QString>

namespace zelk_PS {

class SectionDataObjectCore : public zelk_CopyableObject {
 public:
  SectionDataObjectCore() = default;
  SectionDataObjectCore(const QString& courseNumber, const QString& sectionNumber, const QString& schoolID,
                        const QString& termID, const QString& expression);

  const QString& CourseNumber() const { return pCourseNumber; }
  const QString& Expression() const { return pExpression; }
  const QString& SchoolID() const { return pSchoolID; }
  const QString& SectionNumber() const { return pSectionNumber; }
  const QString& TermID() const { return pTermID; }
  void SetCourseNumber(const QString& courseNumber) { pCourseNumber = courseNumber; }
  void SetExpression(const QString& expression) { pExpression = expression; }
  void SetSchoolID(const QString& schoolID) { pSchoolID = schoolID; }
  void SetSectionNumber(const QString& sectionNumber) { pSectionNumber = sectionNumber; }
  void SetTermID(const QString& termID) { pTermID = termID; }

  std::shared_ptr<zelk_CopyableObject> Copy() const override;
  // Takes over the five identity fields of any section record.
  void CopyFrom(const zelk_CopyableObject& source) override;

  // Appends "CourseNumber", "Expression", "SchoolID", "SectionNumber",
  // "TermID" to element.
  virtual void PopulateXMLElement(pugi::xml_node element) const;
  virtual void BuildFromXML(pugi::xml_node element);

 protected:
  QString pCourseNumber;
  QString pExpression;
  QString pSchoolID;
  QString pSectionNumber;
  QString pTermID;
};

}  // namespace zelk_PS
