#pragma once
// Forward declarations for the school records, so that headers which only pass
// records around need not pull in their definitions (or pugixml's).

#include "Dictionary.h"

#include <QString>

#include <memory>
#include <vector>

namespace pugi {
class xml_node;
class xml_document;
}  // namespace pugi

namespace zelk_PS {

class Item;
class NamedItem;
class School;
class SchoolList;
class Term;
class TermSet;
class Course;
class CourseList;
class CourseData;
class House;
class HouseList;
class Team;
class TeamList;
class HouseData;
class HouseDataList;
class TeamData;
class TeamDataList;
class TeacherData;
class TeacherDataList;
class StudentData;
class StudentDataList;
class GradesSet;
class SectionDataObjectCore;
class SectionData;
class SectionDataSet;
class BadSectionDataInfo;
class ImportData;
class FieldInfo;  // student field definitions live beside these records

// The shapes in which records travel between the import, the document and
// the document file.
using TermsDictionary = Dictionary<std::shared_ptr<Term>>;
using CourseDataArray = std::vector<std::shared_ptr<CourseData>>;
using TeacherDataArray = std::vector<std::shared_ptr<TeacherData>>;
using StudentDataArray = std::vector<std::shared_ptr<StudentData>>;
using FieldInfoArray = std::vector<std::shared_ptr<FieldInfo>>;
using SectionDictionary = Dictionary<std::shared_ptr<SectionData>>;

}  // namespace zelk_PS
