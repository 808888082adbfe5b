#pragma once
// Finding a section or a student on the current page (the two Find...
// commands), and describing where a section or a student is (for the command
// line). The window only offers the choices; what counts as a match and what
// is said when nothing does lives here.

#include "StudentLocationInfo.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

class qvlCanvas;
class qvlObject;
class qvlSectionObject;

namespace qvlFind {

// Selects and reveals the section of the current page with this course and
// section number (letter case and surrounding blanks aside). Says "Missing
// info for finding section." when either is blank and "The section could not
// be found." when no section matches. True when found.
bool FindSection(qvlCanvas& canvas, const QString& courseNumber, const QString& sectionNumber);

// Selects and reveals a student from the find list. Says "No student was
// selected." without one and "The student could not be found." when the
// student is no longer where the list saw it. True when found.
bool FindStudent(qvlCanvas& canvas, const StudentLocationInfo* info);

// The section of the current page whose key ("course.section") equals key,
// letter case and surrounding blanks aside; null when none.
std::shared_ptr<qvlSectionObject> SectionWithKey(const qvlCanvas& canvas, const QString& key);

// The student of the current page with this student number (letter case and
// blanks aside), as the find list would show it; nothing when none.
std::optional<StudentLocationInfo> StudentWithNumber(const qvlCanvas& canvas, const QString& number);

// "section ENG.1", "group Group" or "loose": what holds a found student.
QString DescribeHolder(const StudentLocationInfo& info);

}  // namespace qvlFind
