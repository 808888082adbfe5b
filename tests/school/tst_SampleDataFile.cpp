// The sample database that ships with the program: the generator makes the
// same bytes from the same seed, and the file holds what the field lists
// offer, with the column types the statements compare against.

#include "RetrievalTestUtil.h"
#include "TestRunner.h"
#include "zelk_PS_BuiltInFieldLists.h"
#include "zelk_PS_FieldInfo.h"
#include "zelk_PS_FieldSet.h"
#include "zelk_PS_RetrievalResults.h"
#include "zelk_PS_School.h"
#include "zelk_PS_StudentData.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

using namespace RetrievalTestUtil;

namespace {

// An unreadable file gives an empty digest, whereas an empty file still gives a real one. Callers
// must test for empty, or two missing files would compare as equal.
QByteArray Digest(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Declared type of every column of a table, by upper-case column name.
QHash<QString, QString> ColumnTypes(const QString& file, const QString& table) {
  QHash<QString, QString> types;
  {
    // The inner block destroys the query and the database handle before removeDatabase() runs; Qt
    // requires that no handle of a connection is left by then. The connection name is used again
    // in valuesReadBackExactly(), so it must be free when this function returns.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tst_SampleDataFile"));
    db.setDatabaseName(file);
    // The option takes effect only if set before open(). Read-only also keeps SQLite from creating
    // an empty database when the file is missing.
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (db.open()) {
      QSqlQuery query(db);
      // Each row describes one column, with its name at index 1 and its declared type at index 2.
      // An unknown table gives no rows, so the result is empty, just as when the file cannot be
      // opened.
      query.exec(QStringLiteral("PRAGMA table_info(") + table + u')');
      while (query.next()) types.insert(query.value(1).toString().toUpper(), query.value(2).toString().toUpper());
    }
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("tst_SampleDataFile"));
  return types;
}

}  // namespace

// The column tests only read the shipped file. The generator writes to a temporary folder and the
// read-back test changes a copy, so the slots do not depend on their order.
class tst_SampleDataFile : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void sameSeedSameBytes();
  void offeredColumnsExist();
  void comparedColumnsAreIntegers_data();
  void comparedColumnsAreIntegers();
  void valuesReadBackExactly();
};

void tst_SampleDataFile::sameSeedSameBytes() {
  QTemporaryDir folder;
  QVERIFY(folder.isValid());
  QProcess generator;
  // No seed is passed, so the comparison relies on the generator using the same one by default
  // each time.
  generator.start(QStringLiteral(QVL_PYTHON),
                  {QStringLiteral(QVL_SAMPLE_GENERATOR), QStringLiteral("--out-dir"), folder.path()});
  // This is false both after two minutes and when the program could not be started. It has to come
  // first, since the exit code means nothing until the process has ended.
  QVERIFY(generator.waitForFinished(120000));
  QVERIFY2(generator.exitCode() == 0, generator.readAllStandardError().constData());
  for (const char* name : {"psSampleData.sqlite", "psSampleData.pg.sql", "psSampleData.counts.json"}) {
    const QString built = SampleDir() + u'/' + QString::fromLatin1(name);
    const QString again = folder.filePath(QString::fromLatin1(name));
    // Two unreadable files would have equal, empty digests, so the built file must be shown to
    // exist before the comparison.
    QVERIFY2(!Digest(built).isEmpty(), name);
    QCOMPARE(Digest(again), Digest(built));
  }
}

void tst_SampleDataFile::offeredColumnsExist() {
  const auto students = ColumnTypes(SampleFile(), QStringLiteral("Students"));
  QVERIFY(!students.isEmpty());
  // The keys are upper case and the offered name is looked up unchanged, so the list itself has to
  // be in upper case.
  for (const QString& name : zelk_PS::BuiltInFieldNames(0)) QVERIFY2(students.contains(name), qPrintable(name));
  // The extra columns the import offers first with the sample data.
  for (const char* name : {"SAMPLEFIELDA", "SAMPLEFIELDB", "SAMPLEFIELDC"})
    QVERIFY2(students.contains(QString::fromLatin1(name)), name);
}

void tst_SampleDataFile::comparedColumnsAreIntegers_data() {
  QTest::addColumn<QString>("table");
  QTest::addColumn<QString>("column");
  // The statements compare ids with quoted values, as in SchoolID='100'. SQLite turns the text
  // into a number only if the column has a numeric type; in a column without a type the number 100
  // would not equal '100', and the query would find nothing.
  const QList<QPair<const char*, const char*>> columns = {{"Schools", "School_Number"},
                                                          {"Terms", "SchoolID"},
                                                          {"Terms", "ID"},
                                                          {"ScheduleTerms", "SchoolID"},
                                                          {"School_Course", "SchoolID"},
                                                          {"School_Course", "CourseID"},
                                                          {"Courses", "ID"},
                                                          {"ScheduleCourseCatalogs", "SchoolID"},
                                                          {"ScheduleHouses", "SchoolID"},
                                                          {"Gen", "SchoolID"},
                                                          {"Teachers", "SchoolID"},
                                                          {"Teachers", "StaffStatus"},
                                                          {"Teachers", "Status"},
                                                          {"Teachers", "ID"},
                                                          {"Sections", "SchoolID"},
                                                          {"Sections", "TermID"},
                                                          {"Sections", "Teacher"},
                                                          {"ScheduleSections", "BuildID"},
                                                          {"ScheduleBuilds", "SchoolID"},
                                                          {"ScheduleBuilds", "CurrentBuild"},
                                                          {"Students", "Enroll_Status"},
                                                          {"Students", "SchoolID"},
                                                          {"Students", "Next_School"},
                                                          {"Students", "Grade_Level"},
                                                          {"Students", "Sched_NextYearGrade"},
                                                          {"Students", "ID"},
                                                          {"Students", "Student_Number"},
                                                          {"Students", "DCID"},
                                                          {"FIELDSTABLE", "FileNo"},
                                                          {"ExtSchemaDef", "Active"},
                                                          {"ExtSchemaDefTable", "ExtSchemaDef_ID"},
                                                          {"ExtSchemaDefField", "ExtSchemaTable_ID"},
                                                          {"U_DEF_EXT_STUDENTS", "STUDENTSDCID"}};
  for (const auto& c : columns)
    QTest::newRow(qPrintable(QStringLiteral("%1.%2").arg(QString::fromLatin1(c.first), QString::fromLatin1(c.second))))
        << QString::fromLatin1(c.first) << QString::fromLatin1(c.second);
}

void tst_SampleDataFile::comparedColumnsAreIntegers() {
  QFETCH(QString, table);
  QFETCH(QString, column);
  // A missing table or column gives an empty type and fails here too. The declaration must be
  // exactly INTEGER, so INT would not pass.
  QCOMPARE(ColumnTypes(SampleFile(), table).value(column.toUpper()), QStringLiteral("INTEGER"));
}

// Repeated values are shared between students as they are read; a value must
// never come back as another one that happened to look alike.
void tst_SampleDataFile::valuesReadBackExactly() {
  QTemporaryDir folder;
  // The values are overwritten below, so the work is done on a copy and the shipped file keeps its
  // bytes for the other tests.
  const QString file = CopyOfSample(QDir(folder.path()), QStringLiteral("values.sqlite"));
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tst_SampleDataFile"));
    db.setDatabaseName(file);
    QVERIFY(db.open());
    // The values are chosen to be easily confused: text that starts with 12 beside the number 12,
    // and Zoë beside Zoe. A student with ID 7 gets 7 in SampleFieldC, as 7 % 4 is 3, and Zoe in
    // SampleFieldA, as 7 % 3 is 1.
    QVERIFY(QSqlQuery(db).exec(QStringLiteral(
        "UPDATE Students SET SampleFieldC = CASE ID % 4 WHEN 0 THEN '12abc' WHEN 1 THEN 12 WHEN 2 THEN NULL "
        "ELSE ID END, SampleFieldA = CASE ID % 3 WHEN 0 THEN 'Zoë' WHEN 1 THEN 'Zoe' ELSE '' END")));
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("tst_SampleDataFile"));

  zelk_PS::SampleDataConnection connection(file);
  auto fields = std::make_shared<zelk_PS::FieldSet>();
  fields->AddField(std::make_shared<zelk_PS::FieldInfo_BuiltIn>(QStringLiteral("SampleFieldA"), 0));
  fields->AddField(std::make_shared<zelk_PS::FieldInfo_BuiltIn>(QStringLiteral("SampleFieldC"), 0));
  StatusLog log;
  QVERIFY(connection.RetrieveStudents(std::make_shared<zelk_PS::School>(3, QStringLiteral("High"), 300, 9, 12), false,
                                      nullptr, fields, nullptr, nullptr, log.Callback()));
  // The call above only starts the retrieval. Its results arrive through the log's callback, so
  // they must not be read before this wait is over.
  QVL_WAIT_FOR_RETRIEVAL(log);
  const auto results = log.Results<zelk_PS::StudentsRetrievalResults>();
  // Without a minimum the loop below would also pass on an empty result and prove nothing.
  QVERIFY(results && results->CountStudentDatas() > 500);
  // Students are numbered from 1, so the count itself is the last valid number.
  for (qsizetype n = 1; n <= results->CountStudentDatas(); ++n) {
    const auto student = results->StudentData(n);
    const qint64 id = student->ID();
    // The order follows the CASE branches, so the remainder of the ID is the index. NULL and empty
    // text both read back as an empty string, and QCOMPARE does not tell a null QString from an
    // empty one.
    const QString c[] = {QStringLiteral("12abc"), QStringLiteral("12"), QString(), student->ID_AsString()};
    const QString a[] = {QStringLiteral("Zoë"), QStringLiteral("Zoe"), QString()};
    QCOMPARE(student->OtherFieldValue(QStringLiteral("SampleFieldC")), c[id % 4]);
    QCOMPARE(student->OtherFieldValue(QStringLiteral("SampleFieldA")), a[id % 3]);
  }
}

QVL_TEST_CLASS(tst_SampleDataFile)
#include "tst_SampleDataFile.moc"
