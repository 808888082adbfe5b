#pragma once
// The student statement: the fixed columns, one column per chosen field
// under an alias the server accepts, and the extension tables joined once
// each. The aliases are remembered so that a row's columns can be filed
// under the fields' unique names.

#include "Dictionary.h"
#include "zelk_PS_Fwd.h"

#include <QString>

#include <memory>

namespace zelk_PS {

class FieldSet;
class SQLDialect;

class StudentsStatement {
 public:
  // where is the text StudentsWhere built. A field whose table, key or
  // column name could not be written safely into the statement makes
  // Refusal() non-empty, and the statement must not be sent.
  StudentsStatement(const SQLDialect& dialect, const QString& where, const FieldSet* fieldSet);

  const QString& CountSQL() const { return pCountSQL; }
  const QString& MainSQL() const { return pMainSQL; }
  // The field behind a column alias, or nullptr for the fixed columns.
  std::shared_ptr<FieldInfo> FieldForAlias(const QString& alias) const { return pAliases.Value(alias); }
  qsizetype CountAliases() const { return pAliases.Count(); }
  const QString& Refusal() const { return pRefusal; }

  // The fixed columns, which no field may shadow.
  static bool IsReservedColumnName(const QString& name);

 private:
  void AddColumn(const QString& expression, const QString& alias, const std::shared_ptr<FieldInfo>& field);
  QString UniqueAlias(const QString& alias, const QString& replacementName, bool cutTo30, bool refuseReserved);
  bool CheckIdentifiers(const FieldInfo& field, std::initializer_list<QString> identifiers);

  QString pCountSQL;
  QString pMainSQL;
  QString pColumns;
  Dictionary<std::shared_ptr<FieldInfo>> pAliases;
  TextDictionary pJoins;
  int pAliasCounter = 0;
  QString pRefusal;
};

}  // namespace zelk_PS
