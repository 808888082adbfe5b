/*
 * Checks the grades chosen for an import, keeps them as text and turns them into an SQL condition.
 * GradeValue is the one parser behind both the checks and the condition, so what is accepted on
 * entry can also be written out as a number.
 */
#include "zelk_PS_GradesSet.h"

#include "TextUtil.h"
#include "zelk_PS_ElementAt.h"
#include "zelk_PS_Internal.h"

#include <optional>

namespace zelk_PS {

namespace {

const QString kNoGrade = QStringLiteral("No Grade");

// The grade's number: "No Grade" is 0; nullopt for anything but an optional
// minus sign and up to nine digits.
std::optional<qint64> GradeValue(const QString& rawGrade) {
  const QString grade = Text::Trim(rawGrade);
  if (Text::Equals(grade, kNoGrade)) return 0;
  const qsizetype digitsFrom = grade.startsWith(u'-') ? 1 : 0;
  const qsizetype digits = grade.size() - digitsFrom;
  // A lone "-" has no digits and is refused. Nine digits at most keep the conversion below from
  // overflowing.
  if (digits < 1 || digits > 9) return std::nullopt;
  for (qsizetype i = digitsFrom; i < grade.size(); ++i)
    if (grade[i] < u'0' || grade[i] > u'9') return std::nullopt;
  return grade.toLongLong();
}

}  // namespace

bool GradesSet::IsAcceptableGrade(const QString& grade) { return GradeValue(grade).has_value(); }

bool GradesSet::IsAcceptableCombinedEntry(const QString& grades) {
  bool any = false;
  for (const QString& part : grades.split(u',')) {
    // Blank parts are passed over, so "7,,8" is accepted, but "," alone is refused because no
    // grade was found.
    if (Text::IsBlank(part)) continue;
    if (!IsAcceptableGrade(part)) return false;
    any = true;
  }
  return any;
}

bool GradesSet::AddIndividualGrade(const QString& grade) {
  if (!IsAcceptableGrade(grade)) return false;
  // A text already in the list still returns true, so false means only that the entry was not
  // acceptable.
  if (!Internal::ListHasText(pIndividualGrades, grade)) pIndividualGrades.push_back(grade);
  return true;
}

bool GradesSet::AddCombinedGrades(const QString& grades) {
  if (!IsAcceptableCombinedEntry(grades)) return false;
  if (!Internal::ListHasText(pCombinedGrades, grades)) pCombinedGrades.push_back(grades);
  return true;
}

QString GradesSet::IndividualGrade(qsizetype n) const { return TextAt(pIndividualGrades, n); }
QString GradesSet::CombinedGrades(qsizetype n) const { return TextAt(pCombinedGrades, n); }

QString GradesSet::SQLWhereSegmentForStudentGrades(bool useNextYearGrade) const {
  const QString column = useNextYearGrade ? QStringLiteral("Sched_NextYearGrade=") : QStringLiteral("Grade_Level=");
  QStringList conditions;
  auto addGrade = [&](const QString& rawGrade) {
    // Blank parts of a combined entry have no value and add no condition, which avoids an empty
    // term between two ORs.
    if (const std::optional<qint64> value = GradeValue(rawGrade)) conditions.push_back(column + Text::FromInt(*value));
  };
  // Entries are taken from last to first, but the grades inside a combined entry keep their order:
  // "5" and "6" with the combined "7,8" give 6, 5, 7, 8.
  for (qsizetype i = pIndividualGrades.size() - 1; i >= 0; --i) addGrade(pIndividualGrades[i]);
  for (qsizetype i = pCombinedGrades.size() - 1; i >= 0; --i)
    for (const QString& grade : pCombinedGrades[i].split(u',')) addGrade(grade);
  return u'(' + conditions.join(QStringLiteral(" OR ")) + u')';
}

}  // namespace zelk_PS
