#include "qvlTakeSelectedStudents.h"

#include "qvlCanvas.h"
#include "qvlContainerObject.h"
#include "qvlObject.h"
#include "qvlStudentObject.h"
#include "zelk_IG_CanvasUndoActions.h"
#include "zelk_IG_ObjectGroup.h"

std::vector<std::shared_ptr<qvlStudentObject>> TakeSelectedStudents(qvlCanvas& canvas, qint64 page,
                                                                    zelk_CompoundUndoAction* record) {
  if (page < 1 || page > canvas.CountPages()) return {};
  return canvas.GetStudents(page, true, false, true, record);
}

qint64 CountSelectedStudentsToTake(const qvlCanvas& canvas, qint64 page) {
  if (page < 1 || page > canvas.CountPages()) return 0;
  qint64 n = 0;
  for (qint64 i = 1; i <= canvas.CountObjects(page, qvlCanvas::kStudentsLayer); ++i)
    if (canvas.IsObjectSelected(canvas.GetObject(page, qvlCanvas::kStudentsLayer, i).get())) ++n;
  for (qint64 layer : {qvlCanvas::kSectionsLayer, qvlCanvas::kGroupsLayer})
    for (qint64 i = 1; i <= canvas.CountObjects(page, layer); ++i)
      if (auto box = std::dynamic_pointer_cast<qvlContainerObject>(canvas.GetObject(page, layer, i)))
        n += box->CountSelectedObjects();
  return n;
}

void WalkBackPlacement(qvlCanvas& canvas, qint64 page, std::shared_ptr<zelk_CompoundUndoAction>& undo,
                       const zelk_IG_ObjectSelection* original, bool wasDirty) {
  if (!undo) return;
  if (original && canvas.Selection()->DoesNotMatch(*original))
    undo->AddAction(std::make_shared<zelk_IG_SelectionUndoAction>(original, canvas.Selection().get()));
  canvas.DoProcessUndoAction(undo);
  undo.reset();
  for (qint64 layer : {qvlCanvas::kSectionsLayer, qvlCanvas::kGroupsLayer})
    for (qint64 n = 1; n <= canvas.CountObjects(page, layer); ++n)
      if (auto box = std::dynamic_pointer_cast<qvlObject>(canvas.GetObject(page, layer, n))) box->UpdateDimensions();
  canvas.ProcessSelectionChanged();
  canvas.NotifyObjectsChanged();
  canvas.RefreshAndUpdate();
  canvas.SetDirty(wasDirty);
}
