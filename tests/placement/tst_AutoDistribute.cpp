// The auto-distribute command on a document canvas: the fill rules as the
// user meets them, the leftover group, the Proceed check, one undo step, and
// the internal-error paths, which must leave the page exactly as it was.

#include "CommandFixtures.h"
#include "TestRunner.h"
#include "qvlAutoDistribute.h"
#include "qvlAutoDistributeChoices.h"
#include "zelk_IG_ObjectGroup.h"

#include <QTest>

#include <stdexcept>

using namespace Placement;

namespace {

using Result = qvlAutoDistribute::Result;

// Builds a new command for each call, so a test can run several distributions on one page without
// carrying command state over.
Result Distribute(Page& page, const qvlAutoDistributeOptions& options) {
  qvlAutoDistribute command(*page.canvas, false, page.canvas->LastWidth());
  return command.Run(options);
}

// The fixed seed makes the shuffle repeatable. Tests that need matching, balancing fields or
// another seed change the returned options before running.
qvlAutoDistributeOptions Options(qint64 fillType, const std::vector<std::shared_ptr<qvlSectionObject>>& sections) {
  qvlAutoDistributeOptions o;
  o.fillType = fillType;
  o.sections = sections;
  o.random = SectionFiller::SeededRandom(7);
  return o;
}

// "Last|First" texts.
QStringList ParseNames(const QString& text) { return text.split(QLatin1Char(' '), Qt::SkipEmptyParts); }

}  // namespace

// Each test builds its own Page, arranges sections and students on it, runs the command and
// compares what the result and the canvas report. The slots ending in _data supply the rows for
// the slot of the same name. Settle comes after the arranging and before the run, so that the
// later checks of the dirty flag and the undo stack concern the run alone.
class AutoDistributeTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void alphabeticalFill_data() {
    QTest::addColumn<QStringList>("maxima");
    QTest::addColumn<QString>("students");      // Last|First, in page order
    QTest::addColumn<QStringList>("expected");  // per section, then the leftovers
    // The page order is mixed, so the result shows that the fill sorts. Ann and Bob take the 2
    // places of the first section, Cat, Dan and Eve the 3 of the second, and Fay finds none.
    QTest::newRow("capacities 2 and 3") << QStringList{"2", "3"} << "Eve|A Cat|A Ann|A Dan|A Bob|A Fay|A"
                                        << QStringList{"Ann Bob", "Cat Dan Eve", "Fay"};
    // One place in the first section makes the order visible: whoever sorts first gets it.
    // Smithson does, because the comma that ends Smith ranks behind the s that follows in
    // Smithson.
    QTest::newRow("comma sorts after letters")
        << QStringList{"1", "5"} << "Smith|Ann Smithson|Bo" << QStringList{"Smithson", "Smith", ""};
    QTest::newRow("everyone fits") << QStringList{"3", "3"} << "Bo|A Al|A" << QStringList{"Al Bo", "", ""};
  }
  void alphabeticalFill() {
    QFETCH(QStringList, maxima);
    QFETCH(QString, students);
    QFETCH(QStringList, expected);
    Page page;
    std::vector<std::shared_ptr<qvlSectionObject>> sections;
    for (int i = 0; i < maxima.size(); ++i) sections.push_back(page.AddSection(QString::number(i + 1), maxima[i]));
    for (const QString& name : ParseNames(students)) {
      StudentSpec spec;
      spec.last = name.section(QLatin1Char('|'), 0, 0);
      spec.first = name.section(QLatin1Char('|'), 1, 1);
      page.AddLoose(spec);
    }
    page.Settle();
    const Result r = Distribute(page, Options(SectionFiller::kFillAlphabetical, sections));
    QCOMPARE(r.outcome, qvlAutoDistribute::kDone);
    // The list of expected texts is one longer than the list of sections; its last entry is for
    // the leftovers and is compared separately below.
    for (size_t i = 0; i < sections.size(); ++i)
      QCOMPARE(LastNames(*sections[i]).join(QLatin1Char(' ')), expected[int(i)]);
    const QString leftovers = expected.last();
    // Without leftovers there must be no empty group left on the page and no message to the user.
    if (leftovers.isEmpty()) {
      QVERIFY(!r.leftoverGroup);
      QCOMPARE(page.canvas->CountGroupsForPage(1), 0u);
      QVERIFY(page.services.messages.isEmpty());
    } else {
      QVERIFY(r.leftoverGroup);
      QCOMPARE(page.canvas->CountGroupsForPage(1), 1u);
      const auto group = page.canvas->GetGroupForPage(1, 1);
      // The group in the result must be the very object on the page, not just one with the same
      // content.
      QCOMPARE(group, r.leftoverGroup);
      QCOMPARE(group->GetGroupName(), QStringLiteral("Undistributed"));
      QVERIFY(group->IsExpanded());
      QCOMPARE(LastNames(*group).join(QLatin1Char(' ')), leftovers);
      QCOMPARE(page.services.messages, QStringList{qvlAutoDistribute::LeftoverMessage()});
    }
    // Leftover students move into the group, so no loose student remains on the page whether or
    // not everyone fitted.
    QCOMPARE(page.canvas->CountObjects(1, qvlCanvas::kStudentsLayer), 0);
    QVERIFY(page.canvas->IsDirty());
    QVERIFY(!page.canvas->IsWaiting());
    page.VerifyEveryStudentOnce();
  }

  void roundRobin_data() {
    QTest::addColumn<QList<int>>("prefilled");
    QTest::addColumn<int>("students");
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("empty sections") << QList<int>{0, 0, 0} << 9 << QList<int>{3, 3, 3};
    // The two empty sections take the four students in turn, 1 and 1, then 2 and 2, and so draw
    // level with the first, which gets none.
    QTest::newRow("one fuller section waits") << QList<int>{2, 0, 0} << 4 << QList<int>{2, 2, 2};
    // After two rounds each section has 2 students, and the seventh student goes to the section
    // whose turn comes first, giving 3, 2, 2.
    QTest::newRow("uneven remainder") << QList<int>{0, 0, 0} << 7 << QList<int>{3, 2, 2};
  }
  void roundRobin() {
    QFETCH(QList<int>, prefilled);
    QFETCH(int, students);
    QFETCH(QList<int>, expected);
    Page page;
    std::vector<std::shared_ptr<qvlSectionObject>> sections;
    for (int i = 0; i < prefilled.size(); ++i) {
      // A maximum of 25 is never reached in these rows, so the head counts alone decide where a
      // student goes.
      sections.push_back(page.AddSection(QString::number(i + 1), QStringLiteral("25"), i * 200));
      // These students are already in a section and are not selected, so the run leaves them where
      // they are. They count towards the expected totals but not towards the placed ones.
      for (int k = 0; k < prefilled[i]; ++k) sections.back()->AddObject(page.NewStudent(QStringLiteral("Pre")));
    }
    for (int i = 0; i < students; ++i) page.AddLoose(QStringLiteral("S%1").arg(i));
    page.Settle();
    const Result r = Distribute(page, Options(SectionFiller::kFillRandom, sections));
    QCOMPARE(r.outcome, qvlAutoDistribute::kDone);
    QCOMPARE(qint64(r.placed.size()), qint64(students));
    for (int i = 0; i < prefilled.size(); ++i) QCOMPARE(int(sections[size_t(i)]->CountContainedObjects()), expected[i]);
    page.VerifyEveryStudentOnce();
  }

  void houseAndTeamMatching_data() {
    QTest::addColumn<bool>("house");
    QTest::addColumn<bool>("team");
    QTest::addColumn<QString>("student");       // house/team
    QTest::addColumn<QStringList>("sections");  // house/team each
    QTest::addColumn<int>("expected");          // index of the section, -1 for a leftover
    QTest::newRow("both: exact pair") << true << true << "H/T" << QStringList{"H/U", "G/", "H/T"} << 2;
    // Sharing the house is not enough when both sides name a team: U differs from T. The second
    // section has no team, but its house G rules it out.
    QTest::newRow("both: other team refused") << true << true << "H/T" << QStringList{"H/U", "G/"} << -1;
    // A section that names only a house accepts every team of that house, so "H/" takes the
    // student, while "G/T" fails on the house although its team is right.
    QTest::newRow("both: house without team") << true << true << "H/T" << QStringList{"G/T", "H/"} << 1;
    QTest::newRow("both: team without house") << true << true << "H/T" << QStringList{"G/U", "/T"} << 1;
    // The same leniency in the other direction: a student without a team fits any team of house H.
    QTest::newRow("both: student house only") << true << true << "H/" << QStringList{"G/T", "H/U"} << 1;
    QTest::newRow("both: student with neither") << true << true << "/" << QStringList{"G/T"} << 0;
    // With only one of the two compared, the other may differ: "H/U" is right here although the
    // team is not the student's. The next row mirrors this for the team.
    QTest::newRow("house only") << true << false << "H/T" << QStringList{"G/T", "H/U"} << 1;
    QTest::newRow("team only") << false << true << "H/T" << QStringList{"H/U", "G/T"} << 1;
    QTest::newRow("no matching") << false << false << "H/T" << QStringList{"G/U"} << 0;
  }
  void houseAndTeamMatching() {
    QFETCH(bool, house);
    QFETCH(bool, team);
    QFETCH(QString, student);
    QFETCH(QStringList, sections);
    QFETCH(int, expected);
    Page page;
    std::vector<std::shared_ptr<qvlSectionObject>> boxes;
    // The sections are laid out in row order, so the expected index in a row is also the index
    // into boxes.
    for (int i = 0; i < sections.size(); ++i) {
      SectionSpec spec;
      spec.number = QString::number(i + 1);
      spec.house = sections[i].section(QLatin1Char('/'), 0, 0);
      spec.team = sections[i].section(QLatin1Char('/'), 1, 1);
      boxes.push_back(page.AddSection(spec, i * 200, 0));
    }
    StudentSpec spec;
    spec.house = student.section(QLatin1Char('/'), 0, 0);
    spec.team = student.section(QLatin1Char('/'), 1, 1);
    const auto s = page.AddLoose(spec);
    page.Settle();
    auto options = Options(SectionFiller::kFillRandom, boxes);
    options.matchHouse = house;
    options.matchTeam = team;
    const Result r = Distribute(page, options);
    QCOMPARE(r.outcome, qvlAutoDistribute::kDone);
    if (expected < 0) {
      // With a single student on the page, the leftover must be exactly that student and not
      // merely one of the right number.
      QCOMPARE(r.leftovers.size(), size_t(1));
      QCOMPARE(r.leftovers.front(), s);
    } else {
      QCOMPARE(r.placed.size(), size_t(1));
      QCOMPARE(r.placed.front().second, boxes[size_t(expected)]);
    }
  }

  void genderBalancing() {
    Page page;
    auto a = page.AddSection(QStringLiteral("1"), QStringLiteral("25"), 0);
    auto b = page.AddSection(QStringLiteral("2"), QStringLiteral("25"), 200);
    StudentSpec girl, boy;
    girl.gender = QStringLiteral("F");
    boy.gender = QStringLiteral("M");
    // Starts the sections as opposites, two girls in one and two boys in the other, so that an
    // even result is only possible if the new students cross over.
    for (int i = 0; i < 2; ++i) {
      a->AddObject(page.NewStudent(girl));
      b->AddObject(page.NewStudent(boy));
    }
    for (int i = 0; i < 2; ++i) {
      page.AddLoose(girl);
      page.AddLoose(boy);
    }
    page.Settle();
    // Several seeds give several placing orders. A girl sees 2 girls in the first section against
    // 0, then 1, in the second, so both girls go to the second in any order; the boys mirror this.
    for (quint32 seed : {1u, 2u, 3u, 4u}) {
      auto options = Options(SectionFiller::kFillRandom, {a, b});
      options.balancingFields = {QStringLiteral("GENDER")};
      options.random = SectionFiller::SeededRandom(seed);
      QCOMPARE(Distribute(page, options).outcome, qvlAutoDistribute::kDone);
      // Girls go where girls are fewest, boys likewise, whatever the order.
      for (const auto& box : {a, b}) {
        QCOMPARE(box->CountContainedObjectsWithFieldValue(QStringLiteral("GENDER"), QStringLiteral("F"), false), 2u);
        QCOMPARE(box->CountContainedObjectsWithFieldValue(QStringLiteral("GENDER"), QStringLiteral("M"), false), 2u);
      }
      // Takes the placed students out again, so that each seed starts from the same page. Without
      // it the second round would begin with 2 girls and 2 boys in both sections.
      QVERIFY(page.canvas->Undo());
    }
  }

  void proceedCheck_data() {
    QTest::addColumn<qint64>("fillType");
    QTest::addColumn<QString>("max");
    QTest::addColumn<bool>("refused");
    const qint64 alpha = SectionFiller::kFillAlphabetical, random = SectionFiller::kFillRandom;
    QTest::newRow("alphabetical, 25") << alpha << "25" << false;
    // The text has to be a plain positive whole number. Even "25 " and "25.0", which a lenient
    // conversion would read as 25, are refused.
    for (const char* bad : {"", "0", "abc", "25 ", "25.0", "25abc", "-3"})
      QTest::newRow(qPrintable(QStringLiteral("alphabetical, \"%1\"").arg(QLatin1String(bad))))
          << alpha << QString::fromLatin1(bad) << true;
    QTest::newRow("random, empty") << random << "" << false;
  }
  void proceedCheck() {
    QFETCH(qint64, fillType);
    QFETCH(QString, max);
    QFETCH(bool, refused);
    Page page;
    auto fine = page.AddSection(QStringLiteral("1"), QStringLiteral("5"));
    // The doubtful section comes second, behind one that passes, so the check cannot stop at the
    // first section.
    auto checked = page.AddSection(QStringLiteral("2"), max);
    const auto options = Options(fillType, {fine, checked});
    // An empty message means that the user may proceed. Nothing is distributed in this test; only
    // the options are asked.
    QCOMPARE(options.ProceedMessage(), refused ? qvlAutoDistributeOptions::MaxEnrollmentMessage() : QString());
    // The rule is the section's own: what Proceed lets through, the fill
    // limits by that maximum.
    if (fillType == SectionFiller::kFillAlphabetical) QCOMPARE(refused, !checked->MaxEnrollmentIsValid());
  }

  void dialogRows() {
    Page page;
    auto a = page.AddSection(QStringLiteral("1"), QStringLiteral("25"));
    auto b = page.AddSection(QStringLiteral("2"), QStringLiteral(""));
    // The masked label appears in the second column of the row while the other descriptive columns
    // stay blank. The unmasked section shows all its details, which makes the two rows a direct
    // comparison.
    b->SetMaskedSectionLabel(QStringLiteral("Section 2"));
    b->SetDetailsMasked(true);
    auto rows = qvlAutoDistributeChoices::SectionRows({a, b}, page.canvas->Selection().get());
    QCOMPARE(rows.size(), size_t(2));
    QVERIFY(rows[0].checked && rows[1].checked);  // nothing selected: all checked
    QCOMPARE(rows[0].columns, QStringList({"ENG", "English", "1", "104", "Smith, Ann", "", "", "25"}));
    QCOMPARE(rows[1].columns, QStringList({"", "Section 2", "", "", "", "", "", "0"}));
    // Once a section is selected, the selection decides: the selected section is checked and the
    // other loses its check mark.
    page.canvas->AddObjectToSelection(b, 1, 1);
    rows = qvlAutoDistributeChoices::SectionRows({a, b}, page.canvas->Selection().get());
    QVERIFY(!rows[0].checked && rows[1].checked);

    TextDictionary aliases;
    aliases.Set(QStringLiteral("ETH"), QStringLiteral("Ethnicity"));
    aliases.Set(QStringLiteral("LANG"), QString());
    // The blank field name is dropped, so three names give two rows. A field whose alias is empty
    // is shown under its own name, as LANG is.
    const auto fields = qvlAutoDistributeChoices::FieldRows({"ETH", " ", "LANG"}, aliases);
    QCOMPARE(fields.size(), size_t(2));
    QCOMPARE(fields[0].name + QLatin1Char('=') + fields[0].label, QStringLiteral("ETH=Ethnicity"));
    QCOMPARE(fields[1].name + QLatin1Char('=') + fields[1].label, QStringLiteral("LANG=LANG"));
  }

  void confirmationBeforeReassigning() {
    Page page;
    auto a = page.AddSection(QStringLiteral("1"), QStringLiteral("25"));
    auto placed = page.NewStudent(QStringLiteral("Placed"));
    a->AddObject(placed);
    page.AddLoose(QStringLiteral("Loose"));
    page.Settle();
    QVERIFY(qvlAutoDistribute::ConfirmReassign(*page.canvas));  // only loose students: nothing to ask
    QVERIFY(page.services.questions.isEmpty());
    // The placed student was on the page during the first call too, but unselected. Only selecting
    // a student who already sits in a section brings up the question.
    a->SelectObject(placed.get());
    // The prepared answer stands for No, so ConfirmReassign has to return false. The recorded text
    // also shows which buttons were offered.
    page.services.answer = false;
    QVERIFY(!qvlAutoDistribute::ConfirmReassign(*page.canvas));
    QCOMPARE(page.services.questions, QStringList{qvlAutoDistribute::ReassignQuestion() + QStringLiteral("|Yes|No")});
  }

  // Loose, grouped and sectioned students, a leftover, the selection: one
  // undo gives the page back exactly; redo gives the result back exactly.
  void oneUndoStep() {
    Page page;
    // The numbers are chosen to leave students over. Section a holds 2 of 2, and taking the
    // selected one off frees one place; b offers one more. Moved, Grouped, One and Two compete for
    // these two places, so two are left over.
    auto a = page.AddSection(QStringLiteral("1"), QStringLiteral("2"), 0);
    auto b = page.AddSection(QStringLiteral("2"), QStringLiteral("1"), 200);
    auto inA = page.NewStudent(QStringLiteral("Moved"));
    a->AddObject(inA);
    a->AddObject(page.NewStudent(QStringLiteral("Stays")));
    auto group = page.AddGroup(QStringLiteral("Waiting"), 400, 0);
    auto grouped = page.NewStudent(QStringLiteral("Grouped"));
    group->AddObject(grouped);
    page.AddLoose(QStringLiteral("One"));
    page.AddLoose(QStringLiteral("Two"));
    // This loose student is not selected and must take no part, which is why the run handles four
    // students and not five.
    page.AddLoose(QStringLiteral("Unselected"), false);
    a->SelectObject(inA.get());
    group->SelectObject(grouped.get());
    page.Settle();
    const QString before = page.Snapshot();
    // A copy is needed because the live selection changes with the run and with undo.
    const auto selectionBefore = page.canvas->Selection()->CopySelection();

    const Result r = Distribute(page, Options(SectionFiller::kFillRandom, {a, b}));
    QCOMPARE(r.outcome, qvlAutoDistribute::kDone);
    QCOMPARE(qint64(r.placed.size() + r.leftovers.size()), qint64(4));
    QVERIFY(r.leftoverGroup);  // four students, two free places
    // Taking students off, placing them and creating the leftover group must together make a
    // single entry, or one undo would give back only part of the page.
    QCOMPARE(page.canvas->UndoStackCount(), qint64(1));
    QCOMPARE(page.canvas->GetUndoMenuText(), QStringLiteral("Auto-Distribute"));
    page.VerifyEveryStudentOnce();
    const QString after = page.Snapshot();
    // Guards the comparisons that follow: if the run had changed nothing, undo and redo would pass
    // without doing any work.
    QVERIFY(after != before);

    QVERIFY(page.canvas->Undo());
    QCOMPARE(page.Snapshot(), before);
    QVERIFY(!page.canvas->Selection()->DoesNotMatch(*selectionBefore));
    page.VerifyEveryStudentOnce();
    QVERIFY(page.canvas->Redo());
    QCOMPARE(page.Snapshot(), after);
    // The second undo shows that the step still works after a redo and not just the first time.
    QVERIFY(page.canvas->Undo());
    QCOMPARE(page.Snapshot(), before);
    // Still a single message: undo and redo must not tell the user about the leftovers again.
    QCOMPARE(page.services.messages, QStringList{qvlAutoDistribute::LeftoverMessage()});
  }

  // Every way a run can go wrong inside puts the page back as it was, leaves
  // the document unchanged and records nothing, then says what happened.
  void internalErrorsPutThePageBack_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message");
    QTest::newRow("build step does not start")
        << "BSF"
        << "There was an internal problem during auto-distribute (BSF) - please contact tech support.";
    QTest::newRow("fill step does not start")
        << "F"
        << "There was an internal problem during auto-distribute (F) - please contact tech support.";
    // A step that throws, after the students were taken off the page: once
    // before the fill, once after it placed them.
    QTest::newRow("exception before filling")
        << "SADS-EX"
        << "There was an internal problem during auto-distribute (SADS-EX) - please contact tech support.";
    // The plus sign is a marker for this test only. It asks for the fill to run before the
    // exception; the message carries the plain code in both cases.
    QTest::newRow("exception after filling")
        << "SADS-EX+"
        << "There was an internal problem during auto-distribute (SADS-EX) - please contact tech support.";
    QTest::newRow("filler already ran") << "SADS-FAR"
                                        << "Internal Error please contact tech support (SADS-FAR)";
    QTest::newRow("a student went missing")
        << "SADS-SWM"
        << "Internal error - some students went missing - do not save your changes - contact tech support. "
           "(SADS-SWM)";
  }
  // Brings each fault about in one of three ways: a step starter that refuses a step, a step
  // starter that throws, or the command's stages called by hand with something wrong in between.
  // All of them end in the same checks, because the page must look the same whatever went wrong.
  void internalErrorsPutThePageBack() {
    QFETCH(QString, fault);
    QFETCH(QString, message);
    Page page;
    auto a = page.AddSection(QStringLiteral("1"), QStringLiteral("2"), 0);
    auto b = page.AddSection(QStringLiteral("2"), QStringLiteral("5"), 200);
    auto inA = page.NewStudent(QStringLiteral("Moved"));
    a->AddObject(inA);
    a->SelectObject(inA.get());
    auto group = page.AddGroup(QStringLiteral("Waiting"), 400, 0);
    auto grouped = page.NewStudent(QStringLiteral("Grouped"));
    group->AddObject(grouped);
    group->SelectObject(grouped.get());
    // Five students take part: Moved, Grouped and these three. With Moved taken off, the sections
    // have 2 and 5 places, so nobody is left over and the error message is the only one to expect.
    for (const char* name : {"One", "Two", "Three"}) page.AddLoose(QString::fromLatin1(name));
    page.Settle();
    const QString before = page.Snapshot();
    const auto selectionBefore = page.canvas->Selection()->CopySelection();

    qvlAutoDistribute command(*page.canvas, false, 1200);
    Result r;
    const auto options = Options(SectionFiller::kFillRandom, {a, b});
    if (fault == QLatin1String("BSF") || fault == QLatin1String("F")) {
      int started = 0;
      // The command starts two steps, building and then filling. Returning false without calling
      // the step stands for a step that did not start, so refusing number 1 gives BSF and number 2
      // gives F.
      const int refuse = fault == QLatin1String("BSF") ? 1 : 2;
      // The starter captures the counters by reference, so the run has to take place inside this
      // block, while they still exist.
      command.SetStepStarter([&](const std::function<void()>& step) {
        if (++started == refuse) return false;
        step();
        return true;
      });
      r = command.Run(options);
    } else if (fault.startsWith(QLatin1String("SADS-EX"))) {
      const bool fillFirst = fault.endsWith(u'+');
      int started = 0;
      size_t takenWhenThrown = 0;
      command.SetStepStarter([&](const std::function<void()>& step) {
        if (++started == 2) {
          // With the plus marker the students are already in their sections when the exception
          // comes, so the command has to take them out again before putting them back. Without it
          // they are merely off the page.
          if (fillFirst) step();
          // Stored here and compared after the run, because a failing QCOMPARE inside the lambda
          // could not end the test itself. The count of 5 proves that the students really were off
          // the page when the exception came.
          takenWhenThrown = command.TakenStudents().size();
          throw std::runtime_error("injected");
        }
        step();
        return true;
      });
      r = command.Run(options);
      QCOMPARE(takenWhenThrown, size_t(5));
      // Drops the plus marker, so that the shared check of the error code below compares with the
      // code the command reports.
      fault = qvlAutoDistribute::kExceptionCode;
    } else {
      // Running the stages by hand, in the order Run would need them, leaves room to disturb the
      // state between the fill and the finish.
      command.Begin(options);
      QVERIFY(page.canvas->IsWaiting());
      command.AD_BuildSectionFiller_BeginTask();
      QCOMPARE(command.TakenStudents().size(), size_t(5));
      command.AD_Fill_BeginTask();
      if (fault == QLatin1String("SADS-FAR")) {
        command.AD_Fill_BeginTask();  // a filler fills once
      } else {
        // The first section holds 2 at most, so some of the five students are in b and there is
        // one to remove. If there were none, the fault would not occur, hence the check that
        // follows.
        const auto lost = b->GetObject(1, true);  // a placed student vanishes
        QVERIFY(lost);
      }
      r = command.AD_Fill_Finished();
    }
    QCOMPARE(r.outcome, qvlAutoDistribute::kInternalError);
    QCOMPARE(r.errorCode, fault);
    // From here on the checks are the same for every fault: no change reported, one message, the
    // same page and selection, and no trace in the dirty flag, the waiting state or the undo
    // stack.
    QVERIFY(!r.changed);
    QCOMPARE(page.services.messages, QStringList{message});
    QCOMPARE(page.Snapshot(), before);
    QVERIFY(!page.canvas->Selection()->DoesNotMatch(*selectionBefore));
    QVERIFY(!page.canvas->IsDirty());
    QVERIFY(!page.canvas->IsWaiting());
    QCOMPARE(page.canvas->UndoStackCount(), qint64(0));
    page.VerifyEveryStudentOnce();
  }
};

QVL_TEST_CLASS(AutoDistributeTest)
#include "tst_AutoDistribute.moc"
