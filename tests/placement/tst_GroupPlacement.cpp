// Where new groups land: the indexed placer against a plain transcription of
// the column search (walk down from the top margin, box by box, scanning the
// whole page at every step) on random pages, and auto-group's own runs
// against the same transcription replayed group by group.

#include "CommandFixtures.h"
#include "TestRunner.h"
#include "qvlAutoGroup.h"
#include "qvlAutoLayout.h"
#include "qvlGlobals.h"
#include "zelk_IG_Boundary.h"
#include "zelk_PS_FieldGroupingOption.h"
#include "zelk_PS_FieldGroupingOptionSet.h"

#include <QRandomGenerator>
#include <QTest>

#include <unordered_set>

using namespace Placement;
using namespace qvlGlobals::AutoPosition;

namespace {

// The search as a person would write it from the rule: try y from the top
// margin; when some other box of the page comes within the spacings, go on
// below that box; nothing up to 999999 gives 0.
qint64 ScanTop(const qvlCanvas& canvas, qint64 page, const qvlGroupObject& group, qint64 x1, qint64 x2,
               const std::unordered_set<const void*>& skip) {
  qint64 y = pTopMargin;
  while (y <= 999999) {
    zelk_IG_Boundary area;
    area.SetLeft(x1);
    area.SetRight(x2);
    area.SetTop(y - pGroupSpacingV + 1);
    area.SetBottom(y + group.Height() + pGroupSpacingV - 1);
    std::shared_ptr<qvlObject> hit;
    for (qint64 layer = 1; layer <= 3 && !hit; ++layer)
      for (qint64 n = 1; n <= canvas.CountObjects(page, layer) && !hit; ++n) {
        auto box = std::dynamic_pointer_cast<qvlObject>(canvas.GetObject(page, layer, n));
        if (box && box.get() != &group && !skip.count(box.get()) && box->GetRefreshBoundary(nullptr).Intersects(area))
          hit = box;
      }
    if (!hit) return y;
    y = std::max(y + 1, hit->Bottom() + pGroupSpacingV);
  }
  return 0;
}

struct Expected {
  qint64 left = 0, top = 0, startLeft = 0, endRight = 0, nextX = 0;
};

// Where the rule puts the group, and the page's running positions after it.
Expected ScanPlace(const qvlCanvas& canvas, qint64 page, const qvlGroupObject& group, qint64 width,
                   const std::unordered_set<const void*>& skip = {}) {
  const qint64 w = group.Width();
  const qint64 yL = ScanTop(canvas, page, group, pLeftMargin - pSpacingH + 1, w + pLeftMargin + pSpacingH - 1, skip);
  const qint64 yR = ScanTop(canvas, page, group, width - pRightMargin - w - pSpacingH + 1,
                            width - pRightMargin + pSpacingH - 1, skip);
  const auto& info = canvas.GetDocumentPage(page)->AutoPositionInfo();
  Expected e{0, 0, info.pSectionsStartLeft, info.pSectionsEndRight, info.pNextSectionX};
  if (yR < yL) {
    e.left = width - pRightMargin - w;
    e.top = yR;
    e.endRight = std::min(e.endRight, e.left - pSpacingH);
  } else {
    e.left = pLeftMargin;
    e.top = yL;
    const qint64 edge = e.left + w - 1 + pSpacingH;
    if (e.startLeft < edge) e.startLeft = e.nextX = edge;
  }
  return e;
}

Expected Actual(const qvlCanvas& canvas, qint64 page, const qvlGroupObject& group) {
  const auto& info = canvas.GetDocumentPage(page)->AutoPositionInfo();
  return {group.Left(), group.Top(), info.pSectionsStartLeft, info.pSectionsEndRight, info.pNextSectionX};
}

QString Describe(const Expected& e) {
  return QStringLiteral("at %1,%2 band %3..%4 next %5")
      .arg(e.left)
      .arg(e.top)
      .arg(e.startLeft)
      .arg(e.endRight)
      .arg(e.nextX);
}

// Gives a box its own size; the sizes of boxes on a page are whatever the
// user made them, not only what their rows measure.
void Resize(qvlObject& box, qint64 width, qint64 height) {
  box.SetRight(box.Left() + width - 1);
  box.SetBottom(box.Top() + height - 1);
}

}  // namespace

class GroupPlacementTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Random pages: sections, loose students and groups anywhere (in the
  // columns, between them, above the margin, far below, one reaching past
  // the search limit), then a run of groups of random sizes.
  void placerAgreesWithTheScan() {
    for (quint32 seed = 1; seed <= 60; ++seed) {
      QRandomGenerator random(seed);
      const int width = std::array{260, 640, 1200}[random.bounded(3)];
      Page page({QStringLiteral("7")}, width);
      const auto randomBox = [&](qvlObject& box) {
        const qint64 x = random.bounded(-40, width + 20), y = random.bounded(-200, 2500);
        box.Move(x - box.Left(), y - box.Top());
        Resize(box, random.bounded(5, width / 2 + 10), random.bounded(5, 500));
      };
      for (int i = random.bounded(14); i-- > 0;)
        randomBox(*page.AddSection(QString::number(i + 1), QStringLiteral("25")));
      for (int i = random.bounded(25); i-- > 0;) randomBox(*page.AddLoose(QStringLiteral("L%1").arg(i), false));
      for (int i = random.bounded(6); i-- > 0;) randomBox(*page.AddGroup(QStringLiteral("Old %1").arg(i), 0, 0));
      if (random.bounded(6) == 0) {  // boxes parked far below the search limit
        auto parked = page.AddSection(QStringLiteral("99"), QStringLiteral("25"), 0);
        parked->Move(0, 2000000);
        Resize(*parked, width, 300);
      }
      if (random.bounded(4) == 0) {  // one column full down to about the limit
        auto tall = page.AddSection(QStringLiteral("98"), QStringLiteral("25"), 0);
        const qint64 x = random.bounded(2) ? 0 : width - 40;
        tall->Move(x - tall->Left(), -tall->Top());
        Resize(*tall, 40, random.bounded(999980, 1000000));  // around the limit
      }
      qvlGroupPlacer placer(*page.canvas, 1, width);
      for (int g = random.bounded(1, 24); g-- > 0;) {
        auto group = page.AddGroup(QStringLiteral("New %1").arg(g), 0, 0);
        group->AddObject(page.NewStudent(QStringLiteral("S%1").arg(g)));
        if (random.bounded(4) != 0) Resize(*group, random.bounded(20, width / 2 + 40), random.bounded(15, 700));
        const Expected expected = ScanPlace(*page.canvas, 1, *group, width);
        placer.Place(*group);
        const Expected actual = Actual(*page.canvas, 1, *group);
        if (Describe(actual) != Describe(expected))
          QFAIL(qPrintable(QStringLiteral("seed %1, group %2: %3, the rule says %4")
                               .arg(seed)
                               .arg(g)
                               .arg(Describe(actual), Describe(expected))));
      }
    }
  }

  // Auto-group of many students with different values, on a page with
  // sections in the columns' way: each new group stands where the rule puts
  // it, given the boxes before it (the later new groups not yet there).
  void autoGroupRunFollowsTheRule() {
    Page page({QStringLiteral("7")}, 700);
    for (int i = 0; i < 6; ++i) {
      auto s = page.AddSection(QString::number(i + 1), QStringLiteral("25"), 150 + 90 * (i % 3));
      s->Move(0, 40 + 260 * (i / 3));
    }
    for (int i = 0; i < 60; ++i) {
      StudentSpec spec;
      spec.last = QStringLiteral("Student %1 %2").arg(i).arg(QString(i % 7, QLatin1Char('x')));
      page.AddLoose(spec, true, 300, 900 + i * 20);
    }
    page.Settle();
    auto set = std::make_shared<zelk_PS::FieldGroupingOptionSet>();
    set->AddGroupingOption(
        std::make_shared<zelk_PS::FieldGroupingOption>(zelk_PS::FieldGroupingOption::kGroupAllRemainingByValue));
    qvlAutoGroupOptions options;
    options.fields.push_back({QStringLiteral("LAST_NAME"), set});
    const TextDictionary aliases;
    qvlAutoGroup command(*page.canvas, false, 700, aliases);
    const auto result = command.Run(options);
    QCOMPARE(result.outcome, qvlAutoGroup::kDone);
    QCOMPARE(result.groups.size(), size_t(60));
    std::unordered_set<const void*> later;
    for (const auto& g : result.groups) later.insert(static_cast<const qvlObject*>(g.get()));
    qint64 rightColumn = 0;
    for (const auto& g : result.groups) {
      later.erase(static_cast<const qvlObject*>(g.get()));
      const qint64 w = g->Width();
      const qint64 yL =
          ScanTop(*page.canvas, 1, *g, pLeftMargin - pSpacingH + 1, w + pLeftMargin + pSpacingH - 1, later);
      const qint64 yR = ScanTop(*page.canvas, 1, *g, 700 - pRightMargin - w - pSpacingH + 1,
                                700 - pRightMargin + pSpacingH - 1, later);
      QCOMPARE(g->Top(), yR < yL ? yR : yL);
      QCOMPARE(g->Left(), yR < yL ? 700 - pRightMargin - w : qint64(pLeftMargin));
      rightColumn += yR < yL;
    }
    QVERIFY(rightColumn > 0 && rightColumn < 60);  // both columns were used
  }
};

QVL_TEST_CLASS(GroupPlacementTest)
#include "tst_GroupPlacement.moc"
