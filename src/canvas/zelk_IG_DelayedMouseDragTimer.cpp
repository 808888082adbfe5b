/*
 * Merges a stream of mouse drags: the first attempt starts a one-shot wait, later ones only
 * replace the tool and position, and the timeout delivers the latest. A held tool marks a pending
 * step, which delivery and cancelling both clear.
 */
#include "zelk_IG_DelayedMouseDragTimer.h"

#include "zelk_IG_Tool.h"

#include <QTimer>

zelk_IG_DelayedMouseDragTimer::zelk_IG_DelayedMouseDragTimer(int delayMilliseconds, Deliver deliver, QObject* parent)
    : QObject(parent), pDelayInMicroseconds(delayMilliseconds * 1000.0), m_timer(new QTimer(this)),
      m_deliver(std::move(deliver)) {
  m_timer->setSingleShot(true);
  m_timer->setInterval(delayMilliseconds);
  connect(m_timer, &QTimer::timeout, this, &zelk_IG_DelayedMouseDragTimer::DoMouseDrag);
}

void zelk_IG_DelayedMouseDragTimer::ProcessAttemptedMouseDrag(const std::shared_ptr<zelk_IG_Tool>& tool, qint64 x,
                                                             qint64 y) {
  m_tool = tool;
  pMouseX = x;
  pMouseY = y;
  const double now = zelk_IG_Clock::Current().Microseconds();
  if (m_timer->isActive()) {
    // A busy event loop can hold the timeout back, so an overdue step is delivered here. A clock
    // that jumped backwards counts as overdue too.
    if (now < pWaitingTimeStartMicroseconds || now - pWaitingTimeStartMicroseconds > pDelayInMicroseconds) {
      m_timer->stop();
      DoMouseDrag();
    }
    return;
  }
  pWaitingTimeStartMicroseconds = now;
  m_timer->start();
}

void zelk_IG_DelayedMouseDragTimer::Flush() {
  m_timer->stop();
  DoMouseDrag();
}

void zelk_IG_DelayedMouseDragTimer::Cancel() {
  m_timer->stop();
  m_tool.reset();
}

void zelk_IG_DelayedMouseDragTimer::DoMouseDrag() {
  if (!m_tool) return;
  // Emptied before the callback runs, so a drag attempted inside it stays pending.
  const auto tool = std::move(m_tool);
  m_tool.reset();
  if (m_deliver) m_deliver(tool, pMouseX, pMouseY);
}
