/*
 * The World constructor does the work in one pass: it makes the document, opens its canvas, enters
 * the school's lists, then goes page by page, placing sections and groups before the students that
 * are shared out among them. Its last calls clear the undo history and count the students, so a
 * run starts with no recorded steps. One generator serves every draw, so a draw added, dropped or
 * moved changes what a seed builds from there on.
 */
#pragma once
// A generated school document for the random command sequences: two to four
// grade pages, sections with and without maximums, groups, loose students,
// dependent-only records, deleted sections and students, and the school's
// lists the section editor and the student details offer. Everything is drawn
// from one seed, so a failing run can be rebuilt exactly.

#include "TestClock.h"
#include "TestMeasurer.h"
#include "MessageRecorder.h"
#include "qvlCanvas.h"
#include "qvlCanvasPage.h"
#include "qvlDocument.h"
#include "qvlGroupObject.h"
#include "qvlNewDocument.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"
#include "zelk_IG_Canvas.h"
#include "zelk_PS.h"
#include "zelk_UndoCenter.h"

#include <QRandomGenerator>
#include <QStringList>

#include <memory>
#include <vector>

namespace Sequences {

// Answers every question with yes and keeps the messages, so a command that
// asks goes ahead as a user who clicks OK would.
class Answering final : public MessageRecorder {
 public:
  bool Confirm(const QString&, const QString&) override { return true; }
  bool ConfirmWithButtons(const QString&, const QString&, const QString&) override { return true; }
};

// FillSchool enters these names in the document, and NewRecord and NewStudent draw from the same
// list, so a drawn house is one the school has. Draws pick by position, so reordering the list
// changes what a seed gives.
inline const QStringList& Houses() {
  static const QStringList k = {QStringLiteral("Red"), QStringLiteral("Blue"), QStringLiteral("Green")};
  return k;
}
inline const QStringList& Teams() {
  static const QStringList k = {QStringLiteral("Alpha"), QStringLiteral("Beta")};
  return k;
}
// Unlike the other lists, these are not entered by FillSchool; they serve both as section rooms
// and as students' home rooms.
inline const QStringList& Rooms() {
  static const QStringList k = {QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103"),
                                QStringLiteral("104"), QStringLiteral("105")};
  return k;
}
inline const QStringList& Courses() {
  static const QStringList k = {QStringLiteral("ENG"), QStringLiteral("MATH"), QStringLiteral("SCI"),
                                QStringLiteral("ART")};
  return k;
}

// Members are destroyed from the last to the first, so the document goes before the services and
// the clock. canvas is borrowed from the document and must not be used after it.
struct World {
  static constexpr int kWidth = 1200;
  FakeClock clock;
  Answering services;
  std::unique_ptr<qvlDocument> document;
  qvlCanvas* canvas = nullptr;
  qint64 nextId = 1;
  int nextSection = 1;

  World(quint32 seed, int maxStudents) {
    UseFixedMeasurer();
    QRandomGenerator rng(seed);
    document = qvlNewDocument();
    canvas = static_cast<qvlCanvas*>(document->Canvas());
    canvas->Open(kWidth, 900);
    FillSchool();
    const int pages = 2 + int(rng.bounded(3));
    // Gives 20 to maxStudents: with 600 the draw is 0 to 580, so 20 to 600 students. A limit of 20
    // or less still gives 20, as qMax keeps the bound at 1.
    const int students = 20 + int(rng.bounded(quint32(qMax(1, maxStudents - 19))));
    for (int p = 0; p < pages; ++p) {
      const QString grade = QString::number(6 + p);
      canvas->AddPage(std::make_shared<qvlCanvasPage>(grade, grade));
      // Holds this page's sections and groups only, so a student is not put in a box of another
      // page.
      std::vector<std::shared_ptr<qvlContainerObject>> boxes;
      const int sections = 1 + int(rng.bounded(5));
      for (int s = 0; s < sections; ++s) {
        auto record = NewRecord(rng, grade, false);
        // Four to a row: the fifth section (s = 4) starts a second row at 10, 330.
        auto box = qvlSectionObject::Create(10 + (s % 4) * 220, 10 + (s / 4) * 320, record);
        box->SetExpanded(rng.bounded(4) != 0);
        canvas->AddSection(box, zelk_IG_Canvas::kDoNotNotify);
        boxes.push_back(box);
      }
      const int groups = int(rng.bounded(3));
      for (int g = 0; g < groups; ++g) {
        auto group = qvlGroupObject::Create(10 + g * 220, 660, QStringLiteral("Group %1").arg(g + 1));
        group->SetExpanded(rng.bounded(4) != 0);
        canvas->AddGroup(group, p + 1, zelk_IG_Canvas::kDoNotNotify);
        boxes.push_back(group);
      }
      // Whole-number division drops the rest: 50 students over 3 pages make 16 a page, 48 in all.
      const int share = students / pages;
      for (int i = 0; i < share; ++i) {
        auto s = NewStudent(rng, grade);
        // The two extra values stand for no box. With 3 sections and 1 group the draw is 0 to 5: 0
        // to 3 pick a box, 4 and 5 leave the student out, and about one in eight of those is
        // deleted, the others loose.
        const quint32 where = rng.bounded(quint32(boxes.size() + 2));
        if (where < boxes.size()) {
          boxes[where]->AddObject(s);
        } else if (rng.bounded(8) == 0) {
          canvas->AddStudentToDeletedStudents(s);
        } else {
          s->Move(900 + qint64(rng.bounded(250)), 20 + qint64(rng.bounded(800)));
          canvas->AddStudent(s, zelk_IG_Canvas::kDoNotNotify);
        }
      }
      // Dependent-only records, and a deleted section now and then.
      for (int d = int(rng.bounded(3)); d > 0; --d) canvas->AddDependentSection(NewRecord(rng, grade, true));
      if (rng.bounded(2)) canvas->AddSectionToDeletedSections(NewRecord(rng, grade, false));
    }
    canvas->SetCurrentPage(1, false);
    canvas->UpdateDimensionsForAllObjects();
    // Run::Go files the starting text under zero undo steps and undoes down to zero, so no step
    // from the building may remain.
    canvas->ClearUndoCenter();
    // Every command of a sequence must stay undoable to the very first.
    canvas->UndoCenter()->SetMaxUndo(100000);
    // Taken once all students are in place; Run::Go compares the count with it after undoing and
    // redoing everything.
    canvas->InitializeStudentSanityCount();
    canvas->SetDirty(false);
  }

  // The term, teacher and school number that NewRecord writes must match those entered here. Term
  // 3501 and teacher 88 are on no generated record.
  void FillSchool() {
    document->pSchoolName = QStringLiteral("Sequence School");
    document->pSchoolID = QStringLiteral("12");
    document->pSchedulingForNextYear = true;
    document->pStudentFields << QStringLiteral("ID") << QStringLiteral("LAST_NAME") << QStringLiteral("FIRST_NAME")
                             << QStringLiteral("GENDER") << QStringLiteral("HOME_ROOM")
                             << QStringLiteral("SCHED_NEXTYEARGRADE") << QStringLiteral("ETHNICITY");
    for (qint64 id : {3500, 3501})
      document->pTermsLookupDict.Set(QString::number(id),
                                     std::make_shared<zelk_PS::Term>(id, QStringLiteral("T"), QStringLiteral("T"), 35,
                                                                     std::nullopt, std::nullopt));
    document->pTeachers.push_back(
        std::make_shared<zelk_PS::TeacherData>(55, QStringLiteral("55"), QStringLiteral("Smith, Ann")));
    document->pTeachers.push_back(
        std::make_shared<zelk_PS::TeacherData>(88, QStringLiteral("88"), QStringLiteral("Jones, Bo")));
    document->pHouses = std::make_shared<zelk_PS::HouseDataList>();
    document->pTeams = std::make_shared<zelk_PS::TeamDataList>();
    for (int i = 0; i < Houses().size(); ++i)
      document->pHouses->AddHouse(std::make_shared<zelk_PS::HouseData>(QString::number(i + 1), Houses()[i]));
    for (int i = 0; i < Teams().size(); ++i)
      document->pTeams->AddTeam(std::make_shared<zelk_PS::TeamData>(QString::number(i + 1), Teams()[i]));
    for (int i = 0; i < Courses().size(); ++i)
      document->pCourses.push_back(
          std::make_shared<zelk_PS::CourseData>(QString::number(i + 1), Courses()[i], Courses()[i].toLower()));
  }

  std::shared_ptr<zelk_PS::SectionData> NewRecord(QRandomGenerator& rng, const QString& grade, bool dependentOnly) {
    const QString course = Courses()[int(rng.bounded(quint32(Courses().size())))];
    // nextSection moves on here, before the section ID is made from it: the first record has
    // number 1 and ID 9002. Both stay unique within a world.
    auto r = std::make_shared<zelk_PS::SectionData>(course, QString::number(nextSection++));
    r->SetCourseName(course.toLower());
    r->SetTermID(QStringLiteral("3500"));
    r->SetSchoolID(QStringLiteral("12"));
    r->SetGradeLevel(grade);
    r->SetExpression(QStringLiteral("1(A)"));
    r->SetRoom(Rooms()[int(rng.bounded(quint32(Rooms().size())))]);
    r->SetTeacherID(QStringLiteral("55"));
    r->SetTeacherLastFirst(QStringLiteral("Smith, Ann"));
    // A third without a maximum: the fills that need one must refuse them.
    r->SetMaxEnrollment(rng.bounded(3) == 0 ? QString() : QString::number(3 + rng.bounded(20)));
    r->SetGradeScaleID(QStringLiteral("5"));
    r->SetSectionID(QString::number(9000 + nextSection));
    if (rng.bounded(3) == 0) r->SetHouseName(Houses()[int(rng.bounded(quint32(Houses().size())))]);
    if (rng.bounded(4) == 0) r->SetTeamName(Teams()[int(rng.bounded(quint32(Teams().size())))]);
    r->SetIsDependent(dependentOnly);
    return r;
  }

  std::shared_ptr<qvlStudentObject> NewStudent(QRandomGenerator& rng, const QString& grade) {
    static const QStringList kLast = {"Adams", "Baker", "Clark", "Davis", "Evans", "Fox", "Gray", "Hill"};
    static const QStringList kFirst = {"Al", "Bo", "Cy", "Di", "Ed", "Flo"};
    static const QStringList kEthnicity = {"A", "B", "C"};
    const qint64 id = nextId++;
    // 1 is written as M and 2 as F below, so the number given to Create and the GENDER field
    // agree.
    const int gender = 1 + int(rng.bounded(2));
    auto fields = std::make_shared<TextDictionary>();
    fields->Set(QStringLiteral("ID"), QString::number(id));
    fields->Set(QStringLiteral("STUDENT_NUMBER"), QString::number(50000 + id));
    fields->Set(QStringLiteral("LAST_NAME"), kLast[int(rng.bounded(quint32(kLast.size())))]);
    fields->Set(QStringLiteral("FIRST_NAME"), kFirst[int(rng.bounded(quint32(kFirst.size())))]);
    fields->Set(QStringLiteral("GENDER"), gender == 1 ? QStringLiteral("M") : QStringLiteral("F"));
    fields->Set(QStringLiteral("HOME_ROOM"), Rooms()[int(rng.bounded(quint32(Rooms().size())))]);
    fields->Set(QStringLiteral("SCHED_NEXTYEARGRADE"), grade);
    fields->Set(QStringLiteral("ETHNICITY"), kEthnicity[int(rng.bounded(quint32(kEthnicity.size())))]);
    // About half the students get a house and a third a team; the others get an empty text.
    const QString house = rng.bounded(2) ? Houses()[int(rng.bounded(quint32(Houses().size())))] : QString();
    const QString team = rng.bounded(3) == 0 ? Teams()[int(rng.bounded(quint32(Teams().size())))] : QString();
    return qvlStudentObject::Create(0, 0, id, gender, grade, house, team, fields);
  }

  QString Text() const { return document->CreateFileContents(); }
};

}  // namespace Sequences
