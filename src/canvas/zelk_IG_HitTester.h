#pragma once
// Colour-keyed hit testing. Every hittable object is painted into an object
// map in a colour that encodes (layer, position), and its hot spots into a
// hot-spot map in colours that encode their numbers; a lookup reads one pixel
// of each. Both maps have the control's size and no antialiasing.

#include <QImage>
#include <QRegion>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <stdexcept>

class QPainter;
class zelk_IG_Boundary;
class zelk_IG_Object;

class zelk_IG_HitTesterPictureCreationException : public std::runtime_error {
 public:
  zelk_IG_HitTesterPictureCreationException() : std::runtime_error("The hit-test pictures could not be created.") {}
};

class zelk_IG_HitTester {
 public:
  // Paints the hot spots of an object (all of them, or one) into a map.
  using PaintAll =
      std::function<void(zelk_IG_Object& owner, QPainter& g, bool isSelected, bool several, bool isMouseOver)>;
  using PaintOne = std::function<void(zelk_IG_Object& owner, quint32 index, QPainter& g, bool isSelected, bool several,
                                      bool isMouseOver)>;

  zelk_IG_HitTester(int width, int height);
  ~zelk_IG_HitTester();
  void Resize(int width, int height);
  bool RebuildPictures(int width, int height);
  void Clear();
  // Like Clear(), but only inside region: until FixAfterAddObjects() every
  // object added paints only there, so the rest of the maps stays as it was.
  void ClearRegion(const QRegion& region);
  void AddObject(zelk_IG_Object& object, qint64 layer, qint64 position, const zelk_IG_Boundary* clip, double zoom,
                 qint64 offsetX, qint64 offsetY);
  void RefreshHotSpots(zelk_IG_Object& owner, qint64 layer, qint64 position, bool isSelected, bool several,
                       bool isMouseOver, const PaintAll& paintAll, const PaintOne& paintOne);
  // Between Clear() and FixAfterAddObjects() the maps keep one painter each
  // open, so painting thousands of objects does not set up a painter apiece.
  void FixAfterAddObjects();

  // Lookups at canvas point (x, y) with the scroll offsets; 0 = nothing,
  // also for a point outside the maps.
  qint64 GetHitLayerNum(qint64 x, qint64 y, qint64 offsetX, qint64 offsetY, qint64 maxLayer) const;
  qint64 GetHitObjectNum(qint64 x, qint64 y, qint64 offsetX, qint64 offsetY, qint64 maxObject) const;
  qint64 GetHitHotSpotNum(qint64 x, qint64 y, qint64 offsetX, qint64 offsetY) const;

  // Changes whenever the pictures are made anew (and so lose their content).
  quint64 PicturesGeneration() const { return m_generation; }

  static QRgb ObjectColour(qint64 layer, qint64 position);
  const QImage& ObjectsPicture() const { return m_objects; }
  const QImage& HotSpotPicture() const { return m_hotSpots; }

 private:
  // The pixel at a control point, or white when the point is outside.
  QRgb PixelAt(const QImage& image, qint64 x, qint64 y) const;

  void EnsurePainting();
  void EndPainting();

  QImage m_objects;
  QImage m_hotSpots;
  std::unique_ptr<QPainter> m_objectPainter;
  std::unique_ptr<QPainter> m_hotSpotPainter;
  quint64 m_generation = 0;
};
