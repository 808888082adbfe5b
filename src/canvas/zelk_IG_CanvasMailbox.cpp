/*
 * Collapses requests from other threads into one pending delivery: repaint areas merge into a
 * union, notification kinds queue up, and a take empties the store and lowers its posted flag
 * under one lock, so the next request posts again.
 */
#include "zelk_IG_CanvasMailbox.h"

void zelk_IG_CanvasMailbox::PostRedraw(const zelk_IG_Boundary* area, const std::function<void()>& post) {
  QMutexLocker lock(&m_mutex);
  if (!area)
    m_pendingRedrawAll = true;
  else if (m_pendingRedraw)
    m_pendingRedraw->AddUnion(area, 0);
  else
    m_pendingRedraw = *area;
  if (m_redrawPosted) return;
  m_redrawPosted = true;
  // post runs with m_mutex held, and a QMutex is not recursive: it may only schedule the take, not
  // call it directly.
  post();
}

zelk_IG_CanvasMailbox::Redraw zelk_IG_CanvasMailbox::TakeRedraw() {
  Redraw taken;
  QMutexLocker lock(&m_mutex);
  taken.area.swap(m_pendingRedraw);
  taken.all = m_pendingRedrawAll;
  m_pendingRedrawAll = false;
  m_redrawPosted = false;
  return taken;
}

void zelk_IG_CanvasMailbox::PostNotification(int kind, const std::function<void()>& post) {
  QMutexLocker lock(&m_mutex);
  m_pendingNotifications.push_back(kind);
  if (m_notificationsPosted) return;
  m_notificationsPosted = true;
  post();
}

std::deque<int> zelk_IG_CanvasMailbox::TakeNotifications() {
  std::deque<int> queue;
  QMutexLocker lock(&m_mutex);
  queue.swap(m_pendingNotifications);
  m_notificationsPosted = false;
  return queue;
}
