// The canvas object core: edges, handles, boundaries, copying, painting.

#include "TestRunner.h"
#include "zelk_IG_BoxObject.h"
#include "zelk_XML.h"

#include <QImage>
#include <QPainter>
#include <QTest>

namespace {
// Edges are inclusive, so Box(0, 0, 10, 10) is 11 wide. The edges go through ConstructFromEdges on
// a fresh object, so its clamping shapes the result.
std::shared_ptr<zelk_IG_BoxObject> Box(qint64 l, qint64 t, qint64 r, qint64 b) {
  auto box = std::make_shared<zelk_IG_BoxObject>();
  box->ConstructFromEdges(l, t, r, b);
  return box;
}
}  // namespace

class ObjectCoreTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Left and right are both 0 here, yet the width is 1, because a size counts both edge pixels:
  // right - left + 1.
  void newObjectIsOnePixel() {
    auto o = zelk_IG_Object::New<zelk_IG_BasicFramedObjectCore>();
    QCOMPARE(o->Left(), 0);
    QCOMPARE(o->Right(), 0);
    QCOMPARE(o->Width(), 1);
    QCOMPARE(o->Height(), 1);
    QCOMPARE(o->GetTypeName(), QStringLiteral("Object"));
    // By default a drop is refused. With kAcceptAnyDrop the object says yes without needing to
    // look at what is dropped, so even null is accepted.
    QVERIFY(!o->WillAcceptDroppedObject(nullptr));
    o->SetAcceptDropMode(zelk_IG_Object::kAcceptAnyDrop);
    QVERIFY(o->WillAcceptDroppedObject(nullptr));
  }

  // A single-edge setter stops at the opposite edge instead of pushing it or swapping the two:
  // SetLeft(50) on 20..40 gives 40, and SetRight(10) gives 20.
  void settersClampAndEdgeOrderMatters() {
    auto o = Box(20, 0, 40, 10);
    o->SetLeft(50);
    QCOMPARE(o->Left(), 40);
    o = Box(20, 0, 40, 10);
    o->SetRight(10);
    QCOMPARE(o->Right(), 20);
    o = Box(0, 0, 0, 0);
    o->SetBottom(-5);
    QCOMPARE(o->Bottom(), 0);
    // On a fresh object a negative right edge is clamped before Left moves.
    o = Box(-10, -10, -5, -5);
    // The requested right edge of -5 lies below the fresh Left of 0, so it stops at 0. Left then
    // goes to -10, and the box spans -10..0, not -10..-5.
    QCOMPARE(o->Right(), 0);
    QCOMPARE(o->Left(), -10);
    // Creation by mouse-down puts all four edges on the point.
    auto created = std::make_shared<zelk_IG_BoxObject>();
    created->ConstructAt(7, 9);
    QCOMPARE(created->Left(), 7);
    QCOMPARE(created->Bottom(), 9);
    // ConstructAt leaves the object marked as being created, and the mark stays until
    // FinishCreation is called.
    QVERIFY(created->CreationInProgress());
    created->FinishCreation();
    QVERIFY(!created->CreationInProgress());
  }

  // Unlike the setters, aligning keeps the size. Left going from 10 to 0 takes right from 30 to
  // 20, and bottom going from 20 to 100 takes top from 10 to 90.
  void alignAndMoveShiftBothEdges() {
    auto o = Box(10, 10, 30, 20);
    o->AlignLeftEdgeTo(0);
    QCOMPARE(o->Right(), 20);
    o->AlignBottomEdgeTo(100);
    QCOMPARE(o->Top(), 90);
    o->Move(-5, 3);
    QCOMPARE(o->Left(), -5);
    QCOMPARE(o->Right(), 15);
    QCOMPARE(o->Top(), 93);
    QCOMPARE(o->Bottom(), 103);
    // The argument is a distance, not a position: 15 + 10 gives 25.
    o->MoveRightEdge(10);
    QCOMPARE(o->Right(), 25);
  }

  void handlePositions_data() {
    QTest::addColumn<uint>("index");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<int>("handle");
    // An 11 x 11 object at the origin.
    QTest::newRow("1 top-left") << 1u << 0.0 << 0.0 << -1;
    // The middle is half the width of 11, hence 5.5 and not the 5 halfway between the edges. Far
    // handles sit on the edge itself, at 10. Handle codes run clockwise from -1 at the top-left to
    // -8 at the left-middle, while the indexes follow another order, so the two can't be computed
    // from each other by a simple offset.
    QTest::newRow("2 top-middle") << 2u << 5.5 << 0.0 << -2;
    QTest::newRow("3 left-middle") << 3u << 0.0 << 5.5 << -8;
    QTest::newRow("4 bottom-left") << 4u << 0.0 << 10.0 << -7;
    QTest::newRow("5 bottom-middle") << 5u << 5.5 << 10.0 << -6;
    QTest::newRow("6 right-middle") << 6u << 10.0 << 5.5 << -4;
    QTest::newRow("7 top-right") << 7u << 10.0 << 0.0 << -3;
    QTest::newRow("8 bottom-right") << 8u << 10.0 << 10.0 << -5;
  }
  void handlePositions() {
    QFETCH(uint, index);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(int, handle);
    auto o = Box(0, 0, 10, 10);
    const auto info = o->GetHotSpotInfo(index);
    QCOMPARE(info.X, x);
    QCOMPARE(info.Y, y);
    QCOMPARE(info.SpotType, -1);
    QCOMPARE(info.Handle, handle);
    QCOMPARE(o->GetHotSpotActionName(index), QStringLiteral("Resize"));
    QVERIFY(o->ShouldHotSpotDraw(index, false, false, false));
  }

  // Valid indexes are 1 to 8. Outside them the calls fall back to neutral answers, and moving such
  // a spot leaves the right edge where it was.
  void hotSpotsOutOfRange() {
    auto o = Box(0, 0, 10, 10);
    const auto info = o->GetHotSpotInfo(9);
    QCOMPARE(info.X, 0.0);
    QCOMPARE(info.Y, 0.0);
    QCOMPARE(info.SpotType, 0);
    QCOMPARE(info.Handle, 0);
    QCOMPARE(o->GetHotSpotActionName(9), QStringLiteral("Change"));
    QVERIFY(!o->ShouldHotSpotDraw(0, false, false, false));
    QVERIFY(!o->ShouldHotSpotDraw(9, false, false, false));
    o->MoveHotSpot(9, 100, 100);
    QCOMPARE(o->Right(), 10);
    QVERIFY(!o->DoHotSpotClicked(1, nullptr));
    // Creation drags handle 8, the bottom-right one, so the pressed point stays as the top-left
    // corner while the object grows.
    QCOMPARE(o->GetMouseDownCreationHotSpotIndex(), 8u);
  }

  void draggingHandles() {
    auto o = Box(10, 10, 30, 30);
    o->MoveHotSpot(1, 40, 5);  // top-left dragged past the right edge stops on it
    QCOMPARE(o->Top(), 5);
    QCOMPARE(o->Left(), 30);
    o = Box(10, 10, 30, 30);
    o->SetHotSpotMouseDownOffsets(2, 3);
    // The offsets are subtracted from the pointer: 52 - 2 = 50 and 63 - 3 = 60.
    o->MoveHotSpot(8, 52, 63);  // bottom-right, less the offset where the press hit the handle
    QCOMPARE(o->Right(), 50);
    QCOMPARE(o->Bottom(), 60);
    // The offsets from the earlier press still apply, so y = 3 becomes 3 - 3 = 0. The x value is
    // ignored by this handle.
    o->MoveHotSpot(2, 0, 3);  // top-middle moves only the top
    QCOMPARE(o->Top(), 0);
    QCOMPARE(o->Left(), 10);
  }

  void boundaries() {
    zelk_IG_Boundary b;
    QVERIFY(b.IsEmpty());
    b.AddUnion(5, 6, 7, 8);
    QCOMPARE(b, zelk_IG_Boundary(5, 6, 7, 8));
    // A kUnset side takes no part in the union. Only top, min(6, 2) = 2, and right, max(7, 9) = 9,
    // change.
    b.AddUnion(zelk_IG_Boundary::kUnset, 2, 9, zelk_IG_Boundary::kUnset);
    QCOMPARE(b, zelk_IG_Boundary(5, 2, 9, 8));
    const zelk_IG_Boundary other(0, 0, 1, 1);
    // The margin widens the added boundary first, to (-2, -2, 3, 3). Right 9 and bottom 8 already
    // reach further, so they stay.
    b.AddUnion(&other, 2);
    QCOMPARE(b, zelk_IG_Boundary(-2, -2, 9, 8));
    b.AddUnion(nullptr, 5);
    QCOMPARE(b, zelk_IG_Boundary(-2, -2, 9, 8));

    // Sharing one edge coordinate counts as intersecting, since edges are inclusive. A start at 11
    // against an end at 10 does not.
    QVERIFY(zelk_IG_Boundary(0, 0, 10, 10).Intersects(zelk_IG_Boundary(10, 10, 20, 20)));
    QVERIFY(!zelk_IG_Boundary(0, 0, 10, 10).Intersects(zelk_IG_Boundary(11, 0, 20, 10)));
    QCOMPARE(zelk_IG_Boundary(3, 3, 5, 5).ZoomedCopy(0.5), zelk_IG_Boundary(1, 1, 2, 2));
    // Zoomed edges are cut toward zero, not rounded down: -3 * 0.5 = -1.5 becomes -1, just as 1.5
    // becomes 1 above.
    QCOMPARE(zelk_IG_Boundary(-3, 0, 5, 5).ZoomedCopy(0.5), zelk_IG_Boundary(-1, 0, 2, 2));
    zelk_IG_Boundary g(1, 1, 2, 2);
    g.Grow(3);
    QCOMPARE(g, zelk_IG_Boundary(-2, -2, 5, 5));

    // With two null inputs there is no boundary at all, so the result is null and must be tested
    // before use. One null input is simply skipped.
    QVERIFY(!zelk_IG_Boundary::BuildBoundary(nullptr, nullptr));
    const zelk_IG_Boundary a(0, 0, 1, 1), c(5, 5, 6, 6);
    QCOMPARE(*zelk_IG_Boundary::BuildBoundary(nullptr, &c), c);
    QCOMPARE(*zelk_IG_Boundary::BuildBoundary(&a, &c), zelk_IG_Boundary(0, 0, 6, 6));
    QCOMPARE(zelk_IG_Boundary(static_cast<const zelk_IG_Boundary*>(nullptr)), zelk_IG_Boundary());
  }

  void copyKeepsClassAndState() {
    auto box = Box(1, 2, 30, 40);
    box->SetLabel(QStringLiteral("L"));
    box->SetFillColor(0x123456);
    box->SetBorderColor(0x654321);
    box->SetFillOpacity(0.5);
    box->SetBorderOpacity(0.25);
    box->SetBorderWidth(3);
    // The cast fails if Copy builds only a base object, so it checks that the class survives.
    auto copy = std::dynamic_pointer_cast<zelk_IG_BoxObject>(box->Copy());
    QVERIFY(copy);
    QVERIFY(copy != box);
    QCOMPARE(copy->GetLabel(), QStringLiteral("L"));
    QCOMPARE(copy->GetFillColor(), QRgb(0x123456));
    QCOMPARE(copy->GetBorderColor(), QRgb(0x654321));
    QCOMPARE(copy->GetFillOpacity(), 0.5);
    QCOMPARE(copy->GetBorderOpacity(), 0.25);
    QCOMPARE(copy->GetBorderWidth(), 3.0);
    QCOMPARE(copy->Left(), 1);
    QCOMPARE(copy->Bottom(), 40);

    // Between unrelated classes only the shared base state travels.
    auto plain = zelk_IG_Object::New<zelk_IG_Object>();
    plain->SetLabel(QStringLiteral("P"));
    box->CopyFrom(*plain);
    QCOMPARE(box->GetLabel(), QStringLiteral("P"));
    QCOMPARE(box->GetFillColor(), QRgb(0x123456));
  }

  void baseXml() {
    auto box = Box(1, 2, 3, 4);
    box->SetLabel(QStringLiteral("A\tB"));
    // Nodes are created inside the document passed in, so without one the result is an empty node.
    QVERIFY(!box->GetXML(nullptr));
    pugi::xml_document doc;
    // The tab in the label is dropped. The colours and the border of the box are absent, as this
    // XML holds only the base state.
    QCOMPARE(zelk_XML::ToText(box->GetXML(&doc)),
             QStringLiteral("<zelk_IG_Object>\n<Label>AB</Label>\n<Left>1</Left>\n<Top>2</Top>\n<Right>3</Right>\n"
                            "<Bottom>4</Bottom>\n</zelk_IG_Object>"));
  }

  void paintsBoxAndHitArea() {
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    auto box = Box(5, 5, 14, 14);  // 10 x 10
    box->SetFillColor(0x00FF00);
    box->SetBorderColor(0x0000FF);
    {
      // The inner scope ends the painter before the pixels are read.
      QPainter g(&image);
      // Zoom comes first, then the offset: 5 * 2 + 1 = 11. Ten pixels at zoom 2 cover twenty, so
      // the last one is 30.
      box->Draw(g, nullptr, 2.0, 1, 1);  // on screen: 11..30
    }
    QCOMPARE(image.pixel(11, 11), qRgb(0, 0, 255));
    QCOMPARE(image.pixel(20, 20), qRgb(0, 255, 0));
    QCOMPARE(image.pixel(30, 30), qRgb(0, 0, 255));
    QCOMPARE(image.pixel(31, 31), qRgb(255, 255, 255));

    image.fill(Qt::black);
    {
      QPainter g(&image);
      // The hit area takes the colour of the painter's pen and not the box's own colours, so the
      // caller decides what value the pixels carry.
      g.setPen(QColor(0x000102));
      box->DrawToHitTest(g, nullptr, 1.0, 0, 0);
    }
    QCOMPARE(image.pixel(5, 5), qRgb(0, 1, 2));
    QCOMPARE(image.pixel(14, 14), qRgb(0, 1, 2));
    QCOMPARE(image.pixel(15, 15), qRgb(0, 0, 0));
  }
};

QVL_TEST_CLASS(ObjectCoreTest)
#include "tst_ObjectCore.moc"
