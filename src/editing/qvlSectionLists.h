#pragma once
// The lists of sections the document tracks beyond the canvas (dependent-only,
// deleted, added, modified) and of students (deleted, modified): their rows,
// and the commands the list windows offer on a row: delete, undelete, make a
// dependent-only section top level, and the undo step around an edit.
//
// Every command works on the canvas's own sets, never on a copy handed to a
// window, and records exactly one undo step named after itself, so a later
// undo of any other step (which may snapshot the dependent-only set) finds
// the sets as that step left them.

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace zelk_PS {
class SectionData;
}
class qvlCanvas;
class qvlSectionObject;
class qvlStudentObject;
class zelk_UndoActionCore;

namespace qvlSectionLists {

enum eListType { kDependentOnly = 1, kDeleted = 2, kAdded = 3, kModified = 4 };

// "Dependent Only Sections", "Deleted Sections", "Added Sections",
// "Modified Sections"; the internal-problem text for any other type.
QString Title(int type);

// The columns of a section row: "D", "course #", ... "team".
enum eColumn {
  kColDependent = 0,
  kColCourse,
  kColSection,
  kColTerm,
  kColSchool,
  kColGrade,
  kColExpression,
  kColRoom,
  kColTeacher,
  kColMaxEnrollment,
  kColGradeScale,
  kColHouse,
  kColTeam,
  kColumnCount
};
QStringList Headings();
// The columns' widths; the grade-scale column is 0 wide (hidden).
std::vector<int> ColumnWidths();

// One listed section: a top-level section's box, or the record of a
// dependent-only section (or of a deleted one).
struct Row {
  std::shared_ptr<qvlSectionObject> box;
  std::shared_ptr<zelk_PS::SectionData> record;
  std::shared_ptr<zelk_PS::SectionData> Record() const;
  bool IsDependentOnly() const;
  QString Key() const;
  QString Cell(int column) const;
};

// What a list offers, by type and by the document's export side.
struct Permissions {
  bool edit = false;
  bool remove = false;
  bool undelete = false;
  bool makeTopLevel = false;
};
Permissions PermissionsFor(int type, bool scheduleSide);

// The grade levels of a page's grades text ("7,8"), trimmed, blanks dropped.
QStringList SplitGrades(const QString& gradesText);

// The rows of a list: what the canvas holds now of that type whose grade
// level is one of grades, in section-key order. Modified means "differs from
// its original" (the original is not dropped by asking).
std::vector<Row> BuildRows(const qvlCanvas& canvas, int type, const QStringList& grades);

// How a command shows the page it put something on: the window switches its
// page picker (which records the switch as the user's own would); without
// it the canvas switches quietly.
using ShowPage = std::function<void(qint64 page)>;

// Deletes a dependent-only section's record from the document ("Delete
// Section"): refused for a top-level section and for a record another
// section lists as a dependent; asks first. A record imported from the
// school goes into the deleted sections; one created in the program leaves
// no trace. True when the document changed.
bool Delete(qvlCanvas& canvas, const Row& row);

// Brings a deleted section back ("Undelete Section") after asking: a box goes
// back onto the page of its grade level at the next free place, a
// dependent-only record back into the dependent-only sections. The section
// is selected and shown. True when the document changed.
bool Undelete(qvlCanvas& canvas, const Row& row, qint64 pageWidth, const ShowPage& showPage = {});

// Turns a dependent-only section into a top-level one with a box of its own
// ("Make Section Top Level") after asking; refused while another section
// lists it as a dependent. True when the document changed.
bool MakeTopLevel(qvlCanvas& canvas, const Row& row, qint64 pageWidth, const ShowPage& showPage = {});

// The undo step around editing a listed section in the section editor:
// made before the editor opens (it keeps the state before the edit); Finish
// after a Save records "Edit Section", keeps the dependent-only set keyed by
// the record's (possibly new) key and re-measures a box.
class RecordEdit {
 public:
  RecordEdit(qvlCanvas& canvas, Row row);
  ~RecordEdit();
  // Call after the editor saved; nothing is recorded without a Save.
  void Finish();

 private:
  qvlCanvas& m_canvas;
  Row m_row;
  QString m_keyBefore;
  std::shared_ptr<zelk_UndoActionCore> m_action;
};

}  // namespace qvlSectionLists

namespace qvlStudentLists {

enum eListType { kDeleted = 1, kModified = 2 };

QString Title(int type);  // "Deleted Students", "Modified Students"
QStringList Headings();   // "StudentID", "StudentNumber", "Full Name", "Gender", "Grade Level", "Team"
enum eColumn { kColID = 0, kColNumber, kColName, kColGender, kColGrade, kColTeam, kColumnCount };
QString Cell(const qvlStudentObject& student, int column);

// The students of a list whose scheduling grade level is one of grades, in
// the order the canvas keeps them (deletion order; page order).
std::vector<std::shared_ptr<qvlStudentObject>> BuildRows(qvlCanvas& canvas, int type, const QStringList& grades);

// Brings a deleted student back onto the page of its grade level at the next
// free place ("Undelete Student"), selected and shown. True when the
// document changed.
bool Undelete(qvlCanvas& canvas, const std::shared_ptr<qvlStudentObject>& student, qint64 pageWidth,
              const qvlSectionLists::ShowPage& showPage = {});

}  // namespace qvlStudentLists
