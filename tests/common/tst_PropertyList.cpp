// The property-list tree, its writer and its reader: Apple's layout to the
// byte, exact 64-bit integers, UTC dates, Base64 data, loops, and damaged or
// hostile input that must give an empty tree rather than a crash.

#include "TestRunner.h"
#include "zelk_PropertyList.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QUrl>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Fifty bytes are just enough to need a second Base64 line: 45 bytes fill the first 60 characters,
// and the other five become the eight characters LS4vMDE=, padding included. The run starts at 0,
// so code that treats the data as a zero-terminated string loses all of it.
QByteArray Bytes0To49() {
  QByteArray b;
  for (int i = 0; i < 50; ++i) b.append(char(i));
  return b;
}

// Builds the tree that kSampleText spells out. The two must change together: the entries are
// written in the order they are added here, and the writer's test compares the whole text. The
// eight entries cover each kind of value once at the top level, plus nesting and the two empty
// containers.
zelk_PropertyList SampleList() {
  zelk_PropertyList list;
  list.Add(QStringLiteral("Name"), QStringLiteral("Quorvel & <Co> \u00e9"));
  list.Add(QStringLiteral("Count"), -42);
  list.Add(QStringLiteral("Ratio"), 0.1);
  list.Add(QStringLiteral("On"), true);
  list.Add(QStringLiteral("When"), QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9), Qt::UTC));
  // The false says that the bytes are not yet Base64, so the property encodes them itself.
  list.Add(QStringLiteral("Blob"), std::make_shared<zelk_DataProperty>(Bytes0To49(), false));
  auto items = std::make_shared<zelk_ArrayProperty>();
  // An empty string inside an array has to survive as a string element, since dropping it would
  // move the items behind it to other positions.
  items->Append(QString());
  items->Append(1);
  auto inner = std::make_shared<zelk_DictProperty>();
  inner->Add(QStringLiteral("k"), false);
  items->Append(inner);
  items->Append(std::make_shared<zelk_ArrayProperty>());
  list.Add(QStringLiteral("List"), items);
  list.Add(QStringLiteral("Empty"), std::make_shared<zelk_DictProperty>());
  return list;
}

// The expected text, character for character. Entries of the root dict are indented by one tab
// because the dict itself stands at the margin inside plist. Empty containers are written as a
// single tag, while the empty string gets an opening and a closing one. Other tests cut this text
// short to get damaged input.
const QString kSampleText = QString::fromUtf16(
    u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    u"<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
    u"\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    u"<plist version=\"1.0\">\n"
    u"<dict>\n"
    u"\t<key>Name</key>\n"
    u"\t<string>Quorvel &amp; &lt;Co&gt; \u00e9</string>\n"
    u"\t<key>Count</key>\n"
    u"\t<integer>-42</integer>\n"
    u"\t<key>Ratio</key>\n"
    u"\t<real>0.1</real>\n"
    u"\t<key>On</key>\n"
    u"\t<true/>\n"
    u"\t<key>When</key>\n"
    u"\t<date>2024-03-05T14:07:09Z</date>\n"
    u"\t<key>Blob</key>\n"
    u"\t<data>\n"
    u"\t\tAAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8gISIjJCUmJygpKiss\n"
    u"\t\tLS4vMDE=\n"
    u"\t</data>\n"
    u"\t<key>List</key>\n"
    u"\t<array>\n"
    u"\t\t<string></string>\n"
    u"\t\t<integer>1</integer>\n"
    u"\t\t<dict>\n"
    u"\t\t\t<key>k</key>\n"
    u"\t\t\t<false/>\n"
    u"\t\t</dict>\n"
    u"\t\t<array/>\n"
    u"\t</array>\n"
    u"\t<key>Empty</key>\n"
    u"\t<dict/>\n"
    u"</dict>\n"
    u"</plist>\n");

// Wraps a body in a plist element without a DOCTYPE, so tests that use it also show that the
// reader does not insist on one. The body goes in as it is: callers escape it themselves, and may
// pass something that is not a dict or not well formed.
QString Plist(const QString& body) {
  return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">") + body +
         QStringLiteral("</plist>");
}

}  // namespace

// Tests of the tree in three directions: built in code and written, read from text, and written
// then read again. Qt Test runs each private slot on its own, and a slot whose name ends in _data
// fills the rows for the slot of the same name without that ending, so such a pair must be renamed
// together. The slots share no members; what they have in common are the constant sample and the
// helpers above.
class PropertyListTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void writesApplesLayout() { QCOMPARE(SampleList().GetXMLString(), kSampleText); }

  // Reads the sample and checks each value by its own type, then writes the tree again. The second
  // half matters because a value may read correctly and still have lost its place or its kind.
  void readsBackWhatItWrote() {
    const zelk_PropertyList back(kSampleText);
    QCOMPARE(back.Count(), 8);
    QCOMPARE(back.GetKey(0), QStringLiteral("Name"));
    QCOMPARE(back.GetItemAsString(QStringLiteral("Name")), QStringLiteral("Quorvel & <Co> \u00e9"));
    // Going through zelk_PropertyAs checks the kind as well as the value, because the cast gives
    // null for a property of another kind, as the check on the last array item below shows.
    QCOMPARE(zelk_PropertyAs<zelk_IntegerProperty>(back.GetItem(QStringLiteral("Count")))->GetValue(), -42);
    QCOMPARE(zelk_PropertyAs<zelk_RealProperty>(back.GetItem(QStringLiteral("Ratio")))->GetValue(), 0.1);
    QCOMPARE(zelk_PropertyAs<zelk_BooleanProperty>(back.GetItem(QStringLiteral("On")))->GetValue(), true);
    QCOMPARE(zelk_PropertyAs<zelk_DateProperty>(back.GetItem(QStringLiteral("When")))->GetValue(),
             QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9), Qt::UTC));
    QCOMPARE(zelk_PropertyAs<zelk_DataProperty>(back.GetItem(QStringLiteral("Blob")))->GetDecodedValue(), Bytes0To49());
    auto items = zelk_PropertyAs<zelk_ArrayProperty>(back.GetItem(QStringLiteral("List")));
    // A failed QVERIFY leaves the test function, so the lines below can use the pointer without
    // testing it again.
    QVERIFY(items);
    QCOMPARE(items->Count(), 4);
    // The type is checked besides the text because an empty text alone would not tell an empty
    // string from some other property without content.
    QCOMPARE(items->GetItem(0)->GetTypeAsString(), QStringLiteral("string"));
    QCOMPARE(items->GetItem(0)->GetValueAsString(), QString());
    QCOMPARE(zelk_PropertyAs<zelk_DictProperty>(items->GetItem(2))->GetItemAsString(QStringLiteral("k")),
             QStringLiteral("false"));
    QCOMPARE(zelk_PropertyAs<zelk_ArrayProperty>(items->GetItem(3))->Count(), 0);
    QVERIFY(!zelk_PropertyAs<zelk_StringProperty>(items->GetItem(3)));  // not a string: no cast
    // And the same bytes out again.
    QCOMPARE(back.GetXMLString(), kSampleText);
    QCOMPARE(zelk_PropertyList::FromXMLBytes(kSampleText.toUtf8()).GetXMLString(), kSampleText);
    // A byte-order-marked UTF-16 file reads the same.
    QByteArray utf16("\xFF\xFE", 2);
    // The size counts 16-bit units, hence the factor of two. The units are copied in the machine's
    // own byte order, which agrees with the FF FE mark on a little-endian machine. The XML
    // declaration inside still says UTF-8, so the mark has to win over it.
    utf16.append(reinterpret_cast<const char*>(kSampleText.utf16()), kSampleText.size() * 2);
    QCOMPARE(zelk_PropertyList::FromXMLBytes(utf16).GetXMLString(), kSampleText);
  }

  // Checks the written text and the value read back separately, so that a rounding in the writer
  // cannot be hidden by the reader. Through a double, 9007199254740993 would come back as
  // 9007199254740992, and the largest qint64 would round up to 2^63, which no longer fits.
  void integersNeverPassThroughADouble() {
    // 2^53 + 1 is the first integer a double cannot hold.
    const qint64 cases[] = {std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min(),
                            (qint64(1) << 53) + 1, -((qint64(1) << 53) + 1), 0};
    for (qint64 v : cases) {
      zelk_PropertyList list;
      list.Add(QStringLiteral("v"), v);
      const QString text = list.GetXMLString();
      QVERIFY(text.contains(QStringLiteral("<integer>%1</integer>").arg(v)));
      QCOMPARE(zelk_PropertyAs<zelk_IntegerProperty>(zelk_PropertyList(text).GetItem(QStringLiteral("v")))->GetValue(),
               v);
    }
  }

  // The number is taken from the front of the text: blanks and a sign may come first, and reading
  // stops at the first character that does not belong, so 12abc gives 12 and 3.9 gives 3. Text
  // without a number gives 0. Both rows outside the range give the lowest qint64, the positive one
  // too, so the sign of the result says nothing about the sign of the text there.
  void textToInteger_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("value");
    QTest::newRow("plain") << "14" << qint64(14);
    QTest::newRow("blanks and sign") << "  -7 " << qint64(-7);
    QTest::newRow("plus") << "+9007199254740993" << qint64(9007199254740993);
    QTest::newRow("trailing text") << "12abc" << qint64(12);
    QTest::newRow("fraction dropped") << "3.9" << qint64(3);
    QTest::newRow("hexadecimal") << "0x1F" << qint64(31);
    QTest::newRow("not a number") << "abc" << qint64(0);
    QTest::newRow("empty") << "" << qint64(0);
    QTest::newRow("max") << "9223372036854775807" << std::numeric_limits<qint64>::max();
    QTest::newRow("min") << "-9223372036854775808" << std::numeric_limits<qint64>::min();
    QTest::newRow("just over max") << "9223372036854775808" << std::numeric_limits<qint64>::min();
    QTest::newRow("far over") << "-99999999999999999999999" << std::numeric_limits<qint64>::min();
  }
  void textToInteger() {
    QFETCH(QString, text);
    QFETCH(qint64, value);
    QCOMPARE(zelk_PropertyCore::TextToInteger(text), value);
  }

  // Each value goes through the written text and back. The cases include a negative zero, the
  // negative number closest to zero and both infinities, which a plain decimal format with a fixed
  // number of digits would lose.
  void realsKeepEveryBit() {
    const double cases[] = {0.1,
                            1.0 / 3,
                            1e300,
                            -5e-324,
                            123456789.125,
                            -0.0,
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity()};
    for (double v : cases) {
      zelk_PropertyList list;
      list.Add(QStringLiteral("v"), v);
      const double back =
          zelk_PropertyAs<zelk_RealProperty>(zelk_PropertyList(list.GetXMLString()).GetItem(QStringLiteral("v")))
              ->GetValue();
      // Compares the bytes because QCOMPARE allows doubles a small difference, and because -0.0 ==
      // 0.0 would let a lost sign pass.
      QCOMPARE(std::memcmp(&back, &v, sizeof v), 0);
    }
    QCOMPARE(zelk_PropertyCore::RealToText(std::numeric_limits<double>::infinity()), QStringLiteral("+infinity"));
    // NaN equals nothing, itself included, so it cannot join the cases above and is tested with
    // isnan.
    QVERIFY(std::isnan(zelk_PropertyCore::TextToReal(QStringLiteral("nan"))));
    QCOMPARE(zelk_PropertyCore::TextToReal(QStringLiteral("-inf")), -std::numeric_limits<double>::infinity());
    QCOMPARE(zelk_PropertyCore::TextToReal(QStringLiteral(" 2.5e3 ")), 2500.0);
    // As with integers, reading stops at the first character that is not part of the number.
    QCOMPARE(zelk_PropertyCore::TextToReal(QStringLiteral("1.5kg")), 1.5);
    QCOMPARE(zelk_PropertyCore::TextToReal(QStringLiteral("1,5")), 1.0);  // never the user's locale
    QCOMPARE(zelk_PropertyCore::TextToReal(QStringLiteral("heavy")), 0.0);
  }

  void datesAreWrittenInUTC() {
    // 09:30 at UTC+05:00 is 04:30 UTC.
    const QDateTime local(QDate(2023, 12, 31), QTime(9, 30, 15, 999), QTimeZone(5 * 3600));
    zelk_DateProperty date(local);
    // The 999 milliseconds are cut off and not rounded; rounding would have given 16 seconds.
    QCOMPARE(date.GetValueAsString(), QStringLiteral("2023-12-31T04:30:15Z"));
    // The stored value is already in UTC, so converting is not left to the moment of writing.
    QCOMPARE(date.GetValue().timeSpec(), Qt::UTC);
    zelk_PropertyList list;
    list.Add(QStringLiteral("d"), local);
    QVERIFY(list.GetXMLString().contains(QStringLiteral("<date>2023-12-31T04:30:15Z</date>")));
  }

  // The second column is the text written back, and an empty one marks a date that must be
  // refused. Missing parts take their lowest value: 2024-02Z becomes the first of February at
  // midnight. Year 0099 must stay 99 and not turn into 1999. February 29 is accepted in 2024, a
  // leap year, and refused in 2023.
  void dateTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("written");
    QTest::newRow("plist form") << "2024-02-29T23:59:58Z"
                                << "2024-02-29T23:59:58Z";
    QTest::newRow("blank form") << "2024-02-29 23:59:58"
                                << "2024-02-29T23:59:58Z";
    QTest::newRow("no seconds") << "2024-02-29T23:59Z"
                                << "2024-02-29T23:59:00Z";
    QTest::newRow("date only") << "2024-02-29"
                               << "2024-02-29T00:00:00Z";
    QTest::newRow("plistlib short") << "2024-02Z"
                                    << "2024-02-01T00:00:00Z";
    QTest::newRow("early year") << "0099-01-02T03:04:05Z"
                                << "0099-01-02T03:04:05Z";
    QTest::newRow("no such day") << "2023-02-29T00:00:00Z"
                                 << "";
    QTest::newRow("no such hour") << "2023-02-28T24:00:00Z"
                                  << "";
    QTest::newRow("garbage") << "yesterday"
                             << "";
  }
  // Runs each text through the constructor and through a file, which have to agree on what counts
  // as a date.
  void dateTexts() {
    QFETCH(QString, text);
    QFETCH(QString, written);
    QCOMPARE(zelk_DateProperty(text).GetValueAsString(), written);
    // In a file, a date that does not parse adds nothing; one that does is read as UTC.
    const zelk_PropertyList list(
        Plist(QStringLiteral("<dict><key>d</key><date>%1</date><key>n</key><integer>1</integer></dict>").arg(text)));
    QCOMPARE(list.HasKey(QStringLiteral("d")), !written.isEmpty());
    // One comparison serves both outcomes, because a missing key reads as an empty string, just
    // what the column holds for a refused date.
    QCOMPARE(list.GetItemAsString(QStringLiteral("d")), written);
    // The entry after the date must still pair up, so a refused date takes its key with it and
    // does not shift the pairs that follow.
    QCOMPARE(list.GetItemAsString(QStringLiteral("n")), QStringLiteral("1"));
  }

  // The writer has to drop the key together with the value. A key left standing alone would break
  // the alternation of keys and values that a dict consists of.
  void dateWithoutAValueIsLeftOut() {
    zelk_PropertyList list;
    list.Add(QStringLiteral("bad"), std::make_shared<zelk_DateProperty>(QStringLiteral("never")));
    list.Add(QStringLiteral("good"), 1);
    const QString text = list.GetXMLString();
    QVERIFY(!text.contains(QStringLiteral("bad")));
    QVERIFY(!text.contains(QStringLiteral("<date>")));
    QCOMPARE(zelk_PropertyList(text).Count(), 1);
  }

  void dataIsBase64InSixtyCharacterLines() {
    // Given unencoded, the bytes are stored encoded.
    const QByteArray raw(100, 'x');
    zelk_DataProperty data(raw, false);
    // The member pData holds the Base64 form, whichever form the constructor was given;
    // GetDecodedValue turns it back into bytes.
    QCOMPARE(data.pData, raw.toBase64());
    QCOMPARE(data.GetDecodedValue(), raw);
    QCOMPARE(data.GetDecodedValueAsString(), QString::fromLatin1(raw));
    // Given encoded, its white space goes.
    zelk_DataProperty encoded(QByteArray("  eHh4\n\teHh4\r\n"), true);
    QCOMPARE(encoded.pData, QByteArray("eHh4eHh4"));
    QCOMPARE(encoded.GetDecodedValue(), QByteArray("xxxxxx"));
    // 136 Base64 characters: 60 + 60 + 16, each line one tab deeper than <data>.
    auto nested = std::make_shared<zelk_ArrayProperty>();
    nested->Append(std::make_shared<zelk_DataProperty>(raw, false));
    zelk_PropertyList list;
    list.Add(QStringLiteral("d"), nested);
    const QString b64 = QString::fromLatin1(raw.toBase64());
    // The array stands one tab deep as a value of the root dict, the data element two, and so its
    // lines three. That tells a depth that follows the nesting from a fixed indent, which the
    // sample alone, with its data at the top level, would not.
    const QString expected =
        QStringLiteral("\t<array>\n\t\t<data>\n\t\t\t%1\n\t\t\t%2\n\t\t\t%3\n\t\t</data>\n\t</array>\n")
            .arg(b64.mid(0, 60), b64.mid(60, 60), b64.mid(120));
    QVERIFY2(list.GetXMLString().contains(expected), qPrintable(list.GetXMLString()));
    // Empty data is an empty element.
    zelk_PropertyList empty;
    empty.Add(QStringLiteral("e"), std::make_shared<zelk_DataProperty>());
    // Without content there are no inner line breaks either, so the closing tag follows on the
    // same line.
    QVERIFY(empty.GetXMLString().contains(QStringLiteral("\t<data></data>\n")));
  }

  // Builds a dict that holds itself and puts it twice into one array. The writer must tell an
  // ancestor met again, which would never end, from a sibling met again, which is just written
  // twice.
  void loopsAreWrittenOnceWithAComment() {
    zelk_PropertyList list;
    auto self = std::make_shared<zelk_DictProperty>();
    self->Add(QStringLiteral("name"), QStringLiteral("loop"));
    self->Add(QStringLiteral("me"), self);
    auto arr = std::make_shared<zelk_ArrayProperty>();
    arr->Append(self);
    arr->Append(self);  // twice side by side is no loop: both are written
    list.Add(QStringLiteral("a"), arr);
    // Contains looks through nested containers and must itself come to an end on a loop. A dict
    // counts as containing itself only because it can be reached from its own entries.
    QVERIFY(self->Contains(self));
    QVERIFY(list.Contains(self));
    QVERIFY(arr->Contains(self));
    QVERIFY(!self->Contains(arr));
    const QString text = list.GetXMLString();
    const QString comment = QStringLiteral("<!--ERROR: A loop was detected and avoided in the plist structure!-->");
    // One comment for each of the two copies: the array writes the dict twice, and within each
    // copy the entry me leads back to the dict being written.
    QCOMPARE(text.count(comment), 2);
    QCOMPARE(text.count(QStringLiteral("<string>loop</string>")), 2);
    // The comment takes the place and indent of the value. Its key stays, so the written dict has
    // a key without a value, which the reader then has to pass over.
    QVERIFY(text.contains(QStringLiteral("\t\t\t<key>me</key>\n\t\t\t") + comment + QStringLiteral("\n\t\t</dict>")));
    // Reading it back: the key whose value was the comment adds nothing.
    const zelk_PropertyList back(text);
    auto backArr = zelk_PropertyAs<zelk_ArrayProperty>(back.GetItem(QStringLiteral("a")));
    QCOMPARE(backArr->Count(), 2);
    QCOMPARE(zelk_PropertyAs<zelk_DictProperty>(backArr->GetItem(0))->Count(), 1);
    self->Remove(QStringLiteral("me"));  // break the cycle so nothing leaks
  }

  // Keys are matched without regard to case. Positions outside the range are harmless in each of
  // the calls tried here: a read gives null, an insertion moves to the nearest end, and a removal
  // does nothing.
  void containersByIndexAndKey() {
    zelk_DictProperty dict;
    dict.Add(QStringLiteral("Colors"), "red");
    dict.Add(QStringLiteral("Size"), 12);
    dict.Add(QStringLiteral("colors"), "blue");  // the same key: place and spelling kept
    QCOMPARE(dict.Count(), 2);
    QCOMPARE(dict.GetKey(0), QStringLiteral("Colors"));
    QCOMPARE(dict.GetItemAsString(0), QStringLiteral("blue"));
    // In C++ a string literal converts to bool more readily than to QString, so without an
    // overload of its own "blue" could end up as a boolean. The type check guards against that.
    QCOMPARE(dict.GetItem(QStringLiteral("COLORS"))->GetTypeAsString(), QStringLiteral("string"));
    QVERIFY(!dict.GetItem(5));
    QCOMPARE(dict.GetItemAsString(QStringLiteral("missing")), QString());
    // A null property is not stored, so a key that is present has a value behind it.
    dict.Set(QStringLiteral("null"), nullptr);
    QVERIFY(!dict.HasKey(QStringLiteral("null")));
    dict.Remove(QStringLiteral("colors"));
    // Removal closes the gap, and Size moves from position 1 to 0.
    QCOMPARE(dict.GetKey(0), QStringLiteral("Size"));

    zelk_ArrayProperty arr;
    arr.Append(1);
    arr.Append(3);
    // Step by step: 1 3 becomes 1 2 3, then 0 1 2 3 with the clamped front insertion, then 0 1 2 3
    // 4.5 with the one at the end.
    arr.Insert(1, 2);
    arr.Insert(-5, 0);    // clamped to the front
    arr.Insert(99, 4.5);  // and to the end
    QStringList texts;
    for (qsizetype i = 0; i < arr.Count(); ++i) texts << arr.GetItem(i)->GetValueAsString();
    QCOMPARE(texts, QStringList({"0", "1", "2", "3", "4.5"}));
    arr.Remove(99);
    arr.Remove(0);
    // Only the removal at 0 took effect, so five items become four.
    QCOMPARE(arr.Count(), 4);
    QVERIFY(!arr.GetItem(-1));
    // Blanks inside the text go as well, unlike with trimming.
    QCOMPARE(zelk_PropertyCore::RemoveWhiteSpace(QStringLiteral(" a\tb\r\nc ")), QStringLiteral("abc"));
  }

  void readingTolerance() {
    // Keys and values pair in order; what does not pair adds nothing.
    const zelk_PropertyList list(
        Plist(QStringLiteral("<dict><integer>1</integer>"                      // a value without a key
                             "<key>lost</key><key>s</key><string> </string>"   // a key overtaken by the next
                             "<key>odd</key><banana>1</banana>"                // an unknown kind
                             "<key>c</key><string>a<![CDATA[<b>]]>c</string>"  // CDATA joins its neighbours
                             "<key>t</key><true></true>"
                             "<key>r</key><real>2</real>"
                             "<key>arr</key><array><nope/><integer>5</integer></array>"
                             "</dict><dict><key>second</key><true/></dict>")));  // only the first dict counts
    // The five are s, c, t, r and arr. The leading integer has no key, lost is overtaken by s, odd
    // has a value of no known kind, and second belongs to the other dict.
    QCOMPARE(list.Count(), 5);
    QCOMPARE(list.GetItemAsString(QStringLiteral("s")), QStringLiteral(" "));  // a lone blank is kept
    QCOMPARE(list.GetItemAsString(QStringLiteral("c")), QStringLiteral("a<b>c"));
    QCOMPARE(list.GetItemAsString(QStringLiteral("t")), QStringLiteral("true"));
    // A real that happens to be whole must not turn into an integer.
    QCOMPARE(list.GetItem(QStringLiteral("r"))->GetTypeAsString(), QStringLiteral("real"));
    // The unknown element in the array is skipped and leaves no empty place, so the integer is its
    // only item.
    QCOMPARE(zelk_PropertyAs<zelk_ArrayProperty>(list.GetItem(QStringLiteral("arr")))->Count(), 1);
    QVERIFY(!list.HasKey(QStringLiteral("odd")));
    QVERIFY(!list.HasKey(QStringLiteral("second")));
  }

  // Each row must give no entries at all, even where complete pairs come before the damage: the
  // first half of the sample holds several good keys, and none may be kept. The dict also has to
  // be a direct child of plist, so one inside an array is not taken as the root.
  void damagedTextGivesAnEmptyRoot_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("not XML") << "Colors = red";
    QTest::newRow("truncated") << kSampleText.left(kSampleText.size() / 2);
    QTest::newRow("no plist") << "<dict><key>a</key><true/></dict>";
    QTest::newRow("plist without dict") << Plist("<array><true/></array>");
    QTest::newRow("dict not a child") << Plist("<array><dict><key>a</key><true/></dict></array>");
    QTest::newRow("mismatched tags") << Plist("<dict><key>a</key><string>x</integer></dict>");
  }
  void damagedTextGivesAnEmptyRoot() {
    QFETCH(QString, text);
    const zelk_PropertyList list(text);
    // Even after a failed read the root exists, so callers can count or add without testing for
    // null first.
    QVERIFY(list.pRoot);
    QCOMPARE(list.Count(), 0);
    QCOMPARE(zelk_PropertyList::FromXMLBytes(text.toUtf8()).Count(), 0);
  }

  void everyTruncationReadsWithoutHarm() {
    // Cut anywhere, the file must read to something or nothing, never crash.
    const QByteArray bytes = kSampleText.toUtf8();
    for (qsizetype n = 0; n < bytes.size(); ++n) {
      const zelk_PropertyList list = zelk_PropertyList::FromXMLBytes(bytes.left(n));
      // Eight is the upper limit and not zero, because the last cut removes only the final line
      // break and leaves a complete document.
      QVERIFY(list.Count() <= 8);
    }
  }

  // Sets up real files that a resolving parser would find: a text with a marker word, and a DTD
  // that declares an entity for it. The document refers to the text directly, through an entity
  // built from three references, and through the external DTD. The marker must then appear neither
  // in the written text nor in a value.
  void neverFetchesOrResolvesADTD() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile secret(dir.filePath(QStringLiteral("secret.txt")));
    QVERIFY(secret.open(QIODevice::WriteOnly));
    secret.write("TOP-SECRET");
    secret.close();
    QFile dtd(dir.filePath(QStringLiteral("evil.dtd")));
    QVERIFY(dtd.open(QIODevice::WriteOnly));
    dtd.write("<!ENTITY ext SYSTEM \"secret.txt\">");
    dtd.close();
    const QString url = QUrl::fromLocalFile(dir.path()).toString();
    const QString text =
        QStringLiteral(
            "<?xml version=\"1.0\"?>\n"
            "<!DOCTYPE plist SYSTEM \"%1/evil.dtd\" [\n"
            "  <!ENTITY xxe SYSTEM \"%1/secret.txt\">\n"
            "  <!ENTITY big \"&xxe;&xxe;&xxe;\">\n"
            "]>\n"
            "<plist version=\"1.0\"><dict><key>a</key><string>&xxe;</string>"
            "<key>b</key><string>&big;&ext;</string><key>c</key><string>&amp;&#65;</string></dict></plist>")
            .arg(url);
    const zelk_PropertyList list(text);
    const QString written = list.GetXMLString();
    QVERIFY(!written.contains(QStringLiteral("TOP-SECRET")));
    for (qsizetype i = 0; i < list.Count(); ++i) QVERIFY(!list.GetItemAsString(i).contains(QStringLiteral("SECRET")));
    // XML's own references still work.
    QCOMPARE(list.GetItemAsString(QStringLiteral("c")), QStringLiteral("&A"));
  }

  void deepNestingIsBounded() {
    // Far deeper than any real file: read without exhausting the stack, and
    // the part beyond the limit is left out.
    const int depth = 20000;
    QString text = QStringLiteral("<plist><dict><key>deep</key>");
    for (int i = 0; i < depth; ++i) text += QStringLiteral("<array>");
    for (int i = 0; i < depth; ++i) text += QStringLiteral("</array>");
    text += QStringLiteral("<key>after</key><true/></dict></plist>");
    const zelk_PropertyList list(text);
    // The entry behind the nested arrays is found, so the reader skips what lies too deep and
    // still matches up the closing tags.
    QCOMPARE(list.GetItemAsString(QStringLiteral("after")), QStringLiteral("true"));
    int levels = 0;
    // Walks down by first items. The innermost array kept is empty, its item 0 is null, the cast
    // of null is null, and the loop ends.
    for (auto p = zelk_PropertyAs<zelk_ArrayProperty>(list.GetItem(QStringLiteral("deep"))); p;
         p = zelk_PropertyAs<zelk_ArrayProperty>(p->GetItem(0)))
      ++levels;
    // The root dict around the arrays takes one level of the limit, which leaves one fewer for
    // them.
    QCOMPARE(levels, zelk_PropertyCore::kMaxReadDepth - 1);
  }

  // Control characters such as U+0001 have no form in XML 1.0 and are dropped, in keys as well as
  // in values; the two blanks around U+0002 both remain. A carriage return is harder: an XML
  // parser turns a literal CR or CR LF into LF, so it survives only if the writer puts it out as a
  // character reference.
  void stringsLoseOnlyWhatXMLCannotCarry() {
    zelk_PropertyList list;
    list.Add(QStringLiteral("k\x01"), QStringLiteral("tab\there\nline \x02 \U0001F600 \"q\" 'a' cr\r crlf\r\n"));
    const zelk_PropertyList back(list.GetXMLString());
    QCOMPARE(back.GetKey(0), QStringLiteral("k"));
    QCOMPARE(back.GetItemAsString(0), QStringLiteral("tab\there\nline  \U0001F600 \"q\" 'a' cr\r crlf\r\n"));
  }
};

QVL_TEST_CLASS(PropertyListTest)
#include "tst_PropertyList.moc"
