// Pages and layers: membership, positions and places of objects.

#include "TestRunner.h"
#include "zelk_IG_BoxObject.h"
#include "zelk_IG_CanvasLayer.h"
#include "zelk_IG_CanvasPage.h"

#include <QTest>

namespace {
// Counts calls to the removal hook, which shows which kinds of deletion report an object.
class CountingPage : public zelk_IG_CanvasPage {
 public:
  int removed = 0;

 protected:
  void ObjectRemoved(const ObjectPtr&) override { ++removed; }
};
std::shared_ptr<zelk_IG_BoxObject> NewBox() { return zelk_IG_Object::New<zelk_IG_BoxObject>(); }
}  // namespace

class PageLayerTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void layerOrderAndMembership() {
    // A name of blanks only is replaced by the default.
    zelk_IG_CanvasLayer layer(QStringLiteral("  "));
    QCOMPARE(layer.GetName(), QStringLiteral("Layer"));
    auto a = NewBox(), b = NewBox(), c = NewBox();
    QVERIFY(layer.AddObject(a));
    QVERIFY(!layer.AddObject(a));
    QVERIFY(!layer.AddObject(nullptr));
    // Positions start at 1, so this puts b in front of a.
    QVERIFY(layer.InsertObject(b, 1));   // before a
    QVERIFY(layer.InsertObject(c, 99));  // beyond the end appends
    QCOMPARE(layer.GetObjectPosition(b.get()), 1);
    QCOMPARE(layer.GetObjectPosition(a.get()), 2);
    QCOMPARE(layer.GetObjectPosition(c.get()), 3);
    // Position 0 is taken as the first place: b, a, c becomes c, b, a.
    layer.ChangeObjectPosition(c, 0);  // to the bottom
    QCOMPARE(layer.GetObject(1), std::static_pointer_cast<zelk_IG_ObjectInterface>(c));
    QVERIFY(layer.DeleteObject(a.get()));
    QVERIFY(!layer.DeleteObject(a.get()));
    QVERIFY(!layer.ContainsObject(a.get()));
    QCOMPARE(layer.CountObjects(), 2);
    // Only c and b remain, so position 3 gives null instead of failing.
    QVERIFY(!layer.GetObject(3));
  }

  void pageTracksLayersOfObjects() {
    CountingPage page;
    page.AddLayer(QStringLiteral("Sections"));
    page.AddLayer(QStringLiteral("Groups"));
    page.AddLayer(QStringLiteral("Students"));
    auto a = NewBox(), b = NewBox(), c = NewBox();
    page.AddObject(a, 1);
    page.AddObject(b, 3);
    // An object can be on only one layer of a page. The refusal leaves b on layer 3, and layer 2
    // stays empty.
    page.AddObject(b, 2);  // already on the page: refused
    page.AddObject(c, 9);  // no such layer: refused
    QCOMPARE(page.CountObjects(2), 0);
    QVERIFY(!page.ContainsObject(c.get()));
    // Inserting c at position 1 pushes b to position 2, which is why the place below is page 4,
    // layer 3, position 2. The page number is the one the caller passes in.
    page.InsertObject(c, 3, 1);
    const auto place = page.GetObjectHierarchyInfo(b.get(), 4);
    QVERIFY(place);
    QVERIFY(place->IsEqualTo(zelk_IG_ObjectHierarchyInfo(4, 3, 2)));
    QVERIFY(!page.GetObjectHierarchyInfo(NewBox().get(), 4));

    page.DeleteLayer(1);  // a goes with it; the others move down a layer
    QVERIFY(!page.ContainsObject(a.get()));
    QCOMPARE(page.CountLayers(), 2);
    // Layer numbers are not stable: b was on layer 3 and is found on 2 once layer 1 is gone, so a
    // place looked up earlier no longer holds.
    QCOMPARE(page.GetObjectHierarchyInfo(b.get(), 1)->Layer(), 2);
    QVERIFY(page.DeleteObject(b.get()));
    // Two objects have left the page, but the count is 1: deleting b called the hook, while a,
    // removed along with its layer, did not.
    QCOMPARE(page.removed, 1);
    QVERIFY(!page.DeleteObject(b.get()));
    page.DeleteAllObjects(2);
    QVERIFY(!page.ContainsObject(c.get()));
    QCOMPARE(page.GetLayerName(1), QStringLiteral("Groups"));
    // Layer numbers outside the page are answered, not treated as errors: the name is empty and
    // the layer counts as not visible.
    QCOMPARE(page.GetLayerName(7), QString());
    page.SetLayerVisible(1, false);
    QVERIFY(!page.IsLayerVisible(1));
    QVERIFY(!page.IsLayerVisible(0));
  }
};

QVL_TEST_CLASS(PageLayerTest)
#include "tst_PageLayer.moc"
