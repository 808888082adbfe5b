/*
 * Collects the fields of an import together with the errors met while reading them, and fills the
 * list from the built-in names that FieldExclusions lets through. Fields and errors are separate
 * lists, so an error does not remove fields already added.
 */
#include "zelk_PS_FieldSet.h"

#include "TextUtil.h"
#include "zelk_PS_BuiltInFieldLists.h"
#include "zelk_PS_ElementAt.h"
#include "zelk_PS_FieldInfo.h"

namespace zelk_PS {

FieldExclusions::FieldExclusions(const QStringList& names) {
  for (const QString& name : names) AddExcludedFieldName(name);
}

// Only the presence of the key counts; the stored true is not read.
void FieldExclusions::AddExcludedFieldName(const QString& name) { pExcludedFieldNamesDict.Set(name, true); }

bool FieldExclusions::HasExcludedFieldName(const QString& name) const { return pExcludedFieldNamesDict.HasKey(name); }

FieldSet::FieldSet() = default;
FieldSet::~FieldSet() = default;

void FieldSet::AddField(std::shared_ptr<FieldInfo> field) {
  if (field) pFields.push_back(std::move(field));
}

std::shared_ptr<FieldInfo> FieldSet::Field(qsizetype n) const { return ElementAt(pFields, n); }

void FieldSet::AddRetrievalError(const QString& text, bool /*flag*/) { pRetrievalErrors.push_back(text); }

QString FieldSet::RetrievalError(qsizetype n) const {
  if (n < 1 || n > pRetrievalErrors.size()) return {};
  return pRetrievalErrors[n - 1];
}

void FieldSet::AddBuiltInFields(qint64 source, const FieldExclusions* exclusions) {
  for (const QString& name : BuiltInFieldNames(source)) {
    // Without an exclusions object no name is held back. The test uses the name as listed, before
    // trimming.
    if (exclusions && exclusions->HasExcludedFieldName(name)) continue;
    const QString trimmed = Text::Trim(name);
    if (!trimmed.isEmpty()) AddField(std::make_shared<FieldInfo_BuiltIn>(trimmed, source));
  }
}

}  // namespace zelk_PS
