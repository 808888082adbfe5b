#include "zelk_PS_DatabaseRows.h"

#include "TextUtil.h"
#include "zelk_PS_DatabaseConnectionCore.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace zelk_PS {

DatabaseRows::DatabaseRows(const QSqlQuery& query, std::initializer_list<const char*> names) : pQuery(query) {
  const QSqlRecord record = query.record();
  pIndexes.reserve(names.size());
  for (const char* name : names) pIndexes.push_back(record.indexOf(QString::fromLatin1(name)));
}

bool DatabaseRows::IsComplete() const {
  for (int index : pIndexes)
    if (index < 0) return false;
  return true;
}

QVariant DatabaseRows::Value(int n) const {
  const int index = pIndexes[size_t(n)];
  return index < 0 ? QVariant() : pQuery.value(index);
}

QString DatabaseRows::Safe(int n) const { return DatabaseConnectionCore::SafeStringValue(Value(n)); }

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
  return Text::DateFromSQL(Text::Trim(value.toString()).left(10));
}

QString DatabaseRows::ErrorText(const QSqlError& error) {
  const QString text = Text::Trim(error.databaseText());
  return text.isEmpty() ? Text::Trim(error.driverText()) : text;
}

}  // namespace zelk_PS
