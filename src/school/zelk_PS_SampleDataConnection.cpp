#include "zelk_PS_SampleDataConnection.h"

#include "UserServices.h"
#include "zelk_PS_Exceptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>

namespace zelk_PS {

SampleDataConnection::SampleDataConnection(const QString& file) {
  const QFileInfo info(file);
  if (file.isEmpty() || !info.exists() || info.isDir())
    throw Exceptions::Core(QStringLiteral("The sample data file is missing."));
  bool readable = false;
  const bool opened = OpenDatabase(QStringLiteral("QSQLITE"), [&](QSqlDatabase& database) {
    database.setDatabaseName(info.absoluteFilePath());
    database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
  });
  // SQLite opens any file lazily; reading its catalogue proves it is a database.
  if (opened)
    RunOnWorkerThreadAndWait([&] {
      QSqlQuery probe(Database());
      readable = probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) && probe.next();
    });
  if (!opened || !readable) {
    ShutDown();
    throw Exceptions::Core(QStringLiteral("The sample data file cannot be opened."));
  }
}

SampleDataConnection::~SampleDataConnection() { ShutDown(); }

QString SampleDataConnection::LocateSampleData() {
  QStringList candidates;
  if (QCoreApplication::instance()) {
    const QString appDir = QCoreApplication::applicationDirPath();
    candidates << appDir + u'/' + SampleDataFileName() << appDir + QStringLiteral("/resources/") + SampleDataFileName()
               << appDir + QStringLiteral("/../share/quorvel/") + SampleDataFileName()
               << appDir + QStringLiteral("/../Resources/") + SampleDataFileName();
  }
#ifdef QVL_SAMPLE_DATA_BUILD_FILE
  candidates << QStringLiteral(QVL_SAMPLE_DATA_BUILD_FILE);
#endif
  for (const QString& candidate : candidates) {
    const QFileInfo info(candidate);
    if (info.exists() && !info.isDir()) return QDir::cleanPath(info.absoluteFilePath());
  }
  return {};
}

std::unique_ptr<SampleDataConnection> SampleDataConnection::CreateForBundledSampleData() {
  return CreateForSampleData(LocateSampleData());
}

std::unique_ptr<SampleDataConnection> SampleDataConnection::CreateForSampleData(const QString& file) {
  if (file.isEmpty()) {
    ShowMessage(QStringLiteral("There was a problem loading the sample data (IAE)."));
    return nullptr;
  }
  try {
    return std::make_unique<SampleDataConnection>(file);
  } catch (const Exceptions::Core&) {
    ShowMessage(QStringLiteral("There was a problem loading the sample data (NOE)."));
    return nullptr;
  }
}

}  // namespace zelk_PS
