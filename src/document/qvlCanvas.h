#pragma once
// The canvas of a scheduling document: one page per grade level (or per
// combination of grades), each with a sections, a groups and a loose students
// layer; the deleted and dependent-only sets; qvl_Tool_Arrow, its only tool.
// The class is the one interface its callers use; the work is done by parts
// of their own (docs/architecture.md): qvlCanvasQueries (the read-only
// questions), qvlCanvasPicking (picked rows, selecting and collecting
// students, the box menu), qvlCanvasDrop (drops and their rules),
// qvlCanvasPaint (what it paints over the general picture), qvlCanvasReveal
// (scrolling into view, finding), qvlCanvasXML (its part of the file),
// qvlCanvasDeletion (deleting, making dependent-only) and qvlCanvasUndoHooks
// (the deleted sets through undo and redo).

#include "CourseInfo.h"
#include "StudentLocationInfo.h"
#include "Dictionary.h"
#include "qvlCanvasQueries.h"
#include "qvl_Tool_Arrow.h"
#include "zelk_IG_Canvas.h"

#include <QStringList>

#include "qvlDeletedList.h"

#include <memory>
#include <unordered_set>
#include <vector>

namespace zelk_PS {
class SectionData;
class SectionDataSet;
}  // namespace zelk_PS
class CourseInfo;
class StudentLocationInfo;
class qvlCanvasPage;
class QRegion;
class SelectionParameter;
class qvlCanvasWindow;
class qvlCollapsableContainerObject;
class qvlDependentSections;
class qvlGroupObject;
class qvlObject;
class qvlPlacementRules;
class qvlSectionObject;
class qvlStudentObject;
class zelk_CompoundUndoAction;
class zelk_IG_LegacyUndoAction;
class zelk_ThreadedTaskCore;

// A removed section: its box, or the record of a removed dependent-only
// section (which never had a box).
struct qvlDeletedSection {
  std::shared_ptr<qvlSectionObject> box;
  std::shared_ptr<zelk_PS::SectionData> record;
  std::shared_ptr<zelk_PS::SectionData> Record() const;
};

class qvlCanvas : public zelk_IG_Canvas, private qvl_Tool_ArrowHandlers {
  Q_OBJECT

 public:
  using SectionPtr = std::shared_ptr<qvlSectionObject>;
  using StudentPtr = std::shared_ptr<qvlStudentObject>;
  using GroupPtr = std::shared_ptr<qvlGroupObject>;
  using RecordPtr = std::shared_ptr<zelk_PS::SectionData>;
  using RecordDictionary = Dictionary<RecordPtr>;

  enum eSectionSortType { kSortByCourse = 0, kSortByRoom = 1, kSortByTeacher = 2, kSortByHouse = 3, kSortByTeam = 4 };
  enum eLayer { kSectionsLayer = 1, kGroupsLayer = 2, kStudentsLayer = 3 };
  // Tags of the items of a box's contextual menu.
  enum eContextualMenuTag {
    kMenuUnselectAll = 0,
    kMenuSelectAll = 1,
    kMenuAddAllToSelection = 2,
    kMenuRemoveAllFromSelection = 3
  };

  explicit qvlCanvas(QObject* parent = nullptr);
  ~qvlCanvas() override;

  void SetWindow(qvlCanvasWindow* window) { m_window = window; }
  // The sections painted with the broken-rule mark (a red corner) until the
  // next call; whoever asks the rules decides which.
  void SetMarkedSections(std::vector<const qvlSectionObject*> sections);
  const std::vector<const qvlSectionObject*>& MarkedSections() const { return m_markedSections; }
  qvlCanvasWindow* Window() const { return m_window; }

  // Colours of the document look.
  void SetBackgroundColor(QRgb c) { zelk_IG_Canvas::SetBackgroundColor(c); }
  void SetObjOverColor(QRgb c) { SetObjectMouseOverColor(c); }
  void SetObjSelectedColor(QRgb c) { SetObjectSelectedColor(c); }

  // ---- pages by grade level
  std::shared_ptr<qvlCanvasPage> GetDocumentPage(qint64 n) const;
  void AddPage(const std::shared_ptr<qvlCanvasPage>& page);
  bool HasGradeLevel(const QString& grade) const;
  qint64 PageNumberForGradeLevel(const QString& grade) const;
  void CheckAndAddPageForGradeLevelIfNeeded(const QString& grade);
  bool PageIsEmpty(qint64 n) const;
  QString GetGradesForPage(qint64 n) const;
  QString GetGradesForCurrentPage() const { return GetGradesForPage(GetCurrentPage()); }

  // ---- placing objects
  void AddSection(const SectionPtr& section, int option);
  SectionPtr AddSection(const RecordPtr& record, int option);
  void AddGroup(const GroupPtr& group, qint64 page, int option);
  void AddStudent(const StudentPtr& student, int option);
  void AddStudentToSortPool(const StudentPtr& student);
  std::vector<StudentPtr>& StudentSortPool() { return pStudentSortPool; }

  // ---- the document sets
  void AddSectionToDeletedSections(const SectionPtr& section);
  void AddSectionToDeletedSections(const RecordPtr& record);
  void AddStudentToDeletedStudents(const StudentPtr& student);
  // A deleted box's, record's or student's place in deletion order (-1 when
  // not deleted): where undoing its undelete puts it back.
  qsizetype DeletedSectionIndex(const void* boxOrRecord) const { return pDeletedSections.IndexOf(boxOrRecord); }
  qsizetype DeletedStudentIndex(const qvlStudentObject* student) const { return pDeletedStudents.IndexOf(student); }
  bool IsSectionDeleted(const qvlSectionObject* section) const;
  bool IsStudentDeleted(const qvlStudentObject* student) const;
  const std::vector<qvlDeletedSection>& GetDeletedSections() const { return pDeletedSections.Items(); }
  const std::vector<StudentPtr>& GetDeletedStudents() const { return pDeletedStudents.Items(); }
  const RecordDictionary& GetDependentSections() const;
  void AddDependentSection(const RecordPtr& record);
  void AddDependentSections(const RecordDictionary& records);
  RecordPtr GetDependentSection(const QString& key) const;
  bool HasDependentSection(const RecordPtr& record) const;
  bool HasDependentSection(const QString& key) const;
  void RemoveDependentSection(const QString& key);
  bool MakeSectionDependentOnly(const SectionPtr& section);
  // The dependent-only set itself, for the undo steps that snapshot it and
  // restore it whole.
  const std::shared_ptr<qvlDependentSections>& DependentSectionsObject() const { return pDependentSections; }
  // Taking back from the deleted sets (undelete); false when not there.
  bool RemoveFromDeletedSections(const qvlSectionObject* section) { return pDeletedSections.Remove(section); }
  bool RemoveRecordFromDeletedSections(const zelk_PS::SectionData* record) { return pDeletedSections.Remove(record); }
  bool RemoveFromDeletedStudents(const qvlStudentObject* student) { return pDeletedStudents.Remove(student); }
  bool IsRecordDeleted(const zelk_PS::SectionData* record) const { return pDeletedSections.Contains(record); }
  // Putting back at a place in deletion order (undoing an undelete); -1 or a
  // place past the end appends. Nothing changes for one already there.
  void InsertIntoDeletedSections(qsizetype at, qvlDeletedSection entry) {
    pDeletedSections.Insert(at, std::move(entry));
  }
  void InsertIntoDeletedStudents(qsizetype at, const StudentPtr& student) { pDeletedStudents.Insert(at, student); }

  // ---- placement rules: the document's one list (qvlPlacementRules.h).
  // Undo steps and versions copy it and put it back by assignment; the list
  // object itself stays for the canvas's life.
  qvlPlacementRules& PlacementRules();
  const qvlPlacementRules& PlacementRules() const;
  // The database ids of the students the document holds: on its pages, in
  // sections, groups or loose, and not deleted. A rule naming an id outside
  // this set is inactive.
  std::unordered_set<qint64> HeldStudentIDs() const { return qvlCanvasQueries::HeldStudentIDs(*this); }
  // Every student of a page: those in sections (section order, then row
  // order), then those in groups, then the loose ones.
  std::vector<StudentPtr> GetAllStudentsForPage(qint64 page) const {
    return qvlCanvasQueries::AllStudentsOfPage(*this, page);
  }

  // ---- keyboard deletion
  // What the Delete key and Edit > Delete do: refuses (with a message) an
  // empty selection and boxes that hold students, asks, then deletes the
  // selection as one undo step, remembering imported sections and students
  // among the deleted.
  void DeleteSelection();
  void StoreSelectedObjectsToBeDeleted();
  bool ConfirmDelete();

  // ---- objects of a page: the questions of qvlCanvasQueries.h
  SectionPtr GetSectionForPage(qint64 page, qint64 n) const { return qvlCanvasQueries::SectionAt(*this, page, n); }
  GroupPtr GetGroupForPage(qint64 page, qint64 n) const { return qvlCanvasQueries::GroupAt(*this, page, n); }
  StudentPtr GetStudentForPage(qint64 page, qint64 n) const { return qvlCanvasQueries::StudentAt(*this, page, n); }
  SectionPtr GetSectionForCurrentPage(qint64 n) const { return GetSectionForPage(GetCurrentPage(), n); }
  quint32 CountSectionsForPage(qint64 page) const { return quint32(CountObjects(page, kSectionsLayer)); }
  quint32 CountGroupsForPage(qint64 page) const { return quint32(CountObjects(page, kGroupsLayer)); }
  quint32 CountSectionsForCurrentPage() const { return CountSectionsForPage(GetCurrentPage()); }
  quint32 CountStudentsForPage(qint64 page, bool withGroups, bool withSections) const {
    return qvlCanvasQueries::CountStudents(*this, page, withGroups, withSections);
  }
  quint32 CountStudentsForCurrentPage(bool withGroups, bool withSections) const {
    return CountStudentsForPage(GetCurrentPage(), withGroups, withSections);
  }
  quint32 CountUnassignedStudents() const { return CountStudentsForCurrentPage(true, false); }
  quint32 CountSelectedStudents(bool withContained, bool wholeSelectedGroups) const {
    return qvlCanvasQueries::CountSelectedStudents(*this, GetCurrentPage(), withContained, wholeSelectedGroups);
  }
  quint32 CountSelectedAssignedStudents() const {
    return qvlCanvasQueries::CountSelectedAssignedStudents(*this, GetCurrentPage());
  }
  quint32 CountSelectedSections() const { return quint32(GetSelectedSections().size()); }
  quint32 CountAllSectionSlots(bool* someInvalid) const {
    return qvlCanvasQueries::CountAllSectionSlots(*this, GetCurrentPage(), someInvalid);
  }
  quint32 CountOpenSectionSlots(bool* someInvalid) const {
    return qvlCanvasQueries::CountOpenSectionSlots(*this, GetCurrentPage(), someInvalid);
  }
  quint32 CountFilledSectionSpots() const { return qvlCanvasQueries::CountFilledSectionSpots(*this, GetCurrentPage()); }
  qint64 CountAllStudentsIncludingDeletedForAllPages() const {
    return qvlCanvasQueries::CountAllStudentsIncludingDeleted(*this);
  }
  std::vector<SectionPtr> GetSectionsForPage(qint64 page) const {
    return qvlCanvasQueries::SectionsOfPage(*this, page);
  }
  std::vector<SectionPtr> GetSectionsForCurrentPage() const { return GetSectionsForPage(GetCurrentPage()); }
  std::vector<SectionPtr> GetSectionsForAllPages() const { return qvlCanvasQueries::SectionsOfAllPages(*this); }
  std::vector<SectionPtr> GetSelectedSections() const {
    return qvlCanvasQueries::SelectedSections(*this, GetCurrentPage());
  }
  SectionPtr GetFirstSelectedSection() const {
    const auto list = GetSelectedSections();
    return list.empty() ? nullptr : list.front();
  }
  std::vector<SectionPtr> GetSortedSectionsForPage(qint64 page, int sortType) const {
    return qvlCanvasQueries::SortedSections(*this, page, sortType);
  }
  std::vector<SectionPtr> GetSortedSectionsForCurrentPage(int sortType) const {
    return GetSortedSectionsForPage(GetCurrentPage(), sortType);
  }
  std::vector<StudentPtr> GetStudents(qint64 page, bool selectedOnly, bool sectionsOnly, bool remove,
                                      zelk_CompoundUndoAction* compound);
  std::shared_ptr<zelk_PS::SectionDataSet> GetFullSectionSet() const { return qvlCanvasQueries::FullSectionSet(*this); }
  // Change reports of one page; null for a missing page.
  std::shared_ptr<RecordDictionary> GetAddedSections(qint64 page) const {
    return qvlCanvasQueries::AddedSections(*this, page);
  }
  std::shared_ptr<RecordDictionary> GetModifiedSections(qint64 page) const {
    return qvlCanvasQueries::ModifiedSections(*this, page);
  }
  std::shared_ptr<std::vector<RecordPtr>> GetDeletedSections(qint64 page) const {
    return qvlCanvasQueries::DeletedSections(*this, page);
  }
  std::shared_ptr<std::vector<StudentPtr>> GetModifiedStudents(qint64 page);
  std::shared_ptr<std::vector<StudentPtr>> GetDeletedStudents(qint64 page) const {
    return qvlCanvasQueries::DeletedStudents(*this, page);
  }
  QStringList GetCourseNumbersForCurrentPage() const {
    return qvlCanvasQueries::CourseNumbers(*this, GetCurrentPage());
  }
  QStringList GetSectionNumbersForCurrentPage() const {
    return qvlCanvasQueries::SectionNumbers(*this, GetCurrentPage());
  }
  std::vector<CourseInfo> GetCourseInfosForCurrentPage() const {
    return qvlCanvasQueries::CourseInfos(*this, GetCurrentPage());
  }
  // Scrolling into view and finding.
  void MakeBoundaryVisible(const zelk_IG_Boundary* area, bool keepLeft, bool keepTop, qint64 shiftX, qint64 shiftY);
  void MakeObjectVisble(const zelk_IG_ObjectInterface* object);
  // The canvas selection and the picked rows of the current page together.
  void MakeSelectedObjectsVisible(bool keepLeft, bool keepTop, qint64 shiftX, qint64 shiftY);
  void SelectObjectAndMakeVisible(const ObjectPtr& object, bool recordUndo, bool keepSelection);
  bool LocateStudent(const StudentLocationInfo* info);
  bool LocateSection(const QString& courseNumber, const QString& sectionNumber);
  std::vector<StudentLocationInfo> GetStudentLocationInfosForCurrentPage() const {
    return qvlCanvasQueries::StudentLocationInfos(*this, GetCurrentPage());
  }
  std::shared_ptr<qvlObject> GetObjectIntersectingBoundary(qint64 page, const zelk_IG_Boundary* area,
                                                           const zelk_IG_ObjectInterface* except) const {
    return qvlCanvasQueries::ObjectIntersecting(*this, page, area, except);
  }
  bool HasObjectIntersectingBoundary(qint64 page, const zelk_IG_Boundary* area,
                                     const zelk_IG_ObjectInterface* except) const {
    return GetObjectIntersectingBoundary(page, area, except) != nullptr;
  }
  bool IsStudentContained(const qvlStudentObject* student) const {
    return qvlCanvasQueries::IsStudentContained(*this, student);
  }
  bool SelectedSectionOrGroupContainsStudents() const {
    return qvlCanvasQueries::SelectedBoxContainsStudents(*this, GetCurrentPage());
  }
  static qint64 CalculateNumericLength(const QString& text) { return CourseInfo::CalculateNumericLength(text); }
  zelk_IG_Boundary GetSectionsBoundary(qint64 page) const { return qvlCanvasQueries::SectionsBoundary(*this, page); }
  void UpdateDimensionsForAllObjects();
  void RefreshAndUpdate();

  // ---- the contextual menu of a box
  bool ConstructContextualMenu(std::vector<zelk_IG_ContextualMenuItem>& base, qint64 x, qint64 y) override;
  bool ContextualMenuAction(const zelk_IG_ContextualMenuItem& item, Qt::KeyboardModifiers modifiers) override;
  // The object under the pointer when the last menu was built there.
  const ObjectPtr& GetContextClickObject() const { return pContextClickObject; }
  bool FixObjectInHierarchyToStored(const ObjectPtr& object, const zelk_IG_ObjectHierarchyInfo& info) override;

  // ---- picked rows inside boxes
  std::shared_ptr<zelk_CompoundUndoAction> UnselectAllInternalObjects(qint64 page, qint64 layer,
                                                                      zelk_IG_LegacyUndoAction* action, bool atFront);
  std::shared_ptr<zelk_CompoundUndoAction> UnselectAllInternalObjects(qint64 page, zelk_IG_LegacyUndoAction* action,
                                                                      bool atFront);
  void SelectAllInternalObjects(qint64 page, qint64 layer, zelk_IG_LegacyUndoAction* action, bool atFront);
  // Every student of the current page (loose, in groups and, for the first,
  // in sections) selected as one "Change Selection" step.
  void SelectAllStudents(bool addToSelection) { SelectStudents(addToSelection, true); }
  void SelectAllUnassignedStudents(bool addToSelection) { SelectStudents(addToSelection, false); }
  zelk_IG_Boundary GetInternalSelectionBoundaries() const {
    return qvlCanvasQueries::PickedRowsBoundary(*this, GetCurrentPage());
  }
  // The students of the current page whose field passes parameter: loose
  // ones, those in groups and, with includeAssigned, those in sections;
  // added to the selection or replacing it (then a null parameter only
  // clears it). One "Change Selection" step, recorded when anything changed.
  // The field is read as the window's next-year setting says, or as given.
  void SelectStudentsWithSelectionParameter(const SelectionParameter* parameter, bool includeAssigned,
                                            bool addToSelection);
  void SelectStudentsWithSelectionParameter(const SelectionParameter* parameter, bool includeAssigned,
                                            bool addToSelection, bool usingNextYearFields);

  // ---- the student count check
  void InitializeStudentSanityCount();

  // ---- the canvas's part of the document file
  pugi::xml_node GetXML(pugi::xml_document* doc) const override;
  void LoadFromXML(pugi::xml_node element) override;
  pugi::xml_node BuildDeletedSectionsXML(pugi::xml_document* doc) const;
  pugi::xml_node BuildDeletedStudentsXML(pugi::xml_document* doc) const;
  void StudentSanityCheck();
  qint64 StudentSanityCount() const { return pStudentSanityCount; }
  static QString StudentsMissingMessage();
  bool Undo();
  bool Redo();

  // ---- waiting and background tasks
  void DoStartWait(const QString& text);
  void DoUpdateWait();
  void DoEndWait();
  bool IsWaiting() const { return pWaiting; }
  bool IsRunningThreadedTask() const { return pThreadedTask != nullptr; }
  void SetThreadedTask(std::shared_ptr<zelk_ThreadedTaskCore> task) { pThreadedTask = std::move(task); }
  void Close();

  // ---- dragging and dropping
  bool SetActiveTool(const QString& name);
  std::shared_ptr<zelk_IG_Tool> GetToolWithName(const QString& name) override;
  zelk_IG_Area HandleToolOperationInitiated(const QString& operation) override;
  zelk_IG_Area ProcessToolOperation_ObjectsDraggedOutOfContainer(const std::shared_ptr<zelk_IG_Tool>& tool);
  static bool IsAcceptableDropMatch(int matchType, const qvlSectionObject* section, const qvlStudentObject* student);
  static bool IsAcceptableDropMatch(int matchType, const qvlSectionObject* section, const qvlGroupObject* group);
  // The warning lines painted on the drop target while dragging; empty when
  // there is nothing to warn about.
  QStringList DropTargetWarnings() const;
  void PaintObjects(QPainter& g, bool drawHighlights, bool withoutOffset, const QRect* exposed = nullptr) override;
  void UpdateSectionInfoWindow(const SectionPtr& section);
  std::shared_ptr<qvlObject> LastContainedObjectHit() const;

 Q_SIGNALS:
  // The student information line of the window should be rebuilt (the
  // selection, the mouse-over object or a box's contents changed).
  void studentInfoTextNeedsUpdate();
  // A hand move put these students somewhere else (dropped onto a box, or
  // dragged out of one), once the move's undo step is recorded.
  void studentsMovedByHand(const std::vector<std::shared_ptr<qvlStudentObject>>& students);

 protected:
  bool AddInitialPages() override { return true; }
  bool AddLayersToNewPage(zelk_IG_CanvasPage& page) override;
  std::shared_ptr<zelk_UndoCenter> CreateUndoCenter() override;
  void SetupDefaultTool() override;
  bool KeyDown(const QString& key) override;
  bool ProcessUndoAction(const std::shared_ptr<zelk_UndoActionCore>& action) override;
  bool ProcessRedoAction(const std::shared_ptr<zelk_UndoActionCore>& action) override;
  void PostProcessUndoForObject(const std::shared_ptr<zelk_UndoObjectCore>& u) override;
  void PostProcessRedoForObject(const std::shared_ptr<zelk_UndoObjectCore>& u) override { PostProcessUndoForObject(u); }
  void ToolMouseMove(const std::shared_ptr<zelk_IG_Tool>& tool, qint64 x, qint64 y,
                     const zelk_IG_MouseOverInfo& info) override;
  void ToolMouseUp(const std::shared_ptr<zelk_IG_Tool>& tool, qint64 x, qint64 y) override;
  void MouseOverChanged(const ObjectPtr& oldObject, qint64 oldHotSpot, const ObjectPtr& newObject,
                        qint64 newHotSpot) override;
  zelk_IG_Area ProcessToolOperation_ObjectsDroppedOntoObject(const std::shared_ptr<zelk_IG_Tool>& tool) override;
  void PaintHotSpotForObject(zelk_IG_Object& owner, quint32 index, QPainter& g, bool isSelected, bool several,
                             bool isMouseOver, qint64 offsetX, qint64 offsetY, bool forHitMap) const override;
  std::optional<QRect> HotSpotMapRect(const zelk_IG_Object& owner, quint32 index, bool isSelected, bool several,
                                      bool isMouseOver, qint64 offsetX, qint64 offsetY) const override;

 private:
  // qvl_Tool_ArrowHandlers
  void GroupContentsAllRemoved(const std::shared_ptr<qvlGroupObject>& group) override;
  void ObjectDraggedOutOfContainer(const std::shared_ptr<qvlObject>& object) override;
  void DraggedOutObjectTakenBack(const std::shared_ptr<qvlObject>& object) override;
  std::shared_ptr<zelk_CompoundUndoAction> RequestUnselectAllIntenalObjectsOnCurrentPage(
      zelk_IG_LegacyUndoAction* action, bool atFront) override;

  friend class qvlCanvasDrop;  // records gestures with the canvas's own hooks

  void NeedsStudentInfoTextUpdated();
  void SelectStudents(bool addToSelection, bool withSections);

  qvlCanvasWindow* m_window = nullptr;
  std::vector<const qvlSectionObject*> m_markedSections;
  ObjectPtr pContextClickObject;
  struct DeletedSectionKey {
    const void* operator()(const qvlDeletedSection& d) const {
      return d.box ? static_cast<const void*>(d.box.get()) : static_cast<const void*>(d.record.get());
    }
  };
  struct DeletedStudentKey {
    const void* operator()(const StudentPtr& s) const { return s.get(); }
  };
  qvlDeletedList<qvlDeletedSection, DeletedSectionKey> pDeletedSections;
  qvlDeletedList<StudentPtr, DeletedStudentKey> pDeletedStudents;
  std::shared_ptr<qvlDependentSections> pDependentSections;
  std::shared_ptr<qvlPlacementRules> pPlacementRules;
  qint64 pStudentSanityCount = 0;
  std::vector<StudentPtr> pStudentSortPool;
  std::shared_ptr<zelk_ThreadedTaskCore> pThreadedTask;
  bool pWaiting = false;
};
