#pragma once
// Helpers for the tests of the database connections: running a retrieval to
// its end and keeping every notice, opening the three kinds of database the
// tests read (the sample file through QSQLITE, the same file through the
// SQLite ODBC driver, the PostgreSQL test server through psqlODBC), and the
// generator's own counts of the sample school.

#include "MessageRecorder.h"
#include "zelk_PS_Connection.h"
#include "zelk_PS_Exceptions.h"
#include "zelk_PS_ODBCConnection.h"
#include "zelk_PS_SampleDataConnection.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QTest>

#include <memory>
#include <vector>

namespace RetrievalTestUtil {

using zelk_PS::Connection;

struct Notice {
  Connection::eAsyncRetrievalState state;
  qint32 progress;
  std::shared_ptr<zelk_PS::AsyncRetrievalResultsInterface> results;
  QString errorIdentifier;
  QString userMessage;
};

// Every notice one retrieval sent, in the order the callback heard them.
class StatusLog {
 public:
  Connection::AsyncRetrievalStatusDelegate Callback() {
    return [this](Connection::eAsyncRetrievalState state, qint32 progress,
                  const std::shared_ptr<zelk_PS::AsyncRetrievalResultsInterface>& results, const QString& identifier,
                  const QString& message) {
      notices.push_back({state, progress, results, identifier, message});
    };
  }
  bool Finished() const {
    return !notices.empty() &&
           (notices.back().state == Connection::kFailed || notices.back().state == Connection::kFinishedSuccessfully);
  }
  // Waits for the final notice; false when it did not come in time.
  bool Wait(int timeoutMs = 60000) {
    return QTest::qWaitFor([this] { return Finished(); }, timeoutMs);
  }
  const Notice& Last() const { return notices.back(); }
  bool Succeeded() const { return Finished() && Last().state == Connection::kFinishedSuccessfully; }
  template <class T>
  std::shared_ptr<T> Results() const {
    return Finished() ? std::dynamic_pointer_cast<T>(Last().results) : nullptr;
  }
  // "identifier: message" of a failure, for test output.
  QString Describe() const {
    if (notices.empty()) return QStringLiteral("no notice");
    return Last().errorIdentifier + QStringLiteral(": ") + Last().userMessage;
  }

  std::vector<Notice> notices;
};

using RecordingServices = MessageRecorder;

inline QString SampleDir() { return QStringLiteral(QVL_SAMPLE_DIR); }
inline QString SampleFile() { return SampleDir() + QStringLiteral("/psSampleData.sqlite"); }

inline QJsonObject ReadCounts(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QJsonDocument::fromJson(file.readAll()).object();
}

inline QJsonObject SampleCounts() { return ReadCounts(SampleDir() + QStringLiteral("/psSampleData.counts.json")); }

// The per-school counts of the generator for a school number.
inline QJsonObject SchoolCounts(const QJsonObject& counts, const QString& schoolNumber) {
  return counts.value(QStringLiteral("per_school")).toObject().value(schoolNumber).toObject();
}

// The three ways the tests reach a database.
enum class Backend { SampleSQLite, SQLiteODBC, PostgresODBC };

inline const char* BackendName(Backend backend) {
  switch (backend) {
    case Backend::SampleSQLite: return "QSQLITE sample file";
    case Backend::SQLiteODBC: return "QODBC SQLite3 driver";
    case Backend::PostgresODBC: return "QODBC PostgreSQL";
  }
  return "";
}

inline bool HavePostgres() { return !qEnvironmentVariableIsEmpty("QVL_PG_DSN"); }
inline const char* NoPostgresReason() {
  return "No PostgreSQL test server: run the tests with scripts/test (scripts/services starts it)";
}

inline QString SQLiteODBCConnectionString(const QString& file) {
  return QStringLiteral("DRIVER={SQLite3};Database=") + file + u';';
}

// Waits (running the event loop) until the connection has opened or failed
// to; true when it opened.
inline bool WaitForOpen(zelk_PS::DatabaseConnectionCore& connection, int timeoutMs = 60000) {
  (void)QTest::qWaitFor([&] { return connection.OpenState() != zelk_PS::DatabaseConnectionCore::kOpening; }, timeoutMs);
  return connection.OpenState() == zelk_PS::DatabaseConnectionCore::kOpen;
}

// A connection of that kind, open, or nullptr with why not in reason.
inline std::unique_ptr<zelk_PS::DatabaseConnectionCore> Open(Backend backend, QString* reason) {
  std::unique_ptr<zelk_PS::DatabaseConnectionCore> connection;
  try {
    switch (backend) {
      case Backend::SampleSQLite: connection = std::make_unique<zelk_PS::SampleDataConnection>(SampleFile()); break;
      case Backend::SQLiteODBC:
        connection = std::make_unique<zelk_PS::ODBCConnection>(SQLiteODBCConnectionString(SampleFile()), QString());
        break;
      case Backend::PostgresODBC:
        if (!HavePostgres()) {
          *reason = QString::fromLatin1(NoPostgresReason());
          return nullptr;
        }
        connection = std::make_unique<zelk_PS::ODBCConnection>(qEnvironmentVariable("QVL_PG_DSN"),
                                                               qEnvironmentVariable("QVL_PG_PASSWORD"));
        break;
    }
  } catch (const zelk_PS::Exceptions::Core&) {
  }
  if (connection && WaitForOpen(*connection)) return connection;
  *reason = QStringLiteral("could not connect through ") + QString::fromLatin1(BackendName(backend));
  return nullptr;
}

// The counts that describe the data behind a backend: the test server is
// loaded by scripts/services from its own run of the same generator.
inline QJsonObject CountsFor(Backend backend) {
  if (backend == Backend::PostgresODBC && !qEnvironmentVariableIsEmpty("QVL_PG_SAMPLE_COUNTS"))
    return ReadCounts(qEnvironmentVariable("QVL_PG_SAMPLE_COUNTS"));
  return SampleCounts();
}

// A copy of the sample file the test may change.
inline QString CopyOfSample(const QDir& folder, const QString& name) {
  const QString path = folder.filePath(name);
  QFile::remove(path);
  QFile::copy(SampleFile(), path);
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
  return path;
}

}  // namespace RetrievalTestUtil

#define QVL_WAIT_FOR_RETRIEVAL(log) QVERIFY2((log).Wait(), "the retrieval sent no final notice in time")
