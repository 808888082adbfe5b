/*
 * Chooses SQL fragments by the kind of database, wrapping a column in TO_CHAR where the server
 * should deliver text.
 */
#include "zelk_PS_SQLDialect.h"

namespace zelk_PS {

QString SQLDialect::SQLFirstDay() const {
  // The alias keeps the column name the same in both forms, so a reader can find it by name.
  return pKind == kODBC ? QStringLiteral("TO_CHAR(FirstDay, 'YYYY-MM-DD') AS FirstDay") : QStringLiteral("FirstDay");
}

QString SQLDialect::SQLLastDay() const {
  return pKind == kODBC ? QStringLiteral("TO_CHAR(LastDay, 'YYYY-MM-DD') AS LastDay") : QStringLiteral("LastDay");
}

QString SQLDialect::SectionsTeamSQL() const {
  // Unlike the dates, the team is converted for kCore too; only kSQLite gets the plain column.
  return pKind == kSQLite ? QStringLiteral("[[sectionsTableName]].Team")
                          : QStringLiteral("TO_CHAR([[sectionsTableName]].Team) as Team");
}

QString SQLDialect::ConvertFieldNameSQLPartToChar(const QString& expression) const {
  return pKind == kSQLite ? expression : QStringLiteral("TO_CHAR(") + expression + u')';
}

}  // namespace zelk_PS
