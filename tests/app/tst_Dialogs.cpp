// The message dialog wrapper, the dialog window and the OK/Cancel panel.

#include "TestRunner.h"
#include "zelk_Dialog.h"
#include "zelk_DialogWindow.h"
#include "zelk_OK_Cancel_Container.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Drives the dialogs without a person at the screen. ShowModal() and exec() block, so a test first
// installs a responder that answers in place of the message box, or queues an action that the
// nested event loop runs once the window is up. The checks after the blocking call then read the
// answer: a caption, a button number or WasOK(). The panel tests need no modal loop; they show a
// plain host widget and read the geometry and signals directly.
zelk_Dialog CloseWarning() {
  zelk_Dialog dialog(zelk_Dialog::kIconCaution, QStringLiteral("There is a task still running on your document."),
                     QStringLiteral("Changes cannot be saved unless the task is allowed to finish first. "));
  // The order is action, cancel, alternate. The cancel caption starts out empty and an empty
  // argument keeps it so, which is what hides that button.
  dialog.SetButtons(QStringLiteral("Do Not Close"), QString(), QStringLiteral("Close and Lose All Changes"));
  dialog.SetDefaultButton(1);
  return dialog;
}

// Acts on the message box once it is up, from the event loop of its exec().
void WhenBoxIsUp(std::function<void(QMessageBox*)> act) {
  // Call this before the blocking call: the zero timer fires when an event loop next runs, which
  // is then the one inside exec(). The lambda holds its own copy of act, since this function has
  // returned by then.
  QTimer::singleShot(0, qApp, [act] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // QVERIFY returns from the lambda alone, so without a box the failure is recorded and act is
    // skipped.
    QVERIFY(box);
    act(box);
  });
}

QPushButton* ButtonWithText(QMessageBox* box, const QString& text) {
  // The match is exact: a caption that has gained an accelerator mark must be looked up with its
  // "&".
  for (QAbstractButton* b : box->buttons())
    if (b->text() == text) return qobject_cast<QPushButton*>(b);
  return nullptr;
}

}  // namespace

// Qt Test runs the private slots as tests, except cleanup(), which it runs after each of them. The
// class is declared in a .cpp file, so the .moc include at the end has to stay.
class DialogsTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Responders can capture a test's locals by reference, so none may outlive its test. Without
  // one, ShowModal() puts up the real box, which the later tests rely on.
  void cleanup() { zelk_Dialog::SetResponder(nullptr); }

  void aResponderAnswersTheDialog() {
    QStringList asked;
    zelk_Dialog::SetResponder([&](const zelk_Dialog& d) {
      asked << d.Message() << d.Explanation() << d.ActionCaption() << d.CancelCaption() << d.AlternateCaption()
            << QString::number(d.Icon()) << QString::number(d.DefaultButton());
      // The responder returns a button number, and ShowModal() turns it into that button's
      // caption.
      return zelk_Dialog::kAlternateButton;
    });
    zelk_Dialog dialog = CloseWarning();
    QCOMPARE(dialog.ShowModal(), QStringLiteral("Close and Lose All Changes"));
    QCOMPARE(asked, QStringList({"There is a task still running on your document.",
                                 "Changes cannot be saved unless the task is allowed to finish first. ", "Do Not Close",
                                 "", "Close and Lose All Changes", "1", "1"}));

    // The cancel button is hidden, so it cannot be the answer.
    zelk_Dialog::SetResponder([](const zelk_Dialog&) { return zelk_Dialog::kCancelButton; });
    // The same refused answer shows up as kNoButton here and as an empty string from ShowModal().
    QCOMPARE(dialog.ShowModalForButton(), zelk_Dialog::kNoButton);
    QCOMPARE(dialog.ShowModal(), QString());
  }

  void buttonsDefaultsAndIcons() {
    zelk_Dialog dialog(QStringLiteral("m"), QStringLiteral("e"));
    QCOMPARE(dialog.ActionCaption(), QStringLiteral("OK"));
    QCOMPARE(dialog.CancelCaption(), QString());
    dialog.SetButtons(QString(), QStringLiteral("Go Back"), QString());
    QCOMPARE(dialog.ActionCaption(), QStringLiteral("OK"));  // an empty caption keeps the old one
    QCOMPARE(dialog.CancelCaption(), QStringLiteral("Go Back"));
    // 7 names no button, and the action button is the default afterwards.
    dialog.SetDefaultButton(7);
    QCOMPARE(dialog.DefaultButton(), int(zelk_Dialog::kActionButton));
    dialog.SetDefaultButton(2);
    QCOMPARE(dialog.DefaultButton(), int(zelk_Dialog::kCancelButton));
    dialog.SetIcon(zelk_Dialog::kIconStop);
    QCOMPARE(dialog.Icon(), int(zelk_Dialog::kIconStop));
  }

  void theRealDialogTellsButtonsApartByIdentity() {
    // Desktops such as KDE put accelerator marks into captions; the answer
    // must still be the caption the program set.
    zelk_Dialog dialog = CloseWarning();
    // A failed check inside the lambda leaves just the lambda, so this flag shows that it got as
    // far as the click.
    bool checked = false;
    WhenBoxIsUp([&](QMessageBox* box) {
      QCOMPARE(box->icon(), QMessageBox::Warning);
      QCOMPARE(box->text(), QStringLiteral("There is a task still running on your document."));
      QCOMPARE(box->buttons().size(), 2);  // no cancel button
      QCOMPARE(box->defaultButton(), ButtonWithText(box, QStringLiteral("Do Not Close")));
      // The marks go on after the default button was looked up by its plain caption; from here on
      // the lookup needs "&Close and Lose All Changes".
      for (QAbstractButton* b : box->buttons()) b->setText(QLatin1Char('&') + b->text());
      QPushButton* alternate = ButtonWithText(box, QStringLiteral("&Close and Lose All Changes"));
      QVERIFY(alternate);
      checked = true;
      // The click ends the box's exec(), which lets the waiting ShowModal() below return.
      alternate->click();
    });
    QCOMPARE(dialog.ShowModal(), QStringLiteral("Close and Lose All Changes"));
    QVERIFY(checked);
  }

  void escapeChoosesTheCancelButton() {
    zelk_Dialog dialog(QStringLiteral("Continuing with bad sections may lead to unexpected results."), QString());
    dialog.SetButtons(QStringLiteral("Continue"), QStringLiteral("Go Back"), QString());
    // Cancel is also the default here, so Return and Escape would give the same answer; the test
    // sends Escape.
    dialog.SetDefaultButton(2);
    WhenBoxIsUp([](QMessageBox* box) {
      QCOMPARE(box->defaultButton()->text(), QStringLiteral("Go Back"));
      QTest::keyClick(box, Qt::Key_Escape);
    });
    QCOMPARE(dialog.ShowModalForButton(), zelk_Dialog::kCancelButton);
  }

  void dialogWindowRecordsOKAndCancel() {
    zelk_DialogWindow window;
    // The window is the parent and deletes the panel, so the test must not.
    auto* panel = new zelk_OK_Cancel_Container(&window);
    window.ConnectOKCancel(panel);
    window.resize(300, 100);
    panel->setGeometry(20, 60, 260, 30);

    QTimer::singleShot(0, panel->b_OK, [panel] { panel->b_OK->click(); });
    window.exec();
    QVERIFY(window.WasOK());
    QVERIFY(window.isHidden());

    // The same window is run again. WasOK() is still true from the first run, so false afterwards
    // proves that Cancel overwrote it.
    QTimer::singleShot(0, panel->b_Cancel, [panel] { panel->b_Cancel->click(); });
    window.exec();
    QVERIFY(!window.WasOK());

    // Escape reaches Cancel through the panel; Return presses OK, the default.
    QTimer::singleShot(0, &window, [&] {
      panel->b_Cancel->setFocus();  // a focused Cancel does not take over Return
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    window.exec();
    QVERIFY(window.WasOK());
    // The Return run left WasOK() true, so the false below can come just from Escape.
    QTimer::singleShot(0, &window, [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); });
    window.exec();
    QVERIFY(!window.WasOK());
  }

  void panelButtonsKeepTheirRightEdges() {
    QWidget host;
    auto* panel = new zelk_OK_Cancel_Container(&host);
    panel->setGeometry(0, 0, 300, 40);
    // Qt holds back a hidden widget's resize event until it is shown, so the geometry is read
    // after this call.
    host.show();
    const QRect ok = panel->b_OK->geometry();
    const QRect cancel = panel->b_Cancel->geometry();
    // QRect::right() is left + width - 1, so a panel 300 wide ends at 299. qMax lets either button
    // be the outer one.
    QCOMPARE(qMax(ok.right(), cancel.right()), 299);  // against the right edge

    // The extra 30 pixels go to the left: the right edge stays and the left edge moves by 30.
    panel->SetOKButtonWidth(ok.width() + 30);
    QCOMPARE(panel->b_OK->geometry().right(), ok.right());
    QCOMPARE(panel->b_OK->geometry().left(), ok.left() - 30);
    panel->SetCancelButtonWidth(50);
    QCOMPARE(panel->b_Cancel->geometry().right(), cancel.right());
    QCOMPARE(panel->b_Cancel->width(), 50);

    panel->resize(400, 40);  // the buttons travel with the right edge
    QCOMPARE(panel->b_OK->geometry().right(), ok.right() + 100);
    QCOMPARE(panel->b_Cancel->geometry().right(), cancel.right() + 100);
  }

  void panelSettersAndSignals() {
    QWidget host;
    auto* panel = new zelk_OK_Cancel_Container(&host);
    // The spies are attached before show(), because Open is sent when the panel first appears.
    QSignalSpy opened(panel, &zelk_OK_Cancel_Container::Open);
    QSignalSpy okClicks(panel, &zelk_OK_Cancel_Container::OK_Button_Clicked);
    QSignalSpy cancelClicks(panel, &zelk_OK_Cancel_Container::Cancel_Button_Clicked);
    panel->SetOKButtonCaption(QStringLiteral("Export"));
    panel->SetCancelButtonCaption(QStringLiteral("Don't Export"));
    QCOMPARE(panel->b_OK->text(), QStringLiteral("Export"));
    QCOMPARE(panel->b_Cancel->text(), QStringLiteral("Don't Export"));
    QVERIFY(panel->b_OK->isDefault());
    panel->SetDefaultButtonDefaultState(false);
    QVERIFY(!panel->b_OK->isDefault());

    host.show();
    host.hide();
    host.show();
    // Shown twice but counted once: hiding and showing again does not repeat Open.
    QCOMPARE(opened.count(), 1);
    host.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&host));

    QTest::mouseClick(panel->b_OK, Qt::LeftButton);
    QCOMPARE(okClicks.count(), 1);
    // The count stays at 1 below because a disabled button ignores the mouse.
    panel->SetOKButtonEnabled(false);
    QTest::mouseClick(panel->b_OK, Qt::LeftButton);
    QCOMPARE(okClicks.count(), 1);

    // The key goes to the host, not to the panel or its button, and still counts as a Cancel click
    // until the cancel state is switched off.
    QTest::keyClick(&host, Qt::Key_Escape);
    QCOMPARE(cancelClicks.count(), 1);
    panel->SetCancelButtonCancelState(false);
    QTest::keyClick(&host, Qt::Key_Escape);
    QCOMPARE(cancelClicks.count(), 1);
  }
};

QVL_TEST_CLASS(DialogsTest)
#include "tst_Dialogs.moc"
