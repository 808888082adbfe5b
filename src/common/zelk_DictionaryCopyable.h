#pragma once
// Shallow copies of dictionaries for undo snapshots: same keys, same values.

#include "Dictionary.h"

#include <memory>

namespace zelk_DictionaryCopyable {

// A missing source leaves target as it is; otherwise target becomes a copy of
// source in source's key order.
template <class V>
void CopyFrom(Dictionary<V>& target, const Dictionary<V>* source) {
  if (!source || &target == source) return;
  target = *source;  // same keys in the same order, same values
}

template <class V>
std::shared_ptr<Dictionary<V>> Copy(const Dictionary<V>* source) {
  auto copy = std::make_shared<Dictionary<V>>();
  CopyFrom(*copy, source);
  return copy;
}

}  // namespace zelk_DictionaryCopyable
