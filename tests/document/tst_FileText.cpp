// The text of a document file: encoding, checksum and the version gate.

#include "FileTextReference.h"
#include "TestRunner.h"
#include "qvlDocumentFileText.h"
#include "zelk_XML.h"

#include <QTest>

#include <pugixml.hpp>

using namespace qvlDocumentFileText;

// Checks the path from an XML tree to the bytes of a file and back, and the decisions made on the
// way in. The writer is compared with FileTextReference, which takes the slow route: encode what
// Mac OS Roman lacks, fill in the checksum, then convert the whole text. Reading goes through
// ParseFileBytes, which gives a checksum state and, when the XML parses, a tree. The remaining
// tests fix the message texts and the comparison of a file's required version with the running
// program.
class FileTextTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void charactersOutsideMacRomanSurvive() {
    // Mixes letters that Mac OS Roman has with Polish, Cyrillic and Japanese ones it lacks, and an
    // emoji that takes two UTF-16 units. The references checked below are decimal code points:
    // hexadecimal 141 is 321 and 1F600 is 128512.
    const QString name = QStringLiteral("\u0141ukasz \u017B\u00F3\u0142w \u0416\u0443\u043A \u5C71\u7530 ") +
                         QString::fromUcs4(U"\U0001F600") + QStringLiteral(" Zo\u00EB");
    pugi::xml_document doc;
    pugi::xml_node root = zelk_XML::NewElement(doc, "R");
    zelk_XML::AppendNiceTextElement(root, "N", name);
    // The name goes in as an attribute as well as element text, because both have to survive the
    // encoding.
    zelk_XML::SetAttribute(root, "Alias", name);
    const QByteArray bytes = ToFileBytes(zelk_XML::ToText(root));
    const QString text = FromFileBytes(bytes);
    QVERIFY(text.contains(QStringLiteral("&#321;")));     // the Polish capital L with stroke
    QVERIFY(text.contains(QStringLiteral("&#128512;")));  // one reference for the whole emoji
    QVERIFY(text.contains(QStringLiteral("Zo\u00EB")));   // Mac OS Roman characters stay as they are
    // A lossy conversion would typically put a question mark for what it cannot hold, and the name
    // contains none of its own.
    QVERIFY(!bytes.contains('?'));
    pugi::xml_document back;
    QVERIFY(zelk_XML::Parse(back, FromFileBytes(bytes)));
    QCOMPARE(zelk_XML::ExtractTextFromFirstMatch(back.first_child(), "N"), name);
    QCOMPARE(zelk_XML::Attribute(back.first_child(), "Alias"), name);
  }

  // With nothing to encode, ToFileBytes comes down to the plain conversion. It also leaves the
  // angle brackets alone, since it works on finished markup and does not escape.
  void macRomanTextIsUnchanged() {
    const QString text = QStringLiteral("<R>\n<N>Ren\u00E9e \u2020 \u00C4</N>\n</R>");
    QCOMPARE(ToFileBytes(text), MacRoman::FromUnicode(text));
    QCOMPARE(FromFileBytes(ToFileBytes(text)), text);
  }

  // The writer works on bytes alone; what it writes is what the text's steps,
  // one after the other on whole texts, make of the same tree.
  void bytesMatchTheTextSteps_data() {
    QTest::addColumn<QString>("value");
    QTest::newRow("plain") << QStringLiteral("Smith, Ann");
    QTest::newRow("Mac OS Roman letters") << QStringLiteral("Ren\u00E9e \u2020 \u00C4 \u00A0 \uF8FF");
    QTest::newRow("outside Mac OS Roman")
        << QStringLiteral("\u0141\u00F3d\u017A \u5C71") + QString::fromUcs4(U"\U0001F600");
    // Includes the end mark of a CDATA section and an entity that looks escaped already; its
    // ampersand must be escaped again or the value would read back shorter.
    QTest::newRow("markup characters") << QStringLiteral("a & b < c > d \" e ' f ]]> &amp;");
    QString ascii;
    // Starts at 1 because XML has no way to hold the character zero.
    for (char16_t c = 1; c < 128; ++c) ascii.append(QChar(c));
    QTest::newRow("every ASCII character") << ascii;
    QTest::newRow("control characters") << QStringLiteral("tab\there\r\nline\x01end");
    // Half of a surrogate pair stands for no character, so this row only asks that the writer and
    // the reference treat it alike.
    QTest::newRow("lone surrogate") << QString(QChar(0xD83D)) + QStringLiteral("x");
    QTest::newRow("long") << QString(5000, QChar(0x0416));
    // Far longer than the writer's blocks, with characters of every length
    // falling across their edges.
    QTest::newRow("across blocks")
        << (QStringLiteral("a\u00E9\u0416\u2020") + QString::fromUcs4(U"\U0001F600")).repeated(30011);
  }
  void bytesMatchTheTextSteps() {
    QFETCH(QString, value);
    // The same tree built the usual way and, as a document builds it for its
    // file, without line-break nodes.
    const auto build = [&value](pugi::xml_document& doc) {
      pugi::xml_node root = zelk_XML::NewElement(doc, "QuorvelDoc");
      // Left empty here; the checksum is filled in when the tree is turned into file text.
      zelk_XML::AppendNiceTextElement(root, "qvlDocChecksum", QString());
      // The value appears as text, as an attribute and, further down, inside a nested element,
      // with empty elements between to cover the places where line breaks go.
      pugi::xml_node n = zelk_XML::AppendNiceTextElement(root, "N", value);
      zelk_XML::SetAttribute(n, "Alias", value);
      zelk_XML::AppendNiceElement(zelk_XML::AppendNiceElement(root, "Empty"), "Inner");
      zelk_XML::AppendNiceTextElement(zelk_XML::AppendNiceElement(root, "List"), "Item", value);
      zelk_XML::AppendNiceElement(root, "Layer");
      return root;
    };
    pugi::xml_document usual, compact;
    const pugi::xml_node usualRoot = build(usual);
    pugi::xml_node root;
    {
      // In force only inside these braces, so it covers the building of the compact tree and is
      // over before anything is written. It needs a name, since an unnamed temporary would end at
      // the semicolon.
      const zelk_XML::LineBreaksOnWrite breaksOnWrite;
      root = build(compact);
    }
    using namespace FileTextReference;
    // Encoding comes before the checksum, so the checksum covers the character references and not
    // the characters they replace.
    const QString text = InsertChecksum(EncodeUnrepresentable(zelk_XML::ToText(usualRoot)));
    QCOMPARE(QString::fromStdString(TextForFile(root)), text);
    QCOMPARE(BytesForFile(root), FileTextReference::ToFileBytes(text));
    // Also compares the conversion on the bare value, outside any tree.
    QCOMPARE(qvlDocumentFileText::ToFileBytes(value), FileTextReference::ToFileBytes(value));
    QCOMPARE(int(CheckChecksum(text)), int(ChecksumState::Good));

    // Read back from the bytes: the checksum holds and the value survives
    // (less its control characters).
    const ParsedFile parsed = ParseFileBytes(BytesForFile(root));
    QCOMPARE(int(parsed.checksum), int(ChecksumState::Good));
    QVERIFY(parsed.xml);
    pugi::xml_document expected;
    // The expected value is parsed from the reference bytes and not taken from the test value,
    // which may hold control characters that do not come through.
    QVERIFY(zelk_XML::Parse(expected, FromFileBytes(FileTextReference::ToFileBytes(text))));
    const pugi::xml_node back = parsed.xml->first_child();
    QCOMPARE(zelk_XML::ExtractTextFromFirstMatch(back, "N"),
             zelk_XML::ExtractTextFromFirstMatch(expected.first_child(), "N"));
    QCOMPARE(zelk_XML::Attribute(back.child("N"), "Alias"),
             zelk_XML::Attribute(expected.first_child().child("N"), "Alias"));
  }

  void checksumOfFileBytes() {
    const QString body = QStringLiteral("<Q>\n") + kEmptyChecksumElement + QStringLiteral("\n<N>Ren\u00E9e</N>\n</Q>");
    const QByteArray good = ToFileBytes(FileTextReference::InsertChecksum(body));
    QCOMPARE(int(CheckFileChecksum(good)), int(ChecksumState::Good));
    QCOMPARE(int(ParseFileBytes(good).checksum), int(ChecksumState::Good));
    QByteArray edited = good;
    // The edit keeps the length and leaves valid XML, so nothing but the checksum can reveal it.
    // The hexadecimal digits contain no R, so the stored checksum itself is untouched.
    edited.replace("Ren", "Rem");
    QCOMPARE(int(CheckFileChecksum(edited)), int(ChecksumState::Bad));
    QCOMPARE(int(ParseFileBytes(edited).checksum), int(ChecksumState::Bad));
    // A checksum element that was never filled is reported as Empty, apart from Bad.
    QCOMPARE(int(CheckFileChecksum(ToFileBytes(body))), int(ChecksumState::Empty));
    // Unclosed elements and a file of no bytes both give a null tree, so callers must test xml
    // before using it.
    const ParsedFile junk = ParseFileBytes(QByteArray("<Q><N>"));
    QVERIFY(!junk.xml);
    QVERIFY(!ParseFileBytes(QByteArray()).xml);
  }

  void checksum_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("state");
    const QString body = QStringLiteral("<Q>\n<qvlVersion>2.0.0</qvlVersion>\n") + kEmptyChecksumElement +
                         QStringLiteral("\n<N>x</N>\n</Q>");
    const QString good = FileTextReference::InsertChecksum(body);
    QTest::newRow("good") << good << int(ChecksumState::Good);
    QString changed = good;
    changed.replace(QStringLiteral("<N>x</N>"), QStringLiteral("<N>y</N>"));
    QTest::newRow("edited outside") << changed << int(ChecksumState::Bad);
    // The stored digits are compared without regard to case, though ComputeChecksum itself gives
    // capitals.
    QTest::newRow("lower-case digits") << QString(good).replace(ComputeChecksum(body), ComputeChecksum(body).toLower())
                                       << int(ChecksumState::Good);
    QTest::newRow("empty") << body << int(ChecksumState::Empty);
    // Two spaces between the tags count as no checksum, not as a wrong one.
    QTest::newRow("blank") << QString(body).replace(kEmptyChecksumElement,
                                                    QStringLiteral("<qvlDocChecksum>  </qvlDocChecksum>"))
                           << int(ChecksumState::Empty);
    QTest::newRow("no tags") << QStringLiteral("<Q><N>x</N></Q>") << int(ChecksumState::Empty);
    // Both tags are present but in the wrong order, so there is no text from the opening tag to
    // the closing one; the result is Empty and the ABC before it is ignored.
    QTest::newRow("closing tag first") << QStringLiteral("<Q></qvlDocChecksum>ABC<qvlDocChecksum></Q>")
                                       << int(ChecksumState::Empty);
  }
  void checksum() {
    QFETCH(QString, text);
    QFETCH(int, state);
    QCOMPARE(int(CheckChecksum(text)), state);
  }

  void checksumIsUpperCaseMd5() {
    // This is the well-known MD5 of the three bytes abc, so nothing such as a line end is added
    // before hashing.
    const QString c = ComputeChecksum(QStringLiteral("abc"));
    QCOMPARE(c, QStringLiteral("900150983CD24FB0D6963F7D28E17F72"));
  }

  // The words of each message, written once here; everything else compares
  // with the functions. The name and version are the project's.
  void messagesAndVersion() {
    QCOMPARE(SaveProblemMessage(), QStringLiteral("Problem saving file."));
    QCOMPARE(LoadProblemMessage(), QStringLiteral("Problem loading from file."));
    QCOMPARE(FormatProblemMessage(),
             QStringLiteral("There was a problem with the format of the file - it could not be opened."));
    QCOMPARE(
        ChecksumProblemMessage(),
        QStringLiteral("The file contents are either corrupt, or have been improperly modified outside of Quorvel. "
                       "There may be unexpected data or problems if you choose to continue using this file."));
    QCOMPARE(NotADocumentMessage(), QStringLiteral("The file is not an Quorvel document."));
    // The expected version comes from a macro, so the program's version text and its separate
    // numbers below must both agree with it.
    QCOMPARE(LongVersionText(), QStringLiteral(QVL_TEST_PROJECT_VERSION));
    const ProgramVersion running = RunningVersion();
    QCOMPARE(QStringLiteral("%1.%2.%3").arg(running.major).arg(running.minor).arg(running.bug), LongVersionText());
    // Stage 3 is what the rows of the version gate use for a final program.
    QCOMPARE(running.stage, 3);
  }

  void versionGate_data() {
    QTest::addColumn<QStringList>("required");
    // The five parts are major, minor, bug, stage and the number within the stage. The requirement
    // stays as strings because a part may be blank; the program's parts are numbers.
    QTest::addColumn<QList<int>>("program");
    QTest::addColumn<QString>("message");
    const QString prefix =
        QStringLiteral("The document you are trying to open needs a newer version of Quorvel. (At least: ");
    QTest::newRow("newer major, final program")
        << QStringList({"3", "0", "0", "3", "0"}) << QList<int>({2, 5, 1, 3, 0}) << prefix + "3.0.0)";
    // The program's own stage decides the wording: at stage 2 the message adds the required stage,
    // 1 and 4 giving a4, while the final program above is told only 3.0.0.
    QTest::newRow("pre-release program names the stage")
        << QStringList({"3", "0", "0", "1", "4"}) << QList<int>({2, 5, 1, 2, 0}) << prefix + "3.0.0a4)";
    QTest::newRow("same version") << QStringList({"2", "0", "0", "1", "1"}) << QList<int>({2, 0, 0, 3, 0}) << QString();
    // The major number settles it: 1 is below 2, so the two nines after it do not matter.
    QTest::newRow("older requirement") << QStringList({"1", "9", "9", "3", "0"}) << QList<int>({2, 0, 0, 3, 0})
                                       << QString();
    // Major 9 would be refused, but with the minor number blank the requirement is ignored as a
    // whole.
    QTest::newRow("incomplete requirement")
        << QStringList({"9", "", "0", "3", "0"}) << QList<int>({2, 0, 0, 3, 0}) << QString();
    // The bug number 1 against 0 is enough to refuse, even though the required stage 0 is below
    // the program's 3.
    QTest::newRow("later bug release") << QStringList({"2", "0", "1", "0", "0"}) << QList<int>({2, 0, 0, 3, 0})
                                       << prefix + "2.0.1)";
  }
  void versionGate() {
    QFETCH(QStringList, required);
    QFETCH(QList<int>, program);
    QFETCH(QString, message);
    // Each row must supply all five parts, as they are taken by index.
    const RequiredVersion r{required[0], required[1], required[2], required[3], required[4]};
    const ProgramVersion p{program[0], program[1], program[2], program[3], program[4]};
    // An empty optional means the file may be opened; value_or turns it into the blank text those
    // rows expect.
    QCOMPARE(VersionRefusal(r, p, QStringLiteral("Quorvel")).value_or(QString()), message);
  }
};

QVL_TEST_CLASS(FileTextTest)
#include "tst_FileText.moc"
