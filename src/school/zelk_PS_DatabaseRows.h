#pragma once
// The columns of a result by name, looked up once per statement, with the
// ways the retrievals read a value.

#include <QString>

#include <QDate>
#include <QVariant>

#include <initializer_list>
#include <optional>
#include <vector>

class QSqlError;
class QSqlQuery;

namespace zelk_PS {

class DatabaseRows {
 public:
  // Column names are matched without regard to case (PostgreSQL answers in
  // lower case).
  DatabaseRows(const QSqlQuery& query, std::initializer_list<const char*> names);

  // Every named column is in the result.
  bool IsComplete() const;
  bool Has(int n) const { return pIndexes[size_t(n)] >= 0; }

  QVariant Value(int n) const;
  qint64 Int(int n) const { return Value(n).toLongLong(); }
  QString Text(int n) const { return Value(n).toString(); }
  // DatabaseConnectionCore::SafeStringValue of the column.
  QString Safe(int n) const;
  std::optional<QDate> Date(int n) const { return DateValue(Value(n)); }

  // A date column comes back as a date from some drivers and as "YYYY-MM-DD"
  // text (or that with a time) from others.
  static std::optional<QDate> DateValue(const QVariant& value);
  // What the database said, never the connection settings.
  static QString ErrorText(const QSqlError& error);

 private:
  const QSqlQuery& pQuery;
  std::vector<int> pIndexes;
};

}  // namespace zelk_PS
