// quorvel-cli distribute and homeroom on a document with placement rules:
// the hard rules saved in the document bind both commands.

#include "CliRunner.h"
#include "SchoolFile.h"
#include "TestRunner.h"
#include "qvlCanvas.h"
#include "qvlDocument.h"
#include "qvlPlacementRules.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"
#include "zelk_PS.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Page "7": ENG7.1 (room R1) and ENG7.2 (room R2), maximum 2 each; five
// loose students 101-105 (Adams, Baker, Clark, Davis, Evans), home room R1.
// Evans is pinned to ENG7.2, Adams and Baker kept apart, Clark and Davis
// kept together.
bool WriteDocument(const QString& path) {
  using namespace CliFixture;
  SchoolFile school;
  for (int n = 1; n <= 2; ++n) {
    auto record = Record(QStringLiteral("ENG7"), QString::number(n), QStringLiteral("2"));
    record->SetRoom(QStringLiteral("R%1").arg(n));
    school.AddBox(record, 10 + 200 * n, 10);
  }
  const QStringList names = {"Adams", "Baker", "Clark", "Davis", "Evans"};
  for (int i = 0; i < names.size(); ++i) {
    school.AddLoose(Student({.id = 101 + i, .last = names[i], .fields = {{"HOME_ROOM", "R1"}}, .x = 700, .y = 40 * i}));
  }
  const auto rule = [](qvlPlacementRule::eKind kind, std::vector<qint64> ids, QStringList sections = {}) {
    qvlPlacementRule r;
    r.kind = kind;
    for (qint64 id : ids) r.students.push_back({id, QString::number(id + 1000)});
    r.sections = std::move(sections);
    return r;
  };
  qvlPlacementRules& rules = school.Canvas().PlacementRules();
  rules.Add(rule(qvlPlacementRule::kPin, {105}, {QStringLiteral("ENG7.2")}));
  rules.Add(rule(qvlPlacementRule::kApart, {101, 102}));
  rules.Add(rule(qvlPlacementRule::kTogether, {103, 104}));
  return school.Save(path);
}

}  // namespace

class CliDistributeRulesTest : public QObject, public CliFixture::Workspace {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { QVERIFY(Start("rules.qvrl", WriteDocument)); }

  void commandsHonourTheRules_data() {
    QTest::addColumn<QStringList>("args");
    // The outcomes the rules allow: "ID=KEY ...|ID ..." (placed sorted by
    // ID, then the undistributed sorted).
    QTest::addColumn<QStringList>("outcomes");
    // Evans first, into ENG7.2; Adams takes ENG7.1, Baker (kept from Adams)
    // ENG7.2's last seat; Clark and Davis need two seats in one section and
    // find none.
    QTest::newRow("alphabetical") << QStringList{"distribute", "--fill", "alpha"}
                                  << QStringList{"101=ENG7.1 102=ENG7.2 105=ENG7.2|103 104"};
    // Everyone's room is R1 and home rooms take any number, but Evans
    // belongs in ENG7.2, and of Adams and Baker the one whose turn comes
    // second (the order is shuffled) may not join the other.
    QTest::newRow("home rooms") << QStringList{"homeroom"}
                                << QStringList{"101=ENG7.1 103=ENG7.1 104=ENG7.1 105=ENG7.2|102",
                                               "102=ENG7.1 103=ENG7.1 104=ENG7.1 105=ENG7.2|101"};
  }
  void commandsHonourTheRules() {
    QFETCH(QStringList, args);
    QFETCH(QStringList, outcomes);
    const QString out = m_dir.filePath(QStringLiteral("out.qvrl"));
    QStringList call{args[0], m_doc, "-o", out, "--page", "7", "--json"};
    call += args.mid(1);
    const CliRun r = RunCli(call);
    QCOMPARE(r.status, 0);
    const QJsonObject json = CliFixture::JsonOut(r);
    QStringList left;
    for (const auto& v : json[QStringLiteral("undistributed")].toArray()) left << QString::number(v.toInt());
    left.sort();
    const QString outcome = CliFixture::PlacedPairs(json) + QLatin1Char('|') + left.join(QLatin1Char(' '));
    QVERIFY2(outcomes.contains(outcome), qPrintable(outcome));
  }
};

QVL_TEST_CLASS(CliDistributeRulesTest)
#include "tst_CliDistributeRules.moc"
