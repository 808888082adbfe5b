// The read-only questions about a document canvas (qvlCanvasQueries.h).

#include "qvlCanvasQueries.h"

#include "CourseInfo.h"
#include "StudentLocationInfo.h"
#include "qvlCanvas.h"
#include "qvlCanvasPage.h"
#include "qvlGroupObject.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"
#include "TextUtil.h"
#include "UserServices.h"
#include "zelk_PS.h"

#include <algorithm>

namespace qvlCanvasQueries {

// The cast gives null for an absent object as well as for one of another kind, so the loops below
// check only the result. Places count from 1, so those loops run up to and including CountObjects.
SectionPtr SectionAt(const qvlCanvas& c, qint64 page, qint64 n) {
  return std::dynamic_pointer_cast<qvlSectionObject>(c.GetObject(page, qvlCanvas::kSectionsLayer, n));
}

GroupPtr GroupAt(const qvlCanvas& c, qint64 page, qint64 n) {
  return std::dynamic_pointer_cast<qvlGroupObject>(c.GetObject(page, qvlCanvas::kGroupsLayer, n));
}

StudentPtr StudentAt(const qvlCanvas& c, qint64 page, qint64 n) {
  return std::dynamic_pointer_cast<qvlStudentObject>(c.GetObject(page, qvlCanvas::kStudentsLayer, n));
}

// Casts to the container type used for both sections and groups, so one loop can walk either layer
// with the layer passed in.
std::shared_ptr<qvlCollapsableContainerObject> BoxAt(const qvlCanvas& c, qint64 page, qint64 layer, qint64 n) {
  return std::dynamic_pointer_cast<qvlCollapsableContainerObject>(c.GetObject(page, layer, n));
}

// ---------------------------------------------------------------- counts

quint32 CountStudents(const qvlCanvas& c, qint64 page, bool withGroups, bool withSections) {
  // Loose students are counted straight from the layer, without a cast. With 4 loose students,
  // groups of 3 and 2 rows and one section of 20, the result is 4 with both flags off and 4 + 5 +
  // 20 = 29 with both on.
  qint64 n = c.CountObjects(page, qvlCanvas::kStudentsLayer);
  const auto add = [&](qint64 layer) {
    for (qint64 i = 1; i <= c.CountObjects(page, layer); ++i)
      if (auto box = BoxAt(c, page, layer, i)) n += box->CountContainedObjects();
  };
  if (withGroups) add(qvlCanvas::kGroupsLayer);
  if (withSections) add(qvlCanvas::kSectionsLayer);
  return quint32(n);
}

quint32 CountSelectedStudents(const qvlCanvas& c, qint64 p, bool withContained, bool wholeSelectedGroups) {
  qint64 n = 0;
  // Selection is asked of the canvas for loose students, while rows inside a box are counted by
  // the box itself, which keeps its own picked marks.
  for (qint64 i = 1; i <= c.CountObjects(p, qvlCanvas::kStudentsLayer); ++i)
    if (c.IsObjectSelected(c.GetObject(p, qvlCanvas::kStudentsLayer, i).get())) ++n;
  if (!withContained) return quint32(n);
  for (qint64 i = 1; i <= c.CountObjects(p, qvlCanvas::kSectionsLayer); ++i)
    if (auto box = BoxAt(c, p, qvlCanvas::kSectionsLayer, i)) n += box->CountSelectedObjects();
  // A selected group of 5 rows with 2 picked adds 5 under wholeSelectedGroups and otherwise 2.
  // Sections have no such case: a selected section still adds just its picked rows.
  for (qint64 i = 1; i <= c.CountObjects(p, qvlCanvas::kGroupsLayer); ++i)
    if (auto box = BoxAt(c, p, qvlCanvas::kGroupsLayer, i))
      n += (wholeSelectedGroups && c.IsObjectSelected(box.get())) ? box->CountContainedObjects()
                                                                  : box->CountSelectedObjects();
  return quint32(n);
}

// Repeats the section part of CountSelectedStudents; loose students and rows picked in groups do
// not count as assigned.
quint32 CountSelectedAssignedStudents(const qvlCanvas& c, qint64 p) {
  qint64 n = 0;
  for (qint64 i = 1; i <= c.CountObjects(p, qvlCanvas::kSectionsLayer); ++i)
    if (auto box = BoxAt(c, p, qvlCanvas::kSectionsLayer, i)) n += box->CountSelectedObjects();
  return quint32(n);
}

// The flag is set to true but never reset here, so the caller must start it at false; one flag can
// then gather the result over several pages.
quint32 CountAllSectionSlots(const qvlCanvas& c, qint64 page, bool* someInvalid) {
  quint32 n = 0;
  for (const auto& s : SectionsOfPage(c, page)) {
    n += s->CountAllSlots();
    if (someInvalid && !s->MaxEnrollmentIsValid()) *someInvalid = true;
  }
  return n;
}

quint32 CountOpenSectionSlots(const qvlCanvas& c, qint64 page, bool* someInvalid) {
  quint32 n = 0;
  for (const auto& s : SectionsOfPage(c, page)) {
    // A section with an invalid maximum still adds whatever CountAvailableSlots returns; the flag
    // is the sole sign that the total rests on such a section.
    n += s->CountAvailableSlots();
    if (someInvalid && !s->MaxEnrollmentIsValid()) *someInvalid = true;
  }
  return n;
}

// Counts the rows actually listed, without regard to any maximum, so an overfull section adds all
// its students.
quint32 CountFilledSectionSpots(const qvlCanvas& c, qint64 page) {
  quint32 n = 0;
  for (const auto& s : SectionsOfPage(c, page)) n += quint32(s->CountContainedObjects());
  return n;
}

qint64 CountAllStudentsIncludingDeleted(const qvlCanvas& c) {
  qint64 n = 0;
  // Both flags are on, so group and section rows count beside the loose students. The deleted ones
  // come from the canvas's own list, which belongs to no page, and are added once after the loop.
  for (qint64 p = 1; p <= c.CountPages(); ++p) n += CountStudents(c, p, true, true);
  return n + qint64(c.GetDeletedStudents().size());
}

// ---------------------------------------------------------------- sections

std::vector<SectionPtr> SectionsOfPage(const qvlCanvas& c, qint64 page) {
  // The list keeps the layer's order and holds shared pointers of its own, so a caller may loop
  // over it without depending on places in the layer. The sorts below fall back on this order for
  // ties.
  std::vector<SectionPtr> list;
  for (qint64 i = 1; i <= c.CountObjects(page, qvlCanvas::kSectionsLayer); ++i)
    if (auto s = SectionAt(c, page, i)) list.push_back(s);
  return list;
}

std::vector<SectionPtr> SectionsOfAllPages(const qvlCanvas& c) {
  std::vector<SectionPtr> list;
  for (qint64 p = 1; p <= c.CountPages(); ++p) {
    auto more = SectionsOfPage(c, p);
    list.insert(list.end(), more.begin(), more.end());
  }
  return list;
}

std::vector<SectionPtr> SelectedSections(const qvlCanvas& c, qint64 page) {
  std::vector<SectionPtr> list;
  for (const auto& s : SectionsOfPage(c, page))
    if (c.IsObjectSelected(s.get())) list.push_back(s);
  return list;
}

// Stops at the first box that lists the student; a loose student, like a null one, gives false.
bool IsStudentContained(const qvlCanvas& c, const qvlStudentObject* student) {
  if (!student) return false;
  for (qint64 p = 1; p <= c.CountPages(); ++p)
    for (qint64 layer : {qvlCanvas::kSectionsLayer, qvlCanvas::kGroupsLayer})
      for (qint64 i = 1; i <= c.CountObjects(p, layer); ++i)
        if (auto box = BoxAt(c, p, layer, i); box && box->ContainsObject(student)) return true;
  return false;
}

// The box itself must be selected and hold at least one row. Picked rows in an unselected box do
// not count, nor does a selected empty box.
bool SelectedBoxContainsStudents(const qvlCanvas& c, qint64 p) {
  for (qint64 layer : {qvlCanvas::kSectionsLayer, qvlCanvas::kGroupsLayer})
    for (qint64 i = 1; i <= c.CountObjects(p, layer); ++i)
      if (auto box = BoxAt(c, p, layer, i); box && c.IsObjectSelected(box.get()) && box->CountContainedObjects() > 0)
        return true;
  return false;
}

zelk_IG_Boundary SectionsBoundary(const qvlCanvas& c, qint64 page) {
  // A page without sections returns this boundary as it was constructed, so callers must be ready
  // for one that covers nothing.
  zelk_IG_Boundary b;
  for (const auto& s : SectionsOfPage(c, page)) {
    const zelk_IG_Boundary r = s->GetRefreshBoundary(nullptr);
    b.AddUnion(&r, 0);
  }
  return b;
}

zelk_IG_Boundary PickedRowsBoundary(const qvlCanvas& c, qint64 p) {
  zelk_IG_Boundary b;
  for (qint64 layer : {qvlCanvas::kSectionsLayer, qvlCanvas::kGroupsLayer})
    for (qint64 i = 1; i <= c.CountObjects(p, layer); ++i)
      if (auto box = BoxAt(c, p, layer, i); box && box->CountSelectedObjects() > 0) {
        const zelk_IG_Boundary r = box->GetSelectedObjectsBoundary();
        b.AddUnion(&r, 0);
      }
  return b;
}

// ---------------------------------------------------------------- sorted sections

std::vector<SectionPtr> SortedSections(const qvlCanvas& c, qint64 page, int sortType) {
  // Builds one text key per section, pads the digits so that text order follows numeric value,
  // then sorts by key. Until the end, keys[i] belongs to sections[i], so neither list may be
  // reordered or filtered on its own.
  std::vector<SectionPtr> sections = SectionsOfPage(c, page);
  std::vector<QString> keys;
  const auto startsWithDigit = [](const QString& t) { return !t.isEmpty() && t.at(0) >= u'0' && t.at(0) <= u'9'; };
  // Widths gathered in the first pass: t is the longest leading digit run of the keys, l the
  // longest whole key, m the longest digit run of the section numbers. Padding needs the final
  // values, hence the second pass.
  qint64 t = 0, l = 0, m = 0;
  for (const auto& s : sections) {
    QString key;
    switch (sortType) {
      case qvlCanvas::kSortByRoom: key = s->GetRoom(); break;
      case qvlCanvas::kSortByTeacher: key = s->GetTeacherLastFirst(); break;
      case qvlCanvas::kSortByHouse: key = s->GetHouseName(); break;
      case qvlCanvas::kSortByTeam: key = s->GetTeamName(); break;
      default: key = s->GetCourseNumber(); break;
    }
    // Teacher names are left out, so they compare as plain text even when one starts with a digit.
    if (sortType != qvlCanvas::kSortByTeacher && startsWithDigit(key))
      t = std::max(t, CourseInfo::CalculateNumericLength(key));
    // A sort type outside the known range is treated as sorting by course, matching the default of
    // the switch above.
    if (sortType == qvlCanvas::kSortByCourse || sortType < 0 || sortType > qvlCanvas::kSortByTeam) {
      l = std::max(l, qint64(key.size()));
      if (startsWithDigit(s->GetSectionNumber()))
        m = std::max(m, CourseInfo::CalculateNumericLength(s->GetSectionNumber()));
    }
    keys.push_back(key);
  }
  const bool byCourse = !(sortType >= qvlCanvas::kSortByRoom && sortType <= qvlCanvas::kSortByTeam);
  for (size_t i = 0; i < keys.size(); ++i) {
    QString& key = keys[i];
    // With "9" and "101", t is 3 and "9" becomes "009", which sorts before "101"; unpadded, the
    // text "9" would come after it.
    if (t > 0 && sortType != qvlCanvas::kSortByTeacher && startsWithDigit(key)) {
      const qint64 pad = t - CourseInfo::CalculateNumericLength(key);
      if (pad > 0) key = QString(pad, u'0') + key;
      // Zeros can make a key longer than any measured before, so l is raised here, before the
      // course keys are filled out to that width.
      l = std::max(l, qint64(key.size()));
    }
  }
  if (byCourse)
    for (size_t i = 0; i < keys.size(); ++i) {
      QString number = sections[i]->GetSectionNumber();
      const qint64 pad = m - CourseInfo::CalculateNumericLength(number);
      if (pad > 0) number = QString(pad, u'0') + number;
      // Spaces bring each course to the same width, so that its section number starts in the same
      // column. Without them course "A" with section "B1" and course "AB" with section "1" would
      // both give "AB1". With courses "009" and "101" and sections "2" and "10", course 009 gives
      // "00902" and then "00910".
      keys[i] = keys[i].leftJustified(l, u' ') + number;
    }
  // Sorts indices instead of the sections, because the comparison needs the keys, which stay in
  // their original places. The stable sort keeps sections with equal keys in page order.
  std::vector<size_t> order(sections.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return Text::Less(keys[a], keys[b]); });
  std::vector<SectionPtr> sorted;
  sorted.reserve(order.size());
  for (size_t i : order) sorted.push_back(sections[i]);
  return sorted;
}

QStringList CourseNumbers(const qvlCanvas& c, qint64 page) {
  QStringList list;
  for (const auto& s : SectionsOfPage(c, page)) {
    // This c hides the canvas parameter inside the loop body; the range was already evaluated with
    // the canvas.
    const QString c = s->GetCourseNumber();
    if (Text::IsBlank(c)) continue;
    // When Text::Equals takes two spellings as the same, the one met first on the page is kept.
    if (std::none_of(list.begin(), list.end(), [&](const QString& x) { return Text::Equals(x, c); })) list << c;
  }
  std::sort(list.begin(), list.end(), [](const QString& a, const QString& b) { return Text::Less(a, b); });
  return list;
}

// The course plays no part, so a section number used by several courses appears once.
QStringList SectionNumbers(const qvlCanvas& c, qint64 page) {
  QStringList list;
  for (const auto& s : SectionsOfPage(c, page)) {
    const QString c = s->GetSectionNumber();
    if (Text::IsBlank(c)) continue;
    if (std::none_of(list.begin(), list.end(), [&](const QString& x) { return Text::Equals(x, c); })) list << c;
  }
  std::sort(list.begin(), list.end(), [](const QString& a, const QString& b) { return Text::Less(a, b); });
  return list;
}

// Gathers the sections into one CourseInfo per course, then sorts the courses and the section
// numbers within each.
std::vector<CourseInfo> CourseInfos(const qvlCanvas& c, qint64 page) {
  std::vector<CourseInfo> infos;
  for (const auto& s : SectionsOfPage(c, page)) {
    const QString course = s->GetCourseNumber(), number = s->GetSectionNumber();
    // Both numbers are needed, so a course whose sections all lack a section number does not
    // appear.
    if (Text::IsBlank(course) || Text::IsBlank(number)) continue;
    auto it = std::find_if(infos.begin(), infos.end(),
                           [&](const CourseInfo& i) { return Text::Equals(i.CourseNumber(), course); });
    // Inserting may move the vector's storage, so the iterator is taken anew from insert before it
    // is used.
    if (it == infos.end()) it = infos.insert(infos.end(), CourseInfo(course));
    it->AddSectionNumber(number);
  }
  // Numeric-looking course numbers sort by value: pad them with leading
  // zeros to the longest run of leading digits.
  qint64 longest = 0;
  for (const CourseInfo& i : infos)
    if (CourseInfo::CalculateNumericLength(i.CourseNumber()) > 0)
      longest = std::max(longest, CourseInfo::CalculateNumericLength(i.CourseNumber()));
  // Pads for comparison only; the infos keep their numbers as written. With longest at 3, "9"
  // compares as "009", while "101" and a number without leading digits are unchanged.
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

std::shared_ptr<zelk_PS::SectionDataSet> FullSectionSet(const qvlCanvas& c) {
  auto set = std::make_shared<zelk_PS::SectionDataSet>();
  // AddSection answers with a text; a non-empty one sounds a beep and the walk goes on, so one
  // such section does not keep the others out.
  for (const auto& s : SectionsOfAllPages(c))
    if (s->GetSectionData() && !set->AddSection(s->GetSectionData()).isEmpty()) Beep();
  for (const auto& entry : c.GetDependentSections())
    if (entry.value && !set->AddSection(entry.value).isEmpty()) Beep();
  return set;
}

// ---------------------------------------------------------------- change reports

std::shared_ptr<RecordDictionary> AddedSections(const qvlCanvas& c, qint64 page) {
  // A null result means that the page does not exist, while an empty dictionary means that nothing
  // was added.
  const auto p = c.GetDocumentPage(page);
  if (!p) return nullptr;
  auto result = std::make_shared<RecordDictionary>();
  for (const auto& s : SectionsOfPage(c, page))
    if (s->GetSectionData() && s->WasAdded()) result->Set(s->GetKey(), s->GetSectionData());
  // These sections are not reached through a page's boxes, so the grade level decides which page
  // reports them.
  for (const auto& entry : c.GetDependentSections())
    if (entry.value && p->ContainsGrade(entry.value->GradeLevel()) && entry.value->WasAdded())
      result->Set(entry.value->GetSectionDataKey(), entry.value);
  return result;
}

std::shared_ptr<RecordDictionary> ModifiedSections(const qvlCanvas& c, qint64 page) {
  const auto p = c.GetDocumentPage(page);
  if (!p) return nullptr;
  auto result = std::make_shared<RecordDictionary>();
  // Same walk as AddedSections with another test; WasAdded is not consulted here.
  for (const auto& s : SectionsOfPage(c, page))
    if (s->GetSectionData() && s->HasBeenModified(true)) result->Set(s->GetKey(), s->GetSectionData());
  for (const auto& entry : c.GetDependentSections())
    if (entry.value && p->ContainsGrade(entry.value->GradeLevel()) && entry.value->HasBeenModified(true))
      result->Set(entry.value->GetSectionDataKey(), entry.value);
  return result;
}

std::shared_ptr<std::vector<RecordPtr>> DeletedSections(const qvlCanvas& c, qint64 page) {
  const auto p = c.GetDocumentPage(page);
  if (!p) return nullptr;
  auto result = std::make_shared<std::vector<RecordPtr>>();
  for (const auto& d : c.GetDeletedSections())
    if (const auto r = d.Record(); r && p->ContainsGrade(r->GradeLevel())) result->push_back(r);
  return result;
}

// Deleted students are on no page, so their scheduling grade decides. One whose grade is covered
// by two pages is reported for both.
std::shared_ptr<std::vector<StudentPtr>> DeletedStudents(const qvlCanvas& c, qint64 page) {
  const auto p = c.GetDocumentPage(page);
  if (!p) return nullptr;
  auto result = std::make_shared<std::vector<StudentPtr>>();
  for (const auto& s : c.GetDeletedStudents())
    if (p->ContainsGrade(s->GetSchedulingGradeLevel())) result->push_back(s);
  return result;
}

// ---------------------------------------------------------------- students

std::vector<StudentPtr> AllStudentsOfPage(const qvlCanvas& c, qint64 page) {
  std::vector<StudentPtr> list;
  const auto addBoxes = [&](qint64 layer) {
    for (qint64 i = 1; i <= c.CountObjects(page, layer); ++i) {
      const auto box = BoxAt(c, page, layer, i);
      if (!box) continue;
      // Rows that are not students fail the cast and are left out, so the list holds no null
      // pointers and callers may use its entries unchecked.
      for (const auto& object : box->ContainedObjects(false))
        if (auto student = std::dynamic_pointer_cast<qvlStudentObject>(object)) list.push_back(std::move(student));
    }
  };
  addBoxes(qvlCanvas::kSectionsLayer);
  addBoxes(qvlCanvas::kGroupsLayer);
  for (qint64 i = 1; i <= c.CountObjects(page, qvlCanvas::kStudentsLayer); ++i)
    if (auto student = StudentAt(c, page, i)) list.push_back(std::move(student));
  return list;
}

// Being a set, this holds an id once however many places list it, so its size need not match the
// student counts.
std::unordered_set<qint64> HeldStudentIDs(const qvlCanvas& c) {
  std::unordered_set<qint64> held;
  for (qint64 p = 1; p <= c.CountPages(); ++p)
    for (const auto& student : AllStudentsOfPage(c, p)) held.insert(student->GetStudentID());
  return held;
}

std::vector<StudentLocationInfo> StudentLocationInfos(const qvlCanvas& c, qint64 p) {
  std::vector<StudentLocationInfo> infos;
  // Tests for null here, so the loops below can pass the result of a cast directly.
  const auto add = [&infos](const StudentPtr& s, std::shared_ptr<qvlObject> container) {
    if (s) infos.emplace_back(s->GetFullName(), s->GetStudentNumber(), s, std::move(container));
  };
  for (qint64 n = 1; n <= c.CountObjects(p, qvlCanvas::kStudentsLayer); ++n) {
    const auto s = StudentAt(c, p, n);
    // A loose student is entered as its own container; qvlCanvasReveal::LocateStudent recognizes
    // loose students by that equality.
    add(s, s);
  }
  for (const qint64 layer : {qint64(qvlCanvas::kGroupsLayer), qint64(qvlCanvas::kSectionsLayer)})
    for (qint64 n = 1; n <= c.CountObjects(p, layer); ++n)
      if (auto box = std::dynamic_pointer_cast<qvlContainerObject>(c.GetObject(p, layer, n)))
        for (qint64 k = 1; k <= box->CountContainedObjects(); ++k)
          add(std::dynamic_pointer_cast<qvlStudentObject>(box->GetObject(k)), box);
  // Students with equal names stay in the order gathered: loose, then in groups, then in sections.
  std::stable_sort(infos.begin(), infos.end(), [](const StudentLocationInfo& a, const StudentLocationInfo& b) {
    return Text::Less(a.Name(), b.Name());
  });
  return infos;
}

std::shared_ptr<qvlObject> ObjectIntersecting(const qvlCanvas& c, qint64 page, const zelk_IG_Boundary* area,
                                              const zelk_IG_ObjectInterface* except) {
  if (!area) return nullptr;
  // Steps through the layers by number, so the section, group and student layers must stay
  // consecutive and in this order.
  for (qint64 layer = qvlCanvas::kSectionsLayer; layer <= qvlCanvas::kStudentsLayer; ++layer)
    for (qint64 n = 1; n <= c.CountObjects(page, layer); ++n) {
      auto object = std::dynamic_pointer_cast<qvlObject>(c.GetObject(page, layer, n));
      // A null except excludes nothing, since object is known to be non-null by then.
      if (!object || object.get() == except) continue;
      if (const auto b = c.GetObjectRefreshBoundary(object.get()); b && b->Intersects(*area)) return object;
    }
  return nullptr;
}

}  // namespace qvlCanvasQueries
