#pragma once
// The working area, scroll bars and zoom of a canvas. The working area holds
// the content's reach (plus a margin) and does not shrink while scrolled
// past; the scroll bars span it less the control; their values are the
// negated offsets the canvas paints with.

#include <QtGlobal>

class zelk_IG_Canvas;

class zelk_IG_CanvasViewport {
 public:
  explicit zelk_IG_CanvasViewport(zelk_IG_Canvas& canvas);

  // How far the visible layers of the current page reach, zoomed, plus
  // margin; never less than the control.
  qint64 GetMaxX(qint64 margin) const;
  qint64 GetMaxY(qint64 margin) const;
  void UpdateWorkingArea();
  void UpdateScrollBars();
  void ReadjustSize();
  void SetScrollBars(bool horizontal, bool vertical);
  void ScrollBarChanged(qint64 horizontalValue, qint64 verticalValue);
  void SetScrollBarValues(qint64 horizontalValue, qint64 verticalValue);
  void DoResize(int width, int height);
  // A zoom that is not a positive number is taken as 1.
  void SetZoomFactor(double zoom);

 private:
  zelk_IG_Canvas& c;
};
