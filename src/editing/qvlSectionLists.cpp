/*
 * Gathers rows for the section and student lists from what the canvas holds at the time of the
 * call, and carries out the commands on a row. A command first checks the row against the canvas's
 * own sets by identity, so a row from an outdated list is refused before anything changes. It then
 * collects undo actions in one compound step while it changes the canvas, snapshots going in
 * before the change they cover, and hands the step over at the end. RecordEdit splits that pattern
 * around an editor session: its constructor takes the snapshots and Finish hands them over. The
 * student half follows the same sequence and shares the page lookup.
 */
#include "qvlSectionLists.h"

#include "TextUtil.h"
#include "UserServices.h"
#include "qvlAutoLayout.h"
#include "qvlCanvas.h"
#include "qvlDeletedRecordUndoAction.h"
#include "qvlDependentSections.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"
#include "qvlUndeleteUndoAction.h"
#include "zelk_CompoundUndoAction.h"
#include "zelk_IG_CanvasUndoActions.h"
#include "zelk_IG_ObjectGroup.h"
#include "zelk_IG_ObjectUndoObject.h"
#include "zelk_PS.h"
#include "zelk_SimpleUndoAction.h"

#include <algorithm>

namespace qvlSectionLists {

namespace {

// Only the grade is trimmed here, so the entries of grades must come trimmed, as SplitGrades
// delivers them: " 7 " matches the list 7, 8. An empty list matches nothing, and a blank grade
// never matches a list made by SplitGrades.
bool GradeListed(const QStringList& grades, const QString& grade) {
  const QString g = Text::Trim(grade);
  return std::any_of(grades.begin(), grades.end(), [&](const QString& x) { return Text::Equals(x, g); });
}

// The page of a grade level, made when the document has none (its pages
// may have gone while the section was away). A page made here belongs to
// step, so that undoing the step takes the page away again.
qint64 PageForGrade(qvlCanvas& canvas, const QString& grade, zelk_CompoundUndoAction& step) {
  // Both values are read before the call that may add a page; afterwards the old count would be
  // lost, and the undo action needs the page that was shown before.
  const qint64 pagesBefore = canvas.CountPages();
  const qint64 shownBefore = canvas.GetCurrentPage();
  canvas.CheckAndAddPageForGradeLevelIfNeeded(grade);
  // Growth by exactly one means a page was made, and it is taken to be the last: with 3 pages
  // before and 4 after, page 4 goes into the step. An unchanged count means the grade had its page
  // already, and nothing is recorded.
  if (const qint64 n = canvas.CountPages(); n == pagesBefore + 1)
    step.AddAction(std::make_shared<zelk_IG_AddPageUndoAction>(canvas.GetPage(n), n, shownBefore));
  return canvas.PageNumberForGradeLevel(grade);
}

// The callback goes first so that a window can switch its own picker; the canvas is switched
// directly only when there is no callback or it left another page current. A page below 1 stands
// for no page and is ignored.
void ShowPageOf(qvlCanvas& canvas, qint64 page, const ShowPage& showPage) {
  if (page < 1) return;
  if (showPage) showPage(page);
  if (canvas.GetCurrentPage() != page) canvas.SetCurrentPage(page, false);
}

// The undo center does not know the step until it is handed over, so a command that returns early
// leaves no undo entry behind.
std::shared_ptr<zelk_CompoundUndoAction> NewStep(const QString& name) {
  return std::make_shared<zelk_CompoundUndoAction>(name, zelk_UndoActionCore::kMultiple, 0, 0);
}

// Must be taken before the first add or removal in the dependent-only set; one snapshot then
// covers the later changes to the set within the same step.
std::shared_ptr<zelk_UndoActionCore> DependentSetSnapshot(const qvlCanvas& canvas) {
  return std::make_shared<zelk_SimpleUndoAction>(QStringLiteral("Modify Dependent Sections"),
                                                 zelk_UndoActionCore::kChange, canvas.DependentSectionsObject());
}

// Covers the record's own values, not its membership in the dependent-only set; a command that
// changes both needs both snapshots.
std::shared_ptr<zelk_UndoActionCore> RecordSnapshot(const std::shared_ptr<zelk_PS::SectionData>& record) {
  return std::make_shared<zelk_SimpleUndoAction>(QStringLiteral("Modify Section Data"), zelk_UndoActionCore::kChange,
                                                 record);
}

// Selects object alone and scrolls to it; the change of selection is part
// of step.
void SelectIntoStep(qvlCanvas& canvas, const zelk_IG_Canvas::ObjectPtr& object, zelk_CompoundUndoAction& step) {
  // The old selection has to be copied before the next call replaces it, because the undo action
  // is built from the selection before and after.
  const auto before = canvas.Selection()->CopySelection();
  canvas.SelectObjectAndMakeVisible(object, false, false);
  step.AddAction(std::make_shared<zelk_IG_SelectionUndoAction>(before.get(), canvas.Selection().get()));
}

// Call this last, once the step holds its actions and the canvas is in its final state.
void Commit(qvlCanvas& canvas, const std::shared_ptr<zelk_CompoundUndoAction>& step) {
  canvas.AddActionToUndoCenter(step);
  canvas.RefreshAndUpdate();
  canvas.SetDirty(true);
}

// True (after saying so, refusal + the sections that list it) when another
// section lists the section of key as a dependent.
bool ListedAsDependent(const qvlCanvas& canvas, const QString& key, const QString& refusal) {
  // The full section set is searched rather than the dependent-only one, since a top-level section
  // can list the key too.
  const auto set = canvas.GetFullSectionSet();
  if (!set->SectionHasActualDependency(key)) return false;
  ShowMessage(refusal + QStringLiteral("\n(") + set->GetDisplayListForSectionsDependentOn(key) + QStringLiteral(")"));
  return true;
}

}  // namespace

QString Title(int type) {
  switch (type) {
    case kDependentOnly: return QStringLiteral("Dependent Only Sections");
    case kDeleted: return QStringLiteral("Deleted Sections");
    case kAdded: return QStringLiteral("Added Sections");
    case kModified: return QStringLiteral("Modified Sections");
    default: return QStringLiteral("Internal problem loading sections. Please contact tech support. (WS.BFSD)");
  }
}

// The order must follow eColumn, because Cell picks its value by the same index; a new column
// needs an entry here, in ColumnWidths, in the enum and in Cell.
QStringList Headings() {
  return {QStringLiteral("D"),
          QStringLiteral("course #"),
          QStringLiteral("section #"),
          QStringLiteral("termID"),
          QStringLiteral("schoolID"),
          QStringLiteral("grade level"),
          QStringLiteral("expression"),
          QStringLiteral(" room"),
          QStringLiteral("teacherID"),
          QStringLiteral("maxEnrollment"),
          QStringLiteral("gradescaleID"),
          QStringLiteral("house"),
          QStringLiteral("team")};
}

// Thirteen widths, one for each eColumn value; the 0 stands at index 10, kColGradeScale.
std::vector<int> ColumnWidths() { return {20, 100, 80, 75, 100, 70, 100, 75, 80, 90, 0, 100, 100}; }

// The box wins when a row has both, so callers can read a row without knowing which kind it is.
// The result is null for an empty row.
std::shared_ptr<zelk_PS::SectionData> Row::Record() const { return box ? box->GetSectionData() : record; }

// A row with a box is never dependent-only here, whatever flag its record carries.
bool Row::IsDependentOnly() const {
  const auto r = Record();
  return !box && r && r->IsDependent();
}

// Built from the record at each call, so it changes as soon as an edit changes the record; whoever
// needs the earlier key must keep a copy, as RecordEdit does.
QString Row::Key() const {
  const auto r = Record();
  return r ? r->GetSectionDataKey() : QString();
}

QString Row::Cell(int column) const {
  const auto r = Record();
  if (!r) return {};
  switch (column) {
    case kColDependent: return IsDependentOnly() ? QStringLiteral("\u2022") : QString();
    case kColCourse: return r->CourseNumber();
    case kColSection: return r->SectionNumber();
    case kColTerm: return r->TermID();
    case kColSchool: return r->SchoolID();
    case kColGrade: return r->GradeLevel();
    case kColExpression: return r->Expression();
    case kColRoom: return r->Room();
    case kColTeacher: return r->TeacherID();
    case kColMaxEnrollment: return r->MaxEnrollment();
    case kColGradeScale: return r->GradeScaleID();
    case kColHouse: return r->HouseName();
    case kColTeam: return r->TeamName();
    default: return {};
  }
}

// Permissions start out all false, so an unknown type offers nothing. The schedule side takes away
// only editing; removal and making top level stay available there.
Permissions PermissionsFor(int type, bool scheduleSide) {
  Permissions p;
  switch (type) {
    case kDependentOnly:
      p.edit = !scheduleSide;
      p.remove = true;
      p.makeTopLevel = true;
      break;
    case kDeleted: p.undelete = true; break;
    case kAdded:
      p.edit = !scheduleSide;
      p.remove = true;
      break;
    case kModified: p.edit = !scheduleSide; break;
    default: break;
  }
  return p;
}

// For example "7, 8,," gives the two entries 7 and 8.
QStringList SplitGrades(const QString& gradesText) {
  QStringList grades;
  for (const QString& g : gradesText.split(QLatin1Char(',')))
    if (!Text::IsBlank(g)) grades << Text::Trim(g);
  return grades;
}

std::vector<Row> BuildRows(const qvlCanvas& canvas, int type, const QStringList& grades) {
  std::vector<Row> rows;
  // The wanted flag is worked out by the caller before this runs, so the null check here does not
  // protect the caller's own expression.
  const auto addRecord = [&](const std::shared_ptr<zelk_PS::SectionData>& r, bool wanted) {
    if (r && wanted && GradeListed(grades, r->GradeLevel())) rows.push_back({nullptr, r});
  };
  // Takes the test as a parameter so that added and modified lists share one walk over the
  // sections of all pages; these rows carry the box and leave record empty.
  const auto addBoxes = [&](auto wanted) {
    for (const auto& s : canvas.GetSectionsForAllPages())
      if (const auto& r = s->GetSectionData(); r && wanted(*r) && GradeListed(grades, r->GradeLevel()))
        rows.push_back({s, nullptr});
  };
  switch (type) {
    case kDependentOnly:
      for (const auto& entry : canvas.GetDependentSections()) addRecord(entry.value, true);
      break;
    case kDeleted:
      // A deleted entry may be a box or a bare record, so both pointers are copied and Undelete
      // can later tell the two kinds apart.
      for (const auto& d : canvas.GetDeletedSections())
        if (const auto r = d.Record(); r && GradeListed(grades, r->GradeLevel())) rows.push_back({d.box, d.record});
      break;
    case kAdded:
      addBoxes([](const zelk_PS::SectionData& r) { return r.WasAdded(); });
      // The entry is tested for null before WasAdded is called, because arguments are evaluated
      // before addRecord makes its own check.
      for (const auto& entry : canvas.GetDependentSections())
        addRecord(entry.value, entry.value && entry.value->WasAdded());
      break;
    case kModified:
      addBoxes([](const zelk_PS::SectionData& r) { return r.HasBeenModified(); });
      for (const auto& entry : canvas.GetDependentSections())
        addRecord(entry.value, entry.value && entry.value->HasBeenModified());
      break;
    default: break;
  }
  // Keys once, then one sort: comparing keys made afresh would cost a key
  // per comparison.
  std::vector<std::pair<QString, size_t>> order;
  order.reserve(rows.size());
  // Each key is paired with its row's index, so the sort moves small pairs and the rows themselves
  // are moved only once.
  for (size_t i = 0; i < rows.size(); ++i) order.emplace_back(rows[i].Key(), i);
  // Being stable, the sort keeps rows with equal keys in the order they were gathered: boxes
  // before dependent-only records in the added and modified lists.
  std::stable_sort(order.begin(), order.end(),
                   [](const auto& a, const auto& b) { return Text::Less(a.first, b.first); });
  std::vector<Row> sorted;
  sorted.reserve(rows.size());
  // Each index occurs once in order, so no row is moved from twice.
  for (const auto& o : order) sorted.push_back(std::move(rows[o.second]));
  return sorted;
}

// The checks run from cheap to interactive: kind of row, membership in the document, dependents,
// then the question. Nothing is changed until the user has confirmed.
bool Delete(qvlCanvas& canvas, const Row& row) {
  if (row.box) {
    ShowMessage(QStringLiteral(
        "You cannot delete top level sections from here - you need to deleted them from the main view."));
    return false;
  }
  const auto record = row.record;
  // Only a record the document holds as dependent-only can go.
  if (!record || canvas.GetDependentSection(record->GetSectionDataKey()) != record) {
    Beep();
    return false;
  }
  // The key is needed for both the dependency check and the removal. The local shared pointer
  // keeps the record alive once the set has let go of it.
  const QString key = record->GetSectionDataKey();
  if (ListedAsDependent(canvas, key,
                        QStringLiteral("You can not delete this section because at least one section has it as a "
                                       "dependent:")))
    return false;
  if (!UserServices::Instance().Confirm(
          QStringLiteral("Are you sure you want to delete the selected dependent only section?"),
          QStringLiteral("Delete")))
    return false;
  auto step = NewStep(QStringLiteral("Delete Section"));
  // Goes in before the removal, so that undoing brings the record back into the set.
  step->AddAction(DependentSetSnapshot(canvas));
  canvas.RemoveDependentSection(key);
  // A section made in the program was never in the school's data, so there
  // is nothing to delete there.
  if (!record->WasAdded()) {
    // The flag true in the action stands for a record going into the deleted sections; Undelete
    // uses the same action with false and the record's former index.
    canvas.AddSectionToDeletedSections(record);
    step->AddAction(std::make_shared<qvlDeletedRecordUndoAction>(QStringLiteral("Delete Section"), record, true));
  }
  Commit(canvas, step);
  return true;
}

bool Undelete(qvlCanvas& canvas, const Row& row, qint64 pageWidth, const ShowPage& showPage) {
  // Looked up by pointer, not by key, so a row whose section was already restored fails here, as
  // does an empty row.
  const bool known =
      row.box ? canvas.IsSectionDeleted(row.box.get()) : row.record && canvas.IsRecordDeleted(row.record.get());
  if (!known) {
    Beep();
    return false;
  }
  const QString key = row.Key();
  // A section made meanwhile under the same key would be shadowed.
  if (canvas.GetFullSectionSet()->HasSection(key)) {
    ShowMessage(
        QStringLiteral("There is already a section with that Course Name and Section Number - there can only be one."));
    return false;
  }
  if (!UserServices::Instance().Confirm(QStringLiteral("Are you sure you want to undelete the selected section?"),
                                        QStringLiteral("Undelete")))
    return false;
  auto step = NewStep(QStringLiteral("Undelete Section"));
  // A record without a box needs no page, layout or selection, so this branch finishes the whole
  // command by itself.
  if (!row.box) {
    step->AddAction(DependentSetSnapshot(canvas));
    // The index must be read before the removal on the next line, after which the record has no
    // place among the deleted to ask for.
    const qsizetype at = canvas.DeletedSectionIndex(row.record.get());
    canvas.RemoveRecordFromDeletedSections(row.record.get());
    canvas.AddDependentSection(row.record);
    step->AddAction(
        std::make_shared<qvlDeletedRecordUndoAction>(QStringLiteral("Undelete Section"), row.record, false, at));
    Commit(canvas, step);
    return true;
  }
  const auto& box = row.box;
  // The page comes first: it may have to be created, and AddSection below takes no page number, so
  // the page is made current beforehand.
  const qint64 page = PageForGrade(canvas, box->GetGradeLevel(), *step);
  ShowPageOf(canvas, page, showPage);
  qvlAutoLayout layout(canvas, pageWidth);
  // The layout is recalculated before the box joins the canvas, and the same layout object places
  // the box afterwards. A failure only beeps; the undelete goes on.
  if (!layout.RecalculateAutoObjectPositioning(page)) Beep();
  // Read before the box leaves the deleted sections, for the undo action further down.
  const qsizetype at = canvas.DeletedSectionIndex(box.get());
  canvas.RemoveFromDeletedSections(box.get());
  canvas.AddSection(box, zelk_IG_Canvas::kDoNotNotify);
  // The step keeps the box as it was while deleted, where the file kept it,
  // and its place among the deleted, so that undoing the undelete puts it
  // back exactly; then it is placed.
  if (const auto place = canvas.GetObjectHierarchyInfo(box.get())) {
    auto action = std::make_shared<qvlUndeleteUndoAction>(QStringLiteral("Undelete Section"),
                                                          zelk_UndoActionCore::kCreate, box, place);
    action->SetDeletedAt(at);
    step->AddAction(action);
  } else
    Beep();
  // Must follow the creation of the undo action, which is meant to hold the box's place from
  // before this move.
  layout.AutoPositionSection(*box, false);
  SelectIntoStep(canvas, box, *step);
  Commit(canvas, step);
  return true;
}

bool MakeTopLevel(qvlCanvas& canvas, const Row& row, qint64 pageWidth, const ShowPage& showPage) {
  // A row with a box is turned into a null record, so it falls into the same refusal as a record
  // the document does not hold as dependent-only.
  const auto record = row.box ? nullptr : row.record;
  if (!record || canvas.GetDependentSection(record->GetSectionDataKey()) != record) {
    ShowMessage(
        QStringLiteral("There was a problem converting the section to top level. Please contact tech support."));
    return false;
  }
  const QString key = record->GetSectionDataKey();
  if (ListedAsDependent(canvas, key,
                        QStringLiteral("You cannot make this section top level because at least one section has it "
                                       "as a dependent:")))
    return false;
  if (!UserServices::Instance().Confirm(
          QStringLiteral("Are you sure you want to convert the selected dependent only section to top level?"),
          QStringLiteral("Make Top Level")))
    return false;
  auto step = NewStep(QStringLiteral("Make Section Top Level"));
  // The failure branch below fetches these two snapshots by position, so they must stay the first
  // two actions of the step, in this order.
  step->AddAction(RecordSnapshot(record));
  step->AddAction(DependentSetSnapshot(canvas));
  // An imported section keeps its values as imported, so the change of its
  // dependent-only flag is reported.
  if (!record->WasAdded() && !record->HasBeenModified(true) && !record->StoreOriginalData()) Beep();
  // The flag changes only after the snapshot and, for an unmodified imported record, after its
  // original values were stored; flipped earlier, both would hold the section as top level
  // already.
  record->SetIsDependent(false);
  canvas.RemoveDependentSection(key);
  const qint64 page = PageForGrade(canvas, record->GradeLevel(), *step);
  ShowPageOf(canvas, page, showPage);
  qvlAutoLayout layout(canvas, pageWidth);
  if (!layout.RecalculateAutoObjectPositioning(page)) Beep();
  // This overload makes a new box around the record, unlike Undelete, which puts an existing box
  // back; a null result means no box was made.
  const auto box = canvas.AddSection(record, zelk_IG_Canvas::kDoNotNotify);
  if (!box) {
    // Nothing was recorded yet: put the section back as it was.
    std::static_pointer_cast<zelk_SimpleUndoAction>(step->Action(2))->UndoObjectChanges();
    // Positions count from 1: action 2 has just restored the dependent-only set, and action 1 now
    // restores the record with its flag, the reverse of the order they were added in.
    std::static_pointer_cast<zelk_SimpleUndoAction>(step->Action(1))->UndoObjectChanges();
    ShowMessage(
        QStringLiteral("There was a problem converting the section to top level. Please contact tech support."));
    return false;
  }
  layout.AutoPositionSection(*box, false);
  if (const auto place = canvas.GetObjectHierarchyInfo(box.get()))
    step->AddAction(std::make_shared<zelk_IG_ObjectUndoAction>(QStringLiteral("Add new (top level) section"),
                                                               zelk_UndoActionCore::kCreate, box, place));
  else
    Beep();
  // Selection comes after the create action, so the step refers to a box that already exists at
  // that point.
  SelectIntoStep(canvas, box, *step);
  Commit(canvas, step);
  return true;
}

// ---------------------------------------------------------------- editing

RecordEdit::RecordEdit(qvlCanvas& canvas, Row row) : m_canvas(canvas), m_row(std::move(row)), m_keyBefore(m_row.Key()) {
  // The key was taken from m_row, not from the moved-from parameter; that relies on m_row being
  // declared before m_keyBefore. A row with neither box nor record leaves m_action null, which
  // makes Finish do nothing.
  if (m_row.box) {
    // The box keeps its record: its undo record restores both.
    auto action = std::make_shared<zelk_IG_LegacyUndoAction>(QStringLiteral("Edit Section"), 0, 0);
    const auto place = canvas.GetObjectHierarchyInfo(m_row.box.get());
    if (!place) Beep();
    action->AddAffectedObject(
        std::make_shared<zelk_IG_ObjectUndoObject>(zelk_UndoObjectCore::kChange, m_row.box, place));
    m_action = action;
  } else if (m_row.record) {
    // An edit may change the record's values and, through a new key, its entry in the set, so both
    // are captured before the editor opens.
    auto step = NewStep(QStringLiteral("Edit Section"));
    step->AddAction(RecordSnapshot(m_row.record));
    step->AddAction(DependentSetSnapshot(canvas));
    m_action = step;
  }
}

// Destroying the object without Finish simply drops the prepared action, which is how a cancelled
// edit leaves no undo step.
RecordEdit::~RecordEdit() = default;

void RecordEdit::Finish() {
  // Also makes a second call harmless, since the action is released after it was handed over.
  if (!m_action) return;
  if (m_row.box) {
    m_row.box->UpdateDimensions();
  } else if (m_canvas.GetDependentSection(m_keyBefore) == m_row.record) {
    // The set is keyed by section key: a record saved under a new key moves.
    const QString key = m_row.record->GetSectionDataKey();
    // With the key unchanged the entry stays where it is. If it went from A to B, the entry under
    // A is removed and the record added under B; without that, a lookup by B would miss it and A
    // would still find it.
    if (!Text::Equals(key, m_keyBefore)) {
      m_canvas.RemoveDependentSection(m_keyBefore);
      m_canvas.AddDependentSection(m_row.record);
    }
  }
  // Handed over only after the set is rekeyed, so the recorded step covers the move as well as the
  // edit.
  m_canvas.AddActionToUndoCenter(m_action);
  m_action.reset();
  m_canvas.RefreshAndUpdate();
  m_canvas.SetDirty(true);
}

}  // namespace qvlSectionLists

// ---------------------------------------------------------------- students

namespace qvlStudentLists {

// Any type other than kDeleted gets the modified title; there is no text for an unknown type as
// there is for sections.
QString Title(int type) {
  return type == kDeleted ? QStringLiteral("Deleted Students") : QStringLiteral("Modified Students");
}

QStringList Headings() {
  return {QStringLiteral("StudentID"), QStringLiteral("StudentNumber"), QStringLiteral("Full Name"),
          QStringLiteral("Gender"),    QStringLiteral("Grade Level"),   QStringLiteral("Team")};
}

// The case order matches Headings; an unknown column gives an empty text.
QString Cell(const qvlStudentObject& student, int column) {
  switch (column) {
    case kColID: return student.GetStudentID_AsString();
    case kColNumber: return student.GetStudentNumber();
    case kColName: return student.GetFullName();
    case kColGender: return student.GetGenderLetter();
    case kColGrade: return student.GetSchedulingGradeLevel();
    case kColTeam: return student.GetSchedulingTeamName();
    default: return {};
  }
}

std::vector<std::shared_ptr<qvlStudentObject>> BuildRows(qvlCanvas& canvas, int type, const QStringList& grades) {
  std::vector<std::shared_ptr<qvlStudentObject>> rows;
  const auto listed = [&](const qvlStudentObject& s) {
    const QString g = Text::Trim(s.GetSchedulingGradeLevel());
    return std::any_of(grades.begin(), grades.end(), [&](const QString& x) { return Text::Equals(x, g); });
  };
  // Deleted students are not on a page, so they come from their own list and are returned without
  // the modified test.
  if (type == kDeleted) {
    for (const auto& s : canvas.GetDeletedStudents())
      if (s && listed(*s)) rows.push_back(s);
    return rows;
  }
  // Pages are numbered from 1 to CountPages inclusive. The rows are not sorted afterwards, so they
  // follow page order.
  for (qint64 p = 1; p <= canvas.CountPages(); ++p)
    for (const auto& s : canvas.GetStudents(p, false, false, false, nullptr))
      if (s && s->HasBeenModified() && listed(*s)) rows.push_back(s);
  return rows;
}

// Unlike the section command, this neither asks the user nor looks for a duplicate; being among
// the deleted students is the only condition.
bool Undelete(qvlCanvas& canvas, const std::shared_ptr<qvlStudentObject>& student, qint64 pageWidth,
              const qvlSectionLists::ShowPage& showPage) {
  if (!student || !canvas.IsStudentDeleted(student.get())) {
    Beep();
    return false;
  }
  auto step = std::make_shared<zelk_CompoundUndoAction>(QStringLiteral("Undelete Student"),
                                                        zelk_UndoActionCore::kMultiple, 0, 0);
  // The helper sits in an unnamed namespace inside qvlSectionLists, so the qualified name reaches
  // it from this source file only.
  const qint64 page = qvlSectionLists::PageForGrade(canvas, student->GetSchedulingGradeLevel(), *step);
  if (page >= 1) {
    if (showPage) showPage(page);
    if (canvas.GetCurrentPage() != page) canvas.SetCurrentPage(page, false);
  }
  qvlAutoLayout layout(canvas, pageWidth);
  if (!layout.RecalculateAutoObjectPositioning(page)) Beep();
  // As with sections, the index is lost once the student is removed from the deleted list.
  const qsizetype at = canvas.DeletedStudentIndex(student.get());
  canvas.RemoveFromDeletedStudents(student.get());
  canvas.AddStudent(student, zelk_IG_Canvas::kDoNotNotify);
  // As for a section: the step keeps the student where it stood while
  // deleted and its place among the deleted, then it is placed.
  if (const auto place = canvas.GetObjectHierarchyInfo(student.get())) {
    auto action = std::make_shared<qvlUndeleteUndoAction>(QStringLiteral("Undelete Student"),
                                                          zelk_UndoActionCore::kCreate, student, place);
    action->SetDeletedAt(at);
    step->AddAction(action);
  } else
    Beep();
  // Placing comes after the undo action was built, so the recorded place is the one from before
  // the move.
  layout.AutoPositionStudent(*student);
  // The selection is copied first, then changed, then both states go into the step, so one undo
  // also brings back the earlier selection.
  const auto before = canvas.Selection()->CopySelection();
  canvas.SelectObjectAndMakeVisible(student, false, false);
  step->AddAction(std::make_shared<zelk_IG_SelectionUndoAction>(before.get(), canvas.Selection().get()));
  canvas.AddActionToUndoCenter(step);
  canvas.RefreshAndUpdate();
  canvas.SetDirty(true);
  return true;
}

}  // namespace qvlStudentLists
