// The auto-group dialog and its option editor answered through their
// responders, and "Create Group(s) From Selected Students..." from the menu
// enabling to the undo step.

#include "AppTestUtil.h"
#include "MenuBar1.h"
#include "TestRunner.h"
#include "qvlAutoGroup.h"
#include "win_AutoGroup.h"
#include "win_EditGroupOption.h"
#include "win_Main.h"
#include "zelk_PS_FieldGroupingOption.h"
#include "zelk_PS_FieldGroupingOptionSet.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

using zelk_PS::FieldGroupingOption;

namespace {

// Enabling is recomputed on each call, so the same item can be asked again after the selection has
// changed.
bool Enabled(win_Main& w, const char* item) {
  w.EnableMenuItems(w.MenuBar());
  return MenuBar1::Item(w.MenuBar(), QString::fromLatin1(item))->isEnabled();
}

// The texts come in list order, so comparing them checks the order of the options as well.
QStringList Rows(const QListWidget& list) {
  QStringList rows;
  for (int i = 0; i < list.count(); ++i) rows << list.item(i)->text();
  return rows;
}

// Looks the kind up by the data of the entry and not by its row, so the order of the entries does
// not matter. The value has to go in as qint64, and a kind that is not in the list gives index -1,
// which clears the choice.
void ChooseKind(win_EditGroupOption& d, qint64 kind) {
  d.pop_Choice->setCurrentIndex(d.pop_Choice->findData(QVariant::fromValue(kind)));
}

}  // namespace

class AutoGroupDialogTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Clears both static responders after each test, as some capture variables that end with the
  // test function.
  void cleanup() {
    win_AutoGroup::SetResponder({});
    win_EditGroupOption::SetResponder({});
  }

  // Which controls each kind shows: the first value for the comparing
  // kinds, the second for ranges, the grouping choice for kinds 3 to 9.
  void optionEditorShowsWhatTheKindUses() {
    win_EditGroupOption d;
    // A child widget counts as visible once its window is shown; without this call each
    // isVisible() below would be false.
    d.show();
    QCOMPARE(d.windowTitle(), QStringLiteral("Edit Group Option"));
    QCOMPARE(d.pop_Choice->count(), 10);
    QCOMPARE(d.pop_Choice->currentData().toLongLong(), qint64(FieldGroupingOption::kGroupAllRemainingByValue));
    // The index is the kind. A "1" stands for the first value, "2" for the second value with its
    // dash, and "g" for the grouping choice: kind 2 shows just the first value, kind 8 all of
    // them.
    const QString shown[] = {"", "", "1", "1g", "1g", "1g", "1g", "1g", "12g", "12g"};
    for (qint64 kind = 0; kind <= 9; ++kind) {
      ChooseKind(d, kind);
      const QString visible = QString(d.tf_FirstComparison->isVisible() ? "1" : "") +
                              (d.tf_SecondComparison->isVisible() && d.l_Dash->isVisible() ? "2" : "") +
                              (d.pop_SelectedGroupingOption->isVisible() ? "g" : "");
      QCOMPARE(visible, shown[kind]);
    }
    // An option shown and read back is the same option.
    const FieldGroupingOption range(FieldGroupingOption::kInRange, QStringLiteral("3"), QStringLiteral("6"),
                                    FieldGroupingOption::kSeparateGroupForEachValue);
    d.SetupFromGroupOption(range);
    const auto read = d.GetGroupOptionForSelection();
    QVERIFY(read);
    QCOMPARE(read->GetDisplayString(), QStringLiteral("In Range: 3 - 6 (Separate groups for each value)"));
  }

  void dialogCollectsFieldAndOptions() {
    ShellRecorder rec;
    TextDictionary aliases;
    aliases.Set(QStringLiteral("LEVEL"), QStringLiteral("Level"));
    win_AutoGroup d;
    // The blank name is dropped and an empty row is put in front, so three names still give three
    // rows: the empty one, GENDER and Level. LEVEL is therefore row 2.
    d.SetStudentFields({"GENDER", " ", "LEVEL"}, aliases);
    QCOMPARE(d.windowTitle(), QStringLiteral("Create Group(s) from Selected Students"));
    QCOMPARE(d.pop_StudentFields->count(), 3);
    QCOMPARE(d.pop_StudentFields->itemText(2), QStringLiteral("Level"));
    // The empty first row: nothing to set options for, and no field.
    QCOMPARE(d.GetFieldName(), QString());
    QVERIFY(!d.b_Add->isEnabled() && !d.b_Edit->isEnabled() && !d.b_Remove->isEnabled());
    QVERIFY(!d.lb_Choices->isEnabled());
    // Without a field there are no options to hand on, even though the list already holds its
    // default row.
    QVERIFY(d.Options().fields.empty());
    QCOMPARE(Rows(*d.lb_Choices), QStringList{"Group all remaining by individual value"});

    d.pop_StudentFields->setCurrentIndex(2);
    QCOMPARE(d.GetFieldName(), QStringLiteral("LEVEL"));
    QVERIFY(d.b_Add->isEnabled() && !d.b_Edit->isEnabled());
    // Add "less than 5, one group", then the rest together.
    int editorShown = 0;
    // The text 5 is entered in both rounds, but the second kind does not use it, and its row shows
    // no value.
    win_EditGroupOption::SetResponder([&](win_EditGroupOption& e) {
      ++editorShown;
      ChooseKind(e,
                 editorShown == 1 ? FieldGroupingOption::kLessThan : FieldGroupingOption::kGroupAllRemainingTogether);
      e.tf_FirstComparison->setText(QStringLiteral("5"));
      return true;
    });
    // New options go to the end, behind the default row.
    d.b_Add_Action();
    d.b_Add_Action();
    QCOMPARE(Rows(*d.lb_Choices),
             QStringList({"Group all remaining by individual value", "Less than: 5 (One group for all)",
                          "Group all remaining together in one group"}));
    // Cancelled editing changes nothing.
    win_EditGroupOption::SetResponder([](win_EditGroupOption&) { return false; });
    d.lb_Choices->setCurrentRow(1);
    QVERIFY(d.b_Edit->isEnabled());
    d.b_Edit_Action();
    QCOMPARE(d.lb_Choices->item(1)->text(), QStringLiteral("Less than: 5 (One group for all)"));
    // The first row goes; the order is the list's.
    d.lb_Choices->setCurrentRow(0);
    // Removing row 0 leaves "Less than: 5" and "remaining together"; the move then puts "remaining
    // together" first. Options in the set count from 1, so number 1 is that one.
    d.b_Remove_Action();
    d.MoveChoiceRow(1, 0);
    const auto set = d.GetGroupingOptionSet();
    QCOMPARE(set->CountGroupingOptions(), 2);
    QCOMPARE(set->GetGroupingOption(1)->GetProcessingOption(), qint64(FieldGroupingOption::kGroupAllRemainingTogether));
    // The value 2 is less than 5, yet it gets the key for the rest: the option for all remaining
    // now stands first and takes it before "Less than" is tried.
    QCOMPARE(set->GetMatchKey(QStringLiteral("Level"), QStringLiteral("2")), QStringLiteral("Not matching: Level"));
    const auto o = d.Options();
    QCOMPARE(o.fields.size(), size_t(1));
    // The options carry the field's own name, not the alias shown in the box.
    QCOMPARE(o.fields[0].name, QStringLiteral("LEVEL"));
    QVERIFY(rec.messages.isEmpty());
  }

  void fromTheMenu() {
    ShellRecorder rec;
    auto w = std::make_unique<win_Main>();
    w->SetDocument(ShellDocument({"7"}));
    w->resize(1200, 800);
    w->SetDirty(false);
    qvlCanvas* canvas = w->Canvas();
    QVERIFY(!Enabled(*w, "StudentsCreateGroupFromSelected"));
    // A student picked inside a group is taken by the command too.
    auto group = canvas->GetGroupForPage(1, 1);
    group->SelectObject(group->GetObject(1).get());
    QVERIFY(Enabled(*w, "StudentsCreateGroupFromSelected"));
    group->RemoveObjectNumFromSelection(1);
    QVERIFY(!Enabled(*w, "StudentsCreateGroupFromSelected"));
    // Picked again, it is grouped with the loose students below.
    group->SelectObject(group->GetObject(1).get());
    for (quint32 i = 1; i <= 2; ++i) canvas->AddObjectToSelection(canvas->GetStudentForPage(1, i), 1, 1);
    QVERIFY(Enabled(*w, "StudentsCreateGroupFromSelected"));
    const QString before = canvas->Test_GetUndoRedoTestSnapshot();

    // Cancel leaves everything as it was.
    win_AutoGroup::SetResponder([](win_AutoGroup&) { return false; });
    QVERIFY(w->HandleMenuItem(QStringLiteral("StudentsCreateGroupFromSelected")));
    QCOMPARE(canvas->Test_GetUndoRedoTestSnapshot(), before);
    QVERIFY(!w->IsDirty());

    win_AutoGroup::SetResponder([](win_AutoGroup& d) {
      d.pop_StudentFields->setCurrentIndex(1);  // GENDER, by each value
      return true;
    });
    QVERIFY(w->HandleMenuItem(QStringLiteral("StudentsCreateGroupFromSelected")));
    QCOMPARE(canvas->CountObjects(1, qvlCanvas::kStudentsLayer), 0);
    QStringList names;
    qint64 grouped = 0;
    for (quint32 n = 1; n <= canvas->CountGroupsForPage(1); ++n) {
      names << canvas->GetGroupForPage(1, n)->GetGroupName();
      grouped += canvas->GetGroupForPage(1, n)->CountContainedObjects();
    }
    // The shell's students carry no GENDER value: one group for the blank.
    QCOMPARE(names, QStringList{"GENDER = "});
    QCOMPARE(grouped, qint64(3));
    QVERIFY(w->IsDirty());
    QVERIFY(!w->IsWaiting());
    w->EnableMenuItems(w->MenuBar());
    QCOMPARE(MenuBar1::Item(w->MenuBar(), QStringLiteral("EditUndo"))->text(), QStringLiteral("Undo Create Groups"));
    w->DoUndo();
    QCOMPARE(canvas->Test_GetUndoRedoTestSnapshot(), before);
  }
};

QVL_TEST_CLASS(AutoGroupDialogTest)
#include "tst_AutoGroupDialog.moc"
