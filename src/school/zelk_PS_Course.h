#pragma once
// A course as PowerSchool lists it (the name is the course name), and the
// list of courses a retrieval returns.

#include "zelk_PS_Fwd.h"
#include "zelk_PS_Item.h"
#include "zelk_PS_Shared.h"

#include <memory>
#include <vector>

namespace zelk_PS {

class Course : public NamedItem {
 public:
  explicit Course(qint64 id = 0, const QString& name = QString(), const QString& courseNumber = QString());
  // Reads a "Course" element; see BuildFromXML.
  explicit Course(pugi::xml_node element);

  const QString& CourseNumber() const { return pCourseNumber; }
  void SetCourseNumber(const QString& courseNumber) { pCourseNumber = courseNumber; }

  // A new element "Course" (not yet placed in the tree).
  pugi::xml_node GetXMLElement(pugi::xml_document& doc) const;
  // "ID", "CourseNumber", "CourseName".
  void PopulateXMLElement(pugi::xml_node element) const;
  void BuildFromXML(pugi::xml_node element);

 private:
  QString pCourseNumber;
};

class CourseList : public AsyncRetrievalResultsInterface {
 public:
  // Missing courses are not kept.
  void AddCourse(std::shared_ptr<zelk_PS::Course> course);
  qsizetype CountCourses() const { return qsizetype(pCourses.size()); }
  // n counts from 1; nullptr outside 1..CountCourses.
  std::shared_ptr<zelk_PS::Course> Course(qsizetype n) const;
  // Compares trimmed numbers, so stray blanks from the database do not matter.
  bool HasCourseWithCourseNumber(const QString& courseNumber) const;

 private:
  std::vector<std::shared_ptr<zelk_PS::Course>> pCourses;
};

}  // namespace zelk_PS
