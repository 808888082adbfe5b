/*
 * Turns one grouping rule, made of a kind number, two compare texts and a grouping choice, into
 * match results, display texts, group name parts and XML. The kind steers the rest: CanMatch and
 * the IsValid helpers decide from it which of the other values take part, and the display code
 * asks them before adding text. The texts are kept as received, and a FieldComparison is built
 * from them when a value is tested. The row builders reuse the same display texts, so menus and
 * descriptions agree.
 */
#include "zelk_PS_FieldGroupingOption.h"

#include "TextUtil.h"
#include "zelk_PS_FieldComparison.h"
#include "zelk_PS_Internal.h"
#include "zelk_XML.h"

namespace zelk_PS {

FieldGroupingOption::FieldGroupingOption(qint64 processingOption, const QString& firstCompareValue,
                                         const QString& secondCompareValue, qint64 selectedGroupingOption)
    : pProcessingOption(processingOption),
      pFirstCompareValue(firstCompareValue),
      pSecondCompareValue(secondCompareValue),
      pSelectedGroupingOption(selectedGroupingOption) {}

// The kind is not checked against the enum: 12 would be kept, shown as "Do Nothing" and match no
// value.
FieldGroupingOption::FieldGroupingOption(pugi::xml_node element)
    : pProcessingOption(Text::ToInt64(Internal::ChildText(element, "ProcessingOption"))),
      pFirstCompareValue(Internal::ChildText(element, "FirstCompareValue")),
      pSecondCompareValue(Internal::ChildText(element, "SecondCompareValue")),
      pSelectedGroupingOption(Text::ToInt64(Internal::ChildText(element, "SelectedGroupingOption"))) {}

bool FieldGroupingOption::Matches(const QString& value) const {
  // The comparison is a temporary, so both compare texts are parsed anew on each call.
  return FieldComparison(pProcessingOption, pFirstCompareValue, pSecondCompareValue).Matches(value);
}

QString FieldGroupingOption::GetDisplayString(qint64 processingOption) {
  switch (processingOption) {
    case kGroupAllRemainingTogether: return QStringLiteral("Group all remaining together in one group");
    case kGroupAllRemainingByValue: return QStringLiteral("Group all remaining by individual value");
    case kEqualTo: return QStringLiteral("Equal to:");
    case kNotEqualTo: return QStringLiteral("Not equal to:");
    case kLessThan: return QStringLiteral("Less than:");
    case kLessThanOrEqualTo: return QStringLiteral("Less than or equal to");
    case kGreaterThan: return QStringLiteral("Greater than:");
    case kGreaterThanOrEqualTo: return QStringLiteral("Greater than or equal to:");
    case kInRange: return QStringLiteral("In Range:");
    case kNotInRange: return QStringLiteral("Not in range:");
    case kPassOver: return QStringLiteral("Pass Over");
    default: return QStringLiteral("Do Nothing");
  }
}

// Adds the parts the kind uses, each bringing its own leading blank. Kind 9 with 10, 20 and choice
// 0 gives "Not in range: 10 - 20 (One group for all)".
QString FieldGroupingOption::GetDisplayString() const {
  QString text = GetDisplayString(pProcessingOption);
  if (IsValidFirstCompareValue(pProcessingOption)) text += u' ' + pFirstCompareValue;
  if (IsValidSecondCompareValue(pProcessingOption)) text += QStringLiteral(" - ") + pSecondCompareValue;
  if (IsValidSelectedGroupingOption(pProcessingOption))
    text += pSelectedGroupingOption == kSeparateGroupForEachValue ? QStringLiteral(" (Separate groups for each value)")
                                                                  : QStringLiteral(" (One group for all)");
  return text;
}

// Each text starts with a blank because it is joined straight onto the field label: "Age" with
// kind 8, 10 and 20 becomes "Age 10 - 20".
QString FieldGroupingOption::GetShortDisplayString() const {
  switch (pProcessingOption) {
    case kEqualTo: return QStringLiteral(" = ") + pFirstCompareValue;
    case kNotEqualTo: return QStringLiteral(" NOT= ") + pFirstCompareValue;
    case kLessThan: return QStringLiteral(" < ") + pFirstCompareValue;
    case kLessThanOrEqualTo: return QStringLiteral(" <= ") + pFirstCompareValue;
    // No blank after ">": group names in existing documents were made so.
    case kGreaterThan: return QStringLiteral(" >") + pFirstCompareValue;
    case kGreaterThanOrEqualTo: return QStringLiteral(" >= ") + pFirstCompareValue;
    case kInRange: return u' ' + pFirstCompareValue + QStringLiteral(" - ") + pSecondCompareValue;
    case kNotInRange: return QStringLiteral(" NOT ") + pFirstCompareValue + QStringLiteral(" - ") + pSecondCompareValue;
    // FieldGroupingOptionSet::GetMatchKey appends this empty text for the kind that groups all the
    // rest together, leaving just the label.
    default: return {};
  }
}

// All four values are written whatever the kind, so a compare value the kind does not use is still
// stored.
void FieldGroupingOption::PopulateXMLElement(pugi::xml_node element) const {
  zelk_XML::AppendNiceTextElement(element, "ProcessingOption", Text::FromInt(pProcessingOption));
  zelk_XML::AppendNiceTextElement(element, "FirstCompareValue", pFirstCompareValue);
  zelk_XML::AppendNiceTextElement(element, "SecondCompareValue", pSecondCompareValue);
  zelk_XML::AppendNiceTextElement(element, "SelectedGroupingOption", Text::FromInt(pSelectedGroupingOption));
}

bool FieldGroupingOption::CanMatch(qint64 processingOption) {
  // Relies on the comparing kinds being numbered without gaps from 2 to 9. The same numbers are
  // written to the XML, so renumbering the enum would also change the meaning of stored rules.
  return processingOption >= kEqualTo && processingOption <= kNotInRange;
}

bool FieldGroupingOption::IsValidFirstCompareValue(qint64 processingOption) { return CanMatch(processingOption); }

bool FieldGroupingOption::IsValidSecondCompareValue(qint64 processingOption) {
  return processingOption == kInRange || processingOption == kNotInRange;
}

bool FieldGroupingOption::IsValidSelectedGroupingOption(qint64 processingOption) {
  // Starts at 3, not 2: "Equal to" gets no grouping suffix in the display string.
  return processingOption >= kNotEqualTo && processingOption <= kNotInRange;
}

QList<FieldGroupingOption::PopupRow> FieldGroupingOption::ChoiceRows() {
  QList<PopupRow> rows;
  for (qint64 kind : {kGroupAllRemainingByValue, kGroupAllRemainingTogether})
    rows.push_back({GetDisplayString(kind), kind});
  return rows + ComparisonRows();
}

QList<FieldGroupingOption::PopupRow> FieldGroupingOption::ComparisonRows() {
  QList<PopupRow> rows;
  // The menu order differs from the numbering, with the greater kinds before the less ones, so a
  // choice must be read from the row's tag and not from its position.
  for (qint64 kind : {kEqualTo, kNotEqualTo, kGreaterThan, kGreaterThanOrEqualTo, kLessThan, kLessThanOrEqualTo,
                      kInRange, kNotInRange})
    rows.push_back({GetDisplayString(kind), kind});
  return rows;
}

QList<FieldGroupingOption::PopupRow> FieldGroupingOption::GroupingOptionRows() {
  return {{QStringLiteral("One group for all"), kOneGroupForAll},
          {QStringLiteral("Separate groups for each individual value"), kSeparateGroupForEachValue}};
}

}  // namespace zelk_PS
