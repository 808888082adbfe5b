// The section rules on their own: expressions, dependent-section checks and
// the dependents tree.

#include "EditingFixtures.h"
#include "TestRunner.h"
#include "qvlSectionRules.h"

#include <QTest>

using namespace EditingTest;
using namespace qvlSectionRules;

namespace {

// Turns the rows into indented text, two spaces for each level, so that one comparison covers the
// order, the nesting and the marks. A row of depth 2 starts with four spaces.
QStringList RowTexts(const std::vector<DependentRow>& rows) {
  QStringList texts;
  for (const auto& r : rows) texts << QString(r.depth * 2, QLatin1Char(' ')) + r.text;
  return texts;
}

}  // namespace

class tst_SectionRules : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // The normalised column is read for valid rows only; the invalid ones leave it empty as a
  // filler, not as an expected result.
  void expressions_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("normalised");
    // Blanks within a term are dropped, but the one after a closing parenthesis separates two
    // terms and stays. The days keep their lower case.
    QTest::newRow("blanks and lower-case days") << "1 - 3 ( a - c ) 5(B)" << true << "1-3(a-c) 5(B)";
    QTest::newRow("two terms") << "1-3(A-C) 5(B,D)" << true << "1-3(A-C) 5(B,D)";
    QTest::newRow("surrounding blanks") << "  2(A)  " << true << "2(A)";
    QTest::newRow("two blanks between terms") << "1(A)  2(B)" << true << "1(A) 2(B)";
    QTest::newRow("tab between terms") << "1(A)\t2(B)" << true << "1(A) 2(B)";
    QTest::newRow("tab inside a term") << "1\t-\t3(A)" << true << "1-3(A)";
    // This row and the next two mark how lenient the check is: empty pieces between separators and
    // text after the closing parenthesis are accepted and kept as typed.
    QTest::newRow("empty period piece") << "1-(A)" << true << "1-(A)";
    QTest::newRow("doubled comma") << "1,,2(A)" << true << "1,,2(A)";
    QTest::newRow("text after the parenthesis") << "1(A)x" << true << "1(A)x";
    QTest::newRow("two-letter day") << "1(AB)" << false << "";
    QTest::newRow("no period") << "(A)" << false << "";
    QTest::newRow("no day") << "1()" << false << "";
    QTest::newRow("unclosed") << "1(A" << false << "";
    QTest::newRow("closing first") << "1)A(" << false << "";
    QTest::newRow("two openings") << "1((A)" << false << "";
    // Valid terms are not enough; there must be a blank between them, or the whole expression
    // fails.
    QTest::newRow("terms not separated") << "1(A)2(B)" << false << "";
    QTest::newRow("letter period") << "P1(A)" << false << "";
    QTest::newRow("digit day") << "1(1)" << false << "";
    // Decoded from UTF-8 so that the accented letter reaches the check as one character. It is
    // refused for not being a plain Latin letter, not for its length.
    QTest::newRow("non-latin day") << QString::fromUtf8("1(\u00e9)") << false << "";
    QTest::newRow("empty") << "" << false << "";
    QTest::newRow("only blanks") << " \t " << false << "";
    QTest::newRow("one bad term of two") << "1(A) 2(BB)" << false << "";
  }
  void expressions() {
    QFETCH(QString, input);
    QFETCH(bool, valid);
    QFETCH(QString, normalised);
    const ExpressionCheck check = CheckExpression(input);
    QCOMPARE(check.valid, valid);
    if (valid) QCOMPARE(check.normalised, normalised);
  }

  void tabsLeaveStoredFields() {
    QCOMPARE(WithoutTabs(QStringLiteral("a\tb")), QStringLiteral("a b"));
    // CleanField also trims the ends: "\t 3\tb \t" first loses its outer blanks and tabs, then the
    // inner tab becomes a space, giving "3 b".
    QCOMPARE(CleanField(QStringLiteral("\t 3\tb \t")), QStringLiteral("3 b"));
  }

  void deletedTwins() {
    // The stored numbers carry blanks and the list holds a null entry. The match has to trim both
    // sides, ignore letter case and step over the null.
    DeletedRecords deleted{Record(Spec(QStringLiteral(" ENG "), QStringLiteral("4 "))), nullptr};
    QVERIFY(HasMatchingDeletedSection(deleted, QStringLiteral("eng"), QStringLiteral(" 4")));
    // Course and section number must both match. As nothing does here, the search also runs past
    // the null entry.
    QVERIFY(!HasMatchingDeletedSection(deleted, QStringLiteral("ENG"), QStringLiteral("5")));
    QVERIFY(!HasMatchingDeletedSection({}, QStringLiteral("ENG"), QStringLiteral("4")));
  }

  void dependentSectionChecks_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("allowTopLevel");
    QTest::addColumn<bool>("valid");
    // No dependents at all is a valid list, even when nothing but blanks was typed.
    QTest::newRow("empty") << "  " << false << true;
    QTest::newRow("dependent-only") << "LAB.1" << false << true;
    QTest::newRow("empty entries skipped") << ",LAB.1,, " << false << true;
    QTest::newRow("letter case") << "lab.1" << false << true;
    // ENG.9 is the section being checked and is not in the set, so it has to be recognised by its
    // key.
    QTest::newRow("itself") << "ENG.9" << false << false;
    QTest::newRow("missing") << "LAB.7" << false << false;
    QTest::newRow("top level") << "ENG.2" << false << false;
    QTest::newRow("top level allowed") << "ENG.2" << true << true;
    // LAB.3 itself is dependent-only, but it lists ENG.9. Accepting it would make ENG.9 depend on
    // itself through LAB.3.
    QTest::newRow("leads back to this one") << "LAB.3" << false << false;
    // This loop, LAB.4 to LAB.5 and back, does not touch ENG.9. The check must notice it all the
    // same, or following the chain would not end.
    QTest::newRow("leads back to itself") << "LAB.4" << false << false;
    QTest::newRow("one bad of two") << "LAB.1,LAB.7" << false << false;
  }
  void dependentSectionChecks() {
    QFETCH(QString, text);
    QFETCH(bool, allowTopLevel);
    QFETCH(bool, valid);
    // LAB.3 -> ENG.9 (the working key); LAB.4 -> LAB.5 -> LAB.4.
    auto set = SetOf({Record(Spec(QStringLiteral("LAB"), QStringLiteral("1"), {}, true)),
                      Record(Spec(QStringLiteral("ENG"), QStringLiteral("2"))),
                      Record(Spec(QStringLiteral("LAB"), QStringLiteral("3"), QStringLiteral("ENG.9"), true)),
                      Record(Spec(QStringLiteral("LAB"), QStringLiteral("4"), QStringLiteral("LAB.5"), true)),
                      Record(Spec(QStringLiteral("LAB"), QStringLiteral("5"), QStringLiteral("LAB.4"), true))});
    QCOMPARE(ValidateDependentSections(text, QStringLiteral("ENG.9"), *set, allowTopLevel), valid);
  }

  void treeRows() {
    auto set = SetOf({Record(Spec(QStringLiteral("LAB"), QStringLiteral("1"), QStringLiteral("LAB.2, LAB.9"), true)),
                      Record(Spec(QStringLiteral("LAB"), QStringLiteral("2"), {}, true)),
                      Record(Spec(QStringLiteral("ENG"), QStringLiteral("2")))});
    const auto rows =
        BuildDependentSectionRows(QStringLiteral("ENG.1"), QStringLiteral("LAB.1,,ENG.2,ENG.1"), set.get());
    // LAB.1 is followed by its own two dependents, one of them not in the set. The empty entry
    // between the commas gets a row with no key in front of its mark, whereas the validation skips
    // such entries.
    QCOMPARE(RowTexts(rows), QStringList({"LAB.1", "  LAB.2", "  LAB.9 (Missing)", " (Missing)",
                                          "ENG.2 (Not Dependent Only)", "ENG.1 (This Section)"}));
    QVERIFY(rows[0].folder);
    QCOMPARE(rows[0].key, QStringLiteral("LAB.1"));
    // The parent is an index into the same list of rows: LAB.2 belongs to row 0. The top-level row
    // 3 has -1.
    QCOMPARE(rows[1].parent, 0);
    QVERIFY(!rows[1].folder);  // nothing depends on it
    QCOMPARE(rows[3].parent, -1);
    // With no set to look in, the tree is empty rather than full of rows marked as missing.
    QVERIFY(BuildDependentSectionRows(QStringLiteral("ENG.1"), QStringLiteral("LAB.1"), nullptr).empty());
    QVERIFY(BuildDependentSectionRows(QStringLiteral("ENG.1"), QStringLiteral("  "), set.get()).empty());
  }

  // A loop shows each section once on its path; the folder whose dependents
  // reach back carries the loop mark, including a loop through the section
  // being edited, which is out of the set while it is edited.
  void treeLoops() {
    auto set = SetOf({Record(Spec(QStringLiteral("LAB"), QStringLiteral("1"), QStringLiteral("LAB.2"), true)),
                      Record(Spec(QStringLiteral("LAB"), QStringLiteral("2"), QStringLiteral("LAB.1"), true)),
                      Record(Spec(QStringLiteral("LAB"), QStringLiteral("3"), QStringLiteral("ENG.1"), true))});
    // From LAB.1 the path goes to LAB.2 and back to LAB.1, which is already on it. That third row
    // is shown but not opened again, which ends the walk, and both folders above it get the loop
    // mark.
    QCOMPARE(RowTexts(BuildDependentSectionRows(QStringLiteral("ENG.1"), QStringLiteral("LAB.1"), set.get())),
             QStringList({"LAB.1 (Dependent Section Loop)", "  LAB.2 (Dependent Section Loop)", "    LAB.1"}));
    // ENG.1 is not in the set, so this loop can be found only by comparing the key with that of
    // the section being edited. Its row says so instead of calling it missing.
    QCOMPARE(RowTexts(BuildDependentSectionRows(QStringLiteral("ENG.1"), QStringLiteral("LAB.3"), set.get())),
             QStringList({"LAB.3 (Dependent Section Loop)", "  ENG.1 (This Section)"}));
  }
};

QVL_TEST_CLASS(tst_SectionRules)
#include "tst_SectionRules.moc"
