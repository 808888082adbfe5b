/*
 * Joins one condition on a student field to the comparison rules of the grouping options.
 * Questions about a type and its texts go to FieldGroupingOption, while the constructor prepares
 * the comparison that Matches later applies to each value.
 */
#include "SelectionParameter.h"

#include "zelk_PS_FieldGroupingOption.h"

using zelk_PS::FieldGroupingOption;

// The type and both values are stored twice: as fields for the getters and inside m_comparison for
// Matches. Changing only one of them would make the shown condition differ from the tested one.
SelectionParameter::SelectionParameter(const QString& fieldName, qint64 compareType, const QString& firstCompareValue,
                                       const QString& secondCompareValue)
    : pCompareType(compareType),
      pFieldName(fieldName),
      pFirstCompareValue(firstCompareValue),
      pSecondCompareValue(secondCompareValue),
      m_comparison(compareType, firstCompareValue, secondCompareValue) {}

bool SelectionParameter::CanMatch(qint64 compareType) { return FieldGroupingOption::CanMatch(compareType); }

bool SelectionParameter::HasFirstCompareValue(qint64 compareType) {
  return FieldGroupingOption::IsValidFirstCompareValue(compareType);
}

bool SelectionParameter::HasSecondCompareValue(qint64 compareType) {
  return FieldGroupingOption::IsValidSecondCompareValue(compareType);
}

QString SelectionParameter::GetDisplayString(qint64 compareType) {
  // The grouping kinds that are not comparisons have texts of their own
  // there; here they are nothing to do.
  return CanMatch(compareType) ? FieldGroupingOption::GetDisplayString(compareType) : QStringLiteral("Do Nothing");
}

QList<SelectionParameter::PopupRow> SelectionParameter::PopupRows() {
  QList<PopupRow> rows;
  // Each row's tag becomes its type, so a picked row's type can go straight to the constructor.
  for (const auto& row : FieldGroupingOption::ComparisonRows()) rows.push_back({row.text, row.tag});
  return rows;
}
