#pragma once
// A stand-in for the canvas view in tests: it keeps the picture on screen,
// collects the canvas's repaint requests and paints only those, as the view
// does, so a test can compare the result with painting the whole control.

#include "zelk_IG_Canvas.h"

#include <QImage>
#include <QObject>
#include <QPainter>
#include <QRegion>
#include <QDebug>

class RepaintScreen {
 public:
  explicit RepaintScreen(zelk_IG_Canvas& canvas)
      : m_canvas(canvas), m_shown(canvas.ControlWidth(), canvas.ControlHeight(), QImage::Format_RGB32) {
    m_link = QObject::connect(&canvas, &zelk_IG_Canvas::repaintRequested,
                              [this](const QRect& area) { m_pending += area.isNull() ? m_shown.rect() : area; });
    m_shown = Whole();
  }
  ~RepaintScreen() { QObject::disconnect(m_link); }
  RepaintScreen(const RepaintScreen&) = delete;
  RepaintScreen& operator=(const RepaintScreen&) = delete;

  QImage Whole() const {
    QImage picture(m_shown.size(), QImage::Format_RGB32);
    picture.fill(Qt::red);
    QPainter g(&picture);
    m_canvas.DoPaint(g);
    return picture;
  }
  // Paints what was asked for since the last update and says where.
  QRegion Update() {
    const QRegion area = m_pending & m_shown.rect();
    m_pending = QRegion();
    QPainter g(&m_shown);
    m_canvas.PaintArea(g, area);
    return area;
  }
  bool UpToDate() {
    const QRegion r = Update();
    const QImage w = Whole();
    if (m_shown == w) return true;
    QRect bad;
    for (int y = 0; y < w.height(); ++y)
      for (int x = 0; x < w.width(); ++x)
        if (w.pixel(x, y) != m_shown.pixel(x, y)) bad |= QRect(x, y, 1, 1);
    qWarning() << "painted" << r << "but the picture differs in" << bad;
    return false;
  }
  const QImage& Shown() const { return m_shown; }
  // The part of the control area covers.
  double Share(const QRegion& area) const {
    double pixels = 0;
    for (const QRect& r : area& m_shown.rect()) pixels += double(r.width()) * r.height();
    return pixels / (double(m_shown.width()) * m_shown.height());
  }

 private:
  zelk_IG_Canvas& m_canvas;
  QImage m_shown;
  QRegion m_pending;
  QMetaObject::Connection m_link;
};
