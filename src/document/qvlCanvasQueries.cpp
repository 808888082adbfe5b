// The queries and counts of the document canvas, and the picked rows of the
// boxes of a page. Everything is walked on demand; nothing is cached.

#include "qvlCanvas.h"

#include "CourseInfo.h"
#include "qvlCanvasPage.h"
#include "qvlGroupObject.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"
#include "TextUtil.h"
#include "UserServices.h"
#include "zelk_IG_CanvasUndoActions.h"
#include "zelk_IG_ObjectGroup.h"
#include "zelk_PS.h"

#include <algorithm>

#include <unordered_set>

// Objects on a layer are numbered from 1. The cast gives null for anything that is not a section,
// so callers test the result before using it.
qvlCanvas::SectionPtr qvlCanvas::GetSectionForPage(qint64 page, qint64 n) const {
  return std::dynamic_pointer_cast<qvlSectionObject>(GetObject(page, kSectionsLayer, n));
}

qvlCanvas::GroupPtr qvlCanvas::GetGroupForPage(qint64 page, qint64 n) const {
  return std::dynamic_pointer_cast<qvlGroupObject>(GetObject(page, kGroupsLayer, n));
}

qvlCanvas::StudentPtr qvlCanvas::GetStudentForPage(qint64 page, qint64 n) const {
  return std::dynamic_pointer_cast<qvlStudentObject>(GetObject(page, kStudentsLayer, n));
}

// Sections and groups share this base type, which lets the counting and picking code below treat
// both layers alike.
std::shared_ptr<qvlCollapsableContainerObject> qvlCanvas::BoxOnLayer(qint64 page, qint64 layer, qint64 n) const {
  return std::dynamic_pointer_cast<qvlCollapsableContainerObject>(GetObject(page, layer, n));
}

quint32 qvlCanvas::CountSectionsForPage(qint64 page) const { return quint32(CountObjects(page, kSectionsLayer)); }
quint32 qvlCanvas::CountGroupsForPage(qint64 page) const { return quint32(CountObjects(page, kGroupsLayer)); }

// Loose students are counted first, then the flags add the rows inside boxes. With 5 loose
// students, groups of 3 and 4 and a section of 20, (true, false) gives 12 and (true, true) gives
// 32.
quint32 qvlCanvas::CountStudentsForPage(qint64 page, bool withGroups, bool withSections) const {
  qint64 n = CountObjects(page, kStudentsLayer);
  const auto add = [&](qint64 layer) {
    for (qint64 i = 1; i <= CountObjects(page, layer); ++i)
      if (auto box = BoxOnLayer(page, layer, i)) n += box->CountContainedObjects();
  };
  if (withGroups) add(kGroupsLayer);
  if (withSections) add(kSectionsLayer);
  return quint32(n);
}

// A student in a group still counts as unassigned; only the rows of sections are left out.
quint32 qvlCanvas::CountUnassignedStudents() const { return CountStudentsForCurrentPage(true, false); }

// Adds up two separate kinds of selection: loose students in the canvas selection, and picked
// rows, which a box keeps track of itself. Without withContained only the first kind counts.
quint32 qvlCanvas::CountSelectedStudents(bool withContained, bool wholeSelectedGroups) const {
  const qint64 p = GetCurrentPage();
  qint64 n = 0;
  for (qint64 i = 1; i <= CountObjects(p, kStudentsLayer); ++i)
    if (IsObjectSelected(GetObject(p, kStudentsLayer, i).get())) ++n;
  if (!withContained) return quint32(n);
  for (qint64 i = 1; i <= CountObjects(p, kSectionsLayer); ++i)
    if (auto box = BoxOnLayer(p, kSectionsLayer, i)) n += box->CountSelectedObjects();
  // A group adds either its whole content or its picked rows, not both, so no student counts
  // twice. A selected group of 6 with 2 picked rows adds 6 under wholeSelectedGroups and 2
  // otherwise.
  for (qint64 i = 1; i <= CountObjects(p, kGroupsLayer); ++i)
    if (auto box = BoxOnLayer(p, kGroupsLayer, i))
      n += (wholeSelectedGroups && IsObjectSelected(box.get())) ? box->CountContainedObjects()
                                                                : box->CountSelectedObjects();
  return quint32(n);
}

// Assigned means sitting in a section, so selected loose students and picked rows in groups do not
// count here.
quint32 qvlCanvas::CountSelectedAssignedStudents() const {
  const qint64 p = GetCurrentPage();
  qint64 n = 0;
  for (qint64 i = 1; i <= CountObjects(p, kSectionsLayer); ++i)
    if (auto box = BoxOnLayer(p, kSectionsLayer, i)) n += box->CountSelectedObjects();
  return quint32(n);
}

quint32 qvlCanvas::CountSelectedSections() const { return quint32(GetSelectedSections().size()); }

// someInvalid may be null. It is only raised to true here and not cleared, so the caller sets it
// to false beforehand. A section with an invalid maximum still adds whatever slot count it
// reports.
quint32 qvlCanvas::CountAllSectionSlots(bool* someInvalid) const {
  quint32 n = 0;
  for (const auto& s : GetSectionsForCurrentPage()) {
    n += s->CountAllSlots();
    if (someInvalid && !s->MaxEnrollmentIsValid()) *someInvalid = true;
  }
  return n;
}

quint32 qvlCanvas::CountOpenSectionSlots(bool* someInvalid) const {
  quint32 n = 0;
  for (const auto& s : GetSectionsForCurrentPage()) {
    n += s->CountAvailableSlots();
    if (someInvalid && !s->MaxEnrollmentIsValid()) *someInvalid = true;
  }
  return n;
}

quint32 qvlCanvas::CountFilledSectionSpots() const {
  quint32 n = 0;
  for (const auto& s : GetSectionsForCurrentPage()) n += quint32(s->CountContainedObjects());
  return n;
}

// Both flags are on, so loose, grouped and assigned students are covered page by page. The deleted
// students are kept in one list for the whole canvas and are therefore added once, after the loop.
qint64 qvlCanvas::CountAllStudentsIncludingDeletedForAllPages() const {
  qint64 n = 0;
  for (qint64 p = 1; p <= CountPages(); ++p) n += CountStudentsForPage(p, true, true);
  return n + qint64(pDeletedStudents.size());
}

// Objects that are not sections are skipped, so a position in the result need not match the
// object's number on the layer.
std::vector<qvlCanvas::SectionPtr> qvlCanvas::GetSectionsForPage(qint64 page) const {
  std::vector<SectionPtr> list;
  for (qint64 i = 1; i <= CountObjects(page, kSectionsLayer); ++i)
    if (auto s = GetSectionForPage(page, i)) list.push_back(s);
  return list;
}

std::vector<qvlCanvas::SectionPtr> qvlCanvas::GetSectionsForAllPages() const {
  std::vector<SectionPtr> list;
  for (qint64 p = 1; p <= CountPages(); ++p) {
    auto more = GetSectionsForPage(p);
    list.insert(list.end(), more.begin(), more.end());
  }
  return list;
}

std::vector<qvlCanvas::SectionPtr> qvlCanvas::GetSelectedSections() const {
  std::vector<SectionPtr> list;
  for (const auto& s : GetSectionsForCurrentPage())
    if (IsObjectSelected(s.get())) list.push_back(s);
  return list;
}

// First means first in layer order, not the one the user selected first. Null when no section on
// the current page is selected.
qvlCanvas::SectionPtr qvlCanvas::GetFirstSelectedSection() const {
  const auto list = GetSelectedSections();
  return list.empty() ? nullptr : list.front();
}

// Searches the boxes of the whole document, not just the current page, and stops at the first hit.
// A loose student gives false.
bool qvlCanvas::IsStudentContained(const qvlStudentObject* student) const {
  if (!student) return false;
  for (qint64 p = 1; p <= CountPages(); ++p)
    for (qint64 layer : {kSectionsLayer, kGroupsLayer})
      for (qint64 i = 1; i <= CountObjects(p, layer); ++i)
        if (auto box = BoxOnLayer(p, layer, i); box && box->ContainsObject(student)) return true;
  return false;
}

// The box itself has to be selected; picked rows inside an unselected box do not count.
bool qvlCanvas::SelectedSectionOrGroupContainsStudents() const {
  const qint64 p = GetCurrentPage();
  for (qint64 layer : {kSectionsLayer, kGroupsLayer})
    for (qint64 i = 1; i <= CountObjects(p, layer); ++i)
      if (auto box = BoxOnLayer(p, layer, i); box && IsObjectSelected(box.get()) && box->CountContainedObjects() > 0)
        return true;
  return false;
}

qint64 qvlCanvas::CalculateNumericLength(const QString& text) { return CourseInfo::CalculateNumericLength(text); }

// A page without sections gives the boundary as default-constructed, because nothing is added to
// it.
zelk_IG_Boundary qvlCanvas::GetSectionsBoundary(qint64 page) const {
  zelk_IG_Boundary b;
  for (const auto& s : GetSectionsForPage(page)) {
    const zelk_IG_Boundary r = s->GetRefreshBoundary(nullptr);
    b.AddUnion(&r, 0);
  }
  return b;
}

// Covers the picked rows, which are not members of the canvas selection;
// MakeSelectedObjectsVisible adds this area to that of the selected objects.
zelk_IG_Boundary qvlCanvas::GetInternalSelectionBoundaries() const {
  zelk_IG_Boundary b;
  const qint64 p = GetCurrentPage();
  for (qint64 layer : {kSectionsLayer, kGroupsLayer})
    for (qint64 i = 1; i <= CountObjects(p, layer); ++i)
      if (auto box = BoxOnLayer(p, layer, i); box && box->CountSelectedObjects() > 0) {
        const zelk_IG_Boundary r = box->GetSelectedObjectsBoundary();
        b.AddUnion(&r, 0);
      }
  return b;
}

// ---------------------------------------------------------------- sorted sections

std::vector<qvlCanvas::SectionPtr> qvlCanvas::GetSortedSectionsForPage(qint64 page, int sortType) const {
  // The sort works on text keys held beside the sections, keys[i] belonging to sections[i].
  // Leading digits are padded with zeros so that text order agrees with number order: courses 9
  // and 12 compare as 09 and 12, while unpadded text would put 12 first.
  std::vector<SectionPtr> sections = GetSectionsForPage(page);
  std::vector<QString> keys;
  const auto startsWithDigit = [](const QString& t) { return !t.isEmpty() && t.at(0) >= u'0' && t.at(0) <= u'9'; };
  // The first loop only measures: t becomes the longest digit run at the start of a key, l the
  // longest course key, and m the longest digit run at the start of a section number.
  qint64 t = 0, l = 0, m = 0;
  for (const auto& s : sections) {
    QString key;
    switch (sortType) {
      case kSortByRoom: key = s->GetRoom(); break;
      case kSortByTeacher: key = s->GetTeacherLastFirst(); break;
      case kSortByHouse: key = s->GetHouseName(); break;
      case kSortByTeam: key = s->GetTeamName(); break;
      default: key = s->GetCourseNumber(); break;
    }
    // Teacher keys are names, so they take no part in the padding.
    if (sortType != kSortByTeacher && startsWithDigit(key)) t = std::max(t, CalculateNumericLength(key));
    if (sortType == kSortByCourse || sortType < 0 || sortType > kSortByTeam) {
      l = std::max(l, qint64(key.size()));
      if (startsWithDigit(s->GetSectionNumber())) m = std::max(m, CalculateNumericLength(s->GetSectionNumber()));
    }
    keys.push_back(key);
  }
  const bool byCourse = !(sortType >= kSortByRoom && sortType <= kSortByTeam);
  // Padding needs a second pass because t is final only after all sections have been read. It can
  // also lengthen a key beyond what was measured, so l is raised again here.
  for (size_t i = 0; i < keys.size(); ++i) {
    QString& key = keys[i];
    if (t > 0 && sortType != kSortByTeacher && startsWithDigit(key)) {
      const qint64 pad = t - CalculateNumericLength(key);
      if (pad > 0) key = QString(pad, u'0') + key;
      l = std::max(l, qint64(key.size()));
    }
  }
  // Filling the course part to a common width l makes the section number start at the same column
  // in each key. Courses 9 and 12A with sections 2 and 10 give l = 3 and m = 2, so course 9 yields
  // "09 02" and "09 10", both ahead of "12A02".
  if (byCourse)
    for (size_t i = 0; i < keys.size(); ++i) {
      QString number = sections[i]->GetSectionNumber();
      const qint64 pad = m - CalculateNumericLength(number);
      if (pad > 0) number = QString(pad, u'0') + number;
      keys[i] = keys[i].leftJustified(l, u' ') + number;
    }
  // Sorting positions instead of sections keeps the keys paired with their sections during the
  // sort. It is stable, so sections with equal keys stay in page order.
  std::vector<size_t> order(sections.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return Text::Less(keys[a], keys[b]); });
  std::vector<SectionPtr> sorted;
  sorted.reserve(order.size());
  for (size_t i : order) sorted.push_back(sections[i]);
  return sorted;
}

QStringList qvlCanvas::GetCourseNumbersForCurrentPage() const {
  QStringList list;
  for (const auto& s : GetSectionsForCurrentPage()) {
    const QString c = s->GetCourseNumber();
    if (Text::IsBlank(c)) continue;
    // Each candidate is compared with the values kept so far, so of several that Text::Equals
    // takes as the same, the first one met is reported.
    if (std::none_of(list.begin(), list.end(), [&](const QString& x) { return Text::Equals(x, c); })) list << c;
  }
  std::sort(list.begin(), list.end(), [](const QString& a, const QString& b) { return Text::Less(a, b); });
  return list;
}

QStringList qvlCanvas::GetSectionNumbersForCurrentPage() const {
  QStringList list;
  // The course is not considered, so sections of different courses that share a number give a
  // single entry.
  for (const auto& s : GetSectionsForCurrentPage()) {
    const QString c = s->GetSectionNumber();
    if (Text::IsBlank(c)) continue;
    if (std::none_of(list.begin(), list.end(), [&](const QString& x) { return Text::Equals(x, c); })) list << c;
  }
  std::sort(list.begin(), list.end(), [](const QString& a, const QString& b) { return Text::Less(a, b); });
  return list;
}

// ---------------------------------------------------------------- collecting students

// Taking students out is the one implementation for every command that
// does it (auto-distribute, auto-group, the menus). It stays linear in the
// students of the page: the loose students leave their layer in one pass,
// recorded as one change of the layer's order; the selection loses them in
// one pass and is announced and repainted once. A group goes with its
// students only when this call emptied it: a group that was empty already
// is the user's to keep.
std::vector<qvlCanvas::StudentPtr> qvlCanvas::GetStudents(qint64 page, bool selectedOnly, bool sectionsOnly,
                                                          bool remove, zelk_CompoundUndoAction* compound) {
  // The order of the result is part of what callers get: loose students from last to first, then
  // sections in layer order, then groups from last to first, with the rows of a box reversed. The
  // list also shares ownership of the students, which keeps them alive once they have left their
  // layer or box.
  std::vector<StudentPtr> taken;
  const auto documentPage = GetDocumentPage(page);
  if (!documentPage) return taken;
  bool changed = false;
  if (!sectionsOnly) {
    const qint64 count = CountObjects(page, kStudentsLayer);
    // Plain pointers are enough here because taken holds the same students until the call returns.
    std::unordered_set<const zelk_IG_ObjectInterface*> leaving;
    for (qint64 i = count; i >= 1; --i) {
      auto s = GetStudentForPage(page, i);
      if (!s || (selectedOnly && !IsObjectSelected(s.get()))) continue;
      taken.push_back(s);
      if (remove) leaving.insert(s.get());
    }
    if (!leaving.empty()) {
      if (compound) {
        auto order = std::make_shared<zelk_IG_LayerOrderUndoAction>(
            leaving.size() == 1 ? QStringLiteral("Remove Student From Outer Level")
                                : QStringLiteral("Remove Students From Outer Level"));
        // Holds the complete layer order before and after the removal, so the move of any number
        // of students is one undo step. It is filled while the students are still on the layer.
        zelk_IG_LayerOrderUndoAction::LayerOrder layer{page, kStudentsLayer, {}, {}};
        for (qint64 i = 1; i <= count; ++i) {
          auto o = GetObject(page, kStudentsLayer, i);
          // The copy into after has to come first, since the next statement moves o away and
          // leaves it null.
          if (leaving.count(o.get()) == 0) layer.after.push_back(o);
          layer.before.push_back(std::move(o));
        }
        order->Layers().push_back(std::move(layer));
        compound->AddAction(order);
      }
      Selection()->RemoveObjects(leaving);
      documentPage->DeleteObjects(leaving);
      changed = true;
    }
  }
  const auto fromBox = [&](const std::shared_ptr<qvlCollapsableContainerObject>& box) {
    if (!box || box->CountContainedObjects() == 0) return;
    // Recorded before TakeObjects runs, while the rows are still in the box, because the action
    // has to describe the contents as they were.
    if (compound) {
      if (const auto place = GetObjectHierarchyInfo(box.get()))
        compound->AddAction(std::make_shared<zelk_IG_ObjectUndoAction>(QStringLiteral("Change Container Contents"),
                                                                       zelk_UndoActionCore::kChange, box, place));
      else
        Beep();
    }
    if (selectedOnly && box->CountSelectedObjects() == 0) return;
    // One pass over the rows, last row first in the result.
    const auto rows = remove ? box->TakeObjects(selectedOnly) : box->ContainedObjects(selectedOnly);
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
      if (auto s = std::dynamic_pointer_cast<qvlStudentObject>(*it)) taken.push_back(s);
  };
  for (qint64 i = 1; i <= CountObjects(page, kSectionsLayer); ++i) fromBox(BoxOnLayer(page, kSectionsLayer, i));
  if (!sectionsOnly) {
    // Runs downwards because deleting a group renumbers the ones behind it. The lower numbers,
    // still to be visited, keep their meaning.
    for (qint64 i = CountObjects(page, kGroupsLayer); i >= 1; --i) {
      auto group = GetGroupForPage(page, i);
      // Has to be read before fromBox empties the group. When true it also proves that group is
      // not null, which the test after fromBox relies on.
      const bool hadStudents = group && group->CountContainedObjects() > 0;
      fromBox(group);
      // With selectedOnly, a group of 4 that had all 4 rows picked is deleted, while one with 3
      // picked rows stays with its last student.
      if (!remove || !hadStudents || group->CountContainedObjects() > 0) continue;
      // The action needs the group's place on the page, so it is made before DeleteObject takes
      // the group out.
      if (compound) {
        if (const auto place = GetObjectHierarchyInfo(group.get()))
          compound->AddAction(std::make_shared<zelk_IG_ObjectUndoAction>(QStringLiteral("Delete Empty Group"),
                                                                         zelk_UndoActionCore::kDelete, group, place));
      }
      RemoveObjectFromSelection(group, 1, 1);
      // The notification is left out here; the block at the end updates selection and view once,
      // however many groups went.
      DeleteObject(page, group.get(), kDoNotNotify);
      changed = true;
    }
  }
  // A call with remove false leaves changed at false, so merely reading the students neither marks
  // the document dirty nor repaints it.
  if (remove && !taken.empty()) changed = true;
  if (changed) {
    RefreshHitTester();
    SetDirty(true);
    ProcessSelectionChanged();
    Redraw(nullptr);
  }
  return taken;
}

// AddSection answers with a text, and a text that is not empty counts as a refusal. It causes a
// beep, and the remaining sections are still added.
std::shared_ptr<zelk_PS::SectionDataSet> qvlCanvas::GetFullSectionSet() const {
  auto set = std::make_shared<zelk_PS::SectionDataSet>();
  for (const auto& s : GetSectionsForAllPages())
    if (s->GetSectionData() && !set->AddSection(s->GetSectionData()).isEmpty()) Beep();
  for (const auto& entry : GetDependentSections())
    if (entry.value && !set->AddSection(entry.value).isEmpty()) Beep();
  return set;
}

// ---------------------------------------------------------------- change reports

std::shared_ptr<qvlCanvas::RecordDictionary> qvlCanvas::GetAddedSections(qint64 page) const {
  // Null means that there is no such page, whereas a page with nothing to report gives an empty
  // result. The other change reports below follow the same rule.
  const auto p = GetDocumentPage(page);
  if (!p) return nullptr;
  auto result = std::make_shared<RecordDictionary>();
  for (const auto& s : GetSectionsForPage(page))
    if (s->GetSectionData() && s->WasAdded()) result->Set(s->GetKey(), s->GetSectionData());
  // Dependent sections come from one list that is not divided by page, so their grade level
  // decides whether they belong here. The sections placed on the page are taken without that test.
  for (const auto& entry : GetDependentSections())
    if (entry.value && p->ContainsGrade(entry.value->GradeLevel()) && entry.value->WasAdded())
      result->Set(entry.value->GetSectionDataKey(), entry.value);
  return result;
}

std::shared_ptr<qvlCanvas::RecordDictionary> qvlCanvas::GetModifiedSections(qint64 page) const {
  const auto p = GetDocumentPage(page);
  if (!p) return nullptr;
  auto result = std::make_shared<RecordDictionary>();
  for (const auto& s : GetSectionsForPage(page))
    if (s->GetSectionData() && s->HasBeenModified(true)) result->Set(s->GetKey(), s->GetSectionData());
  for (const auto& entry : GetDependentSections())
    if (entry.value && p->ContainsGrade(entry.value->GradeLevel()) && entry.value->HasBeenModified(true))
      result->Set(entry.value->GetSectionDataKey(), entry.value);
  return result;
}

std::shared_ptr<std::vector<qvlCanvas::RecordPtr>> qvlCanvas::GetDeletedSections(qint64 page) const {
  const auto p = GetDocumentPage(page);
  if (!p) return nullptr;
  auto result = std::make_shared<std::vector<RecordPtr>>();
  // Deleted sections are also matched by grade level, so two pages that contain the same grade
  // both report the same record.
  for (const auto& d : pDeletedSections.Items())
    if (const auto r = d.Record(); r && p->ContainsGrade(r->GradeLevel())) result->push_back(r);
  return result;
}

std::shared_ptr<std::vector<qvlCanvas::StudentPtr>> qvlCanvas::GetDeletedStudents(qint64 page) const {
  const auto p = GetDocumentPage(page);
  if (!p) return nullptr;
  auto result = std::make_shared<std::vector<StudentPtr>>();
  for (const auto& s : pDeletedStudents.Items())
    if (p->ContainsGrade(s->GetSchedulingGradeLevel())) result->push_back(s);
  return result;
}

std::shared_ptr<std::vector<qvlCanvas::StudentPtr>> qvlCanvas::GetModifiedStudents(qint64 page) {
  const auto p = GetDocumentPage(page);
  if (!p) return nullptr;
  auto result = std::make_shared<std::vector<StudentPtr>>();
  // With remove false and no compound, GetStudents only reads, and it covers loose, grouped and
  // assigned students. The grade test then drops students who sit on this page but are scheduled
  // for a grade it does not contain.
  for (const auto& s : GetStudents(page, false, false, false, nullptr))
    if (p->ContainsGrade(s->GetSchedulingGradeLevel()) && s->HasBeenModified()) result->push_back(s);
  return result;
}

// ---------------------------------------------------------------- picked rows

std::shared_ptr<zelk_CompoundUndoAction> qvlCanvas::UnselectAllInternalObjects(qint64 page, qint64 layer,
                                                                               zelk_IG_LegacyUndoAction* action,
                                                                               bool atFront) {
  // Two undo forms are filled side by side: the returned compound and the caller's legacy action,
  // which may be null. SelectStudents, for one, uses the legacy action and ignores the return
  // value.
  auto compound =
      std::make_shared<zelk_CompoundUndoAction>(QStringLiteral("Change Selection"), zelk_UndoActionCore::kChange, 0, 0);
  zelk_IG_Boundary area;
  for (qint64 i = 1; i <= CountObjects(page, layer); ++i) {
    auto box = BoxOnLayer(page, layer, i);
    // A box without picked rows would not change, so it gets no undo record and adds nothing to
    // the repainted area.
    if (!box || box->CountSelectedObjects() == 0) continue;
    // The picked rows have to be recorded before UnselectAllObjects, or undo would only find the
    // cleared state. If the box has no known place, it is still cleared, with a beep and no
    // record.
    if (const auto place = GetObjectHierarchyInfo(box.get())) {
      compound->AddAction(std::make_shared<zelk_IG_ObjectUndoAction>(QStringLiteral("Change Selection"),
                                                                     zelk_UndoActionCore::kChange, box, place));
      RecordBoxForUndo(action, box, *place, atFront);
    } else {
      Beep();
    }
    box->UnselectAllObjects();
    const zelk_IG_Boundary r = box->GetRefreshBoundary(nullptr);
    area.AddUnion(&r, 0);
  }
  // The areas of the changed boxes are joined first, so there is one repaint, and none when no box
  // changed.
  if (!area.IsEmpty()) Redraw(&area);
  return compound;
}

// A box's picked rows as they are now, into a legacy undo action (at its
// front or its end).
void qvlCanvas::RecordBoxForUndo(zelk_IG_LegacyUndoAction* action,
                                 const std::shared_ptr<qvlCollapsableContainerObject>& box,
                                 const zelk_IG_ObjectHierarchyInfo& place, bool atFront) {
  // Null is allowed, so that callers who only want the compound action need not make a legacy one.
  if (!action) return;
  auto record = std::make_shared<zelk_IG_ObjectUndoObject>(zelk_UndoObjectCore::kChange, box, place);
  // Inserting at 0 reverses the order over several calls: boxes 1, 2 and 3 end up as 3, 2, 1 in
  // front of what was there already.
  if (atFront)
    action->InsertAffectedObject(record, 0);
  else
    action->AddAffectedObject(record);
}

std::shared_ptr<zelk_CompoundUndoAction> qvlCanvas::UnselectAllInternalObjects(qint64 page,
                                                                               zelk_IG_LegacyUndoAction* action,
                                                                               bool atFront) {
  // Both calls write to the same legacy action, groups before sections unless atFront turns that
  // round. Their compounds are merged so that the caller gets a single one.
  auto first = UnselectAllInternalObjects(page, kGroupsLayer, action, atFront);
  auto second = UnselectAllInternalObjects(page, kSectionsLayer, action, atFront);
  first->Merge(second.get());
  return first;
}

void qvlCanvas::SelectAllInternalObjects(qint64 page, qint64 layer, zelk_IG_LegacyUndoAction* action, bool atFront) {
  zelk_IG_Boundary area;
  for (qint64 i = 1; i <= CountObjects(page, layer); ++i) {
    auto box = BoxOnLayer(page, layer, i);
    // Equal counts mean that there is nothing left to pick. This also skips an empty box, where
    // both counts are 0.
    if (!box || box->CountSelectedObjects() == box->CountContainedObjects()) continue;
    if (const auto place = GetObjectHierarchyInfo(box.get())) {
      RecordBoxForUndo(action, box, *place, atFront);
    } else {
      Beep();
    }
    box->SelectAllObjects();
    const zelk_IG_Boundary r = box->GetRefreshBoundary(nullptr);
    area.AddUnion(&r, 0);
  }
  if (!area.IsEmpty()) Redraw(&area);
}

std::vector<CourseInfo> qvlCanvas::GetCourseInfosForCurrentPage() const {
  // Builds one entry per course and collects the section numbers under it. A section that lacks
  // either number is left out.
  std::vector<CourseInfo> infos;
  for (const auto& s : GetSectionsForCurrentPage()) {
    const QString course = s->GetCourseNumber(), number = s->GetSectionNumber();
    if (Text::IsBlank(course) || Text::IsBlank(number)) continue;
    auto it = std::find_if(infos.begin(), infos.end(),
                           [&](const CourseInfo& i) { return Text::Equals(i.CourseNumber(), course); });
    // Inserting can move the vector's storage, so the iterator is taken from the result of insert
    // and not from before it.
    if (it == infos.end()) it = infos.insert(infos.end(), CourseInfo(course));
    it->AddSectionNumber(number);
  }
  // Numeric-looking course numbers sort by value: pad them with leading
  // zeros to the longest run of leading digits.
  qint64 longest = 0;
  for (const CourseInfo& i : infos)
    if (CourseInfo::CalculateNumericLength(i.CourseNumber()) > 0)
      longest = std::max(longest, CourseInfo::CalculateNumericLength(i.CourseNumber()));
  // Only the comparison sees the padded form; the entries keep their course numbers as they are.
  // With longest at 3, 7 compares as 007, 12 as 012, and 101 is unchanged.
  const auto key = [longest](const QString& c) {
    const qint64 n = CourseInfo::CalculateNumericLength(c);
    return (n > 0 && n < longest) ? QString(longest - n, QLatin1Char('0')) + c : c;
  };
  std::stable_sort(infos.begin(), infos.end(), [&](const CourseInfo& a, const CourseInfo& b) {
    return Text::Less(key(a.CourseNumber()), key(b.CourseNumber()));
  });
  for (CourseInfo& i : infos) i.SortSectionNumbers();
  return infos;
}

std::vector<StudentLocationInfo> qvlCanvas::GetStudentLocationInfosForCurrentPage() const {
  std::vector<StudentLocationInfo> infos;
  const qint64 p = GetCurrentPage();
  const auto add = [&infos](const StudentPtr& s, std::shared_ptr<qvlObject> container) {
    if (s) infos.emplace_back(s->GetFullName(), s->GetStudentNumber(), s, std::move(container));
  };
  for (qint64 n = 1; n <= CountObjects(p, kStudentsLayer); ++n) {
    const auto s = GetStudentForPage(p, n);
    // A loose student is entered as its own container. LocateStudent depends on this to tell it
    // from a student inside a box.
    add(s, s);
  }
  // Students in boxes carry the box as their container, which LocateStudent selects before it
  // picks the student's row.
  for (const qint64 layer : {qint64(kGroupsLayer), qint64(kSectionsLayer)})
    for (qint64 n = 1; n <= CountObjects(p, layer); ++n)
      if (auto box = std::dynamic_pointer_cast<qvlContainerObject>(GetObject(p, layer, n)))
        for (qint64 k = 1; k <= box->CountContainedObjects(); ++k)
          add(std::dynamic_pointer_cast<qvlStudentObject>(box->GetObject(k)), box);
  // The sort is stable, so students with equal names stay in the order collected: loose, then in
  // groups, then in sections.
  std::stable_sort(infos.begin(), infos.end(), [](const StudentLocationInfo& a, const StudentLocationInfo& b) {
    return Text::Less(a.Name(), b.Name());
  });
  return infos;
}

std::shared_ptr<qvlObject> qvlCanvas::GetObjectIntersectingBoundary(qint64 page, const zelk_IG_Boundary* area,
                                                                    const zelk_IG_ObjectInterface* except) const {
  if (!area) return nullptr;
  // The layers are walked as a number range, so kSectionsLayer must not be greater than
  // kStudentsLayer, and a layer numbered between them is searched too. The first object that
  // intersects is returned.
  for (qint64 layer = kSectionsLayer; layer <= kStudentsLayer; ++layer)
    for (qint64 n = 1; n <= CountObjects(page, layer); ++n) {
      auto object = std::dynamic_pointer_cast<qvlObject>(GetObject(page, layer, n));
      // Passing an object as except lets a caller test that object's own area without finding the
      // object itself.
      if (!object || object.get() == except) continue;
      if (const auto b = GetObjectRefreshBoundary(object.get()); b && b->Intersects(*area)) return object;
    }
  return nullptr;
}

void qvlCanvas::SelectStudents(bool addToSelection, bool withSections) {
  const qint64 p = GetCurrentPage();
  auto action = std::make_shared<zelk_IG_LegacyUndoAction>(QStringLiteral("Change Selection"), 1, 0);
  // The canvas selection is remembered also when adding to it: otherwise
  // undo could not take back the loose students this selects.
  action->AddAffectedObject(std::make_shared<zelk_IG_SelectionUndoObject>(*Selection()));
  // The canvas selection is already stored in the action, so UnselectAllObjects is told not to
  // record it again. The picked rows are not part of that snapshot, hence the action is passed on
  // to record them box by box.
  if (!addToSelection) {
    UnselectAllObjects(true, false);
    UnselectAllInternalObjects(p, action.get(), false);
  }
  SelectAllObjects(p, kStudentsLayer, true, false);
  SelectAllInternalObjects(p, kGroupsLayer, action.get(), false);
  // Without withSections the section rows stay as they are by now: cleared when the selection is
  // replaced, untouched when it is added to.
  if (withSections) SelectAllInternalObjects(p, kSectionsLayer, action.get(), false);
  // The snapshot and the box records go in as one action, so a single undo takes back the whole
  // command.
  if (action->CountAffectedObjects() >= 1) AddActionToUndoCenter(action);
}
