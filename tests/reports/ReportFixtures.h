/*
 * Builds the input of a report test in memory. A Desk starts with its pages and empty house and
 * team lists. Section records become boxes on the canvas, and students go either into the section
 * returned or onto the canvas, loose or grouped. The reports then read the inherited document and
 * canvas that all these calls fill.
 */
#pragma once
// Small documents built in code for the report tests: pages by grade,
// sections with their records, students with a number, a name, a gender,
// house and team and other fields, and the document's house and team lists.

#include "PageFixture.h"
#include "qvlCanvas.h"
#include "qvlCanvasPage.h"
#include "qvlDocument.h"
#include "qvlGroupObject.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"
#include "zelk_IG_Canvas.h"
#include "zelk_PS_HouseData.h"
#include "zelk_PS_SectionData.h"
#include "zelk_PS_TeamData.h"

#include <memory>

namespace ReportTest {

struct Desk : PageFixture::DocumentPages {
  explicit Desk(const QStringList& grades = {QStringLiteral("7")}) : DocumentPages(grades) {
    // Both lists must exist before AddHouse or AddTeam, which dereference them without a check.
    document->pHouses = std::make_shared<zelk_PS::HouseDataList>();
    document->pTeams = std::make_shared<zelk_PS::TeamDataList>();
  }

  void AddHouse(const QString& name) {
    // The first value is derived from the name: "Red" gives "Red-id", so equal names give equal
    // ones.
    document->pHouses->AddHouse(std::make_shared<zelk_PS::HouseData>(name + QStringLiteral("-id"), name));
  }
  void AddTeam(const QString& name) {
    document->pTeams->AddTeam(std::make_shared<zelk_PS::TeamData>(name + QStringLiteral("-id"), name));
  }

  static std::shared_ptr<zelk_PS::SectionData> Record(const QString& course, const QString& number,
                                                      const QString& grade = QStringLiteral("7")) {
    auto r = std::make_shared<zelk_PS::SectionData>(course, number);
    r->SetGradeLevel(grade);
    r->SetCourseName(course + QStringLiteral(" course"));
    r->SetRoom(QStringLiteral("12"));
    r->SetMaxEnrollment(QStringLiteral("25"));
    return r;
  }

  std::shared_ptr<qvlSectionObject> AddSection(const std::shared_ptr<zelk_PS::SectionData>& record) {
    return PageFixture::AddExpandedBox(*canvas, record);
  }
  // House and team are not checked against the document's lists, so a test can name an unlisted
  // house. The number is always "1", so only the course tells such sections apart: "ENG" is
  // reported as ENG.1.
  std::shared_ptr<qvlSectionObject> AddSection(const QString& course, const QString& house, const QString& team,
                                               const QString& max, const QString& grade = QStringLiteral("7")) {
    auto r = Record(course, QStringLiteral("1"), grade);
    r->SetHouseName(house);
    r->SetTeamName(team);
    // Replaces the "25" that Record sets; max stays text, so blanks, "abc" or "-3" reach the
    // counts unchanged.
    r->SetMaxEnrollment(max);
    return AddSection(r);
  }

  // In the balance test gender 2 is counted as F and 1 as M.
  static std::shared_ptr<qvlStudentObject> Student(qint64 id, int gender, const QString& house = QString(),
                                                   const QString& team = QString(),
                                                   const QString& grade = QStringLiteral("7")) {
    auto fields = std::make_shared<TextDictionary>();
    // The texts follow from the id: 7 gives S7, Last7 and First7.
    fields->Set(QStringLiteral("STUDENT_NUMBER"), QStringLiteral("S%1").arg(id));
    fields->Set(QStringLiteral("LAST_NAME"), QStringLiteral("Last%1").arg(id));
    fields->Set(QStringLiteral("FIRST_NAME"), QStringLiteral("First%1").arg(id));
    return qvlStudentObject::Create(0, 0, id, gender, grade, house, team, fields);
  }
  std::shared_ptr<qvlStudentObject> AddLoose(const std::shared_ptr<qvlStudentObject>& student) {
    canvas->AddStudent(student, zelk_IG_Canvas::kDoNotNotify);
    return student;
  }
  std::shared_ptr<qvlGroupObject> AddGroup(const std::vector<std::shared_ptr<qvlStudentObject>>& students,
                                           qint64 page = 1) {
    auto group = qvlGroupObject::Create(0, 0, QStringLiteral("Group"));
    // The group is filled before it joins the canvas.
    for (const auto& s : students) group->AddObject(s);
    canvas->AddGroup(group, page, zelk_IG_Canvas::kDoNotNotify);
    return group;
  }
};

// The 68-hyphen line that ends every page of the admin report.
inline QString Separator() {
  return QStringLiteral("--------------------------------------------------------------------\n");
}

}  // namespace ReportTest
