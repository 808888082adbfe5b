#pragma once
// The grade levels chosen for an import. An individual grade gets a document
// page of its own ("5", or "No Grade" for students without one); a combined
// entry ("5,6") puts several grades on one page.

#include <QString>
#include <QStringList>

namespace zelk_PS {

class GradesSet {
 public:
  // A grade is a whole number or "No Grade" (any letter case, white space
  // around it allowed); anything else never reaches a statement.
  static bool IsAcceptableGrade(const QString& grade);
  // Every non-blank part of a combined entry ("7,8") is an acceptable grade.
  static bool IsAcceptableCombinedEntry(const QString& grades);

  // Both refuse (false, the set unchanged) an entry that is not acceptable,
  // and ignore a text that is already present.
  bool AddIndividualGrade(const QString& grade);
  bool AddCombinedGrades(const QString& grades);

  qsizetype CountIndividualGrades() const { return pIndividualGrades.size(); }
  qsizetype CountCombinedGrades() const { return pCombinedGrades.size(); }
  // n counts from 1; empty text outside the range.
  QString IndividualGrade(qsizetype n) const;
  QString CombinedGrades(qsizetype n) const;
  bool HasGrades() const { return !pIndividualGrades.isEmpty() || !pCombinedGrades.isEmpty(); }

  // "(Grade_Level=6 OR Grade_Level=5)" style condition selecting the students
  // of every chosen grade; "No Grade" selects grade 0. Each grade is written
  // from its integer value, never from the text as given. Callers check
  // HasGrades first: with none the condition is "()".
  QString SQLWhereSegmentForStudentGrades(bool useNextYearGrade) const;

 private:
  QStringList pCombinedGrades;
  QStringList pIndividualGrades;
};

}  // namespace zelk_PS
