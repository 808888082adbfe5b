/*
 * Build runs in a fixed order: copy the sample, change it over a direct SQLite connection, close
 * that, write the odbc.ini, then let quorvel-cli import the copy. The small functions above it
 * supply the values it writes, so a test can compare against the same ones. A step that fails
 * before the import returns at once with an error and no document path.
 */
#include "HostileSchool.h"

#include "CliRunner.h"

#include <QFile>
#include <QProcessEnvironment>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <vector>

namespace HostileSchool {

// The keys index the six student IDs Build reads, lowest ID first. A seventh name needs the LIMIT
// and the size check there raised too.
std::map<qint64, QString> LastNames() {
  return {{0, QStringLiteral("van\tDyke")},
          {1, QStringLiteral("Line\nBreak\r\nTwice")},
          {2, QStringLiteral("<b>&amp;\"]]></b>")},
          {3, QStringLiteral("Zo\u00EB \u4E2D\u6587 \U0001F600")},
          {4, QStringLiteral("\u202Eabc\u202C\u200F")},
          {5, QString(5000, QChar(u'x'))}};
}
QString FirstName() { return QStringLiteral("Tab\tFirst"); }
QString TeacherLastName() { return QStringLiteral("O<Brien>&\"Co\""); }
QString House() { return QStringLiteral("<b>North</b> & \"South\" ]]>"); }
QString CourseName() { return QStringLiteral("<i>Home room</i> K &amp; \U0001F600"); }

// The pair goes first so that it becomes one space: "Break\r\nTwice" gives "Break Twice", while
// replacing the line feed first would leave the carriage return behind.
QString Stored(QString value) {
  return value.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\t', u' ').replace(u'\n', u' ');
}

Import Build(const QString& dir) {
  Import result;
  const QString db = dir + QStringLiteral("/hostile.sqlite");
  // QFile::copy does not overwrite, so dir must not hold a hostile.sqlite yet.
  if (!QFile::copy(QStringLiteral(QVL_SAMPLE_DIR "/psSampleData.sqlite"), db))
    return {"cannot copy the sample", {}, {}};
  // The copy takes over the sample's permissions, and a read-only sample would make the updates
  // fail.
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
    // Without a WHERE this changes every teacher; char(9) puts a tab between the comma and the
    // first name.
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
  // Stands outside the block because Qt wants no connection or query object alive when a
  // connection is removed.
  QSqlDatabase::removeDatabase(QStringLiteral("hostile"));

  const QString ini = dir + QStringLiteral("/odbc.ini");
  {
    // The block closes the file, so its text is on disk before the import starts.
    QFile f(ini);
    if (!f.open(QIODevice::WriteOnly)) return {"cannot write odbc.ini", {}, {}};
    f.write("[hostile]\nDriver=SQLite3\nDatabase=" + db.toUtf8() + "\n");
  }
  result.document = dir + QStringLiteral("/hostile.qvrl");
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("ODBCINI"), ini);
  // The SQLite ODBC driver keeps a few bytes to the end of the process; they
  // are not ours to mend.
  env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
  const CliRun run =
      RunCliWithInput({QStringLiteral("import"), QStringLiteral("--dsn"), QStringLiteral("hostile"),
                       QStringLiteral("--account"), QStringLiteral("x"), QStringLiteral("--password-stdin"),
                       QStringLiteral("--school"), QStringLiteral("100"), QStringLiteral("-o"), result.document},
                      "any\n", env, 120000);
  // The document path stays set even when the import fails, so callers must look at error first.
  if (run.status != 0) result.error = QStringLiteral("import failed: ") + run.err + run.out;
  return result;
}

}  // namespace HostileSchool
