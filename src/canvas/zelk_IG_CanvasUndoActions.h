#pragma once
// The canvas's undo actions: object, objects, selection, layer, page and
// legacy actions, and the selection undo object. The canvas applies them in
// Undo and Redo.

#include "zelk_CompoundUndoAction.h"
#include "zelk_IG_LayerRange.h"
#include "zelk_IG_ObjectHierarchyInfo.h"
#include "zelk_IG_ObjectUndoObject.h"
#include "zelk_SimpleUndoAction.h"
#include "zelk_UndoAction.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

class zelk_IG_ObjectInterface;
class zelk_IG_ObjectSelection;

// One object's state, recorded with the place it had.
class zelk_IG_ObjectUndoAction : public zelk_SimpleUndoAction {
 public:
  zelk_IG_ObjectUndoAction(const QString& menuText, int actionType, std::shared_ptr<zelk_CopyableObject> object,
                           std::optional<zelk_IG_ObjectHierarchyInfo> place);
  using zelk_SimpleUndoAction::UndoObjectChanges;
  // Undoes and remembers the place the object had just before.
  void UndoObjectChanges(std::optional<zelk_IG_ObjectHierarchyInfo> place);
  void RedoObjectChanges() override;
  const std::optional<zelk_IG_ObjectHierarchyInfo>& NewHierarchyInfo() const { return pNewHierarchyInfo; }
  const std::optional<zelk_IG_ObjectHierarchyInfo>& OriginalHierarchyInfo() const { return pOriginalHierarchyInfo; }

 private:
  std::optional<zelk_IG_ObjectHierarchyInfo> pOriginalHierarchyInfo;
  std::optional<zelk_IG_ObjectHierarchyInfo> pNewHierarchyInfo;
};

// Object actions kept in ascending place order within a page and layer.
class zelk_IG_ObjectsUndoAction : public zelk_CompoundUndoAction {
 public:
  using zelk_CompoundUndoAction::zelk_CompoundUndoAction;
  // Sorted insert for object actions; any other action is ignored.
  void AddAction(std::shared_ptr<zelk_UndoActionCore> action) override;
  void RebuildRedoActions();
  std::shared_ptr<zelk_UndoActionCore> RedoAction(qint64 i) const;
  qint64 CountRedoActions() const { return qint64(pRedoActions.size()); }

 private:
  static void InsertSorted(std::vector<std::shared_ptr<zelk_UndoActionCore>>& list,
                           const std::shared_ptr<zelk_IG_ObjectUndoAction>& action);
  // Where InsertSorted would put action in this action's own list.
  qint64 SortedIndexFor(const zelk_IG_ObjectHierarchyInfo& place) const;
  void SyncOrderSummary();
  std::vector<std::shared_ptr<zelk_UndoActionCore>> pRedoActions;
  // What lets an action append without a scan of the list: the highest
  // position recorded per page and layer, and whether an action without a
  // place is listed (the sorted insert stops there). Worked out again when
  // the list changed other than through AddAction.
  std::map<std::pair<qint64, qint64>, qint64> m_highest;
  bool m_hasUnplaced = false;
  qint64 m_summarisedCount = 0;
};

class zelk_IG_SelectionUndoAction : public zelk_UndoActionCore {
 public:
  zelk_IG_SelectionUndoAction(const zelk_IG_ObjectSelection* oldSelection, const zelk_IG_ObjectSelection* newSelection);
  bool RestoreSelectionFromOldSelectionCopy(zelk_IG_ObjectSelection* target) const;
  bool RestoreSelectionFromNewSelectionCopy(zelk_IG_ObjectSelection* target) const;

 private:
  std::shared_ptr<zelk_IG_ObjectSelection> pOldSelectionCopy;
  std::shared_ptr<zelk_IG_ObjectSelection> pNewSelectionCopy;
};

class zelk_IG_AddLayersUndoAction : public zelk_UndoActionCore {
 public:
  explicit zelk_IG_AddLayersUndoAction(const zelk_IG_LayerRange& range)
      : zelk_UndoActionCore(QStringLiteral("Add Layers"), kCreate), pLayerRange(range) {}
  qint64 StartingLayerNum() const { return pLayerRange.StartingLayerNum(); }
  qint64 EndingLayerNum() const { return pLayerRange.EndingLayerNum(); }

 private:
  zelk_IG_LayerRange pLayerRange;
};

class zelk_IG_CanvasPage;

// The page a command appended to the canvas, with the page that was on show
// before: undo takes the page away again once the step's objects have left
// it (it must be empty and still at its place) and shows the page shown
// before; redo puts it back and shows it. Neither touches the history.
class zelk_IG_AddPageUndoAction : public zelk_UndoActionCore {
 public:
  zelk_IG_AddPageUndoAction(std::shared_ptr<zelk_IG_CanvasPage> page, qint64 pageNum, qint64 shownBefore)
      : zelk_UndoActionCore(QStringLiteral("Add Page"), kCreate),
        pPage(std::move(page)),
        pPageNum(pageNum),
        pShownBefore(shownBefore) {}
  const std::shared_ptr<zelk_IG_CanvasPage>& Page() const { return pPage; }
  qint64 PageNum() const { return pPageNum; }
  qint64 ShownBefore() const { return pShownBefore; }
  void PrepareForDestruction() override { pPage.reset(); }

 private:
  std::shared_ptr<zelk_IG_CanvasPage> pPage;
  qint64 pPageNum;
  qint64 pShownBefore;
};

class zelk_IG_CurrentPageChangeUndoAction : public zelk_UndoAction {
 public:
  zelk_IG_CurrentPageChangeUndoAction(qint64 oldPage, qint64 newPage)
      : zelk_UndoAction(QStringLiteral("Switch Page"), 0, 0), pOldPageNum(oldPage), pNewPageNum(newPage) {}
  qint64 OldPageNum() const { return pOldPageNum; }
  qint64 NewPageNum() const { return pNewPageNum; }

 private:
  qint64 pOldPageNum;
  qint64 pNewPageNum;
};

class zelk_IG_CurrentLayerChangeUndoAction : public zelk_UndoAction {
 public:
  zelk_IG_CurrentLayerChangeUndoAction(qint64 oldLayer, qint64 newLayer)
      : zelk_UndoAction(QStringLiteral("Switch Layer"), 0, 0), pOldLayerNum(oldLayer), pNewLayerNum(newLayer) {}
  qint64 OldLayerNum() const { return pOldLayerNum; }
  qint64 NewLayerNum() const { return pNewLayerNum; }

 private:
  qint64 pOldLayerNum;
  qint64 pNewLayerNum;
};

class zelk_IG_LegacyUndoAction : public zelk_UndoAction {
 public:
  using eObjectOrder = int;  // 0 append, 1 ascending position, 2 descending
  using zelk_UndoAction::AddAffectedObject;
  using zelk_UndoAction::zelk_UndoAction;
  void AddAffectedObject(const std::shared_ptr<zelk_UndoObjectCore>& undoObject, int order);

 private:
  // The lowest and highest recorded positions, so that a record going to
  // the end is known without a scan; worked out again when the list changed
  // other than through the ordered add.
  void SyncPositionRange();
  qint64 m_lowest = 0, m_highest = 0;
  bool m_anyPlaced = false;
  qint64 m_summarisedCount = 0;
};

class zelk_IG_LegacySelectionUndoAction : public zelk_UndoAction {
 public:
  zelk_IG_LegacySelectionUndoAction(const QString& menuText, const zelk_IG_ObjectSelection* selection);
  // The stored selection; the canvas swaps it with its own on undo and redo.
  std::shared_ptr<zelk_IG_ObjectSelection>& Selection() { return pSelection; }
  std::shared_ptr<zelk_IG_ObjectSelection> CopySelection() const;
  bool SelectionDoesNotMatch(const zelk_IG_ObjectSelection* selection) const;

 private:
  std::shared_ptr<zelk_IG_ObjectSelection> pSelection;
};

// The stacking order of whole layers before and after a change of order.
// Restoring only the moved objects' old positions would leave the others
// shuffled; restoring the whole order undoes the change exactly.
class zelk_IG_LayerOrderUndoAction : public zelk_UndoActionCore {
 public:
  struct LayerOrder {
    qint64 page = 0;
    qint64 layer = 0;
    std::vector<std::shared_ptr<zelk_IG_ObjectInterface>> before;
    std::vector<std::shared_ptr<zelk_IG_ObjectInterface>> after;
  };
  explicit zelk_IG_LayerOrderUndoAction(const QString& menuText) : zelk_UndoActionCore(menuText, kChange) {}
  std::vector<LayerOrder>& Layers() { return pLayers; }

 private:
  std::vector<LayerOrder> pLayers;
};

// A selection remembered as an affected object of a legacy action.
class zelk_IG_SelectionUndoObject : public zelk_IG_UndoObject {
 public:
  explicit zelk_IG_SelectionUndoObject(const zelk_IG_ObjectSelection& selection,
                                       std::shared_ptr<UndoOtherData> otherData = nullptr);
  std::shared_ptr<zelk_IG_ObjectSelection> SavedSelection() const;
  void SetSavedSelection(std::shared_ptr<zelk_IG_ObjectSelection> selection);
};
