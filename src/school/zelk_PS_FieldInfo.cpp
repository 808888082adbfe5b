/*
 * Describes where a student field comes from and derives its display name, its type identifier and
 * the key its values are kept under. The base class answers with the plain field name and an empty
 * type, and the three derived kinds override only what differs. Extension fields also build the
 * key and SQL text of the join that reaches their table. Pre-grouping is optional and lives in the
 * base class, where a null option set means the field is not grouped.
 */
#include "zelk_PS_FieldInfo.h"

#include "zelk_PS_FieldGroupingOptionSet.h"

namespace zelk_PS {

FieldInfo::FieldInfo(const QString& fieldName) : pFieldName(fieldName) {}

FieldInfo::~FieldInfo() = default;

QString FieldInfo::DisplayName() const { return pFieldName; }
QString FieldInfo::FieldName() const { return pFieldName; }
// Hands out the field's own set, so changes made through the pointer affect the field itself.
std::shared_ptr<FieldGroupingOptionSet> FieldInfo::GroupingOptionSet() const { return pGroupingOptionSet; }
bool FieldInfo::IsGrouped() const { return pGroupingOptionSet != nullptr; }

void FieldInfo::SetGroupingOptionSet(std::shared_ptr<FieldGroupingOptionSet> optionSet) {
  pGroupingOptionSet = std::move(optionSet);
}

QString FieldInfo::TypeIdentifier() const { return {}; }
QString FieldInfo::UniqueFieldName() const { return pFieldName; }

FieldInfo_BuiltIn::FieldInfo_BuiltIn(const QString& fieldName, qint64 source) : FieldInfo(fieldName), pSource(source) {}

QString FieldInfo_BuiltIn::TypeIdentifier() const {
  // The full and short lists of a table share one identifier, so the identifier alone does not
  // tell which list a column came from.
  switch (pSource) {
    case kStudentsFull:
    case kStudentsShort: return QStringLiteral("STUDENTS");
    case kTeachersFull:
    case kTeachersShort: return QStringLiteral("TEACHERS");
    default: return {};
  }
}

FieldInfo_LegacyCustom::FieldInfo_LegacyCustom(const QString& fieldName, qint64 source)
    : FieldInfo(fieldName), pSource(source) {}

QString FieldInfo_LegacyCustom::TypeIdentifier() const { return QStringLiteral("FIELDSTABLE"); }
// A legacy field "House" is kept under "Legacy_Custom.House", while a built-in column "House"
// keeps the bare name.
QString FieldInfo_LegacyCustom::UniqueFieldName() const { return QStringLiteral("Legacy_Custom.") + pFieldName; }

// All nine parameters are strings, so swapped arguments still compile. The foreign key comes
// before the extension table here, unlike in JoinKey.
FieldInfo_DatabaseExtension::FieldInfo_DatabaseExtension(const QString& fieldName, const QString& fieldType,
                                                         const QString& coreTable, const QString& coreTablePK,
                                                         const QString& foreignKey, const QString& dbTableName,
                                                         const QString& tableType, const QString& defName,
                                                         const QString& defType)
    : FieldInfo(fieldName),
      pCoreTable(coreTable),
      pCoreTablePK(coreTablePK),
      pDBTableName(dbTableName),
      pDefName(defName),
      pDefType(defType),
      pFieldType(fieldType),
      pForeignKey(foreignKey),
      pTableType(tableType) {}

QString FieldInfo_DatabaseExtension::DisplayName() const { return pDefName + u'.' + pFieldName; }
QString FieldInfo_DatabaseExtension::TypeIdentifier() const { return QStringLiteral("DATABASEEXTENSION"); }
QString FieldInfo_DatabaseExtension::UniqueFieldName() const { return pDBTableName + u'.' + pFieldName; }

QString FieldInfo_DatabaseExtension::JoinKey() const {
  return pCoreTable + u'\t' + pCoreTablePK + u'\t' + pDBTableName + u'\t' + pForeignKey;
}

// The blanks at both ends let several joins be appended one after another.
QString FieldInfo_DatabaseExtension::JoinSQL() const {
  return QStringLiteral(" LEFT JOIN ") + pDBTableName + QStringLiteral(" ON ") + pCoreTable + u'.' + pCoreTablePK +
         QStringLiteral(" = ") + pDBTableName + u'.' + pForeignKey + u' ';
}

}  // namespace zelk_PS
