#include "zelk_IG_Canvas.h"

#include "zelk_IG_CanvasLayer.h"
#include "zelk_IG_CanvasPage.h"
#include "zelk_IG_CanvasEditor.h"
#include "zelk_IG_CanvasMailbox.h"
#include "zelk_IG_CanvasSelection.h"
#include "zelk_IG_CanvasToolDispatch.h"
#include "zelk_IG_CanvasUndoActions.h"
#include "zelk_IG_CanvasUndoReplay.h"
#include "zelk_IG_CanvasViewport.h"
#include "zelk_IG_DelayedMouseDragTimer.h"
#include "zelk_IG_MouseOverInfo.h"
#include "zelk_IG_Object.h"
#include "zelk_IG_ObjectGroup.h"
#include "zelk_IG_Tool.h"
#include "zelk_UndoCenter.h"

#include "UserServices.h"
#include "zelk_XML.h"

#include <QThread>
#include <QTimer>

zelk_IG_Canvas::zelk_IG_Canvas(QObject* parent) : QObject(parent) {
  m_pages = std::make_unique<zelk_IG_CanvasPages>();
  m_undoReplay = std::make_unique<zelk_IG_CanvasUndoReplay>(*this);
  m_tools = std::make_unique<zelk_IG_CanvasToolDispatch>(*this);
  pSelectedObjects = std::make_shared<zelk_IG_ObjectSelection>();
  m_editor = std::make_unique<zelk_IG_CanvasEditor>(*this);
  m_painter = std::make_unique<zelk_IG_CanvasPainter>(*this);
  m_selection = std::make_unique<zelk_IG_CanvasSelection>(*this);
  m_viewport = std::make_unique<zelk_IG_CanvasViewport>(*this);
  m_mailbox = std::make_unique<zelk_IG_CanvasMailbox>();
  m_hitMaps = std::make_unique<zelk_IG_CanvasHitMaps>(*this);
}

zelk_IG_Canvas::~zelk_IG_Canvas() = default;

void zelk_IG_Canvas::Construct() {
  pUndoCenter = CreateUndoCenter();
  if (!pUndoCenter) pUndoCenter = std::make_shared<zelk_UndoCenter>(kDefaultUndoDepth);
  if (!AddInitialPages()) AddPage();
  m_pages->currentPage = 1;
  m_pages->currentLayer = 1;
  pZoomFactor = 1.0;
  SetupDefaultTool();
}

void zelk_IG_Canvas::SetupDefaultTool() { SetActiveTool(QStringLiteral("zelk_IG_Tool_Arrow")); }

void zelk_IG_Canvas::Open(int width, int height) {
  m_width = std::max(width, 1);
  m_height = std::max(height, 1);
  m_hitMaps->Open(m_width, m_height, this);
  pLastWidth = pHeldMaxX = m_width;
  pLastHeight = pHeldMaxY = m_height;
  m_open = true;
  NotifyPagesChanged();
}

void zelk_IG_Canvas::PrepareForDestruction() {
  m_hitMaps->Stop();
  if (pUndoCenter) pUndoCenter->PrepareForDestruction();
  pUndoCenter.reset();
  m_tools->CancelPendingDrag();
  if (pActiveTool) pActiveTool->SetHost(nullptr);
  pActiveTool.reset();
}

// ---------------------------------------------------------------- hit maps

void zelk_IG_Canvas::RefreshHitTester() { m_hitMaps->MarkStale(); }
void zelk_IG_Canvas::RefreshHitTesterCompletely() { m_hitMaps->MarkStaleCompletely(); }
void zelk_IG_Canvas::DelayedRefreshHitTester(int ticks) { m_hitMaps->DelayedMarkStale(ticks); }
zelk_IG_MouseOverInfo zelk_IG_Canvas::MouseOverInfo(qint64 x, qint64 y) { return m_hitMaps->Lookup(x, y); }

std::optional<zelk_IG_Boundary> zelk_IG_Canvas::UpdateMouseOver() {
  if (!pActiveTool || !pActiveTool->IsObjectObservationTool()) return std::nullopt;
  const zelk_IG_MouseOverInfo info = MouseOverInfo(pActiveTool->LastMouseX(), pActiveTool->LastMouseY());
  return pActiveTool->UpdateMouseOverInfo(&info);
}

// ---------------------------------------------------------------- pages

zelk_IG_Canvas::PagePtr zelk_IG_Canvas::GetPage(qint64 page) const { return m_pages->Get(page); }

void zelk_IG_Canvas::AddPage() { InsertPage(CountPages() + 1, std::make_shared<zelk_IG_CanvasPage>()); }

void zelk_IG_Canvas::AddPage(const PagePtr& page) { InsertPage(CountPages() + 1, page); }

void zelk_IG_Canvas::InsertPage(qint64 index) { InsertPage(index, std::make_shared<zelk_IG_CanvasPage>()); }

void zelk_IG_Canvas::InsertPage(qint64 index, const PagePtr& page) {
  if (!page) return;
  ClearUndoCenter();  // recorded places name pages by number
  m_pages->Insert(index, page);
  if (!AddLayersToNewPage(*page)) page->AddLayer(QStringLiteral("Layer 1"));
  RefreshHitTester();
  Redraw(nullptr);
  NotifyPagesChanged();
  SetDirty(true);
}

void zelk_IG_Canvas::DeletePage(qint64 index) {
  if (index < 1 || index > CountPages() || CountPages() < 2) return;
  ClearUndoCenter();
  m_pages->Erase(index);
  if (CountLayers(m_pages->currentPage) < m_pages->currentLayer)
    SetCurrentLayer(CountLayers(m_pages->currentPage), false);
  UnselectAllObjects(true, false);
  Redraw(nullptr);
  RefreshHitTester();
  NotifyPagesChanged();
  NotifyObjectsChanged();
  SetDirty(true);
}

void zelk_IG_Canvas::SetCurrentPage(qint64 index, bool recordUndo) {
  if (index <= 0 || index > CountPages() || index == m_pages->currentPage) return;
  UnselectAllObjects(false, recordUndo);
  if (recordUndo)
    AddActionToUndoCenter(std::make_shared<zelk_IG_CurrentPageChangeUndoAction>(m_pages->currentPage, index));
  m_pages->currentPage = index;
  if (CountLayers(index) < m_pages->currentLayer) SetCurrentLayer(CountLayers(index), recordUndo);
  Redraw(nullptr);
  RefreshHitTester();
  NotifyPagesChanged();
}

void zelk_IG_Canvas::GoToNextPage(bool recordUndo) {
  if (m_pages->currentPage + 1 <= CountPages()) SetCurrentPage(m_pages->currentPage + 1, recordUndo);
}

void zelk_IG_Canvas::GoToPreviousPage(bool recordUndo) {
  if (m_pages->currentPage - 1 >= 1) SetCurrentPage(m_pages->currentPage - 1, recordUndo);
}

// ---------------------------------------------------------------- layers

qint64 zelk_IG_Canvas::CountLayers(qint64 page) const { return m_pages->CountLayers(page); }

void zelk_IG_Canvas::SetCurrentLayer(qint64 layer, bool recordUndo) {
  if (layer <= 0 || layer > CountLayers(m_pages->currentPage) || layer == m_pages->currentLayer) return;
  if (recordUndo)
    AddActionToUndoCenter(std::make_shared<zelk_IG_CurrentLayerChangeUndoAction>(m_pages->currentLayer, layer));
  m_pages->currentLayer = layer;
}

bool zelk_IG_Canvas::AddLayer(qint64 page) { return AddLayer(page, NameForNewLayer(CountLayers(page) + 1)); }

bool zelk_IG_Canvas::AddLayer(qint64 page, const QString& name) {
  const PagePtr p = GetPage(page);
  if (!p) return false;
  p->AddLayer(name);
  SetDirty(true);
  return true;
}

void zelk_IG_Canvas::DeleteLayer(qint64 page, qint64 layer) {
  const PagePtr p = GetPage(page);
  if (!p) return;
  p->DeleteLayer(layer);
  if (page == m_pages->currentPage && p->CountLayers() < m_pages->currentLayer) SetCurrentLayer(p->CountLayers(), true);
  UnselectAllObjects(true, false);
  Redraw(nullptr);
  RefreshHitTester();
  NotifyObjectsChanged();
  SetDirty(true);
}

std::unique_ptr<zelk_IG_LayerRange> zelk_IG_Canvas::CheckAndAddLayersUpTo(qint64 page, qint64 layer) {
  const PagePtr p = GetPage(page);
  if (!p || layer <= 0 || layer > kMaxLayers) return nullptr;
  const qint64 count = p->CountLayers();
  if (count >= layer) return std::make_unique<zelk_IG_EmptyLayerRange>();
  for (qint64 i = count + 1; i <= layer; ++i) p->AddLayer(NameForNewLayer(i));
  return std::make_unique<zelk_IG_LayerRange>(count + 1, layer);
}

QString zelk_IG_Canvas::GetLayerName(qint64 page, qint64 layer) const {
  const PagePtr p = GetPage(page);
  return p ? p->GetLayerName(layer) : QString();
}

void zelk_IG_Canvas::SetLayerName(qint64 page, qint64 layer, const QString& name) {
  if (const PagePtr p = GetPage(page)) p->SetLayerName(layer, name);
}

bool zelk_IG_Canvas::IsLayerVisible(qint64 page, qint64 layer) const {
  const PagePtr p = GetPage(page);
  return p && p->IsLayerVisible(layer);
}

void zelk_IG_Canvas::SetLayerVisibility(qint64 page, qint64 layer, bool visible, int othersMode) {
  const PagePtr p = GetPage(page);
  if (!p) {
    Beep();
    return;
  }
  p->SetLayerVisible(layer, visible);
  for (qint64 l = 1; l <= p->CountLayers(); ++l) {
    if (l == layer) continue;
    if (othersMode == 1) p->SetLayerVisible(l, true);
    if (othersMode == 2) p->SetLayerVisible(l, false);
  }
  UnselectAllObjects(true, false);
  Redraw(nullptr);
  RefreshHitTester();
}

// ---------------------------------------------------------------- objects

qint64 zelk_IG_Canvas::CountObjects(qint64 page, qint64 layer) const { return m_pages->CountObjects(page, layer); }

zelk_IG_Canvas::ObjectPtr zelk_IG_Canvas::GetObject(qint64 page, qint64 layer, qint64 position) const {
  return m_pages->GetObject(page, layer, position);
}

void zelk_IG_Canvas::AddObject(qint64 page, qint64 layer, const ObjectPtr& object, int option) {
  InsertObject(page, layer, 2147483647, object, option);
}

void zelk_IG_Canvas::InsertObject(qint64 page, qint64 layer, qint64 position, const ObjectPtr& object, int option) {
  if (!object) return;
  if (const PagePtr p = GetPage(page)) p->InsertObject(object, layer, position);
  // The hit maps are rebuilt before the next lookup rather than patched here:
  // an insertion moves the positions of everything above it.
  m_hitMaps->MarkStale();
  if (option == kNotify) NotifyObjectsChanged();
  SetDirty(true);
}

void zelk_IG_Canvas::DeleteObject(const zelk_IG_ObjectInterface* object, int option) {
  if (!m_pages->DeleteCurrentPageFirst(object)) return;
  m_hitMaps->MarkStale();
  if (option == kNotify) NotifyObjectsChanged();
  SetDirty(true);
}

void zelk_IG_Canvas::DeleteObject(qint64 page, const zelk_IG_ObjectInterface* object, int option) {
  const PagePtr p = GetPage(page);
  if (!p) return;
  p->DeleteObject(object);
  m_hitMaps->MarkStale();
  if (option == kNotify) NotifyObjectsChanged();
  SetDirty(true);
}

void zelk_IG_Canvas::DeleteObject(qint64 page, qint64 layer, qint64 position, int option) {
  const PagePtr p = GetPage(page);
  if (!p) return;
  p->DeleteObject(layer, position);
  m_hitMaps->MarkStale();
  if (option == kNotify) NotifyObjectsChanged();
  SetDirty(true);
}

void zelk_IG_Canvas::MoveObjectTo(const ObjectPtr& object, qint64 page, qint64 layer, qint64 position, bool refresh) {
  const PagePtr p = GetPage(page);
  if (!p || layer < 1 || layer > p->CountLayers()) {
    Beep();
    return;
  }
  DeleteObject(object.get(), kDoNotNotify);
  if (position < 1)
    AddObject(page, layer, object, kDoNotNotify);
  else
    InsertObject(page, layer, position, object, kDoNotNotify);
  if (refresh) {
    RefreshHitTester();
    NotifyObjectsChanged();
  }
  SetDirty(true);
}

std::optional<zelk_IG_ObjectHierarchyInfo> zelk_IG_Canvas::GetObjectHierarchyInfo(
    const zelk_IG_ObjectInterface* object) const {
  return m_pages->PlaceOf(object);
}

bool zelk_IG_Canvas::FixObjectInHierarchyToStored(const ObjectPtr& object, const zelk_IG_ObjectHierarchyInfo& info) {
  // Most objects are still where they were recorded: check that directly.
  if (object && GetObject(info.Page(), info.Layer(), info.Position()) == object) return true;
  const auto current = GetObjectHierarchyInfo(object.get());
  if (!current) return false;
  if (current->IsEqualTo(info)) return true;
  const PagePtr target = GetPage(info.Page());
  if (!target || info.Layer() < 1 || info.Layer() > target->CountLayers()) return false;
  // By identity, not by (layer, position): on another page those numbers may
  // name a different object, and a stale membership would outlive the move.
  m_pages->RemoveFromItsPlace(object.get());
  target->InsertObject(object, info.Layer(), info.Position());
  m_hitMaps->MarkStale();
  SetDirty(true);
  return true;
}

void zelk_IG_Canvas::SetObjectLabel(const ObjectPtr& object, const QString& label) {
  if (!object) return;
  auto canvasObject = std::dynamic_pointer_cast<zelk_IG_Object>(object);
  if (pUndoCenter && canvasObject) {
    auto action =
        std::make_shared<zelk_IG_LegacyUndoAction>(QStringLiteral("Change %1 Label").arg(object->GetTypeName()), 0, 0);
    action->AddAffectedObject(std::make_shared<zelk_IG_ObjectUndoObject>(zelk_UndoObjectCore::kChange, canvasObject,
                                                                         GetObjectHierarchyInfo(object.get())));
    AddActionToUndoCenter(action);
  }
  object->SetLabel(label);
  SetDirty(true);
}

void zelk_IG_Canvas::RebuildAllObjects(bool redraw) {
  m_pages->RebuildAllObjects();
  if (redraw) {
    Redraw(nullptr);
    RefreshHitTester();
  }
}

// ---------------------------------------------------------------- dirty flag and notifications

void zelk_IG_Canvas::SetDirty(bool dirty) {
  if (dirty == pDirty) return;
  pDirty = dirty;
  Notify_ThreadSafe(kDirtyStateChanged);
}

void zelk_IG_Canvas::Notify_ThreadSafe(eNotification notification) {
  if (QThread::currentThread() == thread()) {
    // Anything queued from a worker goes first, so the order sent is kept.
    DeliverQueuedNotifications();
    DeliverNotification(notification);
    return;
  }
  m_mailbox->PostNotification(notification, [this] {
    QMetaObject::invokeMethod(
        this, [this] { DeliverQueuedNotifications(); }, Qt::QueuedConnection);
  });
}

void zelk_IG_Canvas::DeliverQueuedNotifications() {
  for (const int n : m_mailbox->TakeNotifications()) DeliverNotification(eNotification(n));
}

void zelk_IG_Canvas::DeliverNotification(eNotification n) {
  switch (n) {
    case kDirtyStateChanged: Q_EMIT dirtyStateChanged(pDirty); break;
    case kPagesChanged: Q_EMIT pagesChanged(); break;
    case kObjectsChanged: Q_EMIT objectsChanged(); break;
  }
}

// ---------------------------------------------------------------- XML

pugi::xml_node zelk_IG_Canvas::GetXML(pugi::xml_document* doc) const {
  if (!doc) return {};
  pugi::xml_node root = zelk_XML::NewElement(*doc, "zelk_IG_Canvas");
  for (qint64 i = 1; i <= CountPages(); ++i) {
    pugi::xml_node page = zelk_XML::AppendNiceElement(root, "Page");
    zelk_XML::SetAttribute(page, "number", QString::number(i));
    const PagePtr p = GetPage(i);
    for (qint64 l = 1; l <= p->CountLayers(); ++l) {
      pugi::xml_node layer = zelk_XML::AppendNiceElement(page, "Layer");
      zelk_XML::SetAttribute(layer, "number", QString::number(l));
      for (qint64 o = 1; o <= p->CountObjects(l); ++o)
        if (pugi::xml_node child = p->GetObject(l, o)->GetXML(doc)) zelk_XML::AppendNiceChild(layer, child);
    }
  }
  return root;
}

QString zelk_IG_Canvas::Test_GetUndoRedoTestSnapshot() const {
  pugi::xml_document doc;
  return zelk_XML::ToText(GetXML(&doc));
}
