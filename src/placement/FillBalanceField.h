#pragma once
// A balancing field of one random fill. Values are class numbers
// (FillTextClasses). holders counts, per value and section entry, the
// students with that value, made when first needed from the counts of the
// students the sections held at the start (atStart).

#include "FillTextClasses.h"
#include "qvlStudentObject.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

struct FillBalanceField {
  qvlStudentObject::ResolvedField field;  // the field's name, resolved for GetField
  std::unique_ptr<FillTextClasses> values;
  std::vector<int> studentValue;                              // per student entry
  std::vector<std::vector<std::pair<int, quint32>>> atStart;  // [value] -> (section, holders)
  std::vector<std::vector<quint32>> holders;                  // [value][section]

  // The holders row of a value over sectionCount section entries; null when
  // nobody holds it and make is false.
  quint32* HolderRow(int value, bool make, size_t sectionCount) {
    const size_t v = size_t(value);
    if (v >= holders.size()) holders.resize(size_t(values->Count()));
    std::vector<quint32>& row = holders[v];
    if (row.empty()) {
      const bool heldAtStart = v < atStart.size() && !atStart[v].empty();
      if (!heldAtStart && !make) return nullptr;
      row.assign(std::max<size_t>(sectionCount, 1), 0);
      if (heldAtStart)
        for (const auto& [section, count] : atStart[v]) row[size_t(section)] = count;
    }
    return row.data();
  }
};

using FillBalanceFields = std::vector<FillBalanceField>;
