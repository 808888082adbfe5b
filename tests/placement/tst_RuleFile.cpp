// The rule file's reader and writer: every reason a line is refused (a
// table), the encodings and line ends it accepts, and that a written file,
// read again, gives back the same list of rules.

#include "TestRunner.h"
#include "qvlRuleFile.h"

#include <QTest>

using qvlRuleFile::Kind;

namespace {

// A rule as "kind|numbers|sections|note", numbers and sections comma-joined.
QString Describe(const qvlRuleFile::Line& r) {
  // Passing all four texts to one arg call fills the markers in a single pass, so a note holding
  // something like "%1" is not taken for a marker.
  return QStringLiteral("%1|%2|%3|%4")
      .arg(qvlRuleFile::KindWord(r.kind), r.numbers.join(QLatin1Char(',')), r.sections.join(QLatin1Char(',')), r.note);
}

QStringList DescribeAll(const qvlRuleFile::Parsed& p) {
  QStringList out;
  // The line number goes in front so that the tests also check which line each rule came from. The
  // description is filled in last, so no later arg call can replace anything within it.
  for (const auto& r : p.rules) out << QStringLiteral("%1:%2").arg(r.line).arg(Describe(r));
  return out;
}

}  // namespace

// Each _data slot fills the table for the test of the same name. Good and bad input are kept
// apart: goodLines expects no problems at all, badLines compares only the problems.
class tst_RuleFile : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void goodLines_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("rules");
    // Blanks around the numbers are dropped, as in "103, 104 ,105". For friends the asker's number
    // and the friends' numbers end up in one list, with the asker first.
    QTest::newRow("every kind, LF") << QByteArray(
                                           "apart\t101,102\tfought in May\n"
                                           "together\t103, 104 ,105\n"
                                           "pin\t106\tENG7.2\n"
                                           "out\t107\tENG7.1,MAT7.3\tparent teaches\n"
                                           "friends\t108\t101,102\n")
                                    << QStringList{"1:apart|101,102||fought in May", "2:together|103,104,105||",
                                                   "3:pin|106|ENG7.2|", "4:out|107|ENG7.1,MAT7.3|parent teaches",
                                                   "5:friends|108,101,102||"};
    QTest::newRow("byte-order mark, CR+LF, comments and blanks")
        << QByteArray("\xEF\xBB\xBF# a comment\r\n\r\n  \t \r\nAPART\t1,2\r\n   # indented comment\r\nPin\t3\tA.1\r\n")
        << QStringList{"4:apart|1,2||", "6:pin|3|A.1|"};
    QTest::newRow("CR alone, no last line end")
        << QByteArray("apart\t1,2\rtogether\t3,4") << QStringList{"1:apart|1,2||", "2:together|3,4||"};
    QTest::newRow("mixed line ends count each line once")
        << QByteArray("\n\r\n\rapart\t1,2\n") << QStringList{"4:apart|1,2||"};
    // A tab with nothing after it reads as an empty note, the same as no note.
    QTest::newRow("non-Latin note, empty note")
        << QByteArray("apart\t1,2\tZo\xC3\xAB & \xE6\x9D\x8E\ntogether\t5,6\t\n")
        << QStringList{QStringLiteral("1:apart|1,2||Zo\u00EB & \u674E"), "2:together|5,6||"};
    // Five is the most friends a request may name; badLines has the row with six.
    QTest::newRow("five friends") << QByteArray("friends\t9\t1,2,3,4,5\n") << QStringList{"1:friends|9,1,2,3,4,5||"};
    QTest::newRow("empty file") << QByteArray() << QStringList{};
  }
  void goodLines() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, rules);
    const auto parsed = qvlRuleFile::Read(bytes);
    // On failure this prints the problems found, which tells more than the differing lists would.
    QVERIFY2(parsed.problems.empty(), qPrintable(qvlRuleFile::ProblemsText(parsed.problems)));
    QCOMPARE(DescribeAll(parsed), rules);
  }

  void badLines_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("problems");
    // Building the bytes from a C string stops at the first NUL, so the row with a NUL character
    // cannot use this helper.
    const auto row = [](const char* name, const char* bytes, QStringList problems) {
      QTest::newRow(name) << QByteArray(bytes) << problems;
    };
    // The good first line adds no problem, and the bad one is reported under its own number.
    row("unknown kind", "apart\t1,2\nseparate\t1,2\n",
        {"Line 2: \"separate\" is not a kind of rule (apart, together, pin, out or friends)."});
    row("numbers missing", "together\n", {"Line 1: the student numbers are missing after a tab."});
    row("one student", "apart\t5\n", {"Line 1: a rule needs at least two students."});
    row("kept apart from itself", "apart\t5,6,5\n", {"Line 1: student 5 is named twice."});
    // Numbers are compared without regard to letter case, and the message shows the second
    // spelling, a1.
    row("together twice, letter case aside", "together\tA1,a1\n", {"Line 1: student a1 is named twice."});
    row("empty number", "apart\t1,,2\n", {"Line 1: an empty student number in \"1,,2\"."});
    // The message quotes the field with its blanks trimmed, hence the empty quotes.
    row("blank numbers", "apart\t \n", {"Line 1: an empty student number in \"\"."});
    row("too many fields", "apart\t1,2\tnote\textra\n", {"Line 1: 4 fields where at most 3 belong."});
    row("pin without section", "pin\t1\n", {"Line 1: a pin needs a student number and a section, each after a tab."});
    row("pin of two students", "pin\t1,2\tA.1\n", {"Line 1: one student number is expected before the second tab."});
    row("pin to two sections", "pin\t1\tA.1,A.2\n", {"Line 1: a student is pinned to one section."});
    // The tab is there but nothing follows it, which gets another message than a pin with no
    // second tab at all.
    row("pin to an empty section", "pin\t1\t\n", {"Line 1: an empty section in \"\"."});
    row("out without sections", "out\t1\n",
        {"Line 1: a keep-out needs a student number and its sections, each after a tab."});
    row("out of a section twice", "out\t1\tA.1,a.1\n", {"Line 1: a.1 is named twice."});
    row("friends without friends", "friends\t1\n",
        {"Line 1: a friend request needs a student number and the friends' numbers, each after a tab."});
    row("six friends", "friends\t1\t2,3,4,5,6,7\n", {"Line 1: 6 friends where at most 5 may be asked for."});
    row("asks for itself", "friends\t1\t2,1\n", {"Line 1: student 1 asks for itself."});
    // "note" is no kind of rule either, but the encoding is the one problem reported for the line.
    row("not UTF-8", "apart\t1,2\nnote\t\xFF\xFE\n", {"Line 2: the line is not UTF-8 text."});
    row("every bad line reported, numbered past blanks", "# c\n\napart\t1\npin\t2\tA.1\npin\t3\n",
        {"Line 3: a rule needs at least two students.",
         "Line 5: a pin needs a student number and a section, each after a tab."});
    // The length is given so that the bytes after the NUL are kept: 9 for the text, then the NUL
    // and the line end make 11.
    QTest::newRow("NUL character") << QByteArray("apart\t1,2\0\n", 11)
                                   << QStringList{"Line 1: the line holds a NUL character."};
  }
  void badLines() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, problems);
    const auto parsed = qvlRuleFile::Read(bytes);
    QStringList got;
    for (const auto& p : parsed.problems) got << qvlRuleFile::ProblemText(p);
    QCOMPARE(got, problems);
  }

  void problemsTextIsBounded() {
    std::vector<qvlRuleFile::Problem> problems;
    for (int i = 1; i <= 4; ++i) problems.push_back({i, QStringLiteral("bad")});
    // With a limit of 2, two of the four problems are shown and the other two only counted.
    QCOMPARE(qvlRuleFile::ProblemsText(problems, 2), QStringLiteral("Line 1: bad.\nLine 2: bad.\n... and 2 more."));
    // When the limit covers all four, three line breaks separate them: there is no closing count
    // and no break at the end.
    QCOMPARE(qvlRuleFile::ProblemsText(problems, 4).count(QLatin1Char('\n')), 3);
  }

  // What is written reads back as the same rules; tabs and line breaks in a
  // note cannot survive a line of their own and become blanks.
  void writtenFileReadsBack() {
    // The line numbers are all 0 here; the numbers compared at the end come from reading the
    // written bytes.
    std::vector<qvlRuleFile::Line> rules = {
        {0, Kind::kApart, {"1", "2", "3"}, {}, QStringLiteral("tab\there\nand a break")},
        {0, Kind::kTogether, {"4", "5"}, {}, {}},
        {0, Kind::kPin, {"6"}, {"ENG7.2"}, QStringLiteral("decided")},
        {0, Kind::kOut, {"7"}, {"ENG7.1", "MAT7.1"}, {}},
        {0, Kind::kFriends, {"8", "1", "2"}, {}, QString::fromUtf8("\xC3\xA9t\xC3\xA9")},
    };
    const QByteArray bytes = qvlRuleFile::Write(rules);
    QVERIFY(bytes.startsWith("# "));
    QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
    QVERIFY(!bytes.contains('\r'));
    // One heading comment and five rules, each ended by an LF.
    QCOMPARE(bytes.count('\n'), 6);
    const auto parsed = qvlRuleFile::Read(bytes);
    QVERIFY(parsed.problems.empty());
    QCOMPARE(DescribeAll(parsed),
             (QStringList{"2:apart|1,2,3||tab here and a break", "3:together|4,5||", "4:pin|6|ENG7.2|decided",
                          "5:out|7|ENG7.1,MAT7.1|", QString::fromUtf8("6:friends|8,1,2||\xC3\xA9t\xC3\xA9")}));
  }
};

QVL_TEST_CLASS(tst_RuleFile)
#include "tst_RuleFile.moc"
