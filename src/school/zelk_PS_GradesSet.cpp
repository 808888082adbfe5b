#include "zelk_PS_GradesSet.h"

#include "TextUtil.h"
#include "zelk_PS_ElementAt.h"
#include "zelk_PS_Internal.h"

namespace zelk_PS {

void GradesSet::AddIndividualGrade(const QString& grade) {
  if (!Internal::ListHasText(pIndividualGrades, grade)) pIndividualGrades.push_back(grade);
}

void GradesSet::AddCombinedGrades(const QString& grades) {
  if (!Internal::ListHasText(pCombinedGrades, grades)) pCombinedGrades.push_back(grades);
}

QString GradesSet::IndividualGrade(qsizetype n) const { return TextAt(pIndividualGrades, n); }
QString GradesSet::CombinedGrades(qsizetype n) const { return TextAt(pCombinedGrades, n); }

QString GradesSet::SQLWhereSegmentForStudentGrades(bool useNextYearGrade) const {
  const QString column = useNextYearGrade ? QStringLiteral("Sched_NextYearGrade=") : QStringLiteral("Grade_Level=");
  QStringList conditions;
  auto addGrade = [&](const QString& rawGrade) {
    QString grade = Text::Trim(rawGrade);
    if (grade.isEmpty()) return;
    if (Text::Equals(grade, QStringLiteral("No Grade"))) grade = QStringLiteral("0");
    conditions.push_back(column + grade);
  };
  for (qsizetype i = pIndividualGrades.size() - 1; i >= 0; --i) addGrade(pIndividualGrades[i]);
  for (qsizetype i = pCombinedGrades.size() - 1; i >= 0; --i)
    for (const QString& grade : pCombinedGrades[i].split(u',')) addGrade(grade);
  return u'(' + conditions.join(QStringLiteral(" OR ")) + u')';
}

}  // namespace zelk_PS
