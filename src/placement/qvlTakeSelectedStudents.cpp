/*
 * Takes the picked students off a page for a placement command, counts beforehand how many that
 * would be, and restores the page when the command is walked back. Taking and counting build the
 * same map of pin rules, so both leave the same pinned students out. Taking first unpicks those
 * rows and then has the canvas remove what is still picked, with both steps recorded in one undo
 * action. Pages and objects are numbered from 1.
 */
#include "qvlTakeSelectedStudents.h"

#include "qvlCanvas.h"
#include "qvlContainerObject.h"
#include "TextUtil.h"
#include "UserServices.h"
#include "qvlObject.h"
#include "qvlPlacementRules.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"
#include "zelk_IG_CanvasUndoActions.h"
#include "zelk_IG_ObjectGroup.h"

#include <unordered_map>

namespace {

// The sections each pinned student is pinned to, by student id.
using PinMap = std::unordered_map<qint64, QStringList>;
// Only the first student and the first section of a pin rule are read. Several rules for one
// student add up: pins to A and to B leave both keys under that id.
PinMap PinsOf(const qvlCanvas& canvas) {
  PinMap pins;
  for (const auto& rule : canvas.PlacementRules().Rules())
    if (rule.kind == qvlPlacementRule::kPin && !rule.students.empty() && !rule.sections.isEmpty())
      pins[rule.students.front().id] << rule.sections.front();
  return pins;
}

bool PinnedTo(const PinMap& pins, qint64 studentId, const QString& key) {
  const auto pin = pins.find(studentId);
  return pin != pins.end() && pin->second.contains(key, Qt::CaseInsensitive);
}

// A pinned student picked in the section it is pinned to stays there: its
// row is unpicked first (the box recorded for undo, so undo picks it again).
void KeepPinnedStudentsInPlace(qvlCanvas& canvas, qint64 page, zelk_CompoundUndoAction* record) {
  const PinMap pins = PinsOf(canvas);
  if (pins.empty()) return;
  for (const auto& section : canvas.GetSectionsForPage(page)) {
    if (section->CountSelectedObjects() == 0) continue;
    const QString key = section->GetKey();
    bool recorded = false;
    for (qint64 n = section->CountContainedObjects(); n >= 1; --n) {
      if (!section->IsObjectSelected(n)) continue;
      const auto student = section->GetStudent(n);
      if (!student) continue;
      if (!PinnedTo(pins, student->GetStudentID(), key)) continue;
      // The section is recorded before its first row is unpicked, and just once, so a single entry
      // covers however many pinned rows it holds.
      if (!recorded && record) {
        if (const auto place = canvas.GetObjectHierarchyInfo(section.get()))
          record->AddAction(std::make_shared<zelk_IG_ObjectUndoAction>(QStringLiteral("Keep Pinned Students"),
                                                                       zelk_UndoActionCore::kChange, section, place));
        else
          Beep();
      }
      recorded = true;
      section->RemoveObjectNumFromSelection(n);
    }
  }
}

}  // namespace

std::vector<std::shared_ptr<qvlStudentObject>> TakeSelectedStudents(qvlCanvas& canvas, qint64 page,
                                                                    zelk_CompoundUndoAction* record) {
  if (page < 1 || page > canvas.CountPages()) return {};
  // This must come before the removal: GetStudents takes what is still picked, so a pinned row
  // unpicked any later would already be gone.
  KeepPinnedStudentsInPlace(canvas, page, record);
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
  // Students picked in the section they are pinned to stay there.
  const PinMap pins = PinsOf(canvas);
  // The loops above counted these rows too, so each is taken off again: three rows picked in a
  // section, one of them pinned to it, give 3 - 1 = 2.
  if (!pins.empty())
    for (const auto& section : canvas.GetSectionsForPage(page)) {
      if (section->CountSelectedObjects() == 0) continue;
      const QString key = section->GetKey();
      for (qint64 k = 1; k <= section->CountContainedObjects(); ++k)
        if (section->IsObjectSelected(k))
          if (const auto student = section->GetStudent(k); student && PinnedTo(pins, student->GetStudentID(), key)) --n;
    }
  return n;
}

void WalkBackPlacement(qvlCanvas& canvas, qint64 page, std::shared_ptr<zelk_CompoundUndoAction>& undo,
                       const zelk_IG_ObjectSelection* original, bool wasDirty) {
  if (!undo) return;
  // The selection change joins the action before it is processed, so one pass returns students and
  // selection together. With a null original no selection entry is added.
  if (original && canvas.Selection()->DoesNotMatch(*original))
    undo->AddAction(std::make_shared<zelk_IG_SelectionUndoAction>(original, canvas.Selection().get()));
  canvas.DoProcessUndoAction(undo);
  undo.reset();
  // The contents of the boxes have just changed back, so each section and group left on the page
  // is measured again.
  for (qint64 layer : {qvlCanvas::kSectionsLayer, qvlCanvas::kGroupsLayer})
    for (qint64 n = 1; n <= canvas.CountObjects(page, layer); ++n)
      if (auto box = std::dynamic_pointer_cast<qvlObject>(canvas.GetObject(page, layer, n))) box->UpdateDimensions();
  canvas.ProcessSelectionChanged();
  canvas.NotifyObjectsChanged();
  canvas.RefreshAndUpdate();
  // Set last, so wasDirty stands whatever the calls above do to the mark.
  canvas.SetDirty(wasDirty);
}
