// quorvel-cli check, optimise, explain and distribute --optimise as a
// script runs them: the JSON they print, their statuses, and that one seed
// gives one document, byte for byte.

#include "CliRunner.h"
#include "SchoolFile.h"
#include "TestRunner.h"
#include "qvlCanvas.h"
#include "qvlDocument.h"
#include "qvlPlacementRules.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Page "7": ENG7.1 holds four girls (ids 101-104), ENG7.2 four boys
// (105-108), both of 25 seats; 101 and 102 must be kept apart; twelve loose
// students (109-120) wait, every third a girl. leadingRules: two rules come
// before that one, a request of a student the document does not hold (999)
// and 101 kept apart from 105 (kept).
bool WriteDocument(const QString& path, bool leadingRules = false) {
  using namespace CliFixture;
  SchoolFile school({"GENDER"}, QString());
  std::vector<std::shared_ptr<qvlSectionObject>> boxes;
  for (int k = 0; k < 2; ++k)
    boxes.push_back(school.AddBox(Record(QStringLiteral("ENG7"), QString::number(k + 1)), 10 + 200 * k, 10, false));
  for (int i = 0; i < 20; ++i) {
    const bool girl = i < 8 ? i < 4 : i % 3 == 0;
    auto s = Student({.id = 101 + i,
                      .last = QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0')),
                      .fields = {{"GENDER", girl ? "F" : "M"}, {"STUDENT_NUMBER", QString::number(5000 + i)}},
                      .gender = girl ? 2 : 1,
                      .x = 600,
                      .y = 30 * i});
    if (i < 8)
      boxes[size_t(i / 4)]->AddObject(s);
    else
      school.AddLoose(s);
  }
  qvlPlacementRules& rules = school.Canvas().PlacementRules();
  if (leadingRules) {
    qvlPlacementRule absent;
    absent.kind = qvlPlacementRule::kFriends;
    absent.students = {{999, QStringLiteral("9999")}, {103, QStringLiteral("5002")}};
    rules.Add(absent);
    qvlPlacementRule kept;
    kept.kind = qvlPlacementRule::kApart;
    kept.students = {{101, QStringLiteral("5000")}, {105, QStringLiteral("5004")}};
    rules.Add(kept);
  }
  qvlPlacementRule apart;
  apart.kind = qvlPlacementRule::kApart;
  apart.students = {{101, QStringLiteral("5000")}, {102, QStringLiteral("5001")}};
  rules.Add(apart);
  return school.Save(path);
}

}  // namespace

class CliBalanceTest : public QObject, public CliFixture::Workspace {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    QVERIFY(Start("school.qvrl", [](const QString& path) { return WriteDocument(path); }));
  }

  void checkReportsRulesAndBalance() {
    const CliRun r = RunCli({"check", m_doc, "--fields", "GENDER", "--json"});
    QCOMPARE(r.status, 1);  // 101 and 102 share ENG7.1
    const QJsonObject page = CliFixture::JsonOut(r)[QStringLiteral("pages")].toArray()[0].toObject();
    QCOMPARE(page[QStringLiteral("name")].toString(), QStringLiteral("7"));
    const QJsonArray violations = page[QStringLiteral("violations")].toArray();
    QCOMPARE(violations.size(), 1);
    QCOMPARE(violations[0][QStringLiteral("kind")].toString(), QStringLiteral("apart"));
    QCOMPARE(violations[0][QStringLiteral("rule")].toInt(), 1);
    QCOMPARE(violations[0][QStringLiteral("ids")].toArray(), QJsonArray({101, 102}));
    QCOMPARE(violations[0][QStringLiteral("sections")].toArray(), QJsonArray({"ENG7.1", "ENG7.1"}));
    const QJsonArray balance = page[QStringLiteral("balance")].toArray();
    QCOMPARE(balance.size(), 2);
    // F: 4 and 0, shares 2 and 2 (equal seats), spread 4; M the mirror image.
    const QJsonObject f = balance[0].toObject();
    QCOMPARE(f[QStringLiteral("value")].toString(), QStringLiteral("F"));
    QCOMPARE(f[QStringLiteral("counts")].toObject(), (QJsonObject{{"ENG7.1", 4}, {"ENG7.2", 0}}));
    QCOMPARE(f[QStringLiteral("shares")].toObject(), (QJsonObject{{"ENG7.1", 2.0}, {"ENG7.2", 2.0}}));
    QCOMPARE(f[QStringLiteral("spread")].toInt(), 4);
  }

  // check numbers a broken rule by qvlRuleListModel::Number, the number
  // `rules --json` prints: the third rule of the document is rule 3 in both,
  // though the rule before it names a student the document does not hold.
  void checkNumbersRulesAsTheListing() {
    const QString doc = m_dir.filePath(QStringLiteral("numbered.qvrl"));
    QVERIFY(WriteDocument(doc, true));
    const CliRun check = RunCli({"check", doc, "--json"});
    QCOMPARE(check.status, 1);
    const QJsonArray violations = CliFixture::JsonOut(check)[QStringLiteral("pages")]
                                      .toArray()[0]
                                      .toObject()[QStringLiteral("violations")]
                                      .toArray();
    QCOMPARE(violations.size(), 1);
    QCOMPARE(violations[0][QStringLiteral("rule")].toInt(), 3);
    const CliRun rules = RunCli({"rules", doc, "--json"});
    QCOMPARE(rules.status, 0);
    const QJsonArray listed = CliFixture::JsonOut(rules)[QStringLiteral("rules")].toArray();
    QCOMPARE(listed.size(), 3);
    QCOMPARE(listed[2][QStringLiteral("n")].toInt(), 3);
    QCOMPARE(listed[2][QStringLiteral("ids")].toArray(), QJsonArray({101, 102}));
  }

  void optimiseEvensOutAndKeepsTheRule() {
    const QString out = m_dir.filePath(QStringLiteral("even.qvrl"));
    const CliRun r = RunCli({"optimise", m_doc, "-o", out, "--page", "7", "--balance", "GENDER", "--json"});
    QCOMPARE(r.status, 0);
    const QJsonObject json = CliFixture::JsonOut(r);
    QCOMPARE(json[QStringLiteral("before")][QStringLiteral("fields")][QStringLiteral("GENDER")].toInt(), 4);
    QCOMPARE(json[QStringLiteral("after")][QStringLiteral("fields")][QStringLiteral("GENDER")].toInt(), 0);
    // The broken rule is repaired: 101 or 102 moved to ENG7.2.
    const QJsonObject moved = json[QStringLiteral("moved")].toObject();
    QVERIFY(moved.contains(QStringLiteral("101")) != moved.contains(QStringLiteral("102")));
    const CliRun check = RunCli({"check", out, "--fields", "GENDER", "--json"});
    QCOMPARE(check.status, 0);
    const QJsonObject page = CliFixture::JsonOut(check)[QStringLiteral("pages")].toArray()[0].toObject();
    QCOMPARE(page[QStringLiteral("balance")].toArray()[0][QStringLiteral("spread")].toInt(), 0);
  }

  void distributeOptimiseRepeatsForASeed() {
    QByteArray first;
    for (int run = 0; run < 2; ++run) {
      const QString out = m_dir.filePath(QStringLiteral("dist%1.qvrl").arg(run));
      const CliRun r = RunCli({"distribute", m_doc, "-o", out, "--page", "7", "--fill", "random", "--balance", "GENDER",
                               "--seed", "7", "--optimise", "--json"});
      QCOMPARE(r.status, 0);
      const QJsonObject json = CliFixture::JsonOut(r);
      QCOMPARE(json[QStringLiteral("placed")].toObject().size(), 12);
      QVERIFY(json.contains(QStringLiteral("after")));
      if (run == 0)
        first = CliFixture::FileBytes(out);
      else
        QCOMPARE(CliFixture::FileBytes(out), first);
    }
  }

  void explainAndUsage() {
    const CliRun r = RunCli({"explain", m_doc, "--page", "7", "--json"});
    QCOMPARE(r.status, 0);
    QCOMPARE(CliFixture::JsonOut(r)[QStringLiteral("problems")].toArray(), QJsonArray());
    QCOMPARE(RunCli({"optimise", m_doc, "--page", "7"}).status, 2);  // no -o
    QCOMPARE(RunCli({"optimise", m_doc, "-o", m_dir.filePath("x.qvrl"), "--page", "7", "--match", "odd"}).status, 2);
    QCOMPARE(RunCli({"check", m_doc, "--page", "9"}).status, 2);
  }
};

QVL_TEST_CLASS(CliBalanceTest)
#include "tst_CliBalance.moc"
