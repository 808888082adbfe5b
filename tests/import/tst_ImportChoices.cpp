// The choices made before loading: term pairing, grades, student fields with
// their template, and aliases.

#include "TestRunner.h"
#include "qvlGradeSelection.h"
#include "qvlStudentFieldChoices.h"
#include "qvlTermChoice.h"
#include "zelk_PS_FieldGroupingOption.h"
#include "zelk_PS_FieldGroupingOptionSet.h"
#include "zelk_PS_FieldInfo.h"
#include "zelk_PS_FieldSet.h"
#include "zelk_PS_GradesSet.h"
#include "zelk_PS_Term.h"
#include "zelk_PS_TermSet.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace zelk_PS;

namespace {

// The year is the id without its last two digits, so 2801 belongs to year 28. Dates stay null and
// the ids keep the given order, duplicates included.
std::shared_ptr<TermSet> Terms(const QList<int>& ids) {
  auto set = std::make_shared<TermSet>();
  for (int id : ids)
    set->AddTerm(std::make_shared<Term>(id, QString::number(id), QString(), id / 100, QDate(), QDate()));
  return set;
}

// "none" stands for no mapping at all, while an empty text stands for a mapping without entries.
// The tests need both, because choosing the same terms again is a valid result and a failed
// pairing is not.
QString MappingText(const std::optional<TextDictionary>& mapping) {
  if (!mapping) return QStringLiteral("none");
  QStringList pairs;
  for (const auto& entry : *mapping) pairs.push_back(entry.key + u'>' + entry.value);
  return pairs.join(u',');
}

// Each call makes new field objects. Grouping options are kept on the field itself, so two
// choosers fed from separate calls cannot see each other's options. The round trip test depends on
// this to prove that grouping came out of the template.
FieldInfoArray Offered() {
  return {std::make_shared<FieldInfo_BuiltIn>("GENDER", FieldInfo_BuiltIn::kStudentsFull),
          std::make_shared<FieldInfo_BuiltIn>("DOB", FieldInfo_BuiltIn::kStudentsFull),
          std::make_shared<FieldInfo_LegacyCustom>("Bus", FieldInfo_LegacyCustom::kStudentField),
          std::make_shared<FieldInfo_DatabaseExtension>("Allergy", "String", "Students", "DCID", "StudentsDCID",
                                                        "U_Health", "1", "Health", "Ext")};
}

}  // namespace

// The tests share no state: each builds its own sets and choosers, and files go into a temporary
// folder that is removed when the test ends.
class tst_ImportChoices : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void termMappingByRule_data();
  void termMappingByRule();
  void termChecks();
  void userMapping();
  void gradeLists();
  void fieldPickingLimitsAndDuplicates();
  void templateRoundTripKeepsPreGrouping();
  void templateAfterAPreGroupedPick();
  void templateNeverReadsExternalEntities();
  void templateSkipsUnknownAndTeacherFields();
  void aliasChecks_data();
  void aliasChecks();
  void aliasesKeptAndFiles();
};

// Terms pair up when both sides have the same number of them and the last two digits agree, as in
// 2801 and 2901. The rows after the first each break or stretch one condition.
void tst_ImportChoices::termMappingByRule_data() {
  QTest::addColumn<QList<int>>("original");
  QTest::addColumn<QList<int>>("newTerms");
  QTest::addColumn<QString>("expected");
  QTest::newRow("next year by position") << QList<int>{2801, 2802} << QList<int>{2901, 2902} << "2801>2901,2802>2902";
  // Identical terms need no translation, so the mapping exists but is empty.
  QTest::newRow("same terms") << QList<int>{2801, 2802} << QList<int>{2801, 2802} << "";
  // Within one year a different term is not taken as a counterpart, even though both sides hold a
  // single term.
  QTest::newRow("same year, other terms") << QList<int>{2801} << QList<int>{2802} << "none";
  QTest::newRow("endings differ") << QList<int>{2801, 2803} << QList<int>{2901, 2902} << "none";
  QTest::newRow("counts differ") << QList<int>{2801} << QList<int>{2901, 2902} << "none";
  // Two empty sets are equal as well, yet they give no mapping, unlike the row with the same
  // terms.
  QTest::newRow("empty") << QList<int>{} << QList<int>{} << "none";
}

void tst_ImportChoices::termMappingByRule() {
  QFETCH(QList<int>, original);
  QFETCH(QList<int>, newTerms);
  QFETCH(QString, expected);
  // The sets are temporaries that live until the end of this statement, which is long enough
  // because the result is turned into text within it.
  QCOMPARE(MappingText(qvlTermChoice::BuildTermMapping(Terms(original).get(), Terms(newTerms).get())), expected);
}

void tst_ImportChoices::termChecks() {
  QCOMPARE(qvlTermChoice::CheckSelections(Terms({}).get(), Terms({2801}).get()), qvlTermChoice::NoTermsMessage());
  // 2801 and 2701 belong to years 28 and 27, and one selection may hold only a single year.
  QCOMPARE(qvlTermChoice::CheckSelections(Terms({2801, 2701}).get(), Terms({2801}).get()),
           qvlTermChoice::MixedYearsMessage());
  // Going from year 28 back to 27 passes this check. IsBackwards reports it separately, so a
  // caller has to ask for both.
  QCOMPARE(qvlTermChoice::CheckSelections(Terms({2801}).get(), Terms({2701}).get()), QString());
  QVERIFY(qvlTermChoice::IsBackwards(*Terms({2801}), *Terms({2701})));
  QVERIFY(!qvlTermChoice::IsBackwards(*Terms({2801}), *Terms({2901})));
  QVERIFY(qvlTermChoice::CompareTermIDs("2901", "2801") < 0);  // newest year first
  // Within a year the order is ascending, so a sorted list would read 2901, 2801, 2802.
  QVERIFY(qvlTermChoice::CompareTermIDs("2801", "2802") < 0);
}

void tst_ImportChoices::userMapping() {
  qvlTermMappings m;
  // The endings 03 and 02 differ, which is the case the automatic rule cannot pair and the user
  // has to settle by hand.
  m.SetData({"2801", "2803"}, {"2901", "2902"});
  QVERIFY(!m.IsOKToContinue());
  QVERIFY(!m.GetMapping());
  QVERIFY(m.Map(0, "2901"));
  // One of the two rows is still open. A partly filled mapping is not handed out as if it were
  // complete.
  QVERIFY(!m.IsOKToContinue());
  QVERIFY(m.Map(1, "2901"));  // one new id may serve several
  QCOMPARE(MappingText(m.GetMapping()), QStringLiteral("2801>2901,2803>2901"));
  QVERIFY(!m.Map(1, "3001"));  // not offered
  // Removing a single pair makes the whole mapping incomplete again.
  QVERIFY(m.Unmap(1));
  QVERIFY(!m.IsOKToContinue());
  qvlTermMappings shortID;
  // An id of three digits can be mapped and counts as complete, but GetMapping still returns
  // nothing. IsOKToContinue alone therefore does not promise a mapping.
  shortID.SetData({"281"}, {"2901"});
  QVERIFY(shortID.Map(0, "2901"));
  QVERIFY(shortID.IsOKToContinue());
  QVERIFY(!shortID.GetMapping());
}

void tst_ImportChoices::gradeLists() {
  qvlGradeSelection g;
  // When the school's range includes 0, it is listed as an ordinary grade and there is no "No
  // Grade" entry.
  g.SetSchoolGrades(0, 2);
  QCOMPARE(g.IndividualGrades(), QStringList({"0", "1", "2"}));
  // A new range replaces the old list. Since 6 to 8 does not include 0, "No Grade" is offered in
  // front to stand for it.
  g.SetSchoolGrades(6, 8);
  QCOMPARE(g.IndividualGrades(), QStringList({"No Grade", "6", "7", "8"}));
  QVERIFY(g.Combine({"8", "7"}));
  QCOMPARE(g.CombinedGrades(), QStringList({"7,8"}));  // list order
  QVERIFY(g.Remove({"6"}));
  QVERIFY(g.HasUnusedGrades());
  // This form is for further use and not for display: "No Grade" becomes 0, and a combined group
  // stays one entry.
  QCOMPARE(g.GetGrades(), QStringList({"0", "7,8"}));
  // HasGrade looks inside groups, so 8 is found in "7,8", and it takes the label as shown to the
  // user.
  QVERIFY(g.HasGrade("8") && g.HasGrade("No Grade") && !g.HasGrade("6"));
  const auto set = g.BuildGradesSet();
  // The group is taken apart for the query, so its grades are compared one by one. The removed
  // grade 6 does not appear.
  QCOMPARE(set->SQLWhereSegmentForStudentGrades(false),
           QStringLiteral("(Grade_Level=0 OR Grade_Level=7 OR Grade_Level=8)"));
  // Split takes the label of the group and puts 7 and 8 back among the single grades. Together
  // with the return of 6 this restores the full list in its original order.
  QVERIFY(g.Split("7,8"));
  QVERIFY(g.Add({"6"}));
  QCOMPARE(g.IndividualGrades(), QStringList({"No Grade", "6", "7", "8"}));
  // A group needs more than one grade, and a grade that is not listed cannot be removed. Both
  // calls report this by returning false.
  QVERIFY(!g.Combine({"6"}));
  QVERIFY(!g.Remove({"9"}));
}

void tst_ImportChoices::fieldPickingLimitsAndDuplicates() {
  qvlStudentFieldChoices c;
  // With true, GENDER is picked and pre-grouped from the start. The tests that pass false begin
  // with an empty selection.
  c.SetAvailableFields(Offered(), true);
  QCOMPARE(c.AvailableFields()[0]->FieldName(), QStringLiteral("SampleFieldA"));
  QCOMPARE(c.AvailableFields()[2]->FieldName(), QStringLiteral("SampleFieldC"));
  QCOMPARE(c.Selected().size(), size_t(1));
  QVERIFY(c.Selected()[0].preGroup);
  // The default grouping makes one group for each value, and the key names both the field and the
  // value.
  QCOMPARE(c.Selected()[0].field->GroupingOptionSet()->GetMatchKey("GENDER", "F"), QStringLiteral("GENDER = F"));
  // Display names are found regardless of case. GENDER is already selected and is passed over
  // without a message, so only DOB is added and the count goes from 1 to 2.
  QCOMPARE(c.Pick({c.FieldWithDisplayName("gender"), c.FieldWithDisplayName("DOB")}), QString());
  QCOMPARE(c.Selected().size(), size_t(2));
  FieldInfoArray many;
  // Together with the 2 fields already picked these 99 would make 101, which is over the limit.
  for (int i = 0; i < 99; ++i) many.push_back(std::make_shared<FieldInfo_BuiltIn>(QString::number(i), 0));
  QCOMPARE(c.Pick(many), qvlStudentFieldChoices::TooManyMessage());
  QCOMPARE(c.Selected().size(), size_t(2));  // refused as a whole
  // Rows are given by index, and those behind a removed row move up, so DOB is now row 0.
  c.RemoveRows({0});
  QCOMPARE(c.Selected()[0].field->FieldName(), QStringLiteral("DOB"));
}

void tst_ImportChoices::templateRoundTripKeepsPreGrouping() {
  qvlStudentFieldChoices c;
  c.SetAvailableFields(Offered(), false);
  // The lookup accepts the plain name of a legacy field, while the extension field is found by its
  // table and name.
  QCOMPARE(c.Pick({c.FieldWithName("DOB"), c.FieldWithName("Bus"), c.FieldWithName("U_Health.Allergy")}), QString());
  auto options = std::make_shared<FieldGroupingOptionSet>();
  options->AddGroupingOption(std::make_shared<FieldGroupingOption>(FieldGroupingOption::kLessThan, "5", "",
                                                                   FieldGroupingOption::kOneGroupForAll));
  // Row 1 is Bus. It is the only grouped field, with plain ones before and after it, so options
  // attached to the wrong row on reading would be noticed.
  c.SetPreGroup(1, options);
  QTemporaryDir dir;
  const QString path = dir.filePath("t.xml");
  QCOMPARE(c.SaveTemplate(path), QString());
  qvlStudentFieldChoices read;
  // The offered fields must be set before loading, because names in a template are looked up among
  // them and unknown ones are dropped.
  read.SetAvailableFields(Offered(), false);
  QCOMPARE(read.LoadTemplate(path), QString());
  QCOMPARE(read.Selected().size(), size_t(3));
  QCOMPARE(read.Selected()[2].field->UniqueFieldName(), QStringLiteral("U_Health.Allergy"));
  QVERIFY(!read.Selected()[0].preGroup);
  QVERIFY(read.Selected()[1].preGroup);
  QCOMPARE(read.Selected()[1].field->UniqueFieldName(), QStringLiteral("Legacy_Custom.Bus"));
  // The options are compared by what they do: 3 lies below the limit of 5, so both sides must
  // return the key of the same group.
  QCOMPARE(read.Selected()[1].field->GroupingOptionSet()->GetMatchKey("Bus", "3"), options->GetMatchKey("Bus", "3"));
  // Writing the loaded choices again gives the same text, which also covers details the checks
  // above do not touch.
  QCOMPARE(read.TemplateText(), c.TemplateText());
  QCOMPARE(read.LoadTemplate(dir.filePath("missing.xml")), qvlStudentFieldChoices::ReadFailedMessage());
  // A file that cannot be read and text that cannot be used have different messages. The second
  // one covers broken XML, as here, and well-formed XML with another root element, as in the next
  // check.
  QCOMPARE(read.LoadTemplateText("<QuorvelStudentFieldTemplate><oops>"), qvlStudentFieldChoices::BadFormatMessage());
  QCOMPARE(read.LoadTemplateText("<Other/>"), qvlStudentFieldChoices::BadFormatMessage());
}

// A template replaces the picked list and its grouping: a field that was
// pre-grouped and is picked again afterwards groups nothing.
void tst_ImportChoices::templateAfterAPreGroupedPick() {
  qvlStudentFieldChoices c;
  c.SetAvailableFields(Offered(), false);
  // This is the very object the chooser offers, so options set through the selection can be seen
  // on it.
  const auto gender = c.FieldWithDisplayName("GENDER");
  QCOMPARE(c.Pick({gender}), QString());
  c.SetPreGroup(0, qvlStudentFieldChoices::GroupByValueOptions());
  QVERIFY(gender->GroupingOptionSet());
  const QString text = QStringLiteral(
      "<QuorvelStudentFieldTemplate><SelectedFields>"
      "<SelectedField><FieldName>DOB</FieldName><FieldLocation>STUDENTS</FieldLocation></SelectedField>"
      "</SelectedFields></QuorvelStudentFieldTemplate>");
  // GENDER is not named in the template. Loading must nevertheless clear its options, since they
  // sit on the field object and would come back with the next pick.
  QCOMPARE(c.LoadTemplateText(text), QString());
  // The new pick is appended after the DOB from the template, which makes it row 1.
  QCOMPARE(c.Pick({gender}), QString());
  QCOMPARE(c.Selected().size(), size_t(2));
  QCOMPARE(c.Selected()[1].field->FieldName(), QStringLiteral("GENDER"));
  QVERIFY(!c.Selected()[1].preGroup);
  // The fields passed on are checked too, because options left on a field would take effect there
  // even with preGroup false.
  for (const auto& field : c.GetStudentFields()) QVERIFY2(!field->GroupingOptionSet(), qPrintable(field->FieldName()));
}

// A template naming a local file as an external entity must not bring that
// file's text in, as a field name or anywhere else.
void tst_ImportChoices::templateNeverReadsExternalEntities() {
  QTemporaryDir dir;
  QFile secret(dir.filePath("secret.txt"));
  QVERIFY(secret.open(QIODevice::WriteOnly));
  // The file holds the name of an offered field on purpose. Any other text would be skipped as an
  // unknown field, and an expanded entity would then go unnoticed.
  secret.write("DOB");
  secret.close();
  const QString text = QStringLiteral(
                           "<?xml version=\"1.0\"?><!DOCTYPE t [<!ENTITY x SYSTEM \"file://%1\">]>"
                           "<QuorvelStudentFieldTemplate><SelectedFields><SelectedField><FieldName>&x;</FieldName>"
                           "<FieldLocation>STUDENTS</FieldLocation></SelectedField></SelectedFields>"
                           "</QuorvelStudentFieldTemplate>")
                           .arg(secret.fileName());
  qvlStudentFieldChoices c;
  c.SetAvailableFields(Offered(), false);
  const QString message = c.LoadTemplateText(text);
  // Refused, or read with the entity left unexpanded: never the file's "DOB".
  for (const auto& s : c.Selected()) QVERIFY(!s.field->FieldName().contains("DOB"));
  // The XML reader may reject the entity or skip it. Both results are accepted, but no other
  // message is.
  QVERIFY(message.isEmpty() || message == qvlStudentFieldChoices::BadFormatMessage());
}

void tst_ImportChoices::templateSkipsUnknownAndTeacherFields() {
  qvlStudentFieldChoices c;
  c.SetAvailableFields(Offered(), false);
  // Only the third entry can be used. The others have an unknown name, a location other than the
  // students table, and a name that is just a blank, so location counts as well as name.
  const QString text = QStringLiteral(
      "<QuorvelStudentFieldTemplate><SelectedFields>"
      "<SelectedField><FieldName>Gone</FieldName><FieldLocation>STUDENTS</FieldLocation></SelectedField>"
      "<SelectedField><FieldName>DOB</FieldName><FieldLocation>TEACHERS</FieldLocation></SelectedField>"
      "<SelectedField><FieldName>DOB</FieldName><FieldLocation>STUDENTS</FieldLocation></SelectedField>"
      "<SelectedField><FieldName> </FieldName><FieldLocation>STUDENTS</FieldLocation></SelectedField>"
      "</SelectedFields></QuorvelStudentFieldTemplate>");
  // Entries that are passed over do not make the template fail, and no message tells of them.
  QCOMPARE(c.LoadTemplateText(text), QString());
  QCOMPARE(c.Selected().size(), size_t(1));
  QCOMPARE(c.Selected()[0].field->FieldName(), QStringLiteral("DOB"));
}

void tst_ImportChoices::aliasChecks_data() {
  QTest::addColumn<QString>("dobAlias");
  QTest::addColumn<QString>("busAlias");
  QTest::addColumn<QString>("expected");
  QTest::newRow("fine") << "Birthday"
                        << "Bus Route"
                        << "";
  QTest::newRow("other field's name") << "DOB"
                                      << ""
                                      << "Aliases with the same name as another field are not allowed (DOB)";
  // The two aliases differ only in case, which still makes them duplicates. The message quotes the
  // later one as it was typed.
  QTest::newRow("duplicate") << "Bus"
                             << "bus"
                             << "Duplicate aliases are not allowed (bus)";
  QTest::newRow("built-in") << "house"
                            << ""
                            << "Aliases with the same name as a built in field are not allowed (house)";
}

void tst_ImportChoices::aliasChecks() {
  QFETCH(QString, dobAlias);
  QFETCH(QString, busAlias);
  QFETCH(QString, expected);
  FieldSet set;
  set.AddField(std::make_shared<FieldInfo_BuiltIn>("DOB", 0));
  set.AddField(std::make_shared<FieldInfo_LegacyCustom>("Bus", 0));
  qvlStudentFieldAliases a;
  a.SetStudentFields(&set);
  QCOMPARE(a.Rows()[1].alias, QStringLiteral("Bus"));  // a legacy field is offered its plain name
  QVERIFY(a.SetAlias("DOB", dobAlias));
  // Aliases are set by unique name, so a legacy field needs its prefix here although its plain
  // name is the alias offered. SetAlias accepts unsuitable aliases too; they are judged later by
  // CheckAliases, once all are entered.
  QVERIFY(a.SetAlias("Legacy_Custom.Bus", busAlias));
  QCOMPARE(a.CheckAliases(), expected);
}

void tst_ImportChoices::aliasesKeptAndFiles() {
  FieldSet set;
  set.AddField(std::make_shared<FieldInfo_BuiltIn>("DOB", 0));
  set.AddField(std::make_shared<FieldInfo_BuiltIn>("Ethnicity", 0));
  qvlStudentFieldAliases a;
  a.SetStudentFields(&set);
  QVERIFY(a.SetAlias("DOB", "Birthday"));
  QVERIFY(a.SetAlias("Ethnicity", "Origin"));
  FieldSet fewer;
  // Field counts from 1, so this is Ethnicity, the second field added.
  fewer.AddField(set.Field(2));
  // Setting the fields again keeps the aliases of those still present and drops the rows of the
  // others. Origin therefore survives and Birthday goes.
  a.SetStudentFields(&fewer);
  QCOMPARE(a.Rows().size(), size_t(1));
  QCOMPARE(a.Rows()[0].alias, QStringLiteral("Origin"));
  QTemporaryDir dir;
  QCOMPARE(a.Export(dir.filePath("a.txt")), QString());
  // The alias is emptied first, so that only the import can bring Origin back.
  QVERIFY(a.SetAlias("Ethnicity", ""));
  QCOMPARE(a.Import(dir.filePath("a.txt")), QString());
  QCOMPARE(a.BuildStudentFieldsAliasesLookupDict().Value("Ethnicity"), QStringLiteral("Origin"));
  // The good line replaces the present alias, and its CR does not end up in the value. The lines
  // with one and with three columns do not stop the import.
  a.ImportText("Ethnicity\tHeritage\r\nbroken line\r\nx\ty\tz");
  QCOMPARE(a.Rows()[0].alias, QStringLiteral("Heritage"));
  QCOMPARE(a.Import(dir.filePath("nothing.txt")), qvlStudentFieldAliases::ImportFailedMessage());
  // Export does not create missing folders; it returns its message instead.
  QCOMPARE(a.Export(dir.filePath("no/such/folder/a.txt")), qvlStudentFieldAliases::ExportFailedMessage());
}

QVL_TEST_CLASS(tst_ImportChoices)
#include "tst_ImportChoices.moc"
