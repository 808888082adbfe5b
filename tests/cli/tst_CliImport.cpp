// quorvel-cli import: a new document from the sample school and from the
// PostgreSQL test server, its refusals, and where the password comes from.

#include "CliRunner.h"
#include "TestRunner.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Expected figures for one school, read from the counts kept with the sample data. A file that
// cannot be opened or an unknown school gives an empty object, whose values read as 0, so the
// comparisons fail against an import that found records.
QJsonObject SchoolCounts(const QString& school) {
  // QVL_SAMPLE_DIR must be a string literal set by the build: it is joined to the file name at
  // compile time.
  QFile file(QStringLiteral(QVL_SAMPLE_DIR "/psSampleData.counts.json"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QJsonDocument::fromJson(file.readAll()).object()["per_school"].toObject()[school].toObject();
}

}  // namespace

// Each test makes its own QTemporaryDir, which removes its files when the test returns, so no
// document passes from one test to another.
class tst_CliImport : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void sampleSchoolAsJson();
  // Qt Test pairs this with refusalsAndUsage by the _data ending and runs that test once per row,
  // so the two names must change together.
  void refusalsAndUsage_data();
  void refusalsAndUsage();
  void connectionFailureIsOneLine();
  void passwordFromStandardInput();
};

void tst_CliImport::sampleSchoolAsJson() {
  QTemporaryDir dir;
  const QString out = dir.filePath("cedar.qvrl");
  // Each --grade makes one page, and a comma joins grades on the same page: "6" and "7,8" give two
  // pages, not three.
  const CliRun run = RunCli({"import", "--sample", "--school", "200", "-o", out, "--json", "--grade", "6", "--grade",
                             "7,8", "--group-by", "GENDER"});
  QVERIFY2(run.status == 0, qPrintable(run.err));
  const QJsonObject summary = QJsonDocument::fromJson(run.out.toUtf8()).object();
  const QJsonObject counts = SchoolCounts("200");
  // The totals are compared with the figures for current students, current sections and active
  // teachers, not with everything on record for the school.
  QCOMPARE(summary["students"].toInt(), counts["students"].toObject()["current"].toInt());
  QCOMPARE(summary["sections"].toInt(), counts["sections"].toObject()["current"].toInt());
  QCOMPARE(summary["teachers"].toInt(), counts["teachers"].toObject()["active"].toInt());
  QCOMPARE(summary["houses"].toInt(), counts["houses"].toInt());
  QCOMPARE(summary["teams"].toInt(), counts["teams"].toInt());
  const QJsonArray pages = summary["pages"].toArray();
  QCOMPARE(pages.size(), 2);
  // Pages come in the order of the --grade options, so index 1 is the joined page. Its student
  // count has to be the sum of both grades.
  QCOMPARE(pages[1].toObject()["name"].toString(), QStringLiteral("7,8"));
  const QJsonObject byGrade = counts["students"].toObject()["current_by_grade"].toObject();
  QCOMPARE(pages[1].toObject()["students"].toInt(), byGrade["7"].toInt() + byGrade["8"].toInt());
  // The saved file opens as any document does, with the same students.
  const CliRun info = RunCli({"info", out, "--json"});
  QCOMPARE(info.status, 0);
  const QJsonObject file = QJsonDocument::fromJson(info.out.toUtf8()).object();
  // The summary gives the number of students, while info lists the students themselves, so the
  // length of the list is compared with the number.
  QCOMPARE(file["students"].toArray().size(), summary["students"].toInt());
  QCOMPARE(file["school"].toObject()["id"].toString(), QStringLiteral("200"));
}

void tst_CliImport::refusalsAndUsage_data() {
  QTest::addColumn<QStringList>("args");
  QTest::addColumn<int>("status");
  QTest::addColumn<QString>("message");
  // Status 1 goes with a school that cannot be imported as asked, status 2 with arguments that
  // cannot be used.
  QTest::newRow("no such school") << QStringList{"--sample", "--school", "999"} << 1 << "No school was selected.";
  QTest::newRow("bad sections unconfirmed") << QStringList{"--sample", "--school", "300"} << 1
                                            << "Continuing with bad sections may lead to unexpected results.";
  QTest::newRow("grade the school lacks")
      << QStringList{"--sample", "--school", "200", "--grade", "3"} << 2 << "The school has no grade 3.";
  // The message is about the option, not the connection, so the data source X need not exist.
  QTest::newRow("password on the command line")
      << QStringList{"--dsn", "X", "--password", "secret", "--school", "1"} << 2
      << "A password is never taken from the command line: use --password-stdin.";
  // The usage text starts with -o although the test passes it; what this row lacks is --sample or
  // --dsn.
  QTest::newRow("no source") << QStringList{"--school", "1"} << 2 << "Give -o OUT";
}

void tst_CliImport::refusalsAndUsage() {
  QFETCH(QStringList, args);
  QFETCH(int, status);
  QFETCH(QString, message);
  QTemporaryDir dir;
  const QString out = dir.filePath("x.qvrl");
  // The output is added here for all rows, so a row lists just the arguments that matter to its
  // refusal.
  const CliRun run = RunCli(QStringList{"import"} + args + QStringList{"-o", out});
  QCOMPARE(run.status, status);
  QVERIFY2(run.err.startsWith(message), qPrintable(run.err));
  QVERIFY2(run.err.endsWith(QLatin1Char('\n')), qPrintable(run.err));  // the next line starts on its own
  QVERIFY(!QFile::exists(out));
}

// A data source that cannot be reached: the one message, on a line of its
// own.
void tst_CliImport::connectionFailureIsOneLine() {
  QTemporaryDir dir;
  const QString out = dir.filePath("x.qvrl");
  // The source name is one that should not be set up on any machine, so the account and password
  // do not matter. Standard input still has to supply a line, because --password-stdin is given.
  const CliRun run = RunCliWithInput(
      {"import", "--dsn", "quorvel-no-such-source", "--account", "x", "--password-stdin", "--school", "1", "-o", out},
      "pw\n");
  QCOMPARE(run.status, 1);
  // The whole of standard error is compared, so extra text from the database driver would fail the
  // test.
  QCOMPARE(run.err, QStringLiteral("Connection Failed.\n"));
  QVERIFY(!QFile::exists(out));
}

void tst_CliImport::passwordFromStandardInput() {
  // QSKIP leaves the function at once and reports the test as skipped, so the settings below are
  // read only when a server is configured.
  if (qEnvironmentVariableIsEmpty("QVL_PG_DSN"))
    QSKIP("No PostgreSQL test server: run the tests with scripts/test (scripts/services starts it)");
  QTemporaryDir dir;
  const QString out = dir.filePath("pg.qvrl");
  const QStringList args = {"import",
                            "--dsn",
                            qEnvironmentVariable("QVL_PG_DSN"),
                            "--account",
                            qEnvironmentVariable("QVL_PG_ACCOUNT"),
                            "--password-stdin",
                            "--school",
                            "200",
                            "-o",
                            out};
  // The line feed ends the password, as it would when a script pipes in one line.
  const CliRun good = RunCliWithInput(args, qEnvironmentVariable("QVL_PG_PASSWORD").toUtf8() + '\n');
  QVERIFY2(good.status == 0, qPrintable(good.err));
  QVERIFY(QFile::exists(out));
  // Same arguments, so the password is the one difference between success and failure. The
  // document of the good run is still at this path, which is why its absence is not checked here.
  const CliRun wrong = RunCliWithInput(args, "not-the-password\n");
  QCOMPARE(wrong.status, 1);
  QCOMPARE(wrong.err.trimmed(), QStringLiteral("Connection Failed."));
  // What was read from standard input must not be repeated in the error text, where a script's log
  // could keep it.
  QVERIFY(!wrong.err.contains("not-the-password"));
}

QVL_TEST_CLASS(tst_CliImport)
#include "tst_CliImport.moc"
