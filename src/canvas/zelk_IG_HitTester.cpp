/*
 * Paints objects and their hot spots as flat colours into two images of equal size and turns
 * single pixels back into layer, position and hot-spot numbers. A build starts with Clear or
 * ClearRegion, adds objects from bottom to top so that later ones cover earlier ones, and ends
 * with FixAfterAddObjects, which closes the shared painters before lookups.
 */
#include "zelk_IG_HitTester.h"

#include "zelk_IG_Object.h"

#include <QPainter>

#include <atomic>

namespace {
// Background of the object map and the answer for points outside; compared without the alpha byte.
constexpr QRgb kWhite = 0xFFFFFF;
// Unique across hit testers, so a canvas that makes a new one never mistakes
// it for the pictures it had before.
std::atomic<quint64> g_nextGeneration{1};

void PrepareForMap(QPainter& g, QRgb colour) {
  g.setRenderHint(QPainter::Antialiasing, false);
  g.setRenderHint(QPainter::TextAntialiasing, false);
  g.setPen(QColor(colour));
  g.setBrush(QColor(colour));
}
}  // namespace

zelk_IG_HitTester::zelk_IG_HitTester(int width, int height) {
  if (!RebuildPictures(width, height)) throw zelk_IG_HitTesterPictureCreationException();
}

zelk_IG_HitTester::~zelk_IG_HitTester() { EndPainting(); }

// Destroying a painter ends it, which Qt needs before the image beneath is replaced. It also drops
// the clip region set by ClearRegion.
void zelk_IG_HitTester::EndPainting() {
  m_objectPainter.reset();
  m_hotSpotPainter.reset();
}

void zelk_IG_HitTester::FixAfterAddObjects() { EndPainting(); }

void zelk_IG_HitTester::Resize(int width, int height) {
  if (!RebuildPictures(width, height)) throw zelk_IG_HitTesterPictureCreationException();
}

bool zelk_IG_HitTester::RebuildPictures(int width, int height) {
  EndPainting();
  // Taken before the images are made, so even a failed attempt changes the generation.
  m_generation = g_nextGeneration.fetch_add(1);
  // A zero-sized QImage is null, so a collapsed control still gets one pixel.
  const QSize size(std::max(width, 1), std::max(height, 1));
  m_objects = QImage(size, QImage::Format_RGB32);
  m_hotSpots = QImage(size, QImage::Format_RGB32);
  if (m_objects.isNull() || m_hotSpots.isNull()) return false;
  m_objects.setDevicePixelRatio(1);
  m_hotSpots.setDevicePixelRatio(1);
  Clear();
  return true;
}

void zelk_IG_HitTester::Clear() {
  EndPainting();
  m_objects.fill(QColor(Qt::white));
  // Black reads as number 0, meaning no hot spot, while the object map uses white for nothing.
  m_hotSpots.fill(QColor(Qt::black));
  EnsurePainting();
}

void zelk_IG_HitTester::ClearRegion(const QRegion& region) {
  // Reopening the painters discards an older clip. The new clip is set outside the save and
  // restore pairs of AddObject and RefreshHotSpots, so it outlasts each of them.
  EndPainting();
  EnsurePainting();
  if (!m_objectPainter) return;
  m_objectPainter->setClipRegion(region);
  m_hotSpotPainter->setClipRegion(region);
  for (const QRect& r : region) {
    m_objectPainter->fillRect(r, QColor(Qt::white));
    m_hotSpotPainter->fillRect(r, QColor(Qt::black));
  }
}

void zelk_IG_HitTester::EnsurePainting() {
  if (m_objectPainter || m_objects.isNull() || m_hotSpots.isNull()) return;
  m_objectPainter = std::make_unique<QPainter>(&m_objects);
  m_hotSpotPainter = std::make_unique<QPainter>(&m_hotSpots);
}

// Red holds the layer, green and blue the position, so the colour has room for layers up to 255
// and positions up to 65535. Layer 2, position 300 gives (2, 1, 44), read back as 1 * 256 + 44 =
// 300.
QRgb zelk_IG_HitTester::ObjectColour(qint64 layer, qint64 position) {
  return qRgb(int(layer & 0xFF), int((position / 256) & 0xFF), int(position % 256));
}

void zelk_IG_HitTester::AddObject(zelk_IG_Object& object, qint64 layer, qint64 position, const zelk_IG_Boundary* clip,
                                  double zoom, qint64 offsetX, qint64 offsetY) {
  if (m_objects.isNull() || m_hotSpots.isNull()) return;
  EnsurePainting();
  m_objectPainter->save();
  PrepareForMap(*m_objectPainter, ObjectColour(layer, position));
  object.DrawToHitTest(*m_objectPainter, clip, zoom, offsetX, offsetY);
  m_objectPainter->restore();
  // The object's own area hides the hot spots of objects below it.
  m_hotSpotPainter->save();
  PrepareForMap(*m_hotSpotPainter, 0);
  object.DrawToHitTest(*m_hotSpotPainter, clip, zoom, offsetX, offsetY);
  m_hotSpotPainter->restore();
}

void zelk_IG_HitTester::RefreshHotSpots(zelk_IG_Object& owner, qint64 layer, qint64 position, bool isSelected,
                                        bool several, bool isMouseOver, const PaintAll& paintAll,
                                        const PaintOne& paintOne) {
  if (!paintAll || !paintOne || m_objects.isNull() || m_hotSpots.isNull() || owner.CountHotSpots() == 0) return;
  EnsurePainting();
  // Hot spots also go into the object map in the owner's colour, so a handle reaching beyond the
  // object's body still leads to its owner.
  m_objectPainter->save();
  PrepareForMap(*m_objectPainter, ObjectColour(layer, position));
  paintAll(owner, *m_objectPainter, isSelected, several, isMouseOver);
  m_objectPainter->restore();
  m_hotSpotPainter->save();
  // Numbering starts at 1 because 0 is the background; where spots overlap, the higher number is
  // painted last and wins.
  for (quint32 i = 1; i <= owner.CountHotSpots(); ++i) {
    PrepareForMap(*m_hotSpotPainter, QRgb(i & 0xFFFFFF));
    paintOne(owner, i, *m_hotSpotPainter, isSelected, several, isMouseOver);
  }
  m_hotSpotPainter->restore();
}

QRgb zelk_IG_HitTester::PixelAt(const QImage& image, qint64 x, qint64 y) const {
  // Reads see only finished maps (a rebuild closes its painters first).
  if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return kWhite;
  // The mask removes the alpha byte, without which no pixel would equal kWhite.
  return reinterpret_cast<const QRgb*>(image.constScanLine(int(y)))[x] & 0xFFFFFF;
}

qint64 zelk_IG_HitTester::GetHitLayerNum(qint64 x, qint64 y, qint64 offsetX, qint64 offsetY, qint64 maxLayer) const {
  const QRgb c = PixelAt(m_objects, x + offsetX, y + offsetY);
  if (c == kWhite) return 0;
  const qint64 layer = qRed(c);
  // A layer beyond the caller's highest one counts as no hit, so the result can serve as an index.
  return layer > maxLayer ? 0 : layer;
}

qint64 zelk_IG_HitTester::GetHitObjectNum(qint64 x, qint64 y, qint64 offsetX, qint64 offsetY, qint64 maxObject) const {
  const QRgb c = PixelAt(m_objects, x + offsetX, y + offsetY);
  if (c == kWhite) return 0;
  const qint64 position = qint64(qGreen(c)) * 256 + qBlue(c);
  return position > maxObject ? 0 : position;
}

qint64 zelk_IG_HitTester::GetHitHotSpotNum(qint64 x, qint64 y, qint64 offsetX, qint64 offsetY) const {
  const QRgb c = PixelAt(m_hotSpots, x + offsetX, y + offsetY);
  // White comes from PixelAt for a point outside the map and becomes 0, like the black background.
  return c == kWhite ? 0 : qint64(c);
}
