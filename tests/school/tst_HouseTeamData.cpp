// The document's house and team lists: sorted insertion, name and id look-ups,
// the loose matching that attaches imported texts to them, and their XML.
// The two lists are twins, so every behaviour is checked on both.

#include "SchoolTestUtil.h"
#include "TestRunner.h"
#include "zelk_PS_HouseData.h"
#include "zelk_PS_TeamData.h"

#include <QTest>

using namespace zelk_PS;

namespace {

// One face for both lists so that each check is written once.
struct HouseAdapter {
  using List = HouseDataList;
  using Data = HouseData;
  // The XML check compares these two names with what the list writes and also uses them to build
  // its own input, so they must equal the element names in the stored format.
  static constexpr const char* kListName = "Houses";
  static constexpr const char* kItemName = "House";
  static void Add(List& l, std::shared_ptr<Data> d) { l.AddHouse(std::move(d)); }
  static qsizetype Count(const List& l) { return l.CountHouses(); }
  // Positions start at 1. CheckSortedInsert expects null for position 0 and for one past the last
  // item.
  static std::shared_ptr<Data> Get(const List& l, qsizetype n) { return l.GetHouse(n); }
  static bool HasName(const List& l, const QString& s) { return l.HasHouseWithName(s); }
  static QString IDFromName(const List& l, const QString& s) { return l.GetHouseIDFromName(s); }
  static QString NameFromID(const List& l, const QString& s) { return l.GetHouseNameFromID(s); }
  static QString Loose(const List& l, const QString& s) { return l.FindLooseMatchedHouseName(s); }
  static QString Best(const List& l, const QString& s) { return l.FindBestMatchForHouseName(s); }
};

// Must offer the same member names as HouseAdapter, because the Check templates reach the lists
// through them alone. A new function needed by a check has to be added to both adapters.
struct TeamAdapter {
  using List = TeamDataList;
  using Data = TeamData;
  static constexpr const char* kListName = "Teams";
  static constexpr const char* kItemName = "Team";
  static void Add(List& l, std::shared_ptr<Data> d) { l.AddTeam(std::move(d)); }
  static qsizetype Count(const List& l) { return l.CountTeams(); }
  static std::shared_ptr<Data> Get(const List& l, qsizetype n) { return l.GetTeam(n); }
  static bool HasName(const List& l, const QString& s) { return l.HasTeamWithName(s); }
  static QString IDFromName(const List& l, const QString& s) { return l.GetTeamIDFromName(s); }
  static QString NameFromID(const List& l, const QString& s) { return l.GetTeamNameFromID(s); }
  static QString Loose(const List& l, const QString& s) { return l.FindLooseMatchedTeamName(s); }
  static QString Best(const List& l, const QString& s) { return l.FindBestMatchForTeamName(s); }
};

// Takes a flat sequence of id, name, id, name. Records go in through Add, so the finished list is
// in the list's own order and not in the order of the arguments.
template <class A>
typename A::List MakeList(const QStringList& idNamePairs) {
  typename A::List list;
  // The test on i + 1 drops a trailing id that has no name instead of reading past the end.
  for (qsizetype i = 0; i + 1 < idNamePairs.size(); i += 2)
    A::Add(list, std::make_shared<typename A::Data>(idNamePairs[i], idNamePairs[i + 1]));
  return list;
}

// The parameter type is nested in A, so the compiler cannot deduce A from the argument. Callers
// have to write Names<A>(list).
template <class A>
QStringList Names(const typename A::List& list) {
  QStringList names;
  for (qsizetype n = 1; n <= A::Count(list); ++n) names.push_back(A::Get(list, n)->Name());
  return names;
}

// A failing QCOMPARE or QVERIFY returns from this function alone. The calling slot then goes on to
// the team list, so one run can report failures on both lists.
template <class A>
void CheckSortedInsert() {
  typename A::List list = MakeList<A>({"1", "Green", "2", "blue", "3", "Red", "4", "Blue", "5", "{Other}"});
  // A null record must be passed over: the comparison that follows expects exactly the five real
  // names.
  A::Add(list, nullptr);
  // Letter case is ignored and equal names keep arrival order; "{" sorts
  // after the letters.
  QCOMPARE(Names<A>(list), (QStringList{"blue", "Blue", "Green", "Red", "{Other}"}));
  // The ids show which record is which among equal names: "blue" arrived with id 2 before "Blue"
  // with id 4, so they take positions 1 and 2.
  QCOMPARE(A::Get(list, 1)->ID(), QStringLiteral("2"));
  QCOMPARE(A::Get(list, 2)->ID(), QStringLiteral("4"));
  // With five records the valid positions are 1 to 5, so 0 and 6 probe just outside both ends.
  QVERIFY(A::Get(list, 0) == nullptr);
  QVERIFY(A::Get(list, 6) == nullptr);

  const typename A::Data before(QStringLiteral("9"), QStringLiteral("Amber"));
  const typename A::Data between(QStringLiteral("9"), QStringLiteral("BLUE"));
  const typename A::Data after(QStringLiteral("9"), QStringLiteral("Zulu"));
  // The result is the 1-based position the new record would take. "Amber" goes before "blue", at
  // 1. "BLUE" equals the records at 1 and 2 and goes behind them, at 3. "Zulu" goes before
  // "{Other}", at 5.
  QCOMPARE(list.GetPositionForInsert(&before), qsizetype(1));
  QCOMPARE(list.GetPositionForInsert(&between), qsizetype(3));
  QCOMPARE(list.GetPositionForInsert(&after), qsizetype(5));
}

template <class A>
void CheckLookups() {
  // The double space in "Red  House" and the name used twice are deliberate: they show that names
  // come back as typed and which of two equal names an id look-up picks.
  const typename A::List list = MakeList<A>({"7", "Red  House", "8", "Blue House", "9", "Blue House"});
  QVERIFY(A::HasName(list, QStringLiteral("blue house")));
  // "Blue" is just the beginning of a name in the list. This look-up ignores letter case but needs
  // the whole name.
  QVERIFY(!A::HasName(list, QStringLiteral("Blue")));
  // Ids 8 and 9 share this name. The record added first stands first, so its id is the answer.
  QCOMPARE(A::IDFromName(list, QStringLiteral("BLUE HOUSE")), QStringLiteral("8"));
  QCOMPARE(A::IDFromName(list, QStringLiteral("Green")), QString());
  QCOMPARE(A::NameFromID(list, QStringLiteral("7")), QStringLiteral("Red  House"));
  // "70" begins with the existing id "7", so a look-up that compared beginnings would fail here.
  QCOMPARE(A::NameFromID(list, QStringLiteral("70")), QString());
}

// Runs one row of matching_data on one kind of list. Loose gives an empty text when nothing fits,
// while Best falls back to ids and finally to the text it was given.
template <class A>
void CheckMatching(const QString& text, const QString& loose, const QString& best) {
  // The third record is named "7", which is also the id of the first, so that a name and an id
  // compete for the same text.
  const typename A::List list = MakeList<A>({"7", "Red  House", "8", "Blue", "12", "7"});
  QCOMPARE(A::Loose(list, text), loose);
  QCOMPARE(A::Best(list, text), best);
}

template <class A>
void CheckXmlRoundTrip() {
  // "Gold & <Green>" needs escaping in XML, and "Blue" (id 1) and "blue" (id 4) are equal for
  // sorting, so their order must survive the reading too.
  const typename A::List original = MakeList<A>({"3", "Red", "1", "Blue", "2", "Gold & <Green>", "4", "blue"});
  pugi::xml_document doc;
  // A pugi node is a handle into its document, so doc has to outlive element.
  const pugi::xml_node element = original.GetXMLElement(doc);
  QCOMPARE(QString::fromUtf8(element.name()), QString::fromUtf8(A::kListName));
  int children = 0;
  // Counts the item elements directly and compares with a fixed 4, so the check does not depend on
  // the list's own reading code.
  zelk_XML::ForEachMatch(element, A::kItemName, [&](pugi::xml_node) { ++children; });
  QCOMPARE(children, 4);

  pugi::xml_document reread;
  const typename A::List copy(SchoolTestUtil::Reparse(reread, element));
  QCOMPARE(A::Count(copy), A::Count(original));
  // Comparing position by position checks the order as well as the contents. The expected ids are
  // 1, 4, 2, 3.
  for (qsizetype n = 1; n <= A::Count(original); ++n) {
    QCOMPARE(A::Get(copy, n)->ID(), A::Get(original, n)->ID());
    QCOMPARE(A::Get(copy, n)->Name(), A::Get(original, n)->Name());
  }

  // Reading replaces what the list held and sorts what it reads.
  typename A::List reused = MakeList<A>({"99", "Stale"});
  pugi::xml_document unsortedDoc;
  // A list keeps its records sorted, so it cannot produce unsorted XML. This element is therefore
  // put together by hand.
  pugi::xml_node unsorted = zelk_XML::NewElement(unsortedDoc, A::kListName);
  for (const char* name : {"Zulu", "Alpha"}) {
    pugi::xml_node item = zelk_XML::NewElement(unsortedDoc, A::kItemName);
    // Both items carry the same id, and both are expected in the result: reading does not drop
    // records with a repeated id.
    zelk_XML::AppendNiceTextElement(item, "ID", QStringLiteral("x"));
    zelk_XML::AppendNiceTextElement(item, "Name", QString::fromUtf8(name));
    zelk_XML::AppendNiceChild(unsorted, item);
  }
  reused.BuildFromXML(unsorted);
  QCOMPARE(Names<A>(reused), (QStringList{"Alpha", "Zulu"}));
}

}  // namespace

// QTest runs the private slots and feeds matching() with the rows of matching_data(), which it
// finds by the name ending. Because Q_OBJECT stands in a .cpp file, the .moc include at the end is
// required.
class tst_HouseTeamData : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void sortedInsert();
  void lookups();
  void matching_data();
  void matching();
  void xmlRoundTrip();
  void singleRecordXml();
};

void tst_HouseTeamData::sortedInsert() {
  CheckSortedInsert<HouseAdapter>();
  CheckSortedInsert<TeamAdapter>();
}

void tst_HouseTeamData::lookups() {
  CheckLookups<HouseAdapter>();
  CheckLookups<TeamAdapter>();
}

void tst_HouseTeamData::matching_data() {
  // The list holds "Red  House" (id 7), "Blue" (id 8) and a name "7" (id 12).
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("loose");
  QTest::addColumn<QString>("best");
  // Best hands back the text as given when it equals a name apart from letter case, while Loose
  // gives the list's own spelling.
  QTest::newRow("exact name, other case") << "blue"
                                          << "Blue"
                                          << "blue";
  // Here the text differs from the name in its spaces, so Best also switches to the list's
  // spelling, double space included.
  QTest::newRow("spaces and case ignored") << "redhouse"
                                           << "Red  House"
                                           << "Red  House";
  QTest::newRow("extra spaces") << " B l u e "
                                << "Blue"
                                << "Blue";
  // "7" is the name of record 12 and the id of "Red  House". If ids were tried first, Best would
  // give "Red  House".
  QTest::newRow("a name that looks like an id wins") << "7"
                                                     << "7"
                                                     << "7";
  // No name fits "8". Loose does not look at ids and stays empty, but Best finds id 8 and gives
  // its name.
  QTest::newRow("id") << "8"
                      << ""
                      << "Blue";
  // With neither a name nor an id to offer, Best returns the text unchanged, so an imported text
  // is not lost.
  QTest::newRow("no match") << "Green"
                            << ""
                            << "Green";
  QTest::newRow("empty") << ""
                         << ""
                         << "";
}

void tst_HouseTeamData::matching() {
  QFETCH(QString, text);
  QFETCH(QString, loose);
  QFETCH(QString, best);
  CheckMatching<HouseAdapter>(text, loose, best);
  CheckMatching<TeamAdapter>(text, loose, best);
}

void tst_HouseTeamData::xmlRoundTrip() {
  CheckXmlRoundTrip<HouseAdapter>();
  CheckXmlRoundTrip<TeamAdapter>();
}

// A record can be written and read without its list. Both elements are made with the same
// document, and neither needs to be attached to a list element first.
void tst_HouseTeamData::singleRecordXml() {
  const HouseData house(QStringLiteral("H1"), QStringLiteral("Red"));
  const TeamData team(QStringLiteral("T1"), QStringLiteral("Falcons"));
  pugi::xml_document doc;
  const pugi::xml_node houseElement = house.GetXMLElement(doc);
  const pugi::xml_node teamElement = team.GetXMLElement(doc);
  QCOMPARE(QString::fromUtf8(houseElement.name()), QStringLiteral("House"));
  QCOMPARE(QString::fromUtf8(teamElement.name()), QStringLiteral("Team"));
  pugi::xml_document a, b;
  const HouseData houseCopy(SchoolTestUtil::Reparse(a, houseElement));
  const TeamData teamCopy(SchoolTestUtil::Reparse(b, teamElement));
  QCOMPARE(houseCopy.ID(), house.ID());
  QCOMPARE(houseCopy.Name(), house.Name());
  QCOMPARE(teamCopy.ID(), team.ID());
  QCOMPARE(teamCopy.Name(), team.Name());
}

QVL_TEST_CLASS(tst_HouseTeamData)
#include "tst_HouseTeamData.moc"
