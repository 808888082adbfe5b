// Student field definitions: the three kinds, the field set and its
// built-in lists, exclusions, and the pre-grouping options with their match
// keys and XML form.

#include "SchoolTestUtil.h"
#include "TestRunner.h"
#include "zelk_PS_BuiltInFieldLists.h"
#include "zelk_PS_FieldGroupingOption.h"
#include "zelk_PS_FieldGroupingOptionSet.h"
#include "zelk_PS_FieldInfo.h"
#include "zelk_PS_FieldSet.h"
#include "zelk_XML.h"

#include <QTest>

using namespace zelk_PS;

// Lets a shared option set travel in a QVariant, which the data column and QFETCH of matchKeys
// need. It has to stand outside any namespace.
Q_DECLARE_METATYPE(std::shared_ptr<zelk_PS::FieldGroupingOptionSet>)

namespace {

using Option = FieldGroupingOption;

// Copies each option into its own shared object, as the elements of an initializer list are const.
// The order is kept, and it matters: GetMatchKey lets the first deciding option win.
std::shared_ptr<FieldGroupingOptionSet> OptionSet(std::initializer_list<Option> options) {
  auto set = std::make_shared<FieldGroupingOptionSet>();
  for (const Option& option : options) set->AddGroupingOption(std::make_shared<Option>(option));
  return set;
}

// Stands in for a pop-up menu widget.
struct FakePopup {
  // The populate functions are expected to call this first. The row the list starts with would
  // otherwise show up in the results of popupRows.
  void clear() { rows.clear(); }
  // Keeps the tag as a number, so that rows can be compared with option kinds and grouping
  // choices.
  void addItem(const QString& text, const QVariant& tag) { rows.push_back({text, tag.toLongLong()}); }
  QList<QPair<QString, qint64>> rows{{QStringLiteral("left over"), 99}};
};

}  // namespace

// The slots share no state. A slot whose name ends in _data supplies the rows for the slot of the
// same name without that ending.
class tst_FieldDefinitions : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void fieldKinds();
  void extensionJoinTexts();
  void builtInListsAndExclusions_data();
  void builtInListsAndExclusions();
  void fieldSetCountsFromOne();
  void optionMatching_data();
  void optionMatching();
  void optionTexts_data();
  void optionTexts();
  void kindPredicates();
  void matchKeys_data();
  void matchKeys();
  void popupRows();
  void optionSetXmlRoundTrip();
  void damagedXmlKeepsWhatWasRead();
};

// Each kind forms its unique name in its own way: a built-in field uses the bare name, a legacy
// one puts Legacy_Custom. in front, and an extension field uses table and field.
void tst_FieldDefinitions::fieldKinds() {
  const FieldInfo_BuiltIn student(QStringLiteral("DOB"), FieldInfo_BuiltIn::kStudentsShort);
  QCOMPARE(student.DisplayName(), QStringLiteral("DOB"));
  QCOMPARE(student.UniqueFieldName(), QStringLiteral("DOB"));
  QCOMPARE(student.TypeIdentifier(), QStringLiteral("STUDENTS"));
  QCOMPARE(FieldInfo_BuiltIn(QStringLiteral("ZIP"), FieldInfo_BuiltIn::kTeachersShort).TypeIdentifier(),
           QStringLiteral("TEACHERS"));
  // A source number outside the known ones is accepted by the constructor and gives an empty type
  // identifier.
  QCOMPARE(FieldInfo_BuiltIn(QStringLiteral("ZIP"), 7).TypeIdentifier(), QString());

  const FieldInfo_LegacyCustom legacy(QStringLiteral("Locker"), FieldInfo_LegacyCustom::kStudentField);
  QCOMPARE(legacy.UniqueFieldName(), QStringLiteral("Legacy_Custom.Locker"));
  QCOMPARE(legacy.DisplayName(), QStringLiteral("Locker"));
  QCOMPARE(legacy.TypeIdentifier(), QStringLiteral("FIELDSTABLE"));

  // All nine arguments differ, so any two that were swapped would show up in the getter checks
  // below.
  const FieldInfo_DatabaseExtension extension(
      QStringLiteral("F1"), QStringLiteral("String"), QStringLiteral("STUDENTS"), QStringLiteral("DCID"),
      QStringLiteral("STUDENTSDCID"), QStringLiteral("T1"), QStringLiteral("One To One"), QStringLiteral("D1"),
      QStringLiteral("Student"));
  // The display name is built from the definition name D1, the unique name from the table name T1.
  QCOMPARE(extension.DisplayName(), QStringLiteral("D1.F1"));
  QCOMPARE(extension.UniqueFieldName(), QStringLiteral("T1.F1"));
  QCOMPARE(extension.TypeIdentifier(), QStringLiteral("DATABASEEXTENSION"));
  // The constructor's argument order is easy to get wrong; each getter must
  // give back its own argument.
  QCOMPARE(extension.FieldType(), QStringLiteral("String"));
  QCOMPARE(extension.CoreTable(), QStringLiteral("STUDENTS"));
  QCOMPARE(extension.CoreTablePK(), QStringLiteral("DCID"));
  QCOMPARE(extension.ForeignKey(), QStringLiteral("STUDENTSDCID"));
  QCOMPARE(extension.DBTableName(), QStringLiteral("T1"));
  QCOMPARE(extension.TableType(), QStringLiteral("One To One"));
  QCOMPARE(extension.DefName(), QStringLiteral("D1"));
  QCOMPARE(extension.DefType(), QStringLiteral("Student"));

  // Grouping depends only on whether an option set is attached; setting null takes it away again.
  FieldInfo_BuiltIn grouped(QStringLiteral("GENDER"), FieldInfo_BuiltIn::kStudentsFull);
  QVERIFY(!grouped.IsGrouped());
  grouped.SetGroupingOptionSet(OptionSet({Option(Option::kGroupAllRemainingByValue)}));
  QVERIFY(grouped.IsGrouped());
  grouped.SetGroupingOptionSet(nullptr);
  QVERIFY(!grouped.IsGrouped());
}

void tst_FieldDefinitions::extensionJoinTexts() {
  // Core table, core key, foreign key and definition name stay fixed, so only the field name and
  // the extension table can cause a difference between two results.
  const auto field = [](const QString& name, const QString& table) {
    return FieldInfo_DatabaseExtension(name, {}, QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("F"), table,
                                       {}, QStringLiteral("D"), {});
  };
  // The join text begins and ends with a blank, so it can be put between other pieces of SQL as it
  // is.
  QCOMPARE(field(QStringLiteral("A"), QStringLiteral("E")).JoinSQL(), QStringLiteral(" LEFT JOIN E ON S.K = E.F "));
  // The key is core table, core key, extension table and foreign key, parted by tabs. The field
  // name is not in it, so fields A and B of table E share a key and can share one join, while
  // table E2 needs its own.
  QCOMPARE(field(QStringLiteral("A"), QStringLiteral("E")).JoinKey(), QStringLiteral("S\tK\tE\tF"));
  QCOMPARE(field(QStringLiteral("A"), QStringLiteral("E")).JoinKey(),
           field(QStringLiteral("B"), QStringLiteral("E")).JoinKey());
  QVERIFY(field(QStringLiteral("A"), QStringLiteral("E")).JoinKey() !=
          field(QStringLiteral("A"), QStringLiteral("E2")).JoinKey());
}

// Sources 0 to 3 are the full and short student lists, then the full and short teacher lists. The
// first and last names pin the order as well as the content.
void tst_FieldDefinitions::builtInListsAndExclusions_data() {
  QTest::addColumn<qint64>("source");
  QTest::addColumn<QStringList>("excluded");
  QTest::addColumn<int>("count");
  QTest::addColumn<QString>("first");
  QTest::addColumn<QString>("last");
  QTest::newRow("students full") << qint64(0) << QStringList() << 130 << "ALERT_DISCIPLINE"
                                 << "ZIP";
  // The exclusion is given in lower case and still removes one field: 130 become 129, with both
  // ends of the list unchanged.
  QTest::newRow("students full without ssn") << qint64(0) << QStringList{"ssn"} << 129 << "ALERT_DISCIPLINE"
                                             << "ZIP";
  QTest::newRow("students short") << qint64(1) << QStringList() << 8 << "DOB"
                                  << "HOME_ROOM";
  QTest::newRow("teachers full") << qint64(2) << QStringList{"accessvalue", "Zip"} << 78 << "ADMINLDAPENABLED"
                                 << "WM_TIER";
  QTest::newRow("teachers short") << qint64(3) << QStringList() << 9 << "HOMEROOM"
                                  << "ZIP";
  // Source numbers beyond either end give an empty set, not an error.
  QTest::newRow("unknown source") << qint64(4) << QStringList() << 0 << ""
                                  << "";
  QTest::newRow("negative source") << qint64(-1) << QStringList() << 0 << ""
                                   << "";
}

void tst_FieldDefinitions::builtInListsAndExclusions() {
  QFETCH(qint64, source);
  QFETCH(QStringList, excluded);
  QFETCH(int, count);
  QFETCH(QString, first);
  QFETCH(QString, last);
  const FieldExclusions exclusions(excluded);
  FieldSet set;
  // With nothing to exclude, a null pointer is passed, so the rows cover both ways of calling.
  set.AddBuiltInFields(source, excluded.isEmpty() ? nullptr : &exclusions);
  QCOMPARE(set.CountFields(), qsizetype(count));
  // An empty set has no field 1, and the lines below would dereference null.
  if (count == 0) return;
  QCOMPARE(set.Field(1)->FieldName(), first);
  QCOMPARE(set.Field(count)->FieldName(), last);
  // Goes through the whole set, since the count and the two ends would not show a wrong source or
  // a surviving exclusion in the middle.
  for (const auto& field : set.Fields()) {
    const auto* builtIn = dynamic_cast<const FieldInfo_BuiltIn*>(field.get());
    QVERIFY(builtIn);
    QCOMPARE(builtIn->Source(), source);
    QVERIFY(!exclusions.HasExcludedFieldName(field->FieldName()));
  }
}

void tst_FieldDefinitions::fieldSetCountsFromOne() {
  FieldSet set;
  // A null field is ignored and does not take up a number.
  set.AddField(nullptr);
  QCOMPARE(set.CountFields(), qsizetype(0));
  const auto a = std::make_shared<FieldInfo_BuiltIn>(QStringLiteral("A"), 0);
  set.AddField(a);
  QCOMPARE(set.Field(1), std::shared_ptr<FieldInfo>(a));
  // Numbers outside 1 to the count give a null pointer, both below and above.
  QVERIFY(!set.Field(0));
  QVERIFY(!set.Field(2));

  set.AddRetrievalError(QStringLiteral("first"));
  // Errors are added with and without the second argument; both are kept, in the order they came.
  set.AddRetrievalError(QStringLiteral("second"), true);
  QCOMPARE(set.CountRetrievalErrors(), qsizetype(2));
  QCOMPARE(set.RetrievalError(2), QStringLiteral("second"));
  // Out of range, the error text is empty. As with fields, counting starts at 1, so 0 is out of
  // range too.
  QCOMPARE(set.RetrievalError(3), QString());
  QCOMPARE(set.RetrievalError(0), QString());
  QStringList copy = set.GetRetrievalErrors();
  copy.clear();
  QCOMPARE(set.CountRetrievalErrors(), qsizetype(2));

  FieldExclusions exclusions;
  // A default-made exclusion list excludes nothing. Once SSN is added, ssn is found as well,
  // because case is ignored.
  QVERIFY(!exclusions.HasExcludedFieldName(QStringLiteral("SSN")));
  exclusions.AddExcludedFieldName(QStringLiteral("SSN"));
  QVERIFY(exclusions.HasExcludedFieldName(QStringLiteral("ssn")));
  QCOMPARE(BuiltInFieldNames(0).size(), qsizetype(130));
}

// The first two texts belong to the option and the third is the field value being tested. The
// value stands on the left of the comparison: for kind 4 with 10 and value 9, the question is
// whether 9 < 10.
void tst_FieldDefinitions::optionMatching_data() {
  QTest::addColumn<qint64>("kind");
  QTest::addColumn<QString>("first");
  QTest::addColumn<QString>("second");
  QTest::addColumn<QString>("value");
  QTest::addColumn<bool>("matches");
  // Blanks and case are dropped on both sides: the option has a leading blank, the value a
  // trailing one.
  QTest::newRow("equal ignores case and blanks") << qint64(2) << " f"
                                                 << ""
                                                 << "F " << true;
  QTest::newRow("equal differs") << qint64(2) << "F"
                                 << ""
                                 << "M" << false;
  QTest::newRow("not equal") << qint64(3) << "F"
                             << ""
                             << "M" << true;
  QTest::newRow("not equal same") << qint64(3) << "F"
                                  << ""
                                  << "f" << false;
  // As text, 9 sorts after 10, so a match here shows that the two are compared as numbers.
  QTest::newRow("less than numbers") << qint64(4) << "10"
                                     << ""
                                     << "9" << true;
  QTest::newRow("less than is numeric, not textual") << qint64(4) << "10"
                                                     << ""
                                                     << "100" << false;
  QTest::newRow("less than or equal") << qint64(5) << "10"
                                      << ""
                                      << "10" << true;
  // Fractions count: cut to whole numbers, 3.5 would be 3 and would not be greater than 3.
  QTest::newRow("greater than") << qint64(6) << "3"
                                << ""
                                << "3.5" << true;
  QTest::newRow("greater than equal value") << qint64(6) << "3"
                                            << ""
                                            << "3" << false;
  QTest::newRow("greater than or equal") << qint64(7) << "3"
                                         << ""
                                         << "3" << true;
  // Only the number at the start is read, so 4th counts as 4, and 4 >= 3 holds.
  QTest::newRow("leading number of text") << qint64(7) << "3"
                                          << ""
                                          << "4th" << true;
  // A value without a leading number counts as 0, and 0 < 1 holds. Blank or wordy values can
  // therefore land in a less-than group.
  QTest::newRow("text without number is 0") << qint64(4) << "1"
                                            << ""
                                            << "abc" << true;
  // The range includes its bound: 3 lies within 1 to 3.
  QTest::newRow("in range bounds") << qint64(8) << "1"
                                   << "3"
                                   << "3" << true;
  QTest::newRow("in range below") << qint64(8) << "1"
                                  << "3"
                                  << "0.5" << false;
  QTest::newRow("not in range") << qint64(9) << "1"
                                << "3"
                                << "4" << true;
  QTest::newRow("not in range inside") << qint64(9) << "1"
                                       << "3"
                                       << "2" << false;
  // Kinds 0 and 1 catch what is left over and are dealt with by the option set, so asked on their
  // own they match nothing, not even equal texts.
  QTest::newRow("kind 0 never") << qint64(0) << ""
                                << ""
                                << "" << false;
  QTest::newRow("kind 1 never") << qint64(1) << ""
                                << ""
                                << "x" << false;
  // Option and value are equal here, so a match would mean the kind had been treated as a
  // comparison.
  QTest::newRow("pass over never") << qint64(-1) << "x"
                                   << ""
                                   << "x" << false;
  QTest::newRow("unknown never") << qint64(12) << "x"
                                 << ""
                                 << "x" << false;
}

void tst_FieldDefinitions::optionMatching() {
  QFETCH(qint64, kind);
  QFETCH(QString, first);
  QFETCH(QString, second);
  QFETCH(QString, value);
  QFETCH(bool, matches);
  QCOMPARE(Option(kind, first, second, 0).Matches(value), matches);
}

// The test gives each option 10 and 20 as its values, so a row shows which of them a kind uses.
// Grouping 0 means one group for all, 1 a separate group for each value.
void tst_FieldDefinitions::optionTexts_data() {
  QTest::addColumn<qint64>("kind");
  QTest::addColumn<qint64>("grouping");
  QTest::addColumn<QString>("display");
  QTest::addColumn<QString>("shortText");
  // Grouping 1 is set on purpose: this kind must not add the grouping text.
  QTest::newRow("0") << qint64(0) << qint64(1) << "Group all remaining together in one group"
                     << "";
  QTest::newRow("1") << qint64(1) << qint64(0) << "Group all remaining by individual value"
                     << "";
  // An equal match covers a single value, so the grouping choice would make no difference and is
  // left out of the text.
  QTest::newRow("2 has no grouping choice") << qint64(2) << qint64(1) << "Equal to: 10"
                                            << " = 10";
  // The short text starts with a blank because it is put straight after a field name, as in the
  // keys of matchKeys.
  QTest::newRow("3") << qint64(3) << qint64(0) << "Not equal to: 10 (One group for all)"
                     << " NOT= 10";
  QTest::newRow("4") << qint64(4) << qint64(1) << "Less than: 10 (Separate groups for each value)"
                     << " < 10";
  QTest::newRow("5") << qint64(5) << qint64(0) << "Less than or equal to 10 (One group for all)"
                     << " <= 10";
  // The missing blank is carried into match keys such as Gender >1, so changing it changes those
  // keys too.
  QTest::newRow("6 has no blank after >") << qint64(6) << qint64(0) << "Greater than: 10 (One group for all)"
                                          << " >10";
  QTest::newRow("7") << qint64(7) << qint64(0) << "Greater than or equal to: 10 (One group for all)"
                     << " >= 10";
  QTest::newRow("8") << qint64(8) << qint64(1) << "In Range: 10 - 20 (Separate groups for each value)"
                     << " 10 - 20";
  QTest::newRow("9") << qint64(9) << qint64(0) << "Not in range: 10 - 20 (One group for all)"
                     << " NOT 10 - 20";
  QTest::newRow("-1") << qint64(-1) << qint64(0) << "Pass Over"
                      << "";
  // A kind that is not known still gets a display text, but no short one.
  QTest::newRow("other") << qint64(42) << qint64(0) << "Do Nothing"
                         << "";
}

void tst_FieldDefinitions::optionTexts() {
  QFETCH(qint64, kind);
  QFETCH(qint64, grouping);
  QFETCH(QString, display);
  QFETCH(QString, shortText);
  const Option option(kind, QStringLiteral("10"), QStringLiteral("20"), grouping);
  QCOMPARE(option.GetDisplayString(), display);
  QCOMPARE(option.GetShortDisplayString(), shortText);
}

// The loop runs past both ends of the known kinds, -1 to 9, so that unknown numbers are checked as
// well. A second value is valid just for the two range kinds, 8 and 9, and a grouping choice from
// kind 3 on.
void tst_FieldDefinitions::kindPredicates() {
  for (qint64 kind = -2; kind <= 11; ++kind) {
    QCOMPARE(Option::CanMatch(kind), kind >= 2 && kind <= 9);
    QCOMPARE(Option::IsValidFirstCompareValue(kind), kind >= 2 && kind <= 9);
    QCOMPARE(Option::IsValidSecondCompareValue(kind), kind == 8 || kind == 9);
    QCOMPARE(Option::IsValidSelectedGroupingOption(kind), kind >= 3 && kind <= 9);
  }
}

// A key is the field name plus a text. With one group for all, the text is the option's short
// display; with separate groups, it is an equals sign and the field's own value.
void tst_FieldDefinitions::matchKeys_data() {
  QTest::addColumn<std::shared_ptr<FieldGroupingOptionSet>>("options");
  QTest::addColumn<QString>("value");
  QTest::addColumn<QString>("key");
  // The key takes F from the option, not f from the value, so all spellings that match fall into
  // one group.
  QTest::newRow("equal, one group") << OptionSet({Option(2, "F", "", 0)}) << "f"
                                    << "Gender = F";
  // 5 is not less than 3, so the first option is passed by and kind 0 takes the value into the
  // shared remainder group.
  QTest::newRow("falls through to not matching") << OptionSet({Option(4, "3", "", 0), Option(0)}) << "5"
                                                 << "Not matching: Gender";
  // 2 lies within 1 to 3, but with separate groups the key names the value and not the range.
  QTest::newRow("range, separate groups") << OptionSet({Option(8, "1", "3", 1)}) << "2"
                                          << "Gender = 2";
  QTest::newRow("by value") << OptionSet({Option(1)}) << "M"
                            << "Gender = M";
  QTest::newRow("kind 1 first ends the search") << OptionSet({Option(1), Option(2, "M", "", 0)}) << "M"
                                                << "Gender = M";
  // 2 is greater than both 1 and 0. The first option decides and gives Gender >1; the second would
  // have given Gender = 2.
  QTest::newRow("first matching option decides") << OptionSet({Option(6, "1", "", 0), Option(6, "0", "", 1)}) << "2"
                                                 << "Gender >1";
  // The pass-over option does not end the search. The next one matches, as F is not M, and makes a
  // separate group.
  QTest::newRow("pass over is skipped") << OptionSet({Option(-1), Option(3, "M", "", 1)}) << "F"
                                        << "Gender = F";
  // An empty key means that no option took the value. An empty set gives the same result.
  QTest::newRow("no option matches") << OptionSet({Option(2, "M", "", 0)}) << "F"
                                     << "";
  QTest::newRow("empty set") << OptionSet({}) << "F"
                             << "";
}

void tst_FieldDefinitions::matchKeys() {
  QFETCH(std::shared_ptr<FieldGroupingOptionSet>, options);
  QFETCH(QString, value);
  QFETCH(QString, key);
  QCOMPARE(options->GetMatchKey(QStringLiteral("Gender"), value), key);
}

// Both popups start with a left-over row, so the exact lists below also prove that the old rows
// are cleared first.
void tst_FieldDefinitions::popupRows() {
  FakePopup choices;
  Option::PopulatePopupFromChoices(choices);
  QList<qint64> kinds;
  for (const auto& row : choices.rows) {
    kinds.push_back(row.second);
    QCOMPARE(row.first, Option::GetDisplayString(row.second));
  }
  // This is the order of the menu, not of the numbers, so a choice must be read from its tag and
  // not from its row. Pass over, -1, is not offered.
  QCOMPARE(kinds, (QList<qint64>{1, 0, 2, 3, 6, 7, 4, 5, 8, 9}));

  FakePopup grouping;
  Option::PopulatePopupFromGroupingOptions(grouping);
  // The tags are the grouping numbers that an option stores: 0 for one group, 1 for separate ones.
  QCOMPARE(grouping.rows,
           (QList<QPair<QString, qint64>>{{QStringLiteral("One group for all"), 0},
                                          {QStringLiteral("Separate groups for each individual value"), 1}}));
}

// Writes a set to XML, reads it back and compares the options one by one, so both the values and
// their order must survive.
void tst_FieldDefinitions::optionSetXmlRoundTrip() {
  // The second value of the range holds characters that XML must escape. The pass-over option
  // carries values it has no use for in matching, and they must be kept all the same.
  const auto set = OptionSet({Option(8, "1", "3 & <4>", 1), Option(2, "F", "", 0), Option(0), Option(-1, "x", "y", 1)});
  pugi::xml_document doc;
  pugi::xml_node element = doc.append_child("GroupOptionSet");
  set->PopulateXMLElement(element);
  // A pugi node is only a handle into its document, so this document must be alive while the node
  // is read.
  pugi::xml_document copy;
  const FieldGroupingOptionSet read(SchoolTestUtil::Reparse(copy, element));
  // Checked before the loop, which would dereference null if fewer options had been read.
  QCOMPARE(read.CountGroupingOptions(), set->CountGroupingOptions());
  for (qsizetype n = 1; n <= set->CountGroupingOptions(); ++n) {
    const auto a = set->GetGroupingOption(n);
    const auto b = read.GetGroupingOption(n);
    QCOMPARE(b->GetProcessingOption(), a->GetProcessingOption());
    QCOMPARE(b->GetFirstCompareValue(), a->GetFirstCompareValue());
    QCOMPARE(b->GetSecondCompareValue(), a->GetSecondCompareValue());
    QCOMPARE(b->GetSelectedGroupingOption(), a->GetSelectedGroupingOption());
  }
  // The set holds four options counted from 1, so 0 and 5 lie just outside and give null.
  QVERIFY(!read.GetGroupingOption(0));
  QVERIFY(!read.GetGroupingOption(5));
  // The element names and their order are the file format.
  QVERIFY(
      zelk_XML::ToText(element.first_element_by_path("GroupOption"))
          .contains(QStringLiteral("<ProcessingOption>8</ProcessingOption>\n<FirstCompareValue>1</FirstCompareValue>"
                                   "\n<SecondCompareValue>3 &amp; &lt;4&gt;</SecondCompareValue>\n"
                                   "<SelectedGroupingOption>1</SelectedGroupingOption>")));
}

// The first option lacks its last two elements, a foreign element and loose text stand between the
// options, and the second option has a kind that is not a number. Reading must go on past each of
// these.
void tst_FieldDefinitions::damagedXmlKeepsWhatWasRead() {
  pugi::xml_document doc;
  QVERIFY(
      zelk_XML::Parse(doc, QStringLiteral("<Set><GroupOption><ProcessingOption>4</ProcessingOption>"
                                          "<FirstCompareValue>7</FirstCompareValue></GroupOption>"
                                          "<Other/>text<GroupOption><ProcessingOption>abc</ProcessingOption>"
                                          "<SelectedGroupingOption>1</SelectedGroupingOption></GroupOption></Set>")));
  const FieldGroupingOptionSet set(doc.first_child());
  QCOMPARE(set.CountGroupingOptions(), qsizetype(2));
  QCOMPARE(set.GetGroupingOption(1)->GetProcessingOption(), qint64(4));
  QCOMPARE(set.GetGroupingOption(1)->GetFirstCompareValue(), QStringLiteral("7"));
  // An element that is not there leaves its value empty.
  QCOMPARE(set.GetGroupingOption(1)->GetSecondCompareValue(), QString());
  // A kind that cannot be read as a number becomes 0, which is the kind that groups all the rest
  // together. The option is still counted, and its grouping choice is still read.
  QCOMPARE(set.GetGroupingOption(2)->GetProcessingOption(), qint64(0));
  QCOMPARE(set.GetGroupingOption(2)->GetSelectedGroupingOption(), qint64(1));

  // A null node gives an empty set. The braces are needed: with round brackets this line would
  // declare a function.
  const FieldGroupingOptionSet none{pugi::xml_node()};
  QCOMPARE(none.CountGroupingOptions(), qsizetype(0));
}

// The moc include below is needed because the Q_OBJECT class is declared in a source file and not
// in a header.
QVL_TEST_CLASS(tst_FieldDefinitions)
#include "tst_FieldDefinitions.moc"
