// A school whose records hold what real data sometimes does: tabs, line
// breaks, markup characters, characters outside Mac OS Roman and outside the
// Basic Multilingual Plane, bidirectional controls and a 5,000-character
// name, read through the SQLite ODBC driver from a data source of the test's
// own odbc.ini. The import succeeds; a tab or line break is kept as one
// space; saving and opening give the same values; every line of the export
// files and the class list has the same number of fields as the others.

#include "CliRunner.h"
#include "TestRunner.h"
#include "TextUtil.h"
#include "qvlCanvas.h"
#include "qvlDocument.h"
#include "qvlDocumentFile.h"
#include "qvlNewDocument.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <map>

namespace {

// The hostile last names, by student id (the lowest ids of school 100).
std::map<qint64, QString> HostileNames() {
  return {{0, QStringLiteral("van\tDyke")},
          {1, QStringLiteral("Line\nBreak\r\nTwice")},
          {2, QStringLiteral("<b>&amp;\"]]></b>")},
          {3, QStringLiteral("Zo\u00EB \u4E2D\u6587 \U0001F600")},
          {4, QStringLiteral("\u202Eabc\u202C\u200F")},
          {5, QString(5000, QChar(u'x'))}};
}

CliRun RunCliOverOdbc(const QStringList& args, const QByteArray& input) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // The SQLite ODBC driver keeps a few bytes to the end of the process; they
  // are not ours to mend.
  env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
  return RunCliWithInput(args, input, env, 120000);
}

// Every line of a file has as many tabs as the first: no value split one.
void VerifyFieldCounts(const QString& path) {
  QFile f(path);
  QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(path));
  const QString text = QString::fromUtf8(f.readAll());
  const QStringList lines = text.split(u'\r', Qt::SkipEmptyParts);
  QVERIFY2(lines.size() >= 2, qPrintable(path));
  const qsizetype tabs = lines.first().count(u'\t');
  for (const QString& line : lines) {
    QVERIFY2(!line.contains(u'\n'), qPrintable(path + QStringLiteral(": a line break inside a line")));
    QVERIFY2(line.count(u'\t') == tabs, qPrintable(path + QStringLiteral(": ") + line.left(80)));
  }
}

}  // namespace

class tst_CliHostileData : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void hostileRecordsImportSaveAndExport() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString db = dir.filePath(QStringLiteral("hostile.sqlite"));
    QVERIFY(QFile::copy(QStringLiteral(QVL_SAMPLE_DIR "/psSampleData.sqlite"), db));
    QFile::setPermissions(db, QFile::ReadOwner | QFile::WriteOwner);
    std::map<qint64, QString> byId;  // student id -> the hostile last name it got
    {
      auto sql = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("hostile"));
      sql.setDatabaseName(db);
      QVERIFY(sql.open());
      QSqlQuery ids(sql);
      QVERIFY(ids.exec(QStringLiteral("SELECT ID FROM Students WHERE SCHOOLID = 100 ORDER BY ID LIMIT 6")));
      std::vector<qint64> first;
      while (ids.next()) first.push_back(ids.value(0).toLongLong());
      QCOMPARE(first.size(), size_t(6));
      const auto names = HostileNames();
      for (const auto& [n, name] : names) {
        QSqlQuery q(sql);
        QVERIFY(q.prepare(QStringLiteral("UPDATE Students SET Last_Name = ?, First_Name = ? WHERE ID = ?")));
        q.addBindValue(name);
        q.addBindValue(QStringLiteral("Tab\tFirst"));
        q.addBindValue(first[size_t(n)]);
        QVERIFY(q.exec());
        byId[first[size_t(n)]] = name;
      }
      QSqlQuery teachers(sql);
      QVERIFY(teachers.exec(QStringLiteral(
          "UPDATE Teachers SET Last_Name = 'O<Brien>&\"Co\"', LastFirst = 'O<Brien>&\"Co\",' || char(9) || 'Ann'")));
      sql.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("hostile"));

    const QString ini = dir.filePath(QStringLiteral("odbc.ini"));
    {
      QFile f(ini);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("[hostile]\nDriver=SQLite3\nDatabase=" + db.toUtf8() + "\n");
    }
    qputenv("ODBCINI", ini.toUtf8());
    const QString doc = dir.filePath(QStringLiteral("hostile.qvrl"));
    const CliRun import =
        RunCliOverOdbc({QStringLiteral("import"), QStringLiteral("--dsn"), QStringLiteral("hostile"),
                        QStringLiteral("--account"), QStringLiteral("x"), QStringLiteral("--password-stdin"),
                        QStringLiteral("--school"), QStringLiteral("100"), QStringLiteral("-o"), doc},
                       "any\n");
    qunsetenv("ODBCINI");
    QVERIFY2(import.status == 0, qPrintable(import.err + import.out));

    // Opened, every hostile name is there on one line, and the file's round
    // trip keeps it.
    auto document = qvlNewDocument();
    QVERIFY(qvlDocumentFile::Open(doc, *document).ok);
    auto* canvas = static_cast<qvlCanvas*>(document->Canvas());
    std::map<qint64, QString> found;
    for (qint64 p = 1; p <= canvas->CountPages(); ++p)
      for (const auto& s : canvas->GetStudents(p, false, false, false, nullptr))
        if (byId.count(s->GetStudentID())) found[s->GetStudentID()] = s->GetField(QStringLiteral("LAST_NAME"), false);
    QCOMPARE(found.size(), byId.size());
    for (const auto& [id, name] : byId) {
      QString expected = name;
      expected.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\t', u' ').replace(u'\n', u' ');
      QCOMPARE(found[id], expected);
    }
    const QString text = document->CreateFileContents();
    auto reopened = qvlNewDocument();
    QVERIFY(reopened->BuildFromFileContents(text).ok);
    reopened->pLoadCountTotal = document->pLoadCountTotal;
    QCOMPARE(reopened->CreateFileContents(), text);

    // Every page's students placed, so that the files have rows to show.
    for (qint64 p = 1; p <= canvas->CountPages(); ++p) {
      const CliRun placed =
          RunCli({QStringLiteral("distribute"), doc, QStringLiteral("-o"), doc, QStringLiteral("--page"),
                  canvas->GetGradesForPage(p), QStringLiteral("--fill"), QStringLiteral("random")});
      QVERIFY2(placed.status == 0, qPrintable(placed.err + placed.out));
    }
    // The export files and the class list: one record a line, every field
    // in its column.
    const QString out = dir.filePath(QStringLiteral("export"));
    QVERIFY(QDir().mkpath(out));
    const CliRun exported = RunCli({QStringLiteral("export"), doc, QStringLiteral("--dir"), out});
    QVERIFY2(exported.status == 0, qPrintable(exported.err + exported.out));
    const QStringList files = QDir(out).entryList(QDir::Files);
    QVERIFY(!files.isEmpty());
    for (const QString& f : files) VerifyFieldCounts(QDir(out).filePath(f));
    const QString list = dir.filePath(QStringLiteral("classlist.txt"));
    const CliRun classList = RunCli({QStringLiteral("classlist"), doc, QStringLiteral("-o"), list});
    QVERIFY2(classList.status == 0, qPrintable(classList.err + classList.out));
    VerifyFieldCounts(list);
  }
};

QVL_TEST_CLASS(tst_CliHostileData)
#include "tst_CliHostileData.moc"
