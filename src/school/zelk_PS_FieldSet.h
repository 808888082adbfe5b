#pragma once
// The student fields of an import, as discovered in the database or chosen
// by the user, with the problems met while they were read, and the names a
// school keeps out of the offered lists.

#include "Dictionary.h"
#include "zelk_PS_Fwd.h"
#include "zelk_PS_Shared.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace zelk_PS {

class FieldExclusions {
 public:
  explicit FieldExclusions(const QStringList& names = QStringList());

  void AddExcludedFieldName(const QString& name);
  // Letter case is ignored.
  bool HasExcludedFieldName(const QString& name) const;

 private:
  Dictionary<bool> pExcludedFieldNamesDict;
};

class FieldSet : public AsyncRetrievalResultsInterface {
 public:
  FieldSet();
  ~FieldSet() override;

  // Ignores nullptr.
  void AddField(std::shared_ptr<FieldInfo> field);
  qsizetype CountFields() const { return qsizetype(pFields.size()); }
  // n counts from 1; nullptr outside 1..CountFields.
  std::shared_ptr<FieldInfo> Field(qsizetype n) const;
  const FieldInfoArray& Fields() const { return pFields; }

  // The flag is kept for callers that pass it; it changes nothing.
  void AddRetrievalError(const QString& text, bool flag = false);
  qsizetype CountRetrievalErrors() const { return pRetrievalErrors.size(); }
  // n counts from 1; empty text outside the range.
  QString RetrievalError(qsizetype n) const;
  QStringList GetRetrievalErrors() const { return pRetrievalErrors; }

  // Adds a FieldInfo_BuiltIn for every name of the source's list that is
  // not excluded and not blank, trimmed, in list order.
  void AddBuiltInFields(qint64 source, const FieldExclusions* exclusions);

 private:
  FieldInfoArray pFields;
  QStringList pRetrievalErrors;
};

}  // namespace zelk_PS
