#pragma once
// One student as read from PowerSchool, with both the current and the
// next-year grade, house and team, and the custom fields the user chose.

#include "zelk_PS_Fwd.h"

#include <QString>

#include <memory>
#include <vector>

namespace zelk_PS {

class StudentData {
 public:
  StudentData(qint64 id, qint64 studentNumber, int gender, const QString& lastName, const QString& firstName,
              const QString& middleName, qint64 gradeLevel, qint64 schedNextYearGrade, qint64 enrollStatus,
              const QString& house, const QString& nextYearHouse, const QString& team, const QString& nextYearTeam,
              std::shared_ptr<TextDictionary> otherFields, bool usingNextYearFields);

  qint64 ID() const { return pID; }
  qint64 StudentNumber() const { return pStudentNumber; }
  // An eGender value; anything else means other.
  int Gender() const { return pGender; }
  const QString& LastName() const { return pLastName; }
  const QString& FirstName() const { return pFirstName; }
  const QString& MiddleName() const { return pMiddleName; }
  qint64 GradeLevel() const { return pGradeLevel; }
  qint64 SchedNextYearGrade() const { return pSchedNextYearGrade; }
  qint64 EnrollStatus() const { return pEnrollStatus; }
  const QString& House() const { return pHouse; }
  const QString& NextYearHouse() const { return pNextYearHouse; }
  const QString& Team() const { return pTeam; }
  const QString& NextYearTeam() const { return pNextYearTeam; }
  // May be null.
  const std::shared_ptr<TextDictionary>& OtherFields() const { return pOtherFields; }
  bool UsingNextYearFields() const { return pUsingNextYearFields; }

  QString ID_AsString() const;
  QString StudentNumber_AsString() const;
  QString GradeLevel_AsString() const;
  QString SchedNextYearGrade_AsString() const;
  QString EnrollStatus_AsString() const;
  QString Gender_AsString() const;

  // Empty text when the field is absent or there are no other fields.
  QString OtherFieldValue(const QString& fieldName) const;

 private:
  qint64 pEnrollStatus;
  QString pFirstName;
  QString pMiddleName;
  QString pLastName;
  int pGender;
  qint64 pGradeLevel;
  QString pHouse;
  QString pTeam;
  qint64 pID;
  QString pNextYearHouse;
  QString pNextYearTeam;
  std::shared_ptr<TextDictionary> pOtherFields;
  qint64 pSchedNextYearGrade;
  qint64 pStudentNumber;
  bool pUsingNextYearFields;
};

class StudentDataList {
 public:
  // Missing students are not kept.
  void AddStudent(std::shared_ptr<zelk_PS::StudentData> student);
  qsizetype CountStudentDatas() const { return qsizetype(pStudentDatas.size()); }
  // n counts from 1; nullptr outside 1..CountStudentDatas.
  std::shared_ptr<zelk_PS::StudentData> StudentData(qsizetype n) const;

 private:
  std::vector<std::shared_ptr<zelk_PS::StudentData>> pStudentDatas;
};

}  // namespace zelk_PS
