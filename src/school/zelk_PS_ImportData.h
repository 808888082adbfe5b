#pragma once
// Everything an import hands to the document builder, gathered from the
// wizard's pages.

#include "zelk_PS_Fwd.h"

#include <QStringList>

#include <memory>

namespace zelk_PS {

class UI_Courses;
class UI_GradeSelection;
class UI_HouseList;
class UI_SectionSet;
class UI_StudentFields;
class UI_Students;
class UI_Teachers;
class UI_TeamList;
class UI_TermSelection;

class ImportData {
 public:
  virtual ~ImportData() = default;

  // Each stores the page's answer; a missing page leaves the value as it is.
  void LoadCourses(UI_Courses* src);
  void LoadGrades(UI_GradeSelection* src);
  void LoadHouseDataList(UI_HouseList* src);
  void LoadSectionSet(UI_SectionSet* src);
  void LoadStudentFields(UI_StudentFields* src);
  void LoadStudents(UI_Students* src);
  void LoadTeachers(UI_Teachers* src);
  void LoadTeamDataList(UI_TeamList* src);
  void LoadTerms(UI_TermSelection* src);

  qsizetype CountCourses() const { return qsizetype(pCourses.size()); }
  qsizetype CountGrades() const { return pGrades.size(); }
  // 0 without a section set.
  qsizetype CountSections() const;
  qsizetype CountStudentFields() const { return qsizetype(pStudentFields.size()); }
  qsizetype CountStudents() const { return qsizetype(pStudents.size()); }
  qsizetype CountTeachers() const { return qsizetype(pTeachers.size()); }

  // n counts from 1; nullptr (or empty text) outside the range.
  std::shared_ptr<CourseData> Course(qsizetype n) const;
  QString Grade(qsizetype n) const;
  std::shared_ptr<SectionData> Section(qsizetype n) const;
  std::shared_ptr<StudentData> Student(qsizetype n) const;
  std::shared_ptr<FieldInfo> StudentField(qsizetype n) const;
  std::shared_ptr<TeacherData> Teacher(qsizetype n) const;

  const CourseDataArray& Courses() const { return pCourses; }
  const TeacherDataArray& Teachers() const { return pTeachers; }
  const std::shared_ptr<zelk_PS::HouseDataList>& HouseDataList() const { return pHouseDataList; }
  const std::shared_ptr<zelk_PS::TeamDataList>& TeamDataList() const { return pTeamDataList; }
  const std::shared_ptr<TermsDictionary>& TermsLookupDict() const { return pTermsLookupDict; }
  const std::shared_ptr<zelk_PS::SectionDataSet>& SectionDataSet() const { return pSectionDataSet; }

  // All direct and indirect dependents of the section, without problem notes;
  // empty without a section set.
  SectionDictionary DependentSections(const QString& courseNumber, const QString& sectionNumber) const;

 protected:
  CourseDataArray pCourses;
  QStringList pGrades;
  std::shared_ptr<zelk_PS::HouseDataList> pHouseDataList;
  std::shared_ptr<zelk_PS::SectionDataSet> pSectionDataSet;
  FieldInfoArray pStudentFields;
  StudentDataArray pStudents;
  TeacherDataArray pTeachers;
  std::shared_ptr<zelk_PS::TeamDataList> pTeamDataList;
  std::shared_ptr<TermsDictionary> pTermsLookupDict;
};

}  // namespace zelk_PS
