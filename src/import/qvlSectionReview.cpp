#include "qvlSectionReview.h"

#include "Dictionary.h"
#include "TextUtil.h"
#include "zelk_PS_SectionData.h"
#include "zelk_PS_SectionDataSet.h"

namespace qvlSectionReview {

QString BadSectionsWarning() { return QStringLiteral("Continuing with bad sections may lead to unexpected results."); }

QString BadSectionsExplanation() {
  return QStringLiteral(
      "Sections with dependency loops or missing dependent sections will not be added to the document, and there "
      "could be other unforseen problems. It is advised that you fix these problems in PowerSchool and re-import "
      "before continuing.");
}

void SetSectionsDependentStatus(zelk_PS::SectionDataSet& set) {
  for (const auto& entry : set.Sections())
    if (entry.value && entry.value->IsDependent()) {
      entry.value->SetIsDependent(false);
      entry.value->SetIsChecked(true);
    }
  for (const auto& entry : set.Sections()) {
    if (!entry.value) continue;
    const QString ownKey = entry.value->GetSectionDataKey();
    for (const QString& item : entry.value->DependentSecs().split(u',')) {
      const QStringList parts = Text::Trim(item).split(u'.');
      if (parts.size() != 2 || Text::IsBlank(parts[0]) || Text::IsBlank(parts[1])) continue;
      const SectionPtr named = set.GetSection(parts[0], parts[1]);
      if (!named || Text::Equals(named->GetSectionDataKey(), ownKey)) continue;
      named->SetIsDependent(true);
      named->SetIsChecked(false);
    }
  }
}

void SetSectionsInitialChecks(zelk_PS::SectionDataSet& set, const GradeTest& hasGrade) {
  for (const auto& entry : set.Sections())
    if (entry.value) entry.value->SetIsChecked(!entry.value->IsDependent() && hasGrade(entry.value->GradeLevel()));
}

void CheckAllSections(zelk_PS::SectionDataSet& set) {
  for (const auto& entry : set.Sections())
    if (entry.value) entry.value->SetIsChecked(!entry.value->IsDependent());
}

Tables RebuildTables(zelk_PS::SectionDataSet& set, const zelk_PS::CourseDataArray& courses, const GradeTest& hasGrade,
                     bool showAllGrades, bool showDependentSections) {
  set.MarkBadSections(courses);
  Tables tables;
  Dictionary<bool> listedAsBad;
  auto addBad = [&](const SectionPtr& s) {
    if (!s || s->ProblemStatus() == 0) return;
    const QString key = s->GetSectionDataKey();
    if (listedAsBad.HasKey(key)) return;
    listedAsBad.Set(key, true);
    tables.badSections.push_back(s);
  };
  for (const auto& entry : set.Sections()) {
    const SectionPtr& s = entry.value;
    if (!s) continue;
    const bool hidden = !s->IsChecked() && ((!showAllGrades && !hasGrade(s->GradeLevel())) ||
                                            (!showDependentSections && s->IsDependent()));
    if (!hidden) tables.sections.push_back(s);
    if (s->IsChecked()) {
      addBad(s);
      for (const auto& dependent : set.GetDependentSections(s->CourseNumber(), s->SectionNumber(), false).sections)
        addBad(dependent.value);
    } else if (s->ProblemStatus() & zelk_PS::SectionData::kProblemDependencyLoop) {
      addBad(s);
    }
  }
  return tables;
}

int CompareSectionNumbers(const QString& a, const QString& b) {
  bool aNumber = false, bNumber = false;
  const qint64 x = a.toLongLong(&aNumber), y = b.toLongLong(&bNumber);
  if (aNumber && bNumber && QString::number(x) == a && QString::number(y) == b) return x < y ? -1 : (x > y ? 1 : 0);
  return Text::Compare(a, b);
}

bool SectionRowLess(const zelk_PS::SectionData& a, const zelk_PS::SectionData& b) {
  if (const int c = Text::Compare(a.CourseNumber(), b.CourseNumber())) return c < 0;
  return CompareSectionNumbers(a.SectionNumber(), b.SectionNumber()) < 0;
}

}  // namespace qvlSectionReview
