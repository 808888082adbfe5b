#pragma once
// The widget that shows a canvas: it hands the canvas its size and scroll
// values, paints it, and repaints what the canvas asks for. All behaviour
// lives in the canvas.

#include <QAbstractScrollArea>

class zelk_IG_Canvas;

class zelk_IG_CanvasView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit zelk_IG_CanvasView(zelk_IG_Canvas* canvas, QWidget* parent = nullptr);
  zelk_IG_Canvas* Canvas() const { return m_canvas; }
  // Shows the system print dialog and prints the current page; false when
  // cancelled or nothing was printed.
  bool DoPrint();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void SyncScrollBars();

  zelk_IG_Canvas* m_canvas;
  bool m_syncing = false;
};
