#pragma once
// The undo glue of the canvas: takes a step off the undo center (or the redo
// stack), lets the subclass carry it out when it wants to, otherwise walks it
// (legacy records of the tools, compound actions of the editing commands,
// page, layer and selection switches), and then repaints what the step could
// have changed and tells what changed.

#include <QtGlobal>

#include <memory>
#include <unordered_set>
#include <vector>

class QRegion;
class zelk_IG_AddPageUndoAction;
class zelk_IG_Canvas;
class zelk_IG_Object;
class zelk_IG_ObjectInterface;
class zelk_IG_ObjectSelection;
class zelk_IG_ObjectUndoObject;
class zelk_UndoActionCore;

class zelk_IG_CanvasUndoReplay {
 public:
  explicit zelk_IG_CanvasUndoReplay(zelk_IG_Canvas& canvas);

  // False when there is nothing to undo (redo), or while a step is being
  // carried out already.
  bool UndoOrRedo(bool undo);
  bool IsReplaying() const { return m_replaying; }
  // One action (and its sub-actions) in each direction.
  void DoProcessUndoAction(const std::shared_ptr<zelk_UndoActionCore>& action);
  void DoProcessRedoAction(const std::shared_ptr<zelk_UndoActionCore>& action);

  // The objects an undo step can change, for repainting only them; false
  // when it can change something else (pages, layers, records), which needs
  // everything repainted.
  static bool CollectTouchedObjects(const zelk_UndoActionCore* action,
                                    std::vector<const zelk_IG_ObjectInterface*>& touched);

 private:
  bool ReplayUndoOrRedo(bool undo);
  void ApplySelectionSwap(std::shared_ptr<zelk_IG_ObjectSelection>& stored);
  void FinishUndoOrRedo(bool selectionChanged, const std::vector<const zelk_IG_ObjectInterface*>* touched,
                        QRegion* changed);
  void ApplyObjectRecord(zelk_IG_ObjectUndoObject& record, const std::shared_ptr<zelk_IG_Object>& live,
                         zelk_IG_Object& saved, bool undo);
  void RemoveEmptyLayersAddedBy(qint64 first, qint64 last);
  void TakeBackAddedPage(const zelk_IG_AddPageUndoAction& action);
  void PutBackAddedPage(const zelk_IG_AddPageUndoAction& action);
  void RemoveFromAllPages(const std::unordered_set<const zelk_IG_ObjectInterface*>& objects);

  zelk_IG_Canvas& c;
  bool m_replaying = false;
};
