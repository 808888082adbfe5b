/*
 * Resolves column names to indexes once, so that rows are read by position with -1 marking a
 * missing column, and turns driver-dependent dates and errors into one form.
 */
#include "zelk_PS_DatabaseRows.h"

#include "TextUtil.h"

#include <QDateTime>
#include <QSqlError>

namespace zelk_PS {

// Only a reference to the cursor is kept, so the cursor must outlive this object.
DatabaseRows::DatabaseRows(const ResultCursor& cursor, std::initializer_list<const char*> names) : pCursor(cursor) {
  pIndexes.reserve(names.size());
  for (const char* name : names) pIndexes.push_back(cursor.IndexOf(QString::fromLatin1(name)));
}

bool DatabaseRows::IsComplete() const {
  for (int index : pIndexes)
    if (index < 0) return false;
  return true;
}

std::optional<QDate> DatabaseRows::DateValue(const QVariant& value) {
  if (value.isNull()) return std::nullopt;
  if (value.metaType().id() == QMetaType::QDate) {
    const QDate date = value.toDate();
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
  }
  if (value.metaType().id() == QMetaType::QDateTime) {
    const QDateTime dateTime = value.toDateTime();
    return dateTime.isValid() ? std::optional<QDate>(dateTime.date()) : std::nullopt;
  }
  // Ten characters cover the date part: "2024-03-05 08:30:00" is cut to "2024-03-05".
  return Text::DateFromSQL(Text::Trim(value.toString()).left(10));
}

QString DatabaseRows::ErrorText(const QSqlError& error) {
  // The driver's text is used only when the database gave none.
  const QString text = Text::Trim(error.databaseText());
  return text.isEmpty() ? Text::Trim(error.driverText()) : text;
}

}  // namespace zelk_PS
