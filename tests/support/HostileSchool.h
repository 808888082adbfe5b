#pragma once
// A school whose records hold what real data sometimes does: tabs, line
// breaks, markup characters, characters outside Mac OS Roman and outside the
// Basic Multilingual Plane, bidirectional controls and a 5,000-character
// name. The sample database is copied and changed, and read through the
// SQLite ODBC driver from a data source of the test's own odbc.ini by
// quorvel-cli's import.

#include <QString>

#include <map>

namespace HostileSchool {

// The hostile last names, by their rank among school 100's student ids.
std::map<qint64, QString> LastNames();
QString FirstName();
// Every teacher's last name, the next year's house of the hostile students,
// and the name of the kindergarten's home-room course.
QString TeacherLastName();
QString House();
QString CourseName();

// A value as the program stores it: a tab or line break is one space.
QString Stored(QString value);

struct Import {
  QString error;                    // empty when the document was written
  QString document;                 // the imported document's path
  std::map<qint64, QString> names;  // student id -> the hostile last name it got
};

// Copies the sample database into dir, writes the hostile values, and
// imports school 100 into dir/hostile.qvrl.
Import Build(const QString& dir);

}  // namespace HostileSchool
