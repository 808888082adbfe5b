// Auto-distribute's option to even out afterwards and "Even Out Sections..."
// from the document window: the dialogs' choices and explanation, the
// remembered option, and the command's one undo step.

#include "AppTestUtil.h"
#include "MenuBar1.h"
#include "TestRunner.h"
#include "qvlAutoDistribute.h"
#include "qvlEvenOutSections.h"
#include "win_AutoDistribute.h"
#include "win_EvenOutSections.h"
#include "qvlPlacementWindowCommands.h"
#include "win_Main.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

// Checks evening out as an option of auto-distribute and as a command of its own. The first test
// works on the dialog object directly and reads Options() after each change of a control. The
// second lets a responder answer the dialog, then follows the result through the sections, the
// message, the dirty flag and the undo text, and finally undoes it. The responders are static and
// would reach into the next test, so cleanup empties them.
class tst_EvenOutCommands : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void cleanup() {
    win_AutoDistribute::SetResponder({});
    win_EvenOutSections::SetResponder({});
  }

  void distributeDialogOptionAndExplanation() {
    ShellRecorder rec;
    auto w = std::make_unique<win_Main>();
    w->SetDocument(ShellDocument({"7"}));
    const auto sections = w->Canvas()->GetSectionsForCurrentPage();
    win_AutoDistribute d;
    d.SetupSections(sections, w->Canvas()->Selection().get());
    QVERIFY(!d.cb_Optimise->isChecked());
    QVERIFY(!d.Options().optimise);
    d.cb_Optimise->setChecked(true);
    QVERIFY(d.Options().optimise);
    // The explanation follows the options.
    d.SetExplainer([](const qvlAutoDistributeOptions& o) {
      // An empty list hides the explanation label and a filled one shows it, so ticking the house
      // box must make the label appear.
      return o.matchHouse ? QStringList{QStringLiteral("house")} : QStringList{};
    });
    QVERIFY(d.lb_Explanation->isHidden());
    d.cb_MatchHouse->setChecked(true);
    QCOMPARE(d.lb_Explanation->text(), QStringLiteral("house"));
    QVERIFY(!d.lb_Explanation->isHidden());
    // Alphabetical fill never evens out.
    d.rb_Distribute[1]->setChecked(true);
    // The optimise box was ticked above and the test has not cleared it, so the false must come
    // from the chosen fill order.
    QVERIFY(!d.Options().optimise);
  }

  void evenOutFromTheMenu() {
    ShellRecorder rec;
    auto w = std::make_unique<win_Main>();
    w->SetDocument(ShellDocument({"7"}));
    // Cleared here so that the dirty flag checked later can only come from the command.
    w->SetDirty(false);
    qvlCanvas* canvas = w->Canvas();
    QVERIFY(MenuBar1::Item(w->MenuBar(), QStringLiteral("StudentsEvenOutSections")));
    w->EnableMenuItems(w->MenuBar());
    QVERIFY(MenuBar1::Item(w->MenuBar(), QStringLiteral("StudentsEvenOutSections"))->isEnabled());
    const QString before = canvas->Test_GetUndoRedoTestSnapshot();
    // Stays 0 if the dialog is never shown, so the comparison with 2 also proves that the
    // responder ran.
    int checked = 0;
    win_EvenOutSections::SetResponder([&](win_EvenOutSections& d) {
      for (int i = 0; i < d.lb_Sections->topLevelItemCount(); ++i)
        checked += d.lb_Sections->topLevelItem(i)->checkState(0) == Qt::Checked;
      return true;
    });
    w->Commands<qvlPlacementWindowCommands>().DoEvenOutSections();
    QCOMPARE(checked, 2);  // every section at first
    // ENG (3 seats) held both placed students, MAT (3 seats) none: one moves.
    const auto sections = canvas->GetSectionsForCurrentPage();
    QCOMPARE(sections[0]->CountContainedObjects(), qint64(1));
    QCOMPARE(sections[1]->CountContainedObjects(), qint64(1));
    QCOMPARE(rec.messages.size(), qsizetype(1));
    QVERIFY(rec.messages[0].startsWith(QStringLiteral("The sections were evened out:")));
    QVERIFY(w->IsDirty());
    w->EnableMenuItems(w->MenuBar());
    QCOMPARE(MenuBar1::Item(w->MenuBar(), QStringLiteral("EditUndo"))->text(),
             QStringLiteral("Undo Even Out Sections"));
    w->DoUndo();
    // A single undo has to restore the whole page, however many students were moved.
    QCOMPARE(canvas->Test_GetUndoRedoTestSnapshot(), before);
  }
};

QVL_TEST_CLASS(tst_EvenOutCommands)
#include "tst_EvenOutCommands.moc"
