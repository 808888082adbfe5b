// Evening out sections on a document page: the balance it reaches on a page
// small enough to work out by hand, one undo step that gives the page back
// exactly (for "Even Out Sections" and for auto-distribute's option), and,
// on seeded random pages with rules, that no run breaks a hard rule that
// held, moves a pinned student, splits a keep-together set, overfills a
// section or breaks house matching. Also the explanation before a fill.

#include "CommandFixtures.h"
#include "TestRunner.h"
#include "qvlAutoDistribute.h"
#include "qvlEvenOutSections.h"
#include "qvlFillExplanation.h"
#include "qvlPlacementRules.h"
#include "qvlRuleEvaluator.h"

#include <QTest>

#include <random>

using namespace Placement;

namespace {

// Every student takes the next ID of the page, so no two share one; the rules refer to students by
// that ID. The first name is the same for all, which is why the explanation texts further down
// read "Kim Diaz" or "Kim Ode". The student is not placed anywhere here: the caller adds it to a
// section or to the canvas.
std::shared_ptr<qvlStudentObject> Student(Page& page, const QString& last, const QString& gender,
                                          const QString& house = {}, const QString& eth = {}) {
  auto fields = std::make_shared<TextDictionary>();
  fields->Set(QStringLiteral("LAST_NAME"), last);
  fields->Set(QStringLiteral("FIRST_NAME"), QStringLiteral("Kim"));
  fields->Set(QStringLiteral("GENDER"), gender);
  fields->Set(QStringLiteral("ETH"), eth);
  // The numeric gender, 2 for "F" and 1 for anything else, comes from the same argument as the
  // GENDER field, so the two cannot disagree.
  return qvlStudentObject::Create(0, 0, page.nextId++, gender == QLatin1String("F") ? 2 : 1, QStringLiteral("7"), house,
                                  QString(), fields);
}

// Girls G0 to G3 into a and boys B0 to B3 into b, made in turn; the girls.
std::vector<std::shared_ptr<qvlStudentObject>> FourGirlsAndFourBoys(Page& page, qvlSectionObject& a,
                                                                    qvlSectionObject& b) {
  // Only the girls are handed back, because the tests write rules about them; the boys are reached
  // through b. As they are made in turn, the IDs alternate: girl, boy, girl, boy.
  std::vector<std::shared_ptr<qvlStudentObject>> girls;
  for (int i = 0; i < 4; ++i) {
    girls.push_back(Student(page, QStringLiteral("G%1").arg(i), QStringLiteral("F")));
    a.AddObject(girls.back());
    b.AddObject(Student(page, QStringLiteral("B%1").arg(i), QStringLiteral("M")));
  }
  return girls;
}

// Sections are given by key, as GetKey returns it, and are left empty for the kinds that name no
// section. Each member carries its ID and the same number as text.
qvlPlacementRule Rule(qvlPlacementRule::eKind kind, const std::vector<std::shared_ptr<qvlStudentObject>>& students,
                      const QStringList& sections = {}) {
  qvlPlacementRule rule;
  rule.kind = kind;
  for (const auto& s : students) rule.students.push_back({s->GetStudentID(), QString::number(s->GetStudentID())});
  rule.sections = sections;
  return rule;
}

// Rows in a section are numbered from 1, so the loop runs up to and including the count.
int Count(const qvlSectionObject& box, const QString& gender) {
  int n = 0;
  for (qint64 i = 1; i <= box.CountContainedObjects(); ++i)
    if (box.GetStudent(i)->GetField(QStringLiteral("GENDER"), false) == gender) ++n;
  return n;
}

// A picture of the placement at the time of the call, to compare a page before and after a run. A
// student in no section has no entry, so at() throws for it. The keys are plain pointers: the
// sections must keep their students alive while the map is in use.
std::map<const qvlStudentObject*, const qvlSectionObject*> Where(
    const std::vector<std::shared_ptr<qvlSectionObject>>& sections) {
  std::map<const qvlStudentObject*, const qvlSectionObject*> where;
  for (const auto& box : sections)
    for (qint64 i = 1; i <= box->CountContainedObjects(); ++i) where[box->GetStudent(i).get()] = box.get();
  return where;
}

}  // namespace

// Every slot builds its own Page, so the tests share no state and can run in any order. Qt Test
// takes a slot whose name ends in _data as the source of rows for the slot of the same name
// without it.
class tst_EvenOutSections : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Four girls in ENG.1 and four boys in ENG.2 come out two and two, one
  // girl pinned to ENG.1 stays; undo and redo give each page back exactly.
  void evensOutOnePageInOneUndoStep() {
    Page page;
    auto a = page.AddSection(QStringLiteral("1"), QStringLiteral("25"), 0);
    auto b = page.AddSection(QStringLiteral("2"), QStringLiteral("25"), 200);
    const auto girls = FourGirlsAndFourBoys(page, *a, *b);
    // The pin leaves three girls who may move. Two of them must go to ENG.2 for an even result, so
    // the pin limits the choice without making 2 and 2 impossible.
    page.canvas->PlacementRules().Add(Rule(qvlPlacementRule::kPin, {girls[0]}, {a->GetKey()}));
    page.Settle();
    // Taken once the sections, students and rule are all in place, since undo has to give back
    // exactly this text.
    const QString before = page.Snapshot();

    qvlEvenOutOptions options;
    options.sections = {a, b};
    options.balancingFields = {QStringLiteral("GENDER")};
    const auto r = qvlEvenOutSections(*page.canvas, false).Run(options);
    QVERIFY(r.changed);
    QCOMPARE(Count(*a, QStringLiteral("F")), 2);
    QCOMPARE(Count(*b, QStringLiteral("F")), 2);
    // Two girls among four students means that two boys came across, so the exchange evened out
    // the genders and kept the sizes equal.
    QCOMPARE(a->CountContainedObjects(), qint64(4));
    QVERIFY(a->ContainsObject(girls[0].get()));
    // One entry for each balancing field, here GENDER alone. Girls stand at 4 and 0 and boys at 0
    // and 4, a spread of 4; at 2 and 2 for both it is 0.
    QCOMPARE(r.before.worstSpread, std::vector<int>{4});
    QCOMPARE(r.after.worstSpread, std::vector<int>{0});
    // All the moves must be one entry: with an entry per student, the single Undo below would stop
    // at a half-evened page.
    QCOMPARE(page.canvas->UndoStackCount(), qint64(1));
    QCOMPARE(page.canvas->GetUndoMenuText(), QStringLiteral("Even Out Sections"));
    page.VerifyEveryStudentOnce();
    const QString after = page.Snapshot();
    QVERIFY(page.canvas->Undo());
    QCOMPARE(page.Snapshot(), before);
    QVERIFY(page.canvas->Redo());
    QCOMPARE(page.Snapshot(), after);

    // Already even: nothing moves and nothing is recorded.
    const auto again = qvlEvenOutSections(*page.canvas, false).Run(options);
    QVERIFY(!again.changed);
    // The one entry is the step redone above; a run that recorded an empty step would make it 2.
    QCOMPARE(page.canvas->UndoStackCount(), qint64(1));
  }

  // Four girls in ENG.1, two of them pinned there and two kept together,
  // four boys in ENG.2: the only even result sends the set to ENG.2 and two
  // boys back.
  void movesAKeepTogetherSetWhole() {
    Page page;
    auto a = page.AddSection(QStringLiteral("1"), QStringLiteral("25"), 0);
    auto b = page.AddSection(QStringLiteral("2"), QStringLiteral("25"), 200);
    const auto girls = FourGirlsAndFourBoys(page, *a, *b);
    auto& rules = page.canvas->PlacementRules();
    rules.Add(Rule(qvlPlacementRule::kPin, {girls[0]}, {a->GetKey()}));
    rules.Add(Rule(qvlPlacementRule::kPin, {girls[1]}, {a->GetKey()}));
    // With G0 and G1 pinned, only G2 and G3 can leave. Sending one of them alone would give girls
    // 3 and 1 and split the set, so the spread of 0 is reached only if both move together.
    rules.Add(Rule(qvlPlacementRule::kTogether, {girls[2], girls[3]}));
    page.Settle();
    qvlEvenOutOptions options;
    options.sections = {a, b};
    options.balancingFields = {QStringLiteral("GENDER")};
    const auto r = qvlEvenOutSections(*page.canvas, false).Run(options);
    QCOMPARE(r.after.worstSpread, std::vector<int>{0});
    QVERIFY(b->ContainsObject(girls[2].get()));
    QVERIFY(b->ContainsObject(girls[3].get()));
    // The two pinned girls remain, so four students here prove that two boys came back. Without
    // them the sizes would be 2 and 6.
    QCOMPARE(a->CountContainedObjects(), qint64(4));
  }

  // Auto-distribute with the option: the fill and the evening out are one
  // step, and only the students the run placed move.
  void autoDistributeOptionIsOneStep() {
    Page page;
    auto a = page.AddSection(QStringLiteral("1"), QStringLiteral("25"), 0);
    auto b = page.AddSection(QStringLiteral("2"), QStringLiteral("25"), 200);
    auto resident = Student(page, QStringLiteral("Resident"), QStringLiteral("F"));
    // The resident is in a section and is not selected, so the command must leave her there,
    // although she counts in the section's size and gender.
    a->AddObject(resident);
    // S0, S3, S6 and S9 are girls and the other eight boys; i % 4 deals ETH out as 0 to 3 three
    // times over. An odd three cannot be halved between two sections, so 2 and 1 is the best split
    // of each value.
    for (int i = 0; i < 12; ++i) {
      auto s = Student(page, QStringLiteral("S%1").arg(i), i % 3 ? QStringLiteral("M") : QStringLiteral("F"), {},
                       QString::number(i % 4));
      s->Move(600, 40 * i);
      page.canvas->AddStudent(s, zelk_IG_Canvas::kDoNotNotify);
      // Auto-distribute takes the selected students, so each new one is selected as it is added.
      page.canvas->AddObjectToSelection(s, 1, 1);
    }
    page.Settle();
    const QString before = page.Snapshot();
    qvlAutoDistributeOptions options;
    options.sections = {a, b};
    options.balancingFields = {QStringLiteral("ETH"), QStringLiteral("GENDER")};
    // The fill and the optimiser each have a seed of their own; both are fixed so that the test
    // gives the same page on every run.
    options.random = SectionFiller::SeededRandom(3);
    options.optimise = true;
    options.optimiseSeed = 9;
    qvlAutoDistribute command(*page.canvas, false, 1200);
    const auto r = command.Run(options);
    QCOMPARE(r.outcome, qvlAutoDistribute::kDone);
    QVERIFY(r.optimised);
    QCOMPARE(qint64(r.placed.size()), qint64(12));
    QVERIFY(a->ContainsObject(resident.get()));
    QCOMPARE(page.canvas->UndoStackCount(), qint64(1));
    QCOMPARE(page.canvas->GetUndoMenuText(), QStringLiteral("Auto-Distribute"));
    // ETH has three students of each value: one section gets two, the other
    // one at worst; GENDER 4 girls placed (+1 resident).
    QVERIFY(r.balanceAfterJson.contains(QStringLiteral("\"ETH\": 1")));
    const QString after = page.Snapshot();
    QVERIFY(page.canvas->Undo());
    QCOMPARE(page.Snapshot(), before);
    QVERIFY(page.canvas->Redo());
    QCOMPARE(page.Snapshot(), after);
  }

  // Seeded random pages with house matching, maximums and rules.
  void neverBreaksWhatHeld() {
    // Seeds 26-50: every student also asks for two others, so that seating
    // friends together moves many students.
    for (uint32_t seed = 1; seed <= 50; ++seed) {
      // Every random choice on the page draws from this generator, so the seed named in a failure
      // message is enough to build the page again. An added or moved draw changes all that follow
      // it.
      std::mt19937 g(seed);
      Page page;
      const QStringList houses = {QString(), QStringLiteral("Red"), QStringLiteral("Blue")};
      std::vector<std::shared_ptr<qvlSectionObject>> sections;
      for (int k = 0; k < 4; ++k) {
        SectionSpec spec;
        spec.number = QString::number(k + 1);
        // Maximums run from 6 to 10, so the four sections have at least 24 seats for the 24
        // students. Houses go none, Red, Blue, none.
        spec.max = QString::number(6 + int(g() % 5));
        spec.house = houses[size_t(k % 3)];
        sections.push_back(page.AddSection(spec, 200 * k, 0));
      }
      std::vector<std::shared_ptr<qvlStudentObject>> students;
      for (int i = 0; i < 24; ++i) {
        auto s = Student(page, QStringLiteral("S%1").arg(i), g() % 2 ? QStringLiteral("F") : QStringLiteral("M"),
                         houses[size_t(g() % 3)], QString::number(g() % 3));
        // Each student starts in a section it fits.
        for (int tries = 0; tries < 8; ++tries) {
          // A section is taken only if the house matches and a seat is free, so every page starts
          // with matching kept and no section over its maximum. A student who finds no place in
          // eight tries is dropped and never enters the list; everyone in students therefore has
          // an entry in Where.
          const auto& box = sections[size_t(g() % 4)];
          if (SectionFiller::StudentMatchesSection(SectionFiller::kMatchHouse, s.get(), box.get()) &&
              box->CountContainedObjects() < box->GetMaxEnrollment().toInt()) {
            box->AddObject(s);
            students.push_back(s);
            break;
          }
        }
      }
      auto& rules = page.canvas->PlacementRules();
      for (int k = 0; k < 4 && students.size() > 6; ++k)
        rules.Add(Rule(qvlPlacementRule::kApart, {students[g() % students.size()], students[g() % students.size()]}));
      // The rules are laid over a placement drawn without regard to them, so some may be broken
      // from the start. The checks after the run allow for that.
      rules.Add(Rule(qvlPlacementRule::kTogether, {students[0], students[1]}));
      rules.Add(Rule(qvlPlacementRule::kPin, {students[2]}, {sections[0]->GetKey()}));
      rules.Add(Rule(qvlPlacementRule::kOut, {students[3]}, {sections[1]->GetKey()}));
      rules.Add(Rule(qvlPlacementRule::kFriends, {students[4], students[5], students[6]}));
      // Requests start at student 7 because the first seven already have roles in the rules above.
      if (seed > 25)
        for (size_t i = 7; i < students.size(); ++i)
          rules.Add(Rule(qvlPlacementRule::kFriends,
                         {students[i], students[g() % students.size()], students[g() % students.size()]}));
      page.Settle();

      const auto where = Where(sections);
      qvlRulePageModel start(*page.canvas, 1);
      // Only a rule that held before the run has to hold after it, so each rule's state is copied
      // out now, before anything moves.
      std::vector<char> heldBefore;
      for (int r = 0; r < int(start.Evaluator().Rules().size()); ++r)
        heldBefore.push_back(!start.Evaluator().IsBroken(r));

      qvlEvenOutOptions options;
      options.sections = sections;
      options.balancingFields = {QStringLiteral("GENDER"), QStringLiteral("ETH")};
      // Without this the run could seat a student in a section of another house, and the check of
      // every student's house below would fail.
      options.matchHouse = true;
      options.seed = seed;
      options.budget = 4000;
      std::vector<qint64> sizes;
      for (const auto& box : sections) sizes.push_back(box->CountContainedObjects());
      const auto r = qvlEvenOutSections(*page.canvas, false).Run(options);
      const QString at = QStringLiteral("seed %1").arg(seed);

      // A second model is built over the page as the run left it. Rules are paired with heldBefore
      // by their number, so no rule may be added or removed between the two models. Friend
      // requests are passed over: they are wishes, and a run may leave one unmet.
      qvlRulePageModel end(*page.canvas, 1);
      for (int k = 0; k < int(heldBefore.size()); ++k)
        if (heldBefore[size_t(k)] && end.Evaluator().Rules()[size_t(k)].kind != qvlPlacementRule::kFriends)
          QVERIFY2(!end.Evaluator().IsBroken(k), qPrintable(at));
      QVERIFY2(end.Evaluator().BrokenCount() <= start.Evaluator().BrokenCount(), qPrintable(at));
      // The two sides are compared for equality because the pinned student may have started
      // outside ENG.1. One who began there must still be there, and one who began elsewhere must
      // not have been brought in, even though that would satisfy the pin.
      QVERIFY2(sections[0]->ContainsObject(students[2].get()) == (where.at(students[2].get()) == sections[0].get()),
               qPrintable(at));
      // The limit is the larger of the starting size and the maximum. As the page is built, no
      // section starts above its maximum, so the maximum decides.
      for (size_t k = 0; k < sections.size(); ++k)
        QVERIFY2(
            sections[k]->CountContainedObjects() <= std::max<qint64>(sizes[k], sections[k]->GetMaxEnrollment().toInt()),
            qPrintable(at));
      const auto now = Where(sections);
      for (const auto& [student, box] : now) {
        QVERIFY2(SectionFiller::StudentMatchesSection(SectionFiller::kMatchHouse, student, box), qPrintable(at));
      }
      // Only a set that began together must end together; one that was split at the start may stay
      // split.
      if (where.at(students[0].get()) == where.at(students[1].get()))
        QVERIFY2(now.at(students[0].get()) == now.at(students[1].get()), qPrintable(at));
      // A run that changed nothing is not held to a count here; one that moved anybody must have
      // left exactly one undo step.
      QVERIFY2(!r.changed || page.canvas->UndoStackCount() == 1, qPrintable(at));
      page.VerifyEveryStudentOnce();
    }
  }

  void explainsWhatCannotWork_data() {
    // The maximums are text because an empty one means that the section has no maximum.
    QTest::addColumn<QString>("maxRed");
    QTest::addColumn<QString>("maxOther");
    // QFETCH needs the exact type of the column, hence the casts to qint64 in the rows. An empty
    // list in the last column means that there is nothing to explain.
    QTest::addColumn<qint64>("match");
    QTest::addColumn<QStringList>("texts");
    // Five students, four of house Red; ENG.1 is Red, ENG.2 has no house.
    QTest::newRow("room enough") << "5"
                                 << "5" << qint64(SectionFiller::kMatchHouse) << QStringList{};
    QTest::newRow("Red short") << "1"
                               << "" << qint64(SectionFiller::kMatchHouse)
                               << QStringList{};  // ENG.2 has no maximum: room for anyone
    // One seat and two seats make three for five students. No section holds anybody yet, so all
    // the seats count as free.
    QTest::newRow("all short") << "1"
                               << "2" << qint64(SectionFiller::kMatchNone)
                               << QStringList{"5 students to place; the sections have 3 free seats."};
    QTest::newRow("team matching, no teams") << "1"
                                             << "2" << qint64(SectionFiller::kMatchTeam)
                                             << QStringList{"5 students to place; the sections have 3 free seats."};
  }
  void explainsWhatCannotWork() {
    QFETCH(QString, maxRed);
    QFETCH(QString, maxOther);
    QFETCH(qint64, match);
    QFETCH(QStringList, texts);
    Page page;
    SectionSpec red;
    red.max = maxRed;
    red.house = QStringLiteral("Red");
    auto a = page.AddSection(red, 0, 0);
    auto b = page.AddSection(QStringLiteral("2"), maxOther, 200);
    std::vector<std::shared_ptr<qvlStudentObject>> students;
    // S0 has no house and S1 to S4 are Red. They are put in no section, as they stand for the
    // students about to be placed.
    for (int i = 0; i < 5; ++i)
      students.push_back(
          Student(page, QStringLiteral("S%1").arg(i), QStringLiteral("F"), i ? QStringLiteral("Red") : QString()));
    QStringList got;
    for (const auto& p : qvlExplainFill(students, {a, b}, match)) got << p.text;
    QCOMPARE(got, texts);
  }

  // Houses that the sections of their house cannot seat.
  void explainsHouseSeats() {
    Page page;
    SectionSpec red;
    red.max = QStringLiteral("3");
    red.house = QStringLiteral("Red");
    // Copied from red, so the house, number and maximum must each be set again.
    SectionSpec blue = red;
    blue.number = QStringLiteral("2");
    blue.house = QStringLiteral("Blue");
    blue.max = QStringLiteral("20");
    auto a = page.AddSection(red, 0, 0);
    auto b = page.AddSection(blue, 200, 0);
    // This student takes one of the three Red seats, which leaves the two in the expected text. He
    // is not in the list to be placed, so he is not among the four who need a seat.
    a->AddObject(Student(page, QStringLiteral("Seated"), QStringLiteral("M"), QStringLiteral("Red")));
    std::vector<std::shared_ptr<qvlStudentObject>> students;
    for (int i = 0; i < 4; ++i)
      students.push_back(Student(page, QStringLiteral("R%1").arg(i), QStringLiteral("F"), QStringLiteral("Red")));
    students.push_back(Student(page, QStringLiteral("B"), QStringLiteral("F"), QStringLiteral("Blue")));
    const auto problems = qvlExplainFill(students, {a, b}, SectionFiller::kMatchHouse);
    // There are 22 free seats for five students and 20 Blue ones for the single Blue student, so
    // neither the total nor Blue is reported. Only the four Red students are short, and the ids
    // are theirs.
    QCOMPARE(problems.size(), size_t(1));
    QCOMPARE(problems[0].kind, QStringLiteral("seats"));
    QCOMPARE(problems[0].text, QStringLiteral("4 students need house Red; the Red sections have 2 free seats."));
    QCOMPARE(problems[0].ids.size(), size_t(4));
  }

  // What the rules make impossible: a set of four where at most three seats
  // are free, a pair both kept apart and kept together, four pinned to a
  // section of three seats.
  void explainsRuleProblems() {
    Page page;
    auto a = page.AddSection(QStringLiteral("1"), QStringLiteral("3"), 0);
    auto b = page.AddSection(QStringLiteral("2"), QStringLiteral("2"), 200);
    std::vector<std::shared_ptr<qvlStudentObject>> set, pinned;
    for (const QString& last : {"Diaz", "Ode", "Park", "Quinn"})
      set.push_back(Student(page, last, QStringLiteral("F")));
    for (int i = 0; i < 4; ++i) pinned.push_back(Student(page, QStringLiteral("P%1").arg(i), QStringLiteral("M")));
    auto& rules = page.canvas->PlacementRules();
    rules.Add(Rule(qvlPlacementRule::kTogether, set));
    // Quinn and Ode are also in the keep-together set, P0 is not, so just that pair conflicts. The
    // expected text names them in the order of this rule, Quinn first.
    rules.Add(Rule(qvlPlacementRule::kApart, {set[3], pinned[0], set[1]}));
    // Four separate rules of one student each; the explanation has to add them up by section to
    // find 4 students for 3 seats.
    for (const auto& s : pinned) rules.Add(Rule(qvlPlacementRule::kPin, {s}, {a->GetKey()}));
    auto students = set;
    students.insert(students.end(), pinned.begin(), pinned.end());
    QStringList got;
    // This overload also takes the canvas, and with it the placement rules, which the two tests
    // above do without.
    for (const auto& p : qvlExplainFill(*page.canvas, 1, students, {a, b}, SectionFiller::kMatchNone))
      got << p.kind + QLatin1Char('|') + p.text;
    // The lists are compared in order, so the order in which the problems are reported is part of
    // what is tested. Eight students are the set of four and the four pinned; five seats are 3 and
    // 2.
    QCOMPARE(got, (QStringList{"seats|8 students to place; the sections have 5 free seats.",
                               "together|Keep together (Kim Diaz, Kim Ode, 2 more): 4 students, no section has 4 "
                               "free seats.",
                               "conflict|Kim Quinn and Kim Ode must be kept apart and kept together.",
                               "pins|Pinned to ENG.1: 4 students, 3 seats."}));
  }
};

// The class uses Q_OBJECT inside a .cpp, so the moc output has to be included after it; without
// that the build lacks its meta-object.
QVL_TEST_CLASS(tst_EvenOutSections)
#include "tst_EvenOutSections.moc"
