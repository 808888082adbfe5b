// Opening and closing a database connection never holds the main thread:
// the constructor only starts the login, requests made meanwhile run after
// it, a login that gets no answer gives up after the login timeout, and
// closing during a login or a long statement returns while the worker is
// still busy, which then ends on its own. Against the PostgreSQL test server.

#include "RetrievalTestUtil.h"
#include "TestRunner.h"
#include "zelk_PS.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>

using namespace zelk_PS;
using namespace RetrievalTestUtil;

namespace {

QString ServerConnectionString(const QString& database, const QString& port) {
  return QStringLiteral("DRIVER={PostgreSQL Unicode};Server=127.0.0.1;Port=") + port + QStringLiteral(";Database=") +
         database + u';';
}

// A port that takes connections (the kernel completes them) but never says
// a word: a login there waits until its timeout.
class SilentServer {
 public:
  SilentServer() {
    pSocket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (pSocket < 0 || ::bind(pSocket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(pSocket, 16) != 0 || ::getsockname(pSocket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      return;
    pPort = ntohs(address.sin_port);
  }
  ~SilentServer() {
    if (pSocket >= 0) ::close(pSocket);
  }
  int Port() const { return pPort; }

 private:
  int pSocket = -1;
  int pPort = 0;
};

// Restores the login timeout a test changed.
struct LoginTimeout {
  explicit LoginTimeout(int seconds) : previous(ODBCConnection::LoginTimeoutSeconds()) {
    ODBCConnection::SetLoginTimeoutSeconds(seconds);
  }
  ~LoginTimeout() { ODBCConnection::SetLoginTimeoutSeconds(previous); }
  int previous;
};

}  // namespace

class tst_ConnectionOpening : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase();
  void cleanupTestCase();
  void requestsMadeWhileOpeningRunAfterIt();
  void silentServerFailsAfterTheLoginTimeout();
  void closingDuringALoginReturnsAtOnce();
  void closingDuringALongStatementReturnsAtOnce();

 private:
  // Runs statements as the server's superuser (trusted on the loopback).
  bool AsSuperuser(const QString& database, const QStringList& statements, QString* answer = nullptr);
  bool pSlowDatabase = false;
};

bool tst_ConnectionOpening::AsSuperuser(const QString& database, const QStringList& statements, QString* answer) {
  const QString name = QStringLiteral("tst_ConnectionOpening.superuser");
  bool ok = true;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name);
    db.setDatabaseName(ServerConnectionString(database, qEnvironmentVariable("QVL_PG_PORT")) +
                       QStringLiteral("Uid=postgres;Pwd=;"));
    ok = db.open();
    for (const QString& statement : statements) {
      QSqlQuery query(db);
      ok = ok && query.exec(statement);
      if (ok && answer && query.next()) *answer = query.value(0).toString();
      if (!ok) qWarning("%s: %s", qPrintable(statement), qPrintable(query.lastError().text()));
    }
    db.close();
  }
  QSqlDatabase::removeDatabase(name);
  return ok;
}

void tst_ConnectionOpening::initTestCase() {
  if (!HavePostgres()) return;
  // A database whose schools table takes two seconds to read.
  QString exists;
  QVERIFY(AsSuperuser(QStringLiteral("postgres"),
                      {QStringLiteral("SELECT count(*) FROM pg_database WHERE datname='slowschool'")}, &exists));
  if (exists == u"0") QVERIFY(AsSuperuser(QStringLiteral("postgres"), {QStringLiteral("CREATE DATABASE slowschool")}));
  QVERIFY(AsSuperuser(QStringLiteral("slowschool"),
                      {QStringLiteral("CREATE OR REPLACE VIEW schools AS SELECT 1 AS id, 'Slow'::text AS name, 100 AS "
                                      "school_number, 9 AS low_grade, 12 AS high_grade FROM pg_sleep(2)"),
                       QStringLiteral("GRANT SELECT ON schools TO ") + qEnvironmentVariable("QVL_PG_ACCOUNT")}));
  pSlowDatabase = true;
}

void tst_ConnectionOpening::cleanupTestCase() {
  // Every worker that was closed while busy has ended by now.
  QTRY_COMPARE_WITH_TIMEOUT(Connection::CountClosingWorkers(), 0, 30000);
}

void tst_ConnectionOpening::requestsMadeWhileOpeningRunAfterIt() {
  if (!HavePostgres()) QSKIP(NoPostgresReason());
  ODBCConnection connection(qEnvironmentVariable("QVL_PG_DSN"), qEnvironmentVariable("QVL_PG_PASSWORD"));
  QCOMPARE(connection.OpenState(), DatabaseConnectionCore::kOpening);
  StatusLog log;
  QVERIFY(connection.RetrieveSchools(log.Callback()));
  QCOMPARE(connection.OpenState(), DatabaseConnectionCore::kOpening);
  QVL_WAIT_FOR_RETRIEVAL(log);
  QVERIFY2(log.Succeeded(), qPrintable(log.Describe()));
  QVERIFY(log.Results<SchoolList>()->CountSchools() >= 1);
  QCOMPARE(connection.OpenState(), DatabaseConnectionCore::kOpen);
  QCOMPARE(connection.DBMSName(), QStringLiteral("PostgreSQL"));
}

void tst_ConnectionOpening::silentServerFailsAfterTheLoginTimeout() {
  if (!HavePostgres()) QSKIP(NoPostgresReason());
  SilentServer server;
  QVERIFY(server.Port() > 0);
  const LoginTimeout timeout(1);
  ODBCConnection connection(ServerConnectionString(QStringLiteral("school"), QString::number(server.Port())),
                            qEnvironmentVariable("QVL_PG_PASSWORD"));
  QCOMPARE(connection.OpenState(), DatabaseConnectionCore::kOpening);
  std::optional<bool> opened;
  connection.WhenOpened([&](bool ok) { opened = ok; });
  StatusLog log;
  QVERIFY(connection.RetrieveSchools(log.Callback()));
  // The login gives up by itself; nothing here waits for it but the test.
  QTRY_VERIFY_WITH_TIMEOUT(opened.has_value(), 30000);
  QVERIFY(!*opened);
  QVL_WAIT_FOR_RETRIEVAL(log);
  QCOMPARE(log.Last().errorIdentifier, Connection::ErrorIdentifier(QStringLiteral("DatabaseNil")));
}

void tst_ConnectionOpening::closingDuringALoginReturnsAtOnce() {
  if (!HavePostgres()) QSKIP(NoPostgresReason());
  SilentServer server;
  QVERIFY(server.Port() > 0);
  const LoginTimeout timeout(4);
  QTRY_COMPARE_WITH_TIMEOUT(Connection::CountClosingWorkers(), 0, 30000);
  StatusLog log;
  bool heard = false;
  {
    ODBCConnection connection(ServerConnectionString(QStringLiteral("school"), QString::number(server.Port())),
                              qEnvironmentVariable("QVL_PG_PASSWORD"));
    connection.WhenOpened([&](bool) { heard = true; });
    QVERIFY(connection.RetrieveSchools(log.Callback()));
    QTest::qWait(100);  // the worker is in the login by now
  }
  // Closed while the worker is still waiting for the server.
  QCOMPARE(Connection::CountClosingWorkers(), 1);
  QTRY_COMPARE_WITH_TIMEOUT(Connection::CountClosingWorkers(), 0, 30000);
  QTest::qWait(50);
  QVERIFY(!heard);
  QCOMPARE(log.notices.size(), size_t(1));  // the started notice only
}

void tst_ConnectionOpening::closingDuringALongStatementReturnsAtOnce() {
  if (!HavePostgres()) QSKIP(NoPostgresReason());
  QVERIFY(pSlowDatabase);
  QTRY_COMPARE_WITH_TIMEOUT(Connection::CountClosingWorkers(), 0, 30000);
  const QString running = QStringLiteral(
      "SELECT count(*) FROM pg_stat_activity WHERE state='active' AND datname='slowschool' AND "
      "pid<>pg_backend_pid()");
  StatusLog log;
  {
    ODBCConnection connection(ServerConnectionString(QStringLiteral("slowschool"), qEnvironmentVariable("QVL_PG_PORT")),
                              qEnvironmentVariable("QVL_PG_PASSWORD"));
    QVERIFY(connection.RetrieveSchools(log.Callback()));
    QVERIFY(WaitForOpen(connection));
    // Wait until the server is running the statement.
    QString active;
    QTRY_VERIFY_WITH_TIMEOUT(AsSuperuser(QStringLiteral("postgres"), {running}, &active) && active == u"1", 10000);
  }
  // The statement still runs: the connection did not wait for it.
  QCOMPARE(Connection::CountClosingWorkers(), 1);
  QTRY_COMPARE_WITH_TIMEOUT(Connection::CountClosingWorkers(), 0, 30000);
  QTest::qWait(50);
  QCOMPARE(log.notices.size(), size_t(1));
  for (const QString& name : QSqlDatabase::connectionNames())
    QVERIFY(!name.startsWith(QStringLiteral("zelk_PS.Connection.")));
}

QVL_TEST_CLASS(tst_ConnectionOpening)
#include "tst_ConnectionOpening.moc"
