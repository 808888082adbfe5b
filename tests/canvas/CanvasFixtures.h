#pragma once
// Helpers of the canvas tests: boxes, a canvas opened offscreen, and a record
// of what the canvas announced.

#include "zelk_IG_BoxObject.h"
#include "zelk_IG_Canvas.h"
#include "zelk_IG_CanvasPage.h"

#include <QTest>

#include <memory>

inline std::shared_ptr<zelk_IG_BoxObject> Box(qint64 l, qint64 t, qint64 r, qint64 b, QRgb fill = 0x808080,
                                              const QString& label = {}) {
  auto box = std::make_shared<zelk_IG_BoxObject>();
  box->ConstructFromEdges(l, t, r, b);
  box->SetFillColor(fill);
  box->SetBorderColor(fill);
  box->SetLabel(label);
  return box;
}

// A canvas that counts what it announces, heard as a subclass hears it:
// through its own signals.
class RecordingCanvas : public zelk_IG_Canvas {
 public:
  int dirtyChanges = 0, pagesChanges = 0, objectsChanges = 0, selectionChanges = 0;
  std::vector<int> order;  // notification kinds in arrival order

  RecordingCanvas() {
    connect(this, &zelk_IG_Canvas::dirtyStateChanged, this, [this] {
      ++dirtyChanges;
      order.push_back(kDirtyStateChanged);
    });
    connect(this, &zelk_IG_Canvas::pagesChanged, this, [this] {
      ++pagesChanges;
      order.push_back(kPagesChanged);
    });
    connect(this, &zelk_IG_Canvas::objectsChanged, this, [this] {
      ++objectsChanges;
      order.push_back(kObjectsChanged);
    });
    connect(this, &zelk_IG_Canvas::selectionChanged, this, [this] { ++selectionChanges; });
  }
};

inline std::unique_ptr<RecordingCanvas> OpenCanvas(int width = 400, int height = 300) {
  auto canvas = zelk_IG_Canvas::New<RecordingCanvas>();
  canvas->Open(width, height);
  return canvas;
}
