/*
 * Each grade becomes one page with its sections in a six-column grid and one group to the right of
 * them; that grade's share of the students is then created and divided between the two. Names,
 * houses and seats come from arithmetic on running counters and not from a random source, so equal
 * arguments give equal content. The student counter runs on from page to page, which keeps ids and
 * student numbers unique.
 */
#pragma once
// A believable school document built in code: pages per grade, sections in
// rows, most students placed and the rest waiting in a group. The start-up
// benchmark opens one, and make_example_document writes the example that
// ships with the program.

#include "qvlCanvas.h"
#include "qvlCanvasPage.h"
#include "qvlDocument.h"
#include "qvlGroupObject.h"
#include "qvlNewDocument.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"
#include "zelk_PS.h"

#include <QStringList>

#include <memory>

inline std::unique_ptr<qvlDocument> MakeExampleDocument(int students, int sectionsPerPage, int firstGrade,
                                                        int lastGrade, const QString& school) {
  static const QStringList kFirst = {"Ava",   "Liam",  "Noah",  "Emma",   "Mia",   "Lucas", "Zofia", "Omar",
                                     "Chloe", "Mateo", "Aisha", "Ethan",  "Sofia", "Kai",   "Nora",  "Leo",
                                     "Hana",  "Ezra",  "Ines",  "Tomasz", "Yara",  "Felix", "Priya", "Jonah"};
  static const QStringList kLast = {"Nguyen", "Smith",  "Kowalski", "Garcia", "Okafor", "Brown",  "Müller",
                                    "Haddad", "Rossi",  "Jensen",   "Tanaka", "Walker", "Dubois", "Silva",
                                    "Novak",  "Larsen", "Ahmed",    "Cohen",  "Murphy", "Patel"};
  static const QStringList kCourses = {"English", "Mathematics", "Science", "History", "Art", "Music"};
  static const QStringList kHouses = {"Red", "Blue", "Green", "Gold"};
  auto document = qvlNewDocument();
  auto* canvas = static_cast<qvlCanvas*>(document->Canvas());
  document->pSchoolName = school;
  document->pSchoolID = QStringLiteral("100");
  document->pSchedulingForNextYear = true;
  document->pStudentFields << "ID" << "STUDENT_NUMBER" << "LAST_NAME" << "FIRST_NAME" << "GENDER"
                           << "SCHED_NEXTYEARGRADE" << "SCHED_NEXTYEARHOUSE";
  // With lastGrade below firstGrade this is zero or less, but the loop then makes no pass, so the
  // division by pages is not reached.
  const int pages = lastGrade - firstGrade + 1;
  int id = 0;
  for (int grade = firstGrade; grade <= lastGrade; ++grade) {
    const QString g = QString::number(grade);
    canvas->AddPage(std::make_shared<qvlCanvasPage>(g, g));
    std::vector<std::shared_ptr<qvlSectionObject>> sections;
    for (int k = 0; k < sectionsPerPage; ++k) {
      const QString course = kCourses[k % kCourses.size()];
      // Six courses in six columns give each column one course and each row one section number: in
      // grade 7, k = 8 is Science, code SCI7, section 2, at x = 390, y = 340.
      auto record = std::make_shared<zelk_PS::SectionData>(course.left(3).toUpper() + g, QString::number(k / 6 + 1));
      record->SetGradeLevel(g);
      record->SetMaxEnrollment(QStringLiteral("24"));
      record->SetRoom(QString::number(100 + k));
      record->SetTeacherLastFirst(kLast[(k * 7) % kLast.size()] + QStringLiteral(", ") + kFirst[k % kFirst.size()]);
      auto box = qvlSectionObject::Create(10 + (k % 6) * 190, 10 + (k / 6) * 330, record);
      box->SetExpanded(true);
      canvas->AddSection(box, zelk_IG_Canvas::kDoNotNotify);
      sections.push_back(box);
    }
    auto group = qvlGroupObject::Create(10 + 6 * 190, 10, QStringLiteral("Group"));
    group->SetExpanded(true);
    // The remainder is handed out one by one to the first pages: 100 students on 3 pages make 34,
    // 33 and 33.
    const int share = students / pages + (grade - firstGrade < students % pages ? 1 : 0);
    for (int i = 0; i < share; ++i, ++id) {
      auto fields = std::make_shared<TextDictionary>();
      // The id / 7 term shifts the surnames; without it the name pairs would repeat every 120
      // students. As it is, id 0 is Emma Nguyen and id 120 is Emma Cohen.
      const QString first = kFirst[(id * 5 + 3) % kFirst.size()], last = kLast[(id * 11 + id / 7) % kLast.size()];
      fields->Set(QStringLiteral("ID"), QString::number(id + 1));
      fields->Set(QStringLiteral("STUDENT_NUMBER"), QString::number(100000 + id));
      fields->Set(QStringLiteral("LAST_NAME"), last);
      fields->Set(QStringLiteral("FIRST_NAME"), first);
      fields->Set(QStringLiteral("GENDER"), id % 2 ? QStringLiteral("F") : QStringLiteral("M"));
      fields->Set(QStringLiteral("SCHED_NEXTYEARGRADE"), g);
      fields->Set(QStringLiteral("SCHED_NEXTYEARHOUSE"), kHouses[id % kHouses.size()]);
      auto s = qvlStudentObject::Create(0, 0, id + 1, 1 + id % 2, g, kHouses[id % kHouses.size()], QString(), fields);
      // Two thirds already sit in sections (up to 16 each); the rest wait.
      const size_t target = size_t(i / 2) % std::max<size_t>(1, sections.size());
      // A student whose section already holds 16 joins the group too, so fewer than two thirds may
      // end up seated. With no sections the divisor above is 1, and the empty test keeps target
      // from being used as an index.
      if (i % 3 != 2 && !sections.empty() && sections[target]->CountContainedObjects() < 16)
        sections[target]->AddObject(s);
      else
        group->AddObject(s);
    }
    // The page number is looked up because grades may start anywhere: with firstGrade 7, the grade
    // is not the position of its page.
    canvas->AddGroup(group, canvas->PageNumberForGradeLevel(g), zelk_IG_Canvas::kDoNotNotify);
  }
  canvas->InitializeStudentSanityCount();
  return document;
}
