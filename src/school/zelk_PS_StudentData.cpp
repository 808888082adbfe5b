/*
 * Keeps one student's values as given at construction and turns the numeric ones into text at each
 * call, so no second copy has to be kept in step. The list shares ownership of its students and
 * hands them out by position, counted from 1.
 */
#include "zelk_PS_StudentData.h"

#include "TextUtil.h"
#include "zelk_PS_ElementAt.h"
#include "zelk_PS_Shared.h"

namespace zelk_PS {

// The initialisers follow the declaration order in the class, which is the order C++ runs them in.
// The dictionary is not cloned: a caller that keeps its own pointer to otherFields shares it with
// the student, and later changes to it show up in OtherFieldValue.
StudentData::StudentData(qint64 id, qint64 studentNumber, int gender, const QString& lastName, const QString& firstName,
                         const QString& middleName, qint64 gradeLevel, qint64 schedNextYearGrade, qint64 enrollStatus,
                         const QString& house, const QString& nextYearHouse, const QString& team,
                         const QString& nextYearTeam, std::shared_ptr<TextDictionary> otherFields,
                         bool usingNextYearFields)
    : pEnrollStatus(enrollStatus),
      pFirstName(firstName),
      pMiddleName(middleName),
      pLastName(lastName),
      pGender(gender),
      pGradeLevel(gradeLevel),
      pHouse(house),
      pTeam(team),
      pID(id),
      pNextYearHouse(nextYearHouse),
      pNextYearTeam(nextYearTeam),
      pOtherFields(std::move(otherFields)),
      pSchedNextYearGrade(schedNextYearGrade),
      pStudentNumber(studentNumber),
      pUsingNextYearFields(usingNextYearFields) {}

QString StudentData::ID_AsString() const { return Text::FromInt(pID); }
QString StudentData::StudentNumber_AsString() const { return Text::FromInt(pStudentNumber); }
QString StudentData::GradeLevel_AsString() const { return Text::FromInt(pGradeLevel); }
QString StudentData::SchedNextYearGrade_AsString() const { return Text::FromInt(pSchedNextYearGrade); }
QString StudentData::EnrollStatus_AsString() const { return Text::FromInt(pEnrollStatus); }
QString StudentData::Gender_AsString() const { return Gender_ToString(pGender); }

QString StudentData::OtherFieldValue(const QString& fieldName) const {
  if (!pOtherFields) return {};
  return pOtherFields->Value(fieldName);
}

// The parameter type is qualified because inside this class plain StudentData means the method
// below. Positions count kept students only: adding A, nullptr, B puts B at 2.
void StudentDataList::AddStudent(std::shared_ptr<zelk_PS::StudentData> student) {
  if (student) pStudentDatas.push_back(std::move(student));
}

std::shared_ptr<zelk_PS::StudentData> StudentDataList::StudentData(qsizetype n) const {
  return ElementAt(pStudentDatas, n);
}

}  // namespace zelk_PS
