// The Mac OS Roman table, checked against ICU's "macintosh" codec.

#include "MacRoman.h"
#include "TestRunner.h"

#include <QStringDecoder>
#include <QTest>

#include <string>

class MacRomanTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void highBytesMatchIcu() {
    QStringDecoder icu("macintosh");
    if (!icu.isValid()) QSKIP("This Qt has no ICU \"macintosh\" codec to compare with");
    for (int b = 0x80; b <= 0xFF; ++b) {
      const QByteArray byte(1, char(b));
      QStringDecoder decoder("macintosh");
      const QString expected = decoder.decode(byte);
      QCOMPARE(MacRoman::ToUnicode(byte), expected);
    }
  }

  void roundTripsEveryByte() {
    QByteArray all;
    for (int b = 1; b <= 0xFF; ++b) all.append(char(b));
    bool lossless = false;
    QCOMPARE(MacRoman::FromUnicode(MacRoman::ToUnicode(all), &lossless), all);
    QVERIFY(lossless);
  }

  void unencodableBecomesQuestionMark() {
    bool lossless = true;
    // A Polish l with stroke, a Cyrillic letter and a character outside the BMP.
    const QString text = QStringLiteral("a\u0142b\u0416c") + QString::fromUcs4(U"\U0001F600");
    QCOMPARE(MacRoman::FromUnicode(text, &lossless), QByteArray("a?b?c?"));
    QVERIFY(!lossless);
    QVERIFY(!MacRoman::CanEncode(0x0142));
    QVERIFY(MacRoman::CanEncode(0x20AC));
    QVERIFY(MacRoman::CanEncode(U'A'));
  }

  // The byte-wise conversions the document file uses agree with going
  // through QString, for every byte and every character of the table.
  void byteWiseMatchesQString() {
    QByteArray all;
    for (int b = 0; b <= 0xFF; ++b) all.append(char(b));
    all += "plain ASCII tail";
    const std::string_view raw(all.constData(), size_t(all.size()));
    std::string utf8(MacRoman::Utf8Size(raw), '\0');
    QCOMPARE(size_t(MacRoman::ToUtf8(raw, utf8.data()) - utf8.data()), utf8.size());
    QCOMPARE(QByteArray::fromStdString(utf8), MacRoman::ToUnicode(all).toUtf8());

    QByteArray back(qsizetype(utf8.size()), '\0');
    bool lossless = false;
    const char* end = MacRoman::FromUtf8(utf8, back.data(), &lossless);
    back.truncate(end - back.constData());
    QCOMPARE(back, all);
    QVERIFY(lossless);

    const QString outside = QStringLiteral("a\u0142b") + QString::fromUcs4(U"\U0001F600");
    const QByteArray outsideUtf8 = outside.toUtf8();
    QByteArray bytes(outsideUtf8.size(), '\0');
    end = MacRoman::FromUtf8(std::string_view(outsideUtf8.constData(), size_t(outsideUtf8.size())), bytes.data(),
                             &lossless);
    bytes.truncate(end - bytes.constData());
    QCOMPARE(bytes, MacRoman::FromUnicode(outside));
    QVERIFY(!lossless);
  }

  // Malformed UTF-8 reads as QString::fromUtf8 reads it, one U+FFFD per bad
  // byte, so text written from such bytes does not depend on the path taken.
  void malformedUtf8ReadsAsQStringDoes_data() {
    QTest::addColumn<QByteArray>("utf8");
    QTest::newRow("valid mix") << QByteArray("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z");
    QTest::newRow("stray continuation") << QByteArray(
        "a\x80\xBF"
        "b");
    QTest::newRow("overlong") << QByteArray("\xC0\xAF\xE0\x80\xAF");
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\xBDx");
    QTest::newRow("beyond U+10FFFF") << QByteArray("\xF4\x90\x80\x80");
    QTest::newRow("truncated in the middle") << QByteArray("\xE2\x82x\xF0\x9F\x98");
    QTest::newRow("truncated at the end") << QByteArray("x\xE2\x82");
    QTest::newRow("bad lead bytes") << QByteArray("\xF5\xFF\xFE");
  }
  void malformedUtf8ReadsAsQStringDoes() {
    QFETCH(QByteArray, utf8);
    QList<char32_t> read;
    for (const char *p = utf8.constData(), *end = p + utf8.size(); p < end;) read << MacRoman::NextUtf8(p, end);
    const QList<uint> expected = QString::fromUtf8(utf8).toUcs4();
    QCOMPARE(read.size(), expected.size());
    for (qsizetype i = 0; i < read.size(); ++i) QCOMPARE(uint(read[i]), expected[i]);
  }
};

QVL_TEST_CLASS(MacRomanTest)
#include "tst_MacRoman.moc"
