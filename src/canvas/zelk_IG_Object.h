#pragma once
// The root of every canvas object. It implements the copy protocol and the two
// canvas interfaces with do-nothing defaults that subclasses override.
//
// Construction runs in two steps because C++ constructors cannot reach
// subclass overrides: the C++ constructor only stores values, then one of
// the Construct* calls runs the object's own Initialize and SetDefaults (and
// whatever the chosen construction adds). Use New<T>(...) to do both; objects
// always live in shared_ptr.

#include "zelk_CopyableObject.h"
#include "zelk_IG_HotSpotOwnerInterface.h"
#include "zelk_IG_ObjectInterface.h"
#include "zelk_IG_Structures.h"

#include <QRect>

#include <memory>

class zelk_IG_Object : public zelk_CopyableObject,
                       public zelk_IG_ObjectInterface,
                       public zelk_IG_HotSpotOwnerInterface,
                       public std::enable_shared_from_this<zelk_IG_Object> {
 public:
  using sHotSpotInfo = zelk_IG_HotSpotInfo;

  // Drop mode meaning "accepts any dropped object".
  static constexpr int kAcceptAnyDrop = -2;

  zelk_IG_Object() = default;
  ~zelk_IG_Object() override = default;
  zelk_IG_Object(const zelk_IG_Object&) = delete;
  zelk_IG_Object& operator=(const zelk_IG_Object&) = delete;

  template <class T, class... Args>
  static std::shared_ptr<T> New(Args&&... args) {
    auto object = std::make_shared<T>(std::forward<Args>(args)...);
    object->Construct();
    return object;
  }

  // The construction forms; each starts with Initialize() then SetDefaults().
  void Construct();
  void ConstructAt(qint64 x, qint64 y);  // interactive creation by mouse-down
  void ConstructFromEdges(qint64 left, qint64 top, qint64 right, qint64 bottom);
  void ConstructFromXML(pugi::xml_node element);

  // zelk_CopyableObject
  std::shared_ptr<zelk_CopyableObject> Copy() const override;
  void CopyFrom(const zelk_CopyableObject& source) override;

  // zelk_IG_ObjectInterface
  void AlignBottomEdgeTo(qint64) override {}
  void AlignLeftEdgeTo(qint64) override {}
  void AlignRightEdgeTo(qint64) override {}
  void AlignTopEdgeTo(qint64) override {}
  qint64 Bottom() const override { return 0; }
  void Draw(QPainter&, const zelk_IG_Boundary*, double, qint64, qint64) override {}
  void DrawHighlight(QPainter&, const zelk_IG_Boundary*, QRgb, int, bool, bool, double, qint64, qint64) override {}
  void DrawToHitTest(QPainter&, const zelk_IG_Boundary*, double, qint64, qint64) override {}
  void FinishCreation() override { pCreationInProgress = false; }
  int GetAcceptDropMode() const override { return pAcceptDropMode; }
  QString GetLabel() const override { return pLabel; }
  zelk_IG_Boundary GetRefreshBoundary(const zelk_IG_Boundary* boundary) const override;
  QString GetTypeName() const override { return QStringLiteral("Object"); }
  pugi::xml_node GetXML(pugi::xml_document* doc) const override;
  qint64 Height() const override { return Bottom() - Top() + 1; }
  qint64 Left() const override { return 0; }
  void Move(qint64 dx, qint64 dy) override;
  void Rebuild() override {}
  qint64 Right() const override { return 0; }
  void SetBottom(qint64) override {}
  void SetLabel(const QString& label) override { pLabel = label; }
  void SetLeft(qint64) override {}
  void SetRight(qint64) override {}
  void SetTop(qint64) override {}
  void StartCreation() override { pCreationInProgress = true; }
  qint64 Top() const override { return 0; }
  qint64 Width() const override { return Right() - Left() + 1; }
  bool WillAcceptDroppedObject(const zelk_IG_ObjectInterface* dropped) const override;

  // zelk_IG_HotSpotOwnerInterface: by default the eight resize handles.
  quint32 CountHotSpots() const override { return 8; }
  std::shared_ptr<zelk_IG_ObjectUndoInfo> DoHotSpotClicked(qint64 index,
                                                           const zelk_IG_ObjectHierarchyInfo* where) override;
  QString GetHotSpotActionName(quint32 index) const override;
  sHotSpotInfo GetHotSpotInfo(quint32 index) const override;
  quint32 GetMouseDownCreationHotSpotIndex() const override { return 8; }
  void MoveHotSpot(quint32 index, qint64 x, qint64 y) override;
  void SetHotSpotMouseDownOffsets(qint64 dx, qint64 dy) override { pHotSpotMouseDownOffset = {dx, dy}; }
  bool ShouldHotSpotDraw(quint32 index, bool isSelected, bool flag2, bool flag3) const override;

  // Further operations every object has.
  virtual void BuildFromXML(pugi::xml_node) {}
  virtual double CenterX() const { return 0; }
  virtual double CenterY() const { return 0; }
  virtual void ChangeCenterX(double) {}
  virtual void ChangeCenterY(double) {}
  virtual void ChangeHeight(double) {}
  virtual void ChangeWidth(double) {}
  virtual bool Contains(qint64, qint64) const { return false; }  // hit testing paints instead
  bool CreationInProgress() const { return pCreationInProgress; }
  virtual QRgb GetBorderColor() const { return 0; }
  virtual double GetBorderOpacity() const { return 0; }
  virtual double GetBorderWidth() const { return 0; }
  virtual QRgb GetFillColor() const { return 0; }
  virtual double GetFillOpacity() const { return 0; }
  virtual void Initialize() {}
  virtual void MoveBottomEdge(qint64 dy) { SetBottom(Bottom() + dy); }
  virtual void MoveLeftEdge(qint64 dx) { SetLeft(Left() + dx); }
  virtual void MoveRightEdge(qint64 dx) { SetRight(Right() + dx); }
  virtual void MoveTopEdge(qint64 dy) { SetTop(Top() + dy); }
  void SetAcceptDropMode(int mode) { pAcceptDropMode = mode; }
  virtual void SetBorderColor(QRgb) {}
  virtual void SetBorderOpacity(double) {}
  virtual void SetBorderWidth(double) {}
  virtual void SetBoundingRect(qint64, qint64, qint64, qint64) {}
  virtual void SetCenterX(double) {}
  virtual void SetCenterY(double) {}
  virtual void SetDefaults() {}
  virtual void SetFillColor(QRgb) {}
  virtual void SetFillOpacity(double) {}
  // Edges are set in an order that matters with clamping setters: right,
  // bottom, left, top.
  void SetupFromEdges(qint64 left, qint64 top, qint64 right, qint64 bottom);
  void SetupFromMouseDown(qint64 x, qint64 y);

  // The object's rectangle on screen at a zoom and scroll offset, each value
  // truncated toward zero.
  QRect ScreenRect(double zoom, qint64 offsetX, qint64 offsetY) const;

 protected:
  // Builds a T with its argument-less construction and copies this into it;
  // every class that adds state overrides Copy with CopyAs<itself>().
  template <class T>
  std::shared_ptr<zelk_CopyableObject> CopyAs() const {
    auto copy = std::make_shared<T>();
    copy->m_constructingCopy = true;  // CopyFrom brings the state: nothing to measure
    copy->Construct();
    copy->m_constructingCopy = false;
    copy->CopyFrom(*this);
    return copy;
  }

  // True while a copy is being constructed; the state comes from CopyFrom.
  bool m_constructingCopy = false;
  int pAcceptDropMode = 0;
  bool pCreationInProgress = false;
  zelk_IG_Structures::IntPoint pHotSpotMouseDownOffset;
  QString pLabel;
};
