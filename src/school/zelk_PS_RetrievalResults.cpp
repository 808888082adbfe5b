/*
 * Carries the outcome of a section or student retrieval to the caller. The records stay in the
 * shared set or list passed to the constructor, and counts and lookups are forwarded to it. Errors
 * and missing courses are collected beside it, so a retrieval can deliver records and problems
 * together. Without a set or list, the count is 0 and a lookup gives nullptr.
 */
#include "zelk_PS_RetrievalResults.h"

#include "TextUtil.h"
#include "zelk_PS_Course.h"
#include "zelk_PS_ElementAt.h"
#include "zelk_PS_SectionData.h"
#include "zelk_PS_SectionDataSet.h"
#include "zelk_PS_StudentData.h"

namespace zelk_PS {

SectionsRetrievalResults::SectionsRetrievalResults(std::shared_ptr<SectionDataSet> sections)
    : pSectionDataSet(std::move(sections)) {}

SectionsRetrievalResults::~SectionsRetrievalResults() = default;

QString SectionsRetrievalResults::Error(qsizetype n) const { return TextAt(pErrors, n); }
QString SectionsRetrievalResults::Errors() const { return pErrors.join(u'\n'); }

void SectionsRetrievalResults::AddMissingCourse(std::shared_ptr<Course> course) {
  // Dropping nullptr here is what lets HasMissingCourseWithCourseNumber use each stored course
  // without a check.
  if (course) pMissingCourses.push_back(std::move(course));
}

std::shared_ptr<Course> SectionsRetrievalResults::MissingCourse(qsizetype n) const {
  return ElementAt(pMissingCourses, n);
}

// AddMissingCourse does not look for duplicates, so a caller that wants each number listed once
// has to ask here first. The search runs through the whole list on each call.
bool SectionsRetrievalResults::HasMissingCourseWithCourseNumber(const QString& courseNumber) const {
  const QString wanted = Text::Trim(courseNumber);
  for (const auto& course : pMissingCourses)
    if (Text::Equals(Text::Trim(course->CourseNumber()), wanted)) return true;
  return false;
}

qsizetype SectionsRetrievalResults::CountSections() const {
  return pSectionDataSet ? pSectionDataSet->CountSections() : 0;
}

std::shared_ptr<SectionData> SectionsRetrievalResults::GetSection(qsizetype n) const {
  return pSectionDataSet ? pSectionDataSet->GetSection(n) : nullptr;
}

StudentsRetrievalResults::StudentsRetrievalResults(std::shared_ptr<StudentDataList> students)
    : pStudentDataList(std::move(students)) {}

StudentsRetrievalResults::~StudentsRetrievalResults() = default;

QString StudentsRetrievalResults::Error(qsizetype n) const { return TextAt(pErrors, n); }

qsizetype StudentsRetrievalResults::CountStudentDatas() const {
  return pStudentDataList ? pStudentDataList->CountStudentDatas() : 0;
}

// The return type is qualified because inside this class the plain name StudentData means the
// method, not the record type.
std::shared_ptr<zelk_PS::StudentData> StudentsRetrievalResults::StudentData(qsizetype n) const {
  return pStudentDataList ? pStudentDataList->StudentData(n) : nullptr;
}

}  // namespace zelk_PS
