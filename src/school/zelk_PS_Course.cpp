/*
 * Turns a course into a "Course" element and back, and keeps the list of courses that a search by
 * course number runs through. PopulateXMLElement and BuildFromXML must agree on the element names,
 * or a value written is not found again on reading.
 */
#include "zelk_PS_Course.h"

#include "TextUtil.h"
#include "zelk_PS_ElementAt.h"
#include "zelk_PS_Internal.h"
#include "zelk_XML.h"

namespace zelk_PS {

Course::Course(qint64 id, const QString& name, const QString& courseNumber)
    : NamedItem(id, name), pCourseNumber(courseNumber) {}

Course::Course(pugi::xml_node element) { BuildFromXML(element); }

pugi::xml_node Course::GetXMLElement(pugi::xml_document& doc) const {
  pugi::xml_node element = zelk_XML::NewElement(doc, "Course");
  PopulateXMLElement(element);
  return element;
}

void Course::PopulateXMLElement(pugi::xml_node element) const {
  zelk_XML::AppendNiceTextElement(element, "ID", ID_String());
  zelk_XML::AppendNiceTextElement(element, "CourseNumber", pCourseNumber);
  zelk_XML::AppendNiceTextElement(element, "CourseName", pName);
}

void Course::BuildFromXML(pugi::xml_node element) {
  // The id travels as text in the element and is a number only in memory.
  pID = Text::ToInt64(Internal::ChildText(element, "ID"));
  pCourseNumber = Internal::ChildText(element, "CourseNumber");
  pName = Internal::ChildText(element, "CourseName");
}

void CourseList::AddCourse(std::shared_ptr<zelk_PS::Course> course) {
  // Dropping null here is what lets HasCourseWithCourseNumber dereference each entry unchecked.
  if (course) pCourses.push_back(std::move(course));
}

std::shared_ptr<zelk_PS::Course> CourseList::Course(qsizetype n) const { return ElementAt(pCourses, n); }

bool CourseList::HasCourseWithCourseNumber(const QString& courseNumber) const {
  // Trimmed once, outside the loop; " 101 " then matches a stored "101".
  const QString wanted = Text::Trim(courseNumber);
  for (const auto& course : pCourses)
    if (Text::Equals(Text::Trim(course->CourseNumber()), wanted)) return true;
  return false;
}

}  // namespace zelk_PS
