#pragma once
// Edit > Copy on the canvas: the students picked on the current page (loose
// ones selected, rows picked inside boxes) or, when none is picked, the
// students of the selected sections and groups, as tab-separated rows with
// a header, ready for a spreadsheet or a message.

#include <QString>

#include <memory>
#include <vector>

class qvlCanvas;
class qvlSectionObject;
class qvlStudentObject;

namespace qvlCopyStudents {

struct Row {
  std::shared_ptr<qvlStudentObject> student;
  std::shared_ptr<qvlSectionObject> section;  // null outside sections
};

// The students Copy takes, in page order: sections, then groups, then
// loose students, each box's rows from the top.
std::vector<Row> Rows(const qvlCanvas& canvas);
// Whether Rows would give any, without building them (the menu asks on
// every update).
bool HasRows(const qvlCanvas& canvas);

// "Student Number\tLast Name\tFirst Name\tSection\tRoom\tTeacher", then
// one line per row; every line ends with a line feed. A section whose
// details are hidden shows its label when hidden, and no room or teacher.
// Tabs and line breaks inside values become spaces. Empty without rows.
QString ClipboardText(const qvlCanvas& canvas);

}  // namespace qvlCopyStudents
