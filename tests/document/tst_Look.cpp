// The document look: colour settings, measurements, painting with real fonts,
// pages and course section numbers.

#include "CourseInfo.h"
#include "DocumentFixtures.h"
#include "TestRunner.h"
#include "qvlCanvasPage.h"
#include "qvlGroupObject.h"
#include "qvlSectionObject.h"

#include <QImage>
#include <QPainter>

// Checks colour settings, box measurements, painted pixels, the grades of a page and the ordering
// of section numbers. The colours and the text measurer sit in qvlGlobals and are shared by all
// the tests here, so each test has to leave them as the next one expects. Colours are put back by
// cleanup, while a test that calls Initialize for real fonts ends by calling UseFixedMeasurer
// itself. The painting tests draw into a QImage and read single pixels back, comparing them with
// the current colours in qvlGlobals.
class LookTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Qt Test runs this after each test function and each data row, even when a check failed and the
  // test returned early, so changed colours do not reach the next test.
  void cleanup() { qvlGlobals::SetCurrentColorSettingsFromString(qvlGlobals::GetDefaultColorSettingsString()); }

  void colourSettingsText() {
    const QString defaults = qvlGlobals::GetDefaultColorSettingsString();
    QVERIFY(defaults.startsWith(QStringLiteral("E7E7E7 804000 3B3B3B FFFFFF")));
    QVERIFY(defaults.endsWith(QStringLiteral("F60E05 FFF220")));
    QCOMPARE(defaults.split(QLatin1Char(' ')).size(), 25);
    QCOMPARE(qvlGlobals::GetCurrentColorSettingsString(), defaults);

    // Fewer fields change only the leading colours; a malformed field is black.
    qvlGlobals::SetCurrentColorSettingsFromString(QStringLiteral("010203 zz 0A0B0C0"));
    QCOMPARE(qvlGlobals::pBackgroundColor, QRgb(0x010203));
    QCOMPARE(qvlGlobals::pHeaderColorSection, QRgb(0));
    // The third field has seven digits, so it counts as malformed and is not cut to six.
    QCOMPARE(qvlGlobals::pObjectColorSection, QRgb(0));
    // Only three fields were given, so the fourth colour keeps its default.
    QCOMPARE(qvlGlobals::pSectionLabelTextColor, QRgb(0xFFFFFF));
    // Three fields of six digits and two blanks make 20 characters; the malformed fields are
    // written back as zeros.
    QCOMPARE(qvlGlobals::GetCurrentColorSettingsString().left(20), QStringLiteral("010203 000000 000000"));
    qvlGlobals::SetCurrentColorSettingsFromString(qvlGlobals::GetDefaultColorSettingsString());
    QCOMPARE(qvlGlobals::GetCurrentColorSettingsString(), defaults);
  }

  void measurementsNeedAPicture() {
    // Collects the messages shown, so the failure below can be checked by its text.
    RecordingServices services;
    qvlGlobals::SetTestPicture(nullptr);
    QVERIFY(!qvlGlobals::ObjectInternalPositions::ResetPositionCalculations());
    QCOMPARE(services.messages, QStringList({"Fatal system failure - save and restart immediately!"}));
    // Without a picture objects keep their size instead of failing.
    auto s = Student(1, QStringLiteral("A"), QStringLiteral("B"));
    QCOMPARE(s->Width(), 1);

    // With the fixed measurer the results no longer depend on installed fonts, so exact numbers
    // can be compared.
    UseFixedMeasurer();
    using namespace qvlGlobals;
    QCOMPARE(ObjectInternalPositions::LabelVPos(), 15);
    QCOMPARE(ObjectInternalPositions::DividerVPos(), 20);
    QCOMPARE(ObjectInternalPositions::FirstContainedItemVPos(), 35);
    QCOMPARE(ObjectInternalPositions::ContainedItemSpacing(), 13);
    QCOMPARE(ObjectInternalPositions::ContainedItemHeight(), 10);
    // Without an argument the height is for 30 rows: 35 to the first row, 30 times 13, and 6 more
    // make 431. For 10 rows it is 171.
    QCOMPARE(AutoPosition::SectionHeight(), qint64(35 + 13 * 30 + 6));
    QCOMPARE(AutoPosition::SectionHeight(10), qint64(35 + 13 * 10 + 6));
    QCOMPARE(AutoPosition::SectionHeightCollapsed(), 45);
    // The width is the argument times 7, with 23 as the default: 161 here and 322 for 46.
    QCOMPARE(AutoPosition::SectionWidth(), qint64(23 * 7));
    QCOMPARE(AutoPosition::SectionWidth(46), qint64(46 * 7));
  }

  void paintsWithRealFonts() {
    qvlGlobals::Initialize();
    QVERIFY(qvlGlobals::ObjectInternalPositions::ResetPositionCalculations());
    // Real fonts differ between machines, so only a lower bound is checked.
    QVERIFY(qvlGlobals::ObjectInternalPositions::LabelVPos() > 5);
    auto section = qvlSectionObject::Create(10, 10, SectionRecord("ENG", "1"));
    section->SetExpanded(true);
    auto student = Student(1, QStringLiteral("Abel"), QStringLiteral("Ann"), 2);
    section->AddObject(student);
    section->AddObjectNumToSelection(1);
    QVERIFY(section->Width() > 100);

    QImage image(400, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      // The inner block destroys the painter before any pixel is read from the image.
      QPainter g(&image);
      section->Draw(g, nullptr, 1.0, 0, 0);
    }
    // The header band and the selected row's highlight.
    const int midX = int(section->Left() + section->Width() / 2);
    QCOMPARE(QColor(image.pixel(int(section->Right()) - 4, int(section->Top()) + 4)).rgb() & 0xFFFFFF,
             qvlGlobals::pHeaderColorSection);
    const qint64 rowY = section->ContainedItemYPos(student.get()) - 2;
    QCOMPARE(QColor(image.pixel(int(section->Right()) - 4, int(rowY))).rgb() & 0xFFFFFF,
             qvlGlobals::pSectionInternalHighlightColor);
    // Some text was drawn in the header.
    bool labelInk = false;
    // Searches the left half of the header for one pixel of exactly the text colour; smoothed
    // glyph edges are blended and would not match.
    for (int x = int(section->Left()) + 5; x < midX && !labelInk; ++x)
      for (int y = int(section->Top()) + 2; y < int(section->Top()) + 15; ++y)
        if ((image.pixel(x, y) & 0xFFFFFF) == qvlGlobals::pSectionLabelTextColor) labelInk = true;
    QVERIFY(labelInk);

    image.fill(Qt::white);
    student->Move(300, 150);
    {
      QPainter g(&image);
      student->Draw(g, nullptr, 1.0, 0, 0);
    }
    QCOMPARE(image.pixel(int(student->Left()) + 2, int(student->Bottom()) - 5) & 0xFFFFFF,
             qvlGlobals::pObjectColorFemale);
    UseFixedMeasurer();
  }

  // A loose student is framed in the background colour, so two students side
  // by side, even of the same colour, stay apart on screen.
  void looseStudentsAreFramedInTheBackgroundColour() {
    auto left = Student(1, QStringLiteral("Abel"), QStringLiteral("Ann"), 2);
    auto right = Student(2, QStringLiteral("Baker"), QStringLiteral("Bea"), 2);
    // Move takes a distance, not a target, so the current position is subtracted to bring the
    // corner to (20, 20).
    left->Move(20 - left->Left(), 20 - left->Top());
    right->Move(left->Right() - right->Left(), 20 - right->Top());
    QCOMPARE(right->Left(), left->Right());
    QImage image(int(right->Right()) + 20, int(right->Bottom()) + 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      QPainter g(&image);
      left->Draw(g, nullptr, 1.0, 0, 0);
      right->Draw(g, nullptr, 1.0, 0, 0);
    }
    const int midY = int(left->Top() + left->Height() / 2);
    // An RGB32 image returns pixels with the alpha byte set, while the colours are plain RGB, so
    // the mask is needed before comparing.
    const auto at = [&](qint64 x, qint64 y) { return image.pixel(int(x), int(y)) & 0xFFFFFF; };
    QCOMPARE(left->GetBorderColor(), qvlGlobals::pBackgroundColor);
    QCOMPARE(at(left->Left(), midY), qvlGlobals::pBackgroundColor);
    QCOMPARE(at(right->Left(), midY), qvlGlobals::pBackgroundColor);  // the seam between the two
    QCOMPARE(at(left->Left() + 2, left->Bottom() - 5), qvlGlobals::pObjectColorFemale);
  }

  // With real fonts (fractional heights) a long box still holds every row:
  // nothing is painted below its bottom edge.
  void longBoxesHoldTheirRowsWithRealFonts() {
    qvlGlobals::Initialize();
    QVERIFY(qvlGlobals::ObjectInternalPositions::ResetPositionCalculations());
    auto section = qvlSectionObject::Create(10, 10, SectionRecord("ENG", "1", "99"));
    section->SetExpanded(true);
    // Many rows let small errors add up: half a pixel lost per row would be 30 pixels after 60
    // rows.
    for (qint64 id = 1; id <= 60; ++id) section->AddObject(Student(id, QStringLiteral("Walker%1").arg(id), "Gus"));
    // The 200 extra pixel rows below the box give overflowing text somewhere to show.
    QImage image(400, int(section->Bottom()) + 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      QPainter g(&image);
      section->Draw(g, nullptr, 1.0, 0, 0);
    }
    for (int y = int(section->Bottom()) + 2; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        QVERIFY2((image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF, qPrintable(QStringLiteral("ink at %1,%2").arg(x).arg(y)));
    UseFixedMeasurer();
  }

  void pages() {
    qvlCanvasPage page(QStringLiteral("7/8"), QStringLiteral("7,8,7"));
    // The repeated 7 is dropped and the order of first appearance kept.
    QCOMPARE(page.GetGradesContainedString(), QStringLiteral("7,8"));
    page.AddGrade(QStringLiteral("9"));
    QVERIFY(page.ContainsGrade(QStringLiteral("9")));
    QVERIFY(!page.ContainsGrade(QStringLiteral("10")));
    page.ResetAutoPositionInfo(1200);
    // A margin of 5 is kept on both sides, so a width of 1200 ends at 1195.
    QCOMPARE(page.AutoPositionInfo().pSectionsStartLeft, 5);
    QCOMPARE(page.AutoPositionInfo().pSectionsEndRight, 1195);
    QCOMPARE(page.AutoPositionInfo().pNextSectionY, 5);
  }

  // Grades compare trimmed and without regard to case, as the lists do.
  void pageGradesCompareTrimmed_data() {
    QTest::addColumn<QString>("grades");
    QTest::addColumn<QString>("grade");
    QTest::addColumn<bool>("contained");
    QTest::newRow("blank after the comma") << "7, 8"
                                           << "8" << true;
    QTest::newRow("blanks around the asked") << "8"
                                             << " 8 " << true;
    QTest::newRow("tab") << "\t9"
                         << "9" << true;
    QTest::newRow("case") << "K"
                          << "k" << true;
    // Entries are compared whole: 7 and 8 must not run together into 78 once blanks are removed.
    QTest::newRow("other grade") << "7, 8"
                                 << "78" << false;
    QTest::newRow("blank grade") << "7"
                                 << " " << false;
  }
  void pageGradesCompareTrimmed() {
    QFETCH(QString, grades);
    QFETCH(QString, grade);
    QFETCH(bool, contained);
    const qvlCanvasPage page(QStringLiteral("P"), grades);
    QCOMPARE(page.ContainsGrade(grade), contained);
  }

  void courseSectionNumbers() {
    CourseInfo course(QStringLiteral("ENG"));
    for (const char* n : {"10", "2", "A1", "  ", "2", "03"}) course.AddSectionNumber(QString::fromLatin1(n));
    course.SortSectionNumbers();
    // The blank entry and the second 2 are gone. Numbers sort by value, so 03 follows 2 and
    // precedes 10, where plain text order would put it first; A1 comes after the numbers.
    QCOMPARE(course.SectionNumbers(), QStringList({"2", "03", "10", "A1"}));
    QStringList rows;
    course.PopulatePopupFromSectionNumbers([&](const QString& r) { rows << r; });
    QCOMPARE(rows, course.SectionNumbers());
    // Counts only the leading digits and stops at the first letter, so the final 4 is left out.
    QCOMPARE(CourseInfo::CalculateNumericLength(QStringLiteral("123ab4")), 3);
    QCOMPARE(CourseInfo::CalculateNumericLength(QString()), 0);
  }
};

QVL_TEST_CLASS(LookTest)
#include "tst_Look.moc"
