/*
 * Places sections and students on the page that holds their grade, adding that page first when
 * there is none, and puts groups on a page the caller names. It also keeps the deleted and
 * dependent-only sets beside the pages. Keys, undo and redo are offered to the window first and
 * handled here when it declines them. Loading takes a count of all students, deleted ones
 * included, and each undo or redo is checked against it. Deleting, revealing and the file format
 * are handed to helpers that receive the canvas itself.
 */
#include "qvlCanvas.h"

#include "qvlCanvasDeletion.h"
#include "qvlCanvasPage.h"
#include "qvlCanvasWindow.h"
#include "qvlCanvasReveal.h"
#include "qvlCanvasUndoHooks.h"
#include "qvlCanvasXML.h"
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

// The box wins when there is one, so record is read just for entries without a box; an entry with
// neither gives null.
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
  // The arrow tool calls back into this canvas through its handlers. It is held by shared pointer
  // and may outlive the canvas, so the link is cut here before it can dangle.
  if (auto tool = std::dynamic_pointer_cast<qvl_Tool_Arrow>(ActiveTool())) tool->SetHandlers(nullptr);
}

void qvlCanvas::NeedsStudentInfoTextUpdated() { Q_EMIT studentInfoTextNeedsUpdate(); }

// ---------------------------------------------------------------- pages

bool qvlCanvas::AddLayersToNewPage(zelk_IG_CanvasPage& page) {
  // One layer for each value of eLayer, whose numbers run from 1 to 3. With fewer layers, objects
  // added by those numbers would have no layer to go to.
  for (int i = 0; i < 3; ++i) page.AddLayer(QString());
  return true;
}

std::shared_ptr<zelk_UndoCenter> qvlCanvas::CreateUndoCenter() {
  return std::make_shared<zelk_UndoCenter>(kDefaultUndoDepth);
}

std::shared_ptr<qvlCanvasPage> qvlCanvas::GetDocumentPage(qint64 n) const {
  // Null both for a missing page and for a page that is not a qvlCanvasPage.
  return std::dynamic_pointer_cast<qvlCanvasPage>(GetPage(n));
}

void qvlCanvas::AddPage(const std::shared_ptr<qvlCanvasPage>& page) {
  if (!page) return;
  page->ResetAutoPositionInfo(LastWidth());
  zelk_IG_Canvas::AddPage(page);
}

// Page numbers start at 1, so 0 is free to mean that no page holds the grade. When several pages
// hold it, the lowest number wins.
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
  // A missing page gives false, so false alone does not prove that the page holds something.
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
  // Looked up after the call above, since that call may just have added the page. The range check
  // below also covers 0, in which case the section is not placed.
  const qint64 p = PageNumberForGradeLevel(g);
  if (p >= 1 && p <= CountPages()) AddObject(p, kSectionsLayer, section, option);
}

qvlCanvas::SectionPtr qvlCanvas::AddSection(const RecordPtr& record, int option) {
  if (!record) return nullptr;
  const QString g = record->GradeLevel();
  CheckAndAddPageForGradeLevelIfNeeded(g);
  const qint64 p = PageNumberForGradeLevel(g);
  // Checked before the box is made: null tells the caller that nothing was created or placed.
  if (p < 1 || p > CountPages()) return nullptr;
  auto box = qvlSectionObject::Create(0, 0, record);
  box->SetExpanded(true);
  AddObject(p, kSectionsLayer, box, option);
  return box;
}

void qvlCanvas::AddGroup(const GroupPtr& group, qint64 page, int option) {
  // Unlike sections and students, a group never causes a page to be added; a page number out of
  // range leaves it unplaced.
  if (!group || page < 1 || page > CountPages()) return;
  AddObject(page, kGroupsLayer, group, option);
}

void qvlCanvas::AddStudent(const StudentPtr& student, int option) {
  if (!student) return;
  // The scheduling grade picks the page, and AddStudentToSortPool uses the same one, so a pooled
  // student's page is prepared under the grade AddStudent will look for.
  const QString g = student->GetSchedulingGradeLevel();
  CheckAndAddPageForGradeLevelIfNeeded(g);
  const qint64 p = PageNumberForGradeLevel(g);
  if (p >= 1 && p <= CountPages()) AddObject(p, kStudentsLayer, student, option);
}

// The student goes into the pool and onto no page yet; just the page for the grade is made ready.
void qvlCanvas::AddStudentToSortPool(const StudentPtr& student) {
  if (!student) return;
  pStudentSortPool.push_back(student);
  CheckAndAddPageForGradeLevelIfNeeded(student->GetSchedulingGradeLevel());
}

// ---------------------------------------------------------------- the document sets

void qvlCanvas::AddSectionToDeletedSections(const SectionPtr& section) {
  // One of the two fields is filled in each entry. With a box, the entry is keyed by the box's
  // address and not by its record's, so it has to be looked up by the box.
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
  // The first record under a key stays; a later one with the same key is ignored, not swapped in.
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
  return qvlCanvasDeletion::MakeSectionDependentOnly(*this, section);
}

// ---------------------------------------------------------------- keyboard deletion

bool qvlCanvas::KeyDown(const QString& key) {
  // The window sees the key first, and a key it takes never reaches the deletion below.
  if (m_window && m_window->KeyDown(key)) {
    NeedsStudentInfoTextUpdated();
    return false;
  }
  // An empty key becomes 0, which is neither backspace (8) nor delete (127), so it deletes
  // nothing.
  const int code = key.isEmpty() ? 0 : key.at(0).unicode();
  if (code != 8 && code != 127) {
    NeedsStudentInfoTextUpdated();
    return false;
  }
  DeleteSelection();
  // True means the key was a delete key, even when the deletion was refused or declined.
  return true;
}

void qvlCanvas::DeleteSelection() {
  if (qvlCanvasDeletion::DeleteSelection(*this)) NeedsStudentInfoTextUpdated();
}

void qvlCanvas::StoreSelectedObjectsToBeDeleted() { qvlCanvasDeletion::StoreSelectedObjectsToBeDeleted(*this); }

bool qvlCanvas::ConfirmDelete() {
  return UserServices::Instance().Confirm(QStringLiteral("Are you sure you want to delete the selected objects?"),
                                          QStringLiteral("Delete"));
}

// ---------------------------------------------------------------- undo hooks

bool qvlCanvas::ProcessUndoAction(const std::shared_ptr<zelk_UndoActionCore>& action) {
  // When the window handles the action, the deleted sets are left alone here. Otherwise they are
  // updated and the result is still false, so false does not mean that nothing was done.
  if (m_window && m_window->ProcessUndoAction(action)) return true;
  qvlCanvasUndoHooks::UpdateDeletedSets(*this, action.get(), false);
  return false;
}

bool qvlCanvas::ProcessRedoAction(const std::shared_ptr<zelk_UndoActionCore>& action) {
  if (m_window && m_window->ProcessRedoAction(action)) return true;
  // The last argument gives the direction: true for redo, false for undo.
  qvlCanvasUndoHooks::UpdateDeletedSets(*this, action.get(), true);
  return false;
}

void qvlCanvas::PostProcessUndoForObject(const std::shared_ptr<zelk_UndoObjectCore>& u) {
  auto* undo = dynamic_cast<zelk_UndoObject*>(u.get());
  if (!undo) return;
  // A box put back by undo or redo may hold different contents, so its size is worked out again.
  // Other objects fail the cast and are skipped.
  if (auto* box = dynamic_cast<qvlCollapsableContainerObject*>(undo->GetOriginalObjectReference().get()))
    box->UpdateDimensions();
}

bool qvlCanvas::Undo() {
  const bool done = zelk_IG_Canvas::Undo();
  // Runs whether or not anything was undone.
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

// Sets the total that later checks compare with. Deleted students count too, so undoing a deletion
// keeps it: 30 placed and 2 deleted become 31 and 1, still 32. Code that brings in or drops
// students for good must call this again, or the next undo will warn.
void qvlCanvas::InitializeStudentSanityCount() { pStudentSanityCount = CountAllStudentsIncludingDeletedForAllPages(); }

void qvlCanvas::StudentSanityCheck() {
  // Just warns: neither the students nor the stored total change, so the message returns at each
  // undo or redo until the counts agree again.
  if (CountAllStudentsIncludingDeletedForAllPages() != pStudentSanityCount) ShowMessage(StudentsMissingMessage());
}

// ---------------------------------------------------------------- waiting

void qvlCanvas::DoStartWait(const QString& text) {
  // Set even without a window, so IsWaiting holds either way.
  pWaiting = true;
  if (m_window) m_window->StartWait(text);
}

void qvlCanvas::DoUpdateWait() {
  if (pWaiting && m_window) m_window->UpdateWait();
}

void qvlCanvas::DoEndWait() {
  if (m_window) m_window->EndWait();
  // Cleared last, so IsWaiting is still true while the window ends its wait.
  pWaiting = false;
}

void qvlCanvas::Close() {
  // Comes before the teardown so that the task's completion cannot run on a canvas being taken
  // apart. The kill does not wait for the body, and the pointer stays set, so
  // IsRunningThreadedTask remains true.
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

// ---------------------------------------------------------------- the document file (qvlCanvasXML)

pugi::xml_node qvlCanvas::BuildDeletedSectionsXML(pugi::xml_document* doc) const {
  return qvlCanvasXML::DeletedSectionsXML(*this, doc);
}

pugi::xml_node qvlCanvas::BuildDeletedStudentsXML(pugi::xml_document* doc) const {
  return qvlCanvasXML::DeletedStudentsXML(*this, doc);
}

pugi::xml_node qvlCanvas::GetXML(pugi::xml_document* doc) const { return qvlCanvasXML::CanvasXML(*this, doc); }

void qvlCanvas::LoadFromXML(pugi::xml_node element) {
  zelk_IG_Canvas::LoadFromXML(element);
  qvlCanvasXML::Load(*this, element);
  // Has to come last: the total includes loose, boxed and deleted students, so all of them must be
  // loaded before it is taken.
  InitializeStudentSanityCount();
}

// ---------------------------------------------------------------- bringing into view (qvlCanvasReveal)

void qvlCanvas::MakeBoundaryVisible(const zelk_IG_Boundary* area, bool keepLeft, bool keepTop, qint64 shiftX,
                                    qint64 shiftY) {
  qvlCanvasReveal::MakeBoundaryVisible(*this, area, keepLeft, keepTop, shiftX, shiftY);
}

void qvlCanvas::MakeSelectedObjectsVisible(bool keepLeft, bool keepTop, qint64 shiftX, qint64 shiftY) {
  qvlCanvasReveal::MakeSelectedObjectsVisible(*this, keepLeft, keepTop, shiftX, shiftY);
}

void qvlCanvas::MakeObjectVisble(const zelk_IG_ObjectInterface* object) {
  qvlCanvasReveal::MakeObjectVisible(*this, object);
}

void qvlCanvas::SelectObjectAndMakeVisible(const ObjectPtr& object, bool recordUndo, bool keepSelection) {
  qvlCanvasReveal::SelectObjectAndMakeVisible(*this, object, recordUndo, keepSelection);
}

bool qvlCanvas::LocateStudent(const StudentLocationInfo* info) { return qvlCanvasReveal::LocateStudent(*this, info); }

bool qvlCanvas::LocateSection(const QString& courseNumber, const QString& sectionNumber) {
  return qvlCanvasReveal::LocateSection(*this, courseNumber, sectionNumber);
}
