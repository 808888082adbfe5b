#pragma once
// The grades of a new document: individual grades (one page each), combined
// entries ("7,8", one page for several grades) and the grades left out.
// "No Grade" stands for students without a grade (grade 0).

#include <QString>
#include <QStringList>

#include <memory>

namespace zelk_PS {
class GradesSet;
}

class qvlGradeSelection {
 public:
  static QString NoGrade() { return QStringLiteral("No Grade"); }

  // Empties the lists, then offers "No Grade" (when the school's lowest
  // grade is above 0) and every grade from low to high as individual grades.
  void SetSchoolGrades(qint64 lowGrade, qint64 highGrade);

  const QStringList& IndividualGrades() const { return pIndividual; }
  const QStringList& CombinedGrades() const { return pCombined; }
  const QStringList& UnusedGrades() const { return pUnused; }

  // Each answers false and changes nothing when an entry is not in the list
  // it is taken from (or, for Combine, fewer than two are given).
  bool Remove(const QStringList& grades);   // individual -> unused
  bool Add(const QStringList& grades);      // unused -> individual
  bool Combine(const QStringList& grades);  // individual -> one combined entry
  bool Split(const QString& combined);      // combined -> individual

  // One entry per page: the individual grades, then the combined entries,
  // "No Grade" written as "0"; blank entries skipped.
  QStringList GetGrades() const;
  std::shared_ptr<zelk_PS::GradesSet> BuildGradesSet() const;
  // True when grade (a number, "0" for no grade) is on a page.
  bool HasGrade(const QString& grade) const;
  bool HasUnusedGrades() const { return !pUnused.isEmpty(); }

 private:
  void SortLists();

  QStringList pIndividual;
  QStringList pCombined;
  QStringList pUnused;
};
