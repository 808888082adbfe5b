// quorvel-cli sections, students, student and find: the lists a script
// reads, the list commands it runs, and their messages and statuses.

#include "CliRunner.h"
#include "SchoolFile.h"
#include "TestRunner.h"
#include "qvlCanvas.h"
#include "qvlDocument.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"
#include "zelk_PS.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Wraps the shared fixture's record and puts every section here in room 104, so the sections
// differ by key, flags and list but not by room.
std::shared_ptr<zelk_PS::SectionData> Record(const QString& course, const QString& number) {
  auto r = CliFixture::Record(course, number);
  r->SetRoom(QStringLiteral("104"));
  return r;
}

// Derives the student number from the ID, so 102 becomes N102. The commands below use both: --id
// and --undelete take the bare ID, while find takes the number.
std::shared_ptr<qvlStudentObject> Student(qint64 id, const QString& last) {
  return CliFixture::Student({.id = id, .last = last, .fields = {{"STUDENT_NUMBER", QStringLiteral("N%1").arg(id)}}});
}

// Page "7": the box ENG.1 (listing DEP.3 as a dependent) holding student
// 102; dependent-only DEP.1 (imported), DEP.2 (added), DEP.3; the deleted
// record DEL.1 and the deleted student 201; loose student 101; houses Red
// and Blue.
bool WriteDocument(const QString& path) {
  CliFixture::SchoolFile school;
  qvlDocument& document = school.Document();
  qvlCanvas& canvas = school.Canvas();
  document.pHouses = std::make_shared<zelk_PS::HouseDataList>();
  document.pHouses->AddHouse(std::make_shared<zelk_PS::HouseData>(QStringLiteral("1"), QStringLiteral("Red")));
  document.pHouses->AddHouse(std::make_shared<zelk_PS::HouseData>(QStringLiteral("2"), QStringLiteral("Blue")));
  document.pTeams = std::make_shared<zelk_PS::TeamDataList>();
  auto eng = Record(QStringLiteral("ENG"), QStringLiteral("1"));
  // This link is what makes --delete and --make-top-level refuse DEP.3 in sectionCommands. Without
  // it no section would depend on DEP.3.
  eng->SetDependentSecs(QStringLiteral("DEP.3"));
  auto box = qvlSectionObject::Create(10, 10, eng);
  box->SetExpanded(true);
  // Student 102 sits inside the box, so find must answer "section ENG.1" for N102 and "loose" for
  // N101.
  box->AddObject(Student(102, QStringLiteral("Baker")));
  canvas.AddSection(box, zelk_IG_Canvas::kDoNotNotify);
  for (const QString& n : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}) {
    auto r = Record(QStringLiteral("DEP"), n);
    r->SetIsDependent(true);
    // True for DEP.2 alone. DEP.1 and DEP.3 count as imported, which keeps them out of the added
    // list and sends DEP.1 to the deleted list when it is removed.
    r->SetWasAdded(n == QLatin1String("2"));
    canvas.AddDependentSection(r);
  }
  auto deleted = Record(QStringLiteral("DEL"), QStringLiteral("1"));
  // The record carries the dependent flag while it sits among the deleted ones. sectionCommands
  // expects it under dependentSections after --undelete, and listSections expects it to be absent
  // from the dependent list until then.
  deleted->SetIsDependent(true);
  canvas.AddSectionToDeletedSections(deleted);
  school.AddLoose(Student(101, QStringLiteral("Adams")));
  // Student 201 exists in the deleted list and nowhere on the page, which is why find must report
  // N201 as not found.
  canvas.AddStudentToDeletedStudents(Student(201, QStringLiteral("Gone")));
  return school.Save(path);
}

using CliFixture::Info;

// Flattens a JSON array of strings or integers to text, so section keys and student IDs can be
// compared in the same way: [201] becomes "201". A value that is not an array, such as an absent
// key, gives an empty list.
QStringList Strings(const QJsonValue& v) {
  QStringList list;
  for (const QJsonValue& x : v.toArray()) list << (x.isString() ? x.toString() : QString::number(x.toInteger()));
  return list;
}

// Collects the keys of the first page's top-level sections in the order they were saved. Callers
// compare that order too.
QStringList SectionKeys(const QJsonObject& info) {
  QStringList keys;
  for (const QJsonValue& s : info[QStringLiteral("pages")].toArray()[0][QStringLiteral("sections")].toArray())
    keys << s[QStringLiteral("key")].toString();
  return keys;
}

}  // namespace

// Each slot runs commands on the document written by initTestCase and saves changes to Out(), so
// m_doc stays as the common starting point and the slots do not depend on each other. QObject has
// to be the first base, as moc requires.
class CliListsTest : public QObject, public CliFixture::Workspace {
  Q_OBJECT
  QString Out() const { return m_dir.filePath(QStringLiteral("out.qvrl")); }

 private Q_SLOTS:
  // Qt Test runs this before the other slots and skips them if it fails, so they can rely on m_doc
  // being written.
  void initTestCase() { QVERIFY(Start("school.qvrl", WriteDocument)); }

  void listSections() {
    CliRun r = RunCli({"sections", m_doc, "--list", "dependent", "--json"});
    QCOMPARE(r.status, 0);
    const auto json = QJsonDocument::fromJson(r.out.toUtf8()).object();
    QStringList keys;
    for (const QJsonValue& s : json[QStringLiteral("sections")].toArray()) keys << s[QStringLiteral("key")].toString();
    // DEL.1 is flagged dependent as well, but it must not show up here because it is in the
    // deleted list.
    QCOMPARE(keys, (QStringList{"DEP.1", "DEP.2", "DEP.3"}));
    QVERIFY(json[QStringLiteral("sections")].toArray()[0][QStringLiteral("dependentOnly")].toBool());
    r = RunCli({"sections", m_doc, "--list", "added", "--page", "7"});
    QCOMPARE(r.status, 0);
    // Skipping empty parts drops the piece after the last newline. What remains is the heading and
    // one row, for DEP.2.
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines[0].startsWith(QStringLiteral("D\tcourse #\tsection #")));
    // The bullet stands in the D column, and the key is split over two columns as DEP and 2.
    QVERIFY(lines[1].startsWith(QStringLiteral("\u2022\tDEP\t2\t")));
  }

  // Every command starts again from m_doc, not from the previous output, so the effects do not add
  // up: DEP.2, deleted in the first step, is back for the next. Info must be read before the next
  // successful command overwrites Out().
  void sectionCommands() {
    // The key is typed in lower case and must still match DEP.2.
    CliRun r = RunCli({"sections", m_doc, "-o", Out(), "--delete", "dep.2"});
    QCOMPARE(r.status, 0);
    QJsonObject info = Info(Out());
    QCOMPARE(Strings(info[QStringLiteral("dependentSections")]), (QStringList{"DEP.1", "DEP.3"}));
    // An added section disappears when deleted and does not join the deleted list, which still
    // holds DEL.1 alone.
    QCOMPARE(Strings(info[QStringLiteral("deletedSections")]), QStringList{"DEL.1"});

    // DEP.1 exists, but --list narrows the search to the added list, where it is missing. The same
    // key without --list succeeds in the next step.
    r = RunCli({"sections", m_doc, "-o", Out(), "--delete", "DEP.1", "--list", "added"});
    QCOMPARE(r.status, 1);
    QCOMPARE(r.err, QStringLiteral("There is no section \"DEP.1\" in the added list.\n"));

    r = RunCli({"sections", m_doc, "-o", Out(), "--delete", "DEP.1"});
    QCOMPARE(r.status, 0);
    info = Info(Out());
    // Unlike the added DEP.2, the imported DEP.1 is kept in the deleted list, after the record
    // already there.
    QCOMPARE(Strings(info[QStringLiteral("deletedSections")]), (QStringList{"DEL.1", "DEP.1"}));

    r = RunCli({"sections", m_doc, "-o", Out(), "--delete", "DEP.3"});
    QCOMPARE(r.status, 1);
    QCOMPARE(r.err, QStringLiteral("You can not delete this section because at least one section has it as a "
                                   "dependent:\n(ENG.1)\n"));
    // ENG.1's claim on DEP.3 stands in the way here too. Just the status is compared, not the
    // message.
    r = RunCli({"sections", m_doc, "-o", Out(), "--make-top-level", "DEP.3"});
    QCOMPARE(r.status, 1);

    r = RunCli({"sections", m_doc, "-o", Out(), "--undelete", "DEL.1"});
    QCOMPARE(r.status, 0);
    info = Info(Out());
    QVERIFY(Strings(info[QStringLiteral("dependentSections")]).contains(QStringLiteral("DEL.1")));
    // DEL.1 was the sole deleted section, so the list must now be empty.
    QVERIFY(Strings(info[QStringLiteral("deletedSections")]).isEmpty());

    r = RunCli({"sections", m_doc, "-o", Out(), "--make-top-level", "DEP.1"});
    QCOMPARE(r.status, 0);
    info = Info(Out());
    // The promoted section comes after the one already on the page, and the next check makes sure
    // it has left the dependent list, so it is not held twice.
    QCOMPARE(SectionKeys(info), (QStringList{"ENG.1", "DEP.1"}));
    QVERIFY(!Strings(info[QStringLiteral("dependentSections")]).contains(QStringLiteral("DEP.1")));
  }

  // Covers the deleted list, the return of a deleted student, and a house change. Info and the
  // modified list are read from Out() straight after the command that saved it.
  void studentCommands() {
    CliRun r = RunCli({"students", m_doc, "--list", "deleted", "--json"});
    QCOMPARE(r.status, 0);
    const auto list = QJsonDocument::fromJson(r.out.toUtf8()).object()[QStringLiteral("students")].toArray();
    QCOMPARE(list.size(), 1);
    QCOMPARE(list[0][QStringLiteral("id")].toInteger(), 201);

    r = RunCli({"students", m_doc, "-o", Out(), "--undelete", "201"});
    QCOMPARE(r.status, 0);
    QJsonObject info = Info(Out());
    QVERIFY(Strings(info[QStringLiteral("deletedStudents")]).isEmpty());
    QStringList loose;
    for (const QJsonValue& s : info[QStringLiteral("pages")].toArray()[0][QStringLiteral("looseStudents")].toArray())
      loose << QString::number(s[QStringLiteral("id")].toInteger());
    // A restored student comes back as a loose one. The check is for membership because student
    // 101 is loose as well.
    QVERIFY(loose.contains(QStringLiteral("201")));

    // The house is given as "red", yet the saved value must be "Red", the spelling in the
    // document's house list.
    r = RunCli({"student", m_doc, "-o", Out(), "--id", "102", "--house", "red"});
    QCOMPARE(r.status, 0);
    info = Info(Out());
    // Stays null when student 102 is not listed, so the comparison below fails in that case too.
    QString house;
    for (const QJsonValue& s : info[QStringLiteral("students")].toArray())
      if (s[QStringLiteral("id")].toInteger() == 102) house = s[QStringLiteral("house")].toString();
    QCOMPARE(house, QStringLiteral("Red"));
    // Reads Out() and not m_doc, because the house change that makes Baker modified was saved
    // there by the command above.
    r = RunCli({"students", Out(), "--list", "modified"});
    QVERIFY(r.out.contains(QStringLiteral("Baker,Kim")));

    r = RunCli({"student", m_doc, "-o", Out(), "--id", "102", "--house", "Green"});
    QCOMPARE(r.status, 1);
    QCOMPARE(r.err, QStringLiteral("There is no house \"Green\" in the document's list.\n"));
    r = RunCli({"student", m_doc, "-o", Out(), "--id", "999"});
    QCOMPARE(r.status, 1);
  }

  // The out and err columns hold the beginning of the expected text, not all of it. A row that
  // leaves err empty demands that standard error be empty.
  void find_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    // The leading blank and the lower case must both be tolerated, while the answer shows the key
    // as stored.
    QTest::newRow("section") << QStringList{"--section", " eng.1"} << 0 << "section ENG.1: page 7" << QString();
    QTest::newRow("student in a section")
        << QStringList{"--student", "N102"} << 0 << "student N102 (Baker,Kim): section ENG.1" << QString();
    QTest::newRow("loose student") << QStringList{"--student", "n101"} << 0 << "student N101 (Adams,Kim): loose"
                                   << QString();
    QTest::newRow("no section") << QStringList{"--section", "ENG.9"} << 1 << QString()
                                << "The section could not be found.\n";
    QTest::newRow("no student") << QStringList{"--student", "N201"} << 1 << QString()
                                << "The student could not be found.\n";
    // Both keys exist and would be found one at a time. Asking for both at once is wrong usage,
    // hence status 2 and not 1.
    QTest::newRow("both") << QStringList{"--section", "ENG.1", "--student", "N102"} << 2 << QString() << "Usage";
  }
  void find() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    const CliRun r = RunCli(QStringList{"find", m_doc, "--page", "7"} + args);
    QCOMPARE(r.status, status);
    QVERIFY2(r.out.startsWith(out), qPrintable(r.out));
    if (err.isEmpty())
      QCOMPARE(r.err, QString());
    else
      QVERIFY2(r.err.startsWith(err), qPrintable(r.err));
  }

  // Each row is a command line that must end with status 2, in contrast to the status 1 of a
  // well-formed command that the document's contents refuse.
  void usage_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("no list") << QStringList{"sections", m_doc};
    QTest::newRow("action without -o") << QStringList{"sections", m_doc, "--delete", "DEP.1"};
    // Neither A nor B is a section of the document, yet the expected status is 2: the pair of
    // actions is the mistake, before any key matters.
    QTest::newRow("two actions") << QStringList{"sections", m_doc, "-o", Out(), "--delete", "A", "--undelete", "B"};
    // Both options are valid alone, but the dependent list has no undelete action.
    QTest::newRow("action the list lacks")
        << QStringList{"sections", m_doc, "-o", Out(), "--undelete", "DEP.1", "--list", "dependent"};
    QTest::newRow("unknown list") << QStringList{"students", m_doc, "--list", "all"};
    QTest::newRow("student without id") << QStringList{"student", m_doc, "-o", Out()};
  }
  void usage() {
    QFETCH(QStringList, args);
    QCOMPARE(RunCli(args).status, 2);
  }
};

// The class uses Q_OBJECT in a source file, so moc's output has to be included here, after the
// class is complete.
QVL_TEST_CLASS(CliListsTest)
#include "tst_CliLists.moc"
