#include "zelk_ThreadUtils.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

#include <atomic>
#include <mutex>

namespace zelk_ThreadUtils {

namespace {

std::atomic<bool> g_menuRefreshPending{false};
std::mutex g_handlerMutex;
std::function<void()> g_menuRefreshHandler;

void RunMenuRefresh() {
  // Cleared before the handler runs: a request made while it runs (or by it)
  // is a new one and gets its own refresh.
  g_menuRefreshPending.store(false);
  std::function<void()> handler;
  {
    std::lock_guard<std::mutex> lock(g_handlerMutex);
    handler = g_menuRefreshHandler;
  }
  if (handler) handler();
}

}  // namespace

bool IsMainThread() {
  const QCoreApplication* app = QCoreApplication::instance();
  return !app || QThread::currentThread() == app->thread();
}

void RunOnMainThread(std::function<void()> fn, const QObject* context) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!fn || !app) return;
  if (!context) {
    QMetaObject::invokeMethod(app, std::move(fn), Qt::QueuedConnection);
    return;
  }
  // The application object carries the call so that it is delivered even if
  // the context lives on another thread; the guard drops it once the context
  // is destroyed.
  QPointer<QObject> guard(const_cast<QObject*>(context));
  QMetaObject::invokeMethod(
      app,
      [guard, fn = std::move(fn)] {
        if (guard) fn();
      },
      Qt::QueuedConnection);
}

void EnableMenuItemsOnMainThread() {
  if (!QCoreApplication::instance()) return;
  if (g_menuRefreshPending.exchange(true)) return;  // one is already on its way
  RunOnMainThread(RunMenuRefresh);
}

void SetMenuRefreshHandler(std::function<void()> handler) {
  std::lock_guard<std::mutex> lock(g_handlerMutex);
  g_menuRefreshHandler = std::move(handler);
}

}  // namespace zelk_ThreadUtils
