#pragma once
// Keeping a document canvas's deleted sets right through undo and redo: the
// steps of a deletion, of an undelete and of a removed dependent-only
// section are walked (inside compound steps too), and each removed section
// or student joins the deleted sets or leaves them in the order its redo
// gives.

class qvlCanvas;
class zelk_UndoActionCore;

namespace qvlCanvasUndoHooks {
// deletionsHappen: the step is being done or redone (true) or undone.
void UpdateDeletedSets(qvlCanvas& c, const zelk_UndoActionCore* action, bool deletionsHappen);
}  // namespace qvlCanvasUndoHooks
