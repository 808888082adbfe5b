#pragma once
// The few places where the statements differ between the school database
// reached over ODBC and the SQLite sample data: date columns, the section
// team column and columns that must come back as text.

#include <QString>

namespace zelk_PS {

class SQLDialect {
 public:
  enum eKind {
    // The statements as written for the school database, before a
    // connection adapts them.
    kCore,
    // The school database over ODBC: dates and numbers are turned into text
    // by the server, so that drivers cannot reformat them.
    kODBC,
    // SQLite (the sample file, or any SQLite database behind ODBC): no
    // TO_CHAR, which SQLite does not have.
    kSQLite,
  };

  explicit SQLDialect(eKind kind = kCore) : pKind(kind) {}
  eKind Kind() const { return pKind; }

  QString SQLFirstDay() const;
  QString SQLLastDay() const;
  // Still holds the "[[sectionsTableName]]" placeholder.
  QString SectionsTeamSQL() const;
  QString ConvertFieldNameSQLPartToChar(const QString& expression) const;

 private:
  eKind pKind;
};

}  // namespace zelk_PS
