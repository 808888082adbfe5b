#pragma once
// A small school for the section editor: courses ENG, MATH and LAB, two
// terms, teachers (two of them called "Smith, Ann"), houses and teams, and a
// document with pages "7" and "8,9" holding a few sections and dependent-only
// records; a recorder for messages and beeps.

#include "MessageRecorder.h"
#include "PageFixture.h"
#include "SectionRecord.h"
#include "TestMeasurer.h"
#include "qvlCanvas.h"
#include "qvlCanvasPage.h"
#include "qvlDocument.h"
#include "qvlNewDocument.h"
#include "qvlSectionEditor.h"
#include "qvlSectionObject.h"
#include "zelk_IG_Canvas.h"
#include "zelk_PS.h"

#include <QStringList>

#include <memory>

namespace EditingTest {

class Recorder final : public MessageRecorder {
 public:
  bool Confirm(const QString&, const QString&) override { return true; }
};

// A usual section of the course "English".
struct RecordSpec : PageFixture::SectionRecordSpec {
  RecordSpec() { courseName = QStringLiteral("English"); }
};

inline std::shared_ptr<zelk_PS::SectionData> Record(const RecordSpec& spec) { return PageFixture::SectionRecord(spec); }

// Sets only what tests vary most; the rest keeps the defaults. A MATH or LAB spec is therefore
// still named "English" and in grade 7 unless the caller changes it.
inline RecordSpec Spec(const QString& course, const QString& number, const QString& dependents = {},
                       bool dependentOnly = false) {
  RecordSpec s;
  s.course = course;
  s.number = number;
  s.dependents = dependents;
  s.dependentOnly = dependentOnly;
  return s;
}

// BIO.1 in term 4000, taught by "Nobody, Ned", of house Green and team
// Omega: a course, term, teacher, house and team the school's lists lack.
inline RecordSpec UnlistedSpec() {
  RecordSpec s = Spec(QStringLiteral("BIO"), QStringLiteral("1"));
  s.term = QStringLiteral("4000");
  s.teacher = QStringLiteral("Nobody, Ned");
  s.house = QStringLiteral("Green");
  s.team = QStringLiteral("Omega");
  return s;
}

// The school's lists, as a document or an import holds them.
struct School {
  zelk_PS::TermsDictionary terms;
  zelk_PS::TeacherDataArray teachers;
  // Sources() hands out this same pointer, and the one for teams, so editors made from one School
  // share both lists.
  std::shared_ptr<zelk_PS::HouseDataList> houses = std::make_shared<zelk_PS::HouseDataList>();
  std::shared_ptr<zelk_PS::TeamDataList> teams = std::make_shared<zelk_PS::TeamDataList>();
  zelk_PS::CourseDataArray courses;

  School() {
    // Terms are looked up by their id written as text, such as "3500".
    for (qint64 id : {3500, 3501})
      terms.Set(QString::number(id), std::make_shared<zelk_PS::Term>(id, QStringLiteral("T"), QStringLiteral("T"), 35,
                                                                     std::nullopt, std::nullopt));
    teachers.push_back(std::make_shared<zelk_PS::TeacherData>(55, QStringLiteral("55"), QStringLiteral("Smith, Ann")));
    teachers.push_back(std::make_shared<zelk_PS::TeacherData>(77, QStringLiteral("77"), QStringLiteral("Smith, Ann")));
    teachers.push_back(std::make_shared<zelk_PS::TeacherData>(88, QStringLiteral("88"), QStringLiteral("Jones, Bo")));
    houses->AddHouse(std::make_shared<zelk_PS::HouseData>(QStringLiteral("1"), QStringLiteral("Red")));
    houses->AddHouse(std::make_shared<zelk_PS::HouseData>(QStringLiteral("2"), QStringLiteral("Blue")));
    teams->AddTeam(std::make_shared<zelk_PS::TeamData>(QStringLiteral("1"), QStringLiteral("Alpha")));
    courses.push_back(
        std::make_shared<zelk_PS::CourseData>(QStringLiteral("1"), QStringLiteral("ENG"), QStringLiteral("English")));
    courses.push_back(std::make_shared<zelk_PS::CourseData>(QStringLiteral("2"), QStringLiteral("MATH"),
                                                            QStringLiteral("Mathematics")));
    courses.push_back(std::make_shared<zelk_PS::CourseData>(QStringLiteral("3"), QStringLiteral("LAB"),
                                                            QStringLiteral("Laboratory")));
  }

  // Sources for an editor over set, with no deleted sections.
  qvlSectionEditor::Sources Sources(std::shared_ptr<zelk_PS::SectionDataSet> set, bool allowTopLevel = false,
                                    bool allowEdit = true) const {
    qvlSectionEditor::Sources s;
    // The set was passed by value, so moving it leaves the caller's own pointer intact.
    s.set = std::move(set);
    s.terms = terms;
    s.teachers = teachers;
    s.houses = houses;
    s.teams = teams;
    s.courses = courses;
    // Each call makes a new list, so deletions in one editor do not show up in another.
    s.deletedSections = std::make_shared<qvlSectionRules::DeletedRecords>();
    s.allowTopLevelSectionsToBecomeDependent = allowTopLevel;
    s.allowEdit = allowEdit;
    return s;
  }
};

inline std::shared_ptr<zelk_PS::SectionDataSet> SetOf(
    std::initializer_list<std::shared_ptr<zelk_PS::SectionData>> records) {
  auto set = std::make_shared<zelk_PS::SectionDataSet>();
  for (const auto& r : records) set->AddSection(r);
  return set;
}

// A document: page 1 "7" with sections ENG.1 and ENG.2, page 2 "8,9" with
// MATH.1; dependent-only LAB.1 (listed by ENG.1) and LAB.2 (listed by
// nobody).
struct Desk {
  std::unique_ptr<qvlDocument> document;
  // Points into the document and is not owned here, so it must not be used once the document is
  // gone.
  qvlCanvas* canvas = nullptr;
  std::shared_ptr<qvlSectionObject> eng1, eng2, math1;
  std::shared_ptr<zelk_PS::SectionData> lab1, lab2;

  Desk() {
    // Boxes are measured as they are built, so the fixed measurer has to be in place first.
    UseFixedMeasurer();
    document = qvlNewDocument();
    // The cast is unchecked and relies on qvlNewDocument() giving the document a qvlCanvas.
    canvas = static_cast<qvlCanvas*>(document->Canvas());
    canvas->Open(1200, 900);
    canvas->AddPage(std::make_shared<qvlCanvasPage>(QStringLiteral("7"), QStringLiteral("7")));
    canvas->AddPage(std::make_shared<qvlCanvasPage>(QStringLiteral("8,9"), QStringLiteral("8,9")));
    // Pages are numbered from 1.
    canvas->SetCurrentPage(1, false);
    // This object ends with the constructor; the houses and teams live on through the shared
    // pointers assigned below.
    School school;
    document->pSchoolID = QStringLiteral("12");
    document->pTermsLookupDict = school.terms;
    document->pTeachers = school.teachers;
    document->pHouses = school.houses;
    document->pTeams = school.teams;
    document->pCourses = school.courses;
    eng1 = AddBox(Spec(QStringLiteral("ENG"), QStringLiteral("1"), QStringLiteral("LAB.1")));
    eng2 = AddBox(Spec(QStringLiteral("ENG"), QStringLiteral("2")));
    RecordSpec math = Spec(QStringLiteral("MATH"), QStringLiteral("1"));
    // No page is named when a box is added. Grade 8 is what puts this section on the second page.
    math.grade = QStringLiteral("8");
    math1 = AddBox(math);
    lab1 = Record(Spec(QStringLiteral("LAB"), QStringLiteral("1"), {}, true));
    lab2 = Record(Spec(QStringLiteral("LAB"), QStringLiteral("2"), {}, true));
    // Dependent-only records are handed to the canvas without a box, so they have no section
    // object.
    canvas->AddDependentSection(lab1);
    canvas->AddDependentSection(lab2);
    // Sizes are brought up to date first, then the undo history and the dirty mark left by the
    // setup are cleared, so that tests see only their own changes.
    canvas->UpdateDimensionsForAllObjects();
    canvas->ClearUndoCenter();
    canvas->SetDirty(false);
  }

  std::shared_ptr<qvlSectionObject> AddBox(const RecordSpec& spec, qint64 x = 5, qint64 y = 5) {
    return PageFixture::AddExpandedBox(*canvas, Record(spec), x, y);
  }

  // A text form of the canvas state, for comparing before a command and after undo or redo.
  QString Snapshot() const { return canvas->Test_GetUndoRedoTestSnapshot(); }
};

}  // namespace EditingTest
