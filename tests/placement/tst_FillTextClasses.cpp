// The numbering of texts by equality that the filler uses for match names,
// balancing values and rooms: two texts share a number exactly when Qt's
// case-insensitive comparison (Text::Equals) calls them equal, on the scan
// of the first spellings and on the hash behind it alike.

#include "FillTextClasses.h"
#include "TestRunner.h"
#include "TextUtil.h"

#include <QTest>

class FillTextClassesTest : public QObject {
  Q_OBJECT

 private:
  // Every pair of texts gets the same number exactly when Text::Equals
  // says so; a text never added is not found, one added is found as added.
  static void CheckAgainstEquals(const QStringList& texts, int padding) {
    FillTextClasses classes;
    // Distinct fillers first, so that the texts under test land past the
    // scanned spellings when padding is large.
    for (int i = 0; i < padding; ++i) classes.Add(QStringLiteral("pad %1").arg(i));
    std::vector<int> ids;
    for (const QString& t : texts) ids.push_back(classes.Add(t));
    for (qsizetype a = 0; a < texts.size(); ++a) {
      QCOMPARE(classes.Find(texts[a]), ids[size_t(a)]);
      for (qsizetype b = 0; b < texts.size(); ++b)
        QVERIFY2((ids[size_t(a)] == ids[size_t(b)]) == Text::Equals(texts[a], texts[b]),
                 qPrintable(texts[a] + QStringLiteral(" / ") + texts[b]));
    }
    // The number of classes is the number of texts unequal to every
    // earlier one, counted the slow way.
    int distinct = padding;
    for (qsizetype a = 0; a < texts.size(); ++a) {
      bool earlier = false;
      for (qsizetype b = 0; b < a && !earlier; ++b) earlier = Text::Equals(texts[a], texts[b]);
      if (!earlier) ++distinct;
    }
    QCOMPARE(classes.Count(), distinct);
    QCOMPARE(classes.Find(QStringLiteral("never added")), -1);
  }

 private Q_SLOTS:
  void numbersAsTextEqualsCompares_data() {
    QTest::addColumn<int>("padding");
    QTest::newRow("scanned spellings") << 0;
    QTest::newRow("hashed spellings") << 40;
  }
  void numbersAsTextEqualsCompares() {
    QFETCH(int, padding);
    const QStringList texts = {
        QStringLiteral("North"),
        QStringLiteral("NORTH"),
        QStringLiteral("north"),
        QStringLiteral("North "),
        QStringLiteral(""),
        QStringLiteral("\t"),
        QStringLiteral("Blue\tNorth"),
        QStringLiteral("BLUE\tnorth"),
        QStringLiteral("Stra\u00dfe"),
        QStringLiteral("STRASSE"),
        QStringLiteral("\u00c9cole"),
        QStringLiteral("\u00e9COLE"),
        QStringLiteral("\u01c4"),
        QStringLiteral("\u01c5"),
        QStringLiteral("\u01c6"),
        QStringLiteral("\u03a3"),
        QStringLiteral("\u03c3"),
        QStringLiteral("\u03c2"),
        QString::fromUcs4(U"\U00010400"),
        QString::fromUcs4(U"\U00010428"),
        QString(QChar(0xd801)),
        QString(QChar(0xdc28)),
    };
    CheckAgainstEquals(texts, padding);
  }
};

QVL_TEST_CLASS(FillTextClassesTest)
#include "tst_FillTextClasses.moc"
