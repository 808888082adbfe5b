/*
 * Builds a JSON picture of an open document by walking its canvas page by page, and a short text
 * summary from that same JSON. On each page, sections, groups and loose students are visited in
 * turn. A container entry holds only student ids, while the full student records gather in one
 * root array shared by all pages, so a reader joins the two by id. Summary calls ToJson and counts
 * the resulting arrays, which keeps its numbers in step with the JSON.
 */
#include "DocumentInfo.h"

#include "qvlCanvas.h"
#include "qvlCanvasPage.h"
#include "qvlDocument.h"
#include "qvlGroupObject.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"
#include "zelk_PS.h"

#include <QJsonArray>

namespace DocumentInfo {

namespace {

// Positions count from 1 up to and including the count. Contents that are not students are
// skipped, so the array can be shorter than CountContainedObjects(), and an index in it need not
// match a position in the box.
QJsonArray StudentIds(const qvlContainerObject& box) {
  QJsonArray ids;
  for (qint64 n = 1; n <= box.CountContainedObjects(); ++n)
    if (auto s = std::dynamic_pointer_cast<qvlStudentObject>(box.GetObject(n))) ids.append(s->GetStudentID());
  return ids;
}

// Writes into the caller's object. With withRightBottom false the keys "right" and "bottom" are
// absent rather than zero, which is how loose students are written.
void Edges(QJsonObject& o, const zelk_IG_ObjectInterface& object, bool withRightBottom) {
  o[QStringLiteral("left")] = object.Left();
  o[QStringLiteral("top")] = object.Top();
  if (!withRightBottom) return;
  o[QStringLiteral("right")] = object.Right();
  o[QStringLiteral("bottom")] = object.Bottom();
}

QJsonObject StudentJson(const qvlStudentObject& s) {
  QJsonObject o;
  o[QStringLiteral("id")] = s.GetStudentID();
  o[QStringLiteral("number")] = s.GetStudentNumber();
  o[QStringLiteral("lastName")] = s.GetOtherField(QStringLiteral("LAST_NAME"));
  o[QStringLiteral("firstName")] = s.GetOtherField(QStringLiteral("FIRST_NAME"));
  o[QStringLiteral("middleName")] = s.GetOtherField(QStringLiteral("MIDDLE_NAME"));
  o[QStringLiteral("fullName")] = s.GetFullName();
  o[QStringLiteral("gender")] = s.GetGenderLetter();
  o[QStringLiteral("grade")] = s.GetSchedulingGradeLevel();
  o[QStringLiteral("house")] = s.GetSchedulingHouseName();
  o[QStringLiteral("team")] = s.GetSchedulingTeamName();
  // Without other fields the record still gets an empty "fields" object, so the key is present in
  // every record. QJsonObject sorts its keys, so the order of iteration is not kept here.
  QJsonObject fields;
  if (s.OtherFields())
    for (const auto& e : *s.OtherFields()) fields[e.key] = e.value;
  o[QStringLiteral("fields")] = fields;
  return o;
}

}  // namespace

// Every root key is written even when the document has no canvas: the page loop then never runs,
// and the lists taken from the canvas come out as empty arrays. The checksum is copied from the
// caller, not worked out here.
QJsonObject ToJson(const qvlDocument& d, const QString& checksum) {
  QJsonObject root;
  root[QStringLiteral("checksum")] = checksum;
  root[QStringLiteral("loadCounts")] =
      QJsonArray{qint64(d.pLoadCountBad), qint64(d.pLoadCountEmpty), qint64(d.pLoadCountTotal)};
  root[QStringLiteral("school")] =
      QJsonObject{{QStringLiteral("name"), d.pSchoolName}, {QStringLiteral("id"), d.pSchoolID}};
  root[QStringLiteral("schedulingForNextYear")] = d.pSchedulingForNextYear;
  root[QStringLiteral("exportForScheduleSide")] = d.pExportWillBeForScheduleSide;
  root[QStringLiteral("hideSectionDetails")] = d.pFileSettings.HideSectionDetails();
  // An array of name and alias pairs keeps the order of pStudentFields, which an object keyed by
  // name would lose to sorting.
  QJsonArray fields;
  for (const QString& name : d.pStudentFields)
    fields.append(
        QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("alias"), d.pStudentFieldAliases.Value(name)}});
  root[QStringLiteral("studentFields")] = fields;

  // Both arrays live outside the page loop. Nothing removes duplicates from students: a student
  // reached through two containers, or on two pages, gets a record for each.
  QJsonArray pages, students;
  const auto addStudent = [&students](const qvlStudentObject& s) { students.append(StudentJson(s)); };
  const zelk_IG_Canvas* canvas = d.Canvas();
  for (qint64 p = 1; canvas && p <= canvas->CountPages(); ++p) {
    // A page that is not a qvlCanvasPage still gets an entry, with an empty name and no grades, so
    // page p stays at index p - 1 of "pages".
    auto page = std::dynamic_pointer_cast<qvlCanvasPage>(canvas->GetPage(p));
    QJsonObject pageJson;
    pageJson[QStringLiteral("name")] = page ? page->GetName() : QString();
    pageJson[QStringLiteral("grades")] = QJsonArray::fromStringList(page ? page->GradesContained() : QStringList());
    QJsonArray sections, groups, loose;
    // Object kind 1 is read as sections here, 2 as groups and 3 as loose students in the loops
    // below. An object of another class is passed over without an entry, so an array may hold
    // fewer items than CountObjects reports.
    for (qint64 n = 1; n <= canvas->CountObjects(p, 1); ++n) {
      auto s = std::dynamic_pointer_cast<qvlSectionObject>(canvas->GetObject(p, 1, n));
      if (!s) continue;
      QJsonObject o;
      o[QStringLiteral("key")] = s->GetKey();
      o[QStringLiteral("courseNumber")] = s->GetCourseNumber();
      o[QStringLiteral("sectionNumber")] = s->GetSectionNumber();
      o[QStringLiteral("courseName")] = s->GetCourseName();
      o[QStringLiteral("room")] = s->GetRoom();
      o[QStringLiteral("maxEnrollment")] = s->GetMaxEnrollment();
      o[QStringLiteral("house")] = s->GetHouseName();
      o[QStringLiteral("team")] = s->GetTeamName();
      o[QStringLiteral("teacher")] = s->GetTeacherLastFirst();
      o[QStringLiteral("termId")] = s->GetTermID();
      o[QStringLiteral("expanded")] = s->IsExpanded();
      Edges(o, *s, true);
      o[QStringLiteral("students")] = StudentIds(*s);
      sections.append(o);
      // Records follow the order of the walk: for a page with a section of two students, a group
      // of one and one loose student, four records are added in that order. Empty results of
      // GetStudent are skipped.
      for (qint64 k = 1; k <= s->CountContainedObjects(); ++k)
        if (auto st = s->GetStudent(k)) addStudent(*st);
    }
    for (qint64 n = 1; n <= canvas->CountObjects(p, 2); ++n) {
      auto g = std::dynamic_pointer_cast<qvlGroupObject>(canvas->GetObject(p, 2, n));
      if (!g) continue;
      QJsonObject o{{QStringLiteral("name"), g->GetGroupName()}, {QStringLiteral("expanded"), g->IsExpanded()}};
      Edges(o, *g, true);
      o[QStringLiteral("students")] = StudentIds(*g);
      groups.append(o);
      for (qint64 k = 1; k <= g->CountContainedObjects(); ++k)
        if (auto st = std::dynamic_pointer_cast<qvlStudentObject>(g->GetObject(k))) addStudent(*st);
    }
    for (qint64 n = 1; n <= canvas->CountObjects(p, 3); ++n) {
      auto s = std::dynamic_pointer_cast<qvlStudentObject>(canvas->GetObject(p, 3, n));
      if (!s) continue;
      // Only the id and the left and top edges go here; the student's details are in the record
      // added to the root array.
      QJsonObject o{{QStringLiteral("id"), s->GetStudentID()}};
      Edges(o, *s, false);
      loose.append(o);
      addStudent(*s);
    }
    pageJson[QStringLiteral("sections")] = sections;
    pageJson[QStringLiteral("groups")] = groups;
    pageJson[QStringLiteral("looseStudents")] = loose;
    pages.append(pageJson);
  }
  root[QStringLiteral("pages")] = pages;
  root[QStringLiteral("students")] = students;

  QJsonArray dependent, deletedSections, deletedStudents;
  // The dependent and deleted lists are read through qvlCanvas, so the base pointer is cast first.
  // A null canvas or one of another class fails the cast and leaves all three arrays empty.
  if (const auto* doc = dynamic_cast<const qvlCanvas*>(canvas)) {
    for (const auto& e : doc->GetDependentSections()) dependent.append(e.key);
    // A removed section without a record has no key to report and is left out.
    for (const auto& removed : doc->GetDeletedSections())
      if (const auto record = removed.Record()) deletedSections.append(record->GetSectionDataKey());
    for (const auto& s : doc->GetDeletedStudents())
      if (s) deletedStudents.append(s->GetStudentID());
  }
  root[QStringLiteral("dependentSections")] = dependent;
  root[QStringLiteral("deletedSections")] = deletedSections;
  root[QStringLiteral("deletedStudents")] = deletedStudents;
  return root;
}

QString Summary(const qvlDocument& d, const QString& checksum) {
  const QJsonObject j = ToJson(d, checksum);
  // Passing the three strings in one arg call fills them in a single pass, so a "%2" inside the
  // school name is not taken for a placeholder.
  QString out = QStringLiteral("School: %1 (%2)\nChecksum: %3\n").arg(d.pSchoolName, d.pSchoolID, checksum);
  for (const auto& p : j[QStringLiteral("pages")].toArray()) {
    const QJsonObject page = p.toObject();
    out += QStringLiteral("Page %1: %2 sections, %3 groups, %4 loose students\n")
               .arg(page[QStringLiteral("name")].toString())
               .arg(page[QStringLiteral("sections")].toArray().size())
               .arg(page[QStringLiteral("groups")].toArray().size())
               .arg(page[QStringLiteral("looseStudents")].toArray().size());
  }
  // Counts records, not distinct people: a student placed twice counts as two.
  out += QStringLiteral("Students: %1\n").arg(j[QStringLiteral("students")].toArray().size());
  return out;
}

}  // namespace DocumentInfo
