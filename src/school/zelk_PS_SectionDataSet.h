#pragma once
// The sections of an import or a document, keyed by section key (course
// number "." section number, letter case ignored), with the questions asked
// about their dependent sections.

#include "zelk_CopyableObject.h"
#include "zelk_PS_Fwd.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace zelk_PS {

// All direct and indirect dependents of a section by key, plus, when asked
// for, one note per dependent entry that is missing or closes a loop.
struct DependentSectionsResult {
  SectionDictionary sections;
  std::vector<std::shared_ptr<BadSectionDataInfo>> problems;
};

class SectionDataSet : public zelk_CopyableObject {
 public:
  // Empty text on success, else why the section was refused (the set is then
  // unchanged): "Internal Error (PSDS-AS-2)" for a blank course or section
  // number, "Duplicate Section: " + key for a key already present.
  QString AddSection(std::shared_ptr<SectionData> section);
  // A blank key is ignored. Answers the removed section, or nullptr.
  std::shared_ptr<SectionData> RemoveSection(const QString& key);
  // n counts from 1 in set order; nullptr outside 1..CountSections.
  std::shared_ptr<SectionData> GetSection(qsizetype n) const;
  std::shared_ptr<SectionData> GetSection(const QString& key) const;
  // Both numbers are trimmed; nullptr when either is then empty.
  std::shared_ptr<SectionData> GetSection(const QString& courseNumber, const QString& sectionNumber) const;
  bool HasSection(const QString& key) const;
  qsizetype CountSections() const { return pSections.Count(); }
  void Clear() { pSections.Clear(); }
  // The non-blank keys, in set order.
  QStringList GetSectionList() const;
  // For iteration in set order.
  const SectionDictionary& Sections() const { return pSections; }

  // visited is shared by the whole walk so that a loop ends it; pass nullptr
  // to start a new walk.
  DependentSectionsResult GetDependentSections(const QString& key, bool reportProblems,
                                               std::shared_ptr<TextDictionary> visited = nullptr) const;
  DependentSectionsResult GetDependentSections(const QString& courseNumber, const QString& sectionNumber,
                                               bool reportProblems,
                                               std::shared_ptr<TextDictionary> visited = nullptr) const;
  // Appends to list, depth first and without repeats, every direct and
  // indirect dependent key of the section under key.
  void BuildListOfDependentSectionKeys(const QString& key, QStringList& list) const;
  // True when some section lists key among its dependents.
  bool SectionHasActualDependency(const QString& key) const;
  // The keys of the sections that list key, joined by ", ".
  QString GetDisplayListForSectionsDependentOn(const QString& key) const;
  // Recomputes every section's problem status against the imported courses
  // and the set's own dependency graph.
  void MarkBadSections(const CourseDataArray& courses);

  std::shared_ptr<zelk_CopyableObject> Copy() const override;
  std::shared_ptr<SectionDataSet> CopySet() const;
  // Becomes a copy of the source set: every section copied, same keys, same
  // order; this set's previous sections are dropped.
  void CopyFrom(const zelk_CopyableObject& source) override;

 private:
  DependentSectionsResult DependentSectionsOf(const std::shared_ptr<SectionData>& section, bool reportProblems,
                                              std::shared_ptr<TextDictionary> visited) const;

  SectionDictionary pSections;
};

}  // namespace zelk_PS
