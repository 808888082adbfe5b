#pragma once
// Drawing the balance numbers: a legend with each value's colour and its
// share of the page, then one horizontal stacked bar per section (one
// colour per value, the same in every bar), drawn inside a frame as long as
// the section's maximum, with a mark where each value's page-wide share
// would put the boundary, so an imbalance is seen rather than read. Also
// saved as PNG or PDF.

#include "qvlBalance.h"
#include "qvlReportFile.h"

#include <QColor>
#include <QRect>
#include <QSize>

class QPainter;

namespace qvlReports {

class BalanceChart {
 public:
  static constexpr int kMargin = 10;
  static constexpr int kRowHeight = 24;
  static constexpr int kBarHeight = 14;
  static constexpr int kLabelWidth = 160;
  static constexpr int kCountWidth = 80;
  static constexpr int kLegendRowHeight = 20;

  explicit BalanceChart(const BalanceData& data) : m_data(data) {}

  // The colour of the value at position i of BalanceData::values.
  static QColor ValueColor(qsizetype i);

  // The size the chart needs at a width.
  QSize SizeFor(int width) const;
  // The top of the first section row at a width (below the legend).
  int RowsTop(int width) const;
  // Paints the chart at a width; only what meets exposed (all when null).
  void Paint(QPainter& g, int width, const QRect& exposed = QRect()) const;

 private:
  int LegendHeight(int width) const;
  void PaintLegend(QPainter& g, int width) const;
  void PaintRow(QPainter& g, int width, int top, const BalanceSection& section, double unit) const;
  double Unit(int width) const;

  const BalanceData& m_data;
};

// Writes the chart to path: a PDF for a name ending in ".pdf", else a PNG;
// through a safe write, so a failure leaves any old file as it was.
WriteResult SaveBalanceChart(const QString& path, const BalanceData& data, int width = 900);

}  // namespace qvlReports
