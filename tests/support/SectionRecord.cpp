/*
 * Turns a spec into a section record through the record's setters; the school and the grade scale
 * are fixed here, as the spec has no fields for them.
 */
#include "SectionRecord.h"

#include "zelk_PS_SectionData.h"

namespace PageFixture {

std::shared_ptr<zelk_PS::SectionData> SectionRecord(const SectionRecordSpec& spec) {
  auto r = std::make_shared<zelk_PS::SectionData>(spec.course, spec.number);
  // An empty name that is not null is still set; only a null one is passed over.
  if (!spec.courseName.isNull()) r->SetCourseName(spec.courseName);
  r->SetTermID(spec.term);
  r->SetSchoolID(QStringLiteral("12"));
  r->SetGradeLevel(spec.grade);
  r->SetExpression(spec.expression);
  r->SetDependentSecs(spec.dependents);
  r->SetRoom(spec.room);
  r->SetTeacherID(spec.teacherID);
  r->SetTeacherLastFirst(spec.teacher);
  r->SetMaxEnrollment(spec.max);
  r->SetGradeScaleID(QStringLiteral("5"));
  r->SetSectionID(spec.sectionID);
  r->SetHouseName(spec.house);
  r->SetTeamName(spec.team);
  r->SetIsDependent(spec.dependentOnly);
  return r;
}

}  // namespace PageFixture
