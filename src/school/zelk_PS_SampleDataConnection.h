#pragma once
// The sample school that ships with the program, an SQLite file read with
// the same statements in their SQLite dialect. The file is opened read-only:
// the program never writes to a school's data. Being a local file, it is
// opened while the constructor waits, so that a file that is no database is
// refused at once.

#include "zelk_PS_DatabaseConnectionCore.h"

#include <memory>

namespace zelk_PS {

class SampleDataConnection final : public DatabaseConnectionCore {
 public:
  class Worker;

  // Throws Exceptions::Core when the file is missing, is a folder, or is not
  // an SQLite database that can be opened.
  explicit SampleDataConnection(const QString& file);
  ~SampleDataConnection() override;

  SQLDialect Dialect() const override { return SQLDialect(SQLDialect::kSQLite); }

  static QString SampleDataFileName() { return QStringLiteral("psSampleData.sqlite"); }
  // Where the program's own copy of the sample file is: beside the program,
  // in its resource folder, or (run from a build tree) where the build made
  // it. Empty when there is none.
  static QString LocateSampleData();
  // A connection on the program's sample file, or nullptr after telling the
  // user: "There was a problem loading the sample data (IAE)." when the file
  // cannot be found, "(NOE)" when it cannot be opened.
  static std::unique_ptr<SampleDataConnection> CreateForBundledSampleData();
  // The same for a file found elsewhere; an empty name means not found.
  static std::unique_ptr<SampleDataConnection> CreateForSampleData(const QString& file);
};

}  // namespace zelk_PS
