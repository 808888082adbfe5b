// A single section record: its key and dependent list, change tracking
// against the imported values, copying, and its XML form.

#include "SchoolTestUtil.h"
#include "TestRunner.h"
#include "zelk_PS_SectionData.h"

#include <QTest>

#include <functional>

using namespace zelk_PS;
using SchoolTestUtil::MakeFullSection;
using SchoolTestUtil::MakeSection;

using SectionEdit = std::function<void(SectionData&)>;
// Makes the callable type known to Qt's meta-type system, so a data table can hold one edit per
// row and QFETCH can read it back. The macro specialises a global template, so it has to stay
// outside any namespace.
Q_DECLARE_METATYPE(SectionEdit)

namespace {

// Compares every value a section carries, except its original.
void CompareValues(const SectionData& actual, const SectionData& expected) {
  // QCOMPARE returns from the function it stands in when it fails. A mismatch therefore ends this
  // helper only: the test is marked as failed, but its caller carries on with the next line.
  // ProblemStatus is not compared here, so tests that care about it check it themselves. A value
  // added to SectionData needs a line here, or the copy, revert and XML tests will not notice that
  // it got lost.
  QCOMPARE(actual.CourseNumber(), expected.CourseNumber());
  QCOMPARE(actual.Expression(), expected.Expression());
  QCOMPARE(actual.SchoolID(), expected.SchoolID());
  QCOMPARE(actual.SectionNumber(), expected.SectionNumber());
  QCOMPARE(actual.TermID(), expected.TermID());
  QCOMPARE(actual.SectionID(), expected.SectionID());
  QCOMPARE(actual.CourseName(), expected.CourseName());
  QCOMPARE(actual.DependentSecs(), expected.DependentSecs());
  QCOMPARE(actual.GradeLevel(), expected.GradeLevel());
  QCOMPARE(actual.GradeScaleID(), expected.GradeScaleID());
  QCOMPARE(actual.HouseName(), expected.HouseName());
  QCOMPARE(actual.IsChecked(), expected.IsChecked());
  QCOMPARE(actual.IsDependent(), expected.IsDependent());
  QCOMPARE(actual.MaxEnrollment(), expected.MaxEnrollment());
  QCOMPARE(actual.Room(), expected.Room());
  QCOMPARE(actual.TeacherID(), expected.TeacherID());
  QCOMPARE(actual.TeacherLastFirst(), expected.TeacherLastFirst());
  QCOMPARE(actual.TeamName(), expected.TeamName());
  QCOMPARE(actual.WasAdded(), expected.WasAdded());
}

// Builds a section as it stands after an import: not added in the program, and holding a snapshot
// of its values. MakeFullSection gives a section that counts as added, and such a section never
// reports a modification, so without clearing the flag the change tests would find nothing. The
// flag is cleared before the snapshot is taken, so the snapshot is of a section already counted as
// imported.
std::shared_ptr<SectionData> ImportedSection() {
  auto section = MakeFullSection();
  section->SetWasAdded(false);
  section->StoreOriginalData();
  return section;
}

}  // namespace

// QtTest runs each private slot as a test, except that a slot ending in _data fills the table for
// its namesake, which then runs once per row. The tests share no members; each builds its own
// sections, so they can run in any order. Because the class is declared in a .cpp file, the moc
// output has to be included at the end.
class tst_SectionData : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void keyJoinsCourseAndSectionNumbers();
  void hasDependentSection_data();
  void hasDependentSection();
  void removeDuplicateDependentSections_data();
  void removeDuplicateDependentSections();
  void problemStatusDecidesDocumentMembership_data();
  void problemStatusDecidesDocumentMembership();
  void storeAndRevertOriginal();
  void modificationIsDetectedPerValue_data();
  void modificationIsDetectedPerValue();
  void unmodifiedSectionCanDropItsOriginal();
  void addedSectionIsNeverModified();
  void changeList();
  void copyTakesEveryValue();
  void copyKeepsOwnOriginalWhenSourceHasNone();
  void copyNeverNestsOriginals();
  void copyFromIdentityOnly();
  void identityXmlRoundTrip();
  void xmlRoundTrip_data();
  void xmlRoundTrip();
  void xmlReadsAbbreviatedTermIDAndFlags();
  void xmlReadingDropsStaleOriginal();
};

void tst_SectionData::keyJoinsCourseAndSectionNumbers() {
  QCOMPARE(MakeSection("ENG101", "3")->GetSectionDataKey(), QStringLiteral("ENG101.3"));
  // The key is built from the numbers exactly as they are.
  QCOMPARE(MakeSection(" ENG101", "3 ")->GetSectionDataKey(), QStringLiteral(" ENG101.3 "));
  // The dot is written even when both numbers are empty, so a section without numbers still has a
  // key that is not empty. Testing the joined key for emptiness would not find it.
  QCOMPARE(SectionData().GetSectionDataKey(), QStringLiteral("."));
}

void tst_SectionData::hasDependentSection_data() {
  QTest::addColumn<QString>("dependents");
  QTest::addColumn<QString>("key");
  QTest::addColumn<bool>("expected");
  QTest::newRow("first") << "HR9.1,HR9.2"
                         << "HR9.1" << true;
  // Blanks around an entry are ignored, so " HR9.2 " in the list answers to "HR9.2".
  QTest::newRow("last, blanks around entries") << " HR9.1 , HR9.2 "
                                               << "HR9.2" << true;
  // The key asked for is trimmed as well, including tabs, and letter case does not matter.
  QTest::newRow("blanks around key, other case") << "HR9.1"
                                                 << "  hr9.1\t" << true;
  // Entries are compared whole. A plain substring search would find "HR9.1" inside "HR9.10" and
  // wrongly answer true.
  QTest::newRow("prefix of an entry") << "HR9.10"
                                      << "HR9.1" << false;
  QTest::newRow("absent") << "HR9.1"
                          << "HR9.3" << false;
  QTest::newRow("no dependents") << ""
                                 << "HR9.1" << false;
  // The two adjacent commas leave an empty entry, which a trimmed blank key would equal. A blank
  // key must therefore give false whatever the list holds.
  QTest::newRow("blank key never listed") << "HR9.1,,HR9.2"
                                          << " " << false;
}

void tst_SectionData::hasDependentSection() {
  QFETCH(QString, dependents);
  QFETCH(QString, key);
  QFETCH(bool, expected);
  QCOMPARE(MakeSection("A", "1", dependents)->HasDependentSection(key), expected);
}

void tst_SectionData::removeDuplicateDependentSections_data() {
  QTest::addColumn<QString>("dependents");
  QTest::addColumn<QString>("expected");
  // Order is that of first appearance: the second B.1 and the second C.1 go, leaving B.1, C.1,
  // D.1.
  QTest::newRow("repeats, first kept") << "B.1,C.1,B.1,D.1,C.1"
                                       << "B.1,C.1,D.1";
  // The list is rebuilt with bare commas, so blanks and empty entries vanish even when nothing is
  // repeated.
  QTest::newRow("blanks and empties dropped") << " B.1 ,, C.1 , "
                                              << "B.1,C.1";
  // Entries that differ only in case are duplicates, and the spelling met first is the one that
  // stays.
  QTest::newRow("letter case") << "b.1,B.1"
                               << "b.1";
  QTest::newRow("empty") << ""
                         << "";
}

void tst_SectionData::removeDuplicateDependentSections() {
  QFETCH(QString, dependents);
  QFETCH(QString, expected);
  const auto section = MakeSection("A", "1", dependents);
  section->RemoveDuplicateDependentSections();
  QCOMPARE(section->DependentSecs(), expected);
}

void tst_SectionData::problemStatusDecidesDocumentMembership_data() {
  QTest::addColumn<QList<qint64>>("bits");
  QTest::addColumn<qint64>("status");
  QTest::addColumn<bool>("addToDocument");
  QTest::newRow("none") << QList<qint64>{} << qint64(0) << true;
  // Bit 4 alone does not keep a section out of the document; bits 1 and 2 each do.
  QTest::newRow("missing course only") << QList<qint64>{4} << qint64(4) << true;
  QTest::newRow("missing dependent") << QList<qint64>{1} << qint64(1) << false;
  QTest::newRow("loop") << QList<qint64>{2} << qint64(2) << false;
  // Bits are combined, not summed: 4, 1 and 1 again give 5, where adding would give 6. The 1 among
  // them is enough to keep the section out.
  QTest::newRow("bits combine") << QList<qint64>{4, 1, 1} << qint64(5) << false;
}

void tst_SectionData::problemStatusDecidesDocumentMembership() {
  QFETCH(QList<qint64>, bits);
  QFETCH(qint64, status);
  QFETCH(bool, addToDocument);
  SectionData section;
  // Setting replaces the whole status while adding only switches bits on. If setting kept old
  // bits, the 8 would survive the 0 and every row would be off by it.
  section.SetProblemStatus(8);
  section.SetProblemStatus(0);
  for (qint64 b : bits) section.AddProblemStatus(b);
  QCOMPARE(section.ProblemStatus(), status);
  QCOMPARE(section.ShouldAddToDocument(), addToDocument);
}

void tst_SectionData::storeAndRevertOriginal() {
  const auto section = MakeFullSection();
  // With no original stored there is nothing to go back to, and the call says so by returning
  // false.
  QVERIFY(!section->RevertToOriginalData());
  QVERIFY(section->StoreOriginalData());
  const auto original = section->OriginalData();
  QVERIFY(original);
  // The original is a separate object, so later edits to the section cannot reach it, and it holds
  // no original of its own.
  QVERIFY(original != section);
  QVERIFY(!original->OriginalData());

  section->SetRoom(QStringLiteral("C-1"));
  // A second store must not overwrite the imported values.
  QVERIFY(!section->StoreOriginalData());
  // The same object is still in place and still says B-12. Had the second store replaced it, C-1
  // would have become the imported value and the edit could no longer be detected or undone.
  QCOMPARE(section->OriginalData(), original);
  QCOMPARE(original->Room(), QStringLiteral("B-12"));

  section->SetTeacherLastFirst(QStringLiteral("Jones, Bo"));
  section->SetIsChecked(false);
  // Changed as well because CompareValues does not look at the status; the check for 0 after the
  // revert covers it.
  section->SetProblemStatus(2);
  QVERIFY(section->RevertToOriginalData());
  CompareValues(*section, *MakeFullSection());
  QCOMPARE(section->ProblemStatus(), qint64(0));
  QVERIFY(section->OriginalData());  // reverting keeps the original
}

void tst_SectionData::modificationIsDetectedPerValue_data() {
  QTest::addColumn<SectionEdit>("edit");
  QTest::addColumn<bool>("modified");
  QTest::addColumn<QString>("changeLine");
  // The parameter type turns each lambda into a SectionEdit before it is streamed. QtTest checks
  // the type of every value against its column, so streaming the bare lambda would not match the
  // "edit" column.
  auto row = [](const char* name, SectionEdit edit, bool modified, const char* line) {
    QTest::newRow(name) << edit << modified << QString::fromUtf8(line);
  };
  row(
      "section id", [](SectionData& s) { s.SetSectionID("1"); }, true, "Section ID: \"5501\" -> \"1\"\n");
  row(
      "course number", [](SectionData& s) { s.SetCourseNumber("X"); }, true, "Course Number: \"ENG101\" -> \"X\"\n");
  row(
      "section number", [](SectionData& s) { s.SetSectionNumber("4"); }, true, "Section Number: \"3\" -> \"4\"\n");
  // Quotes within a value are not escaped in the change line, so the old name ends in two quotes:
  // its own and the one closing the value.
  row(
      "course name", [](SectionData& s) { s.SetCourseName("N"); }, true,
      "Course Name: \"English <9> & \"Lit\"\" -> \"N\"\n");
  row(
      "school id", [](SectionData& s) { s.SetSchoolID("200"); }, true, "SchoolID: \"100\" -> \"200\"\n");
  row(
      "term id", [](SectionData& s) { s.SetTermID("2701"); }, true, "TermID: \"2700\" -> \"2701\"\n");
  row(
      "grade level", [](SectionData& s) { s.SetGradeLevel("10"); }, true, "Grade Level: \"9\" -> \"10\"\n");
  // Clearing a value is a change like any other and shows as an empty pair of quotes.
  row(
      "grade scale", [](SectionData& s) { s.SetGradeScaleID(""); }, true, "GradeScaleID: \"12\" -> \"\"\n");
  row(
      "room", [](SectionData& s) { s.SetRoom("C-1"); }, true, "Room: \"B-12\" -> \"C-1\"\n");
  row(
      "teacher id", [](SectionData& s) { s.SetTeacherID("78"); }, true, "TeacherID: \"77\" -> \"78\"\n");
  row(
      "teacher name", [](SectionData& s) { s.SetTeacherLastFirst("Jo"); }, true,
      "TeacherLastFirst: \"Smith, Anna\" -> \"Jo\"\n");
  row(
      "house", [](SectionData& s) { s.SetHouseName("Blue"); }, true, "House: \"Red House\" -> \"Blue\"\n");
  row(
      "team", [](SectionData& s) { s.SetTeamName("Red"); }, true, "Team: \"Blue\" -> \"Red\"\n");
  row(
      "max enrollment", [](SectionData& s) { s.SetMaxEnrollment("30"); }, true, "Max Enrollment: \"28\" -> \"30\"\n");
  row(
      "expression", [](SectionData& s) { s.SetExpression("2(A)"); }, true, "Expression: \"1(A-E)\" -> \"2(A)\"\n");
  row(
      "dependents", [](SectionData& s) { s.SetDependentSecs(""); }, true, "DependentSecs: \"HR9.1,HR9.2\" -> \"\"\n");
  // Flags are written as YES or NO without quotes, unlike the text values.
  row(
      "dependent flag", [](SectionData& s) { s.SetIsDependent(false); }, true, "Is Dependent Only: YES -> NO\n");
  row(
      "checked flag", [](SectionData& s) { s.SetIsChecked(false); }, true, "Is Checked: YES -> NO\n");
  // A difference in letter case alone is no modification, so B-12 to b-12 leaves the change list
  // empty too.
  row(
      "letter case of a room", [](SectionData& s) { s.SetRoom("b-12"); }, false, "");
  // The status is worked out by the program, not imported, so it takes no part in the comparison
  // with the original.
  row(
      "problem status is not a change", [](SectionData& s) { s.SetProblemStatus(7); }, false, "");
  row(
      "nothing", [](SectionData&) {}, false, "");
}

void tst_SectionData::modificationIsDetectedPerValue() {
  QFETCH(SectionEdit, edit);
  QFETCH(bool, modified);
  QFETCH(QString, changeLine);
  const auto section = ImportedSection();
  edit(*section);
  // Asked through a const reference first, where the section cannot be altered; the next line asks
  // the overload that may drop the original and tells it not to. Both have to agree.
  QCOMPARE(std::as_const(*section).HasBeenModified(), modified);
  QCOMPARE(section->HasBeenModified(false), modified);
  // An empty prefix leaves just the change line. Each edit touches one value, so the exact match
  // also proves that no other value is reported.
  QCOMPARE(section->GetChangeList(QString()), changeLine);
  QVERIFY(section->OriginalData());
}

void tst_SectionData::unmodifiedSectionCanDropItsOriginal() {
  auto section = ImportedSection();
  // Differs from the imported B-12 in case only, so the section counts as unmodified while its
  // original is still there.
  section->SetRoom(QStringLiteral("b-12"));
  QVERIFY(!section->HasBeenModified(false));
  QVERIFY(section->OriginalData());
  // Passing true lets the call drop an original that no longer shows a difference; passing false
  // above left it in place.
  QVERIFY(!section->HasBeenModified(true));
  QVERIFY(!section->OriginalData());

  section = ImportedSection();
  section->SetRoom(QStringLiteral("C-1"));
  // Even with true, a section that really differs keeps its original, since it is still needed for
  // the change list and for reverting.
  QVERIFY(section->HasBeenModified(true));
  QVERIFY(section->OriginalData());
  section->CheckAndRemoveOriginalDataIfMatching();
  QVERIFY(section->OriginalData());
  // Typing the imported value back makes the section match again, so the next check removes the
  // original.
  section->SetRoom(QStringLiteral("B-12"));
  section->CheckAndRemoveOriginalDataIfMatching();
  QVERIFY(!section->OriginalData());
  // With no original there is nothing to compare against, and the section reads as unmodified.
  QVERIFY(!section->HasBeenModified(false));
}

void tst_SectionData::addedSectionIsNeverModified() {
  const auto section = MakeFullSection();  // created in the program
  QVERIFY(section->StoreOriginalData());
  section->SetRoom(QStringLiteral("C-1"));
  // The room differs from the stored one, yet a section flagged as added answers false before any
  // difference counts.
  QVERIFY(!section->HasBeenModified(true));
  QVERIFY(section->OriginalData());  // HasBeenModified leaves it alone...
  section->CheckAndRemoveOriginalDataIfMatching();
  QVERIFY(!section->OriginalData());  // ...but an unmodified section keeps none
}

void tst_SectionData::changeList() {
  const auto section = ImportedSection();
  // A section with no original has an empty change list; the prefix is not written on its own.
  QCOMPARE(MakeFullSection()->GetChangeList(QStringLiteral("  ")), QString());
  QCOMPARE(section->GetChangeList(QStringLiteral("  ")), QString());

  section->SetDependentSecs(QStringLiteral("HR9.1"));
  section->SetRoom(QStringLiteral("C-1"));
  section->SetSectionID(QString());
  section->SetIsChecked(false);
  section->SetIsDependent(false);
  // The flag starts as YES, so editing the section could only ever show YES -> NO. Setting the
  // original to NO and the section back to YES produces the opposite line.
  section->OriginalData()->SetIsDependent(false);
  section->SetIsDependent(true);
  // Lines come in a fixed order, not in the order of the edits: the section ID was changed third
  // but is listed first. The prefix is repeated on each line.
  QCOMPARE(section->GetChangeList(QStringLiteral("- ")),
           QStringLiteral("- Section ID: \"5501\" -> \"\"\n"
                          "- Room: \"B-12\" -> \"C-1\"\n"
                          "- DependentSecs: \"HR9.1,HR9.2\" -> \"HR9.1\"\n"
                          "- Is Dependent Only: NO -> YES\n"
                          "- Is Checked: YES -> NO\n"));
}

void tst_SectionData::copyTakesEveryValue() {
  const auto source = MakeFullSection();
  source->SetProblemStatus(5);
  source->StoreOriginalData();
  // Edited after the snapshot so the two differ. The copy must show C-1 itself and B-12 in its
  // original, and mixing them up would fail one of the comparisons below.
  source->SetRoom(QStringLiteral("C-1"));

  const auto copy = source->CopySection();
  CompareValues(*copy, *source);
  QCOMPARE(copy->ProblemStatus(), qint64(5));
  QVERIFY(copy->OriginalData());
  // This compares pointers. Sharing one original would pass the value check that follows, but an
  // edit through the copy would then alter the source.
  QVERIFY(copy->OriginalData() != source->OriginalData());  // a copy of its own
  CompareValues(*copy->OriginalData(), *source->OriginalData());

  // The interface's copy is a section too.
  const auto generic = std::dynamic_pointer_cast<SectionData>(source->Copy());
  QVERIFY(generic);
  CompareValues(*generic, *source);

  // Changing the copy's original leaves the source's alone.
  copy->OriginalData()->SetRoom(QStringLiteral("Z"));
  QCOMPARE(source->OriginalData()->Room(), QStringLiteral("B-12"));
}

void tst_SectionData::copyKeepsOwnOriginalWhenSourceHasNone() {
  const auto target = ImportedSection();
  const auto ownOriginal = target->OriginalData();
  const auto source = MakeSection("MAT200", "1");
  // Every value of the target is replaced, but a source without an original does not clear the one
  // the target holds: it stays the very same object. Reading from XML behaves differently, as
  // xmlReadingDropsStaleOriginal shows.
  target->CopyFrom(*source);
  CompareValues(*target, *source);
  QCOMPARE(target->OriginalData(), ownOriginal);
}

void tst_SectionData::copyNeverNestsOriginals() {
  const auto source = ImportedSection();
  // An original that carries one of its own, which no section should have.
  source->OriginalData()->SetOriginalData(MakeSection("NESTED", "1"));
  SectionData target;
  target.CopyFrom(*source);
  QVERIFY(target.OriginalData());
  // The copy stops one level down. The source's original is copied, but the NESTED section hanging
  // below it is not.
  QVERIFY(!target.OriginalData()->OriginalData());
}

void tst_SectionData::copyFromIdentityOnly() {
  const SectionDataObjectCore identity(QStringLiteral("SCI300"), QStringLiteral("2"), QStringLiteral("200"),
                                       QStringLiteral("2801"), QStringLiteral("3(B)"));
  const auto section = MakeFullSection();
  // The source is only an identity, so just its five values are overwritten: course number,
  // section number, school, term and expression. Everything else in the section stays as it was.
  section->CopyFrom(identity);
  QCOMPARE(section->CourseNumber(), QStringLiteral("SCI300"));
  QCOMPARE(section->SectionNumber(), QStringLiteral("2"));
  QCOMPARE(section->SchoolID(), QStringLiteral("200"));
  QCOMPARE(section->TermID(), QStringLiteral("2801"));
  QCOMPARE(section->Expression(), QStringLiteral("3(B)"));
  QCOMPARE(section->Room(), QStringLiteral("B-12"));  // not part of the identity

  const auto identityCopy = identity.Copy();
  // Copying an identity gives an identity. The cast would succeed only if the object behind the
  // pointer were a full section.
  QVERIFY(!std::dynamic_pointer_cast<SectionData>(identityCopy));
  SectionDataObjectCore back;
  back.CopyFrom(*identityCopy);
  QCOMPARE(back.CourseNumber(), QStringLiteral("SCI300"));
  QCOMPARE(back.Expression(), QStringLiteral("3(B)"));
}

void tst_SectionData::identityXmlRoundTrip() {
  // The expression holds &, < and > so that the round trip fails if they are not escaped on
  // writing or not restored on reading.
  const SectionDataObjectCore identity(QStringLiteral("SCI300"), QStringLiteral("2"), QStringLiteral("200"),
                                       QStringLiteral("2801"), QStringLiteral("3(B) & <4>"));
  // pugixml nodes are handles into their document, so both documents are locals of the test and
  // outlive every node used here.
  pugi::xml_document doc;
  pugi::xml_node element = zelk_XML::NewElement(doc, "Identity");
  identity.PopulateXMLElement(element);
  // Only the identity is written.
  QVERIFY(!zelk_XML::FirstMatch(element, "SectionID"));

  pugi::xml_document reread;
  SectionDataObjectCore copy;
  copy.BuildFromXML(SchoolTestUtil::Reparse(reread, element));
  QCOMPARE(copy.CourseNumber(), identity.CourseNumber());
  QCOMPARE(copy.SectionNumber(), identity.SectionNumber());
  QCOMPARE(copy.SchoolID(), identity.SchoolID());
  QCOMPARE(copy.TermID(), identity.TermID());
  QCOMPARE(copy.Expression(), identity.Expression());
}

void tst_SectionData::xmlRoundTrip_data() {
  QTest::addColumn<bool>("keepOriginal");
  QTest::addColumn<bool>("modify");
  QTest::addColumn<bool>("originalWritten");
  QTest::newRow("no original") << false << false << false;
  QTest::newRow("modified section keeps its original") << true << true << true;
  // An original that matches its section carries no information, so no OriginalData element is
  // written and the section read back has none.
  QTest::newRow("unchanged original is not written") << true << false << false;
}

void tst_SectionData::xmlRoundTrip() {
  QFETCH(bool, keepOriginal);
  QFETCH(bool, modify);
  QFETCH(bool, originalWritten);
  const auto section = MakeFullSection();
  // The flag has to be false in the rows that keep an original. An added section never counts as
  // modified, so the modified row would otherwise write no original.
  section->SetWasAdded(!keepOriginal);
  if (keepOriginal) section->StoreOriginalData();
  if (modify) {
    section->SetRoom(QStringLiteral("C-1"));
    section->SetIsChecked(false);
    // An empty value has to survive too. QString treats null and empty as equal, so it does not
    // matter which of the two comes back.
    section->SetCourseName(QString());
  }

  pugi::xml_document doc;
  pugi::xml_node element = zelk_XML::NewElement(doc, "DependentSection");
  section->PopulateXMLElement(element);
  QCOMPARE(bool(zelk_XML::FirstMatch(element, "OriginalData")), originalWritten);
  QCOMPARE(zelk_XML::ExtractTextFromFirstMatch(element, "IsDependent"), QStringLiteral("YES"));
  QCOMPARE(zelk_XML::ExtractTextFromFirstMatch(element, "House"), QStringLiteral("Red House"));
  // Writing never changes the record.
  QCOMPARE(bool(section->OriginalData()), keepOriginal);

  pugi::xml_document reread;
  SectionData copy;
  copy.BuildFromXML(SchoolTestUtil::Reparse(reread, element));
  CompareValues(copy, *section);
  QCOMPARE(bool(copy.OriginalData()), originalWritten);
  if (originalWritten) {
    CompareValues(*copy.OriginalData(), *section->OriginalData());
    QVERIFY(!copy.OriginalData()->OriginalData());
    // Both sides must describe the same differences, which shows that the section's values and the
    // original's were not mixed up on the way.
    QCOMPARE(copy.GetChangeList(QString()), section->GetChangeList(QString()));
  }
}

void tst_SectionData::xmlReadsAbbreviatedTermIDAndFlags() {
  pugi::xml_document doc;
  pugi::xml_node element = zelk_XML::NewElement(doc, "qvlSection");
  zelk_XML::AppendNiceTextElement(element, "CourseNumber", QStringLiteral("ENG101"));
  // A leading X in a term ID is read as 9, so X701 becomes 9701. The original below goes through
  // the same step: X702 becomes 9702.
  zelk_XML::AppendNiceTextElement(element, "TermID", QStringLiteral("X701"));
  zelk_XML::AppendNiceTextElement(element, "IsChecked", QStringLiteral("yes"));
  zelk_XML::AppendNiceTextElement(element, "IsDependent", QStringLiteral("NO"));
  zelk_XML::AppendNiceBooleanElement(element, "WasAdded", true);
  pugi::xml_node original = zelk_XML::AppendNiceTextElement(element, "OriginalData", QString());
  // The original repeats the TermID tag with another value, so reading the section must not pick
  // up the nested one, nor the other way round.
  zelk_XML::AppendNiceTextElement(original, "TermID", QStringLiteral("X702"));

  SectionData section;
  section.BuildFromXML(element);
  QCOMPARE(section.CourseNumber(), QStringLiteral("ENG101"));
  QCOMPARE(section.TermID(), QStringLiteral("9701"));
  QVERIFY(section.IsChecked());
  QVERIFY(!section.IsDependent());
  QVERIFY(section.WasAdded());
  QCOMPARE(section.Room(), QString());  // missing children read as empty
  QVERIFY(section.OriginalData());
  QCOMPARE(section.OriginalData()->TermID(), QStringLiteral("9702"));
  // The original's children are its own, not the section's.
  QCOMPARE(section.OriginalData()->CourseNumber(), QString());
}

void tst_SectionData::xmlReadingDropsStaleOriginal() {
  const auto section = ImportedSection();
  section->SetRoom(QStringLiteral("C-1"));
  pugi::xml_document doc;
  pugi::xml_node element = zelk_XML::NewElement(doc, "DependentSection");
  // MAT200.1 has no original, so the element written here has no OriginalData child.
  MakeSection("MAT200", "1")->PopulateXMLElement(element);
  section->BuildFromXML(element);
  QCOMPARE(section->GetSectionDataKey(), QStringLiteral("MAT200.1"));
  // Reading replaces the record completely. Keeping the old original would compare MAT200.1 with
  // the values of another section and report them all as changes.
  QVERIFY(!section->OriginalData());
}

QVL_TEST_CLASS(tst_SectionData)
#include "tst_SectionData.moc"
