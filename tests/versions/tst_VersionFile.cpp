// The versions in the document file: the element written for the small
// school word for word, a document without versions written exactly as the
// release before wrote it, round trips, and damaged elements that still
// open.

#include "TestRunner.h"
#include "VersionsFixture.h"
#include "qvlDocumentFileText.h"
#include "qvlPlacementRules.h"
#include "qvlVersion.h"
#include "qvlVersionCommands.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace VersionsTest;
namespace V = qvlVersions;

namespace {
// Fixed UTC times, because the expected file text contains them, as in 2027-01-04T09:30:15Z.
const QDateTime kMonday(QDate(2027, 1, 4), QTime(9, 30, 15), Qt::UTC);
const QDateTime kTuesday(QDate(2027, 1, 5), QTime(8, 0), Qt::UTC);

// Takes out the LC and qvlDocChecksum elements, tags and all, so that two texts can be compared on
// everything else. The pattern [^<]* stops at the next tag, so one match cannot run over into
// another element.
QString WithoutCounts(QString t) {
  t.replace(QRegularExpression(QStringLiteral("<LC>[^<]*</LC>")), QString());
  t.replace(QRegularExpression(QStringLiteral("<qvlDocChecksum>[^<]*</qvlDocChecksum>")), QString());
  return t;
}

// The school with "Monday" as built, then "Tue "2" & more" after student 1
// went to MAT.1, whose room changed from 12 (kept as its original) to 14.
void SaveTwoVersions(School& school) {
  QVERIFY(V::Save(*school.document, QStringLiteral("Monday"), kMonday, QStringLiteral("kim")).ok);
  school.MoveTo(school.students[1], school.mat);
  // The original has to be stored before the room changes; it is what puts the O row with room 12
  // beside the C row with room 14 in the file.
  school.mat->GetSectionData()->StoreOriginalData();
  school.mat->GetSectionData()->SetRoom(QStringLiteral("14"));
  // The quotes and the ampersand are there to be escaped in the Name attribute.
  QVERIFY(V::Save(*school.document, QStringLiteral("Tue \"2\" & more"), kTuesday, QStringLiteral("lee")).ok);
}

// Builds a new document from the text and hands it back whether or not the reading succeeded. A
// caller who cares about the result passes ok; without it a failure goes unreported here.
std::unique_ptr<qvlDocument> Reopened(const QString& text, bool* ok = nullptr) {
  auto back = qvlNewDocument();
  const auto result = back->BuildFromFileContents(text);
  if (ok) *ok = result.ok;
  return back;
}

// One line per version: the pages, each section with its students and
// whether its values were read, the groups and the loose students.
QString Summary(const qvlDocument& document) {
  // For the school as built the line reads "Monday | 7: ENG.1[1,2]v MAT.1[3]v ART.1[]v
  // Group(300,20,Y)[4,5] 6@400,50; 8: SCI.1[7]v 8@60,70". A document without versions gives an
  // empty string.
  QStringList lines;
  for (const auto& v : document.pVersions->Items()) {
    QStringList pages;
    for (const qvlVersionPage& p : v->pages) {
      QStringList parts;
      // Prints the IDs themselves, not the steps between them that the file holds.
      const auto ids = [](const std::vector<qint64>& list) {
        QStringList out;
        for (const qint64 id : list) out << QString::number(id);
        return out.join(u',');
      };
      // The three texts go into one arg call, which fills the places in a single pass, so a
      // percent sign in a key is not taken for a place. The "v" is missing when the section has no
      // values.
      for (const auto& s : p.sections)
        parts << QStringLiteral("%1[%2]%3").arg(s.key, ids(s.students), s.values ? QStringLiteral("v") : QString());
      for (const auto& g : p.groups)
        parts << QStringLiteral("%1(%2,%3,%4)[%5]")
                     .arg(g.name)
                     .arg(g.left)
                     .arg(g.top)
                     .arg(g.expanded ? QStringLiteral("Y") : QStringLiteral("N"))
                     .arg(ids(g.students));
      for (const auto& l : p.loose) parts << QStringLiteral("%1@%2,%3").arg(l.id).arg(l.left).arg(l.top);
      pages << p.name + QStringLiteral(": ") + parts.join(u' ');
    }
    lines << v->name + QStringLiteral(" | ") + pages.join(QStringLiteral("; "));
  }
  return lines.join(u'\n');
}
}  // namespace

class VersionFileTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Pins the file format: a change to how versions are written shows up here first, even if
  // reading was changed along with it and the round trip still holds.
  void elementWordForWord() {
    School school;
    Messages shown;
    SaveTwoVersions(school);
    const QString text = school.Text();
    // The comparison runs from the end of the canvas to the end of the text, so it also fixes that
    // Versions comes directly after the canvas and is the last element of the document.
    const qsizetype at = text.indexOf(QStringLiteral("</qvlCanvas>\n"));
    QVERIFY(at > 0);
    // A list of IDs holds the first ID and then the step to each next one: "1 1" is 1 and 2, "4 1"
    // is 4 and 5, and "1 2" in Tuesday's MAT.1 is 1 and 3. V counts from 1 into SectionValues,
    // where equal values are written once: Tuesday's ENG.1 uses entry 1 again, and only the
    // changed MAT.1 adds a fifth entry. L holds the ID, left and top of a loose student.
    const QString expected = QStringLiteral(
        "</qvlCanvas>\n"
        "<Versions>\n"
        "<SectionValues>\n"
        "<V>\n<C>|ENG|1||||7||12|||||25|||N|N|N|</C>\n</V>\n"
        "<V>\n<C>|MAT|1||||7||12|||||25|||N|N|N|</C>\n</V>\n"
        "<V>\n<C>|ART|1||||7||12|||||25|||N|N|N|</C>\n</V>\n"
        "<V>\n<C>|SCI|1||||8||12|||||25|||N|N|N|</C>\n</V>\n"
        "<V>\n<C>|MAT|1||||7||14|||||25|||N|N|N|</C>\n<O>|MAT|1||||7||12|||||25|||N|N|N|</O>\n</V>\n"
        "</SectionValues>\n"
        "<Version Name=\"Monday\" Saved=\"2027-01-04T09:30:15Z\" By=\"kim\">\n"
        "<Page Name=\"7\">\n"
        "<S K=\"ENG.1\" V=\"1\">1 1</S>\n"
        "<S K=\"MAT.1\" V=\"2\">3</S>\n"
        "<S K=\"ART.1\" V=\"3\"></S>\n"
        "<G N=\"Group\" L=\"300\" T=\"20\" E=\"Y\">4 1</G>\n"
        "<L>6 400 50</L>\n"
        "</Page>\n"
        "<Page Name=\"8\">\n"
        "<S K=\"SCI.1\" V=\"4\">7</S>\n"
        "<L>8 60 70</L>\n"
        "</Page>\n"
        "</Version>\n"
        "<Version Name=\"Tue &quot;2&quot; &amp; more\" Saved=\"2027-01-05T08:00:00Z\" By=\"lee\">\n"
        "<Page Name=\"7\">\n"
        "<S K=\"ENG.1\" V=\"1\">2</S>\n"
        "<S K=\"MAT.1\" V=\"5\">1 2</S>\n"
        "<S K=\"ART.1\" V=\"3\"></S>\n"
        "<G N=\"Group\" L=\"300\" T=\"20\" E=\"Y\">4 1</G>\n"
        "<L>6 400 50</L>\n"
        "</Page>\n"
        "<Page Name=\"8\">\n"
        "<S K=\"SCI.1\" V=\"4\">7</S>\n"
        "<L>8 60 70</L>\n"
        "</Page>\n"
        "</Version>\n"
        "</Versions>\n"
        "</QuorvelDoc>");
    QCOMPARE(text.mid(at), expected);
    // The checksum in the text has to hold for a document with versions too.
    QCOMPARE(int(qvlDocumentFileText::CheckChecksum(text)), int(qvlDocumentFileText::ChecksumState::Good));
  }

  // Goes from school to text to document and compares the versions by value, first with two
  // versions, then with rules, then with characters the row format itself uses.
  void roundTripIsExact() {
    School school;
    Messages shown;
    SaveTwoVersions(school);
    const QString first = school.Text();
    bool ok = false;
    const auto back = Reopened(first, &ok);
    QVERIFY(ok);
    QCOMPARE(back->pVersions->Count(), qint64(2));
    for (qint64 i = 0; i < 2; ++i)
      QVERIFY(*back->pVersions->Items()[size_t(i)] == *school.document->pVersions->Items()[size_t(i)]);
    // Sections keep the order they were written in, so index 1 is MAT.1. Both the changed values
    // and the stored original must come back.
    const auto& mat = back->pVersions->Items()[1]->pages[0].sections[1].values;
    QCOMPARE(mat->Room(), QStringLiteral("14"));
    QCOMPARE(mat->OriginalData()->Room(), QStringLiteral("12"));
    QCOMPARE(back->pVersions->Items()[1]->name, QStringLiteral("Tue \"2\" & more"));
    // Writing the reopened document again must give the same text, which also covers what the
    // comparison of the versions does not look at.
    QCOMPARE(WithoutCounts(back->CreateFileContents()), WithoutCounts(first));
    // A version keeps the rules the document had.
    school.canvas->PlacementRules().Add({qvlPlacementRule::kTogether,
                                         {{4, QStringLiteral("S4")}, {5, QStringLiteral("S5")}},
                                         {},
                                         QStringLiteral("twins")});
    QVERIFY(V::Save(*school.document, QStringLiteral("With rules"), kTuesday, QStringLiteral("lee")).ok);
    const auto ruled = Reopened(school.Text());
    QCOMPARE(ruled->pVersions->Count(), qint64(3));
    QVERIFY(*ruled->pVersions->Items()[2] == *school.document->pVersions->Items()[2]);
    QCOMPARE(ruled->pVersions->Items()[2]->rules.Count(), qsizetype(1));
    QCOMPARE(ruled->pVersions->Items()[2]->rules.At(0).note, QStringLiteral("twins"));
    // Rules added after a save stay out of the versions saved earlier.
    QVERIFY(ruled->pVersions->Items()[1]->rules.IsEmpty());
    // Values with the separator and its escape in them survive too.
    school.mat->GetSectionData()->SetTeacherLastFirst(QStringLiteral("O|Neil \\ Ann|"));
    // Rows are split at "|". Unless it is escaped, the bar in the middle of this name would start
    // a new column, and so would the one at its end.
    QVERIFY(V::Save(*school.document, QStringLiteral("Odd"), kTuesday, QStringLiteral("lee")).ok);
    const auto odd = Reopened(school.Text());
    QCOMPARE(odd->pVersions->Items()[3]->pages[0].sections[1].values->TeacherLastFirst(),
             QStringLiteral("O|Neil \\ Ann|"));
  }

  // A document that has no versions must not gain a Versions element, not even an empty one, when
  // it is read and written again.
  void withoutVersionsTheFileIsAsTheReleaseBeforeWroteIt() {
    QFile file(QStringLiteral(QVL_SOURCE_DIR "/resources/examples/Lakeside Middle School.qvrl"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = qvlDocumentFileText::FromFileBytes(file.readAll());
    bool ok = false;
    const auto back = Reopened(text, &ok);
    QVERIFY(ok);
    QVERIFY(back->pVersions->IsEmpty());
    const QString again = back->CreateFileContents();
    QVERIFY(!again.contains(QStringLiteral("<Versions>")));
    QCOMPARE(WithoutCounts(again), WithoutCounts(text));
  }

  // Each row replaces "from" with "to" in the file text and gives the Summary expected after
  // reading. The damage should cost only the part it hits.
  void damagedElementsStillOpen_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("summary");
    const QString seven = QStringLiteral("7: ENG.1[1,2]v MAT.1[3]v ART.1[]v Group(300,20,Y)[4,5] 6@400,50");
    const QString eight = QStringLiteral("; 8: SCI.1[7]v 8@60,70");
    QTest::newRow("as written") << QString() << QString() << QStringLiteral("Monday | ") + seven + eight;
    // Read as steps, "2 -1" would be 2 and 1. IDs have to go up, so the whole list is dropped,
    // while the section and its values stay.
    QTest::newRow("ids going down") << QStringLiteral(">1 1</S>") << QStringLiteral(">2 -1</S>")
                                    << QStringLiteral(
                                           "Monday | 7: ENG.1[]v MAT.1[3]v ART.1[]v Group(300,20,Y)[4,5] "
                                           "6@400,50") +
                                           eight;
    // 1 plus 9223372036854775807 does not fit into a qint64. The list is dropped rather than kept
    // up to the bad number.
    QTest::newRow("ids past the largest") << QStringLiteral(">1 1</S>") << QStringLiteral(">1 9223372036854775807</S>")
                                          << QStringLiteral(
                                                 "Monday | 7: ENG.1[]v MAT.1[3]v ART.1[]v "
                                                 "Group(300,20,Y)[4,5] 6@400,50") +
                                                 eight;
    QTest::newRow("not numbers") << QStringLiteral(">4 1</G>") << QStringLiteral(">four one</G>")
                                 << QStringLiteral(
                                        "Monday | 7: ENG.1[1,2]v MAT.1[3]v ART.1[]v Group(300,20,Y)[] "
                                        "6@400,50") +
                                        eight;
    // Only four entries exist, so 99 points nowhere: MAT.1 keeps its student but has no values.
    QTest::newRow("values that are not there") << QStringLiteral("V=\"2\"") << QStringLiteral("V=\"99\"")
                                               << QStringLiteral(
                                                      "Monday | 7: ENG.1[1,2]v MAT.1[3] ART.1[]v "
                                                      "Group(300,20,Y)[4,5] 6@400,50") +
                                                      eight;
    // The first entry cannot be read, yet MAT.1 with V="2" still finds its own values: a bad entry
    // keeps its place in the numbering.
    QTest::newRow("values cut short") << QStringLiteral("<C>|ENG|1||||7||12|||||25|||N|N|N|</C>")
                                      << QStringLiteral("<C>|ENG|1||</C>")
                                      << QStringLiteral(
                                             "Monday | 7: ENG.1[1,2] MAT.1[3]v ART.1[]v "
                                             "Group(300,20,Y)[4,5] 6@400,50") +
                                             eight;
    QTest::newRow("loose without a top") << QStringLiteral("<L>6 400 50</L>") << QStringLiteral("<L>6 400</L>")
                                         << QStringLiteral(
                                                "Monday | 7: ENG.1[1,2]v MAT.1[3]v ART.1[]v "
                                                "Group(300,20,Y)[4,5]") +
                                                eight;
    // A name of nothing but spaces counts as no name. The version is left out, and with it the
    // whole summary.
    QTest::newRow("a version without a name")
        << QStringLiteral("Name=\"Monday\"") << QStringLiteral("Name=\" \"") << QString();
    // The position is brought to the limit of -1000000000 instead of being refused, so the group
    // and its students stay.
    QTest::newRow("a position far away") << QStringLiteral("L=\"300\"") << QStringLiteral("L=\"-99999999999999\"")
                                         << QStringLiteral(
                                                "Monday | 7: ENG.1[1,2]v MAT.1[3]v ART.1[]v "
                                                "Group(-1000000000,20,Y)[4,5] 6@400,50") +
                                                eight;
  }
  void damagedElementsStillOpen() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, summary);
    School school;
    Messages shown;
    QVERIFY(V::Save(*school.document, QStringLiteral("Monday"), kMonday, QStringLiteral("kim")).ok);
    QString text = school.Text();
    if (!from.isEmpty()) {
      // Without this check, a row whose text no longer appears in the file would pass or fail on
      // an undamaged document.
      QVERIFY(text.contains(from));
      text.replace(from, to);
    }
    bool ok = false;
    const auto back = Reopened(text, &ok);
    // The document has to open in spite of the damage, although the text still carries the
    // checksum written before the edit.
    QVERIFY(ok);
    QCOMPARE(Summary(*back), summary);
    QCOMPARE(back->pSchoolName, QStringLiteral("Lakeside"));
  }

  // Names that differ only in case are the same name, and the one that comes first in the file
  // stays. ENG.1 with students 1 and 2 shows that it is Monday's; in the second version it held
  // student 2 alone.
  void aSecondVersionOfTheSameNameIsLeftOut() {
    School school;
    Messages shown;
    SaveTwoVersions(school);
    QString text = school.Text();
    text.replace(QStringLiteral("Name=\"Tue &quot;2&quot; &amp; more\""), QStringLiteral("Name=\"MONDAY\""));
    const auto back = Reopened(text);
    QCOMPARE(back->pVersions->Count(), qint64(1));
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    QCOMPARE(back->pVersions->Items()[0]->pages[0].sections[0].students, (std::vector<qint64>{1, 2}));
  }
};

QVL_TEST_CLASS(VersionFileTest)
#include "tst_VersionFile.moc"
