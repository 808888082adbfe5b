/*
 * Runs one statement and hands its rows out one at a time, either through QSqlQuery or through
 * SQLite's own calls. Both Execute functions return a cursor only once the statement has run; the
 * caller then calls Next before reading the first row, and reads columns, counted from 0, while
 * Next answers true. The base class derives its text readers from the virtual Value. The SQLite
 * cursor overrides them to read by the stored type of each value, and passes repeated texts
 * through a small table per column.
 */
#include "zelk_PS_ResultCursor.h"

#include "TextUtil.h"
#include "zelk_PS_DatabaseConnectionCore.h"
#include "zelk_PS_DatabaseRows.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <sqlite3.h>

namespace zelk_PS {

namespace {

class QueryCursor final : public ResultCursor {
 public:
  // pRecord is filled from the member pQuery, not from the parameter, which has been moved from by
  // then. This relies on pQuery being declared before pRecord.
  explicit QueryCursor(QSqlQuery query) : pQuery(std::move(query)), pRecord(pQuery.record()) {}

  int ColumnCount() const override { return pRecord.count(); }
  QString ColumnName(int column) const override { return pRecord.fieldName(column); }
  bool Next() override { return pQuery.next(); }
  QVariant Value(int column) const override { return pQuery.value(column); }

 private:
  QSqlQuery pQuery;
  QSqlRecord pRecord;
};

// The texts of one column met lately, so that a value seen again (a city, a
// grade, a house) is shared rather than built anew for every row: a small
// table indexed by a cheap hash of the bytes. A column whose values hardly
// ever repeat (names, phone numbers) stops being looked up.
class ColumnTexts {
 public:
  QString Text(const char* utf8, int bytes) {
    if (!Worth()) return QString::fromUtf8(utf8, bytes);
    QString& slot = pTexts[Hash(utf8, bytes) % kSlots];
    if (Same(slot, utf8, bytes)) {
      ++pHits;
      return slot;
    }
    // A different value in the slot is simply replaced, so a collision costs a rebuild but never
    // gives a wrong text.
    slot = QString::fromUtf8(utf8, bytes);
    return slot;
  }
  QString Number(qint64 value) {
    if (!Worth()) return Text::FromInt(value);
    // The unsigned cast keeps the index in range for negative numbers. 1 and 62 both land in slot
    // 1 (62 % 61), so each replaces the other.
    NumberSlot& slot = pNumbers[quint64(value) % kSlots];
    // A null text marks an unused slot; without that test the number 0 would match the initial
    // value of slot 0 and come back as empty text.
    if (!slot.text.isNull() && slot.value == value) {
      ++pHits;
      return slot.text;
    }
    slot = {value, Text::FromInt(value)};
    return slot.text;
  }

 private:
  static constexpr quint32 kSlots = 61;

  // Decided after a while: lookups go on only while at least one value in
  // four was found again.
  bool Worth() {
    // Text and Number share these counters. At lookup 256, 64 hits are enough (64 * 4 = 256) and
    // 63 are not (252). A refused lookup still raises pLookups but can add no hit, so a column
    // once refused stays refused.
    if (++pLookups < 256) return true;
    return pHits * 4 >= pLookups;
  }
  static quint32 Hash(const char* bytes, int size) {
    quint32 hash = 2166136261u;  // FNV-1a
    for (int i = 0; i < size; ++i) hash = (hash ^ quint8(bytes[i])) * 16777619u;
    return hash;
  }
  // Only plain ASCII texts are compared; anything else simply is not shared.
  static bool Same(const QString& text, const char* bytes, int size) {
    // The null test keeps an empty value from matching a slot that was never filled.
    if (text.size() != size || text.isNull()) return false;
    const QChar* chars = text.constData();
    for (int i = 0; i < size; ++i)
      if (chars[i].unicode() != quint8(bytes[i]) || quint8(bytes[i]) >= 0x80) return false;
    return true;
  }

  struct NumberSlot {
    qint64 value = 0;
    QString text;
  };
  QString pTexts[kSlots];
  NumberSlot pNumbers[kSlots];
  qint64 pLookups = 0;
  qint64 pHits = 0;
};

// Owns the statement and finalizes it when destroyed, so the cursor must be gone before its
// database connection is closed.
class SQLiteCursor final : public ResultCursor {
 public:
  SQLiteCursor(sqlite3_stmt* statement, bool hasRow)
      : pStatement(statement),
        pColumns(sqlite3_column_count(statement)),
        pPendingRow(hasRow),
        pTexts(std::make_unique<ColumnTexts[]>(size_t(pColumns))) {}
  ~SQLiteCursor() override { sqlite3_finalize(pStatement); }

  int ColumnCount() const override { return pColumns; }
  QString ColumnName(int column) const override { return QString::fromUtf8(sqlite3_column_name(pStatement, column)); }

  bool Next() override {
    // The first row was stepped to when the statement ran, so that its
    // errors are the statement's errors.
    if (pPendingRow) {
      pPendingRow = false;
      pOnRow = true;
    } else if (pOnRow) {
      // Stepping happens only from a row. After the end pOnRow stays false, because another
      // sqlite3_step could start the statement over from its first row.
      pOnRow = sqlite3_step(pStatement) == SQLITE_ROW;
    }
    return pOnRow;
  }

  QVariant Value(int column) const override {
    switch (sqlite3_column_type(pStatement, column)) {
      case SQLITE_INTEGER: return QVariant(qint64(sqlite3_column_int64(pStatement, column)));
      case SQLITE_FLOAT: return QVariant(sqlite3_column_double(pStatement, column));
      case SQLITE_NULL: return QVariant();
      default: return QVariant(RawText(column));
    }
  }

  QString SafeText(int column) const override {
    switch (sqlite3_column_type(pStatement, column)) {
      case SQLITE_INTEGER: return pTexts[size_t(column)].Number(sqlite3_column_int64(pStatement, column));
      case SQLITE_FLOAT: return DatabaseConnectionCore::SafeStringValue(sqlite3_column_double(pStatement, column));
      case SQLITE_NULL: return {};
      default: return RawText(column);
    }
  }

  QString Text(int column) const override {
    switch (sqlite3_column_type(pStatement, column)) {
      case SQLITE_INTEGER: return pTexts[size_t(column)].Number(sqlite3_column_int64(pStatement, column));
      case SQLITE_NULL: return {};
      // Goes through Value and QVariant, so a double is written the same way as by the base class.
      case SQLITE_FLOAT: return ResultCursor::Text(column);
      default: return RawText(column);
    }
  }

  qint64 Int(int column) const override {
    if (sqlite3_column_type(pStatement, column) == SQLITE_INTEGER) return sqlite3_column_int64(pStatement, column);
    // Text is converted by QVariant here: "12" gives 12, while NULL gives 0.
    return ResultCursor::Int(column);
  }

 private:
  QString RawText(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(pStatement, column));
    // The byte count is asked for after sqlite3_column_text, since that call may convert the value
    // and so change its length. SQLite's buffer lasts only until the next step, hence the copy
    // into a QString.
    return ResultCursor::OneLine(pTexts[size_t(column)].Text(text, sqlite3_column_bytes(pStatement, column)));
  }

  sqlite3_stmt* pStatement;
  int pColumns;
  bool pPendingRow;
  bool pOnRow = false;
  // The const readers write to these tables, so one cursor must not be read from two threads at
  // once. The array is sized from pColumns, which must stay declared before it.
  std::unique_ptr<ColumnTexts[]> pTexts;
};

}  // namespace

ResultCursor::~ResultCursor() = default;

QString ResultCursor::OneLine(const QString& s) { return ::Text::OneLine(s); }

QString ResultCursor::SafeText(int column) const {
  return ResultCursor::OneLine(DatabaseConnectionCore::SafeStringValue(Value(column)));
}

QString ResultCursor::Text(int column) const { return ResultCursor::OneLine(Value(column).toString()); }

int ResultCursor::IndexOf(const QString& name) const {
  for (int column = 0; column < ColumnCount(); ++column)
    if (Text::Equals(ColumnName(column), name)) return column;
  return -1;
}

std::unique_ptr<ResultCursor> ResultCursor::Execute(QSqlDatabase& database, const QString& text, QString* error) {
  QSqlQuery query(database);
  // Has to be set before exec; it spares the driver from caching rows already passed.
  query.setForwardOnly(true);
  if (!query.exec(text)) {
    if (error) *error = DatabaseRows::ErrorText(query.lastError());
    return nullptr;
  }
  return std::make_unique<QueryCursor>(std::move(query));
}

std::unique_ptr<ResultCursor> ResultCursor::Execute(sqlite3* database, const QString& text, QString* error) {
  sqlite3_stmt* statement = nullptr;
  const QByteArray utf8 = text.toUtf8();
  int result = sqlite3_prepare_v2(database, utf8.constData(), int(utf8.size()), &statement, nullptr);
  if (result == SQLITE_OK) result = sqlite3_step(statement);
  // SQLITE_DONE is a success without rows: the cursor still knows its columns, and its first Next
  // answers false.
  if (result != SQLITE_ROW && result != SQLITE_DONE) {
    if (error) *error = QString::fromUtf8(sqlite3_errmsg(database));
    // The message is fetched before this call, which could change the connection's error state.
    // After a failed prepare the statement is null, and finalizing null does nothing.
    sqlite3_finalize(statement);
    return nullptr;
  }
  return std::make_unique<SQLiteCursor>(statement, result == SQLITE_ROW);
}

}  // namespace zelk_PS
