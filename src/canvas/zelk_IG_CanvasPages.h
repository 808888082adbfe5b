#pragma once
// The pages of a canvas, each a stack of layers of objects, and which page
// and layer are current. Only the model: the canvas's commands around it
// record undo steps, repaint and notify.

#include "zelk_IG_ObjectHierarchyInfo.h"

#include <QtGlobal>

#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

class zelk_IG_CanvasPage;
class zelk_IG_ObjectInterface;

class zelk_IG_CanvasPages {
 public:
  using PagePtr = std::shared_ptr<zelk_IG_CanvasPage>;
  using ObjectPtr = std::shared_ptr<zelk_IG_ObjectInterface>;

  // Pages and layers count from 1. The current ones are plain numbers; the
  // canvas keeps them in range.
  qint64 currentPage = 1;
  qint64 currentLayer = 1;

  qint64 Count() const { return qint64(m_pages.size()); }
  // Null outside 1..Count().
  PagePtr Get(qint64 page) const { return (page >= 1 && page <= Count()) ? m_pages[size_t(page - 1)] : nullptr; }
  const std::vector<PagePtr>& All() const { return m_pages; }

  // Puts page before page index when there is one, else last. The page on
  // show stays on show: its number moves up when a page goes before it.
  void Insert(qint64 index, PagePtr page);
  // Removes page index (which must exist). The current page becomes the one
  // before it when a page before it went, or when the last page went while
  // it was on show; otherwise the number stays (the next page shows).
  void Erase(qint64 index);
  void PushBack(PagePtr page) { m_pages.push_back(std::move(page)); }
  void PopBack() { m_pages.pop_back(); }

  // 0 (null) for a page or layer that does not exist.
  qint64 CountLayers(qint64 page) const;
  qint64 CountObjects(qint64 page, qint64 layer) const;
  ObjectPtr GetObject(qint64 page, qint64 layer, qint64 position) const;

  // Where object is, looked for on the current page first and then on the
  // others in order; none for null or an object on no page.
  std::optional<zelk_IG_ObjectHierarchyInfo> PlaceOf(const zelk_IG_ObjectInterface* object) const;
  // Deletes object from the current page, or else from the first other page
  // that holds it; false when none does.
  bool DeleteCurrentPageFirst(const zelk_IG_ObjectInterface* object);
  // Deletes object from the first page that holds it, by identity.
  bool RemoveFromItsPlace(const zelk_IG_ObjectInterface* object);
  // Deletes every one of objects from every page.
  void RemoveFromAll(const std::unordered_set<const zelk_IG_ObjectInterface*>& objects);
  // Every object of every page rebuilds itself.
  void RebuildAllObjects();

 private:
  std::vector<PagePtr> m_pages;
};
