// The canvas: pages, layers, membership, notifications, painting, hit tests.

#include "CanvasFixtures.h"
#include "RepaintScreen.h"
#include "TestRunner.h"
#include "zelk_IG_CanvasLayer.h"
#include "zelk_IG_HitTester.h"
#include "zelk_IG_MouseOverInfo.h"
#include "zelk_IG_ObjectGroup.h"
#include "zelk_IG_Tool.h"

#include <QFileInfo>
#include <QImage>
#include <QPdfWriter>
#include <QTemporaryDir>
#include "UserServices.h"
#include <QPainter>
#include <QSignalSpy>
#include <QThread>

class CanvasTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void newCanvas() {
    auto c = OpenCanvas();
    QCOMPARE(c->CountPages(), 1);
    QCOMPARE(c->CountLayers(1), 1);
    QCOMPARE(c->GetLayerName(1, 1), QStringLiteral("Layer 1"));
    QCOMPARE(c->GetCurrentPage(), 1);
    QCOMPARE(c->GetCurrentLayer(), 1);
    QCOMPARE(c->GetZoomFactor(), 1.0);
    QVERIFY(c->IsDirty());  // the constructor's page insert marks it
    QCOMPARE(c->MaxUndo(), 50);
  }

  void pages() {
    auto c = OpenCanvas();
    c->DeletePage(1);
    QCOMPARE(c->CountPages(), 1);
    c->AddPage();
    c->AddPage();
    c->SetCurrentPage(3, false);
    const auto third = c->GetPage(3);
    c->DeletePage(2);
    QCOMPARE(c->CountPages(), 2);
    QCOMPARE(c->GetCurrentPage(), 2);
    QCOMPARE(c->GetPage(2), third);

    c->SetCurrentPage(1, true);
    QCOMPARE(c->UndoStackCount(), 1);
    QCOMPARE(c->GetUndoMenuText(), QStringLiteral("Switch Page"));
    c->SetCurrentPage(1, true);  // already there: nothing recorded
    QCOMPARE(c->UndoStackCount(), 1);
    QVERIFY(c->Undo());
    QCOMPARE(c->GetCurrentPage(), 2);
    QCOMPARE(c->UndoStackCount(), 0);
    QVERIFY(c->Redo());
    QCOMPARE(c->GetCurrentPage(), 1);
    c->GoToPreviousPage(false);  // no wrap-around
    QCOMPARE(c->GetCurrentPage(), 1);
    c->AddPage();  // inserting a page forgets the history
    QCOMPARE(c->UndoStackCount(), 0);
  }

  // A page inserted at or before the page on show leaves that page on show,
  // with its hit maps and its picture up to date.
  void insertingAPageKeepsThePageOnShow() {
    auto c = OpenCanvas();
    c->AddPage();
    c->SetCurrentPage(2, false);
    const auto shown = c->GetPage(2);
    auto box = Box(100, 100, 160, 160, 0x3366CC);
    c->AddObject(2, 1, box, 0);
    QCOMPARE(c->MouseOverInfo(130, 130).GetObject(), std::static_pointer_cast<zelk_IG_ObjectInterface>(box));
    RepaintScreen screen(*c);
    for (qint64 at : {2, 1}) {
      c->InsertPage(at);
      QCOMPARE(c->GetPage(c->GetCurrentPage()), shown);
      QCOMPARE(c->MouseOverInfo(130, 130).GetObject(), std::static_pointer_cast<zelk_IG_ObjectInterface>(box));
      QVERIFY(screen.UpToDate());
    }
    QCOMPARE(c->GetCurrentPage(), 4);
    c->InsertPage(9);  // after it: nothing moves
    QCOMPARE(c->GetCurrentPage(), 4);
  }

  void layers() {
    auto c = OpenCanvas();
    c->AddLayer(1);
    c->AddLayer(1);
    QCOMPARE(c->GetLayerName(1, 3), QStringLiteral("Layer 3"));
    QVERIFY(!c->CheckAndAddLayersUpTo(1, 256));
    QCOMPARE(c->CountLayers(1), 3);
    auto range = c->CheckAndAddLayersUpTo(1, 5);
    QVERIFY(range && !range->IsEmpty());
    QCOMPARE(range->StartingLayerNum(), 4);
    QCOMPARE(range->EndingLayerNum(), 5);
    QCOMPARE(c->GetLayerName(1, 5), QStringLiteral("Layer 5"));
    QVERIFY(c->CheckAndAddLayersUpTo(1, 2)->IsEmpty());
    c->SetCurrentLayer(5, false);
    c->DeleteLayer(1, 5);
    QCOMPARE(c->GetCurrentLayer(), 4);
    QVERIFY(!c->AddLayer(9));
  }

  void membership() {
    auto c = OpenCanvas();
    c->AddLayer(1);
    auto a = Box(0, 0, 10, 10), b = Box(0, 0, 10, 10), d = Box(0, 0, 10, 10);
    c->AddObject(1, 1, a, zelk_IG_Canvas::kNotify);
    c->AddObject(1, 1, a, zelk_IG_Canvas::kNotify);
    c->AddObject(1, 2, a, zelk_IG_Canvas::kNotify);  // already on the page
    QCOMPARE(c->CountObjects(1, 1), 1);
    QCOMPARE(c->CountObjects(1, 2), 0);
    c->AddObject(1, 1, b, zelk_IG_Canvas::kNotify);
    c->InsertObject(1, 1, 0, d, zelk_IG_Canvas::kNotify);  // bottom
    QCOMPARE(c->GetObjectHierarchyInfo(d.get())->Position(), 1);
    QCOMPARE(c->GetObjectHierarchyInfo(b.get())->Position(), 3);
    c->MoveObjectTo(d, 1, 2, 0, true);
    QCOMPARE(c->GetObjectHierarchyInfo(d.get())->Layer(), 2);
    c->AddPage();
    c->MoveObjectTo(b, 2, 1, 1, true);
    QCOMPARE(c->GetObjectHierarchyInfo(b.get())->Page(), 2);
    QVERIFY(!c->GetPage(1)->ContainsObject(b.get()));
    c->DeleteObject(b.get(), zelk_IG_Canvas::kNotify);
    QVERIFY(!c->GetObjectHierarchyInfo(b.get()));
    QVERIFY(!c->GetPage(2)->ContainsObject(b.get()));
  }

  void notifications() {
    auto c = OpenCanvas();
    c->SetDirty(false);
    c->dirtyChanges = 0;
    c->SetDirty(true);
    c->SetDirty(true);
    QCOMPARE(c->dirtyChanges, 1);

    // From a worker: delivered on the main thread, after those sent before.
    c->order.clear();
    c->NotifyPagesChanged();
    QThread* worker = QThread::create([&] {
      c->NotifyObjectsChanged();
      c->Notify_ThreadSafe(zelk_IG_Canvas::kPagesChanged);
    });
    worker->start();
    worker->wait();
    delete worker;
    QCOMPARE(c->order.size(), size_t(1));
    QTRY_COMPARE(c->order.size(), size_t(3));
    QCOMPARE(c->order, std::vector<int>({zelk_IG_Canvas::kPagesChanged, zelk_IG_Canvas::kObjectsChanged,
                                         zelk_IG_Canvas::kPagesChanged}));
  }

  void zoomAndRedrawAreas() {
    auto c = OpenCanvas();
    for (double z : {0.0, -2.0}) {
      c->SetZoomFactor(z);
      QCOMPARE(c->GetZoomFactor(), 1.0);
    }
    c->SetZoomFactor(2.5);
    QCOMPARE(c->GetZoomFactor(), 2.5);
    QSignalSpy spy(c.get(), &zelk_IG_Canvas::repaintRequested);
    const zelk_IG_Boundary area(10, 5, 10, 8);
    c->Redraw(&area);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toRect(), QRect(10, 5, 1, 4));
  }

  // A boundary with no edge set names nothing: no repaint on the main thread,
  // none posted from a worker, and it does not widen a worker's later area.
  // The screen reads isNull() of every request, as the view does.
  void emptyRedrawAreaRepaintsNothing() {
    auto c = OpenCanvas();
    RepaintScreen screen(*c);
    QSignalSpy spy(c.get(), &zelk_IG_Canvas::repaintRequested);
    const zelk_IG_Boundary empty;
    QVERIFY(empty.IsEmpty());
    c->Redraw(&empty);
    QCOMPARE(spy.count(), 0);
    const auto fromWorker = [&](const std::function<void()>& work) {
      QThread* worker = QThread::create(work);
      worker->start();
      worker->wait();
      delete worker;
      QCoreApplication::processEvents();
    };
    fromWorker([&] { c->Redraw(&empty); });
    QCOMPARE(spy.count(), 0);
    fromWorker([&] {
      c->Redraw(&empty);
      const zelk_IG_Boundary area(10, 5, 10, 8);
      c->Redraw(&area);
      c->Redraw(&empty);
    });
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toRect(), QRect(10, 5, 1, 4));
  }

  void paintOrderAndHighlights() {
    auto c = OpenCanvas(100, 100);
    c->AddLayer(1);
    auto red = Box(10, 10, 49, 49, 0xFF0000), green = Box(30, 30, 69, 69, 0x00FF00),
         blue = Box(20, 20, 39, 39, 0x0000FF);
    c->AddObject(1, 1, red, 0);
    c->AddObject(1, 1, green, 0);
    c->AddObject(1, 2, blue, 0);  // a higher layer covers both
    c->AddObjectToSelection(red, 1, 1);
    QImage image(100, 100, QImage::Format_RGB32);
    {
      QPainter g(&image);
      c->DoPaint(g);
    }
    QCOMPARE(image.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
    QCOMPARE(image.pixel(45, 45) & 0xFFFFFF, 0x00FF00u);  // green above red
    QCOMPARE(image.pixel(35, 35) & 0xFFFFFF, 0x0000FFu);  // blue's layer above both
    QCOMPARE(image.pixel(15, 15) & 0xFFFFFF, 0xFF0000u);
    // The selection frame of red shows where nothing covers it, and its
    // handles are painted: the top-left one has a white centre.
    QCOMPARE(image.pixel(25, 10) & 0xFFFFFF, c->GetObjectSelectedColor());
    QCOMPARE(image.pixel(10, 10) & 0xFFFFFF, 0xFFFFFFu);
    QCOMPARE(image.pixel(8, 8) & 0xFFFFFF, c->GetObjectSelectedColor());

    // The picture of the page has no highlights and no scroll offset.
    const QImage picture = c->GetAsPicture();
    QCOMPARE(picture.width(), 100);
    QCOMPARE(picture.pixel(25, 10) & 0xFFFFFF, 0xFF0000u);
  }

  void hitTesting() {
    auto c = OpenCanvas(300, 200);
    c->AddLayer(1);
    // Position 300 of layer 2 is colour (2, 1, 44).
    for (int i = 1; i < 300; ++i) c->AddObject(1, 2, Box(250, 150, 251, 151), 0);
    auto target = Box(100, 50, 140, 90);
    c->AddObject(1, 2, target, 0);
    auto below = Box(0, 0, 60, 60);
    c->AddObject(1, 1, below, 0);
    auto info = c->MouseOverInfo(120, 70);
    QCOMPARE(info.LayerNum(), 2);
    QCOMPARE(info.ObjectNum(), 300);
    QCOMPARE(info.GetObject(), std::static_pointer_cast<zelk_IG_ObjectInterface>(target));
    QCOMPARE(c->HitTester()->ObjectsPicture().pixel(120, 70) & 0xFFFFFF, QRgb(0x02012C));
    info = c->MouseOverInfo(200, 10);
    QCOMPARE(info.LayerNum(), 0);
    QCOMPARE(info.ObjectNum(), 0);
    QCOMPARE(info.HotSpotNum(), 0);
    QVERIFY(!info.GetObject());
    // Outside the map: nothing, not a read past the image.
    QCOMPARE(c->MouseOverInfo(-5, 10).ObjectNum(), 0);
    QCOMPARE(c->MouseOverInfo(5000, 5000).ObjectNum(), 0);

    // A new object is hittable at once and a deleted one no more.
    auto top = Box(110, 60, 130, 80);
    c->InsertObject(1, 2, 1, top, 0);
    QCOMPARE(c->MouseOverInfo(120, 70).GetObject(), std::static_pointer_cast<zelk_IG_ObjectInterface>(target));
    c->InsertObject(1, 2, 400, top, 0);  // already there: refused
    c->DeleteObject(top.get(), 0);
    c->AddObject(1, 2, top, 0);
    QCOMPARE(c->MouseOverInfo(120, 70).GetObject(), std::static_pointer_cast<zelk_IG_ObjectInterface>(top));
    c->DeleteObject(top.get(), 0);
    QCOMPARE(c->MouseOverInfo(120, 70).GetObject(), std::static_pointer_cast<zelk_IG_ObjectInterface>(target));

    // Hot spots of a selected object are hit; those under a higher object not.
    c->AddObjectToSelection(below, 1, 1);
    info = c->MouseOverInfo(0, 0);
    QCOMPARE(info.GetObject(), std::static_pointer_cast<zelk_IG_ObjectInterface>(below));
    QCOMPARE(info.HotSpotNum(), 1);  // top-left handle
    auto cover = Box(55, 55, 70, 70);
    c->AddObject(1, 2, cover, 0);
    QCOMPARE(c->MouseOverInfo(60, 60).HotSpotNum(), 0);  // bottom-right handle of below lies under cover
    QCOMPARE(c->MouseOverInfo(60, 60).GetObject(), std::static_pointer_cast<zelk_IG_ObjectInterface>(cover));

    // Scrolled: the same object under the moved point.
    c->SetScrollBars(true, true);
    c->ScrollBarChanged(50, 20);
    QCOMPARE(c->MouseOverInfo(120, 70).GetObject(), std::static_pointer_cast<zelk_IG_ObjectInterface>(target));
    // Hidden layers are not hit.
    c->SetLayerVisibility(1, 2, false, 0);
    QVERIFY(c->MouseOverInfo(120, 70).GetObject() != std::static_pointer_cast<zelk_IG_ObjectInterface>(target));
  }

  void workingArea() {
    auto c = OpenCanvas(200, 100);
    c->SetScrollBars(true, true);
    c->AddObject(1, 1, Box(0, 0, 500, 300), 0);
    c->ReadjustSize();
    QCOMPARE(c->HeldMaxX(), 510);
    QCOMPARE(c->HorizontalScrollBar().maximum, 310);
    QCOMPARE(c->VerticalScrollBar().maximum, 210);
    c->SetZoomFactor(2);
    QCOMPARE(c->GetMaxX(0), 1000);
  }

  void printsThePage() {
    auto c = OpenCanvas(100, 100);
    c->AddObject(1, 1, Box(10, 10, 49, 49, 0xFF0000), 0);
    QTemporaryDir dir;
    QPdfWriter pdf(dir.filePath(QStringLiteral("page.pdf")));
    QVERIFY(c->DoPrint(pdf));
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("page.pdf"))).size() > 0);
  }

  void graphicsStateStack() {
    struct Beeps final : UserServices {
      int beeps = 0;
      void ShowMessage(const QString&) override {}
      void Beep() override { ++beeps; }
    } beeps;
    UserServices::Install(&beeps);
    auto c = OpenCanvas();
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter g(&image);
    g.setPen(Qt::red);
    c->SaveGraphicsState(g);
    g.setPen(Qt::blue);
    c->RestoreGraphicsState(g);
    QCOMPARE(g.pen().color(), QColor(Qt::red));
    c->RestoreGraphicsState(g);  // nothing saved: a beep, no change
    QCOMPARE(beeps.beeps, 1);
    UserServices::Install(nullptr);
  }

  void groups() {
    zelk_IG_ObjectSelection s;
    QCOMPARE(s.LeftMostEdge(), 0);
    QCOMPARE(s.Width(), 0);
    auto a = Box(10, 20, 30, 40), b = Box(5, 25, 15, 60);
    s.AddObject(a);
    s.AddObject(a);
    s.AddObject(nullptr);
    QCOMPARE(s.Count(), 1);
    QVERIFY(!s.Item(2));
    s.AddObject(b);
    QCOMPARE(s.LeftMostEdge(), 5);
    QCOMPARE(s.BottomMostEdge(), 60);
    QCOMPARE(s.Width(), 25);
    zelk_IG_ObjectSelection t;
    t.AddObject(b);
    QVERIFY(s.DoesNotMatch(t));
    t.AddObject(a);
    QVERIFY(!s.DoesNotMatch(t));
    s.RemoveObject(a.get());
    QCOMPARE(s.Item(1), std::static_pointer_cast<zelk_IG_ObjectInterface>(b));
  }
};

QVL_TEST_CLASS(CanvasTest)
#include "tst_Canvas.moc"
