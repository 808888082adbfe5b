/*
 * Lays out and paints the balance numbers as a legend above one bar per section, and writes that
 * picture to a PDF or PNG file. The legend's height depends on how its entries wrap at the given
 * width, and every row position follows from it. Bars share one scale taken from all sections, so
 * a partial repaint draws them just as a full one does. Saving runs the same painting code on a
 * page or image of the size the chart asks for, and replaces the target file only at the final
 * commit.
 */
#include "qvlBalanceChart.h"

#include "qvlSectionObject.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace qvlReports {

namespace {

// Colours that stay apart from each other, and from the frames, for the
// first values; later values go round the hue circle.
constexpr QRgb kPalette[] = {0x4E79A7, 0xF28E2B, 0x59A14F, 0xE15759, 0x76B7B2, 0xEDC948,
                             0xB07AA1, 0xFF9DA7, 0x9C755F, 0xBAB0AC, 0x1F77B4, 0x2CA02C};
constexpr QRgb kFrame = 0x808080;
constexpr QRgb kRoom = 0xEFEFEF;
constexpr QRgb kOver = 0xD62728;
constexpr QRgb kMark = 0x202020;

QString LegendText(const BalanceData& data, qsizetype i) {
  QString text = QStringLiteral("%1 (%2%), spread %3")
                     .arg(data.values[i])
                     .arg(data.PageShare(i) * 100.0, 0, 'f', 1)
                     .arg(data.Spread(i));
  if (BalanceData::IsUneven(data.Spread(i))) text += QStringLiteral(": uneven");
  return text;
}

}  // namespace

// The first 12 values use the palette. Later ones step the hue by 137 degrees, which keeps
// neighbours far apart: value 12 gets 12 * 137 % 360 = 204 and value 13 gets 341.
QColor BalanceChart::ValueColor(qsizetype i) {
  constexpr qsizetype n = qsizetype(std::size(kPalette));
  if (i >= 0 && i < n) return QColor(kPalette[i]);
  return QColor::fromHsv(int((i * 137) % 360), 150, 210);
}

// The entry width and the wrapping test here must stay the same as in PaintLegend; otherwise the
// legend takes more or fewer rows than were reserved and the first section row no longer starts
// right below it.
int BalanceChart::LegendHeight(int width) const {
  // The title line, then the legend entries flowed into rows.
  const QFontMetrics fm{QFont()};
  int rows = 1, x = kMargin;
  for (qsizetype i = 0; i < m_data.values.size(); ++i) {
    const int w = 16 + fm.horizontalAdvance(LegendText(m_data, i)) + 14;
    // The second condition keeps an entry wider than the chart on the row it starts, since
    // wrapping it would only leave an empty row behind.
    if (x + w > width - kMargin && x > kMargin) {
      ++rows;
      x = kMargin;
    }
    x += w;
  }
  // With two rows of entries this is 10 + 20 + 2 * 20 + 6 = 76.
  return kMargin + kLegendRowHeight + rows * kLegendRowHeight + 6;
}

int BalanceChart::RowsTop(int width) const { return LegendHeight(width); }

QSize BalanceChart::SizeFor(int width) const {
  // A page without sections still gets the height of one row.
  const int rows = std::max<int>(1, int(m_data.sections.size()));
  return {width, RowsTop(width) + rows * kRowHeight + kMargin};
}

double BalanceChart::Unit(int width) const {
  // One scale for every bar, so bars compare: the longest of the maximums
  // and the sizes fills the bar area.
  qint64 longest = 1;
  // Starting from 1 keeps the division below valid when there are no sections or all of them are
  // empty and unlimited.
  for (const BalanceSection& s : m_data.sections) longest = std::max({longest, s.maximum, s.students});
  // At width 900 the area is 900 - 160 - 80 - 20 = 640, so a longest value of 32 gives 20 pixels
  // per student. The floor of 40 keeps the scale positive at very small widths.
  const int area = std::max(40, width - kLabelWidth - kCountWidth - 2 * kMargin);
  return double(area) / double(longest);
}

void BalanceChart::PaintLegend(QPainter& g, int width) const {
  const QFontMetrics fm = g.fontMetrics();
  g.setPen(Qt::black);
  const QString title =
      m_data.sections.empty()
          ? QStringLiteral("No sections on this page.")
          : QStringLiteral("%1 by section; marks show the page-wide share of each value").arg(m_data.fieldLabel);
  g.drawText(QRect(kMargin, kMargin, width - 2 * kMargin, kLegendRowHeight), Qt::AlignLeft | Qt::AlignVCenter, title);
  int x = kMargin, y = kMargin + kLegendRowHeight;
  for (qsizetype i = 0; i < m_data.values.size(); ++i) {
    const QString text = LegendText(m_data, i);
    const int w = 16 + fm.horizontalAdvance(text) + 14;
    if (x + w > width - kMargin && x > kMargin) {
      x = kMargin;
      y += kLegendRowHeight;
    }
    g.fillRect(QRect(x, y + 4, 12, 12), ValueColor(i));
    g.setPen(QColor(kFrame));
    g.drawRect(QRect(x, y + 4, 12, 12));
    // A value spread unevenly over the sections is written in red.
    g.setPen(BalanceData::IsUneven(m_data.Spread(i)) ? QColor(kOver) : QColor(Qt::black));
    g.drawText(QRect(x + 16, y, w - 16, kLegendRowHeight), Qt::AlignLeft | Qt::AlignVCenter, text);
    x += w;
  }
}

// Paints back to front: room, stretches, overflow frame, marks, then the count. A section without
// a maximum has no room frame and is never over.
void BalanceChart::PaintRow(QPainter& g, int width, int top, const BalanceSection& s, double unit) const {
  const bool over = s.maximum > 0 && s.students > s.maximum;
  g.setPen(over ? QColor(kOver) : QColor(Qt::black));
  const QFontMetrics fm = g.fontMetrics();
  g.drawText(QRect(kMargin, top, kLabelWidth - 8, kRowHeight), Qt::AlignLeft | Qt::AlignVCenter,
             fm.elidedText(s.label, Qt::ElideRight, kLabelWidth - 8));
  const int left = kMargin + kLabelWidth;
  const int barTop = top + (kRowHeight - kBarHeight) / 2;
  // The room the section has: a light frame as long as its maximum.
  if (s.maximum > 0) {
    const QRectF room(left, barTop, s.maximum * unit, kBarHeight);
    g.fillRect(room, QColor(kRoom));
    g.setPen(QColor(kFrame));
    g.drawRect(room);
  }
  // The students, one stretch per value.
  double x = left;
  for (size_t i = 0; i < s.counts.size(); ++i) {
    if (s.counts[i] <= 0) continue;
    const double w = double(s.counts[i]) * unit;
    g.fillRect(QRectF(x, barTop, w, kBarHeight), ValueColor(qsizetype(i)));
    x += w;
  }
  // Drawn after the stretches so that it lies on top of them. With 25 students, a maximum of 20
  // and 20 pixels per student, it starts 400 pixels into the bar and is 100 wide.
  if (over) {
    g.setPen(QPen(QColor(kOver), 2));
    g.drawRect(QRectF(left + s.maximum * unit, barTop - 1, (s.students - s.maximum) * unit, kBarHeight + 2));
  }
  // Where the boundaries would lie if the section held the page's mix.
  if (s.students > 0 && m_data.values.size() > 1) {
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(kMark));
    double share = 0;
    // The last value gets no mark, as its boundary is the end of the bar. For shares 0.25 and
    // 0.75, a section of 20 students at 20 pixels each has its one mark at 0.25 * 20 * 20 = 100
    // pixels.
    for (qsizetype i = 0; i + 1 < m_data.values.size(); ++i) {
      share += m_data.PageShare(i);
      const double mx = left + share * double(s.students) * unit;
      QPainterPath tick;
      tick.moveTo(mx - 3.5, barTop - 5);
      tick.lineTo(mx + 3.5, barTop - 5);
      tick.lineTo(mx, barTop);
      tick.closeSubpath();
      g.drawPath(tick);
      g.fillRect(QRectF(mx - 0.5, barTop, 1, kBarHeight), QColor(kMark));
    }
    // Without this reset the frames drawn with drawRect in the next row would be filled with the
    // mark colour.
    g.setBrush(Qt::NoBrush);
  }
  g.setPen(over ? QColor(kOver) : QColor(Qt::black));
  const QString count =
      s.maximum > 0 ? QStringLiteral("%1/%2").arg(s.students).arg(s.maximum) : QStringLiteral("%1").arg(s.students);
  g.drawText(QRect(width - kMargin - kCountWidth, top, kCountWidth, kRowHeight), Qt::AlignRight | Qt::AlignVCenter,
             count);
}

void BalanceChart::Paint(QPainter& g, int width, const QRect& exposed) const {
  const int rowsTop = RowsTop(width);
  if (exposed.isNull() || exposed.top() < rowsTop) PaintLegend(g, width);
  const double unit = Unit(width);
  // Only the rows that meet the exposed band.
  size_t first = 0, last = m_data.sections.size();
  if (!exposed.isNull()) {
    // With rowsTop 76 and a band from 100 to 150, first is 24 / 24 = 1 and last is 74 / 24 + 1 =
    // 4, so rows 1 to 3 are painted. A band that starts inside the legend gives a negative
    // difference, which is raised to 0.
    first = size_t(std::max(0, (exposed.top() - rowsTop) / kRowHeight));
    last = std::min(last, size_t(std::max(0, (exposed.bottom() - rowsTop) / kRowHeight + 1)));
  }
  for (size_t i = first; i < last; ++i) PaintRow(g, width, rowsTop + int(i) * kRowHeight, m_data.sections[i], unit);
}

WriteResult SaveBalanceChart(const QString& path, const BalanceData& data, int width) {
  const auto failure = [&](const QString& why) {
    return WriteResult{
        false,
        QStringLiteral("The chart could not be saved to \"%1\": %2").arg(QFileInfo(path).absoluteFilePath(), why)};
  };
  // The chart holds a reference to data, not a copy, so data has to outlive it.
  const BalanceChart chart(data);
  const QSize size = chart.SizeFor(width);
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return failure(file.errorString());
  bool painted = false;
  if (path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
    QPdfWriter pdf(&file);
    pdf.setTitle(QStringLiteral("Balance"));
    pdf.setResolution(96);
    pdf.setPageSize(QPageSize(QSizeF(size), QPageSize::Point));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter g;
    if (g.begin(&pdf)) {
      // 96 dots per inch on a page measured in points: scale to fit.
      const double scale = double(pdf.width()) / double(size.width());
      g.scale(scale, scale);
      chart.Paint(g, width);
      // Ending the painter finishes the PDF, which has to happen before the file is flushed below.
      painted = g.end();
    }
  } else {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter g(&image);
    g.setRenderHint(QPainter::Antialiasing);
    chart.Paint(g, width);
    g.end();
    painted = image.save(&file, "PNG");
  }
  // A write cut short shows only at the flush; commit would not notice.
  if (!painted || !file.flush()) {
    // Dropping the unfinished write leaves a file already at path untouched.
    file.cancelWriting();
    return failure(file.errorString().isEmpty() ? QStringLiteral("the picture could not be made") : file.errorString());
  }
  // Only here does the new content take the place of the old file, so success is reported after it
  // and not before.
  if (!file.commit()) return failure(file.errorString());
  return {true, {}};
}

}  // namespace qvlReports
