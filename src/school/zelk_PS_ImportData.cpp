/*
 * Gathers the answers of the wizard's pages and offers them to the document builder through
 * accessors that count from 1. Each Load method overwrites one field and touches no other, so the
 * pages can be loaded in any order and loaded again. The accessors give empty results for whatever
 * has not been loaded yet.
 */
#include "zelk_PS_ImportData.h"

#include "zelk_PS_ElementAt.h"
#include "zelk_PS_SectionDataSet.h"
#include "zelk_PS_UI.h"

namespace zelk_PS {

void ImportData::LoadCourses(UI_Courses* src) {
  if (src) pCourses = src->GetCourses();
}

void ImportData::LoadGrades(UI_GradeSelection* src) {
  if (src) pGrades = src->GetGrades();
}

void ImportData::LoadHouseDataList(UI_HouseList* src) {
  if (src) pHouseDataList = src->GetHouseDataList();
}

void ImportData::LoadSectionSet(UI_SectionSet* src) {
  if (src) pSectionDataSet = src->GetSectionSet();
}

void ImportData::LoadStudentFields(UI_StudentFields* src) {
  if (src) pStudentFields = src->GetStudentFields();
}

void ImportData::LoadStudents(UI_Students* src) {
  if (src) pStudents = src->GetStudents();
}

void ImportData::LoadTeachers(UI_Teachers* src) {
  if (src) pTeachers = src->GetTeachers();
}

void ImportData::LoadTeamDataList(UI_TeamList* src) {
  if (src) pTeamDataList = src->GetTeamDataList();
}

void ImportData::LoadTerms(UI_TermSelection* src) {
  if (src) pTermsLookupDict = src->GetTermsLookupDict();
}

// The section set is a pointer that stays null until LoadSectionSet stores one, so it needs a
// check that the plain lists do not.
qsizetype ImportData::CountSections() const { return pSectionDataSet ? pSectionDataSet->CountSections() : 0; }

std::shared_ptr<CourseData> ImportData::Course(qsizetype n) const { return ElementAt(pCourses, n); }

QString ImportData::Grade(qsizetype n) const {
  // With three grades, 1 to 3 are valid and Grade(3) reads index 2; 0 and 4 give empty text.
  if (n < 1 || n > pGrades.size()) return {};
  return pGrades[n - 1];
}

std::shared_ptr<SectionData> ImportData::Section(qsizetype n) const {
  return pSectionDataSet ? pSectionDataSet->GetSection(n) : nullptr;
}

std::shared_ptr<StudentData> ImportData::Student(qsizetype n) const { return ElementAt(pStudents, n); }
std::shared_ptr<FieldInfo> ImportData::StudentField(qsizetype n) const { return ElementAt(pStudentFields, n); }
std::shared_ptr<TeacherData> ImportData::Teacher(qsizetype n) const { return ElementAt(pTeachers, n); }

SectionDictionary ImportData::DependentSections(const QString& courseNumber, const QString& sectionNumber) const {
  if (!pSectionDataSet) return {};
  // Only the sections of the result are passed on; the rest of what the set returns is dropped
  // here.
  return pSectionDataSet->GetDependentSections(courseNumber, sectionNumber, false).sections;
}

}  // namespace zelk_PS
