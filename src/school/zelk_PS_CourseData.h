#pragma once
// A course as it goes into a document: all text, as chosen in the import.

#include "zelk_PS_Fwd.h"

#include <QString>

namespace zelk_PS {

class CourseData {
 public:
  CourseData() = default;
  CourseData(const QString& id, const QString& courseNumber, const QString& courseName);
  // Reads a "Course" element; see BuildFromXML.
  explicit CourseData(pugi::xml_node element);

  const QString& ID() const { return pID; }
  const QString& CourseNumber() const { return pCourseNumber; }
  const QString& CourseName() const { return pCourseName; }
  void SetID(const QString& id) { pID = id; }
  void SetCourseNumber(const QString& courseNumber) { pCourseNumber = courseNumber; }
  void SetCourseName(const QString& courseName) { pCourseName = courseName; }

  // A new element "Course" (not yet placed in the tree).
  pugi::xml_node GetXMLElement(pugi::xml_document& doc) const;
  // "ID", "CourseNumber", "CourseName".
  void PopulateXMLElement(pugi::xml_node element) const;
  void BuildFromXML(pugi::xml_node element);

 private:
  QString pCourseName;
  QString pCourseNumber;
  QString pID;
};

}  // namespace zelk_PS
