#pragma once
// Coalesces mouse drags: at most one delivery every 20 ms, always the newest
// position.

#include <QObject>

#include <functional>
#include <memory>

class QTimer;
class zelk_IG_Tool;

class zelk_IG_DelayedMouseDragTimer : public QObject {
  Q_OBJECT

 public:
  using Deliver = std::function<void(const std::shared_ptr<zelk_IG_Tool>& tool, qint64 x, qint64 y)>;
  zelk_IG_DelayedMouseDragTimer(int delayMilliseconds, Deliver deliver, QObject* parent = nullptr);

  void ProcessAttemptedMouseDrag(const std::shared_ptr<zelk_IG_Tool>& tool, qint64 x, qint64 y);
  // Delivers a step still waiting, at once (before a release is handled).
  void Flush();
  void Cancel();
  bool HasPending() const { return m_tool != nullptr; }

 private:
  void DoMouseDrag();

  double pDelayInMicroseconds;
  double pWaitingTimeStartMicroseconds = 0;
  qint64 pMouseX = 0, pMouseY = 0;
  std::shared_ptr<zelk_IG_Tool> m_tool;
  QTimer* m_timer;
  Deliver m_deliver;
};
