/*
 * Builds one filled page and plays mouse gestures on it, then checks that the document still adds
 * up. The Desk constructor lays out nine students, clears the undo steps and stores the expected
 * count in total. The gesture methods send canvas events while moving a fake clock on, so time
 * passes without real waiting. A test takes a Snapshot before its gesture, and VerifyUndoRedo
 * compares against it later. VerifyConsistent recounts page 1 and the deleted students against
 * total, so a test that changes the number of students must refresh total first.
 */
#pragma once
// A small document page for the canvas tests, driven as a person does it:
// move over, press, wait, drag in steps, release. Two sections, a group and
// two loose students of grade 7; checks that every student is there exactly
// once and that undo and redo give back identical documents.

#include "DocumentFixtures.h"
#include "TestClock.h"
#include "qvlCanvas.h"
#include "qvlCanvasPage.h"
#include "qvlGroupObject.h"
#include "qvlSectionObject.h"

#include <QTest>

#include <set>

class AskingServices final : public MessageRecorder {
 public:
  bool Confirm(const QString& m, const QString& button) override {
    // Question and button share one string, so a single comparison covers both, as in "...selected
    // objects?|Delete".
    questions << m + QLatin1Char('|') + button;
    return answer;
  }
  QStringList questions;
  // A test sets this to false before the gesture to play a cancelled question.
  bool answer = true;
};

using StudentPtr = std::shared_ptr<qvlStudentObject>;

struct Desk {
  // Members are destroyed in reverse order, so the canvas goes before the services and the clock
  // declared above it.
  FakeClock clock;
  AskingServices services;
  std::unique_ptr<qvlCanvas> canvas;
  std::shared_ptr<qvlSectionObject> a, b;
  std::shared_ptr<qvlGroupObject> group;
  StudentPtr loose1, loose2;
  // Deleted students count here too, so a deletion leaves the number unchanged.
  qint64 total = 0;

  explicit Desk(const QString& houseA = {}) {
    UseFixedMeasurer();
    canvas = zelk_IG_Canvas::New<qvlCanvas>();
    canvas->Open(1200, 900);
    canvas->AddPage(std::make_shared<qvlCanvasPage>(QStringLiteral("7"), QStringLiteral("7")));
    auto ra = SectionRecord(QStringLiteral("101"), QStringLiteral("1"));
    ra->SetGradeLevel(QStringLiteral("7"));
    ra->SetHouseName(houseA);
    auto rb = SectionRecord(QStringLiteral("101"), QStringLiteral("2"));
    rb->SetGradeLevel(QStringLiteral("7"));
    a = canvas->AddSection(ra, 0);
    b = canvas->AddSection(rb, 0);
    // Moves are offsets: the two moves of b add up to 400 across and 20 down, which keeps it clear
    // of a.
    b->Move(400, 0);
    a->Move(20, 20);
    b->Move(0, 20);
    const char* names[] = {"Adams", "Baker", "Clark", "Davis"};
    // The names are already in alphabetical order, so row 1 of a is Adams and row 4 is Davis.
    for (int i = 0; i < 4; ++i) a->AddObject(Student(100 + i, QLatin1String(names[i]), QStringLiteral("Al")));
    b->AddObject(Student(200, QStringLiteral("Evans"), QStringLiteral("Bo")));
    group = qvlGroupObject::Create(20, 400, QStringLiteral("G"));
    group->SetExpanded(true);
    group->AddObject(Student(300, QStringLiteral("Fox"), QStringLiteral("Cy")));
    group->AddObject(Student(301, QStringLiteral("Gray"), QStringLiteral("Di")));
    canvas->AddGroup(group, 1, 0);
    loose1 = Student(400, QStringLiteral("Hill"), QStringLiteral("Ed"));
    loose1->Move(700, 500);
    // The house South is what clashes when a test gives section a the house North.
    loose2 = Student(401, QStringLiteral("Irwin"), QStringLiteral("Flo"), 1, QStringLiteral("South"));
    loose2->Move(700, 600);
    canvas->AddStudent(loose1, 0);
    canvas->AddStudent(loose2, 0);
    // The boxes are sized once they are filled, because Row and Middle read their edges and hot
    // spots.
    for (auto* box : {static_cast<qvlContainerObject*>(a.get()), static_cast<qvlContainerObject*>(b.get()),
                      static_cast<qvlContainerObject*>(group.get())})
      box->UpdateDimensions();
    // Drops whatever the setup recorded, so tests count steps from zero and an undo cannot take
    // the fixture apart.
    canvas->ClearUndoCenter();
    canvas->InitializeStudentSanityCount();
    total = canvas->CountAllStudentsIncludingDeletedForAllPages();
  }

  // Where a person points to hit the row of the n-th listed student.
  static QPoint Row(const qvlCollapsableContainerObject& box, qint64 n) {
    // Student row n has hot spot n + 1, so the first student is found at hot spot 2.
    const auto spot = box.GetHotSpotInfo(quint32(n + 1));
    return QPoint(int(box.Left() + 10), int(spot.Y) - 2);
  }
  static QPoint Middle(const zelk_IG_ObjectInterface& o) {
    return QPoint(int((o.Left() + o.Right()) / 2), int((o.Top() + o.Bottom()) / 2));
  }
  void Click(QPoint p, Qt::KeyboardModifiers m = Qt::NoModifier) {
    canvas->MouseMove(p.x(), p.y(), m);
    canvas->MouseDown(p.x(), p.y(), m);
    clock.Advance(30);
    canvas->MouseUp(p.x(), p.y(), m);
  }
  void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers m = Qt::NoModifier, int steps = 5) {
    Press(from, m);
    // Runs from 1 up to steps, so the last step lands exactly on the target: 0 to 100 in five
    // steps gives 20, 40, 60, 80, 100.
    for (int i = 1; i <= steps; ++i) Step(from + (to - from) * i / steps, m);
    canvas->MouseUp(to.x(), to.y(), m);
  }
  // Leaves the button down; the caller adds its steps and must send the MouseUp itself.
  void Press(QPoint p, Qt::KeyboardModifiers m = Qt::NoModifier) {
    canvas->MouseMove(p.x(), p.y(), m);
    canvas->MouseDown(p.x(), p.y(), m);
    clock.Advance(120);
  }
  void Step(QPoint p, Qt::KeyboardModifiers m = Qt::NoModifier) {
    clock.Advance(25);
    canvas->MouseDrag(p.x(), p.y(), m);
  }
  QString Snapshot() const { return canvas->Test_GetUndoRedoTestSnapshot(); }

  // Every student once, every box sorted with valid picks.
  void VerifyConsistent() const {
    std::set<const void*> seen;
    qint64 count = 0;
    const qint64 p = 1;
    // Layer 1 holds sections, 2 groups and 3 loose students.
    for (qint64 layer = 1; layer <= 3; ++layer)
      for (qint64 i = 1; i <= canvas->CountObjects(p, layer); ++i) {
        const auto o = canvas->GetObject(p, layer, i);
        if (auto box = std::dynamic_pointer_cast<qvlContainerObject>(o)) {
          QVERIFY(layer != 3);
          VerifyBoxConsistent(*box);
          for (qint64 n = 1; n <= box->CountContainedObjects(); ++n) {
            // The insertion fails for a pointer already seen, which catches a student held by two
            // boxes at once.
            QVERIFY(seen.insert(box->GetObject(n).get()).second);
            ++count;
          }
        } else {
          QCOMPARE(layer, qint64(3));
          QVERIFY(seen.insert(o.get()).second);
          ++count;
        }
      }
    for (const auto& s : canvas->GetDeletedStudents()) {
      QVERIFY(seen.insert(s.get()).second);
      ++count;
    }
    QCOMPARE(count, total);
  }
  // Undo gives back before, redo gives back after, and undo again before.
  void VerifyUndoRedo(const QString& before) {
    const QString after = Snapshot();
    QVERIFY(after != before);
    QVERIFY(canvas->Undo());
    VerifyConsistent();
    QCOMPARE(Snapshot(), before);
    QVERIFY(canvas->Redo());
    VerifyConsistent();
    QCOMPARE(Snapshot(), after);
    QVERIFY(canvas->Undo());
    QCOMPARE(Snapshot(), before);
    QVERIFY(services.messages.isEmpty());
  }
};

// Gives last names only, in row order: "Adams, Al" becomes "Adams". The box may hold nothing but
// students, as the cast is not checked.
inline QStringList Names(const qvlContainerObject& box) {
  QStringList names;
  for (qint64 n = 1; n <= box.CountContainedObjects(); ++n)
    names
        << std::dynamic_pointer_cast<qvlStudentObject>(box.GetObject(n))->GetFullName().section(QLatin1Char(','), 0, 0);
  return names;
}
