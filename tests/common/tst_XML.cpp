// The XML helpers: one element a line, clean text, child-only paths.

#include "TestRunner.h"
#include "zelk_XML.h"

#include <QTest>

// Builds small documents with the XML helpers and compares the exact text written, then parses
// text and looks elements up by path. Writing and reading are joined in the control character
// test, where the output is parsed again. Paths start at the children of the given node, and a
// lookup without a match yields a null node or an empty string.
class XMLTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void writesOneElementALine() {
    pugi::xml_document doc;
    pugi::xml_node root = zelk_XML::NewElement(doc, "Root");
    zelk_XML::AppendNiceTextElement(root, "A", QStringLiteral("x<y & \"z\""));
    zelk_XML::AppendNiceBooleanElement(root, "B", true);
    zelk_XML::AppendNiceTextElement(root, "Empty", QString());
    // Created at document level first, beside Root; AppendNiceChild then has to move it and not
    // copy it.
    pugi::xml_node child = zelk_XML::NewElement(doc, "Child");
    zelk_XML::AppendNiceTextElement(child, "C", QStringLiteral("1"));
    zelk_XML::AppendNiceChild(root, child);
    // In text, < and & are escaped while quotes stay as they are, and an empty element keeps its
    // separate closing tag.
    QCOMPARE(zelk_XML::ToText(root),
             QStringLiteral("<Root>\n<A>x&lt;y &amp; \"z\"</A>\n<B>True</B>\n<Empty></Empty>\n<Child>\n<C>1</C>\n</Child>\n</Root>"));
    // The child moved: nothing is left at the document level but the root.
    QCOMPARE(std::distance(doc.children().begin(), doc.children().end()), 1);
  }

  void removesControlCharactersFromTextAndAttributes() {
    // Tab goes along with the other control characters, although XML allows it; carriage return
    // and line feed stay.
    QCOMPARE(zelk_XML::RemoveIllegalCharacters(QStringLiteral("a\tb\x01\r\nc\x1f")), QStringLiteral("ab\r\nc"));
    pugi::xml_document doc;
    pugi::xml_node root = zelk_XML::NewElement(doc, "R");
    zelk_XML::SetAttribute(root, "Alias", QStringLiteral("x\ty\x02"));
    zelk_XML::AppendNiceTextElement(root, "T", QStringLiteral("p\tq"));
    pugi::xml_document back;
    QVERIFY(zelk_XML::Parse(back, zelk_XML::ToText(root)));
    QCOMPARE(zelk_XML::Attribute(back.first_child(), "Alias"), QStringLiteral("xy"));
    QCOMPARE(zelk_XML::ExtractTextFromFirstMatch(back.first_child(), "T"), QStringLiteral("pq"));
  }

  void pathsFindInDocumentOrder() {
    pugi::xml_document doc;
    QVERIFY(zelk_XML::Parse(doc, QStringLiteral("<R><S></S><S><q>1</q><q>2</q></S><S><q>3</q></S><q>top</q></R>")));
    pugi::xml_node r = doc.first_child();
    // The first S has no q: the first match is in the second S.
    QCOMPARE(zelk_XML::ExtractTextFromFirstMatch(r, "S/q"), QStringLiteral("1"));
    QStringList all;
    zelk_XML::ForEachMatch(r, "S/q", [&](pugi::xml_node n) { all << zelk_XML::ExtractText(n); });
    // The search goes on through later parents: 1 and 2 come from the second S, 3 from the third.
    QCOMPARE(all, QStringList({"1", "2", "3"}));
    // Finds R's own q although three deeper ones come earlier, because a step looks at direct
    // children only.
    QCOMPARE(zelk_XML::ExtractTextFromFirstMatch(r, "q"), QStringLiteral("top"));
    QVERIFY(!zelk_XML::FirstMatch(r, "Missing/q"));
    QCOMPARE(zelk_XML::ExtractTextFromFirstMatch(r, "Missing"), QString());
    // Seen from the document, the root element is itself the first step of the path.
    QVERIFY(zelk_XML::FirstMatch(doc, "R"));
  }

  void readingKeepsLoneWhiteSpaceAndIgnoresLayout() {
    pugi::xml_document doc;
    QVERIFY(zelk_XML::Parse(doc, QStringLiteral("<R>\n<A> </A>\n<B>\n<C>x</C>\n</B>\n</R>")));
    QCOMPARE(zelk_XML::ExtractTextFromFirstMatch(doc.first_child(), "A"), QStringLiteral(" "));
    // B's first child is an element, not text.
    QCOMPARE(zelk_XML::ExtractTextFromFirstMatch(doc.first_child(), "B"), QString());
  }

  void neverExpandsOutsideEntities() {
    pugi::xml_document doc;
    const QString hostile = QStringLiteral(
        "<!DOCTYPE R [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><R><A>&x;</A></R>");
    // The result is left unchecked on purpose: refusing the text and leaving the entity unexpanded
    // are both fine. What counts is that no content of the named file turns up.
    zelk_XML::Parse(doc, hostile);
    QVERIFY(!zelk_XML::ExtractTextFromFirstMatch(doc.first_child(), "A").contains(QStringLiteral("root:")));
  }
};

QVL_TEST_CLASS(XMLTest)
#include "tst_XML.moc"
