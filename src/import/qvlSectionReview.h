#pragma once
// The review of the imported sections before the document is built: which
// sections are dependent (another section lists them), which are checked,
// which have problems, and what the two lists of the review show.

#include "zelk_PS_Fwd.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace qvlSectionReview {

using SectionPtr = std::shared_ptr<zelk_PS::SectionData>;
// Whether a grade (as text) is one of the chosen grades.
using GradeTest = std::function<bool(const QString& grade)>;

QString BadSectionsWarning();
QString BadSectionsExplanation();

// Marks every section that another section names among its dependents as
// dependent and unchecked; all others are undependent and checked first.
// Entries without "." or with an empty part, and a section naming itself,
// are ignored.
void SetSectionsDependentStatus(zelk_PS::SectionDataSet& set);
// Checked exactly when its grade is chosen and it is not dependent.
void SetSectionsInitialChecks(zelk_PS::SectionDataSet& set, const GradeTest& hasGrade);
// Checks every section that is not dependent.
void CheckAllSections(zelk_PS::SectionDataSet& set);

struct Tables {
  std::vector<SectionPtr> sections;     // the main list, in set order
  std::vector<SectionPtr> badSections;  // "Sections with problems"
};

// Marks the problem bits against the courses, then lists the shown sections
// and the sections with problems: a checked section with a problem, the
// problem sections of its dependency tree, and every section caught in a
// dependency loop (a loop makes its members each other's dependents, so
// none of them is checked, yet none can reach the document). Each section
// appears once in the problem list.
Tables RebuildTables(zelk_PS::SectionDataSet& set, const zelk_PS::CourseDataArray& courses, const GradeTest& hasGrade,
                     bool showAllGrades, bool showDependentSections);

// Row order of both lists: by course number (case ignored), then section
// number: numerically when both read back unchanged as numbers, else as
// text, except that numbers leading a text count by value ("9A" before
// "10A"), which keeps the order one consistent order for any sort.
bool SectionRowLess(const zelk_PS::SectionData& a, const zelk_PS::SectionData& b);
int CompareSectionNumbers(const QString& a, const QString& b);

}  // namespace qvlSectionReview
