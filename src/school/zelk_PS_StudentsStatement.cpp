/*
 * Builds the SQL that counts and reads students, entirely within the constructor. Each chosen
 * field is sorted by its runtime type into an extension table column, a legacy custom field call
 * or a plain Students column, then gets an alias that is recorded with the field. Columns and
 * joins are gathered separately and put together only after the last field has passed. A refused
 * name ends the work early, leaving Refusal() set and MainSQL() empty, although CountSQL() is
 * already filled.
 */
#include "zelk_PS_StudentsStatement.h"

#include "TextUtil.h"
#include "zelk_PS_FieldInfo.h"
#include "zelk_PS_FieldSet.h"
#include "zelk_PS_OracleSQLFixes.h"
#include "zelk_PS_SQLDialect.h"
#include "zelk_PS_SQLStatements.h"

namespace zelk_PS {

namespace {

// Must list the same columns as IsReservedColumnName. It ends without a comma because AddColumn
// puts one before each column it appends.
const QString kFixedColumns = QStringLiteral(
    "SELECT Students.Student_Number,Students.Last_Name,Students.First_Name,Students.Middle_Name,Students.Gender"
    ",Students.HOME_ROOM,Students.SCHED_NEXTYEARHOMEROOM"
    ",Students.Team,Students.Sched_NextYearTeam,Students.Grade_Level,Students.Sched_NextYearGrade,Students.ID"
    ",Students.House,Students.Sched_NextYearHouse"
    ",Students.Enroll_Status");

}  // namespace

bool StudentsStatement::IsReservedColumnName(const QString& name) {
  static const Dictionary<bool> reserved = [] {
    Dictionary<bool> names;
    for (const char* n : {"ID", "Student_Number", "Last_Name", "First_Name", "Middle_Name", "Gender", "Enroll_Status",
                          "Grade_Level", "Sched_NextYearGrade", "HOME_ROOM", "SCHED_NEXTYEARHOMEROOM", "House",
                          "Sched_NextYearHouse", "Team", "Sched_NextYearTeam"})
      names.Set(QString::fromLatin1(n), true);
    return names;
  }();
  return reserved.HasKey(name);
}

StudentsStatement::StudentsStatement(const SQLDialect& dialect, const QString& where, const FieldSet* fieldSet) {
  pCountSQL = SQLStatements::StudentsCount(where);
  pColumns = kFixedColumns;
  // Stands in for a null fieldSet, so the loop runs zero times and just the fixed columns are
  // selected.
  const FieldInfoArray none;
  for (const auto& field : fieldSet ? fieldSet->Fields() : none) {
    const QString name = field->FieldName();
    if (Text::IsBlank(name)) continue;
    if (auto* extension = dynamic_cast<FieldInfo_DatabaseExtension*>(field.get())) {
      // These names go into the SQL as bare identifiers, so they are checked before any of them is
      // used in a column or join.
      if (!CheckIdentifiers(*field, {name, extension->DBTableName(), extension->CoreTable(), extension->CoreTablePK(),
                                     extension->ForeignKey()}))
        return;
      const QString fixed = OracleSQLFixes::FixFieldName(name);
      // An extension column may share its name with a fixed one, hence the reserved check: an
      // alias "Team" would become "zelkPS_DFN_0_Team".
      AddColumn(dialect.ConvertFieldNameSQLPartToChar(extension->DBTableName() + u'.' + name),
                UniqueAlias(fixed, fixed, false, true), field);
      // Two fields from the same extension table yield the same join key; joining once keeps the
      // table from appearing twice in the FROM part.
      if (!pJoins.HasKey(extension->JoinKey())) pJoins.Set(extension->JoinKey(), extension->JoinSQL());
    } else if (dynamic_cast<FieldInfo_LegacyCustom*>(field.get())) {
      // The name travels as a value, so any name the catalogue holds is fine.
      const QString fixed = OracleSQLFixes::FixFieldName(name);
      AddColumn(QStringLiteral("ps_customfields.getstudentscf(students.id, ") + SQLStatements::QuoteText(name) + u')',
                UniqueAlias(fixed, fixed, false, true), field);
    } else {
      // The fixed columns already select this one, so it is skipped, not refused. That is also why
      // the alias below needs no reserved check.
      if (IsReservedColumnName(name)) continue;
      if (!CheckIdentifiers(*field, {name})) return;
      AddColumn(dialect.ConvertFieldNameSQLPartToChar(QStringLiteral("Students.") + name),
                UniqueAlias(name, name, true, false), field);
    }
  }
  QString joins;
  for (const auto& join : pJoins) joins += join.value;
  // No separators are added, so each join text and where must bring its own leading space.
  pMainSQL = pColumns + QStringLiteral(" FROM Students") + joins + where;
}

void StudentsStatement::AddColumn(const QString& expression, const QString& alias,
                                  const std::shared_ptr<FieldInfo>& field) {
  pColumns += u',' + expression + QStringLiteral(" as ") + alias;
  pAliases.Set(alias, field);
}

QString StudentsStatement::UniqueAlias(const QString& alias, const QString& replacementName, bool cutTo30,
                                       bool refuseReserved) {
  if (!pAliases.HasKey(alias) && !(refuseReserved && IsReservedColumnName(alias))) return alias;
  // The counter stands before the name so that cutting to 30 characters cannot remove it.
  // "zelkPS_DFN_0_" takes 13, which leaves 17 for the name.
  QString replaced = QStringLiteral("zelkPS_DFN_") + Text::FromInt(pAliasCounter++) + u'_' + replacementName;
  return cutTo30 ? replaced.left(30) : replaced;
}

bool StudentsStatement::CheckIdentifiers(const FieldInfo& field, std::initializer_list<QString> identifiers) {
  for (const QString& identifier : identifiers) {
    if (SQLStatements::IsSafeIdentifier(identifier)) continue;
    pRefusal = QStringLiteral("The student field \"") + field.DisplayName() + QStringLiteral("\" cannot be read: \"") +
               identifier + QStringLiteral("\" is not a valid table or column name. (DCC.RSTT.BP.ID)");
    // Stops at the first bad identifier, so the refusal names that one alone.
    pMainSQL.clear();
    return false;
  }
  return true;
}

}  // namespace zelk_PS
