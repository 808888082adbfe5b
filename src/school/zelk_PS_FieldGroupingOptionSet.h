#pragma once
// The ordered pre-grouping rules of one field, and the group a value falls
// into under them.

#include "zelk_PS_Fwd.h"

#include <QString>

#include <memory>
#include <vector>

namespace zelk_PS {

class FieldGroupingOption;

class FieldGroupingOptionSet {
 public:
  FieldGroupingOptionSet();
  // Takes every "GroupOption" child of element, in document order; a missing
  // element gives an empty set.
  explicit FieldGroupingOptionSet(pugi::xml_node element);
  ~FieldGroupingOptionSet();

  // Ignores nullptr.
  void AddGroupingOption(std::shared_ptr<FieldGroupingOption> option);
  qsizetype CountGroupingOptions() const { return qsizetype(pGroupingOptions.size()); }
  // n counts from 1; nullptr outside 1..CountGroupingOptions.
  std::shared_ptr<FieldGroupingOption> GetGroupingOption(qsizetype n) const;

  // The name of the group a student with this value goes to, labelled with
  // fieldLabel ("Gender = F", "Not matching: Gender"); empty when no option
  // gives one. The first option that gives a key decides.
  QString GetMatchKey(const QString& fieldLabel, const QString& value) const;

  // One "GroupOption" child of element per option, in order. The children
  // are created in element's own document.
  void PopulateXMLElement(pugi::xml_node element) const;

 private:
  std::vector<std::shared_ptr<FieldGroupingOption>> pGroupingOptions;
};

}  // namespace zelk_PS
