// Dragging on a full page: 100 sections of 25 students. A group of 300
// students dropped onto a section (the whole gesture, with hit-map rebuild
// and repaint) and its undo; and one student dragged from one section to
// another, a thousand times. Painting is what the view does: the areas the
// canvas asked to have repainted since the last paint, painted into a
// picture of the control's size.

#include "BenchSupport.h"
#include "qvlCanvas.h"
#include "qvlCanvasPage.h"
#include "qvlGlobals.h"
#include "qvlGroupObject.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"
#include "zelk_PS.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegion>

#include <cstdio>

namespace {

// Plays mouse gestures into a canvas and times them with QElapsedTimer, while the installed clock
// moves only when this code advances it, so simulated waits cost no measured time. Page owns the
// canvas and gathers its repaint requests into one region, which Paint draws, counts in pixels and
// empties. main first drops a group and undoes it on five fresh pages, then sends a student back
// and forth between two sections of a sixth.
class FakeClock final : public zelk_IG_Clock {
 public:
  // Derived from the same us as Microseconds, at 60 ticks a second, so both readings agree: the
  // starting 1e9 us is 1,000 s, or 60,000 ticks.
  qint64 Ticks() const override { return qint64(us / 1e6 * 60); }
  double Microseconds() const override { return us; }
  double us = 1e9;
};

FakeClock g_clock;
constexpr int kWidth = 1600, kHeight = 1000;
// Runs on from page to page. Each page takes 2,800 ids (100 x 25 + 300), so the sixth starts at
// 14001.
int g_id = 0;

std::shared_ptr<qvlStudentObject> NewStudent() {
  auto fields = std::make_shared<TextDictionary>();
  fields->Set(QStringLiteral("LAST_NAME"), QStringLiteral("Student%1").arg(++g_id, 5, 10, QLatin1Char('0')));
  fields->Set(QStringLiteral("FIRST_NAME"), QStringLiteral("Given"));
  return qvlStudentObject::Create(0, 0, g_id, 1 + g_id % 2, QStringLiteral("7"), QString(), QString(), fields);
}

struct Page {
  std::unique_ptr<qvlCanvas> canvas = zelk_IG_Canvas::New<qvlCanvas>();
  std::vector<std::shared_ptr<qvlSectionObject>> sections;
  std::shared_ptr<qvlGroupObject> group;
  QImage view{kWidth, kHeight, QImage::Format_RGB32};
  QRegion pending{0, 0, kWidth, kHeight};
  double paintedPixels = 0;
  Page() {
    canvas->Open(kWidth, kHeight);
    QObject::connect(canvas.get(), &zelk_IG_Canvas::repaintRequested,
                     [this](const QRect& area) { pending += area.isNull() ? QRect(0, 0, kWidth, kHeight) : area; });
    canvas->AddPage(std::make_shared<qvlCanvasPage>(QStringLiteral("7"), QStringLiteral("7")));
    for (int k = 0; k < 100; ++k) {
      auto record = std::make_shared<zelk_PS::SectionData>(QStringLiteral("C%1").arg(k), QStringLiteral("1"));
      record->SetGradeLevel(QStringLiteral("7"));
      // Above the 25 + 300 = 325 students the target holds after the drop.
      record->SetMaxEnrollment(QStringLiteral("400"));
      auto box = canvas->AddSection(record, zelk_IG_Canvas::kDoNotNotify);
      box->Move(10 + (k % 8) * 200, 10 + (k / 8) * 420);
      for (int i = 0; i < 25; ++i) box->AddObject(NewStudent());
      sections.push_back(box);
    }
    group = qvlGroupObject::Create(1300, 500, QStringLiteral("Arrivals"));
    for (int i = 0; i < 300; ++i) group->AddObject(NewStudent());
    canvas->AddGroup(group, 1, zelk_IG_Canvas::kDoNotNotify);
    // Drops the steps recorded while building, so the later Undo takes back the gesture and not
    // the setup.
    canvas->ClearUndoCenter();
    canvas->InitializeStudentSanityCount();  // as after loading a document
  }
  Page(const Page&) = delete;  // the repaint requests are collected into this very page
  void Paint() {
    QPainter g(&view);
    canvas->PaintArea(g, pending);
    // The rectangles of a QRegion do not overlap, so each pixel counts once per paint; parts
    // outside the view are cut off first.
    for (const QRect& r : pending& QRect(0, 0, kWidth, kHeight)) paintedPixels += double(r.width()) * r.height();
    pending = QRegion();
  }
  void Gesture(QPoint from, QPoint to) {
    canvas->MouseMove(from.x(), from.y(), Qt::NoModifier);
    canvas->MouseDown(from.x(), from.y(), Qt::NoModifier);
    g_clock.us += 120000;
    for (int i = 1; i <= 4; ++i) {
      g_clock.us += 25000;
      // Multiplying before dividing makes step 4 land exactly on the end point: x from 100 to 500
      // passes 200, 300, 400 and 500.
      const QPoint p = from + (to - from) * i / 4;
      canvas->MouseDrag(p.x(), p.y(), Qt::NoModifier);
    }
    canvas->MouseUp(to.x(), to.y(), Qt::NoModifier);
    Paint();
  }
};

QPoint Middle(const zelk_IG_ObjectInterface& o) {
  return QPoint(int((o.Left() + o.Right()) / 2), int((o.Top() + o.Bottom()) / 2));
}
QPoint Header(const zelk_IG_ObjectInterface& o) { return QPoint(int(o.Left() + 20), int(o.Top() + 6)); }
// Row n is found through hot spot n + 1, so row 1 uses spot 2, at a point 2 above that spot's Y.
QPoint Row(const qvlCollapsableContainerObject& box, qint64 n) {
  return QPoint(int(box.Left() + 10), int(box.GetHotSpotInfo(quint32(n + 1)).Y) - 2);
}

// Unset, non-numeric, zero and negative values give 1000. An override should be even, since the
// final check expects both sections back at 25.
const int kMoves = qEnvironmentVariableIntValue("QVL_BENCH_DRAG_MOVES") > 0
                       ? qEnvironmentVariableIntValue("QVL_BENCH_DRAG_MOVES")
                       : 1000;

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  zelk_IG_Clock::Install(&g_clock);
  Bench::StartGlobals();

  double dropBest = 1e9, undoBest = 1e9;
  for (int round = 0; round < 5; ++round) {
    Page page;
    // Empties the initial full-view region before timing, so the drop pays only for the areas it
    // asks to repaint.
    page.Paint();
    const auto& target = page.sections[9];
    const qint64 before = target->CountContainedObjects();
    QElapsedTimer t;
    t.start();
    page.Gesture(Header(*page.group), Middle(*target));
    const double drop = Bench::Milliseconds(t);
    // A gesture that missed would look fast, so a round counts only if all 300 rows arrived.
    if (target->CountContainedObjects() != before + 300) {
      std::printf("bench_drag: the drop did not pour the group (%lld rows)\n", target->CountContainedObjects());
      return 1;
    }
    t.restart();
    page.canvas->Undo();
    page.Paint();
    const double undo = Bench::Milliseconds(t);
    if (target->CountContainedObjects() != before) {
      std::printf("bench_drag: undo did not restore the section\n");
      return 1;
    }
    dropBest = std::min(dropBest, drop);
    undoBest = std::min(undoBest, undo);
  }

  Page page;
  page.Paint();
  // Takes out the first full paint, which would add 1,600,000 pixels to the average below.
  page.paintedPixels = 0;
  const auto& a = page.sections[1];
  const auto& b = page.sections[2];
  QElapsedTimer t;
  t.start();
  for (int i = 0; i < kMoves; ++i) {
    // Even i goes from a to b and odd i back, so the counts swing between 25 and 25 and 24 and 26.
    const auto& from = i % 2 ? b : a;
    const auto& to = i % 2 ? a : b;
    page.canvas->MouseMove(Row(*from, 1).x(), Row(*from, 1).y(), Qt::NoModifier);
    page.canvas->MouseDown(Row(*from, 1).x(), Row(*from, 1).y(), Qt::NoModifier);  // pick the first row
    g_clock.us += 30000;
    page.canvas->MouseUp(Row(*from, 1).x(), Row(*from, 1).y(), Qt::NoModifier);
    page.Gesture(Row(*from, 1), Middle(*to));
  }
  const double perMove = Bench::Milliseconds(t) / kMoves;
  const bool moved = a->CountContainedObjects() == 25 && b->CountContainedObjects() == 25;

  std::printf("bench_drag: 300-student group dropped onto a section: %.2f ms (target < 30 ms) %s\n", dropBest,
              dropBest < 30 ? "OK" : "MISSED");
  std::printf("bench_drag: its undo: %.2f ms (target < 30 ms) %s\n", undoBest, undoBest < 30 ? "OK" : "MISSED");
  std::printf("bench_drag: one student between two sections: %.3f ms a move, pick included (target < 2 ms) %s%s\n",
              perMove, perMove < 2 ? "OK" : "MISSED", moved ? "" : " (the moves did not all land)");
  std::printf("bench_drag: repainted a move: %.1f%% of the control\n",
              100.0 * page.paintedPixels / kMoves / (double(kWidth) * kHeight));
  return 0;
}
