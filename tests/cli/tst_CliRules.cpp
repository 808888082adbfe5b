// quorvel-cli rules: the listing a script reads (--json as documented),
// adding, removing, importing and exporting through the rules window's
// commands, and the refusals with their statuses.

#include "CliRunner.h"
#include "SchoolFile.h"
#include "TestRunner.h"
#include "qvlCanvas.h"
#include "qvlDocument.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"
#include "zelk_PS.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Numbers are derived from the ID, so 11 becomes S11. The rules are typed with these numbers,
// while the JSON lists both IDs and numbers.
std::shared_ptr<qvlStudentObject> Student(qint64 id, const QString& last, const QString& grade,
                                          const QString& friends = {}) {
  CliFixture::StudentSpec spec{.id = id, .last = last, .fields = {{"STUDENT_NUMBER", QStringLiteral("S%1").arg(id)}}};
  // The field is added just for a student who asks for friends. That is student 13 alone, so
  // friendsFromField expects one request.
  if (!friends.isEmpty()) spec.fields.push_back({QStringLiteral("FRIENDS"), friends});
  spec.grade = grade;
  return CliFixture::Student(spec);
}

// Page "7": ENG.1 holding students 11 and 12, loose 13 (asking for S11 and
// S12 in FRIENDS); page "8": SCI.1 holding 21. Student numbers S<id>.
bool WriteDocument(const QString& path) {
  using CliFixture::Record;
  // Two pages, for grades 7 and 8, so that a rule can be tried across grades.
  CliFixture::SchoolFile school({}, QString(), {QStringLiteral("7"), QStringLiteral("8")});
  qvlCanvas& canvas = school.Canvas();
  // Pages are counted from 1 here, so 1 is "7" and 2 is "8". The page has to be chosen before its
  // boxes and students are added.
  canvas.SetCurrentPage(1, false);
  auto eng = school.AddBox(Record(QStringLiteral("ENG"), QStringLiteral("1")), 10, 10);
  eng->AddObject(Student(11, QStringLiteral("Ash"), QStringLiteral("7")));
  eng->AddObject(Student(12, QStringLiteral("Birch"), QStringLiteral("7")));
  school.AddLoose(Student(13, QStringLiteral("Cedar"), QStringLiteral("7"), QStringLiteral("S11 S12")));
  canvas.SetCurrentPage(2, false);
  // The last text argument is the grade. It puts SCI.1 in grade 8, which is why pinning the grade
  // 7 student S11 there is refused.
  auto sci = school.AddBox(
      Record(QStringLiteral("SCI"), QStringLiteral("1"), QStringLiteral("25"), QStringLiteral("8")), 10, 10);
  sci->AddObject(Student(21, QStringLiteral("Dogwood"), QStringLiteral("8")));
  canvas.SetCurrentPage(1, false);
  return school.Save(path);
}

// Lists the rules of a saved document through the program itself. The status is not checked:
// output that is not JSON parses to an empty array, which then fails the caller's comparison.
QJsonArray RulesJson(const QString& path) {
  const CliRun r = RunCli({QStringLiteral("rules"), path, QStringLiteral("--json")});
  return QJsonDocument::fromJson(r.out.toUtf8()).object()[QStringLiteral("rules")].toArray();
}

}  // namespace

// Each command that changes rules reads one document and saves another, so m_doc stays free of
// rules. Several tests count on that, among them the refusal of "--remove 1" and the import.
class CliRulesTest : public QObject, public CliFixture::Workspace {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { QVERIFY(Start("school.qvrl", WriteDocument)); }

  // Each addition saved to its own output, then listed from it.
  void addAndList() {
    // The number is typed as "s12" and must match S12. Each later step takes the file saved by the
    // one before, so the rules gather up from a.qvrl to d.qvrl and are numbered in that order.
    CliRun r = RunCli({"rules", m_doc, "-o", Path("a.qvrl"), "--apart", "S11,s12", "--note", "fought in May"});
    QCOMPARE(r.status, 0);
    QCOMPARE(r.out, QStringLiteral("Added rule 1. Saved %1\n").arg(Path("a.qvrl")));
    // The section is typed in lower case, and the listing below expects it as ENG.1.
    r = RunCli({"rules", Path("a.qvrl"), "-o", Path("b.qvrl"), "--pin", "S13=eng.1"});
    QCOMPARE(r.status, 0);
    r = RunCli({"rules", Path("b.qvrl"), "-o", Path("c.qvrl"), "--out", "S12=ENG.1"});
    QCOMPARE(r.status, 0);
    // The asking student stands before the equals sign and comes first in the saved IDs: 13, then
    // 11 and 12.
    r = RunCli({"rules", Path("c.qvrl"), "-o", Path("d.qvrl"), "--friends", "S13=S11,S12"});
    QCOMPARE(r.status, 0);

    // Both sides are compared as parsed JSON, so spacing and the order of keys do not matter, but
    // the order of rules and of IDs does. A pin has one "section", a keep-out rule a list of
    // "sections".
    const QByteArray expected = R"({"rules": [
      {"n": 1, "kind": "apart", "ids": [11, 12], "numbers": ["S11", "S12"], "note": "fought in May", "active": true},
      {"n": 2, "kind": "pin", "ids": [13], "numbers": ["S13"], "section": "ENG.1", "note": "", "active": true},
      {"n": 3, "kind": "out", "ids": [12], "numbers": ["S12"], "sections": ["ENG.1"], "note": "", "active": true},
      {"n": 4, "kind": "friends", "ids": [13, 11, 12], "numbers": ["S13", "S11", "S12"], "note": "", "active": true}
    ]})";
    QCOMPARE(RulesJson(Path("d.qvrl")), QJsonDocument::fromJson(expected).object()[QStringLiteral("rules")].toArray());

    // The plain listing: number, kind, students, sections, note, state.
    r = RunCli({"rules", Path("d.qvrl")});
    QCOMPARE(r.status, 0);
    // The states follow from the seating: 11 and 12 share ENG.1, so rules 1 and 3 are broken.
    // Student 13 is loose, so the pin is broken and the friend request is not met.
    QCOMPARE(r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
             (QStringList{"1\tKeep apart\tKim Ash (S11), Kim Birch (S12)\t\tfought in May\tBroken",
                          "2\tPin\tKim Cedar (S13)\tENG.1\t\tBroken", "3\tKeep out\tKim Birch (S12)\tENG.1\t\tBroken",
                          "4\tFriends\tKim Cedar (S13) asks for Kim Ash (S11), Kim Birch (S12)\t\t\tNot met"}));

    r = RunCli({"rules", Path("d.qvrl"), "-o", Path("e.qvrl"), "--remove", "2"});
    QCOMPARE(r.status, 0);
    QCOMPARE(r.out, QStringLiteral("Removed rule 2. Saved %1\n").arg(Path("e.qvrl")));
    QStringList kinds;
    for (const QJsonValue& v : RulesJson(Path("e.qvrl"))) kinds << v[QStringLiteral("kind")].toString();
    // Removing rule 2 takes out the pin and leaves the others in their order.
    QCOMPARE(kinds, (QStringList{"apart", "out", "friends"}));
    // Works on e.qvrl, where the pin on S13 is already gone, so there is nothing to unpin.
    r = RunCli({"rules", Path("e.qvrl"), "-o", Path("f.qvrl"), "--unpin", "S13"});
    QCOMPARE(r.status, 1);
    QCOMPARE(r.err, QStringLiteral("The student is not pinned.\n"));
  }

  // Every row is a well-formed change that the document's contents or the rule itself forbid,
  // hence status 1 and a full message in place of the usage.
  void refusals_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("err");
    const QString out = QStringLiteral("-o");
    QTest::newRow("unknown number") << QStringList{"--apart", "S11,S99"} << 1
                                    << "The document has no student with number S99.\n";
    QTest::newRow("one student") << QStringList{"--together", "S11"} << 1
                                 << "Keeping students apart or together needs at least two students.\n";
    // Student 11 and the section both exist; the grades, 7 and 8, are what clash.
    QTest::newRow("pin to another grade") << QStringList{"--pin", "S11=SCI.1"} << 1
                                          << "Kim Ash cannot be given a rule about SCI.1: it is a section of another "
                                             "grade.\n";
    QTest::newRow("no such rule") << QStringList{"--remove", "1"} << 1 << "There is no rule 1.\n";
    // None of the students has a HOMEROOM field, so no request can be made from it.
    QTest::newRow("no field values") << QStringList{"--friends-from-field", "HOMEROOM"} << 1
                                     << "No student's field HOMEROOM names another student of the document.\n";
  }
  void refusals() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, err);
    const QString target = Path("refused.qvrl");
    // The rows share one target, so it is cleared first. The last check then speaks for the
    // current row.
    QFile::remove(target);
    const CliRun r = RunCli(QStringList{"rules", m_doc, "-o", target} + args);
    QCOMPARE(r.status, status);
    QCOMPARE(r.err, err);
    QVERIFY(!QFile::exists(target));
  }

  // Options that do not fit together must give status 2 and the usage text.
  void wrongUsage_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("change without -o") << QStringList{"--apart", "S11,S12"};
    QTest::newRow("two changes") << QStringList{"-o", "x.qvrl", "--apart", "S11,S12", "--together", "S11,S12"};
    QTest::newRow("pin without section") << QStringList{"-o", "x.qvrl", "--pin", "S11"};
    // A note belongs to a rule being added, and without a change the command merely lists.
    QTest::newRow("note on a listing") << QStringList{"--note", "x"};
    // An export writes the rule file and saves no document, so -o has no place beside it.
    QTest::newRow("export with -o") << QStringList{"-o", "x.qvrl", "--export", "r.tsv"};
  }
  void wrongUsage() {
    QFETCH(QStringList, args);
    const CliRun r = RunCli(QStringList{"rules", m_doc} + args);
    QCOMPARE(r.status, 2);
    QVERIFY(r.err.startsWith(QStringLiteral("Usage: quorvel-cli rules")));
  }

  // Export, then import into the rule-free document: the same rules; a bad
  // file imports nothing and names its lines.
  void exportAndImport() {
    CliRun r = RunCli({"rules", m_doc, "-o", Path("g.qvrl"), "--together", "S11,S13", "--note", "twins"});
    QCOMPARE(r.status, 0);
    r = RunCli({"rules", Path("g.qvrl"), "--export", Path("rules.tsv")});
    QCOMPARE(r.status, 0);
    QFile file(Path("rules.tsv"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // The pieces are a heading line that starts with "# ", one rule, and the empty piece after the
    // last newline.
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines[0].startsWith("# "));
    QCOMPARE(lines[1], QByteArray("together\tS11,S13\ttwins"));
    // Imports into m_doc, which has no rules of its own, so the result can be compared with g.qvrl
    // as a whole, rule numbers included.
    r = RunCli({"rules", m_doc, "-o", Path("h.qvrl"), "--import", Path("rules.tsv")});
    QCOMPARE(r.status, 0);
    QCOMPARE(r.out, QStringLiteral("Imported 1 rules. Saved %1\n").arg(Path("h.qvrl")));
    QCOMPARE(RulesJson(Path("h.qvrl")), RulesJson(Path("g.qvrl")));

    QFile bad(Path("bad.tsv"));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write(
        "\xEF\xBB\xBF"
        "apart\tS11,S12\r\npin\tS21\r\n");
    // Closing writes the buffered bytes out before the command reads the file.
    bad.close();
    r = RunCli({"rules", m_doc, "-o", Path("i.qvrl"), "--import", Path("bad.tsv")});
    QCOMPARE(r.status, 1);
    QCOMPARE(r.err, QStringLiteral("The rule file cannot be imported; nothing was imported.\n"
                                   "Line 2: a pin needs a student number and a section, each after a tab.\n"));
    QVERIFY(!QFile::exists(Path("i.qvrl")));
  }

  // Student 13's field reads "S11 S12", two numbers with a blank between them. They make one
  // request and not two.
  void friendsFromField() {
    const CliRun r = RunCli({"rules", m_doc, "-o", Path("j.qvrl"), "--friends-from-field", "FRIENDS"});
    QCOMPARE(r.status, 0);
    QCOMPARE(r.out, QStringLiteral("Made 1 friend requests. Saved %1\n").arg(Path("j.qvrl")));
    const QJsonArray rules = RulesJson(Path("j.qvrl"));
    QCOMPARE(rules.size(), 1);
    QCOMPARE(rules[0][QStringLiteral("kind")].toString(), QStringLiteral("friends"));
    // The student who asks comes first, then the friends in the order of the field.
    QCOMPARE(rules[0][QStringLiteral("numbers")].toArray(), (QJsonArray{"S13", "S11", "S12"}));
  }
};

QVL_TEST_CLASS(CliRulesTest)
#include "tst_CliRules.moc"
