// Text rules, the keyed dictionary and the chunked sequence.

#include "ChunkedList.h"
#include "Dictionary.h"
#include "TestRunner.h"
#include "TextUtil.h"
#include "zelk_DictionaryCopyable.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <vector>

// Each slot sets up its own data, so the order in which they run does not matter. The text rules
// are checked with fixed examples, and the dictionary by its order, spelling and lookups after
// changes. The chunked list is compared with a plain std::vector that goes through the same
// operations and serves as the reference.
class TextTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // The sign column says how a sorts against b. The brace is U+007B, right after the small z at
  // U+007A, so it comes behind the letters in either case. A text that is the beginning of another
  // comes first.
  void compare_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("sign");
    QTest::newRow("case ignored") << "Smith"
                                  << "SMITH" << 0;
    QTest::newRow("brace after letters") << "Zed"
                                         << "{" << -1;
    QTest::newRow("brace after lower z") << "zz"
                                         << "{" << -1;
    QTest::newRow("prefix first") << "Ann"
                                  << "anna" << -1;
    QTest::newRow("digits before letters") << "9"
                                           << "a" << -1;
    QTest::newRow("empty first") << ""
                                 << "a" << -1;
  }
  void compare() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, sign);
    const int c = Text::Compare(a, b);
    // Compare promises only a sign, not a particular number, so the result is reduced to -1, 0 or
    // 1 before the check.
    QCOMPARE((c > 0) - (c < 0), sign);
    QCOMPARE(Text::Equals(a, b), sign == 0);
    // The arguments are swapped here: where a sorts before b, or equals it, b must not be less.
    // For equal texts this checks that the order is strict, as sorting needs.
    QCOMPARE(Text::Less(b, a), sign < 0 ? false : sign > 0);
  }

  // Reads the leading number and drops what follows it, with 0 for text without digits. A number
  // too large stops at the highest qint64, unlike the property list's TextToInteger, which gives
  // the lowest one for such text.
  void numbers_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("value");
    QTest::newRow("plain") << "30" << qint64(30);
    QTest::newRow("leading space") << "  7x" << qint64(7);
    QTest::newRow("negative") << "-12" << qint64(-12);
    QTest::newRow("fraction truncated") << "12.9" << qint64(12);
    QTest::newRow("no digits") << "abc" << qint64(0);
    QTest::newRow("empty") << "" << qint64(0);
    QTest::newRow("saturates") << "99999999999999999999999" << std::numeric_limits<qint64>::max();
  }
  void numbers() {
    QFETCH(QString, text);
    QFETCH(qint64, value);
    QCOMPARE(Text::ToInt64(text), value);
  }

  void trimAndIntegers() {
    QCOMPARE(Text::Trim(QStringLiteral("\t a b \t")), QStringLiteral("a b"));
    // No grouping marks are put between the digits, whatever the size of the number.
    QCOMPARE(Text::FromInt(-1234567), QStringLiteral("-1234567"));
    QCOMPARE(Text::FromInt(0), QStringLiteral("0"));
  }

  // Only year-month-day is read. A day that does not exist gives no date instead of rolling over
  // into March, and no date is written as an empty string.
  void sqlDates() {
    QCOMPARE(Text::DateFromSQL(QStringLiteral("2017-08-25")), std::optional<QDate>(QDate(2017, 8, 25)));
    QVERIFY(!Text::DateFromSQL(QStringLiteral("2017-02-30")));
    QVERIFY(!Text::DateFromSQL(QStringLiteral("25.08.2017")));
    QCOMPARE(Text::DateToSQL(QDate(2001, 2, 3)), QStringLiteral("2001-02-03"));
    QCOMPARE(Text::DateToSQL(std::nullopt), QString());
  }

  void dictionaryKeysIgnoreCaseAndKeepOrder() {
    TextDictionary d;
    d.Set(QStringLiteral("b"), QStringLiteral("1"));
    d.Set(QStringLiteral("A"), QStringLiteral("2"));
    d.Set(QStringLiteral("c"), QStringLiteral("3"));
    d.Set(QStringLiteral("B"), QStringLiteral("4"));  // same key as "b": keeps its place and spelling
    QCOMPARE(d.Count(), 3);
    QCOMPARE(d.Keys(), QStringList({"b", "A", "c"}));
    QCOMPARE(d.Value(QStringLiteral("a")), QStringLiteral("2"));
    QCOMPARE(d.Value(QStringLiteral("b")), QStringLiteral("4"));
    QVERIFY(d.Remove(QStringLiteral("A")));
    QVERIFY(!d.Remove(QStringLiteral("a")));
    QCOMPARE(d.Keys(), QStringList({"b", "c"}));
    // With A gone, c moves up from position 2 to 1, and position 2 then lies past the end, which
    // gives an empty key.
    QCOMPARE(d.Key(1), QStringLiteral("c"));
    QCOMPARE(d.Key(2), QString());
  }

  void dictionarySurvivesManyRemovals() {
    // Removing most keys squeezes out holes; order and lookups must hold.
    Dictionary<int> d;
    for (int i = 0; i < 1000; ++i) d.Set(QString::number(i), i);
    for (int i = 0; i < 1000; ++i)
      if (i % 7) d.Remove(QString::number(i));
    // What is left are the multiples of 7 from 0 to 994, that is 994 / 7 + 1 = 143.
    QCOMPARE(d.Count(), 143);
    int expected = 0;
    for (const auto& e : d) {
      QCOMPARE(e.value, expected);
      // The default of -1 is no stored value, so a failed lookup cannot pass for a right one.
      QCOMPARE(d.Value(e.key, -1), expected);
      expected += 7;
    }
    // Access by position counts the entries left and not the holes: 0, 7 and then 14.
    QCOMPARE(d.At(2).value, 14);
  }

  void dictionaryCopy() {
    TextDictionary source;
    source.Set(QStringLiteral("x"), QStringLiteral("1"));
    TextDictionary target;
    target.Set(QStringLiteral("old"), QStringLiteral("0"));
    // A null source leaves the target as it was and does not clear it.
    zelk_DictionaryCopyable::CopyFrom<QString>(target, nullptr);
    QCOMPARE(target.Keys(), QStringList({"old"}));
    zelk_DictionaryCopyable::CopyFrom(target, &source);
    // Copying replaces the contents and does not merge them, so the key old is gone.
    QVERIFY(target == source);
    auto copy = zelk_DictionaryCopyable::Copy(&source);
    source.Set(QStringLiteral("y"), QStringLiteral("2"));
    // The copy has its own entries, and the key added to the source afterwards does not show up in
    // it.
    QCOMPARE(copy->Count(), 1);
  }

  // The fixed seed makes a failure repeatable. Two steps in three insert and the rest remove, so
  // the list grows to some 1,700 elements. An insertion may also go to the position just past the
  // end, hence the added 1 in its range.
  void chunkedListMatchesVector() {
    // Random inserts and removals against a plain vector, across block splits.
    QRandomGenerator rng(42);
    ChunkedList<int> list;
    std::vector<int> model;
    for (int step = 0; step < 5000; ++step) {
      if (model.empty() || rng.bounded(3) != 0) {
        const size_t at = rng.bounded(int(model.size()) + 1);
        list.insert(at, step);
        model.insert(model.begin() + std::ptrdiff_t(at), step);
      } else {
        const size_t at = rng.bounded(int(model.size()));
        QCOMPARE(list.take(at), model[at]);
        model.erase(model.begin() + std::ptrdiff_t(at));
      }
    }
    QCOMPARE(list.size(), model.size());
    std::vector<int> walked;
    list.for_each([&](int v) { walked.push_back(v); });
    QVERIFY(walked == model);
    // Access by index finds its block in another way than the walk does, so it is sampled on its
    // own.
    for (size_t i = 0; i < model.size(); i += 97) QCOMPARE(list[i], model[i]);
  }

  void chunkedListPartitionPoint() {
    ChunkedList<int> list;
    for (int i = 0; i < 2000; ++i) list.push_back(i / 3);  // sorted with runs of equal values
    for (int v : {-1, 0, 5, 400, 666, 667, 9999}) {
      // Each value fills three places, so the first element above v stands at (v + 1) * 3: for 5
      // that is 18. The last value, 666, has only two places, and its 2001 is cut to the size of
      // 2000, as are the results for larger values.
      const size_t expected = size_t(std::min(std::max((v + 1) * 3, 0), 2000));
      QCOMPARE(list.partition_point([v](int x) { return x <= v; }), expected);
    }
  }

  // Sorted insertion at the partition point, as a list of rows does, with
  // removals between that leave blocks of uneven sizes: the positions match
  // a plain sorted vector's upper bound, and each search asks the predicate
  // about log2 of the size times, not once per block.
  void chunkedListSortedInsertion() {
    QRandomGenerator rng(11);
    ChunkedList<int> list;
    std::vector<int> model;
    int mostAsked = 0;
    for (int step = 0; step < 20000; ++step) {
      if (!model.empty() && rng.bounded(5) == 0) {
        const size_t at = rng.bounded(int(model.size()));
        QCOMPARE(list.take(at), model[at]);
        model.erase(model.begin() + std::ptrdiff_t(at));
        continue;
      }
      const int v = int(rng.bounded(5000));
      int asked = 0;
      // With x <= v the position lies behind all equal values, which is what std::upper_bound
      // gives. The counter records how often one search calls the predicate.
      const size_t at = list.partition_point([&](int x) {
        ++asked;
        return x <= v;
      });
      QCOMPARE(at, size_t(std::upper_bound(model.begin(), model.end(), v) - model.begin()));
      mostAsked = std::max(mostAsked, asked);
      list.insert(at, v);
      model.insert(model.begin() + std::ptrdiff_t(at), v);
    }
    // Makes sure that the list has grown large enough for the limit on the questions below to mean
    // something.
    QVERIFY(model.size() > 10000);
    std::vector<int> walked;
    list.for_each([&](int x) { walked.push_back(x); });
    QVERIFY(walked == model);
    // Over 10,000 elements in blocks of at most 256: a search of the blocks
    // and one within a block take at most 8 + 10 questions; a walk along the
    // blocks would take dozens.
    QVERIFY2(mostAsked <= 20, qPrintable(QString::number(mostAsked)));
  }

  void dictionaryWithKeysOfAnother() {
    TextDictionary source;
    source.Set(QStringLiteral("Last"), QStringLiteral("Abel"));
    source.Set(QStringLiteral("grade"), QStringLiteral("7"));
    TextDictionary copy = TextDictionary::WithKeysOf(source);
    QCOMPARE(copy.Keys(), QStringList({"Last", "grade"}));
    // Only the keys are taken over; their values start out empty.
    QCOMPARE(copy.Value(QStringLiteral("LAST")), QString());
    copy.ValueAt(1) = QStringLiteral("8");
    QCOMPARE(copy.Value(QStringLiteral("GRADE")), QStringLiteral("8"));
    // The caller passes the spelling to show and the folded form to look up by. Adding to the copy
    // must not reach the source it took its keys from.
    copy.SetFolded(QStringLiteral("House"), QStringLiteral("house"), QStringLiteral("Red"));
    QVERIFY(!source.HasKey(QStringLiteral("house")));
    QCOMPARE(source.Value(QStringLiteral("grade")), QStringLiteral("7"));
    // From a dictionary with a hole left by a removal, positions still follow key order.
    source.Set(QStringLiteral("team"), QStringLiteral("Blue"));
    for (int i = 0; i < 40; ++i) source.Set(QStringLiteral("k%1").arg(i), QString());
    QVERIFY(source.Remove(QStringLiteral("last")));
    TextDictionary second = TextDictionary::WithKeysOf(source);
    second.ValueAt(1) = QStringLiteral("Green");
    // With Last removed, grade is at position 0 and team at 1. If the hole were counted, position
    // 1 would be grade and the value would land under the wrong key.
    QCOMPARE(second.Value(QStringLiteral("TEAM")), QStringLiteral("Green"));
    QCOMPARE(second.Count(), source.Count());
  }
};

QVL_TEST_CLASS(TextTest)
#include "tst_Text.moc"
