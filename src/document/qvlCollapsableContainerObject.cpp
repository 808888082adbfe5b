/*
 * Sizes, draws and hit-tests a box whose header lines stay visible while its rows show only when
 * it is expanded. Row changes and SetExpanded lead to UpdateBoxSize, which sets the height at once
 * but only marks the width stale; EnsureWidth measures it when the right edge is next needed.
 * Drawing, hot spots and the selection boundary all place rows from pFirstContainedItemVPos, so it
 * must be current before any of them runs. Row texts, widths and picked marks come from the base
 * class.
 */
#include "qvlCollapsableContainerObject.h"

#include "qvlGlobals.h"
#include "qvlStudentObject.h"

#include "TextUtil.h"
#include "zelk_IG_ObjectUndoInfo.h"
#include "zelk_XML.h"

#include <QFontMetricsF>
#include <QPainter>

using namespace qvlGlobals;

// The rows count only while they are shown: with header lines of 80 and 120 and a widest row of
// 150, the result is 150 expanded and 120 collapsed. Without a measurer it is 0.
qint64 qvlCollapsableContainerObject::GetLongestObjectTextPixelWidth() const {
  qvlTextMeasurer* m = TestPicture();
  if (!m) return 0;
  const quint32 lines = CountMainDisplayTextLines();
  // A different number of lines drops all remembered widths, so no entry can be taken for that of
  // another line.
  if (m_headerWidths.size() != lines) m_headerWidths.assign(lines, HeaderWidth{});
  qint64 widest = 0;
  for (quint32 line = 1; line <= lines; ++line) {
    // A header line is measured again only when its text or the fonts
    // changed: most boxes' second line never does.
    HeaderWidth& known = m_headerWidths[line - 1];
    const QString text = GetMainDisplayText(line);
    if (known.generation != MeasureGeneration() || known.size != pDisplayNameFontSize || known.text != text ||
        known.font != pDisplayNameFont) {
      known.width = qint64(m->TextWidth(pDisplayNameFont, pDisplayNameFontSize, text));
      known.text = text;
      known.font = pDisplayNameFont;
      known.size = pDisplayNameFontSize;
      known.generation = MeasureGeneration();
    }
    widest = std::max(widest, known.width);
  }
  if (pExpanded) widest = std::max(widest, WidestRow());
  return widest;
}

void qvlCollapsableContainerObject::EnsureWidth() const {
  if (!m_widthStale) return;
  // The mark is cleared before measuring, so a call to Right() made on the way returns at once
  // instead of coming back here.
  m_widthStale = false;
  if (!TestPicture()) return;
  auto* self = const_cast<qvlCollapsableContainerObject*>(this);
  // With pLeft 100, a widest text of 150 and an expander of 10, the right edge lands at 276.
  self->pRight = pLeft + GetLongestObjectTextPixelWidth() + pExpanderSize + 16;
}

void qvlCollapsableContainerObject::UpdateBoxSize() {
  qvlTextMeasurer* m = TestPicture();
  if (!m) return;
  // The width waits until someone asks for it: a fill of many rows measures
  // the header once instead of once a row.
  m_widthStale = true;
  const qint64 th = qint64(m->TextHeight(pDisplayNameFont, pDisplayNameFontSize));
  // The first line takes th and each further line th + 3: two lines of 14 give 14 + 17 = 31. With
  // rows 12 high, the first row's baseline is then 31 + 7 + 12 = 50 below the top.
  const qint64 h = th + (th + 3) * (qint64(CountMainDisplayTextLines()) - 1);
  qint64 itemH = 0;
  if (pExpanded) {
    itemH = qint64(m->TextHeight(pOtherInfoFont, pOtherInfoFontSize));
    pFirstContainedItemVPos = h + 7 + itemH;
  } else {
    pFirstContainedItemVPos = 0;
  }
  // In a collapsed box itemH is 0, so the rows add nothing. With h = 31 and five rows of 12 the
  // box is 31 + 60 + 12 = 103 high when expanded and 43 when collapsed.
  pBottom = pTop + h + CountContainedObjects() * itemH + 12;
}

// The base class goes first: it refreshes the row texts and widths from which the stale width will
// later be measured.
void qvlCollapsableContainerObject::UpdateDimensions() {
  qvlContainerObject::UpdateDimensions();
  UpdateBoxSize();
}

void qvlCollapsableContainerObject::UpdateAfterRowChange() { UpdateBoxSize(); }

// This runs the full update, so the rows are also read again from their objects and sorted if
// needed, not merely shown or hidden.
void qvlCollapsableContainerObject::SetExpanded(bool expanded) {
  pExpanded = expanded;
  UpdateDimensions();
}

bool qvlCollapsableContainerObject::IsHotSpotContainedItem(qint64 index) const {
  return index > 1 && GetHotSpotInfo(quint32(index)).SpotType == kRowSpot;
}

// The expander sits near the top right corner, and row spots lie on the middle of the box at their
// row's baseline: index 2 is the first row, index 4 is two spacings lower. An index out of range
// gives an empty info. Reading Right() may trigger the pending width measurement.
zelk_IG_Object::sHotSpotInfo qvlCollapsableContainerObject::GetHotSpotInfo(quint32 index) const {
  if (index == 1) return {double(Right() - pExpanderSize - 3), double(pTop + pExpanderSize + 3), kExpanderSpot, 0};
  if (index >= 2 && index <= CountHotSpots())
    return {
        double(pLeft) + double(Right() - pLeft) / 2.0,
        double(pTop + pFirstContainedItemVPos + ObjectInternalPositions::ContainedItemSpacing() * (qint64(index) - 2)),
        kRowSpot, 0};
  return {};
}

bool qvlCollapsableContainerObject::ShouldHotSpotDraw(quint32 index, bool, bool, bool flag3) const {
  if (index == 1) return true;
  return !flag3 && index <= CountHotSpots() && pExpanded;
}

// Only the expander reacts; a click on a row spot changes nothing here and gives no undo step. The
// box must be owned by a shared_ptr, because the undo object takes shared_from_this().
std::shared_ptr<zelk_IG_ObjectUndoInfo> qvlCollapsableContainerObject::DoHotSpotClicked(
    qint64 index, const zelk_IG_ObjectHierarchyInfo* where) {
  if (index != 1) return nullptr;
  std::optional<zelk_IG_ObjectHierarchyInfo> place;
  if (where) place = *where;
  // The undo object is made before the toggle, because the state to return to is the one before
  // it.
  auto undo = std::make_shared<zelk_IG_ObjectUndoObject>(zelk_UndoObjectCore::kChange, shared_from_this(), place);
  auto info = std::make_shared<zelk_IG_ObjectUndoInfo>(undo, zelk_IG_ObjectUndoInfo::kAppend,
                                                       QStringLiteral("Toggle Expanded"));
  ToggleExpanded();
  return info;
}

// This is the formula of GetHotSpotInfo, with row n at hot spot n + 1. An object listed twice
// answers for its first row.
qint64 qvlCollapsableContainerObject::ContainedItemYPos(const zelk_IG_ObjectInterface* object) const {
  const qint64 n = PositionOf(object);
  if (n == 0) return -1;
  return pTop + pFirstContainedItemVPos + ObjectInternalPositions::ContainedItemSpacing() * (n - 1);
}

// The row where the drag ends decides for the whole range, in either direction: from hot spot 3 to
// 6, rows 2 to 5 are all picked if row 5 is, and all cleared if it is not. An end outside the rows
// counts as not picked.
void qvlCollapsableContainerObject::DragSelect(qint64 fromHotSpot, qint64 toHotSpot) {
  const qint64 a = fromHotSpot - 1;
  const qint64 b = toHotSpot - 1;
  if (a < 1 || a > CountContainedObjects() || fromHotSpot == toHotSpot) return;
  // Read before the loop, which may change this very row.
  const bool select = IsObjectSelected(b);
  for (qint64 n = std::min(a, b); n <= std::max(a, b); ++n) {
    if (select)
      AddObjectNumToSelection(n);
    else
      RemoveObjectNumFromSelection(n);
  }
}

QRgb qvlCollapsableContainerObject::GetInternalSelectionColor(int) const { return 0xFFFFFF; }

// Left and right come from the box, so each picked row only stretches the boundary up or down;
// kUnset leaves the sides alone.
zelk_IG_Boundary qvlCollapsableContainerObject::GetSelectedObjectsBoundary() const {
  zelk_IG_Boundary b;
  b.SetLeft(pLeft);
  b.SetRight(Right());
  const qint64 spacing = ObjectInternalPositions::ContainedItemSpacing();
  const qint64 height = ObjectInternalPositions::ContainedItemHeight();
  for (qint64 n : SelectedPositions()) {
    const qint64 baseline = pTop + pFirstContainedItemVPos + spacing * (n - 1);
    // With pTop 100, a first row offset of 50, spacing 12 and item height 10, row 3 has its
    // baseline at 174 and covers 164 to 176. Draw fills the same band for a picked row.
    b.AddUnion(zelk_IG_Boundary::kUnset, baseline - height, zelk_IG_Boundary::kUnset, baseline - height + spacing);
  }
  return b;
}

QString qvlCollapsableContainerObject::GetTextForContainedObject(const qvlObject* object, const QString& listed) const {
  return object ? listed : QString();
}

// Any value besides 1 and 2 gets the third colour, including the 0 that Draw passes for a row that
// is not a student.
QRgb qvlCollapsableContainerObject::TextColorForGender(int gender) const {
  switch (gender) {
    case 1: return GetMaleTextColor();
    case 2: return GetFemaleTextColor();
    default: return GetOtherGenderTextColor();
  }
}

void qvlCollapsableContainerObject::Draw(QPainter& g, const zelk_IG_Boundary* clip, double, qint64 offsetX,
                                         qint64 offsetY) {
  qvlTextMeasurer* m = TestPicture();
  if (!m) return;
  const double th = m->TextHeight(pDisplayNameFont, pDisplayNameFontSize);
  const qint64 n = qint64(CountMainDisplayTextLines());
  const double headerBottom = double(pTop) + th + double(n - 1) * (th + 3) + 5;
  const QRectF box(double(pLeft + offsetX), double(pTop + offsetY), double(Width()), double(Height()));
  const double hb = headerBottom + double(offsetY);

  g.save();
  // 1. The body, or the whole box in header colour when collapsed.
  g.setPen(QPen(QColor(pBackgroundColor), 1));
  g.setBrush(QColor(pExpanded ? GetFillColor() : GetHeaderColor()));
  g.drawRoundedRect(box, 5, 5);
  // 2. The header band.
  g.save();
  // The whole rounded box is drawn again but clipped to the band, which keeps the upper corners
  // round and the lower edge straight. Intersecting respects a clip the caller has already set.
  g.setClipRect(QRectF(box.left(), box.top(), box.width(), hb - box.top()), Qt::IntersectClip);
  g.setBrush(QColor(GetHeaderColor()));
  g.drawRoundedRect(box, 5, 5);
  // Lifts the band's clip, which would otherwise cut off the rows and the divider.
  g.restore();
  // 3. The divider.
  if (pExpanded) {
    g.setPen(QPen(QColor(GetDividerColor()), 1));
    g.drawLine(QPointF(box.left(), hb), QPointF(box.right(), hb));
  }
  // 4. The header lines.
  g.setFont(qvlMakeFont(pDisplayNameFont, pDisplayNameFontSize));
  g.setPen(QColor(GetLabelColor()));
  for (qint64 k = 1; k <= n; ++k)
    g.drawText(QPointF(box.left() + 5, box.top() + th + double(k - 1) * (th + 3)), GetMainDisplayText(quint32(k)));
  // 5. The rows; only those inside the clip area are drawn.
  if (pExpanded) {
    const double ith = m->TextHeight(pOtherInfoFont, pOtherInfoFontSize);
    const qint64 spacing = ObjectInternalPositions::ContainedItemSpacing();
    const qint64 itemHeight = ObjectInternalPositions::ContainedItemHeight();
    const QFont rowFont = qvlMakeFont(pOtherInfoFont, pOtherInfoFontSize);
    g.setFont(rowFont);
    // Laid-out text is drawn from its top, plain text from its baseline.
    const double ascent = QFontMetricsF(rowFont).ascent();
    qint64 i = 0;
    m_rows.for_each([&](const Row& r) {
      // Skipped rows are counted too, since the baseline of each row follows from its number.
      ++i;
      const double baseline = hb + 2 + double(i) * ith;
      // The clip is in document coordinates, so the offset is added before comparing. One row
      // height of slack on both sides keeps rows that are partly inside; a null or empty clip
      // draws all rows.
      if (clip && !clip->IsEmpty() &&
          (baseline - ith > double(clip->GetBottom() + offsetY) || baseline + ith < double(clip->GetTop() + offsetY)))
        return;
      // The highlight is filled before the text, which would otherwise be covered.
      if (r.picked) {
        const qint64 spotY = pTop + pFirstContainedItemVPos + spacing * (i - 1);
        g.fillRect(QRectF(box.left() + 2, double(spotY - itemHeight + offsetY), box.width() - 4, double(spacing)),
                   QColor(GetInternalSelectionColor(0)));
      }
      const auto* student = dynamic_cast<const qvlStudentObject*>(r.object.get());
      g.setPen(QColor(TextColorForGender(student ? student->GetGender() : 0)));
      // Laying text out is most of painting a row: a row keeps its layout
      // until its text changes (the painter lays it out again for another
      // font).
      const QString text = GetTextForContainedObject(r.object.get(), r.text);
      if (r.laidOut.text() != text) {
        r.laidOut = QStaticText(text);
        // Without this Qt would guess the format, and a text that looks like markup could be drawn
        // as rich text.
        r.laidOut.setTextFormat(Qt::PlainText);
      }
      g.drawStaticText(QPointF(box.left() + 5, baseline - ascent), r.laidOut);
    });
  }
  g.restore();
}

// The source's width is settled before the base class copies, because the stale mark itself is not
// copied and the copy could be left with an outdated right edge. The remembered header widths are
// not copied either; they are measured again on demand.
void qvlCollapsableContainerObject::CopyFrom(const zelk_CopyableObject& source) {
  if (auto* s = dynamic_cast<const qvlCollapsableContainerObject*>(&source)) s->EnsureWidth();
  qvlContainerObject::CopyFrom(source);
  if (auto* s = dynamic_cast<const qvlCollapsableContainerObject*>(&source)) {
    pExpanded = s->pExpanded;
    pFirstContainedItemVPos = s->pFirstContainedItemVPos;
  }
}

void qvlCollapsableContainerObject::PopulateXMLElement(pugi::xml_node element, pugi::xml_document* doc) const {
  qvlContainerObject::PopulateXMLElement(element, doc);
  zelk_XML::AppendNiceTextElement(element, "Expanded", pExpanded ? QStringLiteral("YES") : QStringLiteral("NO"));
}

// Only the first letter counts, in either case, and a missing element means collapsed. The flag is
// read before the base class adds the rows, because each added row updates the box size, which
// depends on it.
void qvlCollapsableContainerObject::BuildFromXML(pugi::xml_node element) {
  pExpanded = zelk_XML::ExtractTextFromFirstMatch(element, "Expanded").left(1).toUpper() == QLatin1String("Y");
  qvlContainerObject::BuildFromXML(element);
}
