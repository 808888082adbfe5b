#pragma once
// The worker side of an ODBC connection: the database system the driver
// reports, the dialect that follows from it, and the validation of what was
// read (zelk_PS_ODBCConnection_Validation.cpp).

#include "zelk_PS_DatabaseConnectionCore_Worker.h"
#include "zelk_PS_ODBCConnection.h"

#include <atomic>

namespace zelk_PS {

class ODBCConnection::Worker final : public DatabaseConnectionCore::Worker {
 public:
  SQLDialect Dialect() const override;
  bool ValidateSectionsData(const SectionDataSet& sections, const QString& sectionsTable,
                            const QString& coursesTable) override;
  bool ValidateStudentsData(const StudentDataList& students) override;
  bool ValidateTeachersData(const TeacherDataList& teachers) override;
  // Any thread.
  void SetValidateSQLite(bool validate) { pValidateSQLite.store(validate); }

 protected:
  std::optional<QString> AfterOpen() override;

 private:
  bool SkipsValidation() const { return pIsSQLite && !pValidateSQLite.load(); }

  QString pDBMSName;
  bool pIsSQLite = false;
  std::atomic<bool> pValidateSQLite{false};
};

}  // namespace zelk_PS
