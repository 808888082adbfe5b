#include "zelk_IG_CanvasView.h"

#include "zelk_IG_Canvas.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

zelk_IG_CanvasView::zelk_IG_CanvasView(zelk_IG_Canvas* canvas, QWidget* parent)
    : QAbstractScrollArea(parent), m_canvas(canvas) {
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  m_canvas->Open(viewport()->width(), viewport()->height());
  m_canvas->SetScrollBars(true, true);
  connect(m_canvas, &zelk_IG_Canvas::repaintRequested, this, [this](const QRect& area) {
    if (area.isNull())
      viewport()->update();
    else
      viewport()->update(area);
  });
  connect(m_canvas, &zelk_IG_Canvas::scrollBarsChanged, this, &zelk_IG_CanvasView::SyncScrollBars);
  SyncScrollBars();
}

void zelk_IG_CanvasView::SyncScrollBars() {
  m_syncing = true;
  const auto apply = [](QScrollBar* bar, const zelk_IG_Canvas::ScrollBar& state) {
    bar->setRange(int(state.minimum), int(std::max(state.maximum, state.minimum)));
    bar->setPageStep(int(std::max<qint64>(state.pageStep, 1)));
    bar->setSingleStep(16);
    bar->setValue(int(state.value));
  };
  apply(horizontalScrollBar(), m_canvas->HorizontalScrollBar());
  apply(verticalScrollBar(), m_canvas->VerticalScrollBar());
  m_syncing = false;
}

void zelk_IG_CanvasView::paintEvent(QPaintEvent* event) {
  QPainter g(viewport());
  const QRect exposed = event->rect();
  m_canvas->DoPaint(g, &exposed);
}

void zelk_IG_CanvasView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  m_canvas->DoResize(viewport()->width(), viewport()->height());
}

void zelk_IG_CanvasView::scrollContentsBy(int, int) {
  if (m_syncing) return;
  m_canvas->ScrollBarChanged(horizontalScrollBar()->value(), verticalScrollBar()->value());
}
