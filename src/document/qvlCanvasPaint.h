#pragma once
// What a document canvas paints over the general canvas's picture: the
// broken-rule mark of the marked sections, the warnings on a drop target,
// and the hot spots of section and group boxes (the expander and the rows),
// which the hit maps receive exactly as painted.

#include <QRect>

#include <optional>

class QPainter;
class qvlCanvas;
class qvlCollapsableContainerObject;

namespace qvlCanvasPaint {
// A red corner on each marked section of the current page.
void PaintMarks(const qvlCanvas& c, QPainter& g, bool withoutOffset);
// The drop warnings, white on black inside the target section.
void PaintDropWarnings(const qvlCanvas& c, QPainter& g);
// The area of a box's hot spot on the control; none when it is not drawn.
std::optional<QRect> HotSpotRect(const qvlCollapsableContainerObject& box, quint32 index, bool isSelected, bool several,
                                 bool isMouseOver, qint64 offsetX, qint64 offsetY);
// A box's hot spot: solid for the hit maps; on screen the expander, and a
// frame round a picked row or the row under the pointer.
void PaintHotSpot(const qvlCanvas& c, qvlCollapsableContainerObject& box, quint32 index, QPainter& g, bool isSelected,
                  bool several, bool isMouseOver, qint64 offsetX, qint64 offsetY, bool forHitMap);
}  // namespace qvlCanvasPaint
