#pragma once
// The columns of a result by name, looked up once per statement, with the
// ways the retrievals read a value.

#include "zelk_PS_ResultCursor.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <initializer_list>
#include <optional>
#include <vector>

class QSqlError;

namespace zelk_PS {

class DatabaseRows {
 public:
  // Column names are matched without regard to case (PostgreSQL answers in
  // lower case).
  DatabaseRows(const ResultCursor& cursor, std::initializer_list<const char*> names);

  // Every named column is in the result.
  bool IsComplete() const;
  bool Has(int n) const { return pIndexes[size_t(n)] >= 0; }
  // The column of the n-th name in the result; -1 when it is missing.
  int Index(int n) const { return pIndexes[size_t(n)]; }

  QVariant Value(int n) const { return Has(n) ? pCursor.Value(pIndexes[size_t(n)]) : QVariant(); }
  qint64 Int(int n) const { return Has(n) ? pCursor.Int(pIndexes[size_t(n)]) : 0; }
  QString Text(int n) const { return Has(n) ? pCursor.Text(pIndexes[size_t(n)]) : QString(); }
  // DatabaseConnectionCore::SafeStringValue of the column.
  QString Safe(int n) const { return Has(n) ? pCursor.SafeText(pIndexes[size_t(n)]) : QString(); }
  std::optional<QDate> Date(int n) const { return DateValue(Value(n)); }

  // A date column comes back as a date from some drivers and as "YYYY-MM-DD"
  // text (or that with a time) from others.
  static std::optional<QDate> DateValue(const QVariant& value);
  // What the database said, never the connection settings.
  static QString ErrorText(const QSqlError& error);

 private:
  const ResultCursor& pCursor;
  std::vector<int> pIndexes;
};

}  // namespace zelk_PS
