#pragma once
// A school as offered for import, and the list of schools a database holds.

#include "zelk_PS_Item.h"
#include "zelk_PS_Shared.h"

#include <memory>
#include <vector>

namespace zelk_PS {

class School : public NamedItem {
 public:
  School(qint64 id, const QString& name, qint64 schoolNumber, qint64 lowGrade, qint64 highGrade);

  qint64 SchoolNumber() const { return pSchoolNumber; }
  QString SchoolNumber_String() const;
  qint64 LowGrade() const { return pLowGrade; }
  qint64 HighGrade() const { return pHighGrade; }

 private:
  qint64 pHighGrade;
  qint64 pLowGrade;
  qint64 pSchoolNumber;
};

class SchoolList : public AsyncRetrievalResultsInterface {
 public:
  // Missing schools are not kept: every position of the list holds one.
  void AddSchool(std::shared_ptr<zelk_PS::School> school);
  qsizetype CountSchools() const { return qsizetype(pSchools.size()); }
  // n counts from 1; nullptr outside 1..CountSchools.
  std::shared_ptr<zelk_PS::School> School(qsizetype n) const;

 private:
  std::vector<std::shared_ptr<zelk_PS::School>> pSchools;
};

}  // namespace zelk_PS
