// The document file's document-level parts: what is written, in which order,
// how it reads back, and every message of a file that cannot be opened.

#include "TestRunner.h"
#include "qvlDocument.h"
#include "qvlDocumentFileText.h"
#include "zelk_IG_Canvas.h"
#include "zelk_PS.h"

#include <QRegularExpression>
#include <QTest>

namespace {
// The document gets a function that makes its canvases. The plain base canvas is enough, because
// these tests look only at the parts stored at document level.
std::unique_ptr<qvlDocument> NewDocument() {
  return std::make_unique<qvlDocument>([] { return zelk_IG_Canvas::New<zelk_IG_Canvas>(); });
}

// Gives the document-level lists at least one entry each, and picks values that are awkward to
// write: letters outside ASCII, a tab and an empty field name.
std::unique_ptr<qvlDocument> FilledDocument() {
  auto d = NewDocument();
  d->pSchoolName = QStringLiteral("Lakeside Middle \u0141\u00F3d\u017A");
  d->pSchoolID = QStringLiteral("200");
  d->pSchedulingForNextYear = true;
  d->pFileSettings.SetHideSectionDetails(true);
  // The tab does not survive writing; the two names come out joined as GENDERETHNICITY.
  d->pSectionInfoStatsFields = QStringLiteral("GENDER\tETHNICITY");
  // The empty third name is skipped on writing, so three fields become two after a round trip.
  d->pStudentFields = QStringList({"GENDER", "HOMEROOM", ""});
  d->pStudentFieldAliases.Set(QStringLiteral("HOMEROOM"), QStringLiteral("Home \u0416 Room"));
  auto term = std::make_shared<zelk_PS::Term>(2700, QStringLiteral("2027-2028"), QStringLiteral("27-28"), 27,
                                              QDate(2027, 8, 25), QDate(2028, 6, 15));
  // Terms are filed under their ID as text, so this one is found again with "2700" after loading.
  d->pTermsLookupDict.Set(term->ID_String(), term);
  d->pTeachers.push_back(std::make_shared<zelk_PS::TeacherData>(7, QStringLiteral("T7"), QStringLiteral("Smith, Ann"),
                                                                QStringLiteral("Blue")));
  d->pCourses.push_back(
      std::make_shared<zelk_PS::CourseData>(QStringLiteral("12"), QStringLiteral("ENG7"), QStringLiteral("English 7")));
  d->pHouses->AddHouse(std::make_shared<zelk_PS::HouseData>(QStringLiteral("1"), QStringLiteral("Red")));
  d->pTeams->AddTeam(std::make_shared<zelk_PS::TeamData>(QStringLiteral("2"), QStringLiteral("Blue")));
  return d;
}
}  // namespace

// The tests follow a file's life: the text that is written, the same text read back, a text
// altered in between, and texts that are refused. Loading changes the load counts of the document,
// so a loaded document is not expected to write exactly the text it came from.
class DocumentFileTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void writesTheTreeInOrder() {
    const QString text = FilledDocument()->CreateFileContents();
    QVERIFY(
        text.startsWith(QStringLiteral("<QuorvelDoc>\n<qvlVersion>2.0.0</qvlVersion>\n<qvlMinimumVersionRequired>\n"
                                       "<Major>2</Major>\n<Minor>0</Minor>\n<Bug>0</Bug>\n<StageCode>1</StageCode>\n"
                                       "<NonRelease>1</NonRelease>\n</qvlMinimumVersionRequired>\n<qvlDocChecksum>")));
    QStringList order;
    for (const char* tag : {"<LC>", "<SchoolName>", "<SchoolID>", "<SchedulingForNextYear>",
                            "<ExportWillBeForScheduleSide>", "<FileSettings>", "<SectionInfoStatsFields>",
                            "<StudentFields>", "<TermsData>", "<Teachers>", "<Courses>", "<Houses>", "<Teams>"})
      order << QString::fromLatin1(tag);
    // One comparison catches two mistakes. A tag in the wrong place is found before the previous
    // one, and a missing tag gives -1, which is never greater than at. Starting from 0 works
    // because the root element comes first in the text.
    qsizetype at = 0;
    for (const QString& tag : order) {
      const qsizetype next = text.indexOf(tag);
      QVERIFY2(next > at, qPrintable(tag));
      at = next;
    }
    QVERIFY(text.contains(QStringLiteral("<FieldName Alias=\"Home &#1046; Room\">HOMEROOM</FieldName>")));
    QVERIFY(text.contains(QStringLiteral("<SectionInfoStatsFields>GENDERETHNICITY</SectionInfoStatsFields>")));
    QVERIFY(!text.contains(QStringLiteral("<FieldName></FieldName>")));
    // The checksum is checked on the finished text, so anything changed after it was computed
    // would show here.
    QCOMPARE(int(qvlDocumentFileText::CheckChecksum(text)), int(qvlDocumentFileText::ChecksumState::Good));
  }

  void roundTrip() {
    const auto original = FilledDocument();
    // Goes through the bytes of a file and not just the string, so the encoding of the school name
    // is tested too.
    const QByteArray bytes = qvlDocumentFileText::ToFileBytes(original->CreateFileContents());
    auto back = NewDocument();
    const auto result = back->BuildFromFileContents(qvlDocumentFileText::FromFileBytes(bytes));
    QVERIFY(result.ok);
    // An empty message means the checksum matched; a mismatch would still give ok, as
    // editedFileStillOpens shows.
    QCOMPARE(result.checksumMessage, QString());
    QCOMPARE(back->pSchoolName, original->pSchoolName);
    QCOMPARE(back->pSchoolID, QStringLiteral("200"));
    QVERIFY(back->pSchedulingForNextYear);
    // Left unset in the original, so this makes sure a false flag does not come back as true.
    QVERIFY(!back->pExportWillBeForScheduleSide);
    QVERIFY(back->pFileSettings.HideSectionDetails());
    QCOMPARE(back->pStudentFields, QStringList({"GENDER", "HOMEROOM"}));
    // Stored as HOMEROOM and asked for in small letters: the lookup of aliases ignores letter
    // case.
    QCOMPARE(back->pStudentFieldAliases.Value(QStringLiteral("homeroom")), QStringLiteral("Home \u0416 Room"));
    QCOMPARE(back->pTermsLookupDict.Count(), 1);
    QCOMPARE(back->pTermsLookupDict.Value(QStringLiteral("2700"))->LastDay(), std::optional<QDate>(QDate(2028, 6, 15)));
    QCOMPARE(back->pTeachers.size(), size_t(1));
    QCOMPARE(back->pTeachers[0]->LastFirst(), QStringLiteral("Smith, Ann"));
    QCOMPARE(back->pCourses[0]->CourseNumber(), QStringLiteral("ENG7"));
    QCOMPARE(back->pHouses->CountHouses(), 1);
    QCOMPARE(back->pTeams->CountTeams(), 1);
    // The original was written with a total of 0, and opening it counts as one load.
    QCOMPARE(back->pLoadCountTotal, quint64(1));
    // Saved again, only the load counts (and so the checksum) differ.
    QString again = back->CreateFileContents(), first = original->CreateFileContents();
    // Removes both elements with their contents; [^<]* stops at the next tag, so nothing beyond
    // them is lost.
    const auto withoutCounts = [](QString t) {
      t.replace(QRegularExpression(QStringLiteral("<LC>[^<]*</LC>")), QString());
      t.replace(QRegularExpression(QStringLiteral("<qvlDocChecksum>[^<]*</qvlDocChecksum>")), QString());
      return t;
    };
    QCOMPARE(withoutCounts(again), withoutCounts(first));
  }

  void loadCounts() {
    auto original = NewDocument();
    // The three counts differ, so a mix-up of the fields would be noticed. They are written in the
    // order bad, empty, total, as "2,1,5".
    original->pLoadCountBad = 2;
    original->pLoadCountEmpty = 1;
    original->pLoadCountTotal = 5;
    QString text = original->CreateFileContents();
    // Checksum removed: opens silently and counts an empty-checksum load.
    text.replace(QRegularExpression(QStringLiteral("<qvlDocChecksum>[^<]*</qvlDocChecksum>")),
                 qvlDocumentFileText::kEmptyChecksumElement);
    auto back = NewDocument();
    QVERIFY(back->BuildFromFileContents(text).ok);
    // The load adds to the stored counts: bad stays 2, empty goes from 1 to 2 and total from 5 to
    // 6.
    QCOMPARE(back->pLoadCountBad, quint64(2));
    QCOMPARE(back->pLoadCountEmpty, quint64(2));
    QCOMPARE(back->pLoadCountTotal, quint64(6));
    // Two fields: only this load's counts, and a total of 0.
    text.replace(QStringLiteral("<LC>2,1,5</LC>"), QStringLiteral("<LC>2,1</LC>"));
    // The checksum element is still the empty one, so changing the counts in the text raises no
    // checksum problem. The stored values are dropped: empty is 1 and not 1 + 1 = 2, and total is
    // 0 and not 5 + 1 = 6.
    auto odd = NewDocument();
    QVERIFY(odd->BuildFromFileContents(text).ok);
    QCOMPARE(odd->pLoadCountEmpty, quint64(1));
    QCOMPARE(odd->pLoadCountTotal, quint64(0));
  }

  void editedFileStillOpens() {
    QString text = FilledDocument()->CreateFileContents();
    // One letter is exchanged for another, so the length stays the same and only a checksum over
    // the content can notice it.
    text.replace(QStringLiteral("Lakeside"), QStringLiteral("Lakesidf"));
    auto back = NewDocument();
    const auto result = back->BuildFromFileContents(text);
    // A wrong checksum is a warning, not a refusal: the document is loaded, the message is handed
    // back and the bad count goes from 0 to 1.
    QVERIFY(result.ok);
    QCOMPARE(result.checksumMessage, qvlDocumentFileText::ChecksumProblemMessage());
    QCOMPARE(back->pLoadCountBad, quint64(1));
  }

  void refusals_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    const QString format = qvlDocumentFileText::FormatProblemMessage();
    // This text is well-formed XML, and only its root element is wrong, so it gets a message of
    // its own instead of the one about the format.
    QTest::newRow("not a document") << "<Other><x/></Other>" << qvlDocumentFileText::NotADocumentMessage();
    // The message names just major, minor and bug, 3.1.0; the stage code and the release mark are
    // left out of it.
    QTest::newRow("newer version")
        << "<QuorvelDoc><qvlMinimumVersionRequired><Major>3</Major><Minor>1</Minor><Bug>0</Bug><StageCode>3</StageCode>"
           "<NonRelease>0</NonRelease></qvlMinimumVersionRequired></QuorvelDoc>"
        << "The document you are trying to open needs a newer version of Quorvel. (At least: 3.1.0)";
    // Text that cannot be parsed, no text at all and a single unreadable value share one message.
    QTest::newRow("not XML") << "<QuorvelDoc><SchoolName>x</QuorvelDoc" << format;
    QTest::newRow("empty") << "" << format;
    // The XML is sound here, but "soon" is not a date. One bad value refuses the whole document
    // instead of loading it without the term.
    QTest::newRow("unreadable term") << "<QuorvelDoc><TermsData><Term><TermID>1</TermID><FirstDay>soon</FirstDay>"
                                        "</Term></TermsData></QuorvelDoc>"
                                     << format;
  }
  void refusals() {
    QFETCH(QString, text);
    QFETCH(QString, message);
    auto d = NewDocument();
    const auto result = d->BuildFromFileContents(text);
    QVERIFY(!result.ok);
    QCOMPARE(result.message, message);
  }
};

QVL_TEST_CLASS(DocumentFileTest)
#include "tst_DocumentFile.moc"
