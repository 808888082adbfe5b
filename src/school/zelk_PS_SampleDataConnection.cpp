/*
 * Opens an SQLite file as a school database and refuses it at once when it cannot be used.
 * CreateForBundledSampleData hands the result of LocateSampleData to CreateForSampleData, which
 * builds the connection and turns a Core exception into a message and nullptr. The constructor
 * checks the path first and then waits for OpenAndWait, while the Worker adds a probe query that
 * shows whether the file is a database.
 */
#include "zelk_PS_SampleDataConnection.h"

#include "zelk_PS_DatabaseConnectionCore_Worker.h"

#include "UserServices.h"
#include "zelk_PS_Exceptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>

namespace zelk_PS {

class SampleDataConnection::Worker final : public DatabaseConnectionCore::Worker {
 public:
  SQLDialect Dialect() const override { return SQLDialect(SQLDialect::kSQLite); }
  // Nothing lies between the file and the program that could alter values.
  bool ValidateSectionsData(const SectionDataSet&, const QString&, const QString&) override { return true; }
  bool ValidateStudentsData(const StudentDataList&) override { return true; }
  bool ValidateTeachersData(const TeacherDataList&) override { return true; }

 protected:
  // SQLite opens any file lazily; reading its catalogue proves it is a
  // database.
  std::optional<QString> AfterOpen() override {
    QSqlQuery probe(Database());
    // count(*) yields one row even when there are no tables, so an empty database passes and a
    // failed read does not.
    if (probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) && probe.next()) return QString();
    return std::nullopt;
  }
};

SampleDataConnection::SampleDataConnection(const QString& file) : DatabaseConnectionCore(std::make_shared<Worker>()) {
  const QFileInfo info(file);
  if (file.isEmpty() || !info.exists() || info.isDir()) {
    // A destructor does not run for an object whose constructor throws, so ShutDown is called
    // before each throw.
    ShutDown();
    throw Exceptions::Core(QStringLiteral("The sample data file is missing."));
  }
  const bool opened = OpenAndWait(QStringLiteral("QSQLITE"), [path = info.absoluteFilePath()](QSqlDatabase& database) {
    database.setDatabaseName(path);
    // Read-only mode also keeps SQLite from creating a file that is not there. Options have to be
    // set before the database is opened.
    database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
  });
  if (!opened) {
    ShutDown();
    throw Exceptions::Core(QStringLiteral("The sample data file cannot be opened."));
  }
}

SampleDataConnection::~SampleDataConnection() { ShutDown(); }

QString SampleDataConnection::LocateSampleData() {
  QStringList candidates;
  // Qt needs the application object to tell the program's folder.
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
    // The first hit wins, so a copy near the program goes before the build's file. cleanPath turns
    // /opt/q/bin/../share into /opt/q/share.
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
    // A non-empty name whose file is missing ends here too, since the constructor throws for it.
    ShowMessage(QStringLiteral("There was a problem loading the sample data (NOE)."));
    return nullptr;
  }
}

}  // namespace zelk_PS
