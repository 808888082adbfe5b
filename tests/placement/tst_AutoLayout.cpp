// The automatic layout: section rows and their order, the group columns and
// the band they leave for sections, the same layout at any zoom, loose
// students after the sections, one undo step, and the size checks of the
// command.

#include "CommandFixtures.h"
#include "TestRunner.h"
#include "qvlAutoLayout.h"
#include "qvlGlobals.h"

#include <QSet>
#include <QTest>

#include <algorithm>

using namespace Placement;
using namespace qvlGlobals::AutoPosition;

namespace {

// Sections of the page from left to right, then top to bottom.
std::vector<std::shared_ptr<qvlSectionObject>> ReadingOrder(const qvlCanvas& canvas, qint64 page) {
  // A local copy is sorted, so the canvas keeps its own order. The top edge decides first, so a
  // box at left 500, top 0 comes before one at left 0, top 40.
  auto sections = canvas.GetSectionsForPage(page);
  std::stable_sort(sections.begin(), sections.end(), [](const auto& a, const auto& b) {
    return a->Top() != b->Top() ? a->Top() < b->Top() : a->Left() < b->Left();
  });
  return sections;
}

// The default of 23 characters gives the standard section width, as sizeAppliesToOneRun shows by
// getting exactly twice that width from 46.
qvlAutoLayoutOptions Options(int sortType = 0, qint64 widthChars = 23) {
  qvlAutoLayoutOptions o;
  o.sortType = sortType;
  o.sectionWidthChars = widthChars;
  return o;
}

}  // namespace

// RunAutoLayout() returns an empty text on success and the message otherwise, so comparing with
// QString() means "it ran". The tests also build a qvlAutoLayout with the same page width as a
// ruler, to ask it for the section size.
class AutoLayoutTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void sectionsFillRows_data() {
    QTest::addColumn<int>("sectionOption");
    QTest::newRow("do not change") << int(qvlAutoLayoutOptions::kDoNotChange);
    QTest::newRow("collapse all") << int(qvlAutoLayoutOptions::kCollapseAll);
    QTest::newRow("expand all") << int(qvlAutoLayoutOptions::kExpandAll);
  }
  void sectionsFillRows() {
    QFETCH(int, sectionOption);
    Page page;
    // The sections start out overlapping, 30 apart, and alternately collapsed and expanded, so "do
    // not change" meets a mixed page and the other two options have something to change.
    for (int i = 0; i < 6; ++i)
      page.AddSection(QString::number(i + 1), QStringLiteral("25"), 30 * i)->SetExpanded(i % 2);
    page.Settle();
    // Wider than the standard 23 characters, so that fewer sections fit in a row and six of them
    // need a second one.
    auto options = Options(0, 40);
    options.sectionOption = sectionOption;
    QCOMPARE(RunAutoLayout(*page.canvas, options, 1200), QString());
    // Must be built with the page width and section size of the run, or the positions worked out
    // from it would belong to another layout.
    const qvlAutoLayout layout(*page.canvas, 1200, 40, 30);
    const qint64 w = layout.SectionWidth(), step = w + pSpacingH;
    const bool collapsed = sectionOption == qvlAutoLayoutOptions::kCollapseAll;
    // Rows move closer together only when all sections are collapsed. With "do not change" the
    // full height is used, although half of these sections are collapsed.
    const qint64 h = collapsed ? layout.SectionHeightCollapsed() : layout.SectionHeight();
    // As many sections to a row as fit between the margins.
    const qint64 perRow = (1200 - pRightMargin - pLeftMargin) / step;
    const auto sections = ReadingOrder(*page.canvas, 1);
    for (size_t i = 0; i < sections.size(); ++i) {
      // Plain row and column arithmetic: with four to a row, the sixth section (i = 5) would stand
      // in row 1, column 1, both counted from 0.
      const qint64 row = qint64(i) / perRow, column = qint64(i) % perRow;
      QCOMPARE(sections[i]->Left(), pLeftMargin + column * step);
      QCOMPARE(sections[i]->Top(), pTopMargin + row * (h + pSectionSpacingV));
      QCOMPARE(sections[i]->GetSectionNumber(), QString::number(i + 1));
      if (sectionOption != qvlAutoLayoutOptions::kDoNotChange)
        QCOMPARE(sections[i]->IsExpanded(), sectionOption == qvlAutoLayoutOptions::kExpandAll);
    }
    // With six or more to a row, every section would have row 0 and the vertical spacing would go
    // unchecked.
    QVERIFY(perRow < 6);  // the test needs a second row
  }

  void sortOrder_data() {
    QTest::addColumn<int>("sortType");
    QTest::addColumn<QStringList>("sections");  // course|number|value of the sorted field
    QTest::addColumn<QStringList>("expected");  // section keys, in reading order
    // Numbers in rooms compare by value: 9 comes before 10, although as plain text "10" would come
    // first. A room starting with a letter follows them.
    QTest::newRow("room, numbers padded")
        << int(qvlCanvas::kSortByRoom) << QStringList{"A|1|10", "B|1|B2", "C|1|9"} << QStringList{"C.1", "A.1", "B.1"};
    // Course and section number both compare by value, so course 20 comes before 100 and, within
    // course 100, section 2 before 10.
    QTest::newRow("course and section") << int(qvlCanvas::kSortByCourse) << QStringList{"100|10|", "100|2|", "20|1|"}
                                        << QStringList{"20.1", "100.2", "100.10"};
    // Here the names compare as text, so "10 x" comes before "9 x". Case is ignored, or "Zed"
    // would come before "adams".
    QTest::newRow("teacher, nothing padded")
        << int(qvlCanvas::kSortByTeacher) << QStringList{"A|1|Zed", "B|1|adams", "C|1|9 x", "D|1|10 x"}
        << QStringList{"D.1", "C.1", "B.1", "A.1"};
    // A section without a house comes first.
    QTest::newRow("house") << int(qvlCanvas::kSortByHouse) << QStringList{"A|1|Red", "B|1|Blue", "C|1|"}
                           << QStringList{"C.1", "B.1", "A.1"};
    // Case is ignored here too: by character code "B" would come before "a".
    QTest::newRow("team") << int(qvlCanvas::kSortByTeam) << QStringList{"A|1|B", "B|1|a"} << QStringList{"B.1", "A.1"};
  }
  void sortOrder() {
    QFETCH(int, sortType);
    QFETCH(QStringList, sections);
    QFETCH(QStringList, expected);
    Page page;
    int x = 0;
    for (const QString& text : sections) {
      SectionSpec spec;
      spec.course = text.section(QLatin1Char('|'), 0, 0);
      spec.number = text.section(QLatin1Char('|'), 1, 1);
      const QString value = text.section(QLatin1Char('|'), 2, 2);
      // The value goes into the sorted field alone. The other fields are the same for all
      // sections, so they cannot influence the order.
      spec.room = sortType == qvlCanvas::kSortByRoom ? value : QStringLiteral("1");
      spec.teacher = sortType == qvlCanvas::kSortByTeacher ? value : QStringLiteral("T");
      spec.house = sortType == qvlCanvas::kSortByHouse ? value : QString();
      spec.team = sortType == qvlCanvas::kSortByTeam ? value : QString();
      // x grows before it is subtracted, so the sections stand at 500, 400, 300 and so on.
      page.AddSection(spec, 600 - (x += 100), 0);
    }
    page.Settle();
    QCOMPARE(RunAutoLayout(*page.canvas, Options(sortType), 1200), QString());
    QStringList keys;
    // A key is the course and the section number joined by a dot, such as "100.2".
    for (const auto& s : ReadingOrder(*page.canvas, 1)) keys << s->GetKey();
    QCOMPARE(keys, expected);
  }

  // The zoom is only a view of the page: a layout at any zoom puts every box
  // where the same layout at zoom 1 puts it, groups in both columns (the
  // free-height search), the band they leave, sections, loose students, and
  // a later single section in the first free slot.
  void zoomDoesNotChangeTheLayout_data() {
    QTest::addColumn<double>("zoom");
    QTest::newRow("zoom 2") << 2.0;
    QTest::newRow("zoom 0.5") << 0.5;
    QTest::newRow("zoom 3") << 3.0;
  }
  void zoomDoesNotChangeTheLayout() {
    QFETCH(double, zoom);
    // Builds the whole page anew for each zoom, because a run changes the page it works on. The
    // result is a list of texts, so a failed comparison points to the box that differs.
    const auto layOut = [](double z) {
      Page page;
      auto left = page.AddGroup(QStringLiteral("A rather long group name"), 300, 300);
      for (int i = 0; i < 9; ++i) left->AddObject(page.NewStudent(QStringLiteral("Grouped%1").arg(i)));
      auto right = page.AddGroup(QStringLiteral("Second"), 0, 100);
      right->AddObject(page.NewStudent(QStringLiteral("Solo")));
      auto third = page.AddGroup(QStringLiteral("Third"), 40, 700);
      third->AddObject(page.NewStudent(QStringLiteral("Other")));
      for (int i = 0; i < 9; ++i) page.AddSection(QString::number(i + 1), QStringLiteral("25"), 50 * i);
      for (int i = 0; i < 7; ++i) page.AddLoose(QStringLiteral("Loose%1").arg(i), false);
      auto late = page.AddSection(QStringLiteral("99"), QStringLiteral("25"), 0);
      page.Settle();
      // Set only after all boxes are in place, so each zoom starts from a page that was built in
      // the same way.
      page.canvas->SetZoomFactor(z);
      const bool ok = RunAutoLayout(*page.canvas, Options(), 1200).isEmpty();
      // One section moved away and put back by the single-placement rules.
      late->AlignTopEdgeTo(5000);
      qvlAutoLayout layout(*page.canvas, 1200);
      // The recalculation has to come before the placement: it finds the slot that the moved
      // section left free, and AutoPositionSection then uses it.
      const bool found = layout.RecalculateAutoObjectPositioning(1);
      layout.AutoPositionSection(*late, false);
      QStringList boxes;
      QSet<qint64> sectionRows;
      bool rightColumn = false;
      for (qint64 layer = 1; layer <= 3; ++layer)
        for (qint64 n = 1; n <= page.canvas->CountObjects(1, layer); ++n) {
          const auto o = page.canvas->GetObject(1, layer, n);
          // The layer and the number within it are part of the text, so two boxes that swap places
          // or order are noticed even if the set of positions stays the same.
          boxes << QStringLiteral("%1/%2 %3,%4").arg(layer).arg(n).arg(o->Left()).arg(o->Top());
          if (layer == qvlCanvas::kSectionsLayer) sectionRows.insert(o->Top());
          // 600 is half the page width of 1200, so a group that starts beyond it stands in the
          // right column.
          if (layer == qvlCanvas::kGroupsLayer && o->Left() > 600) rightColumn = true;
        }
      // The fixture uses both columns and more than one section row.
      boxes << QStringLiteral("right column %1, rows %2").arg(rightColumn).arg(sectionRows.size() > 1);
      // The stored band and the next free slot are compared too. An error there would not move a
      // box in this run, only the one placed next.
      const auto& info = page.canvas->GetDocumentPage(1)->AutoPositionInfo();
      boxes << QStringLiteral("band %1-%2 next %3,%4 ok %5 %6")
                   .arg(info.pSectionsStartLeft)
                   .arg(info.pSectionsEndRight)
                   .arg(info.pNextSectionX)
                   .arg(info.pNextSectionY)
                   .arg(ok)
                   .arg(found);
      return boxes;
    };
    const QStringList atOne = layOut(1.0);
    // Checked at zoom 1 first, because two runs that both failed, or that never used the right
    // column, would also be equal. The flags print as 1 when true.
    QVERIFY(atOne.contains(QStringLiteral("right column 1, rows 1")));
    QVERIFY(atOne.last().endsWith(QStringLiteral("ok 1 1")));
    QCOMPARE(layOut(zoom), atOne);
  }

  // Groups stack at the edges; sections keep to the band between.
  void groupColumnsNarrowTheBand() {
    Page page;
    auto left = page.AddGroup(QStringLiteral("A rather long group name"), 300, 300);
    left->AddObject(page.NewStudent(QStringLiteral("Grouped")));
    for (int i = 0; i < 3; ++i) page.AddSection(QString::number(i + 1), QStringLiteral("25"), 50 * i);
    page.Settle();
    QCOMPARE(RunAutoLayout(*page.canvas, Options(), 1200), QString());
    // The only group fits both columns at the top: the left one wins.
    QCOMPARE(left->Left(), qint64(pLeftMargin));
    QCOMPARE(left->Top(), qint64(pTopMargin));
    // The band begins one spacing to the right of the group. It is worked out from the group's
    // edge after the layout, since its width depends on its content.
    const qint64 startLeft = left->Right() + pSpacingH;
    const auto sections = ReadingOrder(*page.canvas, 1);
    QCOMPARE(sections.front()->Left(), startLeft);
    // Later rows must respect the band as well, not only the row that starts beside the group.
    for (const auto& s : sections) QVERIFY(s->Left() >= startLeft);
  }

  void secondGroupTakesTheRightColumn() {
    Page page;
    auto first = page.AddGroup(QStringLiteral("First"), 0, 0);
    auto second = page.AddGroup(QStringLiteral("Second"), 0, 100);
    // Eight students make the first group tall. It takes the top of the left column, so the
    // highest free place for the second group is the top of the right column.
    for (int i = 0; i < 8; ++i) first->AddObject(page.NewStudent(QStringLiteral("F%1").arg(i)));
    second->AddObject(page.NewStudent(QStringLiteral("Solo")));
    for (int i = 0; i < 12; ++i) page.AddSection(QString::number(i + 1), QStringLiteral("25"), 0);
    page.Settle();
    QCOMPARE(RunAutoLayout(*page.canvas, Options(), 1200), QString());
    QCOMPARE(first->Left(), qint64(pLeftMargin));
    // The right column is aligned by its right edge, so the left edge depends on the group's own
    // width.
    QCOMPARE(second->Left(), 1200 - pRightMargin - second->Width());
    QCOMPARE(second->Top(), qint64(pTopMargin));
    const qvlAutoLayout layout(*page.canvas, 1200);
    // The sections must clear both groups by the spacing. The right side is tested with the
    // layout's section width, the room a section is given.
    for (const auto& s : page.canvas->GetSectionsForPage(1)) {
      QVERIFY(s->Left() >= first->Right() + pSpacingH);
      QVERIFY(s->Left() + layout.SectionWidth() <= second->Left() - pSpacingH);
    }
  }

  // Loose students continue the last row of sections and wrap below it,
  // never into it, also when there is only one row.
  void looseStudentsFollowTheSections_data() {
    QTest::addColumn<int>("sections");
    QTest::newRow("one row") << 2;
    QTest::newRow("two rows") << 7;
  }
  void looseStudentsFollowTheSections() {
    QFETCH(int, sections);
    Page page;
    for (int i = 0; i < sections; ++i) page.AddSection(QString::number(i + 1), QStringLiteral("25"), 20 * i);
    std::vector<std::shared_ptr<qvlStudentObject>> students;
    // Enough students to run past the end of the last section row, which the check on "wrapped" at
    // the end depends on.
    for (int i = 0; i < 40; ++i) students.push_back(page.AddLoose(QStringLiteral("Loose%1").arg(i), false));
    page.Settle();
    QCOMPARE(RunAutoLayout(*page.canvas, Options(), 1200), QString());
    const qvlAutoLayout layout(*page.canvas, 1200);
    // The lower edge of the lowest section row, using the layout's full section height and not
    // each box's own bottom.
    qint64 rowsBottom = 0;
    for (const auto& s : page.canvas->GetSectionsForPage(1))
      rowsBottom = std::max(rowsBottom, s->Top() + layout.SectionHeight());
    bool wrapped = false;
    for (const auto& st : students) {
      for (const auto& s : page.canvas->GetSectionsForPage(1)) {
        // Two boxes are apart when one lies wholly to the left, right, above or below the other.
        // The comparisons are strict, so even touching edges count as overlap.
        const bool apart = st->Right() < s->Left() || st->Left() > s->Left() + layout.SectionWidth() ||
                           st->Bottom() < s->Top() || st->Top() > s->Top() + layout.SectionHeight();
        QVERIFY2(apart, qPrintable(st->GetFullName()));
      }
      wrapped = wrapped || st->Top() > rowsBottom;
    }
    // Without this the test could pass with all students beside the last row, and the wrapping
    // would go untested.
    QVERIFY(wrapped);
  }

  void firstFreeSectionSlot() {
    Page page;
    auto a = page.AddSection(QStringLiteral("1"), QStringLiteral("25"), 300);
    auto b = page.AddSection(QStringLiteral("2"), QStringLiteral("25"), 600);
    page.Settle();
    qvlAutoLayout layout(*page.canvas, 1200);
    // No layout has run on this page yet, so the stored positions have to be reset for the page
    // width before a section is placed by them.
    page.canvas->GetDocumentPage(1)->ResetAutoPositionInfo(1200);
    layout.AutoPositionSection(*a, false);
    QCOMPARE(a->Left(), qint64(pLeftMargin));
    // Moved far down, so that it does not occupy a slot in the first row itself.
    b->AlignTopEdgeTo(2000);
    // A new section goes into the first slot of the first row that nothing
    // occupies: the slots keep the section spacing.
    QVERIFY(layout.RecalculateAutoObjectPositioning(1));
    const auto& info = page.canvas->GetDocumentPage(1)->AutoPositionInfo();
    const qint64 step = layout.SectionWidth() + pSpacingH;
    QCOMPARE(info.pNextSectionY, qint64(pTopMargin));
    const qint64 slot = info.pNextSectionX;
    // The slot must be a whole number of steps from the left margin, in line with the places a
    // full layout would use.
    QCOMPARE((slot - pLeftMargin) % step, qint64(0));
    QVERIFY(slot > a->Right() + pSpacingH);
    // Placing a single section must use the slot that the recalculation stored. It was copied
    // above because the placement may move the stored one on.
    layout.AutoPositionSection(*b, false);
    QCOMPARE(b->Left(), slot);
    QCOMPARE(b->Top(), qint64(pTopMargin));
    // The document has no page 9, so there is nothing to recalculate and the call reports false.
    QVERIFY(!layout.RecalculateAutoObjectPositioning(9));
  }

  void oneUndoStepForAllPages() {
    Page page({QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9")});
    page.AddSection(QStringLiteral("1"), QStringLiteral("25"), 400);
    SectionSpec eighth;
    eighth.grade = QStringLiteral("8");
    page.AddSection(eighth, 500, 200);
    // This group goes on page 2, so the run has boxes to move on two pages and must still record
    // them as one step.
    page.AddGroup(QStringLiteral("G"), 700, 40, 2)->AddObject(page.NewStudent(QStringLiteral("In")));
    page.Settle();
    const QString before = page.Snapshot();
    auto options = Options();
    options.allPages = true;
    options.groupOption = qvlAutoLayoutOptions::kCollapseAll;
    QCOMPARE(RunAutoLayout(*page.canvas, options, 1200), QString());
    QCOMPARE(page.canvas->UndoStackCount(), qint64(1));
    QCOMPARE(page.canvas->GetUndoMenuText(), QStringLiteral("Auto-Layout"));
    QVERIFY(page.canvas->IsDirty());
    QVERIFY(!page.canvas->IsWaiting());
    const QString after = page.Snapshot();
    QVERIFY(after != before);
    QVERIFY(page.canvas->Undo());
    QCOMPARE(page.Snapshot(), before);
    QVERIFY(page.canvas->Redo());
    QCOMPARE(page.Snapshot(), after);
    QVERIFY(page.services.messages.isEmpty());

    // Page 3 holds no boxes: nothing to record.
    page.canvas->SetCurrentPage(3, false);
    // These options do not set allPages, unlike the ones above. The run on the empty page counts
    // as a success, yet the stack stays at the one step from before.
    QCOMPARE(RunAutoLayout(*page.canvas, Options(), 1200), QString());
    QCOMPARE(page.canvas->UndoStackCount(), qint64(1));
  }

  void sizeChecks_data() {
    QTest::addColumn<qint64>("width");
    QTest::addColumn<qint64>("height");
    QTest::addColumn<QString>("message");
    QTest::newRow("width 9") << qint64(9) << qint64(30) << "Secttion width must be at least 10 characters.";
    QTest::newRow("height 0") << qint64(23) << qint64(0) << "Section height must be at least 1 student.)";
    // The width is checked first and its message is the only one returned.
    QTest::newRow("both too small") << qint64(0) << qint64(0) << "Secttion width must be at least 10 characters.";
    // The limits themselves are accepted: 10 characters and 1 student pass, while 9 and 0 are
    // refused.
    QTest::newRow("smallest accepted") << qint64(10) << qint64(1) << "";
  }
  void sizeChecks() {
    QFETCH(qint64, width);
    QFETCH(qint64, height);
    QFETCH(QString, message);
    Page page;
    page.AddSection(QStringLiteral("1"), QStringLiteral("25"), 400);
    page.Settle();
    auto options = Options(0, width);
    options.sectionHeightStudents = height;
    QCOMPARE(RunAutoLayout(*page.canvas, options, 1200), message);
    // A refused run changes nothing.
    QCOMPARE(page.canvas->UndoStackCount(), qint64(message.isEmpty() ? 1 : 0));
    QCOMPARE(page.canvas->IsDirty(), message.isEmpty());
  }

  // The size chosen for one run is that run's alone.
  void sizeAppliesToOneRun() {
    Page page;
    // Taken before any run, as the measure for the checks after it.
    const qint64 standard = qvlAutoLayout(*page.canvas, 1200).SectionWidth();
    QCOMPARE(standard, qint64(SectionWidth()));
    // 46 is twice the standard 23 characters, and the width doubles exactly, so it has no fixed
    // part that does not depend on the number of characters.
    QCOMPARE(qvlAutoLayout(*page.canvas, 1200, 46, 30).SectionWidth(), 2 * standard);
    page.AddSection(QStringLiteral("1"), QStringLiteral("25"), 400);
    page.Settle();
    QCOMPARE(RunAutoLayout(*page.canvas, Options(0, 46), 1200), QString());
    // After a run at double width, both a new layout and the global SectionWidth() must still give
    // the standard. A run must therefore keep its size to itself and not write it to a shared
    // setting.
    QCOMPARE(qvlAutoLayout(*page.canvas, 1200).SectionWidth(), standard);
    QCOMPARE(qint64(SectionWidth()), standard);
  }
};

// As the class is declared in a .cpp file, the moc output for its slots has to be included below
// it.
QVL_TEST_CLASS(AutoLayoutTest)
#include "tst_AutoLayout.moc"
