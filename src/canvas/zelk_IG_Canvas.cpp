/*
 * Sets up and tears down the canvas's parts and forwards page, layer, object and hit-map calls to
 * them. Lookups and counts read m_pages, while inserting, moving and deleting go through
 * m_commands. Page, layer and object numbers start at 1. A canvas comes up in steps: the
 * constructor, then Construct, then Open with the control's size; PrepareForDestruction lets go of
 * the undo center and the tool. Change notifications end in DeliverNotification, which emits the
 * Qt signals, either at once on the canvas's own thread or by way of the mailbox from another
 * thread.
 */
#include "zelk_IG_Canvas.h"

#include "zelk_IG_CanvasLayer.h"
#include "zelk_IG_CanvasPage.h"
#include "zelk_IG_CanvasEditor.h"
#include "zelk_IG_CanvasMailbox.h"
#include "zelk_IG_CanvasPageCommands.h"
#include "zelk_IG_CanvasSelection.h"
#include "zelk_IG_CanvasToolDispatch.h"
#include "zelk_IG_CanvasUndoActions.h"
#include "zelk_IG_CanvasUndoRecorder.h"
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

// The parts receive *this while the canvas is still half built: members assigned further down are
// null at that moment, and pUndoCenter and pActiveTool stay null until Construct. A part's
// constructor may therefore keep the reference but must not use parts created after it.
zelk_IG_Canvas::zelk_IG_Canvas(QObject* parent) : QObject(parent) {
  m_pages = std::make_unique<zelk_IG_CanvasPages>();
  m_commands = std::make_unique<zelk_IG_CanvasPageCommands>(*this);
  m_undoReplay = std::make_unique<zelk_IG_CanvasUndoReplay>(*this);
  m_undoRecorder = std::make_unique<zelk_IG_CanvasUndoRecorder>(*this);
  m_tools = std::make_unique<zelk_IG_CanvasToolDispatch>(*this);
  pSelectedObjects = std::make_shared<zelk_IG_ObjectSelection>();
  m_editor = std::make_unique<zelk_IG_CanvasEditor>(*this);
  m_painter = std::make_unique<zelk_IG_CanvasPainter>(*this);
  m_selection = std::make_unique<zelk_IG_CanvasSelection>(*this);
  m_viewport = std::make_unique<zelk_IG_CanvasViewport>(*this);
  m_mailbox = std::make_unique<zelk_IG_CanvasMailbox>();
  m_hitMaps = std::make_unique<zelk_IG_CanvasHitMaps>(*this);
}

// Defined here because the unique_ptr members point to types the header only forward-declares, and
// deleting them needs the full definitions included above.
zelk_IG_Canvas::~zelk_IG_Canvas() = default;

// The undo center is made before pages are added and the tool is chosen, so those steps already
// find one. A subclass that returns false from AddInitialPages gets one new page, and one that
// returns no undo center gets the default with a depth of 50.
void zelk_IG_Canvas::Construct() {
  pUndoCenter = CreateUndoCenter();
  if (!pUndoCenter) pUndoCenter = std::make_shared<zelk_UndoCenter>(kDefaultUndoDepth);
  if (!AddInitialPages()) AddPage();
  // Written straight into the page store, so the starting position does not pass through the
  // SetCurrentPage and SetCurrentLayer commands.
  m_pages->currentPage = 1;
  m_pages->currentLayer = 1;
  pZoomFactor = 1.0;
  SetupDefaultTool();
}

void zelk_IG_Canvas::SetupDefaultTool() { SetActiveTool(QStringLiteral("zelk_IG_Tool_Arrow")); }

void zelk_IG_Canvas::Open(int width, int height) {
  // Sizes below 1 are raised to 1, so opening at 0 by 0 gives a 1 by 1 canvas; the hit maps and
  // the held and last sizes all start from the raised values.
  m_width = std::max(width, 1);
  m_height = std::max(height, 1);
  m_hitMaps->Open(m_width, m_height, this);
  pLastWidth = pHeldMaxX = m_width;
  pLastHeight = pHeldMaxY = m_height;
  // Set before notifying: on the canvas's own thread pagesChanged is emitted inside this call, and
  // its slots should find the canvas open.
  m_open = true;
  NotifyPagesChanged();
}

// The undo center is told before its pointer is dropped, and a pending drag is cancelled while the
// tool still exists. The tool is shared and may outlive the canvas through another owner, so its
// host pointer is cleared before the release.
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

// Looks up what lies under the tool's last known mouse position, for when the content changed but
// the pointer did not move. Gives nothing without a tool that observes objects. The returned area
// is not repainted here, and info is a local, so the tool must not keep its address.
std::optional<zelk_IG_Boundary> zelk_IG_Canvas::UpdateMouseOver() {
  if (!pActiveTool || !pActiveTool->IsObjectObservationTool()) return std::nullopt;
  const zelk_IG_MouseOverInfo info = MouseOverInfo(pActiveTool->LastMouseX(), pActiveTool->LastMouseY());
  return pActiveTool->UpdateMouseOverInfo(&info);
}

// ---------------------------------------------------------------- pages, layers, objects (zelk_IG_CanvasPageCommands)

zelk_IG_Canvas::PagePtr zelk_IG_Canvas::GetPage(qint64 page) const { return m_pages->Get(page); }
// Appending is inserting one past the last page: with 3 pages the new one is inserted at 4.
void zelk_IG_Canvas::AddPage() { InsertPage(CountPages() + 1, std::make_shared<zelk_IG_CanvasPage>()); }
void zelk_IG_Canvas::AddPage(const PagePtr& page) { InsertPage(CountPages() + 1, page); }
void zelk_IG_Canvas::InsertPage(qint64 index) { InsertPage(index, std::make_shared<zelk_IG_CanvasPage>()); }
void zelk_IG_Canvas::InsertPage(qint64 index, const PagePtr& page) { m_commands->InsertPage(index, page); }
void zelk_IG_Canvas::DeletePage(qint64 index) { m_commands->DeletePage(index); }
void zelk_IG_Canvas::SetCurrentPage(qint64 index, bool recordUndo) { m_commands->SetCurrentPage(index, recordUndo); }
// Stops at the last page instead of wrapping: on page 3 of 3, 4 <= 3 fails and nothing happens.
void zelk_IG_Canvas::GoToNextPage(bool recordUndo) {
  if (m_pages->currentPage + 1 <= CountPages()) SetCurrentPage(m_pages->currentPage + 1, recordUndo);
}
void zelk_IG_Canvas::GoToPreviousPage(bool recordUndo) {
  if (m_pages->currentPage - 1 >= 1) SetCurrentPage(m_pages->currentPage - 1, recordUndo);
}

qint64 zelk_IG_Canvas::CountLayers(qint64 page) const { return m_pages->CountLayers(page); }
void zelk_IG_Canvas::SetCurrentLayer(qint64 layer, bool recordUndo) { m_commands->SetCurrentLayer(layer, recordUndo); }
// The default name uses the layer count plus one, so a page with 2 layers gets "Layer 3".
bool zelk_IG_Canvas::AddLayer(qint64 page) { return AddLayer(page, NameForNewLayer(CountLayers(page) + 1)); }
bool zelk_IG_Canvas::AddLayer(qint64 page, const QString& name) { return m_commands->AddLayer(page, name); }
void zelk_IG_Canvas::DeleteLayer(qint64 page, qint64 layer) { m_commands->DeleteLayer(page, layer); }
std::unique_ptr<zelk_IG_LayerRange> zelk_IG_Canvas::CheckAndAddLayersUpTo(qint64 page, qint64 layer) {
  return m_commands->CheckAndAddLayersUpTo(page, layer, kMaxLayers);
}
QString zelk_IG_Canvas::GetLayerName(qint64 page, qint64 layer) const {
  const PagePtr p = GetPage(page);
  return p ? p->GetLayerName(layer) : QString();
}
// Goes directly to the page, not through m_commands; this method sets no dirty flag and sends no
// notification. A missing page is ignored.
void zelk_IG_Canvas::SetLayerName(qint64 page, qint64 layer, const QString& name) {
  if (const PagePtr p = GetPage(page)) p->SetLayerName(layer, name);
}
// A missing page counts as not visible.
bool zelk_IG_Canvas::IsLayerVisible(qint64 page, qint64 layer) const {
  const PagePtr p = GetPage(page);
  return p && p->IsLayerVisible(layer);
}
void zelk_IG_Canvas::SetLayerVisibility(qint64 page, qint64 layer, bool visible, int othersMode) {
  m_commands->SetLayerVisibility(page, layer, visible, othersMode);
}

qint64 zelk_IG_Canvas::CountObjects(qint64 page, qint64 layer) const { return m_pages->CountObjects(page, layer); }
zelk_IG_Canvas::ObjectPtr zelk_IG_Canvas::GetObject(qint64 page, qint64 layer, qint64 position) const {
  return m_pages->GetObject(page, layer, position);
}
// Relies on the insert command accepting a position far beyond the layer's object count.
void zelk_IG_Canvas::AddObject(qint64 page, qint64 layer, const ObjectPtr& object, int option) {
  InsertObject(page, layer, 2147483647, object, option);
}
// Only kNotify turns notification on; any other option value suppresses it, as in the DeleteObject
// overloads.
void zelk_IG_Canvas::InsertObject(qint64 page, qint64 layer, qint64 position, const ObjectPtr& object, int option) {
  m_commands->InsertObject(page, layer, position, object, option == kNotify);
}
void zelk_IG_Canvas::DeleteObject(const zelk_IG_ObjectInterface* object, int option) {
  m_commands->DeleteObject(object, option == kNotify);
}
void zelk_IG_Canvas::DeleteObject(qint64 page, const zelk_IG_ObjectInterface* object, int option) {
  m_commands->DeleteObject(page, object, option == kNotify);
}
void zelk_IG_Canvas::DeleteObject(qint64 page, qint64 layer, qint64 position, int option) {
  m_commands->DeleteObject(page, layer, position, option == kNotify);
}
void zelk_IG_Canvas::MoveObjectTo(const ObjectPtr& object, qint64 page, qint64 layer, qint64 position, bool refresh) {
  m_commands->MoveObjectTo(object, page, layer, position, refresh);
}
std::optional<zelk_IG_ObjectHierarchyInfo> zelk_IG_Canvas::GetObjectHierarchyInfo(
    const zelk_IG_ObjectInterface* object) const {
  return m_pages->PlaceOf(object);
}
bool zelk_IG_Canvas::FixObjectInHierarchyToStored(const ObjectPtr& object, const zelk_IG_ObjectHierarchyInfo& info) {
  return m_commands->FixObjectInHierarchyToStored(object, info);
}
void zelk_IG_Canvas::SetObjectLabel(const ObjectPtr& object, const QString& label) {
  m_commands->SetObjectLabel(object, label);
}
// With redraw false, neither the repaint nor the hit-map refresh is requested, and both are left
// to the caller.
void zelk_IG_Canvas::RebuildAllObjects(bool redraw) {
  m_pages->RebuildAllObjects();
  if (redraw) {
    Redraw(nullptr);
    RefreshHitTester();
  }
}

// ---------------------------------------------------------------- dirty flag and notifications

void zelk_IG_Canvas::SetDirty(bool dirty) {
  // Setting the same value again emits nothing, so tools can report every edit without flooding
  // listeners.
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
  // The callback queues delivery on the canvas's thread. Passing the canvas as context makes Qt
  // drop the queued call if the canvas is destroyed first.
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
    // The flag is read at delivery, not when the notification was sent: if it went true and then
    // false before a queued delivery, the signal carries false.
    case kDirtyStateChanged: Q_EMIT dirtyStateChanged(pDirty); break;
    case kPagesChanged: Q_EMIT pagesChanged(); break;
    case kObjectsChanged: Q_EMIT objectsChanged(); break;
  }
}

// ---------------------------------------------------------------- XML

pugi::xml_node zelk_IG_Canvas::GetXML(pugi::xml_document* doc) const {
  // Without a document there is nowhere to create nodes, so the result is a null node.
  if (!doc) return {};
  pugi::xml_node root = zelk_XML::NewElement(*doc, "zelk_IG_Canvas");
  for (qint64 i = 1; i <= CountPages(); ++i) {
    pugi::xml_node page = zelk_XML::AppendNiceElement(root, "Page");
    zelk_XML::SetAttribute(page, "number", QString::number(i));
    // Used without a null check, which relies on the store holding a page for every number up to
    // CountPages().
    const PagePtr p = GetPage(i);
    for (qint64 l = 1; l <= p->CountLayers(); ++l) {
      pugi::xml_node layer = zelk_XML::AppendNiceElement(page, "Layer");
      zelk_XML::SetAttribute(layer, "number", QString::number(l));
      // Objects are written in position order, so a changed stacking order shows in the text. An
      // object that returns a null node is left out.
      for (qint64 o = 1; o <= p->CountObjects(l); ++o)
        if (pugi::xml_node child = p->GetObject(l, o)->GetXML(doc)) zelk_XML::AppendNiceChild(layer, child);
    }
  }
  return root;
}

// GetXML is virtual, so a subclass's own format is compared. The nodes are handles into doc, so
// the text must be made before doc goes out of scope.
QString zelk_IG_Canvas::Test_GetUndoRedoTestSnapshot() const {
  pugi::xml_document doc;
  return zelk_XML::ToText(GetXML(&doc));
}
