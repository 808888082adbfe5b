/*
 * Keeps the sections of an import or document in a dictionary by key and answers questions about
 * the graph their dependent lists form. The links are plain key texts, so each walk looks the
 * sections up again as it goes. One walk collects section objects with problem notes, the other
 * bare keys, including those that match no section. MarkBadSections uses the second walk and
 * writes its findings into the sections, where they go stale once sections or courses change.
 */
#include "zelk_PS_SectionDataSet.h"

#include "TextUtil.h"
#include "zelk_PS_BadSectionDataInfo.h"
#include "zelk_PS_CourseData.h"
#include "zelk_PS_Internal.h"
#include "zelk_PS_SectionData.h"
#include "zelk_PS_Shared.h"

namespace zelk_PS {

// The set shares the caller's object and files it under the key it has now; changing its course or
// section number later does not move the entry.
QString SectionDataSet::AddSection(std::shared_ptr<SectionData> section) {
  if (!section || Text::IsBlank(section->CourseNumber()) || Text::IsBlank(section->SectionNumber()))
    return QStringLiteral("Internal Error (PSDS-AS-2)");
  // The set always owns its dictionary, so the "no dictionary" failure of
  // older versions (PSDS-AS-1) cannot arise here.
  const QString key = section->GetSectionDataKey();
  if (pSections.HasKey(key)) return QStringLiteral("Duplicate Section: ") + key;
  pSections.Set(key, std::move(section));
  return {};
}

// Sections that list the removed key keep it in their dependent text, so the next MarkBadSections
// marks them as missing a dependent.
std::shared_ptr<SectionData> SectionDataSet::RemoveSection(const QString& key) {
  if (Text::IsBlank(key)) return nullptr;
  std::shared_ptr<SectionData> removed = pSections.Value(key);
  pSections.Remove(key);
  return removed;
}

std::shared_ptr<SectionData> SectionDataSet::GetSection(qsizetype n) const {
  if (n < 1 || n > CountSections()) return nullptr;
  return pSections.At(n - 1).value;
}

std::shared_ptr<SectionData> SectionDataSet::GetSection(const QString& key) const { return pSections.Value(key); }

std::shared_ptr<SectionData> SectionDataSet::GetSection(const QString& courseNumber,
                                                        const QString& sectionNumber) const {
  const QString course = Text::Trim(courseNumber);
  const QString section = Text::Trim(sectionNumber);
  if (course.isEmpty() || section.isEmpty()) return nullptr;
  return pSections.Value(course + u'.' + section);
}

bool SectionDataSet::HasSection(const QString& key) const { return pSections.HasKey(key); }

QStringList SectionDataSet::GetSectionList() const {
  QStringList keys;
  for (const auto& entry : pSections)
    if (!Text::IsBlank(entry.key)) keys.push_back(entry.key);
  return keys;
}

DependentSectionsResult SectionDataSet::GetDependentSections(const QString& key, bool reportProblems,
                                                             std::shared_ptr<TextDictionary> visited) const {
  return DependentSectionsOf(GetSection(key), reportProblems, std::move(visited));
}

DependentSectionsResult SectionDataSet::GetDependentSections(const QString& courseNumber, const QString& sectionNumber,
                                                             bool reportProblems,
                                                             std::shared_ptr<TextDictionary> visited) const {
  return DependentSectionsOf(GetSection(courseNumber, sectionNumber), reportProblems, std::move(visited));
}

// The start section is not put into visited, so a loop leading back to it places it in its own
// result: with A listing B and B listing A, the walk from A yields B and A, and the loop is noted
// when B is met again.
DependentSectionsResult SectionDataSet::DependentSectionsOf(const std::shared_ptr<SectionData>& section,
                                                            bool reportProblems,
                                                            std::shared_ptr<TextDictionary> visited) const {
  DependentSectionsResult result;
  if (!section) return result;
  for (const QString& dependentKey : Internal::SplitKeyList(section->DependentSecs())) {
    const std::shared_ptr<SectionData> dependent = GetSection(dependentKey);
    if (!dependent) {
      if (reportProblems)
        result.problems.push_back(
            std::make_shared<BadSectionDataInfo>(section, dependentKey, BadSectionDataInfo::kMissingDependentSection));
      continue;
    }
    // Tested before visited: with A listing B and C, and B listing C, C has already been merged
    // into A's result by the walk through B, so A's own entry for C is passed over without a loop
    // note.
    if (result.sections.HasKey(dependentKey)) continue;
    if (visited && visited->HasKey(dependentKey)) {
      if (reportProblems)
        result.problems.push_back(
            std::make_shared<BadSectionDataInfo>(section, dependentKey, BadSectionDataInfo::kDependencyLoop));
      continue;
    }
    result.sections.Set(dependentKey, dependent);
    // Once created, the visited keys are shared by the siblings that follow
    // and by the whole walk below, so every section is expanded only once.
    if (!visited) visited = std::make_shared<TextDictionary>();
    // Marked before descending, since a loop below would otherwise recurse without end.
    visited->Set(dependentKey, dependentKey);
    const DependentSectionsResult deeper =
        GetDependentSections(dependent->CourseNumber(), dependent->SectionNumber(), reportProblems, visited);
    for (const auto& entry : deeper.sections)
      if (!result.sections.HasKey(entry.value->GetSectionDataKey())) result.sections.Set(entry.key, entry.value);
    if (reportProblems) result.problems.insert(result.problems.end(), deeper.problems.begin(), deeper.problems.end());
  }
  return result;
}

// The list doubles as the record of visited keys. A key is added before its section is looked up,
// which ends loops and also leaves the keys of missing sections in the list.
void SectionDataSet::BuildListOfDependentSectionKeys(const QString& key, QStringList& list) const {
  const std::shared_ptr<SectionData> section = GetSection(key);
  if (!section) return;
  for (const QString& dependentKey : Internal::SplitKeyList(section->DependentSecs())) {
    if (Internal::ListHasText(list, dependentKey)) continue;
    list.push_back(dependentKey);
    BuildListOfDependentSectionKeys(dependentKey, list);
  }
}

bool SectionDataSet::SectionHasActualDependency(const QString& key) const {
  for (const auto& entry : pSections)
    if (entry.value && entry.value->HasDependentSection(key)) return true;
  return false;
}

QString SectionDataSet::GetDisplayListForSectionsDependentOn(const QString& key) const {
  QStringList dependingOn;
  for (const auto& entry : pSections)
    if (entry.value && entry.value->HasDependentSection(key)) dependingOn.push_back(entry.value->GetSectionDataKey());
  return dependingOn.join(QStringLiteral(", "));
}

void SectionDataSet::MarkBadSections(const CourseDataArray& courses) {
  // The course numbers once, looked up by key (case ignored) per section.
  Dictionary<bool> courseNumbers;
  for (const auto& course : courses)
    if (course) courseNumbers.Set(course->CourseNumber(), true);
  for (const auto& entry : pSections) {
    if (!entry.value) continue;
    SectionData& section = *entry.value;
    // Overwrites the old status, so bits from an earlier run are gone before new ones are added; a
    // missing course together with a missing dependent ends as 4 | 1 = 5.
    section.SetProblemStatus(courseNumbers.HasKey(section.CourseNumber()) ? qint64(0)
                                                                          : qint64(SectionData::kProblemCourseMissing));
    const QString ownKey = section.GetSectionDataKey();
    for (const QString& dependentKey : Internal::SplitKeyList(Text::Trim(section.DependentSecs()))) {
      if (Text::Equals(dependentKey, ownKey)) {
        section.AddProblemStatus(SectionData::kProblemDependencyLoop);
      } else if (!HasSection(dependentKey)) {
        section.AddProblemStatus(SectionData::kProblemMissingDependent);
      } else {
        QStringList reachable;
        BuildListOfDependentSectionKeys(dependentKey, reachable);
        // The own key being reachable means the section lies on a loop; the dependent reaching
        // itself means the section leads into one. With A listing B, B listing C and C listing B,
        // the keys reachable from B are C and B, so A is marked too.
        if (Internal::ListHasText(reachable, ownKey) || Internal::ListHasText(reachable, dependentKey))
          section.AddProblemStatus(SectionData::kProblemDependencyLoop);
        // Relies on the walk listing missing keys as well, so a gap several steps down also marks
        // the sections above it.
        for (const QString& reachableKey : reachable)
          if (!reachableKey.isEmpty() && !HasSection(reachableKey))
            section.AddProblemStatus(SectionData::kProblemMissingDependent);
      }
    }
  }
}

std::shared_ptr<zelk_CopyableObject> SectionDataSet::Copy() const { return CopySet(); }

std::shared_ptr<SectionDataSet> SectionDataSet::CopySet() const {
  auto copy = std::make_shared<SectionDataSet>();
  copy->CopyFrom(*this);
  return copy;
}

void SectionDataSet::CopyFrom(const zelk_CopyableObject& source) {
  const auto* other = dynamic_cast<const SectionDataSet*>(&source);
  // Tested before clearing: copying a set onto itself would otherwise lose its sections, and a
  // source of another type leaves this set as it was.
  if (!other || other == this) return;
  pSections.Clear();
  for (const auto& entry : other->pSections)
    pSections.Set(entry.key, entry.value ? entry.value->CopySection() : nullptr);
}

}  // namespace zelk_PS
