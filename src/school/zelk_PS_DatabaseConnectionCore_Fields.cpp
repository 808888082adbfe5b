// The field retrieval: built-in columns, legacy custom fields from the field
// catalogue and database-extension fields. Only a missing database or bad
// parameters fail it; every other problem is noted in the field set, which
// keeps the fields read so far.

#include "zelk_PS_DatabaseConnectionCore_Worker.h"

#include "Dictionary.h"
#include "TextUtil.h"
#include "zelk_PS_DatabaseRows.h"
#include "zelk_PS_FieldInfo.h"
#include "zelk_PS_FieldSet.h"
#include "zelk_PS_ResultCursor.h"
#include "zelk_PS_RetrievalParameters.h"
#include "zelk_PS_SQLStatements.h"

namespace zelk_PS {

namespace {

// Bits of the FieldTypesFlags parameter, combined freely: 0x51 asks for the full built-in student
// fields (0x01), the legacy student fields (0x10) and the student extension tables (0x40).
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

// What differs between the student and the teacher pass over the legacy fields. fileNumber selects
// the catalogue rows; source both picks the flag that enables the pass and is handed to each field
// made.
struct LegacyStep {
  int fileNumber;
  qint64 source;
  QString duplicateText;
  QString errorPrefix;
  QString fieldErrorText;
};

using Rows = std::vector<std::vector<QVariant>>;

// Collects the rows of cursor as the named columns; on failure notes the
// error in the field set and answers nothing. The rows are read whole so
// that no statement stays open while the next one runs.
std::optional<Rows> ReadAll(std::unique_ptr<ResultCursor> query, const QString& error,
                            std::initializer_list<const char*> columns, FieldSet& fields, const QString& errorPrefix,
                            const QString& fieldErrorText, bool* missingColumn) {
  // A null cursor means the statement failed, and error then holds the database's message.
  if (!query) {
    fields.AddRetrievalError(errorPrefix + error);
    return std::nullopt;
  }
  DatabaseRows rows(*query, columns);
  if (!rows.IsComplete()) {
    // A missing column and a failed statement both answer nothing; missingColumn lets the caller
    // tell them apart. It is only ever set here, never cleared, so one flag can serve several
    // calls.
    fields.AddRetrievalError(fieldErrorText);
    if (missingColumn) *missingColumn = true;
    return std::nullopt;
  }
  // A result without rows gives an empty list, which is not the same as the nothing answered on
  // failure.
  Rows all;
  while (query->Next()) {
    std::vector<QVariant> values;
    // Cells are stored in the order of columns, so callers index a row by the position of the name
    // they asked for.
    for (int n = 0; n < int(columns.size()); ++n) values.push_back(rows.Value(n));
    all.push_back(std::move(values));
  }
  return all;
}

}  // namespace

// Adds fields group by group: built-in, then legacy, then extension. The groups don't depend on
// each other, so a failure in one leaves the others to run.
void DatabaseConnectionCore::Worker::RetrieveFields_Threaded() {
  auto fields = std::make_shared<FieldSet>();
  if (!CheckDatabase(QStringLiteral("RFT"))) return;
  // The field retrieval shares the parameter codes of the term retrieval.
  RetrievalParameters parameters([this](const QString& key) { return RetrievalParameter(key); }, QStringLiteral("RTT"));
  const quint32 flags = parameters.Flags(QStringLiteral("FieldTypesFlags"));
  const auto studentExclusions = parameters.Object<FieldExclusions>(QStringLiteral("StudentFieldExclusions"), false);
  const auto teacherExclusions = parameters.Object<FieldExclusions>(QStringLiteral("TeacherFieldExclusions"), false);
  if (parameters.HasProblem()) return Fail(QStringLiteral("BadParameters"), parameters.FailureCode());

  // Exclusions apply to the full sets only; the short sets are added with none. A null exclusion
  // object is passed on as a null pointer.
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
    if (!(flags & (step.source == FieldInfo_LegacyCustom::kStudentField ? kLegacyStudentFields : kLegacyTeacherFields)))
      continue;
    QString error;
    // OpenCursor rather than Execute, because Execute would report the failure as the end of the
    // retrieval, while here it is only noted and the next step still runs.
    auto cursor = OpenCursor(SQLStatements::LegacyCustomFields(step.fileNumber), &error);
    const auto rows =
        ReadAll(std::move(cursor), error, {"Name"}, *fields, step.errorPrefix, step.fieldErrorText, nullptr);
    if (!rows) continue;
    // Fresh for each step, so a student field and a teacher field may share a name without
    // counting as duplicates.
    Dictionary<bool> seen;
    for (const auto& row : *rows) {
      const QString name = Text::Trim(row[0].toString());
      if (name.isEmpty()) continue;
      if (seen.HasKey(name)) {
        // The first field of a name is kept. For "GPA", "", "GPA " the field GPA is added once,
        // the blank is passed over silently and the third row is noted as a duplicate.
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
    // Shared by the reads at all three levels. Once a column is missing both loops stop, since
    // otherwise the same error text could be noted again for each further definition or table.
    bool missingColumn = false;
    const auto read = [&](const QString& text, std::initializer_list<const char*> columns, const QString& prefix) {
      QString error;
      auto cursor = OpenCursor(text, &error);
      return ReadAll(std::move(cursor), error, columns, *fields, prefix, fieldError, &missingColumn);
    };
    const auto definitions = read(SQLStatements::ExtensionDefinitions(), {"id", "name", "type"},
                                  QStringLiteral("Database Error (DCC.RFT.LDBE.D): "));
    // A failed read is replaced by an empty list, so the loop simply does nothing. Each level
    // needs the id from the row above it: definition, then its tables, then their fields.
    for (const auto& definition : definitions ? *definitions : Rows()) {
      if (missingColumn || RetrievalCancelled()) break;
      const auto tables = read(SQLStatements::ExtensionTables(definition[0].toLongLong(), studentTables, teacherTables),
                               {"id", "ChildName", "CoreTable", "CoreTablePK", "ForeignKey", "DBTableName", "Type"},
                               QStringLiteral("Database Error (DCC.RFT.LDBE.T): "));
      for (const auto& table : tables ? *tables : Rows()) {
        if (missingColumn) break;
        // If this statement fails without a missing column, the error is noted and the next table
        // is still tried.
        const auto tableFields = read(SQLStatements::ExtensionFields(table[0].toLongLong()), {"id", "Name", "Type"},
                                      QStringLiteral("Database Error (DCC.RFT.LDBE.F): "));
        for (const auto& field : tableFields ? *tableFields : Rows())
          fields->AddField(std::make_shared<FieldInfo_DatabaseExtension>(
              field[1].toString(), field[2].toString(), table[2].toString(), table[3].toString(), table[4].toString(),
              table[5].toString(), table[6].toString(), definition[1].toString(), definition[2].toString()));
      }
    }
  }
  ProcessAsyncRetrieval_FinishedSuccessfully(fields);
}

}  // namespace zelk_PS
