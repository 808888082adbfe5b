// The balance numbers of a page: values in text order whatever order they
// are met in, letter case aside; the sections in layer order with their
// sizes and maximums; the page's counts over every student of the page; the
// tab-separated text; the chart written as PNG and PDF.

#include "ReportFixtures.h"
#include "TestRunner.h"
#include "qvlBalance.h"
#include "qvlBalanceChart.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using namespace ReportTest;
using namespace qvlReports;

namespace {

std::shared_ptr<qvlStudentObject> WithLevel(qint64 id, const QString& level) {
  auto s = Desk::Student(id, 1);
  s->OtherFields()->Set(QStringLiteral("LEVEL"), level);
  s->OtherFieldsChanged();
  return s;
}

// Page 7: ENG.1 (max 3) holds two girls and two boys (one over), MAT.1 (no
// maximum) one girl; a loose boy and a grouped girl.
Desk GenderDesk() {
  Desk desk;
  auto eng = desk.AddSection(QStringLiteral("ENG"), {}, {}, QStringLiteral("3"));
  auto mat = desk.AddSection(QStringLiteral("MAT"), {}, {}, QString());
  eng->AddObject(Desk::Student(1, 2));
  eng->AddObject(Desk::Student(2, 2));
  eng->AddObject(Desk::Student(3, 1));
  eng->AddObject(Desk::Student(4, 1));
  mat->AddObject(Desk::Student(5, 2));
  desk.AddLoose(Desk::Student(6, 1));
  desk.AddGroup({Desk::Student(7, 2)});
  return desk;
}

}  // namespace

class BalanceTest : public QObject {
  Q_OBJECT

  QTemporaryDir m_dir;

 private Q_SLOTS:
  void genderBalanceOfAPage() {
    Desk desk = GenderDesk();
    const BalanceData data = BuildBalance(*desk.canvas, 1, QStringLiteral("GENDER"), false, false);
    QCOMPARE(data.values, (QStringList{QStringLiteral("F"), QStringLiteral("M")}));
    QCOMPARE(data.pageStudents, 7);
    QCOMPARE(data.pageCounts, (std::vector<qint64>{4, 3}));
    QCOMPARE(data.PageShare(0), 4.0 / 7.0);
    QCOMPARE(data.sections.size(), size_t(2));
    QCOMPARE(data.sections[0].maximum, 3);
    QCOMPARE(data.sections[1].maximum, 0);
    QCOMPARE(data.ToTSV(), QStringLiteral("Section\tStudents\tMaximum\tF\tM\n"
                                          "ENG.1\t4\t3\t2\t2\n"
                                          "MAT.1\t1\tUnlimited\t1\t0\n"
                                          "(page)\t7\t\t4\t3\n"
                                          "(spread)\t\t\t1\t2\n"));
    // F 2 and 1, M 2 and 0: MAT.1 has no maximum, so the sections count
    // alike and the spread is max - min.
    QCOMPARE(data.spreads, (std::vector<int>{1, 2}));
    // Hidden details show the masked labels.
    desk.canvas->GetSectionForPage(1, 1)->SetMaskedSectionLabel(QStringLiteral("Class A"));
    QCOMPARE(BuildBalance(*desk.canvas, 1, QStringLiteral("GENDER"), false, true).sections[0].label,
             QStringLiteral("Class A"));
  }

  void valuesInTextOrderLetterCaseAside() {
    Desk desk;
    auto eng = desk.AddSection(QStringLiteral("ENG"), {}, {}, QStringLiteral("25"));
    eng->AddObject(WithLevel(1, QStringLiteral("c")));
    eng->AddObject(WithLevel(2, QStringLiteral(" b")));
    eng->AddObject(WithLevel(3, QString()));
    desk.AddLoose(WithLevel(4, QStringLiteral("B")));
    desk.AddLoose(WithLevel(5, QStringLiteral("a")));
    TextDictionary aliases;
    aliases.Set(QStringLiteral("LEVEL"), QStringLiteral("Reading Level"));
    const BalanceData data = BuildBalance(*desk.canvas, 1, QStringLiteral("LEVEL"), false, false, &aliases);
    QCOMPARE(data.fieldLabel, QStringLiteral("Reading Level"));
    // "<" sorts before letters; "b" and "B" are one value, shown as first met.
    QCOMPARE(data.values.size(), 4);
    QCOMPARE(data.values[0], QStringLiteral("<blank>"));
    QCOMPARE(data.values[1], QStringLiteral("a"));
    QCOMPARE(data.values[2].toLower(), QStringLiteral("b"));
    QCOMPARE(data.values[3], QStringLiteral("c"));
    QCOMPARE(data.pageCounts, (std::vector<qint64>{1, 1, 2, 1}));
    QCOMPARE(data.sections[0].counts, (std::vector<qint64>{1, 0, 1, 1}));
  }

  void emptyPageAndMissingPage() {
    Desk desk;
    const BalanceData data = BuildBalance(*desk.canvas, 1, QStringLiteral("GENDER"), false, false);
    QVERIFY(data.sections.empty());
    QCOMPARE(data.ToTSV(), QStringLiteral("Section\tStudents\tMaximum\n(page)\t0\t\n"));
    QVERIFY(BuildBalance(*desk.canvas, 9, QStringLiteral("GENDER"), false, false).sections.empty());
  }

  void chartIsSavedAsPngAndPdf() {
    Desk desk = GenderDesk();
    const BalanceData data = BuildBalance(*desk.canvas, 1, QStringLiteral("GENDER"), false, false);
    const QString png = m_dir.filePath(QStringLiteral("balance.png"));
    QVERIFY(SaveBalanceChart(png, data, 700).ok);
    const QImage image(png);
    QCOMPARE(image.width(), 700);
    QCOMPARE(image.height(), BalanceChart(data).SizeFor(700).height());
    // The first bar begins in the first value's colour.
    const int y = BalanceChart(data).RowsTop(700) + BalanceChart::kRowHeight / 2;
    QCOMPARE(image.pixelColor(BalanceChart::kMargin + BalanceChart::kLabelWidth + 2, y), BalanceChart::ValueColor(0));
    const QString pdf = m_dir.filePath(QStringLiteral("balance.pdf"));
    QVERIFY(SaveBalanceChart(pdf, data).ok);
    QFile f(pdf);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.read(5) == "%PDF-");
    const auto refused = SaveBalanceChart(m_dir.filePath(QStringLiteral("missing/b.png")), data);
    QVERIFY(!refused.ok);
    QVERIFY(refused.message.contains(QStringLiteral("missing/b.png")));
  }
};

QVL_TEST_CLASS(BalanceTest)
#include "tst_Balance.moc"
