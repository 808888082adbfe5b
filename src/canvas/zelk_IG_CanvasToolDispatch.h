#pragma once
// The mouse and keys of a canvas handed to its active tool. Control
// coordinates come in; the tool gets content coordinates (control position
// less the offsets, divided by the zoom). Drags are throttled
// (zelk_IG_DelayedMouseDragTimer), a drag past the edge scrolls, the rubber
// band selects what it encloses, a gesture's undo step is recorded when it
// ends, and the cursor follows the tool.

#include "zelk_IG_Tool.h"

#include <QCursor>
#include <QString>
#include <QtGlobal>

#include <memory>

class zelk_IG_Canvas;
class zelk_IG_DelayedMouseDragTimer;
class zelk_IG_MouseOverInfo;

class zelk_IG_CanvasToolDispatch {
 public:
  explicit zelk_IG_CanvasToolDispatch(zelk_IG_Canvas& canvas);

  // A new tool of the plain canvas by its class name (compared without
  // regard to case), telling ended when an operation of it ends; null for a
  // name it does not know.
  static std::shared_ptr<zelk_IG_Tool> StandardTool(const QString& name,
                                                    const zelk_IG_Tool::OperationEndedDelegate& ended);

  bool MouseDown(qint64 cx, qint64 cy, Qt::KeyboardModifiers modifiers, bool contextual);
  void MouseDrag(qint64 cx, qint64 cy, Qt::KeyboardModifiers modifiers);
  void MouseUp(qint64 cx, qint64 cy, Qt::KeyboardModifiers modifiers);
  void MouseMove(qint64 cx, qint64 cy, Qt::KeyboardModifiers modifiers);
  void MouseEnter();
  void MouseExit();
  bool KeyPressed(const QString& key, int qtKey, Qt::KeyboardModifiers modifiers);

  // Repaints a tool's area (content coordinates), grown by half a handle.
  void RepaintToolArea(const zelk_IG_Area& area);
  void SetCursor(const QCursor& cursor);
  QCursor CurrentCursor() const { return m_cursor; }
  bool HasPendingDrag() const;
  // A drag step still waiting belongs to the gesture of a tool going away.
  void CancelPendingDrag();

 private:
  void DoToolMouseDown(const std::shared_ptr<zelk_IG_Tool>& tool, qint64 x, qint64 y);
  void DoToolMouseDrag(const std::shared_ptr<zelk_IG_Tool>& tool, qint64 x, qint64 y);
  void DoToolMouseMove(const std::shared_ptr<zelk_IG_Tool>& tool, qint64 x, qint64 y,
                       const zelk_IG_MouseOverInfo& info);
  void DoToolMouseUp(const std::shared_ptr<zelk_IG_Tool>& tool, qint64 x, qint64 y);
  void DoDragPastCanvas(const std::shared_ptr<zelk_IG_Tool>& tool, int dirX, int dirY);
  void DragSelectionRect(qint64 x, qint64 y, qint64 lastX, qint64 lastY);
  void Handle_DelayedMouseDragTimer_DelayedMouseDrag(const std::shared_ptr<zelk_IG_Tool>& tool, qint64 x, qint64 y);
  zelk_IG_DelayedMouseDragTimer* DragTimer();

  zelk_IG_Canvas& c;
  qint64 m_lastDragX = 0;
  qint64 m_lastDragY = 0;
  zelk_IG_DelayedMouseDragTimer* m_dragTimer = nullptr;  // a child of the canvas, made at the first drag
  QCursor m_cursor{Qt::ArrowCursor};
};
