// The field retrieval: built-in columns, legacy custom fields from the field
// catalogue and database-extension fields. Only a missing database or bad
// parameters fail it; every other problem is noted in the field set, which
// keeps the fields read so far.

#include "zelk_PS_DatabaseConnectionCore.h"

#include "Dictionary.h"
#include "TextUtil.h"
#include "zelk_PS_DatabaseRows.h"
#include "zelk_PS_FieldInfo.h"
#include "zelk_PS_FieldSet.h"
#include "zelk_PS_RetrievalParameters.h"
#include "zelk_PS_SQLStatements.h"

#include <QSqlError>
#include <QSqlQuery>

namespace zelk_PS {

namespace {

enum eFieldTypeFlag : quint32 {
  kBuiltInStudentsFull = 0x01,
  kBuiltInStudentsShort = 0x02,
  kBuiltInTeachersFull = 0x04,
  kBuiltInTeachersShort = 0x08,
  kLegacyStudentFields = 0x10,
  kLegacyTeacherFields = 0x20,
  kExtensionStudentTables = 0x40,
  kExtensionTeacherTables = 0x80,
};

struct LegacyStep {
  int fileNumber;
  qint64 source;
  QString duplicateText;
  QString errorPrefix;
  QString fieldErrorText;
};

// Runs text and collects its rows as the named columns; on failure notes the
// error in the field set and answers nothing.
std::optional<std::vector<std::vector<QVariant>>> ReadAll(QSqlDatabase& database, const QString& text,
                                                          std::initializer_list<const char*> columns,
                                                          FieldSet& fields, const QString& errorPrefix,
                                                          const QString& fieldErrorText, bool* missingColumn) {
  QSqlQuery query(database);
  query.setForwardOnly(true);
  if (!query.exec(text)) {
    fields.AddRetrievalError(errorPrefix + DatabaseRows::ErrorText(query.lastError()));
    return std::nullopt;
  }
  DatabaseRows rows(query, columns);
  if (!rows.IsComplete()) {
    fields.AddRetrievalError(fieldErrorText);
    if (missingColumn) *missingColumn = true;
    return std::nullopt;
  }
  std::vector<std::vector<QVariant>> all;
  while (query.next()) {
    std::vector<QVariant> values;
    for (int n = 0; n < int(columns.size()); ++n) values.push_back(rows.Value(n));
    all.push_back(std::move(values));
  }
  return all;
}

}  // namespace

void DatabaseConnectionCore::RetrieveFields_Threaded() {
  auto fields = std::make_shared<FieldSet>();
  if (!CheckDatabase(QStringLiteral("RFT"))) return;
  // The field retrieval shares the parameter codes of the term retrieval.
  RetrievalParameters parameters([this](const QString& key) { return RetrievalParameter(key); },
                                 QStringLiteral("RTT"));
  const quint32 flags = parameters.Flags(QStringLiteral("FieldTypesFlags"));
  const auto studentExclusions = parameters.Object<FieldExclusions>(QStringLiteral("StudentFieldExclusions"), false);
  const auto teacherExclusions = parameters.Object<FieldExclusions>(QStringLiteral("TeacherFieldExclusions"), false);
  if (parameters.HasProblem()) return Fail(QStringLiteral("BadParameters"), parameters.FailureCode());

  if (flags & kBuiltInStudentsFull) fields->AddBuiltInFields(FieldInfo_BuiltIn::kStudentsFull, studentExclusions.get());
  if (flags & kBuiltInStudentsShort) fields->AddBuiltInFields(FieldInfo_BuiltIn::kStudentsShort, nullptr);
  if (flags & kBuiltInTeachersFull) fields->AddBuiltInFields(FieldInfo_BuiltIn::kTeachersFull, teacherExclusions.get());
  if (flags & kBuiltInTeachersShort) fields->AddBuiltInFields(FieldInfo_BuiltIn::kTeachersShort, nullptr);

  const LegacyStep legacySteps[] = {
      {100, FieldInfo_LegacyCustom::kStudentField, QStringLiteral("Duplicate legacy custom student field name: "),
       QStringLiteral("Database Error (DCC.RFT.LCS): "), QStringLiteral("Database field error. (DCC.RFT.DBFMM.LCS)")},
      {200, FieldInfo_LegacyCustom::kTeacherField, QStringLiteral("Duplicate legacy custom teacher field name: "),
       QStringLiteral("Database Error (DCC.RFT.LCT): "), QStringLiteral("Database field error. (DCC.RFT.DBFMM.LCT)")},
  };
  for (const LegacyStep& step : legacySteps) {
    if (!(flags & (step.source == FieldInfo_LegacyCustom::kStudentField ? kLegacyStudentFields
                                                                         : kLegacyTeacherFields)))
      continue;
    const auto rows = ReadAll(Database(), SQLStatements::LegacyCustomFields(step.fileNumber), {"Name"}, *fields,
                              step.errorPrefix, step.fieldErrorText, nullptr);
    if (!rows) continue;
    Dictionary<bool> seen;
    for (const auto& row : *rows) {
      const QString name = Text::Trim(row[0].toString());
      if (name.isEmpty()) continue;
      if (seen.HasKey(name)) {
        fields->AddRetrievalError(step.duplicateText + name);
        continue;
      }
      seen.Set(name, true);
      fields->AddField(std::make_shared<FieldInfo_LegacyCustom>(name, step.source));
    }
  }

  const bool studentTables = flags & kExtensionStudentTables;
  const bool teacherTables = flags & kExtensionTeacherTables;
  if (studentTables || teacherTables) {
    const QString fieldError = QStringLiteral("Database field error. (DCC.RFT.DBFMM.LDBE)");
    bool missingColumn = false;
    const auto definitions =
        ReadAll(Database(), SQLStatements::ExtensionDefinitions(), {"id", "name", "type"}, *fields,
                QStringLiteral("Database Error (DCC.RFT.LDBE.D): "), fieldError, &missingColumn);
    for (const auto& definition : definitions ? *definitions : std::vector<std::vector<QVariant>>()) {
      if (missingColumn || RetrievalCancelled()) break;
      const auto tables = ReadAll(
          Database(), SQLStatements::ExtensionTables(definition[0].toLongLong(), studentTables, teacherTables),
          {"id", "ChildName", "CoreTable", "CoreTablePK", "ForeignKey", "DBTableName", "Type"}, *fields,
          QStringLiteral("Database Error (DCC.RFT.LDBE.T): "), fieldError, &missingColumn);
      for (const auto& table : tables ? *tables : std::vector<std::vector<QVariant>>()) {
        if (missingColumn) break;
        const auto tableFields = ReadAll(Database(), SQLStatements::ExtensionFields(table[0].toLongLong()),
                                         {"id", "Name", "Type"}, *fields,
                                         QStringLiteral("Database Error (DCC.RFT.LDBE.F): "), fieldError,
                                         &missingColumn);
        for (const auto& field : tableFields ? *tableFields : std::vector<std::vector<QVariant>>())
          fields->AddField(std::make_shared<FieldInfo_DatabaseExtension>(
              field[1].toString(), field[2].toString(), table[2].toString(), table[3].toString(),
              table[4].toString(), table[5].toString(), table[6].toString(), definition[1].toString(),
              definition[2].toString()));
      }
    }
  }
  ProcessAsyncRetrieval_FinishedSuccessfully(fields);
}

}  // namespace zelk_PS
