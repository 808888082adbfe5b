/*
 * Stores a school's number and grade range, and keeps a list of schools that are looked up by
 * position.
 */
#include "zelk_PS_School.h"

#include "TextUtil.h"
#include "zelk_PS_ElementAt.h"

namespace zelk_PS {

School::School(qint64 id, const QString& name, qint64 schoolNumber, qint64 lowGrade, qint64 highGrade)
    : NamedItem(id, name), pHighGrade(highGrade), pLowGrade(lowGrade), pSchoolNumber(schoolNumber) {}

QString School::SchoolNumber_String() const { return Text::FromInt(pSchoolNumber); }

void SchoolList::AddSchool(std::shared_ptr<zelk_PS::School> school) {
  // Dropping null here keeps CountSchools equal to the number of usable positions.
  if (school) pSchools.push_back(std::move(school));
}

std::shared_ptr<zelk_PS::School> SchoolList::School(qsizetype n) const { return ElementAt(pSchools, n); }

}  // namespace zelk_PS
