#include "zelk_IG_HitTester.h"

#include "zelk_IG_Object.h"

#include <QPainter>

namespace {
constexpr QRgb kWhite = 0xFFFFFF;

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

void zelk_IG_HitTester::Resize(int width, int height) {
  if (!RebuildPictures(width, height)) throw zelk_IG_HitTesterPictureCreationException();
}

bool zelk_IG_HitTester::RebuildPictures(int width, int height) {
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
  m_objects.fill(QColor(Qt::white));
  m_hotSpots.fill(QColor(Qt::black));
}

QRgb zelk_IG_HitTester::ObjectColour(qint64 layer, qint64 position) {
  return qRgb(int(layer & 0xFF), int((position / 256) & 0xFF), int(position % 256));
}

void zelk_IG_HitTester::AddObject(zelk_IG_Object& object, qint64 layer, qint64 position, const zelk_IG_Boundary* clip,
                                  double zoom, qint64 offsetX, qint64 offsetY) {
  if (m_objects.isNull() || m_hotSpots.isNull()) return;
  {
    QPainter g(&m_objects);
    PrepareForMap(g, ObjectColour(layer, position));
    object.DrawToHitTest(g, clip, zoom, offsetX, offsetY);
  }
  // The object's own area hides the hot spots of objects below it.
  QPainter g(&m_hotSpots);
  PrepareForMap(g, 0);
  object.DrawToHitTest(g, clip, zoom, offsetX, offsetY);
}

void zelk_IG_HitTester::RefreshHotSpots(zelk_IG_Object& owner, qint64 layer, qint64 position, bool isSelected,
                                        bool several, bool isMouseOver, const PaintAll& paintAll,
                                        const PaintOne& paintOne) {
  if (!paintAll || !paintOne || m_objects.isNull() || m_hotSpots.isNull()) return;
  {
    QPainter g(&m_objects);
    PrepareForMap(g, ObjectColour(layer, position));
    paintAll(owner, g, isSelected, several, isMouseOver);
  }
  QPainter g(&m_hotSpots);
  for (quint32 i = 1; i <= owner.CountHotSpots(); ++i) {
    PrepareForMap(g, QRgb(i & 0xFFFFFF));
    paintOne(owner, i, g, isSelected, several, isMouseOver);
  }
}

QRgb zelk_IG_HitTester::PixelAt(const QImage& image, qint64 x, qint64 y) const {
  if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return kWhite;
  return reinterpret_cast<const QRgb*>(image.constScanLine(int(y)))[x] & 0xFFFFFF;
}

qint64 zelk_IG_HitTester::GetHitLayerNum(qint64 x, qint64 y, qint64 offsetX, qint64 offsetY, qint64 maxLayer) const {
  const QRgb c = PixelAt(m_objects, x + offsetX, y + offsetY);
  if (c == kWhite) return 0;
  const qint64 layer = qRed(c);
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
  return c == kWhite ? 0 : qint64(c);
}
