/*
 * Joins a Qt scroll area to a canvas. Mouse, key, resize and scroll events go to the canvas in
 * viewport coordinates, and its signals come back as repaints, cursor changes and new scroll bar
 * values. Since scroll bars pass changes both ways, m_syncing marks the updates that come from the
 * canvas so they are not sent back to it. The canvas must not be null, as the constructor uses it
 * at once.
 */
#include "zelk_IG_CanvasView.h"

#include "zelk_IG_Canvas.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScrollBar>

zelk_IG_CanvasView::zelk_IG_CanvasView(zelk_IG_Canvas* canvas, QWidget* parent)
    : QAbstractScrollArea(parent), m_canvas(canvas) {
  // Qt no longer clears the background before painting, so PaintArea has to cover the whole region
  // it is given.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  // Without tracking, Qt reports moves only while a button is held, and MouseMove would get no
  // plain hovering.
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
  connect(m_canvas, &zelk_IG_Canvas::cursorChanged, this, [this](const QCursor& c) { viewport()->setCursor(c); });
  // Open and SetScrollBars ran before the signals were connected, so the cursor and scroll bars
  // are fetched once by hand.
  viewport()->setCursor(m_canvas->CurrentCursor());
  SyncScrollBars();
}

void zelk_IG_CanvasView::SyncScrollBars() {
  // setRange and setValue can trigger scrollContentsBy, which would report a half-updated pair of
  // values to the canvas.
  m_syncing = true;
  const auto apply = [](QScrollBar* bar, const zelk_IG_Canvas::ScrollBar& state) {
    // A maximum below the minimum is raised to it: 0 and -50 give the range 0 to 0, with nothing
    // to scroll.
    bar->setRange(int(state.minimum), int(std::max(state.maximum, state.minimum)));
    bar->setPageStep(int(std::max<qint64>(state.pageStep, 1)));
    bar->setSingleStep(16);
    // Set after the range, because Qt clamps the value: 300 against an old maximum of 100 would
    // become 100.
    bar->setValue(int(state.value));
  };
  apply(horizontalScrollBar(), m_canvas->HorizontalScrollBar());
  apply(verticalScrollBar(), m_canvas->VerticalScrollBar());
  m_syncing = false;
}

void zelk_IG_CanvasView::paintEvent(QPaintEvent* event) {
  QPainter g(viewport());
  // The region, not its bounding rectangle: after a move between two boxes
  // far apart only the two boxes are painted.
  m_canvas->PaintArea(g, event->region());
}

void zelk_IG_CanvasView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  m_canvas->DoResize(viewport()->width(), viewport()->height());
}

void zelk_IG_CanvasView::scrollContentsBy(int, int) {
  // The distances are ignored and the absolute values of both bars are sent instead.
  if (m_syncing) return;
  m_canvas->ScrollBarChanged(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

// The viewport's own coordinates are the control coordinates of the canvas.
void zelk_IG_CanvasView::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  // Only the primary button starts a gesture and the secondary one asks for
  // the menu; any other button's release never reaches the canvas, so its
  // press must not either, or the gesture would stay open.
  if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) {
    event->ignore();
    return;
  }
  const QPoint p = event->position().toPoint();
  m_canvas->MouseDown(p.x(), p.y(), event->modifiers(), event->button() == Qt::RightButton);
}

void zelk_IG_CanvasView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  // A move event names no single button, so the set of held buttons tells a drag from a hover.
  if (event->buttons() & Qt::LeftButton)
    m_canvas->MouseDrag(p.x(), p.y(), event->modifiers());
  else
    m_canvas->MouseMove(p.x(), p.y(), event->modifiers());
}

void zelk_IG_CanvasView::mouseReleaseEvent(QMouseEvent* event) {
  // A right press reaches MouseDown but its release stops here, so the canvas must not wait for a
  // MouseUp after it.
  if (event->button() != Qt::LeftButton) return;
  const QPoint p = event->position().toPoint();
  m_canvas->MouseUp(p.x(), p.y(), event->modifiers());
}

void zelk_IG_CanvasView::enterEvent(QEnterEvent*) { m_canvas->MouseEnter(); }

void zelk_IG_CanvasView::leaveEvent(QEvent*) { m_canvas->MouseExit(); }

void zelk_IG_CanvasView::keyPressEvent(QKeyEvent* event) {
  // Keys the canvas declines go to the base class, which may scroll with them.
  if (!m_canvas->KeyPressed(event->text(), event->key(), event->modifiers())) QAbstractScrollArea::keyPressEvent(event);
}

void zelk_IG_CanvasView::contextMenuEvent(QContextMenuEvent* event) {
  const bool atPointer = event->reason() == QContextMenuEvent::Mouse;
  std::vector<zelk_IG_ContextualMenuItem> items;
  // A menu opened from the keyboard has no pointer position, and -1, -1 tells the canvas so.
  if (!m_canvas->ConstructContextualMenu(items, atPointer ? event->pos().x() : -1, atPointer ? event->pos().y() : -1) ||
      items.empty()) {
    event->ignore();
    return;
  }
  QMenu menu(this);
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].IsSeparator()) {
      menu.addSeparator();
      continue;
    }
    QAction* action = menu.addAction(items[i].text);
    action->setEnabled(items[i].enabled);
    // The index counts separators too: in item, separator, item the last carries 2, which matches
    // its place in items.
    action->setData(qulonglong(i));
  }
  QAction* chosen = menu.exec(event->globalPos());
  // Null when the menu is closed without a choice.
  if (!chosen) return;
  // The keys held when the item is chosen count, not those of the click.
  m_canvas->ContextualMenuAction(items[size_t(chosen->data().toULongLong())],
                                 QGuiApplication::queryKeyboardModifiers());
}

bool zelk_IG_CanvasView::DoPrint() {
  QPrinter printer;
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) return false;
  // The dialog stores the chosen settings in this printer object, so the same one is passed on.
  return m_canvas->DoPrint(printer);
}
