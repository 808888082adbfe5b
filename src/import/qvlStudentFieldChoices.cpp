/*
 * Keeps the extra student fields picked for a document, saves and reloads that choice as an XML
 * template, and holds the labels given to the fields. Picking shares the offered field objects, so
 * grouping options set through a picked row also sit on the offered object until unpicking drops
 * them. Loading a template instead makes new field objects and keeps those that match an offered
 * field, so the offered fields must be set before a load. The labels are a separate table refilled
 * from a field set. File functions wrap text functions and return a message, which is empty on
 * success.
 */
#include "qvlStudentFieldChoices.h"

#include "TextUtil.h"
#include "qvlDocumentFileText.h"
#include "zelk_PS_FieldGroupingOption.h"
#include "zelk_PS_FieldGroupingOptionSet.h"
#include "zelk_PS_FieldInfo.h"
#include "zelk_PS_FieldSet.h"
#include "zelk_WholeFile.h"
#include "zelk_XML.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

using zelk_PS::FieldInfo;
using zelk_PS::FieldInfo_BuiltIn;
using zelk_PS::FieldInfo_DatabaseExtension;
using zelk_PS::FieldInfo_LegacyCustom;

namespace {

bool WriteUtf8(const QString& path, const QString& text) {
  // The writer's answer is taken as an error text, so an empty one means the file was written.
  return zelk_WholeFile::Write(path, text.toUtf8()).isEmpty();
}

// The whole file as UTF-8 text; nullopt when it is missing, a folder or unreadable.
std::optional<QString> ReadUtf8(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists() || info.isDir()) return std::nullopt;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  // An empty file gives an empty string, not nullopt. LoadTemplate turns that away as blank, while
  // Import accepts it and leaves the rows as they are.
  return QString::fromUtf8(file.readAll());
}

// The order is shared by three places: the values array in TemplateText, the reading loop in
// LoadTemplateText and the constructor arguments v[0] to v[7] there. A change here must be made in
// all of them, along with the count of 8 in both loops.
const char* const kExtensionChildren[] = {"FieldType",   "CoreTable", "CoreTablePK", "ForeignKey",
                                          "DBTableName", "TableType", "DefName",     "DefType"};

}  // namespace

// ------------------------------------------------------------ offered fields

void qvlStudentFieldChoices::SetAvailableFields(const zelk_PS::FieldInfoArray& fields, bool sampleData) {
  pAvailable = fields;
  pSelected.clear();
  if (!sampleData) return;
  // Each name is inserted at the front, so listing them backwards leaves SampleFieldA first, then
  // B, then C, ahead of the database's fields.
  for (const char* name : {"SampleFieldC", "SampleFieldB", "SampleFieldA"})
    pAvailable.insert(pAvailable.begin(), std::make_shared<FieldInfo_BuiltIn>(QString::fromLatin1(name),
                                                                              FieldInfo_BuiltIn::kStudentsShort));
  auto gender = std::make_shared<FieldInfo_BuiltIn>(QStringLiteral("GENDER"), FieldInfo_BuiltIn::kStudentsFull);
  gender->SetGroupingOptionSet(GroupByValueOptions());
  // The flag is set along with the options because TemplateText writes the grouping only when both
  // are present.
  pSelected.push_back({gender, true});
}

std::shared_ptr<zelk_PS::FieldGroupingOptionSet> qvlStudentFieldChoices::GroupByValueOptions() {
  // Every call makes a new set, so two fields grouped by value do not share one options object.
  auto options = std::make_shared<zelk_PS::FieldGroupingOptionSet>();
  options->AddGroupingOption(
      std::make_shared<zelk_PS::FieldGroupingOption>(zelk_PS::FieldGroupingOption::kGroupAllRemainingByValue));
  return options;
}

std::shared_ptr<FieldInfo> qvlStudentFieldChoices::FieldWithDisplayName(const QString& name) const {
  for (const auto& f : pAvailable)
    if (f && Text::Equals(f->DisplayName(), name)) return f;
  return nullptr;
}

std::shared_ptr<FieldInfo> qvlStudentFieldChoices::FieldWithName(const QString& name) const {
  // Both names are tested on each field in one pass, so an earlier field matching by unique name
  // wins over a later one matching by field name. The display name counts only when the whole pass
  // finds nothing.
  for (const auto& f : pAvailable)
    if (f && (Text::Equals(f->FieldName(), name) || Text::Equals(f->UniqueFieldName(), name))) return f;
  return FieldWithDisplayName(name);
}

QString qvlStudentFieldChoices::Pick(const zelk_PS::FieldInfoArray& fields) {
  // Requested fields are counted before nulls and repeats are dropped. With 95 picked, a request
  // for 5 makes 100 and passes; a request for 6 is refused and nothing is added.
  if (qsizetype(fields.size() + pSelected.size()) > kMaxSelected) return TooManyMessage();
  for (const auto& f : fields) {
    if (!f) continue;
    // The search covers rows added earlier in this same loop, so a field given twice in one
    // request is picked once.
    const bool already = std::any_of(pSelected.begin(), pSelected.end(), [&](const SelectedField& s) {
      return Text::Equals(s.field->DisplayName(), f->DisplayName());
    });
    if (!already) pSelected.push_back({f, false});
  }
  return {};
}

void qvlStudentFieldChoices::RemoveRows(std::vector<qsizetype> rows) {
  // Going from the highest row down keeps the remaining row numbers valid, since an erase shifts
  // only the rows after it.
  std::sort(rows.begin(), rows.end(), std::greater<>());
  // A repeated number would hit the row that moved up into the gap: for {1, 3, 3}, the second 3
  // would remove what had been row 4.
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  for (const qsizetype row : rows) {
    if (row < 0 || row >= qsizetype(pSelected.size())) continue;
    pSelected[size_t(row)].field->SetGroupingOptionSet(nullptr);
    pSelected.erase(pSelected.begin() + row);
  }
}

void qvlStudentFieldChoices::ClearSelected() {
  for (const auto& s : pSelected)
    if (s.field) s.field->SetGroupingOptionSet(nullptr);
  pSelected.clear();
}

void qvlStudentFieldChoices::SetPreGroup(qsizetype row, std::shared_ptr<zelk_PS::FieldGroupingOptionSet> options) {
  if (row < 0 || row >= qsizetype(pSelected.size())) return;
  SelectedField& s = pSelected[size_t(row)];
  // The flag must be worked out before the next line moves the pointer away, after which options
  // is null.
  s.preGroup = options != nullptr;
  s.field->SetGroupingOptionSet(std::move(options));
}

std::shared_ptr<zelk_PS::FieldSet> qvlStudentFieldChoices::BuildSelectedFieldSet() const {
  auto set = std::make_shared<zelk_PS::FieldSet>();
  for (const auto& s : pSelected) set->AddField(s.field);
  return set;
}

zelk_PS::FieldInfoArray qvlStudentFieldChoices::GetStudentFields() const {
  zelk_PS::FieldInfoArray fields;
  // The pointers are copied, not the fields, so a caller works on the same objects as the picked
  // rows.
  for (const auto& s : pSelected) fields.push_back(s.field);
  return fields;
}

// ------------------------------------------------------------ the template

QString qvlStudentFieldChoices::TemplateText() const {
  pugi::xml_document doc;
  pugi::xml_node root = zelk_XML::NewElement(doc, "QuorvelStudentFieldTemplate");
  // Only the part of the version text before the first space is written. Loading does not look at
  // it.
  zelk_XML::AppendNiceTextElement(root, "qvlVersion", qvlDocumentFileText::LongVersionText().section(u' ', 0, 0));
  pugi::xml_node selected = zelk_XML::AppendNiceElement(root, "SelectedFields");
  for (const auto& s : pSelected) {
    pugi::xml_node entry = zelk_XML::AppendNiceElement(selected, "SelectedField");
    zelk_XML::AppendNiceTextElement(entry, "FieldName", s.field->FieldName());
    // LoadTemplateText picks the class to build by this text and skips an entry whose location it
    // does not know.
    zelk_XML::AppendNiceTextElement(entry, "FieldLocation", s.field->TypeIdentifier());
    if (const auto* ext = dynamic_cast<const FieldInfo_DatabaseExtension*>(s.field.get())) {
      const QString values[] = {ext->FieldType(),   ext->CoreTable(), ext->CoreTablePK(), ext->ForeignKey(),
                                ext->DBTableName(), ext->TableType(), ext->DefName(),     ext->DefType()};
      for (int i = 0; i < 8; ++i) zelk_XML::AppendNiceTextElement(entry, kExtensionChildren[i], values[i]);
    }
    // The element's presence is what marks the field as pre-grouped on loading, so it is left out
    // unless the row is ticked and has options.
    if (s.preGroup && s.field->GroupingOptionSet())
      s.field->GroupingOptionSet()->PopulateXMLElement(zelk_XML::AppendNiceElement(entry, "GroupOptionSet"));
  }
  return zelk_XML::ToText(root);
}

QString qvlStudentFieldChoices::SaveTemplate(const QString& path) const {
  return WriteUtf8(path, TemplateText()) ? QString() : SaveFailedMessage();
}

QString qvlStudentFieldChoices::LoadTemplate(const QString& path) {
  const std::optional<QString> text = ReadUtf8(path);
  if (!text || Text::IsBlank(*text)) return ReadFailedMessage();
  return LoadTemplateText(*text);
}

QString qvlStudentFieldChoices::LoadTemplateText(const QString& text) {
  if (Text::IsBlank(text)) return ReadFailedMessage();
  // The parser keeps a document type declaration out of the tree and never
  // expands an entity it declares, so nothing outside the file is read.
  pugi::xml_document doc;
  if (!zelk_XML::Parse(doc, text)) return BadFormatMessage();
  const pugi::xml_node root = zelk_XML::FirstMatch(doc, "QuorvelStudentFieldTemplate");
  if (!root) return BadFormatMessage();
  // The old choice is dropped only after the text has parsed and the root was found, so a file
  // refused for its format leaves the picked fields alone.
  ClearSelected();
  zelk_XML::ForEachMatch(root, "SelectedFields/SelectedField", [this](pugi::xml_node entry) {
    const QString name = zelk_XML::ExtractTextFromFirstMatch(entry, "FieldName");
    const QString location = Text::Trim(zelk_XML::ExtractTextFromFirstMatch(entry, "FieldLocation"));
    // Returning here leaves only this entry out. The others are still read, and the load as a
    // whole still answers success.
    if (Text::IsBlank(name) || location.isEmpty()) return;
    std::shared_ptr<FieldInfo> field;
    if (location == QLatin1String("STUDENTS")) {
      field = std::make_shared<FieldInfo_BuiltIn>(name, FieldInfo_BuiltIn::kStudentsFull);
    } else if (location == QLatin1String("FIELDSTABLE")) {
      field = std::make_shared<FieldInfo_LegacyCustom>(name, FieldInfo_LegacyCustom::kStudentField);
    } else if (location == QLatin1String("DATABASEEXTENSION")) {
      QString v[8];
      for (int i = 0; i < 8; ++i) {
        v[i] = zelk_XML::ExtractTextFromFirstMatch(entry, kExtensionChildren[i]);
        // One blank part drops the whole entry, as an extension field is matched on all eight
        // parts as well as its name.
        if (Text::IsBlank(v[i])) return;
      }
      field = std::make_shared<FieldInfo_DatabaseExtension>(name, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
    } else {
      return;
    }
    if (!HasMatchingFieldInfo(*field)) return;
    bool preGroup = false;
    if (const pugi::xml_node options = zelk_XML::FirstMatch(entry, "GroupOptionSet")) {
      field->SetGroupingOptionSet(std::make_shared<zelk_PS::FieldGroupingOptionSet>(options));
      preGroup = true;
    }
    pSelected.push_back({field, preGroup});
  });
  return {};
}

bool qvlStudentFieldChoices::HasMatchingFieldInfo(const FieldInfo& field) const {
  for (const auto& offered : pAvailable) {
    if (!offered) continue;
    // An extension field is settled entirely in this block. The continue keeps it from being
    // matched by field name alone further down.
    if (const auto* ext = dynamic_cast<const FieldInfo_DatabaseExtension*>(&field)) {
      const auto* other = dynamic_cast<const FieldInfo_DatabaseExtension*>(offered.get());
      if (other && Text::Equals(ext->FieldName(), other->FieldName()) &&
          Text::Equals(ext->CoreTable(), other->CoreTable()) &&
          Text::Equals(ext->CoreTablePK(), other->CoreTablePK()) &&
          Text::Equals(ext->DBTableName(), other->DBTableName()) && Text::Equals(ext->DefName(), other->DefName()) &&
          Text::Equals(ext->DefType(), other->DefType()) && Text::Equals(ext->FieldType(), other->FieldType()) &&
          Text::Equals(ext->ForeignKey(), other->ForeignKey()) && Text::Equals(ext->TableType(), other->TableType()))
        return true;
      continue;
    }
    if (!Text::Equals(field.FieldName(), offered->FieldName())) continue;
    // A template names a built-in column by its table only, so either of the
    // Students lists matches it.
    const auto* builtIn = dynamic_cast<const FieldInfo_BuiltIn*>(&field);
    const auto* offeredBuiltIn = dynamic_cast<const FieldInfo_BuiltIn*>(offered.get());
    // The comparison goes by the order of the Source values: anything above kStudentsShort is
    // refused, so a value added below it would start to match.
    if (builtIn && offeredBuiltIn && offeredBuiltIn->Source() <= FieldInfo_BuiltIn::kStudentsShort) return true;
    const auto* legacy = dynamic_cast<const FieldInfo_LegacyCustom*>(&field);
    const auto* offeredLegacy = dynamic_cast<const FieldInfo_LegacyCustom*>(offered.get());
    if (legacy && offeredLegacy && legacy->Source() == offeredLegacy->Source()) return true;
  }
  return false;
}

// ------------------------------------------------------------ aliases

void qvlStudentFieldAliases::SetStudentFields(const zelk_PS::FieldSet* fields) {
  // The typed aliases must be collected before the rows are cleared. Blank ones are not collected,
  // so such a field is offered its default again.
  const TextDictionary kept = BuildStudentFieldsAliasesLookupDict();
  pRows.clear();
  if (!fields) return;
  for (const auto& f : fields->Fields()) {
    if (!f) continue;
    const QString unique = f->UniqueFieldName();
    QString alias = kept.Value(unique);
    // A field whose unique name equals its field name starts with no alias, since the default
    // would only repeat it.
    if (alias.isEmpty() && unique != f->FieldName()) alias = f->FieldName();
    pRows.push_back({unique, alias});
  }
}

bool qvlStudentFieldAliases::SetAlias(const QString& field, const QString& alias) {
  for (Row& row : pRows)
    if (Text::Equals(row.field, field)) {
      row.alias = alias;
      return true;
    }
  return false;
}

TextDictionary qvlStudentFieldAliases::BuildStudentFieldsAliasesLookupDict() const {
  TextDictionary aliases;
  // Set replaces an earlier value, so walking backwards lets the first row win if two rows trim to
  // the same field.
  for (auto row = pRows.rbegin(); row != pRows.rend(); ++row) {
    const QString alias = Text::Trim(row->alias);
    if (!alias.isEmpty()) aliases.Set(Text::Trim(row->field), alias);
  }
  return aliases;
}

QString qvlStudentFieldAliases::CheckAliases() const {
  static const QStringList kBuiltIn = {"ID",
                                       "STUDENT_NUMBER",
                                       "LAST_NAME",
                                       "FIRST_NAME",
                                       "MIDDLE_NAME",
                                       "GENDER",
                                       "HOME_ROOM",
                                       "SCHED_NEXTYEARHOMEROOM",
                                       "SCHED_NEXTYEARGRADE",
                                       "SCHED_NEXTYEARHOUSE",
                                       "SCHED_NEXTYEARTEAM",
                                       "GRADE_LEVEL",
                                       "HOUSE",
                                       "TEAM"};
  // Counted once, so the whole check stays linear in the number of rows.
  Dictionary<int> aliasUses;
  Dictionary<bool> fieldNames;
  for (const Row& row : pRows) {
    const QString alias = Text::Trim(row.alias);
    // An alias used in rows 2 and 5 reaches a count of 2 here, and the loop below, starting from
    // the end, reports it at row 5.
    if (!alias.isEmpty()) aliasUses.Set(alias, aliasUses.Value(alias, 0) + 1);
    fieldNames.Set(Text::Trim(row.field), true);
  }
  for (auto row = pRows.rbegin(); row != pRows.rend(); ++row) {
    const QString alias = Text::Trim(row->alias);
    if (alias.isEmpty()) continue;
    if (aliasUses.Value(alias, 0) > 1) return QStringLiteral("Duplicate aliases are not allowed (") + alias + u')';
    if (fieldNames.HasKey(alias))
      return QStringLiteral("Aliases with the same name as another field are not allowed (") + alias + u')';
    // These names are refused whether or not the field itself has a row in the table.
    if (std::any_of(kBuiltIn.begin(), kBuiltIn.end(), [&](const QString& b) { return Text::Equals(b, alias); }))
      return QStringLiteral("Aliases with the same name as a built in field are not allowed (") + alias + u')';
  }
  return {};
}

QString qvlStudentFieldAliases::ExportText() const {
  QStringList lines;
  // Rows without an alias are written too, as the field and a tab, so importing the text can also
  // empty an alias.
  for (const Row& row : pRows) lines.push_back(row.field + u'\t' + row.alias);
  return lines.join(u'\n');
}

QString qvlStudentFieldAliases::Export(const QString& path) const {
  return WriteUtf8(path, ExportText()) ? QString() : ExportFailedMessage();
}

QString qvlStudentFieldAliases::Import(const QString& path) {
  const std::optional<QString> text = ReadUtf8(path);
  if (!text) return ImportFailedMessage();
  ImportText(*text);
  return {};
}

void qvlStudentFieldAliases::ImportText(const QString& text) {
  QString normalised = text;
  // All line endings become a single line feed first; otherwise a carriage return would stay at
  // the end of the alias.
  normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
  TextDictionary read;
  for (const QString& line : normalised.split(u'\n')) {
    const QStringList parts = line.split(u'\t');
    // Lines with no tab or more than one are skipped. When a field appears on several lines, the
    // last one counts.
    if (parts.size() == 2) read.Set(parts[0], parts[1]);
  }
  for (Row& row : pRows)
    if (read.HasKey(row.field)) row.alias = read.Value(row.field);
}
