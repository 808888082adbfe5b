#pragma once
// Getting work from any thread onto the main thread. Worker threads never
// touch widgets, menus or document objects; what they want done there goes
// through these calls, which ride on Qt's queued delivery to the application
// object (a QTimer started on a worker would never fire on the main thread).

#include <QObject>

#include <functional>

namespace zelk_ThreadUtils {

// True on the thread that runs the application object (or when there is none
// yet, since then nothing else can be the main thread).
bool IsMainThread();

// Runs fn on the main thread from the event loop, after everything already
// queued there; calls from one thread arrive in the order made. With a
// context object, fn is dropped when the context is gone by then. Without an
// application object there is no main thread to go to and fn is dropped.
void RunOnMainThread(std::function<void()> fn, const QObject* context = nullptr);

// Asks the main thread to re-evaluate menu enabling. Callable from any thread;
// any number of calls before the main thread gets round to it make one
// refresh.
void EnableMenuItemsOnMainThread();

// What a refresh does: the application installs its menu updating, tests a
// counter. An empty handler makes refreshes do nothing.
void SetMenuRefreshHandler(std::function<void()> handler);

}  // namespace zelk_ThreadUtils
