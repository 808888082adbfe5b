#pragma once
// A school whose records hold what real data sometimes does: tabs, line
// breaks, markup characters, characters outside Mac OS Roman and outside the
// Basic Multilingual Plane, bidirectional controls and a 5,000-character
// name. The sample database is copied and changed, and read through the
// SQLite ODBC driver from a data source of the test's own odbc.ini by
// quorvel-cli's import (QVL_CLI_PATH, QVL_SAMPLE_DIR).

#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace HostileSchool {

// The hostile last names, by their rank among school 100's student ids.
inline std::map<qint64, QString> LastNames() {
  return {{0, QStringLiteral("van\tDyke")},
          {1, QStringLiteral("Line\nBreak\r\nTwice")},
          {2, QStringLiteral("<b>&amp;\"]]></b>")},
          {3, QStringLiteral("Zo\u00EB \u4E2D\u6587 \U0001F600")},
          {4, QStringLiteral("\u202Eabc\u202C\u200F")},
          {5, QString(5000, QChar(u'x'))}};
}
inline QString FirstName() { return QStringLiteral("Tab\tFirst"); }
// Every teacher's last name, the next year's house of the hostile students,
// and the name of the kindergarten's home-room course.
inline QString TeacherLastName() { return QStringLiteral("O<Brien>&\"Co\""); }
inline QString House() { return QStringLiteral("<b>North</b> & \"South\" ]]>"); }
inline QString CourseName() { return QStringLiteral("<i>Home room</i> K &amp; \U0001F600"); }

// A value as the program stores it: a tab or line break is one space.
inline QString Stored(QString value) {
  return value.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\t', u' ').replace(u'\n', u' ');
}

struct Import {
  QString error;                    // empty when the document was written
  QString document;                 // the imported document's path
  std::map<qint64, QString> names;  // student id -> the hostile last name it got
};

// Copies the sample database into dir, writes the hostile values, and
// imports school 100 into dir/hostile.qvrl.
inline Import Build(const QString& dir) {
  Import result;
  const QString db = dir + QStringLiteral("/hostile.sqlite");
  if (!QFile::copy(QStringLiteral(QVL_SAMPLE_DIR "/psSampleData.sqlite"), db))
    return {"cannot copy the sample", {}, {}};
  QFile::setPermissions(db, QFile::ReadOwner | QFile::WriteOwner);
  {
    auto sql = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("hostile"));
    sql.setDatabaseName(db);
    if (!sql.open()) return {"cannot open the copy", {}, {}};
    QSqlQuery ids(sql);
    ids.exec(QStringLiteral("SELECT ID FROM Students WHERE SCHOOLID = 100 ORDER BY ID LIMIT 6"));
    std::vector<qint64> first;
    while (ids.next()) first.push_back(ids.value(0).toLongLong());
    if (first.size() != 6) return {"the sample has too few students", {}, {}};
    for (const auto& [n, name] : LastNames()) {
      QSqlQuery q(sql);
      q.prepare(QStringLiteral(
          "UPDATE Students SET Last_Name = ?, First_Name = ?, SCHED_NEXTYEARHOUSE = ?, HOUSE = ? WHERE ID = ?"));
      q.addBindValue(name);
      q.addBindValue(FirstName());
      q.addBindValue(House());
      q.addBindValue(House());
      q.addBindValue(first[size_t(n)]);
      if (!q.exec()) return {"cannot change a student", {}, {}};
      result.names[first[size_t(n)]] = name;
    }
    QSqlQuery teachers(sql);
    teachers.prepare(QStringLiteral("UPDATE Teachers SET Last_Name = ?, LastFirst = ? || ',' || char(9) || 'Ann'"));
    teachers.addBindValue(TeacherLastName());
    teachers.addBindValue(TeacherLastName());
    QSqlQuery course(sql);
    course.prepare(QStringLiteral("UPDATE Courses SET Course_Name = ? WHERE Course_Number = 'HRK'"));
    course.addBindValue(CourseName());
    QSqlQuery house(sql);
    house.prepare(QStringLiteral("INSERT INTO ScheduleHouses (ID, SchoolID, Description) VALUES (599, 100, ?)"));
    house.addBindValue(House());
    if (!teachers.exec() || !course.exec() || !house.exec()) return {"cannot change the school", {}, {}};
    sql.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("hostile"));

  const QString ini = dir + QStringLiteral("/odbc.ini");
  {
    QFile f(ini);
    if (!f.open(QIODevice::WriteOnly)) return {"cannot write odbc.ini", {}, {}};
    f.write("[hostile]\nDriver=SQLite3\nDatabase=" + db.toUtf8() + "\n");
  }
  result.document = dir + QStringLiteral("/hostile.qvrl");
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("ODBCINI"), ini);
  // The SQLite ODBC driver keeps a few bytes to the end of the process; they
  // are not ours to mend.
  env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(QVL_CLI_PATH),
          {QStringLiteral("import"), QStringLiteral("--dsn"), QStringLiteral("hostile"), QStringLiteral("--account"),
           QStringLiteral("x"), QStringLiteral("--password-stdin"), QStringLiteral("--school"), QStringLiteral("100"),
           QStringLiteral("-o"), result.document});
  p.write("any\n");
  p.closeWriteChannel();
  p.waitForFinished(120000);
  if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
    result.error =
        QStringLiteral("import failed: ") + QString::fromUtf8(p.readAllStandardError() + p.readAllStandardOutput());
  return result;
}

}  // namespace HostileSchool
