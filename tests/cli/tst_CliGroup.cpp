// quorvel-cli group as a script runs it: the groups it saves and prints,
// its options, and its refusals.

#include "CliRunner.h"
#include "SchoolFile.h"
#include "TestRunner.h"
#include "qvlDocument.h"
#include "qvlGroupObject.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Page "7": students 101..106 with GENDER M F M F M F and LEVEL 1..6;
// 101-103 loose, 104-105 in the group "Waiting", 106 in section ENG7.1.
bool WriteDocument(const QString& path) {
  using namespace CliFixture;
  SchoolFile school({"GENDER", "LEVEL"});
  // The alias differs from the field name in case alone. Expected names such as "Level < 3"
  // therefore prove that the alias is used, while GENDER, which has none, appears under its field
  // name.
  school.Document().pStudentFieldAliases.Set(QStringLiteral("LEVEL"), QStringLiteral("Level"));
  auto section = school.AddBox(Record(QStringLiteral("ENG7"), QStringLiteral("1")), 10, 10);
  auto group = qvlGroupObject::Create(500, 10, QStringLiteral("Waiting"));
  for (int i = 0; i < 6; ++i) {
    // Even i gives M and odd i gives F, in the GENDER field and in the gender member alike. For
    // example, i = 3 is student 104, F, LEVEL 4.
    auto s = Student({.id = 101 + i,
                      .last = QStringLiteral("Name%1").arg(i),
                      .fields = {{"GENDER", i % 2 ? "F" : "M"}, {"LEVEL", QString::number(i + 1)}},
                      .gender = 1 + i % 2,
                      .x = 700,
                      .y = 40 * i});
    // Three places for students, so that the tests can tell who is regrouped by default: i = 0 to
    // 2 loose, 3 and 4 in "Waiting", 5 in the section.
    if (i < 3)
      school.AddLoose(s);
    else if (i < 5)
      group->AddObject(s);
    else
      section->AddObject(s);
  }
  school.AddGroup(group);
  return school.Save(path);
}

// "name: id id" per group, sorted, ids sorted.
QStringList Describe(const QJsonArray& groups) {
  // Groups and IDs are sorted so that the tests do not depend on the order in which the command
  // lists them. A group "GENDER = F" with the students 104 and 102 becomes "GENDER = F: 102 104".
  QStringList lines;
  for (const auto& g : groups) {
    QList<int> ids;
    for (const auto& id : g[QStringLiteral("students")].toArray()) ids << id.toInt();
    std::sort(ids.begin(), ids.end());
    QStringList texts;
    for (int id : ids) texts << QString::number(id);
    lines << g[QStringLiteral("name")].toString() + QStringLiteral(": ") + texts.join(QLatin1Char(' '));
  }
  lines.sort();
  return lines;
}

}  // namespace

// Runs read m_doc and write to another file, so each data row starts from the same school.
class CliGroupTest : public QObject, public CliFixture::Workspace {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { QVERIFY(Start("school.qvrl", WriteDocument)); }

  void groups_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("expected");
    // Without --students the run takes the loose students and those in "Waiting", but leaves 106,
    // who is in a section. That is why 106 is missing from F.
    QTest::newRow("one field, a group per value")
        << QStringList{"--by", "GENDER"} << QStringList{"GENDER = F: 102 104", "GENDER = M: 101 103 105"};
    // LEVEL:lt:3 takes levels 1 and 2, and LEVEL:rest takes what no other option matched. Crossed
    // with GENDER, 102 (F, 2) falls under "Level < 3" and 104 (F, 4) under "Not matching"; 103 and
    // 105 are M with levels 3 and 5 and share a group.
    QTest::newRow("two fields with options, by alias")
        << QStringList{"--by", "GENDER, LEVEL", "--option", "LEVEL:lt:3", "--option", "LEVEL:rest"}
        << QStringList{"GENDER = F, Level < 3: 102", "GENDER = F, Not matching: Level: 104",
                       "GENDER = M, Level < 3: 101", "GENDER = M, Not matching: Level: 103 105"};
    // Both ends of the range count: levels 2 and 3 get a group each. Levels 1, 4 and 5 match no
    // option, and with no "rest" option given they go into the plain "Group".
    QTest::newRow("a range, a group per value; the rest in Group")
        << QStringList{"--by", "LEVEL", "--option", "LEVEL:between-each:2:3"}
        << QStringList{"Group: 101 104 105", "Level = 2: 102", "Level = 3: 103"};
    // Naming a student overrides the default choice: 106 is taken out of the section, and 102 to
    // 105 stay where they are.
    QTest::newRow("chosen students, one from a section")
        << QStringList{"--by", "GENDER", "--students", "101,106"} << QStringList{"GENDER = F: 106", "GENDER = M: 101"};
  }
  void groups() {
    QFETCH(QStringList, options);
    QFETCH(QStringList, expected);
    const QString out = m_dir.filePath(QStringLiteral("grouped.qvrl"));
    // The rows share this file name. Without the removal, a run that saved nothing could pass on
    // the file of the row before.
    QFile::remove(out);
    const CliRun r = RunCli(QStringList{"group", m_doc, "-o", out, "--page", "7", "--json"} + options);
    QCOMPARE(r.err, QString());
    QCOMPARE(r.status, 0);
    const QJsonArray printed = QJsonDocument::fromJson(r.out.toUtf8())[QStringLiteral("groups")].toArray();
    QCOMPARE(Describe(printed), expected);

    // The saved page holds exactly these groups, plus what the run left
    // alone; nobody is lost or doubled.
    const CliRun info = RunCli({QStringLiteral("info"), out, QStringLiteral("--json")});
    QCOMPARE(info.status, 0);
    const QJsonObject page = QJsonDocument::fromJson(info.out.toUtf8())[QStringLiteral("pages")][0].toObject();
    QJsonArray saved;
    QList<int> everyone;
    for (const auto& g : page[QStringLiteral("groups")].toArray()) {
      // "Waiting" is left out of the comparison, but its students still count. In the row with
      // chosen students, 104 and 105 are still in it.
      if (g[QStringLiteral("name")].toString() != QLatin1String("Waiting")) saved.append(g);
      for (const auto& id : g[QStringLiteral("students")].toArray()) everyone << id.toInt();
    }
    for (const auto& s : page[QStringLiteral("sections")].toArray())
      for (const auto& id : s[QStringLiteral("students")].toArray()) everyone << id.toInt();
    for (const auto& s : page[QStringLiteral("looseStudents")].toArray()) everyone << s[QStringLiteral("id")].toInt();
    QCOMPARE(Describe(saved), expected);
    std::sort(everyone.begin(), everyone.end());
    // A sorted list rather than a set, so a student in two places shows up as a repeated ID and a
    // lost one as a gap.
    QCOMPARE(everyone, QList<int>({101, 102, 103, 104, 105, 106}));
  }

  void refusals_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    // Usage refusals are checked by their first words alone, so the rest of the usage text can
    // change without touching these rows.
    QTest::addColumn<QString>("message");  // the start of standard error
    QTest::newRow("no --by") << QStringList{"--page", "7"} << 2 << "Usage: quorvel-cli group";
    QTest::newRow("unknown kind") << QStringList{"--page", "7", "--by", "LEVEL", "--option", "LEVEL:near:3"} << 2
                                  << "Usage: quorvel-cli group";
    QTest::newRow("one group per value for a kind without the choice")
        << QStringList{"--page", "7", "--by", "LEVEL", "--option", "LEVEL:eq-each:3"} << 2
        << "Usage: quorvel-cli group";
    QTest::newRow("a range needs two values")
        << QStringList{"--page", "7", "--by", "LEVEL", "--option", "LEVEL:between:3"} << 2
        << "Usage: quorvel-cli group";
    // LEVEL is a field of this document; the option is refused because --by does not name it.
    QTest::newRow("option for a field not grouped by")
        << QStringList{"--page", "7", "--by", "GENDER", "--option", "LEVEL:value"} << 2 << "Usage: quorvel-cli group";
    QTest::newRow("no such page") << QStringList{"--page", "9", "--by", "GENDER"} << 2
                                  << "There is no page named \"9\".";
    // 101 exists, but one unknown ID refuses the whole run instead of grouping the others.
    QTest::newRow("no such student") << QStringList{"--page", "7", "--by", "GENDER", "--students", "101,999"} << 2
                                     << "There is no student with the ID 999 on this page.";
  }
  void refusals() {
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, message);
    // The rows can share this name without a removal because none of them may create the file. If
    // one did, the check at the end would fail for the rows after it as well.
    const QString out = m_dir.filePath(QStringLiteral("refused.qvrl"));
    const CliRun r = RunCli(QStringList{"group", m_doc, "-o", out} + arguments);
    QCOMPARE(r.status, status);
    QVERIFY2(r.err.startsWith(message), qPrintable(r.err));
    QVERIFY(r.out.isEmpty());
    QVERIFY(!QFile::exists(out));
  }
};

QVL_TEST_CLASS(CliGroupTest)
#include "tst_CliGroup.moc"
