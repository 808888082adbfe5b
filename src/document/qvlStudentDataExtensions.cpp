/*
 * Each function asks UsingNextYearFields anew on every call to pick the next-year or the current
 * value, and answers a null record before touching it, so callers need not test the pointer first.
 */
#include "qvlStudentDataExtensions.h"

#include "TextUtil.h"
#include "zelk_PS.h"

namespace qvlStudentDataExtensions {

QString SchedulingGradeLevel(const zelk_PS::StudentData* data) {
  if (!data) return {};
  return Text::FromInt(data->UsingNextYearFields() ? data->SchedNextYearGrade() : data->GradeLevel());
}

QString SchedulingHouseName(const zelk_PS::StudentData* data) {
  if (!data) return {};
  return data->UsingNextYearFields() ? data->NextYearHouse() : data->House();
}

QString SchedulingTeamName(const zelk_PS::StudentData* data) {
  if (!data) return {};
  return data->UsingNextYearFields() ? data->NextYearTeam() : data->Team();
}

}  // namespace qvlStudentDataExtensions
