/*
 * Gives document objects their shared behaviour: sizing from text, keeping to the page, copying,
 * saving and drawing. The top-left corner is the stored position, and UpdateDimensions derives the
 * other two edges from the main display text and the shared measurer. Saving goes from GetXML
 * through the virtual CreateXMLElement and PopulateXMLElement, so derived classes choose the
 * element name and add their own content. BuildFromXML reverses this and measures at the end.
 */
#include "qvlObject.h"

#include "qvlGlobals.h"
#include "qvlGroupObject.h"
#include "qvlStudentObject.h"

#include "TextUtil.h"
#include "zelk_DictionaryCopyable.h"
#include "zelk_XML.h"

#include <QPainter>

#include <algorithm>

qint64 qvlReadInteger(pugi::xml_node node, std::string_view path) {
  // The leading whole number, saturated: a file may hold any digits at all.
  return Text::ToInt64(zelk_XML::ExtractTextFromFirstMatch(node, path));
}

// Right and bottom are only ever raised here, so the rectangle is not inverted when Construct
// starts: with pRight at 0 and x at 40, pRight becomes 40.
void qvlObject::ConstructAtPosition(qint64 x, qint64 y) {
  pLeft = x;
  pTop = y;
  pRight = std::max(pRight, x);
  pBottom = std::max(pBottom, y);
  Construct();
}

void qvlObject::Initialize() {
  pOtherInfo = std::make_shared<TextDictionary>();
  // A copy receives its state from CopyFrom, and an object being read is measured at the end of
  // BuildFromXML, so measuring here would be wasted work in both cases.
  if (!m_constructingCopy && !m_measureAfterReading) UpdateDimensions();
}

QString qvlObject::GetMainDisplayText(quint32 line) const { return line == 1 ? QStringLiteral("Object") : QString(); }

// Without a measurer the old edges stay. Otherwise the box is the text plus 10 pixels each way,
// cut to whole pixels: a text width of 83.6 gives 93.6, so pRight is pLeft + 93.
void qvlObject::UpdateDimensions() {
  qvlTextMeasurer* m = qvlGlobals::TestPicture();
  if (!m) return;
  using namespace qvlGlobals;
  const double width = m->TextWidth(pDisplayNameFont, pDisplayNameFontSize, GetMainDisplayText(1));
  pRight = pLeft + qint64(width + 10);
  pBottom = pTop + qint64(m->TextHeight(pDisplayNameFont, pDisplayNameFontSize) + 10);
}

bool qvlObject::AcceptsStudentOrGroup(const zelk_IG_ObjectInterface* dropped) const {
  if (!dropped || dropped == this) return false;
  return dynamic_cast<const qvlStudentObject*>(dropped) || dynamic_cast<const qvlGroupObject*>(dropped);
}

// The remembered width counts only if both the text and the measuring generation match. With no
// measurer the answer is 0 and is not remembered, so a later call measures properly.
qint64 qvlObject::ListingTextWidth(const QString& text) const {
  if (m_listingGeneration == qvlGlobals::MeasureGeneration() && m_listingText == text) return m_listingWidth;
  qvlTextMeasurer* m = qvlGlobals::TestPicture();
  if (!m) return 0;
  m_listingWidth = qint64(m->TextWidth(qvlGlobals::pOtherInfoFont, qvlGlobals::pOtherInfoFontSize, text));
  m_listingText = text;
  m_listingGeneration = qvlGlobals::MeasureGeneration();
  return m_listingWidth;
}

// The move is made first and then corrected for each axis: a left edge at 3 moved by -10 lands on
// -7 and is brought back to 0. Right and bottom are then derived again from the corrected corner.
void qvlObject::Move(qint64 dx, qint64 dy) {
  zelk_IG_BasicFramedObjectCore::Move(dx, dy);
  if (pLeft < 0) {
    AlignLeftEdgeTo(0);
    UpdateDimensions();
  }
  if (pTop < 0) {
    AlignTopEdgeTo(0);
    UpdateDimensions();
  }
}

void qvlObject::CopyFrom(const zelk_CopyableObject& source) {
  zelk_IG_BasicFramedObjectCore::CopyFrom(source);
  // The dictionary is copied rather than shared, so later changes to one object's information do
  // not show up in the other. A null dictionary stays null.
  if (auto* s = dynamic_cast<const qvlObject*>(&source))
    pOtherInfo = s->pOtherInfo ? zelk_DictionaryCopyable::Copy(s->pOtherInfo.get()) : nullptr;
}

pugi::xml_node qvlObject::NewElementIn(pugi::xml_document* doc, const char* name) {
  return doc ? zelk_XML::NewElement(*doc, name) : pugi::xml_node();
}

pugi::xml_node qvlObject::CreateXMLElement(pugi::xml_document* doc) const { return NewElementIn(doc, "qvlObject"); }

// Without a document the created element is empty, and it is returned without being filled.
pugi::xml_node qvlObject::GetXML(pugi::xml_document* doc) const {
  pugi::xml_node element = CreateXMLElement(doc);
  if (element) PopulateXMLElement(element, doc);
  return element;
}

// Right and bottom are not written, because reading recomputes them from the content and the
// current fonts.
void qvlObject::PopulateXMLElement(pugi::xml_node element, pugi::xml_document*) const {
  zelk_XML::AppendNiceTextElement(element, "Left", Text::FromInt(pLeft));
  zelk_XML::AppendNiceTextElement(element, "Top", Text::FromInt(pTop));
  if (!pOtherInfo) return;
  pugi::xml_node infos = zelk_XML::AppendNiceElement(element, "OtherInfo");
  for (const auto& e : *pOtherInfo) {
    // An entry with a blank key or value is left out of the file, so it does not come back on
    // reading.
    if (Text::IsBlank(e.key) || Text::IsBlank(e.value)) continue;
    pugi::xml_node info = zelk_XML::AppendNiceElement(infos, "Info");
    zelk_XML::AppendNiceTextElement(info, "Name", e.key);
    zelk_XML::AppendNiceTextElement(info, "Value", e.value);
  }
}

void qvlObject::BuildFromXML(pugi::xml_node element) {
  // No real page is a billion pixels wide; a damaged file must not put an
  // object where its edges overflow.
  constexpr qint64 kFar = 1000000000;
  // The clamp works in both directions: 5000000000 in the file becomes 1000000000.
  pLeft = std::clamp(qvlReadInteger(element, "Left"), -kFar, kFar);
  pTop = std::clamp(qvlReadInteger(element, "Top"), -kFar, kFar);
  zelk_XML::ForEachMatch(element, "OtherInfo/Info", [this](pugi::xml_node info) {
    const QString name = Text::Trim(zelk_XML::ExtractTextFromFirstMatch(info, "Name"));
    if (name.isEmpty()) return;
    if (!pOtherInfo) pOtherInfo = std::make_shared<TextDictionary>();
    pOtherInfo->Set(name, zelk_XML::ExtractTextFromFirstMatch(info, "Value"));
  });
  UpdateDimensions();
}

void qvlObject::DrawRoundedBox(QPainter& g, QRgb fill, QRgb frame, double zoom, qint64 offsetX, qint64 offsetY) const {
  Q_UNUSED(zoom);  // document objects are drawn at zoom 1
  const QRectF r(double(pLeft + offsetX), double(pTop + offsetY), double(Width()), double(Height()));
  g.save();
  g.setPen(Qt::NoPen);
  g.setBrush(QColor(fill));
  g.drawRoundedRect(r, 5, 5);
  g.setPen(QPen(QColor(frame), 1));
  g.setBrush(Qt::NoBrush);
  // A one-pixel pen is centred on its path, so moving the path in by half a pixel keeps the whole
  // line inside the box.
  g.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
  g.restore();
}

void qvlObject::Draw(QPainter& g, const zelk_IG_Boundary*, double zoom, qint64 offsetX, qint64 offsetY) {
  using namespace qvlGlobals;
  DrawRoundedBox(g, GetFillColor(), GetBorderColor(), zoom, offsetX, offsetY);
  qvlTextMeasurer* m = TestPicture();
  const double textHeight = m ? m->TextHeight(pDisplayNameFont, pDisplayNameFontSize) : 0;
  g.save();
  g.setFont(qvlMakeFont(pDisplayNameFont, pDisplayNameFontSize));
  g.setPen(QColor(GetLabelColor()));
  // QPainter takes this point as the text's baseline, not its top, hence the added text height.
  g.drawText(QPointF(double(pLeft + 5 + offsetX), double(pTop + offsetY) + textHeight), GetMainDisplayText(1));
  g.restore();
}

void qvlObject::DrawHighlight(QPainter& g, const zelk_IG_Boundary*, QRgb colour, int highlightKind, bool, bool, double,
                              qint64 offsetX, qint64 offsetY) {
  g.save();
  QPen pen{QColor(colour)};
  pen.setWidth(highlightKind == -1 ? 5 : 3);
  g.setPen(pen);
  g.setBrush(Qt::NoBrush);
  // An outlined QRect is drawn one pixel wider and taller than its size; the -1 puts the pen's
  // centre on the box's last column and row.
  g.drawRect(QRect(int(pLeft + offsetX), int(pTop + offsetY), int(Width()), int(Height())).adjusted(0, 0, -1, -1));
  g.restore();
}

void qvlObject::DrawToHitTest(QPainter& g, const zelk_IG_Boundary*, double, qint64 offsetX, qint64 offsetY) {
  // The rounded box as three plain rectangles with its corners cut: exact
  // colours, and far cheaper than filling a path when thousands of students
  // go into the hit maps.
  const QRect r(int(pLeft + offsetX), int(pTop + offsetY), int(Width()), int(Height()));
  // The caller passes the hit colour through the painter's current pen.
  const QColor c = g.pen().color();
  constexpr int kCorner = 3;  // where a 5-pixel arc leaves the box's edge
  // A box of 6 pixels or less in either direction would have nothing left after cutting 3 from
  // both sides, so it is filled whole.
  if (r.width() <= 2 * kCorner || r.height() <= 2 * kCorner) {
    g.fillRect(r, c);
    return;
  }
  // The three fills overlap to form one shape. On a 20 by 20 box they cover columns 3 to 16, rows
  // 3 to 16 and all but the outermost ring, which leaves five pixels uncovered at each corner.
  g.fillRect(r.adjusted(kCorner, 0, -kCorner, 0), c);
  g.fillRect(r.adjusted(0, kCorner, 0, -kCorner), c);
  g.fillRect(r.adjusted(1, 1, -1, -1), c);
}
