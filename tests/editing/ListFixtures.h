/*
 * Builds a canvas in memory with ready-made field values, so that an editing test spells out only
 * what matters to it. Record makes a section record, which the desk places on a page as a box or
 * files as dependent-only; students are created first and then put loose on the page or into a
 * box. A test sets up its scene, calls Settle and then runs a command, so that undo, the changed
 * state and recorded messages reflect that command alone. The key lists come back sorted, so
 * comparisons don't depend on the order the canvas keeps.
 */
#pragma once
// A small document canvas for the editing commands: pages by grade, section
// boxes, dependent-only and deleted records, students loose or in boxes,
// and a recorder that answers every question and keeps every message.

#include "MessageRecorder.h"
#include "PageFixture.h"
#include "TestMeasurer.h"
#include "qvlCanvas.h"
#include "qvlCanvasPage.h"
#include "qvlGroupObject.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"
#include "zelk_IG_Canvas.h"
#include "zelk_PS.h"

#include <QStringList>

#include <memory>

namespace Editing {

class Recorder final : public MessageRecorder {
 public:
  bool Confirm(const QString& m, const QString& button) override {
    // Stored as one string, the message and the button text joined by a bar, so a test can compare
    // both at once.
    questions << m + QLatin1Char('|') + button;
    return answer;
  }
  // Leaves answer as it is, so a refusal set up before Settle still holds afterwards.
  void Clear() {
    messages.clear();
    questions.clear();
    beeps = 0;
  }
  QStringList questions;
  // Set to false to play a user who declines.
  bool answer = true;
};

inline std::shared_ptr<zelk_PS::SectionData> Record(const QString& course, const QString& number,
                                                    const QString& grade = QStringLiteral("7")) {
  auto r = std::make_shared<zelk_PS::SectionData>(course, number);
  r->SetGradeLevel(grade);
  r->SetMaxEnrollment(QStringLiteral("25"));
  r->SetRoom(QStringLiteral("104"));
  r->SetTeacherID(QStringLiteral("T1"));
  r->SetTeacherLastFirst(QStringLiteral("Smith, Ann"));
  r->SetTermID(QStringLiteral("2700"));
  r->SetSchoolID(QStringLiteral("100"));
  r->SetCourseName(QStringLiteral("English"));
  r->SetExpression(QStringLiteral("1(A)"));
  return r;
}

// The recorder is not connected to the canvas here; code under test reaches it only when a test
// hands services over.
struct Desk {
  Recorder services;
  std::unique_ptr<qvlCanvas> canvas;
  qint64 nextId = 1;

  explicit Desk(const QStringList& grades = {QStringLiteral("7"), QStringLiteral("8")}) {
    UseFixedMeasurer();
    canvas = PageFixture::NewCanvas(grades);
  }

  // Boxes share x 0 unless told otherwise, so a test with several boxes that must not overlap
  // passes its own x.
  std::shared_ptr<qvlSectionObject> AddBox(const std::shared_ptr<zelk_PS::SectionData>& record, qint64 x = 0) {
    return PageFixture::AddExpandedBox(*canvas, record, x);
  }
  std::shared_ptr<zelk_PS::SectionData> AddDependent(const QString& course, const QString& number,
                                                     const QString& grade = QStringLiteral("7")) {
    auto r = Record(course, number, grade);
    // Set before the record is handed to the canvas, which then receives it already marked as
    // dependent.
    r->SetIsDependent(true);
    canvas->AddDependentSection(r);
    return r;
  }
  std::shared_ptr<qvlStudentObject> NewStudent(const QString& last, const QString& house = {}, const QString& team = {},
                                               const QString& grade = QStringLiteral("7")) {
    auto fields = std::make_shared<TextDictionary>();
    fields->Set(QStringLiteral("LAST_NAME"), last);
    fields->Set(QStringLiteral("FIRST_NAME"), QStringLiteral("Kim"));
    // Uses the id before it is raised in the Create call below, so number and id agree: the first
    // student of a desk is N1 with id 1, the next N2 with id 2.
    fields->Set(QStringLiteral("STUDENT_NUMBER"), QStringLiteral("N%1").arg(nextId));
    fields->Set(QStringLiteral("GENDER"), QStringLiteral("F"));
    return qvlStudentObject::Create(0, 0, nextId++, 2, grade, house, team, fields);
  }
  std::shared_ptr<qvlStudentObject> AddLoose(const QString& last, const QString& grade = QStringLiteral("7")) {
    auto s = NewStudent(last, {}, {}, grade);
    // Every loose student lands on this same point; move them afterwards if a test needs them
    // apart.
    s->Move(600, 600);
    canvas->AddStudent(s, zelk_IG_Canvas::kDoNotNotify);
    return s;
  }
  // Nothing to undo, nothing changed, the student count taken.
  void Settle() {
    PageFixture::Settle(*canvas);
    services.Clear();
  }
  QStringList DependentKeys() const {
    QStringList keys;
    for (const auto& e : canvas->GetDependentSections()) keys << e.value->GetSectionDataKey();
    keys.sort(Qt::CaseInsensitive);
    return keys;
  }
  QStringList DeletedKeys() const {
    QStringList keys;
    for (const auto& d : canvas->GetDeletedSections()) keys << d.Record()->GetSectionDataKey();
    keys.sort(Qt::CaseInsensitive);
    return keys;
  }
  // Pages count from 1, so the default is the page of the first grade.
  QStringList BoxKeys(qint64 page = 1) const {
    QStringList keys;
    for (const auto& s : canvas->GetSectionsForPage(page)) keys << s->GetKey();
    keys.sort(Qt::CaseInsensitive);
    return keys;
  }
};

}  // namespace Editing
