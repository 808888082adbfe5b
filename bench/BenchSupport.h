#pragma once
// What the benchmark programs share: the program's globals set up as at
// start-up, a clock reading in milliseconds, the verdict against a target, a
// message service that keeps the commands' messages off the figures, a
// canvas painted as a window of its size would be, and one timed
// undo-then-redo round that checks each lands where it must.

#include "UserServices.h"
#include "qvlCanvas.h"
#include "qvlGlobals.h"
#include "zelk_IG_Canvas.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <functional>
#include <optional>

namespace Bench {

// Windows drawn offscreen unless the environment names a platform; before
// the application object is made.
inline void OffscreenUnlessTold() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The fonts and the object positions, as the program sets them up first.
inline void StartGlobals() {
  qvlGlobals::Initialize();
  qvlGlobals::ObjectInternalPositions::ResetPositionCalculations();
}

inline double Milliseconds(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

inline const char* Verdict(double ms, double target) { return ms < target ? "OK" : "MISSED"; }

// Messages a command shows (a leftover group, say) would be printed on
// every round; with a name they are printed once each round, prefixed.
class Quiet final : public UserServices {
 public:
  explicit Quiet(const char* name = nullptr) : m_name(name) { Install(this); }
  ~Quiet() override { Install(nullptr); }
  void ShowMessage(const QString& m) override {
    if (m_name) std::printf("%s: message: %s\n", m_name, qPrintable(m));
  }
  void Beep() override {}

 private:
  const char* m_name;
};

// A canvas open at width by height and a picture of that size it paints
// into, as its window would.
struct PaintedCanvas {
  PaintedCanvas(int width, int height) : view(width, height, QImage::Format_RGB32) { canvas->Open(width, height); }
  void Paint() {
    QPainter g(&view);
    canvas->DoPaint(g);
  }
  std::unique_ptr<qvlCanvas> canvas = zelk_IG_Canvas::New<qvlCanvas>();
  QImage view;
};

// A page as a command finds it once loaded: sizes worked out, the students
// outside sections selected, nothing to undo, the students counted.
inline void SettleSelectingUnassigned(qvlCanvas& canvas) {
  canvas.UpdateDimensionsForAllObjects();
  canvas.SelectAllUnassignedStudents(false);
  canvas.ClearUndoCenter();
  canvas.InitializeStudentSanityCount();
}

struct UndoRedoTimes {
  double undo = 0, redo = 0;
};

// Undoes the last step and redoes it, each followed by paint(), timing
// both; nothing (after a line naming the program) when the undo does not
// give back before or the redo does not give back after.
inline std::optional<UndoRedoTimes> TimeUndoRedo(qvlCanvas& canvas, const QString& before, const QString& after,
                                                 const std::function<void()>& paint, const char* name) {
  UndoRedoTimes times;
  QElapsedTimer t;
  t.start();
  canvas.Undo();
  paint();
  times.undo = Milliseconds(t);
  if (canvas.Test_GetUndoRedoTestSnapshot() != before) {
    std::printf("%s: undo did not restore the page\n", name);
    return std::nullopt;
  }
  t.restart();
  canvas.Redo();
  paint();
  times.redo = Milliseconds(t);
  if (canvas.Test_GetUndoRedoTestSnapshot() != after) {
    std::printf("%s: redo did not reproduce the run\n", name);
    return std::nullopt;
  }
  return times;
}

}  // namespace Bench
