#pragma once
// Definitions of the student columns a school can bring into a document
// beyond the fixed ones: built-in columns of the Students (or Teachers)
// table, legacy custom fields kept in the field catalogue, and fields of
// database-extension tables joined to the core table.

#include <QString>

#include <memory>

namespace zelk_PS {

class FieldGroupingOptionSet;

class FieldInfo {
 public:
  explicit FieldInfo(const QString& fieldName = QString());
  virtual ~FieldInfo();

  // What the user sees in the field lists.
  virtual QString DisplayName() const;
  // The column or field name as the database knows it.
  virtual QString FieldName() const;
  // Null when the field is not pre-grouped.
  virtual std::shared_ptr<FieldGroupingOptionSet> GroupingOptionSet() const;
  virtual bool IsGrouped() const;
  virtual void SetGroupingOptionSet(std::shared_ptr<FieldGroupingOptionSet> optionSet);
  // "STUDENTS", "TEACHERS", "FIELDSTABLE", "DATABASEEXTENSION" or empty;
  // stored in student field templates.
  virtual QString TypeIdentifier() const;
  // The key under which a student's value of this field is kept; unique
  // across the three kinds, so a legacy field and a column of the same name
  // do not collide.
  virtual QString UniqueFieldName() const;

 protected:
  QString pFieldName;
  std::shared_ptr<FieldGroupingOptionSet> pGroupingOptionSet;
};

class FieldInfo_BuiltIn : public FieldInfo {
 public:
  // Which built-in list a column came from.
  enum eFieldSource : qint64 {
    kStudentsFull = 0,
    kStudentsShort = 1,
    kTeachersFull = 2,
    kTeachersShort = 3,
  };

  FieldInfo_BuiltIn(const QString& fieldName, qint64 source);

  qint64 Source() const { return pSource; }
  QString TypeIdentifier() const override;

 private:
  qint64 pSource;
};

class FieldInfo_LegacyCustom : public FieldInfo {
 public:
  enum eFieldSource : qint64 {
    kStudentField = 0,
    kTeacherField = 1,
  };

  FieldInfo_LegacyCustom(const QString& fieldName, qint64 source);

  qint64 Source() const { return pSource; }
  QString TypeIdentifier() const override;
  // "Legacy_Custom." + field name.
  QString UniqueFieldName() const override;

 private:
  qint64 pSource;
};

class FieldInfo_DatabaseExtension : public FieldInfo {
 public:
  FieldInfo_DatabaseExtension(const QString& fieldName, const QString& fieldType, const QString& coreTable,
                              const QString& coreTablePK, const QString& foreignKey, const QString& dbTableName,
                              const QString& tableType, const QString& defName, const QString& defType);

  const QString& CoreTable() const { return pCoreTable; }
  const QString& CoreTablePK() const { return pCoreTablePK; }
  const QString& DBTableName() const { return pDBTableName; }
  const QString& DefName() const { return pDefName; }
  const QString& DefType() const { return pDefType; }
  const QString& FieldType() const { return pFieldType; }
  const QString& ForeignKey() const { return pForeignKey; }
  const QString& TableType() const { return pTableType; }

  // Definition name "." field name.
  QString DisplayName() const override;
  QString TypeIdentifier() const override;
  // Extension table "." field name.
  QString UniqueFieldName() const override;

  // Core table, key, extension table and foreign key separated by tabs: two
  // fields of one extension table share it, so the table is joined once.
  QString JoinKey() const;
  // " LEFT JOIN E ON S.K = E.F ".
  QString JoinSQL() const;

 private:
  QString pCoreTable;
  QString pCoreTablePK;
  QString pDBTableName;
  QString pDefName;
  QString pDefType;
  QString pFieldType;
  QString pForeignKey;
  QString pTableType;
};

}  // namespace zelk_PS
