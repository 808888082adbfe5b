#pragma once
// Which of a student record's fields scheduling uses: the next-year grade,
// house and team when the import chose next-year fields, else the current
// ones. A missing record gives empty text.

#include <QString>

namespace zelk_PS {
class StudentData;
}

namespace qvlStudentDataExtensions {
QString SchedulingGradeLevel(const zelk_PS::StudentData* data);
QString SchedulingHouseName(const zelk_PS::StudentData* data);
QString SchedulingTeamName(const zelk_PS::StudentData* data);
}  // namespace qvlStudentDataExtensions
