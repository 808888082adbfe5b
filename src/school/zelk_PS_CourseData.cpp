/*
 * Carries a course's three texts into a "Course" element and back, under the same element names
 * that Course uses. BuildFromXML overwrites all three fields, so nothing of an earlier value
 * remains.
 */
#include "zelk_PS_CourseData.h"

#include "zelk_PS_Internal.h"
#include "zelk_XML.h"

namespace zelk_PS {

CourseData::CourseData(const QString& id, const QString& courseNumber, const QString& courseName)
    : pCourseName(courseName), pCourseNumber(courseNumber), pID(id) {}

CourseData::CourseData(pugi::xml_node element) { BuildFromXML(element); }

pugi::xml_node CourseData::GetXMLElement(pugi::xml_document& doc) const {
  pugi::xml_node element = zelk_XML::NewElement(doc, "Course");
  PopulateXMLElement(element);
  return element;
}

void CourseData::PopulateXMLElement(pugi::xml_node element) const {
  zelk_XML::AppendNiceTextElement(element, "ID", pID);
  zelk_XML::AppendNiceTextElement(element, "CourseNumber", pCourseNumber);
  zelk_XML::AppendNiceTextElement(element, "CourseName", pCourseName);
}

void CourseData::BuildFromXML(pugi::xml_node element) {
  // Taken over as text, with no conversion to a number, whereas Course turns the same element into
  // a qint64.
  pID = Internal::ChildText(element, "ID");
  pCourseNumber = Internal::ChildText(element, "CourseNumber");
  pCourseName = Internal::ChildText(element, "CourseName");
}

}  // namespace zelk_PS
