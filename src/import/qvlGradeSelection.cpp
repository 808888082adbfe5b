/*
 * Keeps a school's grades in three lists, individual, combined and unused, and moves entries
 * between them. SetSchoolGrades fills the individual list; each later move takes entries out of
 * one list, puts them into another and sorts again. GetGrades, BuildGradesSet and HasGrade read
 * only the individual and combined lists, so an unused grade has no effect on their results.
 */
#include "qvlGradeSelection.h"

#include "TextUtil.h"
#include "zelk_PS_GradesSet.h"

#include <algorithm>

namespace {

// "No Grade" first, then grades by number; combined entries by their text.
qint64 SortValue(const QString& grade) {
  // The low value keeps "No Grade" ahead of grades below zero, such as -1.
  if (Text::Equals(Text::Trim(grade), qvlGradeSelection::NoGrade())) return -1000;
  return Text::ToInt64(grade);
}

bool TakeAll(QStringList& from, const QStringList& grades) {
  // All entries are checked before the first is removed, so a missing one leaves the list whole.
  for (const QString& g : grades)
    if (!from.contains(g)) return false;
  for (const QString& g : grades) from.removeOne(g);
  return true;
}

QString AsNumber(const QString& grade) {
  const QString g = Text::Trim(grade);
  return Text::Equals(g, qvlGradeSelection::NoGrade()) ? QStringLiteral("0") : g;
}

}  // namespace

void qvlGradeSelection::SetSchoolGrades(qint64 lowGrade, qint64 highGrade) {
  pIndividual.clear();
  pCombined.clear();
  pUnused.clear();
  // A range from 6 to 8 gives No Grade, 6, 7, 8. One from 0 to 2 gives 0, 1, 2, where 0 already
  // stands for no grade.
  if (lowGrade > 0) pIndividual.push_back(NoGrade());
  for (qint64 g = lowGrade; g <= highGrade; ++g) pIndividual.push_back(Text::FromInt(g));
}

void qvlGradeSelection::SortLists() {
  auto byGrade = [](const QString& a, const QString& b) { return SortValue(a) < SortValue(b); };
  std::stable_sort(pIndividual.begin(), pIndividual.end(), byGrade);
  std::stable_sort(pUnused.begin(), pUnused.end(), byGrade);
  std::stable_sort(pCombined.begin(), pCombined.end(),
                   [](const QString& a, const QString& b) { return Text::Compare(a, b) < 0; });
}

bool qvlGradeSelection::Remove(const QStringList& grades) {
  if (!TakeAll(pIndividual, grades)) return false;
  pUnused += grades;
  SortLists();
  return true;
}

bool qvlGradeSelection::Add(const QStringList& grades) {
  if (!TakeAll(pUnused, grades)) return false;
  pIndividual += grades;
  SortLists();
  return true;
}

bool qvlGradeSelection::Combine(const QStringList& grades) {
  if (grades.size() < 2) return false;
  // The entry follows the list's order, not the caller's: 8 and 7 give "7,8". The size test below
  // also refuses a grade given twice, since 7 and 7 find only one entry.
  QStringList inListOrder;
  for (const QString& g : pIndividual)
    if (grades.contains(g)) inListOrder.push_back(g);
  if (inListOrder.size() != grades.size() || !TakeAll(pIndividual, grades)) return false;
  pCombined.push_back(inListOrder.join(u','));
  SortLists();
  return true;
}

bool qvlGradeSelection::Split(const QString& combined) {
  if (!pCombined.removeOne(combined)) return false;
  for (const QString& g : combined.split(u','))
    if (!Text::IsBlank(g)) pIndividual.push_back(Text::Trim(g));
  SortLists();
  return true;
}

QStringList qvlGradeSelection::GetGrades() const {
  QStringList grades;
  for (const QString& g : pIndividual)
    if (!Text::IsBlank(g)) grades.push_back(AsNumber(g));
  for (const QString& c : pCombined) {
    QStringList parts;
    // Each part is converted by itself, so "No Grade,7" becomes "0,7".
    for (const QString& g : c.split(u',')) parts.push_back(AsNumber(g));
    const QString entry = Text::Trim(parts.join(u','));
    if (!entry.isEmpty()) grades.push_back(entry);
  }
  return grades;
}

std::shared_ptr<zelk_PS::GradesSet> qvlGradeSelection::BuildGradesSet() const {
  auto set = std::make_shared<zelk_PS::GradesSet>();
  for (const QString& g : pIndividual) set->AddIndividualGrade(g);
  for (const QString& c : pCombined) set->AddCombinedGrades(c);
  return set;
}

bool qvlGradeSelection::HasGrade(const QString& grade) const {
  // Both sides go through AsNumber, so "0" and "No Grade" match each other, inside combined
  // entries too.
  const QString wanted = AsNumber(grade);
  for (const QString& g : pIndividual)
    if (AsNumber(g) == wanted) return true;
  for (const QString& c : pCombined)
    for (const QString& g : c.split(u','))
      if (AsNumber(g) == wanted) return true;
  return false;
}
