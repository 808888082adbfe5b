#pragma once
// A sequence with fast insertion and removal in the middle: elements live in
// blocks of at most kMaxBlock, so an insert moves at most a block's worth of
// elements instead of the whole tail. Positions count from 0 here.

#include <algorithm>
#include <cstddef>
#include <tuple>
#include <utility>
#include <vector>

template <class T>
class ChunkedList {
 public:
  static constexpr size_t kMaxBlock = 256;

  size_t size() const { return m_size; }
  bool empty() const { return m_size == 0; }

  const T& operator[](size_t i) const {
    const auto [b, o] = Locate(i);
    return m_blocks[b][o];
  }
  T& operator[](size_t i) {
    const auto [b, o] = Locate(i);
    return m_blocks[b][o];
  }

  void insert(size_t i, T value) {
    if (m_blocks.empty()) m_blocks.emplace_back();
    size_t b, o;
    if (i >= m_size) {
      b = m_blocks.size() - 1;
      o = m_blocks[b].size();
    } else {
      std::tie(b, o) = Locate(i);
    }
    auto& block = m_blocks[b];
    block.insert(block.begin() + std::ptrdiff_t(o), std::move(value));
    ++m_size;
    if (block.size() > kMaxBlock) {
      std::vector<T> tail(std::make_move_iterator(block.begin() + std::ptrdiff_t(kMaxBlock / 2)),
                          std::make_move_iterator(block.end()));
      block.erase(block.begin() + std::ptrdiff_t(kMaxBlock / 2), block.end());
      m_blocks.insert(m_blocks.begin() + std::ptrdiff_t(b + 1), std::move(tail));
    }
  }
  void push_back(T value) { insert(m_size, std::move(value)); }

  T take(size_t i) {
    const auto [b, o] = Locate(i);
    auto& block = m_blocks[b];
    T value = std::move(block[o]);
    block.erase(block.begin() + std::ptrdiff_t(o));
    --m_size;
    if (block.empty()) m_blocks.erase(m_blocks.begin() + std::ptrdiff_t(b));
    return value;
  }

  void clear() {
    m_blocks.clear();
    m_size = 0;
  }

  // The first position whose element makes before(element) false, for a
  // sequence partitioned by before (all true, then all false).
  template <class Pred>
  size_t partition_point(Pred before) const {
    // The blocks' last elements are partitioned as well, so the answer lies
    // in the first block whose last element is not before: a binary search
    // over the blocks, then one within that block, each element read by
    // before about log2 of the size times in all.
    const auto block = std::partition_point(m_blocks.begin(), m_blocks.end(),
                                            [&before](const std::vector<T>& b) { return before(b.back()); });
    size_t base = 0;
    for (auto it = m_blocks.begin(); it != block; ++it) base += it->size();
    if (block == m_blocks.end()) return base;
    return base + size_t(std::partition_point(block->begin(), block->end(), before) - block->begin());
  }

  template <class F>
  void for_each(F f) const {
    for (const auto& block : m_blocks)
      for (const auto& v : block) f(v);
  }
  template <class F>
  void for_each(F f) {
    for (auto& block : m_blocks)
      for (auto& v : block) f(v);
  }

 private:
  std::pair<size_t, size_t> Locate(size_t i) const {
    for (size_t b = 0; b < m_blocks.size(); ++b) {
      if (i < m_blocks[b].size()) return {b, i};
      i -= m_blocks[b].size();
    }
    return {m_blocks.size(), 0};  // out of range; callers check first
  }

  std::vector<std::vector<T>> m_blocks;
  size_t m_size = 0;
};
