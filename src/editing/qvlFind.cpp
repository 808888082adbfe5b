/*
 * Puts the find requests to the canvas and tells the user when they fail. The two Find commands
 * leave the matching to the canvas and show a message on failure. The two lookups walk the current
 * page's lists in order, return the first match and stay silent, so their callers must handle an
 * empty result.
 */
#include "qvlFind.h"

#include "TextUtil.h"
#include "UserServices.h"
#include "qvlCanvas.h"
#include "qvlGroupObject.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"

namespace qvlFind {

bool FindSection(qvlCanvas& canvas, const QString& courseNumber, const QString& sectionNumber) {
  const QString course = Text::Trim(courseNumber), section = Text::Trim(sectionNumber);
  // Tested after trimming, so a field holding just blanks counts as missing.
  if (course.isEmpty() || section.isEmpty()) {
    ShowMessage(QStringLiteral("Missing info for finding section."));
    return false;
  }
  if (!canvas.LocateSection(course, section)) {
    ShowMessage(QStringLiteral("The section could not be found."));
    return false;
  }
  return true;
}

bool FindStudent(qvlCanvas& canvas, const StudentLocationInfo* info) {
  if (!info) {
    ShowMessage(QStringLiteral("No student was selected."));
    return false;
  }
  if (!canvas.LocateStudent(info)) {
    ShowMessage(QStringLiteral("The student could not be found."));
    return false;
  }
  return true;
}

std::shared_ptr<qvlSectionObject> SectionWithKey(const qvlCanvas& canvas, const QString& key) {
  const QString k = Text::Trim(key);
  for (const auto& s : canvas.GetSectionsForCurrentPage())
    if (Text::Equals(Text::Trim(s->GetKey()), k)) return s;
  return nullptr;
}

std::optional<StudentLocationInfo> StudentWithNumber(const qvlCanvas& canvas, const QString& number) {
  const QString n = Text::Trim(number);
  // A blank number has to stop here, or it would match the first student whose own number is
  // blank.
  if (n.isEmpty()) return std::nullopt;
  for (const StudentLocationInfo& info : canvas.GetStudentLocationInfosForCurrentPage())
    if (Text::Equals(Text::Trim(info.StudentNumber()), n)) return info;
  return std::nullopt;
}

QString DescribeHolder(const StudentLocationInfo& info) {
  const auto& holder = info.ContainingObject();
  // The holder's run-time type decides; a null holder fails both casts and so reads as loose.
  if (auto section = std::dynamic_pointer_cast<qvlSectionObject>(holder))
    return QStringLiteral("section ") + section->GetKey();
  if (auto group = std::dynamic_pointer_cast<qvlGroupObject>(holder))
    return QStringLiteral("group ") + group->GetGroupName();
  return QStringLiteral("loose");
}

}  // namespace qvlFind
