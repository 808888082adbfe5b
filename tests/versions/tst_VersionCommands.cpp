// Saving, renaming, deleting and restoring versions (placement rules
// included): what each leaves in the document, the refusals, and undo and redo of every command giving back
// the document's file text exactly.

#include "TestRunner.h"
#include "VersionsFixture.h"
#include "qvlPlacementRules.h"
#include "qvlVersion.h"
#include "qvlVersionCommands.h"

#include <pwd.h>
#include <unistd.h>
#include <QTest>

using namespace VersionsTest;
namespace V = qvlVersions;

namespace {
// The 250 milliseconds give the capture test something to lose: a version keeps the time as
// 9:30:15.
const QDateTime kMonday(QDate(2027, 1, 4), QTime(9, 30, 15, 250), Qt::UTC);

// In stored order, so a comparison also shows that a rename leaves a version in its place.
QStringList Names(const qvlDocument& d) {
  QStringList names;
  for (const auto& v : d.pVersions->Items()) names << v->name;
  return names;
}
}  // namespace

// Tests of the commands compare the document's whole file text between states, so a change
// anywhere in the file counts, and use the undo stack's count to see whether a command made a
// step.
class VersionCommandsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void captureHoldsIdsKeysAndPlaces() {
    School school;
    // MAT.1 gets a room other than the "12" of the other sections, so the captured value can only
    // come from its record.
    school.mat->GetSectionData()->SetRoom(QStringLiteral("14"));
    // The blanks around the name are cut off.
    const qvlVersion v = V::Capture(*school.document, QStringLiteral(" Monday "), kMonday, QStringLiteral("kim"));
    QCOMPARE(v.name, QStringLiteral("Monday"));
    QCOMPARE(v.saved, QDateTime(QDate(2027, 1, 4), QTime(9, 30, 15), Qt::UTC));  // to the second
    QCOMPARE(v.savedBy, QStringLiteral("kim"));
    // Counts students in sections; 4 and 5 in the group and the loose 6 and 8 are left out.
    QCOMPARE(v.CountPlaced(), qint64(4));  // 1, 2, 3 and 7
    QCOMPARE(v.pages.size(), size_t(2));
    const qvlVersionPage& seven = v.pages[0];
    QCOMPARE(seven.name, QStringLiteral("7"));
    QCOMPARE(seven.sections.size(), size_t(3));
    QCOMPARE(seven.sections[0].key, QStringLiteral("ENG.1"));
    QCOMPARE(seven.sections[0].students, (std::vector<qint64>{1, 2}));
    QCOMPARE(seven.sections[1].values->Room(), QStringLiteral("14"));
    // An empty section is kept too, with no students, so ART.1 is not lost.
    QVERIFY(seven.sections[2].students.empty());
    QCOMPARE(seven.groups.size(), size_t(1));
    QCOMPARE(seven.groups[0].name, QStringLiteral("Group"));
    QCOMPARE(seven.groups[0].left, qint64(300));
    QCOMPARE(seven.groups[0].students, (std::vector<qint64>{4, 5}));
    QCOMPARE(seven.loose.size(), size_t(1));
    QCOMPARE(seven.loose[0].id, qint64(6));
    QCOMPARE(seven.loose[0].left, qint64(400));
    QCOMPARE(seven.loose[0].top, qint64(50));
    QCOMPARE(v.pages[1].loose[0].id, qint64(8));
    // A copy of the values, not the section's own record.
    school.mat->GetSectionData()->SetRoom(QStringLiteral("15"));
    QCOMPARE(seven.sections[1].values->Room(), QStringLiteral("14"));
  }

  // Who saved a version: the environment's login name, or else the
  // system's account of the running user (not the home folder's name).
  void loginNameWithoutTheEnvironment() {
    // Kept so they can be put back; qgetenv gives a null array for an unset variable, which tells
    // it apart from an empty one.
    const QByteArray user = qgetenv("USER"), logname = qgetenv("LOGNAME"), username = qgetenv("USERNAME");
    // USER alone decides here, whatever the other two hold.
    qputenv("USER", "ada");
    QCOMPARE(qvlVersions::LoginName(), QStringLiteral("ada"));
    qunsetenv("USER");
    qunsetenv("LOGNAME");
    qunsetenv("USERNAME");
    const QByteArray home = qgetenv("HOME");
    // A name taken from this folder would come out as "somebody-else" and fail the comparison with
    // the account's name.
    qputenv("HOME", "/nonexistent/somebody-else");
    const passwd* account = getpwuid(geteuid());
    QVERIFY(account);
    const QString got = qvlVersions::LoginName();
    // The environment is put back before the comparison, because a failed QCOMPARE returns at once
    // and the later tests run in the same process.
    qputenv("HOME", home);
    if (!user.isNull()) qputenv("USER", user);
    if (!logname.isNull()) qputenv("LOGNAME", logname);
    if (!username.isNull()) qputenv("USERNAME", username);
    QCOMPARE(got, QString::fromLocal8Bit(account->pw_name));
  }

  // Each row is tried twice: as the name of a second version and as a new name for "Monday".
  // renameRefused is needed because the second try can succeed where the first fails.
  void namesAreRefused_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("renameRefused");  // renaming "Monday" to name
    QTest::newRow("blank") << QStringLiteral(" \t ") << QStringLiteral("Please enter a name for the version.") << true;
    // A version may take its own name in other letters, no other may.
    QTest::newRow("taken, other case")
        << QStringLiteral("MONDAY")
        << QStringLiteral("There is already a version named \"MONDAY\"; please choose another name.") << false;
    QTest::newRow("the current document")
        << QStringLiteral("Current")
        << QStringLiteral("\"Current\" stands for the document as it is now; please choose another name.") << true;
  }
  void namesAreRefused() {
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(bool, renameRefused);
    School school;
    Messages shown;
    QVERIFY(V::Save(*school.document, QStringLiteral("Monday"), kMonday, QStringLiteral("kim")).ok);
    // Taken after the first save, as the state that a refusal must leave alone.
    const QString before = school.Text();
    const qint64 steps = school.canvas->UndoStackCount();
    const auto saved = V::Save(*school.document, name, kMonday, QStringLiteral("kim"));
    QVERIFY(!saved.ok);
    QCOMPARE(saved.message, message);
    // The message is both returned and shown, and shown just once.
    QCOMPARE(shown.messages, QStringList{message});
    QCOMPARE(school.Text(), before);
    QCOMPARE(school.canvas->UndoStackCount(), steps);
    // The version was saved as "Monday", so looking it up ignores case.
    const auto renamed = V::Rename(*school.document, QStringLiteral("monday"), name);
    QCOMPARE(renamed.ok, !renameRefused);
    if (renameRefused) {
      QCOMPARE(renamed.message, message);
      QCOMPARE(school.Text(), before);
      QCOMPARE(school.canvas->UndoStackCount(), steps);
    } else {
      // The accepted rename takes the new letters, "MONDAY", and makes one undo step.
      QCOMPARE(Names(*school.document), QStringList{name});
      QCOMPARE(school.canvas->UndoStackCount(), steps + 1);
    }
  }

  void saveRenameDeleteUndoAndRedoExactly() {
    School school;
    Messages shown;
    const QString t0 = school.Text();
    // With no versions, the file has no Versions element, not an empty one.
    QVERIFY(!t0.contains(QStringLiteral("<Versions>")));
    QVERIFY(V::Save(*school.document, QStringLiteral("Monday"), kMonday, QStringLiteral("kim")).ok);
    const QString t1 = school.Text();
    QVERIFY(t1.contains(QStringLiteral("<Versions>")));
    QCOMPARE(school.canvas->GetUndoMenuText(), QStringLiteral("Save Version"));
    QVERIFY(V::Save(*school.document, QStringLiteral("Tuesday"), kMonday.addDays(1), QStringLiteral("lee")).ok);
    const QString t2 = school.Text();
    // "MONDAY" finds the version saved as "Monday", and the renamed version stays ahead of
    // "Tuesday".
    QVERIFY(V::Rename(*school.document, QStringLiteral("MONDAY"), QStringLiteral("First try")).ok);
    QCOMPARE(school.canvas->GetUndoMenuText(), QStringLiteral("Rename Version"));
    QCOMPARE(Names(*school.document), (QStringList{QStringLiteral("First try"), QStringLiteral("Tuesday")}));
    const QString t3 = school.Text();
    QVERIFY(V::Delete(*school.document, QStringLiteral("tuesday")).ok);
    QCOMPARE(school.canvas->GetUndoMenuText(), QStringLiteral("Delete Version"));
    QCOMPARE(Names(*school.document), QStringList{QStringLiteral("First try")});
    const QString t4 = school.Text();
    QVERIFY(shown.messages.isEmpty());

    // texts[i] is the text after command i, and texts[0] the one before the first, so undoing
    // command 4, the delete, has to give texts[3].
    const QStringList texts{t0, t1, t2, t3, t4};
    for (int i = 4; i >= 1; --i) {
      QVERIFY(school.canvas->Undo());
      QCOMPARE(school.Text(), texts[i - 1]);
    }
    for (int i = 1; i <= 4; ++i) {
      QVERIFY(school.canvas->Redo());
      QCOMPARE(school.Text(), texts[i]);
    }
    // Without versions the text is the text of a document that never had any.
    for (int i = 4; i >= 1; --i) QVERIFY(school.canvas->Undo());
    QCOMPARE(school.Text(), t0);
  }

  // All three commands refuse the same way: each shows its message once and leaves no undo step.
  void missingVersionsAreReported() {
    School school;
    Messages shown;
    const QString message = QStringLiteral("There is no version named \"Friday\".");
    QCOMPARE(V::Restore(*school.document, QStringLiteral("Friday")).message, message);
    QCOMPARE(V::Rename(*school.document, QStringLiteral("Friday"), QStringLiteral("x")).message, message);
    QCOMPARE(V::Delete(*school.document, QStringLiteral("Friday")).message, message);
    QCOMPARE(shown.messages, (QStringList{message, message, message}));
    QCOMPARE(school.canvas->UndoStackCount(), qint64(0));
  }

  // After the version was saved: moves in every direction, a deleted
  // student, a deleted section, a new student, a new group, changed values.
  void restorePutsBackWhatStillExists() {
    School school;
    Messages shown;
    auto& rules = school.canvas->PlacementRules();
    const qvlPlacementRule apart{
        qvlPlacementRule::kApart, {{1, QStringLiteral("S1")}, {2, QStringLiteral("S2")}}, {}, {}};
    // Added before the save, so the version holds this rule; the rules are replaced further down
    // to see that the restore brings it back.
    rules.Add(apart);
    QVERIFY(V::Save(*school.document, QStringLiteral("Monday"), kMonday, QStringLiteral("kim")).ok);
    const QString withVersion = school.Text();
    auto& s = school.students;
    // These edits go straight to the boxes and the canvas; the undo count is read only after them,
    // so they cannot blur what the restore adds.
    school.MoveTo(s[1], school.mat);  // section to section
    school.Take(s[3]);                // section to loose
    school.Loose(s[3], 1, 500, 60);
    school.MoveTo(s[4], school.eng);  // group to section
    school.MoveTo(s[5], school.mat);
    // The version still names this group, so the restore has to make a new one.
    school.canvas->DeleteObject(school.group.get(), zelk_IG_Canvas::kDoNotNotify);  // the emptied group goes
    auto later = qvlGroupObject::Create(600, 20, QStringLiteral("Later"));
    school.MoveTo(s[6], later);  // loose into a new group
    school.canvas->AddGroup(later, 1, zelk_IG_Canvas::kDoNotNotify);
    school.Take(s[2]);  // a student deleted
    // Once taken out, the student goes to the deleted students, and the restore does not bring it
    // back from there.
    school.canvas->AddStudentToDeletedStudents(s[2]);
    school.MoveTo(s[7], school.sci);  // stays: nothing to do
    school.Take(s[8]);                // moved on its page
    school.Loose(s[8], 2, 90, 95);
    school.canvas->DeleteObject(school.art.get(), zelk_IG_Canvas::kDoNotNotify);  // a section gone
    auto fresh = qvlStudentObject::Create(0, 0, 10, 1, QStringLiteral("7"), {}, {}, std::make_shared<TextDictionary>());
    school.Loose(fresh, 1, 700, 10);  // a student added since
    school.mat->GetSectionData()->SetRoom(QStringLiteral("14"));
    // A different rule set from the version's; the restore must replace it as a whole, not add to
    // it, so that just apart is left.
    rules.Clear();
    rules.Add({qvlPlacementRule::kPin, {{3, QStringLiteral("S3")}}, {QStringLiteral("MAT.1")}, {}});
    school.eng->AddObject(qvlStudentObject::Create(0, 0, 11, 2, QStringLiteral("7"), {}, {},
                                                   std::make_shared<TextDictionary>()));  // added into a section
    // The state that undo has to return to, including all the edits made above.
    const QString before = school.Text();
    const qint64 steps = school.canvas->UndoStackCount();

    const auto restored = V::Restore(*school.document, QStringLiteral("monday"));
    QVERIFY(restored.ok);
    QVERIFY(restored.changed);
    // 2 is skipped and 7 is already in SCI.1, so neither is counted.
    QCOMPARE(restored.moved, qint64(5));  // 1, 3, 4, 5 and 6 change places; 8 only moves on its page
    QCOMPARE(restored.skippedStudents, QStringList{QStringLiteral("Baker,Bob (S2)")});
    QCOMPARE(restored.skippedSections, QStringList{QStringLiteral("ART.1")});
    // Both lists go into one message, a line for each, so one restore shows one message.
    QCOMPARE(shown.messages, QStringList{QStringLiteral("Students no longer in the document, left out: Baker,Bob "
                                                        "(S2)\nSections no longer in the document, left out: ART.1")});
    QCOMPARE(school.canvas->UndoStackCount(), steps + 1);
    QCOMPARE(school.canvas->GetUndoMenuText(), QStringLiteral("Restore Version"));

    // Of the eight students School placed, only 2 is missing; the other seven stand where they
    // began.
    QCOMPARE(school.PlaceOf(1), QStringLiteral("ENG.1"));
    QCOMPARE(school.PlaceOf(2), QStringLiteral("gone"));
    QCOMPARE(school.PlaceOf(3), QStringLiteral("MAT.1"));
    QCOMPARE(school.PlaceOf(4), QStringLiteral("group Group"));
    QCOMPARE(school.PlaceOf(5), QStringLiteral("group Group"));
    QCOMPARE(school.PlaceOf(6), QStringLiteral("loose 1 400,50"));
    QCOMPARE(school.PlaceOf(7), QStringLiteral("SCI.1"));
    QCOMPARE(school.PlaceOf(8), QStringLiteral("loose 2 60,70"));
    // The room changed to "14" after the save goes back to the captured "12".
    QCOMPARE(school.mat->GetSectionData()->Room(), QStringLiteral("12"));
    QCOMPARE(rules.Count(), qsizetype(1));
    QVERIFY(rules.At(0) == apart);
    // The added students stay where they are; the group made again stands
    // where it stood; the group the restore emptied is gone.
    QCOMPARE(fresh->Left(), qint64(700));
    QVERIFY(school.canvas->GetObjectHierarchyInfo(fresh.get()).has_value());
    QCOMPARE(school.eng->CountContainedObjects(), qint64(2));  // 1 and the new 11
    QCOMPARE(school.canvas->CountGroupsForPage(1), quint32(1));
    // Fetched from the canvas, since school.group is still the deleted object.
    const auto group = school.canvas->GetGroupForPage(1, 1);
    QCOMPARE(group->GetGroupName(), QStringLiteral("Group"));
    QCOMPARE(group->Left(), qint64(300));
    QCOMPARE(group->Top(), qint64(20));
    QVERIFY(group->IsExpanded());
    QVERIFY(school.canvas->IsDirty());
    const QString after = school.Text();

    // The second round repeats undo and redo on a state that has been through both already, and
    // the texts must still match exactly.
    for (int round = 0; round < 2; ++round) {
      QVERIFY(school.canvas->Undo());
      QCOMPARE(school.Text(), before);
      QVERIFY(school.canvas->Redo());
      QCOMPARE(school.Text(), after);
    }
    // Restoring again changes nothing and makes no step.
    const auto again = V::Restore(*school.document, QStringLiteral("Monday"));
    QVERIFY(again.ok);
    QVERIFY(!again.changed);
    QCOMPARE(school.canvas->UndoStackCount(), steps + 1);
    QCOMPARE(school.Text(), after);
    Q_UNUSED(withVersion);
  }
};

QVL_TEST_CLASS(VersionCommandsTest)
#include "tst_VersionCommands.moc"
