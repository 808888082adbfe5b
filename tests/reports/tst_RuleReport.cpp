// "Check Placement Rules": the whole report of a two-page document, written
// out by hand: broken hard rules with their students and sections, an
// inactive rule on its page and one naming nobody of any page, friend
// requests met and unmet, and the rules in conflict.

#include "ReportFixtures.h"
#include "TestRunner.h"
#include "RuleFixture.h"
#include "qvlPlacementRules.h"
#include "qvlRuleReport.h"

#include <QTest>

using ReportTest::Desk;

using PageFixture::Rule;

class tst_RuleReport : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void noRules() {
    Desk d;
    QCOMPARE(qvlReports::BuildRuleReport(*d.canvas),
             QStringLiteral("Placement Rules Check\n\nThe document has no placement rules.\n"));
  }

  void wholeReport() {
    Desk d({QStringLiteral("7"), QStringLiteral("8")});
    // Page 7: A.1 holds 1 and 2, A.2 holds 3; 4 is loose. Page 8: B.1 holds 5.
    auto a1 = d.AddSection(Desk::Record(QStringLiteral("A"), QStringLiteral("1")));
    auto a2 = d.AddSection(Desk::Record(QStringLiteral("A"), QStringLiteral("2")));
    a1->AddObject(Desk::Student(1, 1));
    a1->AddObject(Desk::Student(2, 2));
    a2->AddObject(Desk::Student(3, 1));
    d.AddLoose(Desk::Student(4, 2));
    d.canvas->SetCurrentPage(2, false);
    auto b1 = d.AddSection(Desk::Record(QStringLiteral("B"), QStringLiteral("1"), QStringLiteral("8")));
    b1->AddObject(Desk::Student(5, 1, QString(), QString(), QStringLiteral("8")));
    d.canvas->SetCurrentPage(1, false);
    using K = qvlPlacementRule;
    auto& rules = d.canvas->PlacementRules();
    rules.Add(Rule(K::kApart, {1, 2}, {}, QStringLiteral("fought")));  // 1: broken
    rules.Add(Rule(K::kTogether, {1, 2}));                             // 2: kept, conflicts with 1
    rules.Add(Rule(K::kPin, {3}, {QStringLiteral("A.1")}));            // 3: broken
    rules.Add(Rule(K::kApart, {4, 99}));                               // 4: inactive, on page 7
    rules.Add(Rule(K::kFriends, {1, 3, 2}));                           // 5: met by 2
    rules.Add(Rule(K::kFriends, {4, 3}));                              // 6: not met
    rules.Add(Rule(K::kOut, {5}, {QStringLiteral("B.1")}));            // 7: broken, page 8
    rules.Add(Rule(K::kTogether, {98, 97}));                           // 8: nobody of any page
    const QString separator = QString(68, QLatin1Char('-'));
    const QString expected =
        "Placement Rules Check\n\n"
        "Page 7\n"
        "  Broken hard rules: 2\n"
        "    Keep apart (rule 1): First1 Last1 (S1) in A.1, First2 Last2 (S2) in A.1 - fought\n"
        "    Pin (rule 3) A.1: First3 Last3 (S3) in A.2\n"
        "  Inactive rules: 1\n"
        "    Keep apart (rule 4): First4 Last4 (S4) not in a section, S99 (not in the document)\n"
        "  Friend requests met: 1 of 2\n"
        "    Met:\n"
        "      First1 Last1 (S1) asks for First3 Last3 (S3), First2 Last2 (S2)\n"
        "    Not met:\n"
        "      First4 Last4 (S4) asks for First3 Last3 (S3)\n" +
        separator +
        "\n"
        "Page 8\n"
        "  Broken hard rules: 1\n"
        "    Keep out (rule 7) B.1: First5 Last5 (S5) in B.1\n"
        "  Inactive rules: 0\n"
        "  Friend requests met: 0 of 0\n" +
        separator +
        "\n"
        "Inactive rules naming no student of any page: 1\n"
        "  Keep together (rule 8): S98 (not in the document), S97 (not in the document)\n"
        "Rules in conflict (students both kept apart and kept together): 2\n"
        "  Keep apart (rule 1): First1 Last1 (S1) in A.1, First2 Last2 (S2) in A.1 - fought\n"
        "  Keep together (rule 2): First1 Last1 (S1) in A.1, First2 Last2 (S2) in A.1\n";
    QCOMPARE(qvlReports::BuildRuleReport(*d.canvas), expected);
  }
};

QVL_TEST_CLASS(tst_RuleReport)
#include "tst_RuleReport.moc"
