// The placement rules in the document file: the round trip, a document
// without rules written exactly as before, rules naming students the
// document does not hold kept (inactive), and rule elements that cannot be
// read left out with a message.

#include "DocumentFixtures.h"
#include "TestRunner.h"
#include "qvlCanvas.h"
#include "qvlCanvasPage.h"
#include "qvlDocument.h"
#include "qvlNewDocument.h"
#include "RuleFixture.h"
#include "qvlPlacementRules.h"
#include "qvlSectionObject.h"

#include <QRegularExpression>
#include <QTest>

using PageFixture::Rule;

namespace {

// The cast is unchecked, so this works only on a document whose canvas exists and really is a
// qvlCanvas, as with those the tests make through qvlNewDocument.
qvlCanvas& CanvasOf(const qvlDocument& d) { return *static_cast<qvlCanvas*>(d.Canvas()); }

// A document with one page: a section holding student 1, students 2 and 3 loose.
std::unique_ptr<qvlDocument> SmallDocument() {
  UseFixedMeasurer();
  auto d = qvlNewDocument();
  d->pSchoolName = QStringLiteral("Lakeside");
  qvlCanvas& canvas = CanvasOf(*d);
  canvas.Open(1200, 900);
  canvas.AddPage(std::make_shared<qvlCanvasPage>(QStringLiteral("7"), QStringLiteral("7")));
  canvas.SetCurrentPage(1, false);
  auto section = qvlSectionObject::Create(0, 0, SectionRecord(QStringLiteral("ENG7"), QStringLiteral("2")));
  canvas.AddSection(section, zelk_IG_Canvas::kDoNotNotify);
  section->AddObject(Student(1, QStringLiteral("Diaz"), QStringLiteral("Ana")));
  for (qint64 id : {2, 3}) {
    auto s = Student(id, QStringLiteral("Lee"), QString::number(id));
    // Spreads the loose students down the page: student 2 goes to y 200 and student 3 to y 300,
    // both at x 400.
    s->Move(400, 100 * id);
    canvas.AddStudent(s, zelk_IG_Canvas::kDoNotNotify);
  }
  return d;
}

// Drops the two elements expected to differ once a document has been loaded and written again: the
// count itself and the checksum, which changes along with the text it covers. The [^<]* stops at
// the next tag, so a match can't run on into other elements. Both sides of a comparison have to go
// through here.
QString WithoutLoadCounts(QString t) {
  t.replace(QRegularExpression(QStringLiteral("<LC>[^<]*</LC>")), QString());
  t.replace(QRegularExpression(QStringLiteral("<qvlDocChecksum>[^<]*</qvlDocChecksum>")), QString());
  return t;
}

}  // namespace

// Most tests write a document with CreateFileContents and read that text into a second, new
// document, so nothing held in memory by the first can hide a value lost in the file.
class PlacementRulesFileTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void noRulesNoElement() {
    // Adding rules and taking them away again gives back the very text of
    // the document that never had any.
    auto d = SmallDocument();
    const QString before = d->CreateFileContents();
    // Searches for the bare word, so an empty element or a stray closing tag would be caught too.
    QVERIFY(!before.contains(QStringLiteral("PlacementRules")));
    d->PlacementRules()->Add(Rule(qvlPlacementRule::kApart, {1, 2}));
    // Shows that the rule did reach the text; without this step the final comparison would pass
    // even if rules were never written.
    QVERIFY(d->CreateFileContents().contains(QStringLiteral("<PlacementRules>")));
    d->PlacementRules()->Clear();
    // Compares the whole text, load count and checksum included, because no load happens between
    // the two writes.
    QCOMPARE(d->CreateFileContents(), before);
  }

  void elementsAsDescribed() {
    auto d = SmallDocument();
    d->PlacementRules()->Add(Rule(qvlPlacementRule::kPin, {1}, {QStringLiteral("K1")}, QStringLiteral("a & b")));
    const QString text = d->CreateFileContents();
    // Fixes the layout to the letter: the rules follow the canvas and are the last element before
    // the document closes, and the & of the note is escaped. On failure the last 300 characters
    // are shown, which is where the rules are expected.
    QVERIFY2(text.contains(QStringLiteral("</qvlCanvas>\n<PlacementRules>\n<Rule Kind=\"pin\">\n"
                                          "<Student ID=\"1\" Number=\"S1\"></Student>\n<Section>K1</Section>\n"
                                          "<Note>a &amp; b</Note>\n</Rule>\n</PlacementRules>\n</QuorvelDoc>")),
             qPrintable(text.right(300)));
  }

  void roundTrip() {
    auto d = SmallDocument();
    // A reference to the document's own rules, so each Add below changes what d writes.
    qvlPlacementRules& rules = *d->PlacementRules();
    // The note holds letters outside ASCII, which have to survive writing and reading.
    rules.Add(Rule(qvlPlacementRule::kApart, {1, 2, 3}, {}, QStringLiteral("twins \u0141\u00F3d\u017A")));
    rules.Add(Rule(qvlPlacementRule::kTogether, {2, 3}));
    rules.Add(Rule(qvlPlacementRule::kPin, {1}, {QStringLiteral("ENG7.2 key")}));
    rules.Add(Rule(qvlPlacementRule::kOut, {2}, {QStringLiteral("A"), QStringLiteral("B")}));
    // The ids are deliberately out of numeric order and the note spans two lines; reading must
    // change neither.
    rules.Add(Rule(qvlPlacementRule::kFriends, {3, 1, 2}, {}, QStringLiteral("line one\nline two")));
    rules.Add(Rule(qvlPlacementRule::kApart, {2, 999}));  // 999 is not in the document
    const QString first = d->CreateFileContents();

    auto back = qvlNewDocument();
    const auto result = back->BuildFromFileContents(first);
    QVERIFY(result.ok);
    // An empty message means no rule was left out, not even the one naming student 999.
    QCOMPARE(result.rulesMessage, QString());
    QCOMPARE(result.checksumMessage, QString());  // the checksum covers the rules too
    QVERIFY(*back->PlacementRules() == rules);
    // Comparing the text as well finds losses elsewhere in the document, beyond the rules compared
    // above.
    QCOMPARE(WithoutLoadCounts(back->CreateFileContents()), WithoutLoadCounts(first));

    // The rule naming the missing student is kept, and inactive.
    const auto held = CanvasOf(*back).HeldStudentIDs();
    // Held students are counted wherever they are: student 1 sits in the section, 2 and 3 are
    // loose.
    QCOMPARE(held, (std::unordered_set<qint64>{1, 2, 3}));
    QVERIFY(back->PlacementRules()->At(0).IsActive(held));
    // Student 2 is held and 999 is not, so one missing student is enough to make a rule inactive.
    QVERIFY(!back->PlacementRules()->At(5).IsActive(held));
  }

  // Each row is one complete Rule element that is well-formed XML but breaks a rule of content, so
  // it can be dropped alone while the document still opens.
  void unreadableRulesAreLeftOut_data() {
    QTest::addColumn<QString>("rule");
    QTest::newRow("unknown kind") << "<Rule Kind=\"near\"><Student ID=\"1\"/><Student ID=\"2\"/></Rule>";
    QTest::newRow("no kind") << "<Rule><Student ID=\"1\"/><Student ID=\"2\"/></Rule>";
    QTest::newRow("id not a number") << "<Rule Kind=\"apart\"><Student ID=\"x1\"/><Student ID=\"2\"/></Rule>";
    // A student number does not stand in for the id.
    QTest::newRow("id missing") << "<Rule Kind=\"apart\"><Student Number=\"7\"/><Student ID=\"2\"/></Rule>";
    // Zero parses as a number but is refused as an id.
    QTest::newRow("id zero") << "<Rule Kind=\"apart\"><Student ID=\"0\"/><Student ID=\"2\"/></Rule>";
    QTest::newRow("apart of one") << "<Rule Kind=\"apart\"><Student ID=\"1\"/></Rule>";
    // Two elements, but only one distinct student, so a repeated id does not make up the pair that
    // apart needs.
    QTest::newRow("apart from itself") << "<Rule Kind=\"apart\"><Student ID=\"1\"/><Student ID=\"1\"/></Rule>";
    QTest::newRow("pin without section") << "<Rule Kind=\"pin\"><Student ID=\"1\"/></Rule>";
    QTest::newRow("pin of two")
        << "<Rule Kind=\"pin\"><Student ID=\"1\"/><Student ID=\"2\"/><Section>K</Section></Rule>";
    QTest::newRow("out without section") << "<Rule Kind=\"out\"><Student ID=\"1\"/></Rule>";
    // Seven ids are one student and six friends. The good friends rule in the test below has six
    // ids, one student and five friends, and is kept, so the two together pin the upper limit.
    QTest::newRow("friends of six")
        << "<Rule Kind=\"friends\"><Student ID=\"1\"/><Student ID=\"2\"/><Student ID=\"3\"/><Student ID=\"4\"/>"
           "<Student ID=\"5\"/><Student ID=\"6\"/><Student ID=\"7\"/></Rule>";
    QTest::newRow("friends alone") << "<Rule Kind=\"friends\"><Student ID=\"1\"/></Rule>";
  }
  void unreadableRulesAreLeftOut() {
    // The bad rule sits between two good ones; the document opens with the
    // good ones and says how many were left out.
    QFETCH(QString, rule);
    auto d = SmallDocument();
    d->PlacementRules()->Add(Rule(qvlPlacementRule::kApart, {1, 2}));
    // Students 4, 5 and 6 are not in the document, which does not make the rule unreadable.
    d->PlacementRules()->Add(Rule(qvlPlacementRule::kFriends, {3, 1, 2, 4, 5, 6}));
    QString text = d->CreateFileContents();
    // The seam between the two good rules. With just two rules in the text it occurs once, so the
    // replacement below inserts the bad rule once.
    const QString marker = QStringLiteral("</Rule>\n<Rule Kind=\"friends\">");
    QVERIFY(text.contains(marker));
    // The checksum in the text is left as written, so it no longer matches; the test therefore
    // looks at the rules message and not at the checksum message.
    text.replace(marker, QStringLiteral("</Rule>\n") + rule + QStringLiteral("\n<Rule Kind=\"friends\">"));
    auto back = qvlNewDocument();
    const auto result = back->BuildFromFileContents(text);
    QVERIFY(result.ok);
    QCOMPARE(result.rulesMessage, qvlPlacementRules::SkippedRulesMessage(1));
    QCOMPARE(back->PlacementRules()->Count(), 2);
    // The neighbours of the bad rule must come back unchanged and in their old order.
    QVERIFY(back->PlacementRules()->At(0) == d->PlacementRules()->At(0));
    QVERIFY(back->PlacementRules()->At(1) == d->PlacementRules()->At(1));
  }

  void kindWordsReadWithoutRegardToCase() {
    QCOMPARE(qvlPlacementRule::KindFromWord(QStringLiteral(" Together ")),
             std::optional<qvlPlacementRule::eKind>(qvlPlacementRule::kTogether));
    QCOMPARE(qvlPlacementRule::KindFromWord(QStringLiteral("OUT")),
             std::optional<qvlPlacementRule::eKind>(qvlPlacementRule::kOut));
    // The whole word has to match; beginning with a known kind is not enough.
    QVERIFY(!qvlPlacementRule::KindFromWord(QStringLiteral("apartx")));
  }
};

QVL_TEST_CLASS(PlacementRulesFileTest)
#include "tst_PlacementRulesFile.moc"
