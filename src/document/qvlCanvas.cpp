#include "qvlCanvas.h"

#include "qvlCanvasPage.h"
#include "qvlCanvasWindow.h"
#include "qvlDependentSections.h"
#include "qvlGlobals.h"
#include "qvlGroupObject.h"
#include "qvlPlacementRules.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"
#include "qvlUndeleteUndoAction.h"
#include "qvlDeletedRecordUndoAction.h"
#include "TextUtil.h"
#include "UserServices.h"
#include "zelk_IG_CanvasPage.h"
#include "zelk_IG_CanvasUndoActions.h"
#include "zelk_IG_ObjectGroup.h"
#include "zelk_PS.h"
#include "zelk_ThreadedTask.h"
#include "zelk_UndoCenter.h"
#include "zelk_XML.h"

std::shared_ptr<zelk_PS::SectionData> qvlDeletedSection::Record() const { return box ? box->GetSectionData() : record; }

qvlCanvas::qvlCanvas(QObject* parent)
    : zelk_IG_Canvas(parent),
      pDependentSections(std::make_shared<qvlDependentSections>()),
      pPlacementRules(std::make_shared<qvlPlacementRules>()) {
  zelk_IG_Canvas::SetBackgroundColor(qvlGlobals::pBackgroundColor);
  SetObjectMouseOverColor(qvlGlobals::pObjOverColor);
  SetObjectSelectedColor(qvlGlobals::pObjSelectedColor);
}

qvlCanvas::~qvlCanvas() {
  if (auto tool = std::dynamic_pointer_cast<qvl_Tool_Arrow>(ActiveTool())) tool->SetHandlers(nullptr);
}

void qvlCanvas::NeedsStudentInfoTextUpdated() { Q_EMIT studentInfoTextNeedsUpdate(); }

// ---------------------------------------------------------------- pages

bool qvlCanvas::AddLayersToNewPage(zelk_IG_CanvasPage& page) {
  for (int i = 0; i < 3; ++i) page.AddLayer(QString());
  return true;
}

std::shared_ptr<zelk_UndoCenter> qvlCanvas::CreateUndoCenter() {
  return std::make_shared<zelk_UndoCenter>(kDefaultUndoDepth);
}

std::shared_ptr<qvlCanvasPage> qvlCanvas::GetDocumentPage(qint64 n) const {
  return std::dynamic_pointer_cast<qvlCanvasPage>(GetPage(n));
}

void qvlCanvas::AddPage(const std::shared_ptr<qvlCanvasPage>& page) {
  if (!page) return;
  page->ResetAutoPositionInfo(LastWidth());
  zelk_IG_Canvas::AddPage(page);
}

qint64 qvlCanvas::PageNumberForGradeLevel(const QString& grade) const {
  for (qint64 p = 1; p <= CountPages(); ++p)
    if (const auto page = GetDocumentPage(p); page && page->ContainsGrade(grade)) return p;
  return 0;
}

bool qvlCanvas::HasGradeLevel(const QString& grade) const { return PageNumberForGradeLevel(grade) > 0; }

void qvlCanvas::CheckAndAddPageForGradeLevelIfNeeded(const QString& grade) {
  if (HasGradeLevel(grade)) return;
  AddPage(std::make_shared<qvlCanvasPage>(grade, grade));
}

bool qvlCanvas::PageIsEmpty(qint64 n) const {
  const auto page = GetPage(n);
  if (!page) return false;
  for (qint64 l = 1; l <= page->CountLayers(); ++l)
    if (page->CountObjects(l) > 0) return false;
  return true;
}

QString qvlCanvas::GetGradesForPage(qint64 n) const {
  const auto page = GetDocumentPage(n);
  return page ? page->GetGradesContainedString() : QString();
}

// ---------------------------------------------------------------- placing objects

void qvlCanvas::AddSection(const SectionPtr& section, int option) {
  if (!section) return;
  const QString g = section->GetGradeLevel();
  CheckAndAddPageForGradeLevelIfNeeded(g);
  const qint64 p = PageNumberForGradeLevel(g);
  if (p >= 1 && p <= CountPages()) AddObject(p, kSectionsLayer, section, option);
}

qvlCanvas::SectionPtr qvlCanvas::AddSection(const RecordPtr& record, int option) {
  if (!record) return nullptr;
  const QString g = record->GradeLevel();
  CheckAndAddPageForGradeLevelIfNeeded(g);
  const qint64 p = PageNumberForGradeLevel(g);
  if (p < 1 || p > CountPages()) return nullptr;
  auto box = qvlSectionObject::Create(0, 0, record);
  box->SetExpanded(true);
  AddObject(p, kSectionsLayer, box, option);
  return box;
}

void qvlCanvas::AddGroup(const GroupPtr& group, qint64 page, int option) {
  if (!group || page < 1 || page > CountPages()) return;
  AddObject(page, kGroupsLayer, group, option);
}

void qvlCanvas::AddStudent(const StudentPtr& student, int option) {
  if (!student) return;
  const QString g = student->GetSchedulingGradeLevel();
  CheckAndAddPageForGradeLevelIfNeeded(g);
  const qint64 p = PageNumberForGradeLevel(g);
  if (p >= 1 && p <= CountPages()) AddObject(p, kStudentsLayer, student, option);
}

void qvlCanvas::AddStudentToSortPool(const StudentPtr& student) {
  if (!student) return;
  pStudentSortPool.push_back(student);
  CheckAndAddPageForGradeLevelIfNeeded(student->GetSchedulingGradeLevel());
}

// ---------------------------------------------------------------- the document sets

void qvlCanvas::AddSectionToDeletedSections(const SectionPtr& section) {
  if (section) pDeletedSections.Add({section, nullptr});
}

void qvlCanvas::AddSectionToDeletedSections(const RecordPtr& record) {
  if (record) pDeletedSections.Add({nullptr, record});
}

void qvlCanvas::AddStudentToDeletedStudents(const StudentPtr& student) {
  if (student) pDeletedStudents.Add(student);
}

bool qvlCanvas::IsSectionDeleted(const qvlSectionObject* section) const { return pDeletedSections.Contains(section); }

bool qvlCanvas::IsStudentDeleted(const qvlStudentObject* student) const { return pDeletedStudents.Contains(student); }

const qvlCanvas::RecordDictionary& qvlCanvas::GetDependentSections() const { return pDependentSections->Records(); }

void qvlCanvas::AddDependentSection(const RecordPtr& record) {
  if (!record) return;
  const QString key = record->GetSectionDataKey();
  if (!pDependentSections->Records().HasKey(key)) pDependentSections->Records().Set(key, record);
}

void qvlCanvas::AddDependentSections(const RecordDictionary& records) {
  for (const auto& entry : records) AddDependentSection(entry.value);
}

qvlCanvas::RecordPtr qvlCanvas::GetDependentSection(const QString& key) const {
  return pDependentSections->Records().Value(key, nullptr);
}

bool qvlCanvas::HasDependentSection(const RecordPtr& record) const {
  return record && HasDependentSection(record->GetSectionDataKey());
}

bool qvlCanvas::HasDependentSection(const QString& key) const { return pDependentSections->Records().HasKey(key); }

void qvlCanvas::RemoveDependentSection(const QString& key) { pDependentSections->Records().Remove(key); }

bool qvlCanvas::MakeSectionDependentOnly(const SectionPtr& section) {
  if (!section || !section->GetSectionData()) return false;
  // A dependent-only section has no box, so students in this one would
  // leave the document with it.
  if (section->CountContainedObjects() > 0) return false;
  const RecordPtr record = section->GetSectionData();
  auto compound = std::make_shared<zelk_CompoundUndoAction>(QStringLiteral("Make Section Dependent Only"),
                                                            zelk_UndoActionCore::kMultiple, 0, 0);
  if (const auto place = GetObjectHierarchyInfo(section.get()))
    compound->AddAction(std::make_shared<zelk_IG_ObjectUndoAction>(QStringLiteral("Remove Section as Top Level"),
                                                                   zelk_UndoActionCore::kDelete, section, place));
  else
    Beep();
  const auto selectionBefore = Selection()->CopySelection();
  compound->AddAction(std::make_shared<zelk_SimpleUndoAction>(QStringLiteral("Modify Section Data"),
                                                              zelk_UndoActionCore::kChange, record));
  compound->AddAction(std::make_shared<zelk_SimpleUndoAction>(QStringLiteral("Modify Dependent Sections"),
                                                              zelk_UndoActionCore::kChange, pDependentSections));
  if (!record->WasAdded() && !record->HasBeenModified(true) && !record->StoreOriginalData()) Beep();
  record->SetIsDependent(true);
  AddDependentSection(record);
  RemoveObjectFromSelection(section, 0, 0);
  DeleteObject(section.get(), kNotify);
  compound->AddAction(std::make_shared<zelk_IG_SelectionUndoAction>(selectionBefore.get(), Selection().get()));
  AddActionToUndoCenter(compound);
  RefreshAndUpdate();
  SetDirty(true);
  return true;
}

// ---------------------------------------------------------------- keyboard deletion

bool qvlCanvas::KeyDown(const QString& key) {
  if (m_window && m_window->KeyDown(key)) {
    NeedsStudentInfoTextUpdated();
    return false;
  }
  const int code = key.isEmpty() ? 0 : key.at(0).unicode();
  if (code != 8 && code != 127) {
    NeedsStudentInfoTextUpdated();
    return false;
  }
  DeleteSelection();
  return true;
}

void qvlCanvas::DeleteSelection() {
  if (!HasSelection()) {
    ShowMessage(QStringLiteral("Nothing is selected to delete."));
    return;
  }
  if (SelectedSectionOrGroupContainsStudents()) {
    ShowMessage(QStringLiteral(
        "You cannot delete sections or groups that contain students, or students inside a section or group."));
    return;
  }
  if (!ConfirmDelete()) return;
  // The deleted records join the deleted sets from the step itself, in the
  // order its redo adds them again, so that redoing gives the same lists.
  const auto step = DeleteSelectedObjects(QStringLiteral("Delete Object"), QStringLiteral("Delete Objects"), nullptr);
  UpdateDeletedSetsFromAction(step.get(), true);
  NeedsStudentInfoTextUpdated();
}

bool qvlCanvas::ConfirmDelete() {
  return UserServices::Instance().Confirm(QStringLiteral("Are you sure you want to delete the selected objects?"),
                                          QStringLiteral("Delete"));
}

void qvlCanvas::StoreSelectedObjectsToBeDeleted() {
  for (const ObjectPtr& o : Selection()->Members()) {
    if (auto section = std::dynamic_pointer_cast<qvlSectionObject>(o)) {
      if (!section->WasAdded()) AddSectionToDeletedSections(section);
    } else if (auto student = std::dynamic_pointer_cast<qvlStudentObject>(o)) {
      AddStudentToDeletedStudents(student);
    }
  }
}

// ---------------------------------------------------------------- undo hooks

void qvlCanvas::UpdateDeletedSetsFromAction(const zelk_UndoActionCore* action, bool deletionsHappen) {
  if (!action) return;
  if (auto* moved = dynamic_cast<const qvlDeletedRecordUndoAction*>(action)) {
    // Undoing a deletion (or redoing an undelete) takes the record back out.
    if (moved->Deleted() == deletionsHappen) {
      if (moved->Record()) pDeletedSections.Insert(moved->Deleted() ? -1 : moved->At(), {nullptr, moved->Record()});
    } else
      pDeletedSections.Remove(moved->Record().get());
    return;
  }
  if (auto* undelete = dynamic_cast<const qvlUndeleteUndoAction*>(action)) {
    // Undoing an undelete deletes again.
    const bool deleted = !deletionsHappen;
    const auto& object = undelete->ObjectReference();
    if (auto section = std::dynamic_pointer_cast<qvlSectionObject>(object)) {
      if (section->WasAdded()) return;
      if (deleted)
        pDeletedSections.Insert(undelete->DeletedAt(), {section, nullptr});
      else
        RemoveFromDeletedSections(section.get());
    } else if (auto student = std::dynamic_pointer_cast<qvlStudentObject>(object)) {
      if (deleted)
        pDeletedStudents.Insert(undelete->DeletedAt(), student);
      else
        RemoveFromDeletedStudents(student.get());
    }
    return;
  }
  if (auto* compound = dynamic_cast<const zelk_CompoundUndoAction*>(action)) {
    // Only the deletions of an objects action are deletions from the
    // document; a drop also "deletes" the loose objects it pours into a box.
    const bool deletions = dynamic_cast<const zelk_IG_ObjectsUndoAction*>(compound) != nullptr;
    for (qint64 i = 1; i <= compound->CountActions(); ++i) {
      const auto* sub = compound->Action(i).get();
      if (dynamic_cast<const zelk_CompoundUndoAction*>(sub) || dynamic_cast<const qvlUndeleteUndoAction*>(sub) ||
          dynamic_cast<const qvlDeletedRecordUndoAction*>(sub))
        UpdateDeletedSetsFromAction(sub, deletionsHappen);
      else if (deletions)
        UpdateDeletedSetsFromDeletion(sub, deletionsHappen);
    }
    return;
  }
}

void qvlCanvas::UpdateDeletedSetsFromDeletion(const zelk_UndoActionCore* action, bool deletionsHappen) {
  auto* objectAction = dynamic_cast<const zelk_IG_ObjectUndoAction*>(action);
  if (!objectAction || action->ActionType() != zelk_UndoActionCore::kDelete) return;
  const auto& object = objectAction->ObjectReference();
  if (auto section = std::dynamic_pointer_cast<qvlSectionObject>(object)) {
    if (section->WasAdded()) return;
    if (deletionsHappen)
      AddSectionToDeletedSections(section);
    else
      RemoveFromDeletedSections(section.get());
  } else if (auto student = std::dynamic_pointer_cast<qvlStudentObject>(object)) {
    if (deletionsHappen)
      AddStudentToDeletedStudents(student);
    else
      RemoveFromDeletedStudents(student.get());
  }
}

bool qvlCanvas::ProcessUndoAction(const std::shared_ptr<zelk_UndoActionCore>& action) {
  if (m_window && m_window->ProcessUndoAction(action)) return true;
  UpdateDeletedSetsFromAction(action.get(), false);
  return false;
}

bool qvlCanvas::ProcessRedoAction(const std::shared_ptr<zelk_UndoActionCore>& action) {
  if (m_window && m_window->ProcessRedoAction(action)) return true;
  UpdateDeletedSetsFromAction(action.get(), true);
  return false;
}

void qvlCanvas::PostProcessUndoForObject(const std::shared_ptr<zelk_UndoObjectCore>& u) {
  auto* undo = dynamic_cast<zelk_UndoObject*>(u.get());
  if (!undo) return;
  if (auto* box = dynamic_cast<qvlCollapsableContainerObject*>(undo->GetOriginalObjectReference().get()))
    box->UpdateDimensions();
}

bool qvlCanvas::Undo() {
  const bool done = zelk_IG_Canvas::Undo();
  StudentSanityCheck();
  return done;
}

bool qvlCanvas::Redo() {
  const bool done = zelk_IG_Canvas::Redo();
  StudentSanityCheck();
  return done;
}

QString qvlCanvas::StudentsMissingMessage() {
  return QStringLiteral(
      "Something went wrong during undo/redo. Students have gone missing. You should NOT save your changes, but "
      "instead, close and reload the last good version of your file. Please also report this to tech support.");
}

void qvlCanvas::InitializeStudentSanityCount() { pStudentSanityCount = CountAllStudentsIncludingDeletedForAllPages(); }

void qvlCanvas::StudentSanityCheck() {
  if (CountAllStudentsIncludingDeletedForAllPages() != pStudentSanityCount) ShowMessage(StudentsMissingMessage());
}

// ---------------------------------------------------------------- waiting

void qvlCanvas::DoStartWait(const QString& text) {
  pWaiting = true;
  if (m_window) m_window->StartWait(text);
}

void qvlCanvas::DoUpdateWait() {
  if (pWaiting && m_window) m_window->UpdateWait();
}

void qvlCanvas::DoEndWait() {
  if (m_window) m_window->EndWait();
  pWaiting = false;
}

void qvlCanvas::Close() {
  if (pThreadedTask) pThreadedTask->KillTask();
  PrepareForDestruction();
}

void qvlCanvas::RefreshAndUpdate() {
  Redraw(nullptr);
  RefreshHitTester();
}

void qvlCanvas::UpdateDimensionsForAllObjects() {
  for (qint64 p = 1; p <= CountPages(); ++p)
    for (qint64 l = 1; l <= CountLayers(p); ++l)
      for (qint64 n = 1; n <= CountObjects(p, l); ++n)
        if (auto o = std::dynamic_pointer_cast<qvlObject>(GetObject(p, l, n))) o->UpdateDimensions();
}
