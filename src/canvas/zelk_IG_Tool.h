#pragma once
// What the canvas asks of its active tool while painting and hit testing.
// The gesture handling of the tools builds on this class.

#include "zelk_IG_Boundary.h"

#include <QString>

#include <memory>
#include <optional>

class QPainter;
class zelk_IG_MouseOverInfo;
class zelk_IG_ObjectInterface;

class zelk_IG_Tool {
 public:
  virtual ~zelk_IG_Tool() = default;

  virtual QString Name() const { return QStringLiteral("zelk_IG_Tool"); }
  // The tool's own overlay, painted after the objects (a rubber band, say).
  virtual void Draw(QPainter&, double /*zoom*/) {}
  // While true the canvas shows no mouse-over highlight.
  virtual bool ActionInProgress() const { return false; }
  // Objects being dragged stay out of the hit maps so that what lies under
  // them can be found.
  virtual bool WantsObjectDrawnToHitTester(const zelk_IG_ObjectInterface*) const { return true; }
  virtual qint64 LastMouseX() const { return 0; }
  virtual qint64 LastMouseY() const { return 0; }

  // Tools that track the object under the mouse.
  virtual bool IsObjectObservationTool() const { return false; }
  virtual std::shared_ptr<zelk_IG_ObjectInterface> MouseOverObject() const { return nullptr; }
  virtual std::optional<zelk_IG_Boundary> UpdateMouseOverInfo(const zelk_IG_MouseOverInfo&) { return std::nullopt; }

  // The arrow tool while it drags objects over a possible drop target.
  virtual bool IsArrowTool() const { return false; }
  virtual bool DraggingObjectInProgress() const { return false; }
  virtual std::shared_ptr<zelk_IG_ObjectInterface> PotentialDropOntoObject() const { return nullptr; }

  // The estimated-placement tool.
  virtual bool IsEstimatedObjectPlacementTool() const { return false; }
  virtual void SetAlternateDisplaySize(qint64, qint64) {}
};
