#pragma once
// The rows of one statement, read forward. Connections over ODBC read
// through QSqlQuery; the SQLite sample file is read through the handle of
// its QSQLITE connection with SQLite's own calls, which saves a copy of
// every value on the way (the student retrieval reads tens of thousands).

#include <QString>
#include <QVariant>

#include <memory>

class QSqlDatabase;
struct sqlite3;
struct sqlite3_stmt;

namespace zelk_PS {

class ResultCursor {
 public:
  virtual ~ResultCursor();

  virtual int ColumnCount() const = 0;
  virtual QString ColumnName(int column) const = 0;
  // Moves to the next row; false after the last one.
  virtual bool Next() = 0;
  // The value as Qt's drivers type it: integer, double, text, date, or an
  // empty variant for NULL.
  virtual QVariant Value(int column) const = 0;
  // DatabaseConnectionCore::SafeStringValue of the value, and the value as
  // text; both on one line (OneLine), as every value read from the school's
  // database is kept.
  virtual QString SafeText(int column) const;
  virtual QString Text(int column) const;
  virtual qint64 Int(int column) const { return Value(column).toLongLong(); }

  // A value on one line (Text::OneLine), so no stored value can split a line
  // of an exported file.
  static QString OneLine(const QString& text);

  // -1 when the result has no such column; letter case is ignored.
  int IndexOf(const QString& name) const;

  // Runs text. On failure answers nullptr and puts the database's message
  // in error.
  static std::unique_ptr<ResultCursor> Execute(QSqlDatabase& database, const QString& text, QString* error);
  static std::unique_ptr<ResultCursor> Execute(sqlite3* database, const QString& text, QString* error);
};

}  // namespace zelk_PS
