/*
 * Builds a small document in memory for tests of the placement commands and reads it back after a
 * command has run. A test makes a Page, which installs the fixed measurer and then creates the
 * canvas, adds sections, groups and students, and calls Settle before the command under test.
 * NewStudent only makes a student, ready to go into a box, while AddLoose also puts it on the
 * canvas itself. Afterwards Snapshot, VerifyEveryStudentOnce and LastNames show what the command
 * left behind.
 */
#pragma once
// A document canvas for the placement commands: one page per grade on a
// canvas 1200 pixels wide, with builders for sections, groups and loose
// students, a recorder for messages and questions, and the document-wide
// checks every command must keep (each student once, nobody lost).

#include "MessageRecorder.h"
#include "PageFixture.h"
#include "TestMeasurer.h"
#include "TextUtil.h"
#include "qvlCanvas.h"
#include "qvlCanvasPage.h"
#include "qvlGroupObject.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"
#include "zelk_IG_Canvas.h"
#include "zelk_PS.h"

#include <QStringList>
#include <QTest>

#include <map>
#include <memory>
#include <set>

namespace Placement {

class Recorder final : public MessageRecorder {
 public:
  // Logs the question as message|yes|no and returns the preset answer at once; set answer to false
  // before the command to follow the refusal path.
  bool ConfirmWithButtons(const QString& m, const QString& yes, const QString& no) override {
    questions << m + QLatin1Char('|') + yes + QLatin1Char('|') + no;
    return answer;
  }
  QStringList questions;
  bool answer = true;
};

struct SectionSpec {
  QString course = QStringLiteral("ENG");
  QString number = QStringLiteral("1");
  QString max = QStringLiteral("25");
  QString house;
  QString team;
  QString room = QStringLiteral("104");
  QString teacher = QStringLiteral("Smith, Ann");
  QString grade = QStringLiteral("7");
};

struct StudentSpec {
  QString last = QStringLiteral("Last");
  QString first = QStringLiteral("First");
  QString house;
  QString team;
  QString gender = QStringLiteral("M");
  QString grade = QStringLiteral("7");
};

struct Page {
  Recorder services;
  std::unique_ptr<qvlCanvas> canvas;
  // Ids start at 1 and rise by one per student made, so they are unique within one Page but repeat
  // between two of them.
  qint64 nextId = 1;

  explicit Page(const QStringList& grades = {QStringLiteral("7")}, int width = 1200) {
    // The measurer is set before the canvas exists, so anything measured while it is being built
    // already uses the fixed metrics.
    UseFixedMeasurer();
    canvas = PageFixture::NewCanvas(grades, width);
  }

  std::shared_ptr<qvlSectionObject> AddSection(const SectionSpec& spec, qint64 x = 0, qint64 y = 0) {
    auto record = std::make_shared<zelk_PS::SectionData>(spec.course, spec.number);
    record->SetGradeLevel(spec.grade);
    record->SetMaxEnrollment(spec.max);
    record->SetHouseName(spec.house);
    record->SetTeamName(spec.team);
    record->SetRoom(spec.room);
    record->SetTeacherLastFirst(spec.teacher);
    record->SetCourseName(QStringLiteral("English"));
    record->SetExpression(QStringLiteral("1(A)"));
    return PageFixture::AddExpandedBox(*canvas, record, x, y);
  }
  std::shared_ptr<qvlSectionObject> AddSection(const QString& number, const QString& max, qint64 x = 0) {
    SectionSpec spec;
    spec.number = number;
    spec.max = max;
    return AddSection(spec, x, 0);
  }

  std::shared_ptr<qvlStudentObject> NewStudent(const StudentSpec& spec) {
    auto fields = std::make_shared<TextDictionary>();
    fields->Set(QStringLiteral("LAST_NAME"), spec.last);
    fields->Set(QStringLiteral("FIRST_NAME"), spec.first);
    fields->Set(QStringLiteral("GENDER"), spec.gender);
    // Only the exact text F gives 2; M, an empty text or anything else gives 1, while the GENDER
    // field keeps the text as given.
    const int gender = spec.gender == QLatin1String("F") ? 2 : 1;
    return qvlStudentObject::Create(0, 0, nextId++, gender, spec.grade, spec.house, spec.team, fields);
  }
  std::shared_ptr<qvlStudentObject> NewStudent(const QString& last, const QString& first = QStringLiteral("Kim")) {
    StudentSpec spec;
    spec.last = last;
    spec.first = first;
    return NewStudent(spec);
  }
  // A loose student, selected when asked.
  std::shared_ptr<qvlStudentObject> AddLoose(const StudentSpec& spec, bool select = true, qint64 x = 600,
                                             qint64 y = 600) {
    auto s = NewStudent(spec);
    s->Move(x, y);
    canvas->AddStudent(s, zelk_IG_Canvas::kDoNotNotify);
    if (select) canvas->AddObjectToSelection(s, 1, 1);
    return s;
  }
  std::shared_ptr<qvlStudentObject> AddLoose(const QString& last, bool select = true) {
    StudentSpec spec;
    spec.last = last;
    return AddLoose(spec, select);
  }
  std::shared_ptr<qvlGroupObject> AddGroup(const QString& name, qint64 x, qint64 y, qint64 page = 1) {
    auto group = qvlGroupObject::Create(x, y, name);
    group->SetExpanded(true);
    canvas->AddGroup(group, page, zelk_IG_Canvas::kDoNotNotify);
    return group;
  }
  // Call once the page is built: nothing to undo yet, nothing changed.
  void Settle() { PageFixture::Settle(*canvas); }
  QString Snapshot() const { return canvas->Test_GetUndoRedoTestSnapshot(); }

  // Every student of every page listed exactly once; nobody lost.
  void VerifyEveryStudentOnce() const {
    // Keyed by object address: an object listed twice fails the insert, while two objects with
    // equal ids count as two. A failed QVERIFY leaves only this function, so the calling test runs
    // on with the failure recorded.
    std::set<const void*> seen;
    for (qint64 p = 1; p <= canvas->CountPages(); ++p)
      for (qint64 layer = 1; layer <= 3; ++layer)
        for (qint64 i = 1; i <= canvas->CountObjects(p, layer); ++i) {
          const auto o = canvas->GetObject(p, layer, i);
          // A container stands for its contents and is not counted itself; any other object counts
          // as one. A box with two students plus one loose student gives three.
          if (auto box = std::dynamic_pointer_cast<qvlContainerObject>(o)) {
            for (qint64 n = 1; n <= box->CountContainedObjects(); ++n)
              QVERIFY(seen.insert(box->GetObject(n).get()).second);
          } else {
            QVERIFY(seen.insert(o.get()).second);
          }
        }
    // Catches a lost student, which the inserts above cannot notice.
    QCOMPARE(qint64(seen.size()), canvas->StudentSanityCount());
  }
};

// Last names in the box's own order, cut at the first comma, so "Smith, Ann" gives "Smith".
// Contained objects that are not students are skipped.
inline QStringList LastNames(const qvlContainerObject& box) {
  QStringList names;
  for (qint64 n = 1; n <= box.CountContainedObjects(); ++n)
    if (auto s = std::dynamic_pointer_cast<qvlStudentObject>(box.GetObject(n)))
      names << s->GetFullName().section(QLatin1Char(','), 0, 0);
  return names;
}

}  // namespace Placement
