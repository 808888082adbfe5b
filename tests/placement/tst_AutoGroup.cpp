// The auto-group command on a document canvas: one group per combination of
// the fields' values under the grouping options, the rest in "Group", every
// student taken out ending in exactly one group (on its own page, or on the
// page it came from), one undo step, and the internal-error paths, which
// must leave the page exactly as it was and nobody waiting in a pool.

#include "CommandFixtures.h"
#include "TestRunner.h"
#include "qvlAutoGroup.h"
#include "zelk_IG_ObjectGroup.h"
#include "zelk_PS_FieldGroupingOption.h"
#include "zelk_PS_FieldGroupingOptionSet.h"

#include <QRandomGenerator>
#include <QTest>

using namespace Placement;
using zelk_PS::FieldGroupingOption;
using zelk_PS::FieldGroupingOptionSet;

namespace {

using Result = qvlAutoGroup::Result;

// "KIND[:V1[:V2]][+each]" for each option, separated by "|": "1", "4:5|0",
// "8:3:6+each".
std::shared_ptr<FieldGroupingOptionSet> OptionSet(const QString& text) {
  // "4:5|0" becomes two options in the order written, and that order counts, because the first
  // option that matches a value takes it. An empty text gives an empty set, not a null pointer.
  // The null case is built by hand in fieldWithoutOptionsIsRefused.
  auto set = std::make_shared<FieldGroupingOptionSet>();
  for (QString option : text.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
    // The suffix has to go before the split on ":", or it would stick to the last value:
    // "8:3:6+each" would yield "6+each" instead of "6".
    const bool each = option.endsWith(QLatin1String("+each"));
    if (each) option.chop(5);
    const QStringList parts = option.split(QLatin1Char(':'));
    // value(1) and value(2) give an empty string when the part is absent, so a kind without values
    // can be written as a bare number. Values are passed on untrimmed, and the row with "2: f "
    // relies on that.
    set->AddGroupingOption(std::make_shared<FieldGroupingOption>(
        parts[0].toLongLong(), parts.value(1), parts.value(2),
        each ? FieldGroupingOption::kSeparateGroupForEachValue : FieldGroupingOption::kOneGroupForAll));
  }
  return set;
}

// "FIELD=options;FIELD=options".
qvlAutoGroupOptions Options(const QString& text) {
  qvlAutoGroupOptions o;
  // Fields keep the order of the text, which is also the order of the parts in a group's name.
  // Everything after the first "=" belongs to the options. An empty text gives no fields at all.
  for (const QString& field : text.split(QLatin1Char(';'), Qt::SkipEmptyParts))
    o.fields.push_back({field.section(QLatin1Char('='), 0, 0), OptionSet(field.section(QLatin1Char('='), 1))});
  return o;
}

// Adds to the fixture what a run of the command needs: students with the two fields the tests
// group by, the aliases handed to the command, and the size of its pool after the run.
struct GroupPage : Page {
  // Empty unless a test fills it before calling Group(). Without an alias the group names carry
  // the field's own name, such as "GENDER = F".
  TextDictionary aliases;
  using Page::Page;

  // A loose student with a GENDER and a LEVEL, named by its id.
  std::shared_ptr<qvlStudentObject> Student(const QString& gender, const QString& level,
                                            const QString& grade = QStringLiteral("7")) {
    auto fields = std::make_shared<TextDictionary>();
    // Ids count up in the order of creation, and the expected lists below name students by them.
    // Creating one more student early in a test shifts the ids of the later ones.
    const qint64 id = nextId++;
    fields->Set(QStringLiteral("LAST_NAME"), QStringLiteral("S%1").arg(id));
    fields->Set(QStringLiteral("FIRST_NAME"), QStringLiteral("Kim"));
    fields->Set(QStringLiteral("GENDER"), gender);
    fields->Set(QStringLiteral("LEVEL"), level);
    // The gender goes in twice, as the field's text and as a number, 2 for "F" and 1 for anything
    // else. Grouping by GENDER is expected to follow the text.
    return qvlStudentObject::Create(0, 0, id, gender == QLatin1String("F") ? 2 : 1, grade, QString(), QString(),
                                    fields);
  }
  std::shared_ptr<qvlStudentObject> Loose(const QString& gender, const QString& level, bool select = true,
                                          const QString& grade = QStringLiteral("7")) {
    auto s = Student(gender, level, grade);
    s->Move(600, 600);
    // The student goes on page 1 whatever its grade. That is how a test gets a student who sits on
    // one page while its grade belongs to another page, or to none.
    canvas->AddObject(1, qvlCanvas::kStudentsLayer, s, zelk_IG_Canvas::kDoNotNotify);
    if (select) canvas->AddObjectToSelection(s, 1, 1);
    return s;
  }
  Result Group(const qvlAutoGroupOptions& options) {
    // Each call makes its own command, which is gone on return, so the pool size is copied out
    // first for the tests to check that nobody was left waiting in it.
    qvlAutoGroup command(*canvas, false, canvas->LastWidth(), aliases);
    Result r = command.Run(options);
    pool = command.Pool().size();
    return r;
  }
  size_t pool = 0;
};

// "name: id id id" per group of a page, sorted, ids sorted.
QStringList Describe(const qvlCanvas& canvas, qint64 page) {
  // Groups and the objects in them are counted from 1. The cast to a student holds because the
  // tests put nothing but students into groups.
  QStringList lines;
  for (quint32 n = 1; n <= canvas.CountGroupsForPage(page); ++n) {
    const auto group = canvas.GetGroupForPage(page, n);
    QList<qint64> ids;
    for (qint64 k = 1; k <= group->CountContainedObjects(); ++k)
      ids << std::static_pointer_cast<qvlStudentObject>(group->GetObject(k))->GetStudentID();
    // Ids and lines are both sorted, so the result does not depend on the order in which the
    // command filled or created the groups. Expected lists must be written in sorted order:
    // "GENDER = F" before "Group", because a capital E sorts before a small r, and "Group" before
    // "LEVEL".
    std::sort(ids.begin(), ids.end());
    QStringList texts;
    for (qint64 id : ids) texts << QString::number(id);
    lines << group->GetGroupName() + QStringLiteral(": ") + texts.join(QLatin1Char(' '));
  }
  lines.sort();
  return lines;
}

}  // namespace

// Each test and each data row builds its own page, so nothing carries over between them. Most go
// through Run(); internalErrorsPutThePageBack also calls the command's steps one by one to disturb
// it halfway.
class AutoGroupTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Students 1..7: GENDER M F M F M F M, LEVEL 1..7.
  void groupsPerCombination_data() {
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("alias");  // of GENDER
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("one group per value") << "GENDER=1"
                                         << "" << QStringList{"GENDER = F: 2 4 6", "GENDER = M: 1 3 5 7"};
    QTest::newRow("named by the alias") << "GENDER=1"
                                        << "Gender" << QStringList{"Gender = F: 2 4 6", "Gender = M: 1 3 5 7"};
    // The first option takes levels 1 to 4. The second has no condition and collects what is left,
    // 5 to 7, under a name of its own, so nobody remains for "Group".
    QTest::newRow("below 5 together, the rest together")
        << "LEVEL=4:5|0"
        << "" << QStringList{"LEVEL < 5: 1 2 3 4", "Not matching: LEVEL: 5 6 7"};
    // Both ends of the range belong to it, so 3 and 6 get groups. Levels 1, 2 and 7 match no
    // option and share "Group".
    QTest::newRow("a range, one group per value, the rest in Group")
        << "LEVEL=8:3:6+each"
        << "" << QStringList{"Group: 1 2 7", "LEVEL = 3: 3", "LEVEL = 4: 4", "LEVEL = 5: 5", "LEVEL = 6: 6"};
    // The comparison ignores case and blanks, but the group's name shows the value as it was
    // typed. Hence the two blanks after "=" and the one before the colon.
    QTest::newRow("equal to, case and blanks aside") << "GENDER=2: f "
                                                     << "" << QStringList{"GENDER =  f : 2 4 6", "Group: 1 3 5 7"};
    // Levels 6 and 7 satisfy both options and go to the first one. The second then gets 2 to 5,
    // its limit of 2 included, with one group each. Level 5 is not greater than 5, and level 1
    // matches neither.
    QTest::newRow("greater than or more, first option wins")
        << "LEVEL=6:5|7:2+each"
        << ""
        << QStringList{"Group: 1", "LEVEL = 2: 2", "LEVEL = 3: 3", "LEVEL = 4: 4", "LEVEL = 5: 5", "LEVEL >5: 6 7"};
    // Each field contributes one part of the name. Student 4 is F with level 4, which is not below
    // 4, so it joins student 6 in "GENDER = F, Not matching: LEVEL".
    QTest::newRow("two fields: one group per combination")
        << "GENDER=1;LEVEL=4:4|0"
        << ""
        << QStringList{"GENDER = F, LEVEL < 4: 2", "GENDER = F, Not matching: LEVEL: 4 6", "GENDER = M, LEVEL < 4: 1 3",
                       "GENDER = M, Not matching: LEVEL: 5 7"};
    // The LEVEL option would match everyone, but a student needs a match in every field. Students
    // 1, 3, 5 and 7 fail on GENDER, so their level no longer counts.
    QTest::newRow("two fields: a student one field leaves out goes to Group")
        << "GENDER=2:F;LEVEL=1"
        << ""
        << QStringList{"GENDER = F, LEVEL = 2: 2", "GENDER = F, LEVEL = 4: 4", "GENDER = F, LEVEL = 6: 6",
                       "Group: 1 3 5 7"};
    QTest::newRow("no field: everyone in Group") << ""
                                                 << "" << QStringList{"Group: 1 2 3 4 5 6 7"};
  }
  void groupsPerCombination() {
    QFETCH(QString, options);
    QFETCH(QString, alias);
    QFETCH(QStringList, expected);
    GroupPage page;
    if (!alias.isEmpty()) page.aliases.Set(QStringLiteral("GENDER"), alias);
    // Id and level are both i, so the numbers in an expected group are also the levels of its
    // students. Odd ids are M and even ids are F.
    for (int i = 1; i <= 7; ++i) page.Loose(i % 2 ? QStringLiteral("M") : QStringLiteral("F"), QString::number(i));
    // This student gets id 8 and has values that many of the rows match. If the command reached
    // beyond the selection, 8 would turn up in a group and the count of loose students below would
    // not be 1.
    page.Loose(QStringLiteral("M"), QStringLiteral("1"), false);  // not selected: stays loose
    page.Settle();
    const Result r = page.Group(Options(options));
    QCOMPARE(r.outcome, qvlAutoGroup::kDone);
    QCOMPARE(Describe(*page.canvas, 1), expected);
    // The page had no groups before the run, so the result must list as many groups as the page
    // now shows.
    QCOMPARE(qint64(r.groups.size()), qint64(expected.size()));
    QCOMPARE(page.canvas->CountObjects(1, qvlCanvas::kStudentsLayer), 1);
    // The new groups are expanded, on the page and selected; nothing else is.
    QCOMPARE(page.canvas->CountSelectedObjects(), qint64(r.groups.size()));
    for (const auto& group : r.groups) {
      QVERIFY(group->IsExpanded());
      QVERIFY(page.canvas->IsObjectSelected(group.get()));
    }
    QCOMPARE(page.pool, size_t(0));
    QVERIFY(page.services.messages.isEmpty());
    QVERIFY(page.canvas->IsDirty());
    QVERIFY(!page.canvas->IsWaiting());
    page.VerifyEveryStudentOnce();
  }

  // Random students over three pages (and a grade without a page), random
  // option sets on two fields: every selected student ends in exactly one
  // new group, the one its own values name (or "Group"), on its grade's page
  // or, without one, on the page it came from.
  void everyStudentInTheGroupItsValuesName() {
    // The fixed seed repeats the same draws, so a failing round fails again on the next run. An
    // added or removed draw changes all the rounds after it.
    QRandomGenerator random(11);
    // The options are drawn with repeats, so a set can hold the same one twice, or "0", which
    // takes every value, ahead of a narrower one that then never gets a student.
    const QStringList kinds = {"1", "0", "2:F", "3:M+each", "4:3", "5:3+each", "6:4", "7:2", "8:2:4+each", "9:2:4"};
    for (int round = 0; round < 25; ++round) {
      GroupPage page({QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9")});
      page.aliases.Set(QStringLiteral("LEVEL"), QStringLiteral("Level"));
      // Half of the draws are grade 7, and one in six is grade 12, which none of the three pages
      // carries.
      const QStringList grades = {"7", "7", "7", "8", "9", "12"};
      std::map<qint64, QString> gradeOf;
      for (int i = 0; i < 40; ++i) {
        const QString grade = grades[int(random.bounded(grades.size()))];
        // About four in five are selected. The others must stay out of the new groups, which the
        // comparison of the two id sets at the end checks.
        const auto s = page.Loose(random.bounded(2) ? QStringLiteral("F") : QStringLiteral("M"),
                                  QString::number(random.bounded(6)), random.bounded(5) != 0, grade);
        // Remembered here because the expected page follows from the grade, not from the page the
        // student was put on.
        gradeOf[s->GetStudentID()] = grade;
      }
      const auto group = page.AddGroup(QStringLiteral("Old"), 0, 0);
      for (int i = 0; i < 5; ++i) {
        const auto s = page.Student(QStringLiteral("F"), QString::number(i));
        group->AddObject(s);
        // Students inside a group are selected through the group, not through the canvas
        // selection, so the command has to collect from both. Their grade is the default "7" of
        // Student(), which is what the map records.
        group->SelectObject(s.get());
        gradeOf[s->GetStudentID()] = QStringLiteral("7");
      }
      page.Settle();
      QString text;
      for (const char* field : {"GENDER", "LEVEL"}) {
        // Each field is left out one time in three. When both are left out, the text stays empty
        // and everyone selected belongs in "Group".
        if (random.bounded(3) == 0) continue;
        QStringList set;
        // Draws one to three options per field. The text may end as "GENDER=1|2:F;LEVEL=4:3;",
        // where the last semicolon does no harm because Options() skips empty pieces.
        for (int k = 0, n = 1 + int(random.bounded(3)); k < n; ++k) set << kinds[int(random.bounded(kinds.size()))];
        text += QString::fromLatin1(field) + QLatin1Char('=') + set.join(QLatin1Char('|')) + QLatin1Char(';');
      }
      const qvlAutoGroupOptions options = Options(text);
      // Must be gathered before the run, which moves the selected students out of the layer and
      // out of the old group.
      std::set<qint64> selected;
      for (qint64 i = 1; i <= page.canvas->CountObjects(1, qvlCanvas::kStudentsLayer); ++i)
        if (const auto s = page.canvas->GetStudentForPage(1, i); page.canvas->IsObjectSelected(s.get()))
          selected.insert(s->GetStudentID());
      // All five students of the old group were selected above, so it counts in full.
      for (qint64 n = 1; n <= group->CountContainedObjects(); ++n)
        selected.insert(std::static_pointer_cast<qvlStudentObject>(group->GetObject(n))->GetStudentID());

      const Result r = page.Group(options);
      QCOMPARE(r.outcome, qvlAutoGroup::kDone);
      QCOMPARE(page.pool, size_t(0));
      std::set<qint64> grouped;
      for (const auto& g : r.groups) {
        // Tells which page the group lies on. A null result would mean that the group was returned
        // but is not on the canvas.
        const auto place = page.canvas->GetObjectHierarchyInfo(g.get());
        QVERIFY(place);
        for (qint64 n = 1; n <= g->CountContainedObjects(); ++n) {
          const auto s = std::static_pointer_cast<qvlStudentObject>(g->GetObject(n));
          // The insert fails if the id was already seen, which catches a student placed in two
          // groups or twice in one.
          QVERIFY(grouped.insert(s->GetStudentID()).second);
          // Works out the name again from the student's own values. One empty part voids the whole
          // key: an M under "GENDER=2:F" belongs in "Group" whatever its level matches.
          QString key;
          for (const auto& field : options.fields) {
            // Only LEVEL was given an alias. The alias is used for the name alone; the value is
            // still read under the field's real name.
            const QString label = field.name == QLatin1String("LEVEL") ? QStringLiteral("Level") : field.name;
            const QString part = field.options->GetMatchKey(label, s->GetField(field.name, false));
            if (part.isEmpty()) {
              key.clear();
              break;
            }
            key += (key.isEmpty() ? QString() : QStringLiteral(", ")) + part;
          }
          // A result below 1 means that no page carries the grade, as with grade 12 here. Such a
          // student is expected in "Group" on page 1, where every student of this test starts.
          const qint64 gradePage = page.canvas->PageNumberForGradeLevel(gradeOf[s->GetStudentID()]);
          if (gradePage < 1) key.clear();  // no page of its own: not grouped by field
          QCOMPARE(g->GetGroupName(), key.isEmpty() ? QStringLiteral("Group") : key);
          QCOMPARE(place->Page(), gradePage >= 1 ? gradePage : 1);
        }
      }
      // Equal sets mean that nobody selected was lost and nobody unselected was swept in.
      QCOMPARE(grouped, selected);
      page.VerifyEveryStudentOnce();
    }
  }

  // A student whose grade level has no page is neither lost nor left in
  // the pool: it lands in "Group" on the page it came from, whether or not
  // a field groups the others.
  void studentWithoutPageLandsInGroup_data() {
    QTest::addColumn<QString>("options");
    QTest::addColumn<QStringList>("expected");
    // Both students are M, but student 2 is in grade 12, which has no page. It is therefore not
    // grouped by field and does not join student 1.
    QTest::newRow("by field") << "GENDER=1" << QStringList{"GENDER = M: 1", "Group: 2"};
    QTest::newRow("no field") << "" << QStringList{"Group: 1 2"};
  }
  void studentWithoutPageLandsInGroup() {
    QFETCH(QString, options);
    QFETCH(QStringList, expected);
    GroupPage page({QStringLiteral("7"), QStringLiteral("8")});
    page.Loose(QStringLiteral("M"), QStringLiteral("1"));
    page.Loose(QStringLiteral("M"), QStringLiteral("1"), true, QStringLiteral("12"));
    // A student an import left waiting in the canvas's own pool is none of
    // this command's business.
    const auto waiting = page.Student(QStringLiteral("F"), QStringLiteral("1"));
    page.canvas->AddStudentToSortPool(waiting);
    page.Settle();
    const QString before = page.Snapshot();
    const Result r = page.Group(Options(options));
    QCOMPARE(r.outcome, qvlAutoGroup::kDone);
    QCOMPARE(Describe(*page.canvas, 1), expected);
    // Page 2 exists for grade 8, but no student here is in that grade, so no group may appear
    // there.
    QCOMPARE(page.canvas->CountGroupsForPage(2), 0u);
    QCOMPARE(page.pool, size_t(0));
    // Two pools are in play: the command's own, which must end empty, and the canvas's, which must
    // still hold the same single student. Had the command taken that student too, its id 3 would
    // show up in a group.
    QCOMPARE(page.canvas->StudentSortPool().size(), size_t(1));
    QCOMPARE(page.canvas->StudentSortPool().front(), waiting);
    QVERIFY(page.services.messages.isEmpty());
    page.VerifyEveryStudentOnce();
    QVERIFY(page.canvas->Undo());
    QCOMPARE(page.Snapshot(), before);
  }

  // The remaining-students step alone: with no page for a student, not even
  // a page it came from, it changes nothing, the pool included.
  void remainingStudentsWithoutAnyPage() {
    GroupPage page;
    // Grade 7 has a page and grade 12 has none, so the first student could be placed and the
    // second could not.
    std::vector<qvlStudentPool::StudentPtr> pool = {
        page.Student(QStringLiteral("M"), QStringLiteral("1")),
        page.Student(QStringLiteral("M"), QStringLiteral("1"), QStringLiteral("12"))};
    // The copy holds the same pointers, so the comparison after the refused call checks for the
    // same students in the same order.
    const auto copy = pool;
    page.Settle();
    const QString before = page.Snapshot();
    // The page number 0 offers no page to fall back on. The student who could be placed must not
    // be placed either: the step does all or nothing.
    QVERIFY(!qvlStudentPool::MakeGroupsFromRemainingStudentsInPool(*page.canvas, pool, 0, {}));
    QVERIFY(pool == copy);
    QCOMPARE(page.Snapshot(), before);
    // With page 1 to fall back on, the same untouched pool now succeeds. Both students land in one
    // group, and the pool is emptied.
    const auto groups = qvlStudentPool::MakeGroupsFromRemainingStudentsInPool(*page.canvas, pool, 1, {});
    QVERIFY(groups);
    QCOMPARE(groups->size(), size_t(1));
    QCOMPARE(groups->front()->CountContainedObjects(), qint64(2));
    QVERIFY(pool.empty());
  }

  // Loose, grouped and sectioned students, an emptied group, the selection:
  // one undo gives the page back exactly; redo gives the result back exactly.
  void oneUndoStep() {
    GroupPage page;
    auto section = page.AddSection(QStringLiteral("1"), QStringLiteral("25"), 300);
    // Ids by creation: 1 and 2 in the section, 3 in the old group, 4 to 6 loose. Selected are 1,
    // 3, 4 and 5, which gives the two groups expected below.
    auto inSection = page.Student(QStringLiteral("F"), QStringLiteral("2"));
    section->AddObject(inSection);
    // Not selected, so it stays behind and the section is not emptied. The old group, by contrast,
    // loses its only student.
    section->AddObject(page.Student(QStringLiteral("M"), QStringLiteral("2")));
    section->SelectObject(inSection.get());
    auto old = page.AddGroup(QStringLiteral("Old"), 0, 0);
    auto grouped = page.Student(QStringLiteral("M"), QStringLiteral("3"));
    old->AddObject(grouped);
    old->SelectObject(grouped.get());
    page.Loose(QStringLiteral("F"), QStringLiteral("1"));
    page.Loose(QStringLiteral("M"), QStringLiteral("1"));
    page.Loose(QStringLiteral("M"), QStringLiteral("1"), false);
    page.Settle();
    const QString before = page.Snapshot();
    // A copy is needed because the live selection changes with the run. It is compared on its own,
    // next to the snapshot.
    const auto selectionBefore = page.canvas->Selection()->CopySelection();

    const Result r = page.Group(Options(QStringLiteral("GENDER=1")));
    QCOMPARE(r.outcome, qvlAutoGroup::kDone);
    // Describe() lists every group on the page, so this also shows that the emptied "Old" is gone.
    QCOMPARE(Describe(*page.canvas, 1), QStringList({"GENDER = F: 1 4", "GENDER = M: 3 5"}));
    // Students came from a section, a group and the loose layer, yet all of it must be recorded as
    // a single step.
    QCOMPARE(page.canvas->UndoStackCount(), qint64(1));
    QCOMPARE(page.canvas->GetUndoMenuText(), QStringLiteral("Create Groups"));
    page.VerifyEveryStudentOnce();
    const QString after = page.Snapshot();
    const auto selectionAfter = page.canvas->Selection()->CopySelection();

    // The second round starts from a redone page, so it also checks that undo and redo leave
    // behind what they need to run again.
    for (int cycle = 0; cycle < 2; ++cycle) {
      QVERIFY(page.canvas->Undo());
      QCOMPARE(page.Snapshot(), before);
      QVERIFY(!page.canvas->Selection()->DoesNotMatch(*selectionBefore));
      page.VerifyEveryStudentOnce();
      QVERIFY(page.canvas->Redo());
      QCOMPARE(page.Snapshot(), after);
      QVERIFY(!page.canvas->Selection()->DoesNotMatch(*selectionAfter));
      page.VerifyEveryStudentOnce();
    }
  }

  // Every way a run can go wrong inside puts the page back as it was, leaves
  // the document unchanged, records nothing, leaves nobody in the pool, and
  // says what happened.
  void internalErrorsPutThePageBack_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("code");
    // The fault text selects the branch in the test below. The last three rows share one code
    // because the same finishing step finds all of them.
    QTest::newRow("grouping step does not start") << "start"
                                                  << "AGSS2";
    QTest::newRow("a student went missing") << "missing"
                                            << "AGSS3";
    QTest::newRow("a student left waiting") << "waiting"
                                            << "AGSS3";
    QTest::newRow("the grouping step never ran") << "skipped"
                                                 << "AGSS3";
  }
  void internalErrorsPutThePageBack() {
    QFETCH(QString, fault);
    QFETCH(QString, code);
    GroupPage page;
    auto section = page.AddSection(QStringLiteral("1"), QStringLiteral("25"), 300);
    auto inSection = page.Student(QStringLiteral("F"), QStringLiteral("2"));
    section->AddObject(inSection);
    section->SelectObject(inSection.get());
    auto old = page.AddGroup(QStringLiteral("Old"), 0, 0);
    auto grouped = page.Student(QStringLiteral("M"), QStringLiteral("3"));
    old->AddObject(grouped);
    old->SelectObject(grouped.get());
    for (int i = 0; i < 3; ++i) page.Loose(i % 2 ? QStringLiteral("F") : QStringLiteral("M"), QStringLiteral("1"));
    // Has to follow the last change of the setup: the checks at the end expect a document that is
    // not dirty and an undo stack that is empty.
    page.Settle();
    const QString before = page.Snapshot();
    const auto selectionBefore = page.canvas->Selection()->CopySelection();

    // Built here instead of through Group(), because the test has to reach into the command
    // between its steps.
    qvlAutoGroup command(*page.canvas, false, 1200, page.aliases);
    const auto options = Options(QStringLiteral("GENDER=1"));
    Result r;
    if (fault == QLatin1String("start")) {
      // The starter returns false and never calls the function it was given, so the grouping step
      // does not run and Run() has to clean up by itself.
      command.SetStepStarter([](const std::function<void()>&) { return false; });
      r = command.Run(options);
    } else {
      // This first step takes the students off the page and leaves the canvas waiting. The pool
      // holds five: one from the section, one from the old group and three loose.
      QVERIFY(command.AutoGroupSelectedStudents(options));
      QVERIFY(page.canvas->IsWaiting());
      QCOMPARE(command.Pool().size(), size_t(5));
      // Without this step all five are still in the pool when the finishing step looks.
      if (fault != QLatin1String("skipped")) command.AutoGroupSelectedStudents_BeginTask();
      // "missing" takes a student out of a new group behind the command's back, so one too few is
      // placed. "waiting" adds to the pool a student who was never on the page. That one must be
      // gone from the pool afterwards as well.
      if (fault == QLatin1String("missing"))
        QVERIFY(page.canvas->GetGroupForPage(1, 2)->GetObject(1, true));
      else if (fault == QLatin1String("waiting"))
        command.PoolForTest().push_back(page.Student(QStringLiteral("M"), QStringLiteral("1")));
      r = command.AutoGroupSelectedStudents_Finished();
    }
    // From here on the checks are the same for all faults, whether Run() or the finishing step
    // gave the result.
    QCOMPARE(r.outcome, qvlAutoGroup::kInternalError);
    QCOMPARE(r.errorCode, code);
    QVERIFY(!r.changed);
    QVERIFY(command.Pool().empty());
    // Comparing the whole list also rules out a second message, and the code shown must be the one
    // in the result.
    QCOMPARE(
        page.services.messages,
        QStringList{QStringLiteral("Internal error (%1) processing request. Please contact tech support.").arg(code)});
    QCOMPARE(page.Snapshot(), before);
    QVERIFY(!page.canvas->Selection()->DoesNotMatch(*selectionBefore));
    QVERIFY(!page.canvas->IsDirty());
    QVERIFY(!page.canvas->IsWaiting());
    QCOMPARE(page.canvas->UndoStackCount(), qint64(0));
    page.VerifyEveryStudentOnce();
  }

  // A field without options is refused before anything moves.
  void fieldWithoutOptionsIsRefused() {
    GroupPage page;
    page.Loose(QStringLiteral("M"), QStringLiteral("1"));
    page.Settle();
    const QString before = page.Snapshot();
    qvlAutoGroupOptions options;
    // A null pointer, unlike the empty set that OptionSet() builds from an empty text.
    options.fields.push_back({QStringLiteral("GENDER"), nullptr});
    const Result r = page.Group(options);
    QCOMPARE(r.outcome, qvlAutoGroup::kInternalError);
    QCOMPARE(r.errorCode, QStringLiteral("AGSS1"));
    QCOMPARE(page.services.messages,
             QStringList{QStringLiteral("Internal error (AGSS1) processing request. Please contact tech support.")});
    QCOMPARE(page.Snapshot(), before);
    // A refusal must not leave the canvas waiting, since no later step will come to release it.
    QVERIFY(!page.canvas->IsWaiting());
    QVERIFY(!page.canvas->IsDirty());
  }
};

// The class has Q_OBJECT and is declared in a .cpp file, so the moc output has to be included
// after it, as the next line does.
QVL_TEST_CLASS(AutoGroupTest)
#include "tst_AutoGroup.moc"
