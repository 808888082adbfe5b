#pragma once
// What the hit maps hold: one entry per object painted into them, in painting
// order, with the map area it covers and everything that decides its pixels
// (edges, colour, hot-spot rectangles). Comparing the entries of
// the page as it is now with the stored ones tells which areas of the maps
// are out of date, so a rebuild repaints only those.
//
// Why that is exact: an entry whose edges, hot spots and place are unchanged paints the
// same pixels as before, and relative order of unchanged entries is kept
// (their layer and position did not change). So outside the old and new
// areas of the changed entries every pixel is what a full rebuild would
// give; inside them the canvas clears and repaints every entry that meets
// them, in order, clipped to them.

#include <QRect>
#include <QRegion>
#include <QtGlobal>

#include <utility>
#include <vector>

class zelk_IG_HitMapLedger {
 public:
  struct Entry {
    const void* object = nullptr;
    bool overlay = false;  // the mouse-over object's hot spots, painted on top of everything
    qint64 layer = 0;
    qint64 position = 0;
    QRect area;   // map pixels the entry may touch (a superset)
    QRect edges;  // the object's own edges, which decide how it paints itself
    // The hot-spot rectangles painted for it, with their numbers (their colour
    // in the hot-spot map).
    std::vector<std::pair<quint32, QRect>> spots;
    bool SamePixels(const Entry& other) const {
      return object == other.object && overlay == other.overlay && layer == other.layer && position == other.position &&
             area == other.area && edges == other.edges && spots == other.spots;
    }
  };

  // The global state the maps were built for; a change means a full rebuild.
  struct Frame {
    qint64 page = 0, offsetX = 0, offsetY = 0;
    double zoom = 1.0;
    QSize size;
    quint64 pictures = 0;  // the hit tester's picture generation
    bool operator==(const Frame&) const = default;
  };

  bool IsValid() const { return m_valid; }
  void Invalidate() {
    m_valid = false;
    m_entries.clear();
  }
  const Frame& CurrentFrame() const { return m_frame; }

  // The region of the maps that differs between the stored entries and next;
  // empty when nothing changed. Clipped to the frame's size.
  QRegion DirtyRegion(const std::vector<Entry>& next) const;
  // True when the region is large or ragged enough that a full rebuild is
  // cheaper than a clipped one.
  bool FullRebuildIsCheaper(const QRegion& dirty) const;

  void Store(const Frame& frame, std::vector<Entry> entries);

 private:
  bool m_valid = false;
  Frame m_frame;
  std::vector<Entry> m_entries;
};
