/*
 * Holds a teacher's four values and carries them to and from a "Teacher" XML element. Writing and
 * reading use the same child names, so a change to one side needs the same change on the other.
 * The list collects teachers for a retrieval and hands them out by position.
 */
#include "zelk_PS_TeacherData.h"

#include "TextUtil.h"
#include "zelk_PS_ElementAt.h"
#include "zelk_PS_Internal.h"
#include "zelk_XML.h"

namespace zelk_PS {

TeacherData::TeacherData(qint64 id, const QString& teacherNumber, const QString& lastFirst, const QString& teamName)
    : pID(id), pLastFirst(lastFirst), pTeacherNumber(teacherNumber), pTeamName(teamName) {}

// pID has no default of its own, so it starts at 0 before the element is read.
TeacherData::TeacherData(pugi::xml_node element) : pID(0) { BuildFromXML(element); }

QString TeacherData::ID_String() const { return Text::FromInt(pID); }

pugi::xml_node TeacherData::GetXMLElement(pugi::xml_document& doc) const {
  pugi::xml_node element = zelk_XML::NewElement(doc, "Teacher");
  PopulateXMLElement(element);
  return element;
}

void TeacherData::PopulateXMLElement(pugi::xml_node element) const {
  zelk_XML::AppendNiceTextElement(element, "ID", ID_String());
  zelk_XML::AppendNiceTextElement(element, "TeacherNumber", pTeacherNumber);
  zelk_XML::AppendNiceTextElement(element, "LastFirst", pLastFirst);
  zelk_XML::AppendNiceTextElement(element, "TeamName", pTeamName);
}

// Overwrites all four values, so nothing from an earlier state survives. The id is written as text
// and parsed back here: 42 goes out as "42" and returns as 42.
void TeacherData::BuildFromXML(pugi::xml_node element) {
  pID = Text::ToInt64(Internal::ChildText(element, "ID"));
  pTeacherNumber = Internal::ChildText(element, "TeacherNumber");
  pLastFirst = Internal::ChildText(element, "LastFirst");
  pTeamName = Internal::ChildText(element, "TeamName");
}

void TeacherDataList::AddTeacher(std::shared_ptr<zelk_PS::TeacherData> teacher) {
  if (teacher) pTeacherDatas.push_back(std::move(teacher));
}

// This method hides the class name inside the list, which is why the types are written as
// zelk_PS::TeacherData.
std::shared_ptr<zelk_PS::TeacherData> TeacherDataList::TeacherData(qsizetype n) const {
  return ElementAt(pTeacherDatas, n);
}

}  // namespace zelk_PS
