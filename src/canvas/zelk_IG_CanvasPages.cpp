/*
 * Holds the pages in order and keeps currentPage pointing at a valid page as others come and go.
 * Numbers from outside go through Get, whose null turns into 0 or null in the counting and lookup
 * methods. Searches for an object ask the pages one by one. currentLayer is not adjusted here, so
 * callers must check it after the current page changes.
 */
#include "zelk_IG_CanvasPages.h"

#include "zelk_IG_CanvasPage.h"
#include "zelk_IG_ObjectInterface.h"

void zelk_IG_CanvasPages::Insert(qint64 index, PagePtr page) {
  if (index >= 1 && index <= Count()) {
    m_pages.insert(m_pages.begin() + (index - 1), std::move(page));
    // With page 3 on show, inserting at 2 or 3 makes it page 4, and currentPage follows.
    if (index <= currentPage) ++currentPage;
  } else {
    m_pages.push_back(std::move(page));
  }
}

void zelk_IG_CanvasPages::Erase(qint64 index) {
  // Must run before the erase, since Count() has to be the old length. Of 3 pages, erasing 3 while
  // it shows gives 2; erasing 2 while it shows keeps 2, now the former page 3.
  if (index < currentPage || (index >= currentPage && currentPage == Count())) --currentPage;
  m_pages.erase(m_pages.begin() + (index - 1));
}

qint64 zelk_IG_CanvasPages::CountLayers(qint64 page) const {
  const PagePtr p = Get(page);
  return p ? p->CountLayers() : 0;
}

qint64 zelk_IG_CanvasPages::CountObjects(qint64 page, qint64 layer) const {
  const PagePtr p = Get(page);
  return p ? p->CountObjects(layer) : 0;
}

zelk_IG_CanvasPages::ObjectPtr zelk_IG_CanvasPages::GetObject(qint64 page, qint64 layer, qint64 position) const {
  const PagePtr p = Get(page);
  return p ? p->GetObject(layer, position) : nullptr;
}

std::optional<zelk_IG_ObjectHierarchyInfo> zelk_IG_CanvasPages::PlaceOf(const zelk_IG_ObjectInterface* object) const {
  if (!object) return std::nullopt;
  if (const PagePtr current = Get(currentPage))
    if (auto place = current->GetObjectHierarchyInfo(object, currentPage)) return place;
  for (qint64 i = 1; i <= Count(); ++i) {
    // The current page was already searched above.
    if (i == currentPage) continue;
    if (auto place = m_pages[size_t(i - 1)]->GetObjectHierarchyInfo(object, i)) return place;
  }
  return std::nullopt;
}

bool zelk_IG_CanvasPages::DeleteCurrentPageFirst(const zelk_IG_ObjectInterface* object) {
  bool deleted = false;
  if (const PagePtr current = Get(currentPage)) deleted = current->DeleteObject(object);
  for (qint64 i = 1; !deleted && i <= Count(); ++i)
    if (i != currentPage) deleted = m_pages[size_t(i - 1)]->DeleteObject(object);
  return deleted;
}

bool zelk_IG_CanvasPages::RemoveFromItsPlace(const zelk_IG_ObjectInterface* object) {
  for (const PagePtr& p : m_pages)
    if (p->DeleteObject(object)) return true;
  return false;
}

void zelk_IG_CanvasPages::RemoveFromAll(const std::unordered_set<const zelk_IG_ObjectInterface*>& objects) {
  for (const PagePtr& p : m_pages) p->DeleteObjects(objects);
}

void zelk_IG_CanvasPages::RebuildAllObjects() {
  for (const PagePtr& p : m_pages)
    for (qint64 l = 1; l <= p->CountLayers(); ++l)
      for (qint64 o = 1; o <= p->CountObjects(l); ++o) p->GetObject(l, o)->Rebuild();
}
