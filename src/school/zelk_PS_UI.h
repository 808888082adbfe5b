#pragma once
// What the import wizard's pages answer when the import data is collected.
// Each page implements the one question it owns.

#include "zelk_PS_Fwd.h"

#include <QStringList>

#include <memory>

namespace zelk_PS {

class UI_Courses {
 public:
  virtual ~UI_Courses() = default;
  virtual CourseDataArray GetCourses() = 0;
};

// One entry per document page: an individual grade or a combined entry.
class UI_GradeSelection {
 public:
  virtual ~UI_GradeSelection() = default;
  virtual QStringList GetGrades() = 0;
};

class UI_HouseList {
 public:
  virtual ~UI_HouseList() = default;
  virtual std::shared_ptr<HouseDataList> GetHouseDataList() = 0;
};

class UI_SchoolSelection {
 public:
  virtual ~UI_SchoolSelection() = default;
};

class UI_SectionSet {
 public:
  virtual ~UI_SectionSet() = default;
  virtual std::shared_ptr<SectionDataSet> GetSectionSet() = 0;
};

class UI_StudentFields {
 public:
  virtual ~UI_StudentFields() = default;
  virtual FieldInfoArray GetStudentFields() = 0;
};

class UI_Students {
 public:
  virtual ~UI_Students() = default;
  virtual StudentDataArray GetStudents() = 0;
};

class UI_Teachers {
 public:
  virtual ~UI_Teachers() = default;
  virtual TeacherDataArray GetTeachers() = 0;
};

class UI_TeamList {
 public:
  virtual ~UI_TeamList() = default;
  virtual std::shared_ptr<TeamDataList> GetTeamDataList() = 0;
};

// Term id text -> term, for the terms the new sections will carry.
class UI_TermSelection {
 public:
  virtual ~UI_TermSelection() = default;
  virtual std::shared_ptr<TermsDictionary> GetTermsLookupDict() = 0;
};

}  // namespace zelk_PS
