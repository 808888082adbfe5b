#pragma once
// The rules a section must meet before the section editor stores it: the
// period/day expression, the dependent sections it lists, its twins among
// the deleted sections, and the tree of dependent sections the editor shows.
// Plain functions over records, shared by the editor window, quorvel-cli and
// the tests.

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace zelk_PS {
class HouseDataList;
class SectionData;
class SectionDataSet;
class TeamDataList;
}  // namespace zelk_PS

namespace qvlSectionRules {

using DeletedRecords = std::vector<std::shared_ptr<zelk_PS::SectionData>>;

// The messages of the editor's checks, in the order they are checked.
QString InternalErrorMessage();      // "Internal Error (ESV) - ..."
QString CourseNumberMessage();       // "You must select a valid Course Number."
QString SectionNumberMessage();      // "You must enter a valid Section Number."
QString DuplicateMessage();          // "There is already a section with that ..."
QString DeletedTwinMessage();        // "There is a deleted section with that ..."
QString TermIDMessage();             // "You must select a valid TermID."
QString RoomMessage();               // "You must enter a valid Room."
QString TeacherMessage();            // "You must select a valid Teacher."
QString TeamMessage();               // "You must select a valid Team."
QString ExpressionMessage();         // "You must enter a valid Expression."
QString DependentSectionsMessage();  // "You must enter valid Dependent Section(s)."

// A blank is a space or a tab.
inline bool IsBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

// A stored field never holds a tab (the export files are tab-separated):
// every tab becomes a space.
QString WithoutTabs(const QString& text);
// WithoutTabs, then trimmed: a typed field as the document stores it.
QString CleanField(const QString& text);

// The names of the school's houses and teams in the school's order, the
// choices of the section editor's and the student details' popups (none for
// a missing list).
QStringList HouseNames(const zelk_PS::HouseDataList* houses);
QStringList TeamNames(const zelk_PS::TeamDataList* teams);

// An expression is one or more terms, each a period list and a day list in
// parentheses: "1-3(A-C) 5(B,D)". The normalised form drops every blank
// except one straight after ")", which separates the terms (a tab counts as
// a blank and is stored as a space).
struct ExpressionCheck {
  bool valid = false;
  QString normalised;
};
ExpressionCheck CheckExpression(const QString& text);

// Whether a deleted section has this course number and section number
// (both compared trimmed, letter case aside).
// The record being edited (self) is not its own twin: a deleted section
// opened to view is not told to restore itself.
bool HasMatchingDeletedSection(const DeletedRecords& deleted, const QString& courseNumber, const QString& sectionNumber,
                               const zelk_PS::SectionData* self = nullptr);

// The keys of a comma-separated list, each trimmed; empty entries kept when
// asked (the tree shows them as missing sections).
QStringList SplitDependentKeys(const QString& text, bool keepEmpty);

// Every listed key must name another section of the set that is
// dependent-only (or any section, when allowTopLevel), and none may lead
// back to the working section or to itself. An empty list is valid.
bool ValidateDependentSections(const QString& text, const QString& workingKey, const zelk_PS::SectionDataSet& set,
                               bool allowTopLevel);

// One row of the dependent-sections tree, in display order (a row's children
// follow it). parent is the index of the parent row, -1 at the top.
struct DependentRow {
  QString text;
  QString key;  // the section key of a folder row; empty for a plain row
  int parent = -1;
  int depth = 0;
  bool folder = false;
};
std::vector<DependentRow> BuildDependentSectionRows(const QString& workingKey, const QString& text,
                                                    const zelk_PS::SectionDataSet* set);

}  // namespace qvlSectionRules
