#pragma once
// The module's lists count from 1 in their public accessors and answer
// nothing outside the range; this keeps that rule in one place.

#include <QStringList>
#include <QtGlobal>

#include <memory>
#include <vector>

namespace zelk_PS {

template <class T>
std::shared_ptr<T> ElementAt(const std::vector<std::shared_ptr<T>>& items, qsizetype n) {
  if (n < 1 || n > qsizetype(items.size())) return nullptr;
  return items[size_t(n - 1)];
}

inline QString TextAt(const QStringList& list, qsizetype n) {
  if (n < 1 || n > list.size()) return {};
  return list[n - 1];
}

}  // namespace zelk_PS
