// What a view shows is painted only where the canvas asks for a repaint. So
// after every step of a gesture, and after undo and redo, painting just the
// requested areas over the previous picture must give exactly what painting
// the whole control gives; and the requested areas must stay near what
// changed instead of covering the page.

#include "../canvas/RepaintScreen.h"
#include "CanvasDesk.h"
#include "TestRunner.h"

namespace {

using Screen = RepaintScreen;

// Paints the requested areas and checks the control against a whole repaint.
#define VERIFY_SCREEN(screen, what)                                                                         \
  do {                                                                                                      \
    const QRegion painted_ = (screen).Update();                                                             \
    QVERIFY2((screen).Shown() == (screen).Whole(), qPrintable(QStringLiteral("stale after ") + what));      \
    QVERIFY2((screen).Share(painted_) < 0.5, qPrintable(QStringLiteral("half the control after ") + what)); \
  } while (false)

}  // namespace

class CanvasRepaintTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void everyStepRepaintsWhatChanged_data() {
    QTest::addColumn<QString>("gesture");
    QTest::newRow("a student to another section") << "section";
    QTest::newRow("a student to the canvas") << "canvas";
    QTest::newRow("two students to the canvas") << "two";
    QTest::newRow("a group into a section") << "group";
    QTest::newRow("a student onto a student") << "student";
    QTest::newRow("back over its own section") << "back";
  }
  void everyStepRepaintsWhatChanged() {
    QFETCH(QString, gesture);
    Desk d;
    Screen screen(*d.canvas);
    QPoint from, to;
    if (gesture == "section" || gesture == "canvas" || gesture == "back") {
      d.Click(Desk::Row(*d.a, 2));
      VERIFY_SCREEN(screen, "the pick");
      from = Desk::Row(*d.a, 2);
      to = gesture == "section" ? Desk::Middle(*d.b) : gesture == "canvas" ? QPoint(900, 300) : from + QPoint(20, 0);
    } else if (gesture == "two") {
      d.Click(Desk::Row(*d.a, 1));
      d.Click(Desk::Row(*d.a, 3));
      VERIFY_SCREEN(screen, "the picks");
      from = Desk::Row(*d.a, 1);
      to = QPoint(900, 300);
    } else if (gesture == "group") {
      from = QPoint(int(d.group->Left() + 10), int(d.group->Top() + 5));
      to = Desk::Middle(*d.b);
    } else {
      from = Desk::Middle(*d.loose2);
      to = Desk::Middle(*d.loose1);
    }
    const QString before = d.Snapshot();
    d.Press(from);
    VERIFY_SCREEN(screen, "the press");
    for (int i = 1; i <= 5; ++i) {
      d.Step(from + (to - from) * i / 5);
      VERIFY_SCREEN(screen, QStringLiteral("drag step %1").arg(i));
    }
    d.canvas->MouseUp(to.x(), to.y(), Qt::NoModifier);
    VERIFY_SCREEN(screen, "the drop");
    d.VerifyConsistent();
    if (gesture == "back") return;  // nothing was recorded to undo
    QVERIFY(d.canvas->Undo());
    VERIFY_SCREEN(screen, "undo");
    QCOMPARE(d.Snapshot(), before);
    QVERIFY(d.canvas->Redo());
    VERIFY_SCREEN(screen, "redo");
    QVERIFY(d.canvas->Undo());
    VERIFY_SCREEN(screen, "undo again");
  }

  // The drop of one student asks for the target box where it was and where
  // it is, and where the student showed, and for nothing beyond the boxes
  // and the student.
  void aMoveAsksForItsOwnArea() {
    Desk d;
    Screen screen(*d.canvas);
    d.Click(Desk::Row(*d.a, 1));
    const auto moved = d.a->GetObject(1);
    const QPoint from = Desk::Row(*d.a, 1), to = Desk::Middle(*d.b);
    d.Press(from);
    for (int i = 1; i <= 5; ++i) d.Step(from + (to - from) * i / 5);
    screen.Update();
    const auto areas = [&] {
      return QRegion(d.canvas->ObjectAreaOnControl(d.a.get())) + d.canvas->ObjectAreaOnControl(d.b.get()) +
             d.canvas->ObjectAreaOnControl(moved.get());
    };
    const QRect targetBefore = d.canvas->ObjectAreaOnControl(d.b.get());
    const QRect studentBefore = d.canvas->ObjectAreaOnControl(moved.get());
    QVERIFY(!studentBefore.isEmpty());  // loose while dragged
    const QRegion allowedBefore = areas();
    d.canvas->MouseUp(to.x(), to.y(), Qt::NoModifier);
    QVERIFY(d.b->PositionOf(moved.get()) > 0);
    const QRect targetAfter = d.canvas->ObjectAreaOnControl(d.b.get());
    QVERIFY(targetAfter.height() > targetBefore.height());
    const QRegion drop = screen.Update();
    for (const QRect& place : {targetBefore, targetAfter, studentBefore})
      QVERIFY2((QRegion(place) - drop).isEmpty(), "a changed place is not repainted");
    QVERIFY2((drop - allowedBefore - areas()).isEmpty(), "more than the boxes and the student is repainted");
    QVERIFY(screen.Shown() == screen.Whole());

    const QRegion sourceBefore(d.canvas->ObjectAreaOnControl(d.a.get()));
    const QRegion allowedBeforeUndo = areas();
    QVERIFY(d.canvas->Undo());
    const QRegion undo = screen.Update();
    for (const QRegion& place : {QRegion(targetAfter), sourceBefore, QRegion(d.canvas->ObjectAreaOnControl(d.a.get())),
                                 QRegion(d.canvas->ObjectAreaOnControl(d.b.get()))})
      QVERIFY2((place - undo).isEmpty(), "a place undo changed is not repainted");
    QVERIFY2((undo - allowedBeforeUndo - areas()).isEmpty(), "undo repaints more than the boxes");
    QVERIFY(screen.Shown() == screen.Whole());
  }
};

QVL_TEST_CLASS(CanvasRepaintTest)
#include "tst_CanvasRepaint.moc"
