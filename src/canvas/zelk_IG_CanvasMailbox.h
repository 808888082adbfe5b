#pragma once
// Requests that reach a canvas from other threads (repaints and change
// notifications), kept until the main thread takes them, in the order sent.
// A post asks for a delivery only when none is on its way yet: post runs,
// under the lock, for the first request after a take.

#include "zelk_IG_Boundary.h"

#include <QMutex>

#include <deque>
#include <functional>
#include <optional>

class zelk_IG_CanvasMailbox {
 public:
  // A repaint of area, in content coordinates; null means everything.
  void PostRedraw(const zelk_IG_Boundary* area, const std::function<void()>& post);
  struct Redraw {
    bool all = false;
    std::optional<zelk_IG_Boundary> area;  // the union of the areas asked for
  };
  Redraw TakeRedraw();

  void PostNotification(int kind, const std::function<void()>& post);
  std::deque<int> TakeNotifications();

 private:
  QMutex m_mutex;
  std::optional<zelk_IG_Boundary> m_pendingRedraw;
  bool m_pendingRedrawAll = false;
  bool m_redrawPosted = false;
  std::deque<int> m_pendingNotifications;
  bool m_notificationsPosted = false;
};
