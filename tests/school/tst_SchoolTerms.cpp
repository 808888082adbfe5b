// Terms and term sets: date texts, the XML form and the answers about the
// school year a selection of terms belongs to.

#include "SchoolTestUtil.h"
#include "TestRunner.h"
#include "zelk_PS_Exceptions.h"
#include "zelk_PS_Term.h"
#include "zelk_PS_TermSet.h"

#include <QLocale>
#include <QTest>

#include <optional>

using namespace zelk_PS;

namespace {

// Each call makes a new object, even for an id used before, which the repeated-term test relies
// on. The name comes from the id, such as "Term 2701", and the year is passed separately, not
// worked out from the id.
std::shared_ptr<Term> MakeTerm(qint64 id, qint64 yearID, std::optional<QDate> first = std::nullopt,
                               std::optional<QDate> last = std::nullopt) {
  return std::make_shared<Term>(id, QStringLiteral("Term ") + QString::number(id), QStringLiteral("T"), yearID, first,
                                last);
}

// A "Term" element whose children are given as name, text pairs.
pugi::xml_node TermElement(pugi::xml_document& doc, const QStringList& children) {
  // The node returned is a handle into doc, so the caller must keep the document alive while using
  // it.
  pugi::xml_node element = zelk_XML::NewElement(doc, "Term");
  // Steps through the pairs; a last name without a text is left out. The UTF-8 bytes are a
  // temporary that lasts until the append call has returned.
  for (qsizetype i = 0; i + 1 < children.size(); i += 2)
    zelk_XML::AppendNiceTextElement(element, children[i].toUtf8().constData(), children[i + 1]);
  return element;
}

}  // namespace

// The tests up to termWithoutDatesSurvivesItsOwnFile deal with a single Term, its date texts and
// its XML form; the rest build a TermSet from MakeTerm and question it as a whole.
class tst_SchoolTerms : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void termDateTexts();
  void termWithoutDatesGivesEmptyTexts();
  void termXmlRoundTrip();
  void termReadsAbbreviatedHighTermIDs_data();
  void termReadsAbbreviatedHighTermIDs();
  void termWithUnreadableDayFailsToRead_data();
  void termWithUnreadableDayFailsToRead();
  void termWithoutDatesSurvivesItsOwnFile();
  void termSetIgnoresMissingAndRepeatedTerms();
  void termSetMasterIDs_data();
  void termSetMasterIDs();
  void termSetDateRange();
  void termSetSortedIDs();
  void termSetMatching_data();
  void termSetMatching();
};

void tst_SchoolTerms::termDateTexts() {
  // The last day has a one-digit month and day, so the SQL form must pad it to 2018-01-05 while
  // the import form shortens it to 1/5/18.
  const Term term(2701, QStringLiteral("Semester 1"), QStringLiteral("S1"), 27, QDate(2017, 8, 25), QDate(2018, 1, 5));
  QCOMPARE(term.ID_String(), QStringLiteral("2701"));
  QCOMPARE(term.YearID_String(), QStringLiteral("27"));
  QCOMPARE(term.FirstDay_SQLDate(), QStringLiteral("2017-08-25"));
  QCOMPARE(term.LastDay_SQLDate(), QStringLiteral("2018-01-05"));
  QCOMPARE(term.FirstDay_StringForPowerSchoolImport(), QStringLiteral("8/25/17"));
  QCOMPARE(term.LastDay_StringForPowerSchoolImport(), QStringLiteral("1/5/18"));
  // The short form follows the system's locale, so the expected text is worked out at run time; a
  // fixed literal would fail on machines with other settings.
  QCOMPARE(term.FirstDay_ShortDate(), QLocale::system().toString(QDate(2017, 8, 25), QLocale::ShortFormat));
  QCOMPARE(term.LastDay_ShortDate(), QLocale::system().toString(QDate(2018, 1, 5), QLocale::ShortFormat));
}

void tst_SchoolTerms::termWithoutDatesGivesEmptyTexts() {
  // Both days are absent, and the text forms must turn that into empty strings without reading a
  // value from an empty optional.
  const Term term(2701, QStringLiteral("Semester 1"), QStringLiteral("S1"), 27, std::nullopt, std::nullopt);
  QVERIFY(term.FirstDay_SQLDate().isEmpty());
  QVERIFY(term.LastDay_SQLDate().isEmpty());
  QVERIFY(term.FirstDay_ShortDate().isEmpty());
  QVERIFY(term.LastDay_ShortDate().isEmpty());
  QVERIFY(term.FirstDay_StringForPowerSchoolImport().isEmpty());
  QVERIFY(term.LastDay_StringForPowerSchoolImport().isEmpty());
}

void tst_SchoolTerms::termXmlRoundTrip() {
  // The name holds angle brackets, an ampersand and quotes to exercise escaping, and the id is
  // negative to check the sign.
  const Term original(-2701, QStringLiteral("Semester <1> & \"A\""), QStringLiteral("S1"), 27, QDate(2017, 8, 25),
                      QDate(2018, 1, 5));
  pugi::xml_document doc;
  const pugi::xml_node element = original.GetXMLElement(doc);
  QCOMPARE(QString::fromUtf8(element.name()), QStringLiteral("Term"));
  // The abbreviation's element keeps the spelling files have always used.
  QCOMPARE(zelk_XML::ExtractTextFromFirstMatch(element, "Abbreviaton"), QStringLiteral("S1"));

  pugi::xml_document reread;
  // The copy is built from the node Reparse returns, not from the element first written, and its
  // fields are compared with the original's one by one.
  const Term copy(SchoolTestUtil::Reparse(reread, element));
  QCOMPARE(copy.ID(), original.ID());
  QCOMPARE(copy.Name(), original.Name());
  QCOMPARE(copy.Abbreviation(), original.Abbreviation());
  QCOMPARE(copy.YearID(), original.YearID());
  QCOMPARE(copy.FirstDay(), original.FirstDay());
  QCOMPARE(copy.LastDay(), original.LastDay());
}

void tst_SchoolTerms::termReadsAbbreviatedHighTermIDs_data() {
  QTest::addColumn<QString>("stored");
  QTest::addColumn<qint64>("expected");
  // The X stands for a leading 9, so "X701" is read as 9701; a lower-case x works alike.
  QTest::newRow("X prefix") << "X701" << qint64(9701);
  QTest::newRow("lower-case x") << "x702" << qint64(9702);
  QTest::newRow("plain id") << "2701" << qint64(2701);
  // Only an X with three characters after it is expanded. With four digits the text is no
  // abbreviation and, like any unreadable id, gives 0.
  QTest::newRow("too long to be abbreviated") << "X7011" << qint64(0);
  QTest::newRow("not a number") << "abc" << qint64(0);
}

void tst_SchoolTerms::termReadsAbbreviatedHighTermIDs() {
  QFETCH(QString, stored);
  QFETCH(qint64, expected);
  pugi::xml_document doc;
  // Both days are readable, because an unreadable one makes the constructor throw; that way the
  // TermID alone decides the result.
  const Term term(TermElement(doc, {"TermID", stored, "FirstDay", "2017-08-25", "LastDay", "2018-06-15"}));
  QCOMPARE(term.ID(), expected);
}

// A day that cannot be read is an error, whereas an unreadable TermID merely becomes 0. The rows
// spoil one day at a time, so both have to be checked.
void tst_SchoolTerms::termWithUnreadableDayFailsToRead_data() {
  QTest::addColumn<QString>("firstDay");
  QTest::addColumn<QString>("lastDay");
  QTest::newRow("bad first day") << "25.08.2017"
                                 << "2018-06-15";
  QTest::newRow("bad last day") << "2017-08-25"
                                << "someday";
}

void tst_SchoolTerms::termWithUnreadableDayFailsToRead() {
  QFETCH(QString, firstDay);
  QFETCH(QString, lastDay);
  pugi::xml_document doc;
  const pugi::xml_node element = TermElement(doc, {"TermID", "2701", "FirstDay", firstDay, "LastDay", lastDay});
  // The braces matter: written as a statement, Term(element) would declare a new variable called
  // element and not build a term from the node.
  QVERIFY_THROWS_EXCEPTION(Exceptions::Core, Term{element});

  // A failed reading leaves an existing term as it was.
  Term term(2702, QStringLiteral("Kept"), QStringLiteral("K"), 27, QDate(2017, 1, 1), QDate(2017, 2, 1));
  // The element carries id 2701, so an id still at 2702 shows that nothing was assigned before the
  // exception. BuildFromXML must read both days before it changes any field.
  QVERIFY_THROWS_EXCEPTION(Exceptions::Core, term.BuildFromXML(element));
  QCOMPARE(term.ID(), qint64(2702));
  QCOMPARE(term.Name(), QStringLiteral("Kept"));
}

void tst_SchoolTerms::termWithoutDatesSurvivesItsOwnFile() {
  // Only the first day is missing. Writing it and reading it back must give an empty optional
  // again and not the error that an unreadable day causes.
  const Term original(2701, QStringLiteral("Year"), QStringLiteral("Y"), 27, std::nullopt, QDate(2018, 6, 15));
  pugi::xml_document doc;
  const Term back(original.GetXMLElement(doc));
  QVERIFY(!back.FirstDay());
  QCOMPARE(back.LastDay(), std::optional<QDate>(QDate(2018, 6, 15)));
  QCOMPARE(back.Name(), QStringLiteral("Year"));
}

void tst_SchoolTerms::termSetIgnoresMissingAndRepeatedTerms() {
  TermSet set;
  const auto term = MakeTerm(2701, 27);
  set.AddTerm(term);
  set.AddTerm(nullptr);
  set.AddTerm(term);
  set.AddTerm(MakeTerm(2701, 27));  // another object with the same id is a term of its own
  // Of four calls two count: the null and the second adding of the same object are dropped.
  // Repeats are judged by object, not by id.
  QCOMPARE(set.CountTerms(), qsizetype(2));
  QCOMPARE(set.Term(1), term);
  QVERIFY(set.Term(0) == nullptr);
  QVERIFY(set.Term(3) == nullptr);
}

void tst_SchoolTerms::termSetMasterIDs_data() {
  QTest::addColumn<QList<qint64>>("yearIDs");
  QTest::addColumn<qint64>("masterYear");
  QTest::addColumn<qint64>("masterTerm");
  QTest::addColumn<QString>("masterTermText");
  QTest::newRow("empty") << QList<qint64>{} << qint64(-1) << qint64(-1) << "";
  // The master term is the shared year times 100, so year 27 gives 2700.
  QTest::newRow("one year") << QList<qint64>{27, 27, 27} << qint64(27) << qint64(2700) << "2700";
  // Terms of different years have no common year, so both numbers are -1 and the text is empty.
  QTest::newRow("mixed years") << QList<qint64>{27, 28} << qint64(-1) << qint64(-1) << "";
  // Year 0 is still reported as the common year, but it yields no master term: the answer is -1
  // and not 0 times 100.
  QTest::newRow("year zero") << QList<qint64>{0, 0} << qint64(0) << qint64(-1) << "";
}

void tst_SchoolTerms::termSetMasterIDs() {
  QFETCH(QList<qint64>, yearIDs);
  QFETCH(qint64, masterYear);
  QFETCH(qint64, masterTerm);
  QFETCH(QString, masterTermText);
  TermSet set;
  qint64 id = 1;
  // Numbers the terms within their years: three times 27 gives 2701, 2702 and 2703, while 27 and
  // 28 give 2701 and 2802.
  for (qint64 year : yearIDs) set.AddTerm(MakeTerm(year * 100 + id++, year));
  QCOMPARE(set.MasterYearID(), masterYear);
  QCOMPARE(set.MasterTermID(), masterTerm);
  QCOMPARE(set.MasterTermID_String(), masterTermText);
}

void tst_SchoolTerms::termSetDateRange() {
  TermSet set;
  QCOMPARE(set.StartDate(), std::optional<QDate>());
  QCOMPARE(set.EndDate(), std::optional<QDate>());

  // The later term goes in first, so the start date must come from the third term added and the
  // end date from the first; relying on the order of adding would fail.
  set.AddTerm(MakeTerm(2702, 27, QDate(2018, 1, 8), QDate(2018, 6, 15)));
  set.AddTerm(MakeTerm(2703, 27));  // no dates: does not count
  set.AddTerm(MakeTerm(2701, 27, QDate(2017, 8, 25), QDate(2018, 1, 5)));
  QCOMPARE(set.StartDate(), std::optional<QDate>(QDate(2017, 8, 25)));
  QCOMPARE(set.EndDate(), std::optional<QDate>(QDate(2018, 6, 15)));
}

void tst_SchoolTerms::termSetSortedIDs() {
  TermSet set;
  // The ids have three, four and five digits, which makes the order by number differ from the
  // order as text.
  for (qint64 id : {2703, 901, 2701, 10000}) set.AddTerm(MakeTerm(id, 27));
  // The extra parentheses keep the commas inside the braces from being taken as separate macro
  // arguments.
  QCOMPARE(set.SortedTermIDs(), (std::vector<qint64>{901, 2701, 2703, 10000}));
  // As text, "10000" sorts before "2701" and "901" after everything.
  QCOMPARE(set.SortedTermIdStrings(), (QStringList{"10000", "2701", "2703", "901"}));
}

void tst_SchoolTerms::termSetMatching_data() {
  QTest::addColumn<QList<qint64>>("ours");
  QTest::addColumn<QList<qint64>>("theirs");
  QTest::addColumn<bool>("expected");
  QTest::newRow("same ids, other order") << QList<qint64>{2701, 2702} << QList<qint64>{2702, 2701} << true;
  QTest::newRow("different ids") << QList<qint64>{2701, 2702} << QList<qint64>{2701, 2703} << false;
  QTest::newRow("different counts") << QList<qint64>{2701} << QList<qint64>{2701, 2702} << false;
  // Two empty sets match, since no id differs; a null set is another matter and is checked in the
  // test itself.
  QTest::newRow("both empty") << QList<qint64>{} << QList<qint64>{} << true;
}

void tst_SchoolTerms::termSetMatching() {
  QFETCH(QList<qint64>, ours);
  QFETCH(QList<qint64>, theirs);
  QFETCH(bool, expected);
  TermSet a, b;
  // Each side gets its own Term objects, so a match can only come from equal ids and never from
  // shared pointers.
  for (qint64 id : ours) a.AddTerm(MakeTerm(id, 27));
  for (qint64 id : theirs) b.AddTerm(MakeTerm(id, 27));
  QCOMPARE(a.TermIDsMatchOtherTermSet(&b), expected);
  // Asked from the other side as well: with 2701 against 2701 and 2702, a mere check that our ids
  // occur in theirs would be true one way and false the other.
  QCOMPARE(b.TermIDsMatchOtherTermSet(&a), expected);
  // Runs for each row, so a null set must be refused even when this set is empty.
  QVERIFY(!a.TermIDsMatchOtherTermSet(nullptr));
}

// As the class lives in this .cpp, its generated meta-object code is included right after this
// line; without it the Q_OBJECT members would stay undefined when linking.
QVL_TEST_CLASS(tst_SchoolTerms)
#include "tst_SchoolTerms.moc"
