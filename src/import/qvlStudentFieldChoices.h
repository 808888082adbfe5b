#pragma once
// The extra student fields of a new document: the fields the database
// offers, the ones picked (at most 100) with their pre-grouping options, the
// template file that saves a choice, and the display labels (aliases) with
// their text file.

#include "Dictionary.h"
#include "zelk_PS_Fwd.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace zelk_PS {
class FieldGroupingOptionSet;
class FieldSet;
}  // namespace zelk_PS

class qvlStudentFieldChoices {
 public:
  static constexpr qsizetype kMaxSelected = 100;
  static QString TooManyMessage() { return QStringLiteral("No more than 100 Fields can be selected."); }
  static QString SaveFailedMessage() { return QStringLiteral("There was a problem saving the file."); }
  static QString ReadFailedMessage() { return QStringLiteral("There was a problem reading from the file."); }
  static QString BadFormatMessage() {
    return QStringLiteral("There was a problem with the format of the file - it could not be opened.");
  }

  struct SelectedField {
    std::shared_ptr<zelk_PS::FieldInfo> field;
    bool preGroup = false;
  };

  // The fields the database offered, in its order. With the sample data the
  // three sample fields go first and GENDER is picked, pre-grouped by value.
  void SetAvailableFields(const zelk_PS::FieldInfoArray& fields, bool sampleData);
  const zelk_PS::FieldInfoArray& AvailableFields() const { return pAvailable; }
  // The first offered field with that display name (case ignored), or null.
  std::shared_ptr<zelk_PS::FieldInfo> FieldWithDisplayName(const QString& name) const;
  // The first offered field whose field name or unique name is name.
  std::shared_ptr<zelk_PS::FieldInfo> FieldWithName(const QString& name) const;

  // Appends the fields not yet picked (by display name); refuses the whole
  // request with TooManyMessage() when the picked list would pass 100.
  QString Pick(const zelk_PS::FieldInfoArray& fields);
  void RemoveRows(std::vector<qsizetype> rows);  // rows count from 0
  // Unpicks every field. Like RemoveRows it drops the fields' grouping
  // options, which live on the offered field objects a later pick shares.
  void ClearSelected();
  const std::vector<SelectedField>& Selected() const { return pSelected; }
  // Gives the row's field the option set and ticks "Pre-Group"; a null set
  // clears both.
  void SetPreGroup(qsizetype row, std::shared_ptr<zelk_PS::FieldGroupingOptionSet> options);
  // An option set of one rule: a group per distinct value.
  static std::shared_ptr<zelk_PS::FieldGroupingOptionSet> GroupByValueOptions();

  std::shared_ptr<zelk_PS::FieldSet> BuildSelectedFieldSet() const;
  zelk_PS::FieldInfoArray GetStudentFields() const;

  // The template: its XML text, and saving / loading a file. Each answers
  // the message to show, empty on success.
  QString TemplateText() const;
  QString SaveTemplate(const QString& path) const;
  QString LoadTemplate(const QString& path);
  QString LoadTemplateText(const QString& text);

 private:
  bool HasMatchingFieldInfo(const zelk_PS::FieldInfo& field) const;

  zelk_PS::FieldInfoArray pAvailable;
  std::vector<SelectedField> pSelected;
};

// The labels of the picked fields, keyed by their unique field names.
class qvlStudentFieldAliases {
 public:
  static QString ExportFailedMessage() { return QStringLiteral("Export Failed"); }
  static QString ImportFailedMessage() { return QStringLiteral("Import Failed"); }

  struct Row {
    QString field;
    QString alias;
  };

  // One row per field in set order; an alias already typed for a field that
  // is still there is kept; a legacy or extension field is offered its plain
  // field name.
  void SetStudentFields(const zelk_PS::FieldSet* fields);
  const std::vector<Row>& Rows() const { return pRows; }
  bool SetAlias(const QString& field, const QString& alias);

  // Trimmed field -> trimmed alias, for the non-empty aliases.
  TextDictionary BuildStudentFieldsAliasesLookupDict() const;
  // The first problem, looking from the last row to the first, or empty.
  QString CheckAliases() const;

  // Rows of field TAB alias; messages as above, empty on success.
  QString ExportText() const;
  QString Export(const QString& path) const;
  QString Import(const QString& path);
  void ImportText(const QString& text);

 private:
  std::vector<Row> pRows;
};
