#pragma once
// What the section and student retrievals hand back: the records, plus the
// problems that did not stop the retrieval.

#include "zelk_PS_Fwd.h"
#include "zelk_PS_Shared.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace zelk_PS {

class SectionsRetrievalResults : public AsyncRetrievalResultsInterface {
 public:
  explicit SectionsRetrievalResults(std::shared_ptr<SectionDataSet> sections);
  ~SectionsRetrievalResults() override;

  void AddError(const QString& error) { pErrors.push_back(error); }
  qsizetype CountErrors() const { return pErrors.size(); }
  // n counts from 1; empty text outside the range.
  QString Error(qsizetype n) const;
  // All errors, one per line.
  QString Errors() const;

  // Ignores nullptr.
  void AddMissingCourse(std::shared_ptr<Course> course);
  qsizetype CountMissingCourses() const { return qsizetype(pMissingCourses.size()); }
  std::shared_ptr<Course> MissingCourse(qsizetype n) const;
  // Trimmed numbers are compared.
  bool HasMissingCourseWithCourseNumber(const QString& courseNumber) const;

  // 0 when there is no section set.
  qsizetype CountSections() const;
  std::shared_ptr<SectionData> GetSection(qsizetype n) const;
  const std::shared_ptr<SectionDataSet>& GetSectionDataSet() const { return pSectionDataSet; }

 private:
  QStringList pErrors;
  std::vector<std::shared_ptr<Course>> pMissingCourses;
  std::shared_ptr<SectionDataSet> pSectionDataSet;
};

class StudentsRetrievalResults : public AsyncRetrievalResultsInterface {
 public:
  explicit StudentsRetrievalResults(std::shared_ptr<StudentDataList> students);
  ~StudentsRetrievalResults() override;

  void AddError(const QString& error) { pErrors.push_back(error); }
  qsizetype CountErrors() const { return pErrors.size(); }
  QString Error(qsizetype n) const;

  qsizetype CountStudentDatas() const;
  std::shared_ptr<zelk_PS::StudentData> StudentData(qsizetype n) const;
  const std::shared_ptr<StudentDataList>& GetStudentDataList() const { return pStudentDataList; }

 private:
  QStringList pErrors;
  std::shared_ptr<StudentDataList> pStudentDataList;
};

}  // namespace zelk_PS
