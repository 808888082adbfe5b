#pragma once
// Small value records of the canvas.

#include <QtGlobal>

namespace zelk_IG_Structures {
struct IntPoint {
  qint64 X = 0;
  qint64 Y = 0;
};
}  // namespace zelk_IG_Structures

// One hot spot of an object: a draggable or clickable point. SpotType -1 is a
// resize handle on the bounding box (Handle says which, -1 top-left clockwise
// to -8 left-middle); other types belong to the object's class.
struct zelk_IG_HotSpotInfo {
  double X = 0;
  double Y = 0;
  qint32 SpotType = 0;
  qint32 Handle = 0;
};

namespace zelk_IG_Globals {
// Side in pixels of the square drawn for each hot spot.
inline constexpr qint64 pHandleSize = 7;
}  // namespace zelk_IG_Globals
