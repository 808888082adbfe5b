// The Mac OS Roman table, checked against ICU's "macintosh" codec.

#include "MacRoman.h"
#include "TestRunner.h"

#include <QStringDecoder>
#include <QTest>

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
};

QVL_TEST_CLASS(MacRomanTest)
#include "tst_MacRoman.moc"
