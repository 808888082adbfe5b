#include "zelk_IG_HitMapLedger.h"

#include <QList>

#include <unordered_map>

namespace {
// Beyond this many separate rectangles a clipped repaint walks the page too
// often to pay off.
constexpr int kMaxDirtyRects = 48;

struct EntryId {
  const void* object;
  bool overlay;
  bool operator==(const EntryId&) const = default;
};
struct EntryIdHash {
  std::size_t operator()(const EntryId& id) const noexcept {
    return std::hash<const void*>()(id.object) ^ (id.overlay ? 0x9e3779b97f4a7c15ULL : 0);
  }
};
}  // namespace

QRegion zelk_IG_HitMapLedger::DirtyRegion(const std::vector<Entry>& next) const {
  std::unordered_map<EntryId, const Entry*, EntryIdHash> old;
  old.reserve(m_entries.size());
  for (const Entry& e : m_entries) old.emplace(EntryId{e.object, e.overlay}, &e);
  // Rectangles are collected first: growing a QRegion one rectangle at a
  // time costs more than uniting them in one go.
  QList<QRect> rects;
  for (const Entry& e : next) {
    const auto it = old.find(EntryId{e.object, e.overlay});
    if (it == old.end()) {
      rects.append(e.area);
      continue;
    }
    if (!it->second->SamePixels(e)) {
      rects.append(it->second->area);
      rects.append(e.area);
    }
    old.erase(it);
  }
  for (const auto& [id, e] : old) rects.append(e->area);
  const QRect whole(QPoint(0, 0), m_frame.size);
  if (rects.size() > 2 * kMaxDirtyRects) return QRegion(whole);  // a full rebuild anyway
  QRegion region;
  for (const QRect& r : rects)
    if (!r.isEmpty()) region += r;
  return region & whole;
}

bool zelk_IG_HitMapLedger::FullRebuildIsCheaper(const QRegion& dirty) const {
  if (dirty.rectCount() > kMaxDirtyRects) return true;
  const QRect bounds = dirty.boundingRect();
  const qint64 covered = qint64(bounds.width()) * bounds.height();
  return covered * 4 > qint64(m_frame.size.width()) * m_frame.size.height() * 3;
}

void zelk_IG_HitMapLedger::Store(const Frame& frame, std::vector<Entry> entries) {
  m_frame = frame;
  m_entries = std::move(entries);
  m_valid = true;
}
