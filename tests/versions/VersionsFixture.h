/*
 * Builds a document in memory whose students a test can move about and find again. The School
 * constructor fixes the text metrics, makes the document and its pages, then the sections and the
 * students, and only then fills the boxes and layers. Take and MoveTo change places directly on
 * the canvas, PlaceOf reports a place as short text, and Text gives the file text that shows
 * whether two states are the same. Messages keeps what is shown to the user while it is installed
 * and puts the earlier service back afterwards.
 */
#pragma once
// A small school for the versions tests, built in code: page "7" with the
// sections ENG.1 (students 1 and 2), MAT.1 (3) and ART.1 (empty), the group
// "Group" (4 and 5) and the loose student 6; page "8" with SCI.1 (7) and
// the loose student 8. Names are chosen so that name order is not id order.

#include "TestMeasurer.h"
#include "UserServices.h"
#include "qvlCanvas.h"
#include "qvlCanvasPage.h"
#include "qvlDocument.h"
#include "qvlGroupObject.h"
#include "qvlNewDocument.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"
#include "zelk_IG_Canvas.h"
#include "zelk_PS_SectionData.h"

#include <QStringList>

#include <memory>

namespace VersionsTest {

class Messages final : public UserServices {
 public:
  // m_previous is read before Install, or it would name this object rather than the earlier
  // service.
  Messages() : m_previous(&UserServices::Instance()) { Install(this); }
  // If the earlier service is this object itself, null goes in, so that no pointer to a destroyed
  // object stays behind.
  ~Messages() override { Install(m_previous == this ? nullptr : m_previous); }
  void ShowMessage(const QString& m) override { messages << m; }
  void Beep() override { ++beeps; }
  QStringList messages;
  int beeps = 0;

 private:
  // Not owned, and installed again at the end, so it has to outlive this object.
  UserServices* m_previous;
};

using StudentPtr = std::shared_ptr<qvlStudentObject>;
using SectionPtr = std::shared_ptr<qvlSectionObject>;
using GroupPtr = std::shared_ptr<qvlGroupObject>;

struct School {
  std::unique_ptr<qvlDocument> document;
  qvlCanvas* canvas = nullptr;
  SectionPtr eng, mat, art, sci;
  GroupPtr group;
  std::vector<StudentPtr> students;  // students[id]

  School() {
    UseFixedMeasurer();
    document = qvlNewDocument();
    document->pSchoolName = QStringLiteral("Lakeside");
    canvas = static_cast<qvlCanvas*>(document->Canvas());
    canvas->AddPage(std::make_shared<qvlCanvasPage>(QStringLiteral("7"), QStringLiteral("7")));
    canvas->AddPage(std::make_shared<qvlCanvasPage>(QStringLiteral("8"), QStringLiteral("8")));
    eng = Section(QStringLiteral("ENG"), QStringLiteral("7"), 10);
    mat = Section(QStringLiteral("MAT"), QStringLiteral("7"), 200);
    art = Section(QStringLiteral("ART"), QStringLiteral("7"), 400);
    sci = Section(QStringLiteral("SCI"), QStringLiteral("8"), 10);
    static const char* kNames[][2] = {{"", ""},         {"Young", "Ann"}, {"Baker", "Bob"}, {"Moss", "Cy"},
                                      {"Adams", "Di"},  {"Zane", "Ed"},   {"Cole", "Flo"},  {"Hart", "Gus"},
                                      {"Irwin", "Hal"}, {"Dunn", "Ivy"}};
    // Fills slot 0, so that an id is its own index.
    students.push_back(nullptr);
    // Nine students are made, but only 1 to 8 are placed below; 9 stays in this list alone, so
    // PlaceOf(9) gives "gone".
    for (int id = 1; id <= 9; ++id) {
      auto fields = std::make_shared<TextDictionary>();
      fields->Set(QStringLiteral("STUDENT_NUMBER"), QStringLiteral("S%1").arg(id));
      fields->Set(QStringLiteral("LAST_NAME"), QString::fromLatin1(kNames[id][0]));
      fields->Set(QStringLiteral("FIRST_NAME"), QString::fromLatin1(kNames[id][1]));
      const QString grade = id == 7 || id == 8 ? QStringLiteral("8") : QStringLiteral("7");
      students.push_back(qvlStudentObject::Create(0, 0, id, id % 2 ? 1 : 2, grade, {}, {}, fields));
    }
    eng->AddObject(students[1]);
    eng->AddObject(students[2]);
    mat->AddObject(students[3]);
    group = qvlGroupObject::Create(300, 20, QStringLiteral("Group"));
    group->SetExpanded(true);
    group->AddObject(students[4]);
    group->AddObject(students[5]);
    canvas->AddGroup(group, 1, zelk_IG_Canvas::kDoNotNotify);
    Loose(students[6], 1, 400, 50);
    sci->AddObject(students[7]);
    Loose(students[8], 2, 60, 70);
    // Runs once the students are in place, since it counts them.
    canvas->InitializeStudentSanityCount();
  }

  SectionPtr Section(const QString& course, const QString& grade, qint64 left) {
    auto record = std::make_shared<zelk_PS::SectionData>(course, QStringLiteral("1"));
    record->SetGradeLevel(grade);
    record->SetRoom(QStringLiteral("12"));
    record->SetMaxEnrollment(QStringLiteral("25"));
    auto box = qvlSectionObject::Create(left, 100, record);
    box->SetExpanded(true);
    canvas->AddSection(box, zelk_IG_Canvas::kDoNotNotify);
    return box;
  }
  void Loose(const StudentPtr& s, qint64 page, qint64 left, qint64 top) {
    // Move takes a distance, so the present position is subtracted: from 60,70 to 90,95 the
    // student moves by 30 and 25.
    s->Move(left - s->Left(), top - s->Top());
    canvas->AddObject(page, qvlCanvas::kStudentsLayer, s, zelk_IG_Canvas::kDoNotNotify);
  }
  // Takes a student out of whatever box or layer holds it.
  void Take(const StudentPtr& s) {
    // Pages and positions count from 1, and PositionOf gives 0 for a student that is not there, so
    // the position itself serves as the test.
    for (qint64 p = 1; p <= canvas->CountPages(); ++p) {
      for (const auto& box : canvas->GetSectionsForPage(p))
        if (const qint64 n = box->PositionOf(s.get())) box->RemoveObject(n);
      for (qint64 n = 1; n <= canvas->CountGroupsForPage(p); ++n)
        if (const auto g = canvas->GetGroupForPage(p, n))
          if (const qint64 k = g->PositionOf(s.get())) g->RemoveObject(k);
    }
    // Comes after the boxes, so a student the canvas still finds is one lying on a layer. A
    // student that is nowhere is left alone.
    if (canvas->GetObjectHierarchyInfo(s.get())) canvas->DeleteObject(s.get(), zelk_IG_Canvas::kDoNotNotify);
  }
  void MoveTo(const StudentPtr& s, const std::shared_ptr<qvlContainerObject>& box) {
    // Taken out first, so that the student is not held in two places; the box itself need not be
    // on the canvas yet.
    Take(s);
    box->AddObject(s);
  }

  // Where a student is: a section key, group "NAME", "loose x,y" or "gone".
  QString PlaceOf(qint64 id) const {
    const qvlStudentObject* s = students[size_t(id)].get();
    for (qint64 p = 1; p <= canvas->CountPages(); ++p) {
      for (const auto& box : canvas->GetSectionsForPage(p))
        if (box->PositionOf(s)) return box->GetKey();
      for (qint64 n = 1; n <= canvas->CountGroupsForPage(p); ++n)
        if (const auto g = canvas->GetGroupForPage(p, n); g && g->PositionOf(s))
          return QStringLiteral("group %1").arg(g->GetGroupName());
      // The text starts with the page: student 6 begins as "loose 1 400,50".
      for (qint64 n = 1; n <= canvas->CountObjects(p, qvlCanvas::kStudentsLayer); ++n)
        if (canvas->GetObject(p, qvlCanvas::kStudentsLayer, n).get() == s)
          return QStringLiteral("loose %1 %2,%3").arg(p).arg(s->Left()).arg(s->Top());
    }
    return QStringLiteral("gone");
  }
  QString Text() const { return document->CreateFileContents(); }
};

}  // namespace VersionsTest
