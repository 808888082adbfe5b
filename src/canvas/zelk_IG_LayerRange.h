/*
 * Holds an inclusive run of layer numbers that can grow by merging. Emptiness is told by the
 * virtual IsEmpty, not by the stored numbers.
 */
#pragma once
// A run of layer numbers, as added by a paste that kept its layers.

#include <QtGlobal>

#include <algorithm>

class zelk_IG_LayerRange {
 public:
  zelk_IG_LayerRange(qint64 start, qint64 end) : m_start(start), m_end(end) {}
  virtual ~zelk_IG_LayerRange() = default;
  qint64 StartingLayerNum() const { return m_start; }
  qint64 EndingLayerNum() const { return m_end; }
  virtual bool IsEmpty() const { return false; }
  void MergeRange(const zelk_IG_LayerRange& other) {
    // Skipped because an empty range stores 0 and 0: merged into 2 to 4, it would pull the start
    // to 0.
    if (other.IsEmpty()) return;
    if (IsEmpty()) {
      *this = other;
      return;
    }
    // The result spans both runs and the gap between them: 2 to 3 with 6 to 7 gives 2 to 7.
    m_start = std::min(m_start, other.m_start);
    m_end = std::max(m_end, other.m_end);
  }

 protected:
  qint64 m_start;
  qint64 m_end;
};

class zelk_IG_EmptyLayerRange : public zelk_IG_LayerRange {
 public:
  zelk_IG_EmptyLayerRange() : zelk_IG_LayerRange(0, 0) {}
  zelk_IG_EmptyLayerRange(qint64, qint64) : zelk_IG_LayerRange(0, 0) {}
  bool IsEmpty() const override { return true; }
};
