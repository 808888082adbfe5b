/*
 * Gives canvas objects their shared construction, copying, resizing and screen placement, working
 * through virtual edge getters and setters that subclasses supply. Each construction form runs
 * Construct first, then applies its own position, edges or XML, so defaults cannot overwrite them.
 * Dragging a handle ends in the same edge setters.
 */
#include "zelk_IG_Object.h"

#include "zelk_IG_ObjectUndoInfo.h"
#include "zelk_XML.h"

#include "TextUtil.h"

#include <algorithm>

void zelk_IG_Object::Construct() {
  Initialize();
  SetDefaults();
}

void zelk_IG_Object::ConstructAt(qint64 x, qint64 y) {
  Construct();
  SetupFromMouseDown(x, y);
  // The object stays marked as in creation until FinishCreation is called.
  StartCreation();
}

void zelk_IG_Object::ConstructFromEdges(qint64 left, qint64 top, qint64 right, qint64 bottom) {
  Construct();
  SetupFromEdges(left, top, right, bottom);
}

void zelk_IG_Object::ConstructFromXML(pugi::xml_node element) {
  Construct();
  BuildFromXML(element);
}

std::shared_ptr<zelk_CopyableObject> zelk_IG_Object::Copy() const { return CopyAs<zelk_IG_Object>(); }

void zelk_IG_Object::CopyFrom(const zelk_CopyableObject& source) {
  // Only the label is carried over; drop mode, creation flag and mouse offset keep the values the
  // copy was constructed with. A source of another type changes nothing.
  if (auto* s = dynamic_cast<const zelk_IG_Object*>(&source)) pLabel = s->pLabel;
}

zelk_IG_Boundary zelk_IG_Object::GetRefreshBoundary(const zelk_IG_Boundary*) const {
  return {Left(), Top(), Right(), Bottom()};
}

pugi::xml_node zelk_IG_Object::GetXML(pugi::xml_document* doc) const {
  if (!doc) return {};
  pugi::xml_node element = zelk_XML::NewElement(*doc, "zelk_IG_Object");
  zelk_XML::AppendNiceTextElement(element, "Label", pLabel);
  zelk_XML::AppendNiceTextElement(element, "Left", Text::FromInt(Left()));
  zelk_XML::AppendNiceTextElement(element, "Top", Text::FromInt(Top()));
  zelk_XML::AppendNiceTextElement(element, "Right", Text::FromInt(Right()));
  zelk_XML::AppendNiceTextElement(element, "Bottom", Text::FromInt(Bottom()));
  return element;
}

void zelk_IG_Object::Move(qint64 dx, qint64 dy) {
  // Moving goes through the centre changers, which do nothing here, so a subclass has to override
  // them to be movable.
  ChangeCenterX(double(dx));
  ChangeCenterY(double(dy));
}

bool zelk_IG_Object::WillAcceptDroppedObject(const zelk_IG_ObjectInterface*) const {
  return pAcceptDropMode == kAcceptAnyDrop;
}

std::shared_ptr<zelk_IG_ObjectUndoInfo> zelk_IG_Object::DoHotSpotClicked(qint64, const zelk_IG_ObjectHierarchyInfo*) {
  return nullptr;
}

QString zelk_IG_Object::GetHotSpotActionName(quint32 index) const {
  return GetHotSpotInfo(index).SpotType == -1 ? QStringLiteral("Resize") : QStringLiteral("Change");
}

zelk_IG_Object::sHotSpotInfo zelk_IG_Object::GetHotSpotInfo(quint32 index) const {
  const double left = double(Left()), top = double(Top()), right = double(Right()), bottom = double(Bottom());
  // Width counts both edge pixels, so left 10 and right 19 give width 10 and a middle of 15.
  const double midX = left + double(Width()) / 2.0;
  const double midY = top + double(Height()) / 2.0;
  // The index order differs from the handle codes, which run clockwise from -1 at the top left to
  // -8 at the left. MoveHotSpot goes by the code, so the two switches must agree.
  switch (index) {
    case 1: return {left, top, -1, -1};
    case 2: return {midX, top, -1, -2};
    case 3: return {left, midY, -1, -8};
    case 4: return {left, bottom, -1, -7};
    case 5: return {midX, bottom, -1, -6};
    case 6: return {right, midY, -1, -4};
    case 7: return {right, top, -1, -3};
    case 8: return {right, bottom, -1, -5};
    default: return {};
  }
}

void zelk_IG_Object::MoveHotSpot(quint32 index, qint64 x, qint64 y) {
  if (index < 1 || index > CountHotSpots()) return;
  // Subtracting the stored offset keeps the grabbed point under the mouse: with offset 3, x = 103
  // puts the edge at 100.
  const qint64 nx = x - pHotSpotMouseDownOffset.X;
  const qint64 ny = y - pHotSpotMouseDownOffset.Y;
  const sHotSpotInfo info = GetHotSpotInfo(index);
  // Only resize handles, type -1, move edges here; a subclass with other spot types must handle
  // those itself.
  if (info.SpotType != -1) return;
  switch (info.Handle) {
    case -1: SetTop(ny); SetLeft(nx); break;
    case -2: SetTop(ny); break;
    case -3: SetTop(ny); SetRight(nx); break;
    case -4: SetRight(nx); break;
    case -5: SetBottom(ny); SetRight(nx); break;
    case -6: SetBottom(ny); break;
    case -7: SetBottom(ny); SetLeft(nx); break;
    case -8: SetLeft(nx); break;
    default: break;
  }
}

bool zelk_IG_Object::ShouldHotSpotDraw(quint32 index, bool, bool, bool) const {
  return index >= 1 && index <= CountHotSpots();
}

void zelk_IG_Object::SetupFromEdges(qint64 left, qint64 top, qint64 right, qint64 bottom) {
  SetRight(right);
  SetBottom(bottom);
  SetLeft(left);
  SetTop(top);
}

void zelk_IG_Object::SetupFromMouseDown(qint64 x, qint64 y) {
  // Both edges of each axis meet at the mouse point, so the object starts one pixel wide and high,
  // given setters that store the value.
  SetRight(x);
  SetLeft(x);
  SetBottom(y);
  SetTop(y);
}

QRect zelk_IG_Object::ScreenRect(double zoom, qint64 offsetX, qint64 offsetY) const {
  // Saturated: a far-away object must not overflow the conversion.
  const auto scale = [zoom](qint64 v) {
    // The limit of 1e9 also leaves room for a position plus a size, at most 2e9, within int. The
    // cast truncates: 3 at zoom 0.5 becomes 1.
    return static_cast<int>(std::clamp(static_cast<double>(v) * zoom, -1e9, 1e9));
  };
  return QRect(scale(Left()) + int(offsetX), scale(Top()) + int(offsetY), scale(Width()), scale(Height()));
}
