/*
 * Times start-up by waiting for one widget's first paint. A positive start time in the environment
 * lets ReportWhenPainted attach a PaintWatcher, whose event filter queues the report on the event
 * loop and then asks that loop to exit.
 */
#include "StartupProbe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>

namespace StartupProbe {

namespace {

qint64 StartNanoseconds() {
  // Read once and kept; an unset variable or text that is not a number gives 0, which IsArmed
  // takes as off.
  static const qint64 t0 = qEnvironmentVariableIsSet("QVL_STARTUP_PROBE_T0")
                               ? qEnvironmentVariable("QVL_STARTUP_PROBE_T0").toLongLong()
                               : 0;
  return t0;
}

class PaintWatcher final : public QObject {
 public:
  // The widget is the watcher's parent and deletes it.
  PaintWatcher(QWidget* widget, const char* what) : QObject(widget), m_what(what) { widget->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !m_done) {
      // Set before queuing, so a further paint cannot queue a second report.
      m_done = true;
      // Report once the paint itself has finished.
      QTimer::singleShot(0, qApp, [what = m_what] {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        const qint64 elapsed = qint64(now.tv_sec) * 1000000000 + now.tv_nsec - StartNanoseconds();
        std::printf("%s %.1f\n", what, double(elapsed) / 1e6);
        std::fflush(stdout);
        QCoreApplication::exit(0);
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  // Only the pointer is kept, so the text must stay valid until the report is printed, as a string
  // literal does.
  const char* m_what;
  bool m_done = false;
};

}  // namespace

bool IsArmed() { return StartNanoseconds() > 0; }

void ReportWhenPainted(QWidget* widget, const char* what) {
  if (!IsArmed() || !widget) return;
  new PaintWatcher(widget, what);
}

}  // namespace StartupProbe
