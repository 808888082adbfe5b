// Elements of the document objects: exact form and round trips.

#include "DocumentFixtures.h"
#include "TestRunner.h"
#include "qvlGroupObject.h"
#include "qvlSectionObject.h"
#include "zelk_XML.h"

namespace {
// Writes document objects to XML elements, turns those into text, parses the text again and builds
// new objects from it, so a loss in the text shows as well as one in the element. Other tests read
// hand-written elements to pin down what missing, malformed or oversized values become. Reparse
// returns an empty node when the text does not parse. Nodes are only handles into their
// pugi::xml_document, so the caller supplies the document and keeps it alive while the returned
// node is in use.
pugi::xml_node Reparse(pugi::xml_document& into, pugi::xml_node element) {
  const QString text = zelk_XML::ToText(element);
  if (!zelk_XML::Parse(into, text)) return {};
  return into.first_child();
}
}  // namespace

class DocumentXMLTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Text measurements feed the right and bottom edges compared below, so the measurer is set
  // before any object is made.
  void initTestCase() { UseFixedMeasurer(); }

  void studentElementIsExact() {
    // The tab inside the first name is gone from the expected text, which reads John.
    auto fields = Names(QStringLiteral("Doe"), QStringLiteral("Jo\thn"));
    fields->Set(QStringLiteral(" "), QStringLiteral("skipped: blank name"));
    // A value of spaces alone counts as empty, so this field is left out of the element just like
    // the one with the blank name.
    fields->Set(QStringLiteral("EMPTY"), QStringLiteral("  "));
    auto s = qvlStudentObject::Create(4, 5, 77, 1, QStringLiteral("7"), QString(), QString(), fields);
    // Setting the house after Create leaves the original house blank, and the element records that
    // with a marker text instead of an empty one. The team, blank before and after, gets no
    // element at all.
    s->SetSchedulingHouseName(QStringLiteral("Red"));
    pugi::xml_document doc;
    // The whole text is compared, so the order of children, the line breaks and the separate
    // opening and closing tags of the empty OtherInfo are all fixed here.
    QCOMPARE(zelk_XML::ToText(s->GetXML(&doc)),
             QStringLiteral("<qvlStudent>\n<Left>4</Left>\n<Top>5</Top>\n<OtherInfo></OtherInfo>\n"
                            "<StudentID>77</StudentID>\n<Gender>M</Gender>\n"
                            "<SchedulingGradeLevel>7</SchedulingGradeLevel>\n"
                            "<SchedulingHouseName>Red</SchedulingHouseName>\n"
                            "<OriginalSchedulingHouseName>!!++BLANK++!!</OriginalSchedulingHouseName>\n"
                            "<OtherFields>\n<Field>\n<FieldName>LAST_NAME</FieldName>\n<FieldValue>Doe</FieldValue>\n"
                            "</Field>\n<Field>\n<FieldName>FIRST_NAME</FieldName>\n<FieldValue>John</FieldValue>\n"
                            "</Field>\n</OtherFields>\n</qvlStudent>"));
  }

  void studentRoundTrip() {
    auto fields = Names(QStringLiteral("Łukasz"), QStringLiteral("Zoë"), QStringLiteral("M"), QStringLiteral("1001"));
    auto s = qvlStudentObject::Create(12, 34, 5001, 2, QStringLiteral("8"), QStringLiteral("Blue"),
                                      QStringLiteral("T2"), fields);
    // Create took T2 as both current and original team; this changes only the current one, which
    // is what makes the object count as modified after reading.
    s->SetSchedulingTeamName(QStringLiteral("T3"));
    s->OtherInfo()->Set(QStringLiteral("Note"), QStringLiteral("kept"));
    pugi::xml_document doc, back;
    // Two XML documents are needed: doc owns the element as written, back the one parsed from its
    // text.
    auto r = qvlStudentObject::CreateFromXML(Reparse(back, s->GetXML(&doc)));
    QCOMPARE(r->GetStudentID(), 5001);
    QCOMPARE(r->GetGender(), 2);
    // The element carries a gender but no colour, so the fill colour has to be worked out again on
    // reading. The right edge below is likewise not stored.
    QCOMPARE(r->GetFillColor(), qvlGlobals::pObjectColorFemale);
    QCOMPARE(r->Left(), 12);
    QCOMPARE(r->Top(), 34);
    QCOMPARE(r->Right(), s->Right());
    QCOMPARE(r->GetSchedulingGradeLevel(), QStringLiteral("8"));
    QCOMPARE(r->GetSchedulingHouseName(), QStringLiteral("Blue"));
    QCOMPARE(r->GetSchedulingTeamName(), QStringLiteral("T3"));
    QCOMPARE(r->GetOriginalSchedulingTeamName(), QStringLiteral("T2"));
    // No modified flag is written either; the answer follows from the team T3 differing from its
    // original T2.
    QVERIFY(r->HasBeenModified());
    QCOMPARE(*r->OtherFields(), *fields);
    QCOMPARE(r->OtherInfo()->Value(QStringLiteral("Note")), QStringLiteral("kept"));
    QCOMPARE(r->GetMainDisplayText(1), s->GetMainDisplayText(1));
  }

  // Unreadable numbers become 0 and do not fail the read: abc gives 0, 7.9 keeps its whole part 7,
  // an unknown gender gives 0, and so does the absent student ID. With no original values present,
  // the student counts as unmodified.
  void missingChildrenReadAsEmpty() {
    pugi::xml_document doc;
    QVERIFY(zelk_XML::Parse(
        doc, QStringLiteral("<qvlStudent><Gender>x</Gender><Left>abc</Left><Top>7.9</Top></qvlStudent>")));
    auto s = qvlStudentObject::CreateFromXML(doc.first_child());
    QCOMPARE(s->GetStudentID(), 0);
    QCOMPARE(s->GetGender(), 0);
    QCOMPARE(s->Left(), 0);
    QCOMPARE(s->Top(), 7);
    QCOMPARE(s->GetSchedulingGradeLevel(), QString());
    QVERIFY(!s->HasBeenModified());
  }

  void absurdNumbersAreKeptInRange() {
    pugi::xml_document doc;
    QVERIFY(zelk_XML::Parse(
        doc, QStringLiteral("<qvlStudent><Left>22222222222222222222222222222222</Left>"
                            "<Top>-9e99</Top><StudentID>99999999999999999999999</StudentID></qvlStudent>")));
    auto s = qvlStudentObject::CreateFromXML(doc.first_child());
    // A position of 32 digits is cut to a thousand million. That is well under the largest 32-bit
    // integer, 2147483647, which leaves room to add a width; the last check of this test relies on
    // it.
    QCOMPARE(s->Left(), 1000000000);
    QCOMPARE(s->Top(), -9);  // the leading whole number only
    // The ID has its own, wider limit: it stops at the largest 64-bit value instead of wrapping
    // round.
    QCOMPARE(s->GetStudentID(), std::numeric_limits<qint64>::max());
    QVERIFY(s->Right() > s->Left());
  }

  void sectionRoundTrip() {
    auto record = SectionRecord("ENG", "2");
    // The original has to be stored before the room changes. In the other order it would already
    // hold room 200 and the section would not read back as modified.
    record->StoreOriginalData();
    record->SetRoom(QStringLiteral("200"));
    auto section = qvlSectionObject::Create(100, 50, record);
    section->SetExpanded(true);
    section->SetMaskedSectionLabel(QStringLiteral("Masked"));
    // Cole is added before Abel, while the rows are expected with Abel first, so the order comes
    // from sorting and not from insertion.
    section->AddObject(Student(3, QStringLiteral("Cole"), QStringLiteral("C")));
    section->AddObject(Student(1, QStringLiteral("Abel"), QStringLiteral("A")));
    pugi::xml_document doc, back;
    const pugi::xml_node written = section->GetXML(&doc);
    QCOMPARE(written.name(), "qvlSection");
    // The record's children follow the object's own, in the same element.
    QStringList names;
    // Line breaks between the children are text nodes of their own, so only elements are
    // collected.
    for (pugi::xml_node c : written.children())
      if (c.type() == pugi::node_element) names << QString::fromUtf8(c.name());
    // Six children belong to the section object; CourseNumber, the seventh, is the first from the
    // record.
    QCOMPARE(names.mid(0, 7),
             QStringList({"Left", "Top", "OtherInfo", "Students", "Expanded", "maskedSL", "CourseNumber"}));
    QVERIFY(names.contains(QStringLiteral("OriginalData")));

    auto r = qvlSectionObject::CreateFromXML(Reparse(back, written));
    QCOMPARE(r->GetKey(), QStringLiteral("ENG.2"));
    QCOMPARE(r->GetRoom(), QStringLiteral("200"));
    QVERIFY(r->HasBeenModified(false));
    QVERIFY(r->IsExpanded());
    QCOMPARE(r->MaskedSectionLabel(), QStringLiteral("Masked"));
    QCOMPARE(RowTexts(*r), QStringList({"Abel,A", "Cole,C"}));
    // Sizes come from the record as read, not from an empty one.
    QCOMPARE(r->Right(), section->Right());
    QCOMPARE(r->Bottom(), section->Bottom());
  }

  // Zed stands before Amy in the XML and comes out after her. The unknown child among the students
  // is passed over, and a student without a first name still shows the comma, as in "Amy,".
  void studentsAreSortedOnReadAndExpandedIgnoresCase() {
    pugi::xml_document doc;
    QVERIFY(zelk_XML::Parse(
        doc, QStringLiteral("<qvlGroup><Name>Late</Name><Expanded>yes</Expanded><Students>"
                            "<qvlStudent><StudentID>2</StudentID><OtherFields><Field><FieldName>LAST_NAME</FieldName>"
                            "<FieldValue>Zed</FieldValue></Field></OtherFields></qvlStudent>"
                            "<qvlStudent><StudentID>1</StudentID><OtherFields><Field><FieldName>LAST_NAME</FieldName>"
                            "<FieldValue>Amy</FieldValue></Field></OtherFields></qvlStudent>"
                            "<Other/></Students></qvlGroup>")));
    auto g = qvlGroupObject::CreateFromXML(doc.first_child());
    QCOMPARE(g->GetGroupName(), QStringLiteral("Late"));
    QVERIFY(g->IsExpanded());
    QCOMPARE(RowTexts(*g), QStringList({"Amy,", "Zed,"}));
  }

  void groupRoundTrip() {
    auto g = qvlGroupObject::Create(7, 8, QStringLiteral("Late arrivals"));
    g->AddObject(Student(1, QStringLiteral("B"), QStringLiteral("b")));
    pugi::xml_document doc, back;
    const pugi::xml_node written = g->GetXML(&doc);
    // A new group is collapsed, and that is written out as NO, not left out.
    QCOMPARE(zelk_XML::ExtractTextFromFirstMatch(written, "Expanded"), QStringLiteral("NO"));
    QCOMPARE(zelk_XML::ExtractTextFromFirstMatch(written, "Name"), QStringLiteral("Late arrivals"));
    auto r = qvlGroupObject::CreateFromXML(Reparse(back, written));
    // The count in brackets is made from the students read back; the Name element holds the bare
    // name.
    QCOMPARE(r->GetMainDisplayText(1), QStringLiteral("Late arrivals (1)"));
    QCOMPARE(r->Left(), 7);
    QVERIFY(!r->IsExpanded());
  }

  // Students read one after another share what they can (their field names,
  // the index of a list of fields like the last one's) and must still come
  // out exactly as if each were read alone.
  void fieldsOfStudentsReadInTurn() {
    // One student's fields as they stand in the file, and what the dictionary must hold after
    // reading.
    struct Case {
      QStringList names, values;
      QStringList keys, expected;  // the dictionary afterwards, in key order
    };
    // In the fourth case last_name meets the key LAST_NAME: the first spelling stays, the later
    // value Dunne wins, and GRADE loses its spaces. In the fifth the field with an empty name is
    // dropped along with its value. The sixth returns to the plain list after these odd ones, and
    // the last student has no fields.
    const QList<Case> cases = {
        {{"LAST_NAME", "GRADE"}, {"Abel", "7"}, {"LAST_NAME", "GRADE"}, {"Abel", "7"}},
        {{"LAST_NAME", "GRADE"}, {"Baker", "8"}, {"LAST_NAME", "GRADE"}, {"Baker", "8"}},  // like the last
        {{"GRADE", "LAST_NAME"}, {"9", "Cole"}, {"GRADE", "LAST_NAME"}, {"9", "Cole"}},    // other order
        {{"LAST_NAME", "last_name", " GRADE "}, {"Dunn", "Dunne", "10"}, {"LAST_NAME", "GRADE"}, {"Dunne", "10"}},
        {{"LAST_NAME", "", "GRADE"}, {"Elm", "lost", "11"}, {"LAST_NAME", "GRADE"}, {"Elm", "11"}},
        {{"LAST_NAME", "GRADE"}, {"Frey", "12"}, {"LAST_NAME", "GRADE"}, {"Frey", "12"}},
        {{}, {}, {}, {}},
    };
    // All students stay alive until the end, so the checks after the loop also catch a later read
    // that disturbs an earlier student.
    std::vector<std::shared_ptr<qvlStudentObject>> students;
    for (const Case& c : cases) {
      pugi::xml_document doc;
      pugi::xml_node element = zelk_XML::NewElement(doc, "qvlStudent");
      zelk_XML::AppendNiceTextElement(element, "StudentID", QString::number(students.size() + 1));
      pugi::xml_node list = zelk_XML::AppendNiceElement(element, "OtherFields");
      for (qsizetype i = 0; i < c.names.size(); ++i) {
        pugi::xml_node field = zelk_XML::AppendNiceElement(list, "Field");
        zelk_XML::AppendNiceTextElement(field, "FieldName", c.names[i]);
        zelk_XML::AppendNiceTextElement(field, "FieldValue", c.values[i]);
      }
      // Destroyed at the end of each pass, so a student that kept pointing into the XML would not
      // survive to the checks.
      pugi::xml_document back;
      students.push_back(qvlStudentObject::CreateFromXML(Reparse(back, element)));
    }
    for (size_t n = 0; n < students.size(); ++n) {
      const TextDictionary& fields = *students[n]->OtherFields();
      QCOMPARE(fields.Keys(), cases[n].keys);
      // Keys are looked up in lower case although they are stored in capitals, so the lookup has
      // to ignore case.
      for (qsizetype i = 0; i < cases[n].keys.size(); ++i)
        QCOMPARE(fields.Value(cases[n].keys[i].toLower()), cases[n].expected[i]);
    }
    // Changing one student's fields leaves the student it shares an index
    // with as it was.
    students[1]->OtherFields()->Set(QStringLiteral("HOUSE"), QStringLiteral("Red"));
    // GRADE goes and HOUSE was added at the end, so the keys become LAST_NAME, HOUSE. Students 0
    // and 5 were read with the same list of names and must still have their grades, 7 and 12.
    students[1]->OtherFields()->Remove(QStringLiteral("grade"));
    QCOMPARE(students[0]->OtherFields()->Keys(), QStringList({"LAST_NAME", "GRADE"}));
    QCOMPARE(students[0]->GetOtherField(QStringLiteral("GRADE")), QStringLiteral("7"));
    QVERIFY(!students[0]->OtherFields()->HasKey(QStringLiteral("HOUSE")));
    QCOMPARE(students[1]->OtherFields()->Keys(), QStringList({"LAST_NAME", "HOUSE"}));
    QCOMPARE(students[5]->GetOtherField(QStringLiteral("grade")), QStringLiteral("12"));
  }
};

QVL_TEST_CLASS(DocumentXMLTest)
#include "tst_DocumentXML.moc"
