#pragma once
// The general object canvas: pages of layers of objects, the current page and
// layer, the dirty flag and change notifications, repaint requests, zoom and
// scrolling, painting, colour-keyed hit testing, the selection, the canvas
// clipboard and editing commands, and undo.
//
// This is the model: it needs no widget. A view (zelk_IG_CanvasView) gives
// it the control's size and scroll-bar values, paints it through DoPaint and
// repaints what repaintRequested names. Everything runs on the main thread;
// Redraw and Notify_ThreadSafe may be called from workers and are delivered
// on the main thread in the order sent.

#include "zelk_IG_Boundary.h"
#include "zelk_IG_CanvasHitMaps.h"
#include "zelk_IG_CanvasPages.h"
#include "zelk_IG_CanvasPainter.h"
#include "zelk_IG_ContextualMenuItem.h"
#include "zelk_IG_LayerRange.h"
#include "zelk_IG_ObjectHierarchyInfo.h"
#include "zelk_IG_Tool.h"

#include <QObject>
#include <QRect>
#include <QCursor>
#include <QRgb>

#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

#include <pugixml.hpp>

class QPainter;
class QPagedPaintDevice;
class QImage;
class QRegion;
class zelk_CompoundUndoAction;
class zelk_IG_CanvasEditor;
class zelk_IG_CanvasMailbox;
class zelk_IG_CanvasPageCommands;
class zelk_IG_CanvasPage;
class zelk_IG_CanvasSelection;
class zelk_IG_CanvasToolDispatch;
class zelk_IG_CanvasUndoRecorder;
class zelk_IG_CanvasUndoReplay;
class zelk_IG_CanvasViewport;
class zelk_IG_Clipboard;
class zelk_IG_HitTester;
class zelk_IG_MouseOverInfo;
class zelk_IG_Object;
class zelk_IG_ObjectInterface;
class zelk_IG_ObjectSelection;
class zelk_IG_ObjectGroup;
class zelk_UndoActionCore;
class zelk_UndoCenter;
class zelk_UndoObjectCore;
class zelk_IG_LegacyUndoAction;
class zelk_IG_ObjectsUndoAction;
template <class V>
class Dictionary;

class zelk_IG_Canvas : public QObject, public zelk_IG_ToolHost {
  Q_OBJECT

 public:
  using ObjectPtr = std::shared_ptr<zelk_IG_ObjectInterface>;
  using PagePtr = std::shared_ptr<zelk_IG_CanvasPage>;
  // Receives, per affected object, what an editing command made for it.
  using ObjectMap = std::vector<std::pair<ObjectPtr, ObjectPtr>>;

  enum eOptionNotifyObjectsChanged { kNotify = 0, kDoNotNotify = 1 };
  enum eNotification { kDirtyStateChanged, kPagesChanged, kObjectsChanged };

  static constexpr int kMouseDragDelayMilliseconds = 20;
  static constexpr int kDefaultUndoDepth = 50;
  static constexpr qint64 kMaxLayers = 255;
  static constexpr qint64 kWorkingAreaMargin = 10;

  explicit zelk_IG_Canvas(QObject* parent = nullptr);
  ~zelk_IG_Canvas() override;

  // The constructor's steps that reach the subclass (initial pages, undo
  // center, default tool). Call once, right after construction.
  void Construct();
  template <class T, class... Args>
  static std::unique_ptr<T> New(Args&&... args) {
    auto canvas = std::make_unique<T>(std::forward<Args>(args)...);
    canvas->Construct();
    return canvas;
  }

  // The control opened with this size / closes.
  void Open(int width, int height);
  void PrepareForDestruction();
  int ControlWidth() const { return m_width; }
  int ControlHeight() const { return m_height; }

  // Pages.
  qint64 CountPages() const { return m_pages->Count(); }
  PagePtr GetPage(qint64 page) const;
  qint64 GetCurrentPage() const { return m_pages->currentPage; }
  void AddPage();
  void AddPage(const PagePtr& page);
  void InsertPage(qint64 index);
  void InsertPage(qint64 index, const PagePtr& page);
  void DeletePage(qint64 index);
  void SetCurrentPage(qint64 index, bool recordUndo);
  void GoToNextPage(bool recordUndo);
  void GoToPreviousPage(bool recordUndo);

  // Layers.
  qint64 CountLayers(qint64 page) const;
  qint64 GetCurrentLayer() const { return m_pages->currentLayer; }
  void SetCurrentLayer(qint64 layer, bool recordUndo);
  bool AddLayer(qint64 page);
  bool AddLayer(qint64 page, const QString& name);
  void DeleteLayer(qint64 page, qint64 layer);
  std::unique_ptr<zelk_IG_LayerRange> CheckAndAddLayersUpTo(qint64 page, qint64 layer);
  static QString NameForNewLayer(qint64 n) { return QStringLiteral("Layer %1").arg(n); }
  QString GetLayerName(qint64 page, qint64 layer) const;
  void SetLayerName(qint64 page, qint64 layer, const QString& name);
  bool IsLayerVisible(qint64 page, qint64 layer) const;
  void SetLayerVisibility(qint64 page, qint64 layer, bool visible, int othersMode);

  // Objects.
  qint64 CountObjects(qint64 page, qint64 layer) const;
  ObjectPtr GetObject(qint64 page, qint64 layer, qint64 position) const;
  void AddObject(qint64 page, qint64 layer, const ObjectPtr& object, int option);
  void InsertObject(qint64 page, qint64 layer, qint64 position, const ObjectPtr& object, int option);
  void DeleteObject(const zelk_IG_ObjectInterface* object, int option);
  void DeleteObject(qint64 page, const zelk_IG_ObjectInterface* object, int option);
  void DeleteObject(qint64 page, qint64 layer, qint64 position, int option);
  void MoveObjectTo(const ObjectPtr& object, qint64 page, qint64 layer, qint64 position, bool refresh);
  std::optional<zelk_IG_ObjectHierarchyInfo> GetObjectHierarchyInfo(const zelk_IG_ObjectInterface* object) const;
  // Puts object back at the place an undo record stored; false when it
  // cannot be placed there.
  virtual bool FixObjectInHierarchyToStored(const ObjectPtr& object, const zelk_IG_ObjectHierarchyInfo& info);
  void SetObjectLabel(const ObjectPtr& object, const QString& label);
  void RebuildAllObjects(bool redraw);

  // Dirty flag and notifications.
  bool IsDirty() const { return pDirty; }
  void SetDirty(bool dirty);
  void NotifyObjectsChanged() { Notify_ThreadSafe(kObjectsChanged); }
  void NotifyPagesChanged() { Notify_ThreadSafe(kPagesChanged); }
  void Notify_ThreadSafe(eNotification notification);

  // Painting.
  void Redraw(const zelk_IG_Boundary* area);
  // Asks for a repaint of these control areas, one request a rectangle, so
  // two boxes far apart do not drag in everything between them.
  void Redraw(const QRegion& area);
  // Paints the control; exposed is the part that needs painting (the whole
  // control when null).
  void DoPaint(QPainter& g, const QRect* exposed = nullptr);
  // Paints the parts of the control in area, each clipped to itself: what a
  // view does with the region its repaint requests added up to.
  void PaintArea(QPainter& g, const QRegion& area);
  // Where object shows on the control, its highlight and handles included;
  // empty when it is not on the current page.
  QRect ObjectAreaOnControl(const zelk_IG_ObjectInterface* object) const;
  // The control area of a tool's repaint area.
  QRect ToolAreaOnControl(const zelk_IG_Area& area) const;
  virtual void PaintObjects(QPainter& g, bool drawHighlights, bool withoutOffset, const QRect* exposed = nullptr);
  std::optional<zelk_IG_Boundary> GetObjectRefreshBoundary(const zelk_IG_ObjectInterface* object) const;
  virtual const zelk_IG_Boundary* GetClipBoundary(const zelk_IG_ObjectInterface* object) const;
  bool IsObjectVisible(const zelk_IG_ObjectInterface* object) const;
  bool IsObjectInVisibleCanvasPortion(const zelk_IG_ObjectInterface* object) const;
  void PaintHotSpotsForObject(zelk_IG_Object& owner, QPainter& g, bool isSelected, bool several, bool isMouseOver,
                              qint64 offsetX, qint64 offsetY) const;
  QImage GetAsPicture();
  // Paints the current page on a printer or PDF page, scaled to fit its width
  // when wider; false when nothing could be painted on it.
  bool DoPrint(QPagedPaintDevice& device);
  // The graphics-state stack of painting: restoring more than was saved beeps
  // and changes nothing.
  void SaveGraphicsState(QPainter& g);
  void RestoreGraphicsState(QPainter& g);
  void SetBackgroundColor(QRgb colour) { m_painter->pBackgroundColor = colour; }
  QRgb GetObjectMouseOverColor() const { return m_painter->pObjOverColor; }
  QRgb GetObjectSelectedColor() const { return m_painter->pObjSelectedColor; }
  void SetObjectMouseOverColor(QRgb c) { m_painter->pObjOverColor = c; }
  void SetObjectSelectedColor(QRgb c) { m_painter->pObjSelectedColor = c; }
  void SetGridSize(qint64 size) { m_painter->pGridSize = size; }
  void SetGridVisible(bool visible) { m_painter->pDrawGrid = visible; }
  void SetDoubleBuffering(bool on) { m_painter->pDoDoubleBuffer = on; }
  bool IsDoubleBuffering() const { return m_painter->pDoDoubleBuffer; }

  // Scrolling, zoom and the working area.
  qint64 GetMaxX(qint64 margin) const;
  qint64 GetMaxY(qint64 margin) const;
  void UpdateWorkingArea();
  void UpdateScrollBars();
  void ReadjustSize();
  struct ScrollBar {
    bool present = false;
    qint64 minimum = 0, maximum = 0, value = 0, pageStep = 0;
  };
  void SetScrollBars(bool horizontal, bool vertical);
  const ScrollBar& HorizontalScrollBar() const { return m_hBar; }
  const ScrollBar& VerticalScrollBar() const { return m_vBar; }
  // The view's scroll bars moved to these values.
  void ScrollBarChanged(qint64 horizontalValue, qint64 verticalValue);
  // Moves the scroll bars (within their ranges) and scrolls with them.
  void SetScrollBarValues(qint64 horizontalValue, qint64 verticalValue);
  void DoResize(int width, int height);
  qint64 GetOffsetX() const { return pOffsetX; }
  qint64 GetOffsetY() const { return pOffsetY; }
  double GetZoomFactor() const { return pZoomFactor; }
  void SetZoomFactor(double zoom);
  qint64 HeldMaxX() const { return pHeldMaxX; }
  qint64 HeldMaxY() const { return pHeldMaxY; }
  qint64 LastWidth() const { return pLastWidth; }
  qint64 LastHeight() const { return pLastHeight; }

  // Hit testing. The maps are brought up to date when a lookup (or a paint)
  // next needs them, repainting only the areas of objects that changed.
  // An object is taken to paint itself into the maps as a function of its
  // edges (and hot spots); after any other change to how it paints there,
  // call RefreshHitTesterCompletely.
  void RefreshHitTester();
  void RefreshHitTesterCompletely();
  using HitTesterRebuilds = zelk_IG_CanvasHitMaps::Rebuilds;
  const HitTesterRebuilds& HitTesterRebuildCounts() const { return m_hitMaps->RebuildCounts(); }
  void DelayedRefreshHitTester(int ticks);
  zelk_IG_MouseOverInfo MouseOverInfo(qint64 x, qint64 y);
  ObjectPtr GetMouseOverObject() const;
  std::optional<zelk_IG_Boundary> UpdateMouseOver();
  const zelk_IG_HitTester* HitTester() const { return m_hitMaps->Tester(); }

  // Selection.
  void AddObjectToSelection(const ObjectPtr& object, int redraw, int trigger);
  void RemoveObjectFromSelection(const ObjectPtr& object, int redraw, int trigger);
  void AddGroupToSelection(const zelk_IG_ObjectGroup& group, int redraw, int trigger);
  void SelectAllObjects(qint64 page, qint64 layer, bool redraw, bool recordUndo);
  void UnselectAllObjects(bool redraw, bool recordUndo);
  bool IsObjectSelected(const zelk_IG_ObjectInterface* object) const;
  bool HasSelection() const { return CountSelectedObjects() >= 1; }
  qint64 CountSelectedObjects() const;
  ObjectPtr GetSelectedObject(qint64 i) const;
  zelk_IG_Boundary GetSelectionBoundary() const;
  void ProcessSelectionChanged();
  void AddSelectedObjectsToGroup(zelk_IG_ObjectGroup& group) const;
  const std::shared_ptr<zelk_IG_ObjectSelection>& Selection() const { return pSelectedObjects; }

  // Clipboard and editing; a null compound makes the command record its own.
  void Copy(zelk_IG_Clipboard* clipboard, ObjectMap* map);
  std::shared_ptr<zelk_CompoundUndoAction> Cut(zelk_IG_Clipboard* clipboard, ObjectMap* map,
                                               std::shared_ptr<zelk_CompoundUndoAction> compound);
  std::shared_ptr<zelk_CompoundUndoAction> Paste(zelk_IG_Clipboard* clipboard, bool keepLayers, ObjectMap* map,
                                                 std::shared_ptr<zelk_CompoundUndoAction> compound);
  std::shared_ptr<zelk_CompoundUndoAction> Paste(zelk_IG_Clipboard* clipboard, bool keepLayers, qint64 x, qint64 y,
                                                 ObjectMap* map, std::shared_ptr<zelk_CompoundUndoAction> compound);
  std::shared_ptr<zelk_CompoundUndoAction> DuplicateSelectedObjects(ObjectMap* map,
                                                                    std::shared_ptr<zelk_CompoundUndoAction> compound);
  std::shared_ptr<zelk_CompoundUndoAction> DeleteSelectedObjects(const QString& nameOne, const QString& nameMany,
                                                                 std::shared_ptr<zelk_CompoundUndoAction> compound);
  void AlignSelectedObjectsLeftEdgeTo(qint64 x);
  void AlignSelectedObjectsRightEdgeTo(qint64 x);
  void AlignSelectedObjectsTopEdgeTo(qint64 y);
  void AlignSelectedObjectsBottomEdgeTo(qint64 y);
  void MoveSelectedObjects(qint64 dx, qint64 dy);
  std::shared_ptr<zelk_CompoundUndoAction> MoveSelectedObjectsForward(std::shared_ptr<zelk_CompoundUndoAction> c);
  std::shared_ptr<zelk_CompoundUndoAction> MoveSelectedObjectsBackward(std::shared_ptr<zelk_CompoundUndoAction> c);
  std::shared_ptr<zelk_CompoundUndoAction> MoveSelectedObjectsToFront(std::shared_ptr<zelk_CompoundUndoAction> c);
  std::shared_ptr<zelk_CompoundUndoAction> MoveSelectedObjectsToBack(std::shared_ptr<zelk_CompoundUndoAction> c);
  std::shared_ptr<zelk_CompoundUndoAction> MoveSelectedObjectsToLayer(qint64 layer, qint64 position,
                                                                      std::shared_ptr<zelk_CompoundUndoAction> c);

  // Undo.
  bool Undo();
  bool Redo();
  bool CanUndo() const;
  bool CanRedo() const;
  QString GetUndoMenuText() const;
  QString GetRedoMenuText() const;
  qint64 UndoStackCount() const;
  qint64 RedoStackCount() const;
  qint64 MaxUndo() const;
  // Does nothing while an undo or redo is being carried out: what a step does
  // again is not a new step, and recording it would empty the redo stack.
  void AddActionToUndoCenter(const std::shared_ptr<zelk_UndoActionCore>& action);
  bool IsUndoingOrRedoing() const;
  void ClearUndoCenter();
  void DoProcessUndoAction(const std::shared_ptr<zelk_UndoActionCore>& action);
  void DoProcessRedoAction(const std::shared_ptr<zelk_UndoActionCore>& action);
  std::shared_ptr<zelk_IG_ObjectsUndoAction> BuildUndoActionForSelectedObjects(const QString& menuText, int actionType,
                                                                               int undoOrder, int redoOrder);
  void PrepareSelectedObjectsForUndo(bool withSelection, int actionType, zelk_IG_LegacyUndoAction* action, int order);
  std::shared_ptr<zelk_IG_LegacyUndoAction> PrepareSelectedObjectsForUndo(bool withSelection, int actionType,
                                                                          const QString& menuText, int order,
                                                                          int undoDirection, int redoDirection);
  const std::shared_ptr<zelk_UndoCenter>& UndoCenter() const { return pUndoCenter; }
  void ShowUndoDebugState();
  // The canvas's XML as text, for comparing states before an action and
  // after undo and redo.
  QString Test_GetUndoRedoTestSnapshot() const;

  // Tools and the mouse. Control coordinates come in; tools get content
  // coordinates (control position less the offsets, divided by the zoom).
  const std::shared_ptr<zelk_IG_Tool>& ActiveTool() const { return pActiveTool; }
  bool SetActiveTool(const QString& name);
  void SetActiveTool(std::shared_ptr<zelk_IG_Tool> tool);
  virtual std::shared_ptr<zelk_IG_Tool> GetToolWithName(const QString& name);
  void UpdateEstimatedObjectPlacementSizeDisplay(qint64 width, qint64 height);
  bool MouseDown(qint64 cx, qint64 cy, Qt::KeyboardModifiers modifiers, bool contextual = false);
  void MouseDrag(qint64 cx, qint64 cy, Qt::KeyboardModifiers modifiers);
  void MouseUp(qint64 cx, qint64 cy, Qt::KeyboardModifiers modifiers);
  void MouseMove(qint64 cx, qint64 cy, Qt::KeyboardModifiers modifiers);
  void MouseEnter();
  void MouseExit();
  bool KeyPressed(const QString& key, int qtKey, Qt::KeyboardModifiers modifiers);
  bool ObjectIsBeingDragged(const zelk_IG_ObjectInterface* object) const;
  bool ObjectWasSelectedDuringMouseDown(const zelk_IG_ObjectInterface* object) const;
  static bool ObjectIsEnclosedBy(const zelk_IG_ObjectInterface* object, qint64 left, qint64 top, qint64 right,
                                 qint64 bottom);
  QCursor CurrentCursor() const;
  bool HasPendingDrag() const;

  // zelk_IG_ToolHost
  void HandleToolDirtied() override { SetDirty(true); }
  void HandleToolRequestsHitTesterUpdate() override { RefreshHitTester(); }
  zelk_IG_Area HandleToolOperationInitiated(const QString& operation) override;
  bool HandleToolRequestCurrentLayerVisibility() override {
    return IsLayerVisible(m_pages->currentPage, m_pages->currentLayer);
  }
  const zelk_IG_Boundary* HandleToolRequestObjectClipBoundary(const zelk_IG_ObjectInterface* o) override {
    return GetClipBoundary(o);
  }
  std::optional<zelk_IG_ObjectHierarchyInfo> HandleToolRequestObjectHierarchyInfo(
      const zelk_IG_ObjectInterface* o) override {
    return GetObjectHierarchyInfo(o);
  }
  void HandleToolSelectionChanged(const zelk_IG_ObjectSelection* selection) override;
  void HandleToolMouseOverChanged(const ObjectPtr& oldObject, qint64 oldHotSpot, const ObjectPtr& newObject,
                                  qint64 newHotSpot) override;
  bool HandleToolRequestAddNewObjectToCanvas(const ObjectPtr& object) override;
  void HandleToolObjectCreationFinished(const ObjectPtr& object) override;

  // The contextual menu: items appended to base for a menu opened at
  // control point (x, y), or at no point (x and y -1, from the keyboard);
  // true when something was added. Then the chosen item, with the keys held
  // at the moment it was chosen. The plain canvas has no menu.
  virtual bool ConstructContextualMenu(std::vector<zelk_IG_ContextualMenuItem>&, qint64, qint64) { return false; }
  virtual bool ContextualMenuAction(const zelk_IG_ContextualMenuItem&, Qt::KeyboardModifiers) { return false; }

  // XML of the canvas; the document canvas replaces both.
  virtual pugi::xml_node GetXML(pugi::xml_document* doc) const;
  virtual void LoadFromXML(pugi::xml_node) {}

 Q_SIGNALS:
  // The canvas's one way of telling what changed, to its owner (the window)
  // and to a subclass alike: a subclass that wants to hear connects to its
  // own signals. Dirty, pages and objects arrive on the main thread in the
  // order sent (see Notify_ThreadSafe); the others are emitted at once.
  void dirtyStateChanged(bool dirty);
  void pagesChanged();
  void objectsChanged();
  void selectionChanged();
  void infoChanged(int code, const QString& text);
  // The view repaints this control rectangle (a null rect: everything).
  void repaintRequested(const QRect& area);
  void scrollBarsChanged();
  void cursorChanged(const QCursor& cursor);

 protected:
  // Hooks for the subclass that answer questions or change behaviour (what
  // happened is told by the signals); the defaults do what a plain canvas
  // needs.
  virtual bool AddInitialPages() { return false; }
  virtual bool AddLayersToNewPage(zelk_IG_CanvasPage&) { return false; }
  virtual std::shared_ptr<zelk_UndoCenter> CreateUndoCenter() { return nullptr; }
  virtual bool ProcessUndoAction(const std::shared_ptr<zelk_UndoActionCore>&) { return false; }
  virtual bool ProcessRedoAction(const std::shared_ptr<zelk_UndoActionCore>&) { return false; }
  virtual void PostProcessUndoForObject(const std::shared_ptr<zelk_UndoObjectCore>&) {}
  virtual void PostProcessRedoForObject(const std::shared_ptr<zelk_UndoObjectCore>&) {}
  virtual void SetupDefaultTool();
  // The gestures, for the subclass; positions are canvas positions.
  virtual void ToolMouseDown(const std::shared_ptr<zelk_IG_Tool>&, qint64, qint64) {}
  virtual void ToolMouseDrag(const std::shared_ptr<zelk_IG_Tool>&, qint64, qint64, const zelk_IG_MouseOverInfo&) {}
  virtual void ToolMouseMove(const std::shared_ptr<zelk_IG_Tool>&, qint64, qint64, const zelk_IG_MouseOverInfo&) {}
  virtual void ToolMouseUp(const std::shared_ptr<zelk_IG_Tool>&, qint64, qint64) {}
  virtual void MouseOverChanged(const ObjectPtr&, qint64, const ObjectPtr&, qint64) {}
  virtual bool DragPastCanvas(const std::shared_ptr<zelk_IG_Tool>&, int, int) { return false; }
  virtual void ToolObjectCreationStarted(const std::shared_ptr<zelk_IG_Tool>&, const ObjectPtr&) {}
  virtual void ToolObjectCreationFinished(const std::shared_ptr<zelk_IG_Tool>&, const ObjectPtr&) {}
  virtual bool KeyDown(const QString&) { return false; }
  // A release over a drop target; the document canvas performs the drop.
  virtual zelk_IG_Area ProcessToolOperation_ObjectsDroppedOntoObject(const std::shared_ptr<zelk_IG_Tool>&) {
    return std::nullopt;
  }
  virtual void Handle_Tool_OperationEnded(const zelk_IG_ToolOperationInfo_Core&) {}
  // One hot spot of owner, on screen or (forHitMap) on the hot-spot map in
  // the map's colour. On the map a handle is a plain square; on screen it
  // has a white centre. Subclasses draw hot spots of their own kinds.
  virtual void PaintHotSpotForObject(zelk_IG_Object& owner, quint32 index, QPainter& g, bool isSelected, bool several,
                                     bool isMouseOver, qint64 offsetX, qint64 offsetY, bool forHitMap = false) const;
  // The rectangle (control coordinates) that one hot spot fills in the hit
  // maps; none when it is not drawn. PaintHotSpotForObject fills exactly this
  // for the maps, so a subclass that paints other shapes overrides both.
  virtual std::optional<QRect> HotSpotMapRect(const zelk_IG_Object& owner, quint32 index, bool isSelected, bool several,
                                              bool isMouseOver, qint64 offsetX, qint64 offsetY) const;

  // The control areas of objects, the selection and the mouse-over object.
  void AddShownAreas(QRegion& region, const std::vector<const zelk_IG_ObjectInterface*>& objects) const;

  std::shared_ptr<zelk_UndoCenter> pUndoCenter;
  std::shared_ptr<zelk_IG_ObjectSelection> pSelectedObjects;
  std::shared_ptr<zelk_IG_Tool> pActiveTool;

 private:
  // The parts the facade hands its work to read its state directly.
  friend class zelk_IG_CanvasEditor;
  friend class zelk_IG_CanvasHitMaps;
  friend class zelk_IG_CanvasPageCommands;
  friend class zelk_IG_CanvasPainter;
  friend class zelk_IG_CanvasSelection;
  friend class zelk_IG_CanvasToolDispatch;
  friend class zelk_IG_CanvasUndoRecorder;
  friend class zelk_IG_CanvasUndoReplay;
  friend class zelk_IG_CanvasViewport;

  void DeliverNotification(eNotification n);
  void DeliverQueuedNotifications();
  std::optional<zelk_IG_ObjectHierarchyInfo> PlaceOrCurrent(const zelk_IG_ObjectInterface* object) const;

  std::unique_ptr<zelk_IG_CanvasPages> m_pages;
  std::unique_ptr<zelk_IG_CanvasPageCommands> m_commands;
  bool pDirty = false;
  qint64 pOffsetX = 0;
  qint64 pOffsetY = 0;
  double pZoomFactor = 1.0;
  qint64 pHeldMaxX = 0;
  qint64 pHeldMaxY = 0;
  qint64 pLastWidth = 0;
  qint64 pLastHeight = 0;
  int m_width = 1;
  int m_height = 1;
  bool m_open = false;
  ScrollBar m_hBar;
  ScrollBar m_vBar;

  std::unique_ptr<zelk_IG_CanvasHitMaps> m_hitMaps;
  std::unique_ptr<zelk_IG_CanvasUndoReplay> m_undoReplay;
  std::unique_ptr<zelk_IG_CanvasUndoRecorder> m_undoRecorder;

  std::unique_ptr<zelk_IG_CanvasToolDispatch> m_tools;

  std::unique_ptr<zelk_IG_CanvasEditor> m_editor;
  std::unique_ptr<zelk_IG_CanvasPainter> m_painter;
  std::unique_ptr<zelk_IG_CanvasSelection> m_selection;
  std::unique_ptr<zelk_IG_CanvasViewport> m_viewport;

  // Requests from other threads, delivered on the main thread.
  std::unique_ptr<zelk_IG_CanvasMailbox> m_mailbox;
};
