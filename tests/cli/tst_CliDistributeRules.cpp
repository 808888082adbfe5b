// quorvel-cli distribute and homeroom on a document with placement rules:
// the hard rules saved in the document bind both commands.

#include "CliTestUtil.h"
#include "TestRunner.h"
#include "qvlCanvas.h"
#include "qvlCanvasPage.h"
#include "qvlDocument.h"
#include "qvlDocumentFile.h"
#include "qvlNewDocument.h"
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
  auto document = qvlNewDocument();
  auto* canvas = static_cast<qvlCanvas*>(document->Canvas());
  document->pSchoolName = QStringLiteral("Lakeside");
  canvas->AddPage(std::make_shared<qvlCanvasPage>(QStringLiteral("7"), QStringLiteral("7")));
  for (int n = 1; n <= 2; ++n) {
    auto record = std::make_shared<zelk_PS::SectionData>(QStringLiteral("ENG7"), QString::number(n));
    record->SetGradeLevel(QStringLiteral("7"));
    record->SetMaxEnrollment(QStringLiteral("2"));
    record->SetRoom(QStringLiteral("R%1").arg(n));
    auto box = qvlSectionObject::Create(10 + 200 * n, 10, record);
    box->SetExpanded(true);
    canvas->AddSection(box, zelk_IG_Canvas::kDoNotNotify);
  }
  const QStringList names = {"Adams", "Baker", "Clark", "Davis", "Evans"};
  for (int i = 0; i < names.size(); ++i) {
    auto fields = std::make_shared<TextDictionary>();
    fields->Set(QStringLiteral("LAST_NAME"), names[i]);
    fields->Set(QStringLiteral("FIRST_NAME"), QStringLiteral("Kim"));
    fields->Set(QStringLiteral("HOME_ROOM"), QStringLiteral("R1"));
    canvas->AddStudent(
        qvlStudentObject::Create(700, 40 * i, 101 + i, 1, QStringLiteral("7"), QString(), QString(), fields),
        zelk_IG_Canvas::kDoNotNotify);
  }
  const auto rule = [](qvlPlacementRule::eKind kind, std::vector<qint64> ids, QStringList sections = {}) {
    qvlPlacementRule r;
    r.kind = kind;
    for (qint64 id : ids) r.students.push_back({id, QString::number(id + 1000)});
    r.sections = std::move(sections);
    return r;
  };
  canvas->PlacementRules().Add(rule(qvlPlacementRule::kPin, {105}, {QStringLiteral("ENG7.2")}));
  canvas->PlacementRules().Add(rule(qvlPlacementRule::kApart, {101, 102}));
  canvas->PlacementRules().Add(rule(qvlPlacementRule::kTogether, {103, 104}));
  return qvlDocumentFile::Save(*document, path).ok;
}

}  // namespace

class CliDistributeRulesTest : public QObject {
  Q_OBJECT

  QTemporaryDir m_dir;
  QString m_doc;

 private Q_SLOTS:
  void initTestCase() {
    QVERIFY(m_dir.isValid());
    m_doc = m_dir.filePath(QStringLiteral("rules.qvrl"));
    QVERIFY(WriteDocument(m_doc));
  }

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
    const QJsonObject json = QJsonDocument::fromJson(r.out.toUtf8()).object();
    QStringList pairs;
    const QJsonObject map = json[QStringLiteral("placed")].toObject();
    for (const QString& id : map.keys()) pairs << id + QLatin1Char('=') + map[id].toString();
    pairs.sort();
    QStringList left;
    for (const auto& v : json[QStringLiteral("undistributed")].toArray()) left << QString::number(v.toInt());
    left.sort();
    const QString outcome = pairs.join(QLatin1Char(' ')) + QLatin1Char('|') + left.join(QLatin1Char(' '));
    QVERIFY2(outcomes.contains(outcome), qPrintable(outcome));
  }
};

QVL_TEST_CLASS(CliDistributeRulesTest)
#include "tst_CliDistributeRules.moc"
