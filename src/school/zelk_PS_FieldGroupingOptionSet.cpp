/*
 * Keeps the options in the order they were read or added and walks them in that order to name the
 * group of a value. Null options are refused on entry, which lets the loops use each pointer
 * without a check.
 */
#include "zelk_PS_FieldGroupingOptionSet.h"

#include "zelk_PS_ElementAt.h"
#include "zelk_PS_FieldGroupingOption.h"
#include "zelk_XML.h"

#include <cstring>

namespace zelk_PS {

FieldGroupingOptionSet::FieldGroupingOptionSet() = default;

FieldGroupingOptionSet::FieldGroupingOptionSet(pugi::xml_node element) {
  for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling())
    if (child.type() == pugi::node_element && std::strcmp(child.name(), "GroupOption") == 0)
      pGroupingOptions.push_back(std::make_shared<FieldGroupingOption>(child));
}

FieldGroupingOptionSet::~FieldGroupingOptionSet() = default;

void FieldGroupingOptionSet::AddGroupingOption(std::shared_ptr<FieldGroupingOption> option) {
  if (option) pGroupingOptions.push_back(std::move(option));
}

std::shared_ptr<FieldGroupingOption> FieldGroupingOptionSet::GetGroupingOption(qsizetype n) const {
  return ElementAt(pGroupingOptions, n);
}

// With the label "Gender" and the options "equal to F, one group" and then "all remaining
// together", "F" and "f" both give "Gender = F", and "M" gives "Not matching: Gender".
QString FieldGroupingOptionSet::GetMatchKey(const QString& fieldLabel, const QString& value) const {
  for (const auto& option : pGroupingOptions) {
    const qint64 kind = option->GetProcessingOption();
    if (FieldGroupingOption::CanMatch(kind)) {
      if (!option->Matches(value)) continue;
      if (option->GetSelectedGroupingOption() != FieldGroupingOption::kOneGroupForAll)
        return fieldLabel + QStringLiteral(" = ") + value;
      return fieldLabel + option->GetShortDisplayString();
    }
    // Both remaining kinds accept whatever value gets this far, so options placed after one of
    // them have no effect.
    if (kind == FieldGroupingOption::kGroupAllRemainingByValue) return fieldLabel + QStringLiteral(" = ") + value;
    if (kind == FieldGroupingOption::kGroupAllRemainingTogether)
      return QStringLiteral("Not matching: ") + fieldLabel + option->GetShortDisplayString();
  }
  // Reached when no comparison matched and no remaining kind is present; pass-over and unknown
  // kinds are skipped on the way.
  return {};
}

void FieldGroupingOptionSet::PopulateXMLElement(pugi::xml_node element) const {
  for (const auto& option : pGroupingOptions)
    option->PopulateXMLElement(zelk_XML::AppendNiceElement(element, "GroupOption"));
}

}  // namespace zelk_PS
