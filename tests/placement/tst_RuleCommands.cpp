// Editing placement rules: every command as one undo step that undoes and
// redoes to the lists worked out by hand, the refusals (nothing recorded),
// importing a rule file all or nothing, friend requests from a field,
// contradicting rules, and what a hand move reports and marks.

#include "CommandFixtures.h"
#include "TestRunner.h"
#include "RuleFixture.h"
#include "qvlPlacementRules.h"
#include "qvlRuleCommands.h"
#include "qvlRuleListModel.h"

#include <functional>

using namespace Placement;

namespace {

// Page "7" with sections ENG.1 and ENG.2 and page "8" with SCI.1. Students
// (id = number N<id>): Ada(1), Ben(2), Cy(3) loose on page 7; Dee(4) in
// ENG.1, Eve(5) in ENG.2; Fay(6) in SCI.1. Nothing selected.
struct RulePage {
  // Two pages: "7" is page 1 of the canvas and "8" is page 2, which is how SetCurrentPage and the
  // page arguments of the rule commands count them.
  Page page{{QStringLiteral("7"), QStringLiteral("8")}};
  std::shared_ptr<qvlSectionObject> eng1, eng2, sci1;
  std::vector<std::shared_ptr<qvlStudentObject>> s;  // s[1]..s[6]

  // The number is built from the id the student already has, so a rule's id 3 and a file's "N3"
  // mean the same student. The argument is the last name; the first name is Kim throughout, which
  // is why messages say "Kim Ada".
  std::shared_ptr<qvlStudentObject> Make(const QString& last) {
    auto st = page.NewStudent(last, QStringLiteral("Kim"));
    st->OtherFields()->Set(QStringLiteral("STUDENT_NUMBER"), QStringLiteral("N%1").arg(st->GetStudentID()));
    return st;
  }

  // The order of creation matters: the tests take a student's position in s to be its id, so a
  // student added in the middle would shift the ids after it and break the expected lists.
  RulePage() {
    eng1 = page.AddSection(QStringLiteral("1"), QStringLiteral("25"), 0);
    eng2 = page.AddSection(QStringLiteral("2"), QStringLiteral("25"), 300);
    // Fills position 0, which no student has, so that s[id] needs no offset.
    s.push_back(nullptr);
    for (const char* name : {"Ada", "Ben", "Cy"}) {
      auto st = Make(QString::fromLatin1(name));
      // The size is read before the student is pushed, so Ada, Ben and Cy get offsets of 40, 80
      // and 120 and do not lie on each other.
      st->Move(600, 40 * qint64(s.size()));
      page.canvas->AddStudent(st, zelk_IG_Canvas::kDoNotNotify);
      s.push_back(st);
    }
    s.push_back(Make(QStringLiteral("Dee")));
    eng1->AddObject(s[4]);
    s.push_back(Make(QStringLiteral("Eve")));
    eng2->AddObject(s[5]);
    // SCI.1 and Fay belong on the second page, so that page is made current while they are built.
    // Page 1 is made current again below, because the selections in the tests are made there.
    page.canvas->SetCurrentPage(2, false);
    SectionSpec science;
    science.course = QStringLiteral("SCI");
    science.grade = QStringLiteral("8");
    sci1 = page.AddSection(science);
    StudentSpec fay;
    fay.last = QStringLiteral("Fay");
    fay.grade = QStringLiteral("8");
    s.push_back(page.NewStudent(fay));
    s[6]->OtherFields()->Set(QStringLiteral("STUDENT_NUMBER"), QStringLiteral("N6"));
    sci1->AddObject(s[6]);
    page.canvas->SetCurrentPage(1, false);
    // The tests expect an undo count of 0 after a refusal and 1 after a command, so building the
    // page must leave no step behind.
    page.Settle();
  }

  qvlCanvas& C() { return *page.canvas; }
  // Works from the starting arrangement, not from where the students stand now: 4 and 5 are picked
  // as rows of their sections, other ids as loose objects. It therefore suits ids 1 to 5 only, and
  // a student moved by the test would still be selected the old way.
  void Select(std::initializer_list<int> ids) {
    for (int id : ids) {
      if (id == 4)
        eng1->SelectObject(s[4].get());
      else if (id == 5)
        eng2->SelectObject(s[5].get());
      else
        C().AddObjectToSelection(s[size_t(id)], 0, 0);
    }
  }
};

// Students known by the numbers N1, N2, ...
qvlPlacementRule Rule(qvlPlacementRule::eKind kind, std::initializer_list<int> ids, QStringList sections = {},
                      QString note = {}) {
  return PageFixture::Rule(kind, {ids.begin(), ids.end()}, std::move(sections), std::move(note), QStringLiteral("N%1"));
}

// A rule as "kind:ids[:sections][:note]", compact enough to compare lists.
QString Show(const qvlPlacementRule& r) {
  // Ids are shown and not numbers, so an imported rule compares equal only if its numbers were
  // matched to students. An empty part is left out with its colon: a note without sections comes
  // second, as in "apart:1,2:fought in May".
  QStringList ids;
  for (const auto& st : r.students) ids << QString::number(st.id);
  QString t = qvlPlacementRule::KindWord(r.kind) + QLatin1Char(':') + ids.join(QLatin1Char(','));
  if (!r.sections.isEmpty()) t += QLatin1Char(':') + r.sections.join(QLatin1Char(','));
  if (!r.note.isEmpty()) t += QStringLiteral(":") + r.note;
  return t;
}

// Keeps the stored order, so comparing two lists also checks where a command put its rules.
QStringList Show(const qvlCanvas& canvas) {
  QStringList out;
  for (const auto& r : canvas.PlacementRules().Rules()) out << Show(r);
  return out;
}

}  // namespace

// The expected lists, step names and messages are compared as exact text, so a change of wording
// in the rule commands has to be made here as well.
class tst_RuleCommands : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Every command: the rules after it, one undo step of its name, undo back
  // to the rules before, redo to the rules after, again and again.
  void everyCommandUndoesAndRedoes() {
    // The rules in start are stored before run is called. run makes its own selection and returns
    // what the command returned, step is the text the undo menu must show, and after is the full
    // list expected, in order.
    struct Case {
      const char* name;
      std::vector<qvlPlacementRule> start;
      std::function<bool(RulePage&)> run;
      const char* step;
      QStringList after;
    };
    using K = qvlPlacementRule;
    // "n3" and "eng.2" are written in small letters on purpose: they must still find student 3 and
    // section ENG.2, and the section is stored in the document's spelling. The comment line must
    // give no rule.
    const QByteArray file = "apart\tN1,N2\n# comment\ntogether\tn3,N4\tsiblings\npin\tN5\teng.2\n";
    const std::vector<Case> cases = {
        {"keep apart: loose and picked rows",
         {},
         [](RulePage& p) {
           // Picked as 1, 4, 2 but expected as 1,2,4: the order of the clicks does not decide the
           // order in the rule.
           p.Select({1, 4, 2});
           return qvlRuleCommands::KeepSelectedApart(p.C());
         },
         "Keep Apart",
         {"apart:1,2,4"}},
        {"keep together",
         {Rule(K::kApart, {1, 2})},
         [](RulePage& p) {
           p.Select({3, 5});
           return qvlRuleCommands::KeepSelectedTogether(p.C());
         },
         "Keep Together",
         {"apart:1,2", "together:3,5"}},
        {"pin replaces an earlier pin, skips the loose",
         {Rule(K::kPin, {4}, {"ENG.2"}), Rule(K::kApart, {1, 2})},
         [](RulePage& p) {
           // Dee's pin to ENG.2 goes and a pin to ENG.1, where she is, is added at the end, so the
           // apart rule moves up to first place. Ada is loose and gets no pin, but the command
           // still succeeds for the other two.
           p.Select({1, 4, 5});
           return qvlRuleCommands::PinSelected(p.C());
         },
         "Pin",
         {"apart:1,2", "pin:4:ENG.1", "pin:5:ENG.2"}},
        {"unpin",
         {Rule(K::kPin, {4}, {"ENG.1"}), Rule(K::kPin, {5}, {"ENG.2"}), Rule(K::kOut, {4}, {"ENG.2"})},
         [](RulePage& p) {
           // Only Dee's pin goes. Eve's pin stays because she is not selected, and Dee's keep-out
           // stays because it is another kind of rule.
           p.Select({4});
           return qvlRuleCommands::UnpinSelected(p.C());
         },
         "Unpin",
         {"pin:5:ENG.2", "out:4:ENG.2"}},
        {"delete one rule",
         {Rule(K::kApart, {1, 2}), Rule(K::kTogether, {3, 4})},
         [](RulePage& p) { return qvlRuleCommands::DeleteRules(p.C(), {0}); },
         "Delete Rule",
         {"together:3,4"}},
        {"delete several, positions in any order",
         {Rule(K::kApart, {1, 2}), Rule(K::kTogether, {3, 4}), Rule(K::kApart, {1, 5})},
         [](RulePage& p) {
           // Positions mean the list as it was before the command. Taking out 0 first would move
           // rule 2 to position 1, and the repeated 2 must not remove a further rule; what remains
           // is the middle one.
           return qvlRuleCommands::DeleteRules(p.C(), {2, 0, 2});
         },
         "Delete Rules",
         {"together:3,4"}},
        {"edit note, stored trimmed with tabs as blanks",
         {Rule(K::kApart, {1, 2}, {}, QStringLiteral("old"))},
         [](RulePage& p) { return qvlRuleCommands::EditNote(p.C(), 0, QStringLiteral("  fought\tin May ")); },
         "Edit Note",
         {"apart:1,2:fought in May"}},
        {"import a rule file",
         {Rule(K::kApart, {1, 5})},
         [file](RulePage& p) { return qvlRuleCommands::ImportRuleFile(p.C(), file); },
         "Import Rules",
         {"apart:1,5", "apart:1,2", "together:3,4:siblings", "pin:5:ENG.2"}},
        {"a new pin replaces the student's earlier pin",
         {Rule(K::kPin, {4}, {"ENG.1"}), Rule(K::kApart, {1, 2})},
         [](RulePage& p) {
           // The section is given as "eng.2" and must be stored as "ENG.2". The new pin goes to
           // the end of the list and does not take the old one's place.
           return qvlRuleCommands::AddRule(p.C(), Rule(K::kPin, {4}, {"eng.2"}), QStringLiteral("Pin"));
         },
         "Pin",
         {"apart:1,2", "pin:4:ENG.2"}},
        {"add a keep-out by numbers",
         {},
         [](RulePage& p) {
           return qvlRuleCommands::AddRule(p.C(), Rule(K::kOut, {1}, {"ENG.1", "ENG.2"}), QStringLiteral("Keep Out"));
         },
         "Keep Out",
         {"out:1:ENG.1,ENG.2"}},
    };
    for (const Case& c : cases) {
      RulePage p;
      // Stored directly in the list, not through a command, so these rules add no undo step and
      // the count of 1 below belongs to the command alone.
      for (const auto& r : c.start) p.C().PlacementRules().Add(r);
      const QStringList before = Show(p.C());
      QVERIFY2(c.run(p), c.name);
      // A successful command says nothing, except in the case with a loose student. That case is
      // recognised by the word "skips" in its name, so renaming it would make this check fail.
      QVERIFY2(p.page.services.messages.isEmpty() || QByteArray(c.name).contains("skips"), c.name);
      QCOMPARE(Show(p.C()), c.after);
      // One step even where the command removes and adds several rules, as a pin that replaces
      // another does.
      QCOMPARE(p.C().UndoStackCount(), 1);
      QCOMPARE(p.C().GetUndoMenuText(), QString::fromLatin1(c.step));
      QVERIFY(p.C().IsDirty());
      // The second round shows that a step can be used again: one that gave up its saved list on
      // the first undo or redo would pass round one and fail here.
      for (int round = 0; round < 2; ++round) {
        QVERIFY(p.C().Undo());
        QCOMPARE(Show(p.C()), before);
        QVERIFY(p.C().Redo());
        QCOMPARE(Show(p.C()), c.after);
      }
    }
  }

  // A partly successful pin returns true and still reports who was left out; with nobody in a
  // section it returns false, as the refusals check.
  void pinNamesTheStudentsLeftUnpinned() {
    RulePage p;
    p.Select({1, 4});
    QVERIFY(qvlRuleCommands::PinSelected(p.C()));
    QCOMPARE(p.page.services.messages, QStringList{"Not pinned, because not in a section: Kim Ada."});
  }

  // A refused command records nothing and changes nothing.
  void refusals() {
    using K = qvlPlacementRule;
    struct Case {
      const char* name;
      std::function<bool(RulePage&)> run;
      QString message;
      qsizetype stored = 0;  // rules the case stored itself before the command
    };
    const std::vector<Case> cases = {
        {"one student",
         [](RulePage& p) {
           p.Select({1});
           return qvlRuleCommands::KeepSelectedApart(p.C());
         },
         "Select at least two students (loose, or picked inside boxes) for this rule."},
        {"kept apart from itself",
         [](RulePage& p) {
           return qvlRuleCommands::AddRule(p.C(), Rule(K::kApart, {1, 1}), "Keep Apart");
         },
         "A rule cannot name the same student twice."},
        {"pin to a section of another grade",
         [](RulePage& p) { return qvlRuleCommands::AddRule(p.C(), Rule(K::kPin, {1}, {"SCI.1"}), "Pin"); },
         "Kim Ada cannot be given a rule about SCI.1: it is a section of another grade."},
        {"a section the document lacks",
         [](RulePage& p) { return qvlRuleCommands::AddRule(p.C(), Rule(K::kOut, {1}, {"ART.9"}), "Keep Out"); },
         "The document has no section ART.9."},
        {"the same rule again, students in another order",
         [](RulePage& p) {
           // Stored directly, so the undo count stays at 0 and the 1 at the end of this case
           // accounts for the rule. The students' order makes no difference for a keep-apart rule:
           // 1,2,3 and 3,1,2 are the same.
           p.C().PlacementRules().Add(Rule(K::kApart, {1, 2, 3}));
           return qvlRuleCommands::AddRule(p.C(), Rule(K::kApart, {3, 1, 2}), "Keep Apart");
         },
         "The same rule is stored already.", 1},
        {"pin with nobody in a section",
         [](RulePage& p) {
           p.Select({1, 2});
           return qvlRuleCommands::PinSelected(p.C());
         },
         "None of the selected students is in a section, so none was pinned."},
        {"unpin with no pins",
         [](RulePage& p) {
           p.Select({4});
           return qvlRuleCommands::UnpinSelected(p.C());
         },
         "None of the selected students is pinned."},
    };
    for (const Case& c : cases) {
      RulePage p;
      QVERIFY2(!c.run(p), c.name);
      // Exactly one message: a refusal must neither pass silently nor report twice.
      QCOMPARE(p.page.services.messages, QStringList{c.message});
      QCOMPARE(p.C().UndoStackCount(), 0);
      QCOMPARE(p.C().PlacementRules().Count(), c.stored);
    }
  }

  // One bad line (or a number or section the document lacks) imports
  // nothing; every bad line is named.
  void importIsAllOrNothing() {
    RulePage p;
    p.C().PlacementRules().Add(Rule(qvlPlacementRule::kTogether, {5, 4}));
    const QByteArray bytes =
        "apart\tN1,N2\n"
        "together\tN3,N77\n"
        "pin\tN4\tENG.9\n"
        "pin\tN1\tSCI.1\n"
        "apart\tN2,n1\n"
        "kept\tN1,N2\n"
        "together\tN4,N5\n";
    QVERIFY(!qvlRuleCommands::ImportRuleFile(p.C(), bytes));
    QCOMPARE(p.C().PlacementRules().Count(), 1);
    QCOMPARE(p.C().UndoStackCount(), 0);
    // The bad lines share one message, in file order with the lines counted from 1, so the user
    // can mend the file in one go.
    QCOMPARE(p.page.services.messages,
             QStringList{"The rule file cannot be imported; nothing was imported.\n"
                         "Line 2: the document has no student with number N77.\n"
                         "Line 3: The document has no section ENG.9.\n"
                         "Line 4: Kim Ada cannot be given a rule about SCI.1: it is a section of another grade.\n"
                         "Line 5: the same rule is on an earlier line.\n"
                         "Line 6: \"kept\" is not a kind of rule (apart, together, pin, out or friends).\n"
                         "Line 7: the same rule is stored already."});
  }

  void exportReadsBackAsTheSameRules() {
    RulePage p;
    using K = qvlPlacementRule;
    // A tab separates the fields of the file, so the one in this note has to come back as a blank
    // or the line would gain a field. The friends rule is out of number order because its order
    // carries meaning: the first student is the one who asks.
    for (const auto& r : {Rule(K::kApart, {1, 2}, {}, "a\tb"), Rule(K::kPin, {4}, {"ENG.1"}),
                          Rule(K::kOut, {5}, {"ENG.1", "ENG.2"}), Rule(K::kFriends, {1, 3, 2})})
      p.C().PlacementRules().Add(r);
    const QByteArray bytes = qvlRuleCommands::ExportRuleFile(p.C());
    // A second document with the same students and sections, so the exported numbers and section
    // names can be found there.
    RulePage q;
    QVERIFY(qvlRuleCommands::ImportRuleFile(q.C(), bytes));
    QCOMPARE(Show(q.C()), (QStringList{"apart:1,2:a b", "pin:4:ENG.1", "out:5:ENG.1,ENG.2", "friends:1,3,2"}));
  }

  void splitNumbers_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("numbers");
    QTest::newRow("commas") << "1001,1002" << QStringList{"1001", "1002"};
    // The repeated 1001 keeps its first place, and neither the double blank nor the comma at the
    // end gives an empty number.
    QTest::newRow("blanks, tabs, semicolons, repeats")
        << " 1001  1002\t1003;1001 ," << QStringList{"1001", "1002", "1003"};
    QTest::newRow("empty") << "  " << QStringList{};
  }
  void splitNumbers() {
    QFETCH(QString, value);
    QFETCH(QStringList, numbers);
    QCOMPARE(qvlRuleCommands::SplitNumbers(value), numbers);
  }

  // The student's own number, unknown numbers and repeats are dropped; a
  // student who asked already keeps its request; at most five friends.
  void friendsFromField() {
    RulePage p;
    const QString field = QStringLiteral("FRIENDS");
    // Of N2, N1, N99, N2, N3 only 2 and 3 remain: N1 is Ada herself, N99 is unknown and the second
    // N2 is a repeat. This gives "friends:1,2,3".
    p.s[1]->OtherFields()->Set(field, QStringLiteral("N2, N1 N99;N2 N3"));
    p.s[2]->OtherFields()->Set(field, QStringLiteral("N1"));
    // Six entries but five different students, so the limit of five is just reached and only the
    // repeated N2 is dropped.
    p.s[3]->OtherFields()->Set(field, QStringLiteral("N1,N2,N4,N5,N6,N2"));
    p.s[4]->OtherFields()->Set(field, QStringLiteral("N99"));
    // Ben is the asker here, so his own field, which names N1, is not read into a second request.
    p.C().PlacementRules().Add(Rule(qvlPlacementRule::kFriends, {2, 5}));
    int made = 0;
    QVERIFY(qvlRuleCommands::FriendsFromField(p.C(), field, &made));
    // Ada and Cy. Ben has a request already, and Dee's only number is unknown, so she gets no
    // rule.
    QCOMPARE(made, 2);
    QCOMPARE(Show(p.C()), (QStringList{"friends:2,5", "friends:1,2,3", "friends:3,1,2,4,5,6"}));
    QCOMPARE(p.C().GetUndoMenuText(), QStringLiteral("Friends From Field"));
    // Both new requests came in as one step, so a single undo removes them and leaves Ben's.
    QVERIFY(p.C().Undo());
    QCOMPARE(Show(p.C()), QStringList{"friends:2,5"});

    RulePage none;
    QVERIFY(!qvlRuleCommands::FriendsFromField(none.C(), field));
    QCOMPARE(none.page.services.messages,
             QStringList{"No student's field FRIENDS names another student of the document."});
  }

  void conflictsPairApartAndTogether() {
    qvlPlacementRules rules;
    using K = qvlPlacementRule;
    rules.Add(Rule(K::kApart, {1, 2, 3}));     // 0: conflicts with 1 (2 and 3)
    rules.Add(Rule(K::kTogether, {3, 2}));     // 1
    rules.Add(Rule(K::kTogether, {1, 4}));     // 2: shares only 1 with rule 0
    rules.Add(Rule(K::kApart, {4, 5}));        // 3
    rules.Add(Rule(K::kTogether, {5, 6, 4}));  // 4: conflicts with 3
    rules.Add(Rule(K::kPin, {1}, {"ENG.1"}));  // 5
    // Both rules of a contradicting pair are marked, and a contradiction needs two students in
    // common: rules 3 and 4 share 4 and 5, though not side by side or in the same order.
    QCOMPARE(qvlRuleCommands::Conflicts(rules), (std::vector<bool>{true, true, false, true, true, false}));
  }

  // The rows of the rules window: names and numbers, and each rule's state.
  void listRowsAndStates() {
    RulePage p;
    using K = qvlPlacementRule;
    p.eng1->AddObject(p.s[1]);  // Ada joins Dee in ENG.1 (taken off the page's loose layer below)
    p.C().DeleteObject(p.s[1].get(), zelk_IG_Canvas::kDoNotNotify);
    p.C().PlacementRules().Add(Rule(K::kApart, {1, 4}, {}, "fought"));  // broken
    p.C().PlacementRules().Add(Rule(K::kApart, {4, 5}));                // active
    p.C().PlacementRules().Add(Rule(K::kTogether, {2, 99}));            // inactive
    // One friend in the same section is enough: Ada is in ENG.1 with Dee, so the request is met
    // although Eve is in ENG.2.
    p.C().PlacementRules().Add(Rule(K::kFriends, {4, 5, 1}));           // met (Ada)
    p.C().PlacementRules().Add(Rule(K::kFriends, {5, 4}));              // not met
    p.C().PlacementRules().Add(Rule(K::kPin, {5}, {"ENG.2"}));          // active
    // The rows come in the order of the stored rules, which lets the expected texts below be read
    // against the Add calls above.
    const auto rows = qvlRuleListModel::BuildRows(p.C());
    QStringList got;
    for (const auto& r : rows)
      got << QStringList{r.kind, r.students, r.sections, r.note, qvlRuleState::Text(r.state)}.join(QLatin1Char('|'));
    QCOMPARE(got, (QStringList{
                      "Keep apart|Kim Ada (N1), Kim Dee (N4)||fought|Broken",
                      "Keep apart|Kim Dee (N4), Kim Eve (N5)|||Active",
                      "Keep together|Kim Ben (N2), N99 (not in the document)|||Inactive",
                      "Friends|Kim Dee (N4) asks for Kim Eve (N5), Kim Ada (N1)|||Active",
                      "Friends|Kim Eve (N5) asks for Kim Dee (N4)|||Not met",
                      "Pin|Kim Eve (N5)|ENG.2||Active",
                  }));
    // The unmet friend request is not counted as broken; only the keep-apart rule of Ada and Dee
    // is, and their section is the only one marked.
    QCOMPARE(qvlRuleCommands::BrokenRuleCount(p.C(), 1), 1);
    QCOMPARE(qvlRuleCommands::MarkedSections(p.C(), 1), std::vector<const qvlSectionObject*>{p.eng1.get()});
    // The rules as seen from Dee: the others are named and she is not, and a request made by Eve
    // reads "Asked for by". Rules that do not name her are left out.
    QCOMPARE(qvlRuleCommands::StudentRuleLines(p.C(), 4),
             (QStringList{"Keep apart from Kim Ada (N1): Broken - fought", "Keep apart from Kim Eve (N5): Active",
                          "Asks to be with Kim Eve (N5), Kim Ada (N1): Active", "Asked for by Kim Eve (N5): Not met"}));
  }

  // What a hand move says: the first hard rule it made broken, named as the
  // user knows it.
  void moveWarnings() {
    using K = qvlPlacementRule;
    {
      RulePage p;
      p.C().PlacementRules().Add(Rule(K::kApart, {1, 4}));
      // The test's own pointer in s keeps Ada alive after she leaves the loose layer, so she can
      // be put into the section next. The move is complete before the warning is asked for, since
      // the warning judges the new arrangement.
      p.C().DeleteObject(p.s[1].get(), zelk_IG_Canvas::kDoNotNotify);
      p.eng1->AddObject(p.s[1]);
      QCOMPARE(qvlRuleCommands::MoveWarning(p.C(), {p.s[1]}),
               QStringLiteral("Keep apart: Kim Dee is already in ENG.1"));
    }
    {
      // Ada joins ENG.1 while Eve is in ENG.2, so the pair is still apart.
      RulePage p;  // nothing broken: nothing said
      p.C().PlacementRules().Add(Rule(K::kApart, {1, 5}));
      p.C().DeleteObject(p.s[1].get(), zelk_IG_Canvas::kDoNotNotify);
      p.eng1->AddObject(p.s[1]);
      QCOMPARE(qvlRuleCommands::MoveWarning(p.C(), {p.s[1]}), QString());
      QVERIFY(qvlRuleCommands::MarkedSections(p.C(), 1).empty());
    }
    {
      RulePage p;  // a pinned student taken out of its section
      p.C().PlacementRules().Add(Rule(K::kPin, {4}, {"ENG.1"}));
      // The position is looked up while Dee is still listed in the section; only then is she put
      // on the page as a loose student.
      p.eng1->RemoveObject(p.eng1->PositionOf(p.s[4].get()));
      p.C().AddStudent(p.s[4], zelk_IG_Canvas::kDoNotNotify);
      QCOMPARE(qvlRuleCommands::MoveWarning(p.C(), {p.s[4]}), QStringLiteral("Pin: Kim Dee belongs in ENG.1"));
    }
  }

  // Show selects exactly the rule's students of the current page: loose
  // ones as objects, listed ones as picked rows.
  void selectStudents() {
    RulePage p;
    // Ben is selected first so that the check below can show that the old selection is replaced
    // and not added to.
    p.Select({2});
    // Gives 2 and not 3, because Fay is on the other page.
    QCOMPARE(qvlRuleCommands::SelectStudents(p.C(), {1, 4, 6}), 2);
    QStringList names;
    for (const auto& st : qvlRuleCommands::ActedOn(p.C())) names << st->GetFullName();
    QCOMPARE(names, (QStringList{"Ada,Kim", "Dee,Kim"}));
    // 99 is not in the document and is passed over. Fay's page 2 is given although Ada, later in
    // the list, is on page 1.
    QCOMPARE(qvlRuleCommands::PageOfStudents(p.C(), {99, 6, 1}), 2);
  }
};

QVL_TEST_CLASS(tst_RuleCommands)
#include "tst_RuleCommands.moc"
