// The import wizard, driven as a person drives it (offscreen, dialogs
// answered through the services): against the sample database, against the
// PostgreSQL test server through psqlODBC with the password in a real
// keychain, and page by page where a page decides something.

#include "App.h"
#include "AppTestUtil.h"
#include "TestRunner.h"
#include "cc_GradeSelection.h"
#include "cc_ODBCCredentials.h"
#include "cc_ODBCLoader.h"
#include "cc_ODBCSelectSchoolAndTerm.h"
#include "cc_StudentFields.h"
#include "cc_StudentFieldsAliases.h"
#include "qvlCanvas.h"
#include "qvlDocument.h"
#include "qvlDocumentFile.h"
#include "qvlImportRun.h"
#include "qvlImportSession.h"
#include "qvlPasswordStore.h"
#include "qvlTermListModel.h"
#include "win_GroupOptions.h"
#include "win_Import.h"
#include "qvlImportWindowCommands.h"
#include "win_Main.h"
#include "win_PSLoadingErrorDetails.h"
#include "win_MultipleWarningsConfirmation.h"
#include "win_NewOrOpen.h"
#include "win_TermMappings.h"
#include "zelk_PS_Connection.h"
#include "zelk_PS_FieldInfo.h"
#include "zelk_PS_SampleDataConnection.h"
#include "zelk_PS_School.h"
#include "zelk_PS_Term.h"
#include "zelk_PS_TermSet.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QDirIterator>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <QTreeWidget>

#include <optional>

namespace {

// Limit in milliseconds, one minute, for waits on loading and connecting. The waits poll and
// return as soon as their condition holds, so only a failing test takes the full time.
constexpr int kLongWait = 60000;

// Everything written through Qt's message handler, to search for the
// password.
QStringList& LoggedLines() {
  // A function-local static is built on first use, so the list exists no matter how early the
  // first message arrives. Callers get the same list by reference and may clear it.
  static QStringList lines;
  return lines;
}
// The handler that Recorder replaced: set in initTestCase, called for each message, and put back
// in cleanupTestCase.
QtMessageHandler g_previousHandler = nullptr;
void Recorder(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  LoggedLines() << text;
  // Passing the message on keeps the normal log output; recording alone would swallow it.
  if (g_previousHandler) g_previousHandler(type, context, text);
}

// Gives null both when the number of document windows is not exactly one and when that window is
// no win_Main, so callers check the result before using it.
win_Main* OnlyWindow(App& app) {
  const auto windows = app.DocumentWindows();
  return windows.size() == 1 ? qobject_cast<win_Main*>(windows.front()) : nullptr;
}

// Turns row numbers into term ids, in the order given, so that expectations read as ids and not
// positions. Each row must exist in the model, because the term is dereferenced without a check.
QStringList Ids(const std::vector<int>& rows, const qvlTermListModel& model) {
  QStringList ids;
  for (int row : rows) ids << model.TermAt(row)->ID_String();
  return ids;
}

// Presses Continue once it is offered (a page may still be loading).
bool Forward(win_Import* wizard) {
  // qWaitFor keeps the event loop running while it polls, so the page can finish loading. The
  // result is false only on a timeout; true means the click was sent, not that the page changed.
  if (!QTest::qWaitFor([&] { return wizard->b_Continue->isEnabled(); }, kLongWait)) return false;
  QTest::mouseClick(wizard->b_Continue, Qt::LeftButton);
  return true;
}

// The counterpart of Ids(). It walks the model from the top, so the rows come back in list order
// whatever the order of the ids, and ids the model lacks are dropped. With the sample terms,
// {"3502", "3501"} gives rows 4 and 5.
std::vector<int> RowsOf(const qvlTermListModel& model, const QStringList& ids) {
  std::vector<int> rows;
  for (int row = 0; row < model.rowCount(); ++row)
    if (ids.contains(model.TermAt(row)->ID_String())) rows.push_back(row);
  return rows;
}

// A keychain the tests can reach, or why not.
QString NoKeychainReason(qvlPasswordStore& store) {
  // An empty result means the keychain is usable; otherwise the text serves as the reason for
  // QSKIP.
  if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
    return QStringLiteral("No D-Bus session: run under dbus-run-session with an unlocked gnome-keyring");
  // The optional tells "no answer yet" apart from an answer that reports a failure.
  std::optional<qvlPasswordStore::Answer> written;
  // This write has a lasting effect: "placeholder" becomes the stored password, and the
  // credentials test relies on it as its known starting value.
  store.Write(QStringLiteral("placeholder"), [&](const qvlPasswordStore::Answer& a) { written = a; });
  if (!QTest::qWaitFor([&] { return written.has_value(); }, 20000))
    return QStringLiteral("The keychain did not answer");
  if (written->status != qvlPasswordStore::kOK) return QStringLiteral("The session has no usable keyring service");
  return {};
}

// Makes the callback-style Read() blocking. No value means no reply within 20 seconds; a reply
// with a failing status still comes back as a value.
std::optional<qvlPasswordStore::Answer> ReadBack(qvlPasswordStore& store) {
  std::optional<qvlPasswordStore::Answer> read;
  store.Read([&](const qvlPasswordStore::Answer& a) { read = a; });
  if (!QTest::qWaitFor([&] { return read.has_value(); }, 20000)) return std::nullopt;
  return read;
}

// A keychain in memory answering every request with one status.
class FixedStore final : public qvlPasswordStore {
 public:
  explicit FixedStore(eStatus status) : m_status(status) {}
  // The answers come from the event loop, and may come after the store is
  // gone (the page that asked went with it): they hold nothing of it.
  void Read(Done done) override {
    QTimer::singleShot(0, [status = m_status, done] { done(Answer{status == kOK ? kNotFound : status, {}}); });
  }
  void Write(const QString&, Done done) override {
    QTimer::singleShot(0, [status = m_status, done] {
      if (status == kOK) ++writes;
      done(Answer{status, {}});
    });
  }
  inline static int writes = 0;

 private:
  eStatus m_status;
};

}  // namespace

class tst_ImportWizard : public QObject {
  Q_OBJECT

  QTemporaryDir m_dir;
  // Made once in initTestCase and shared by the tests. It is declared after m_dir, so even without
  // the explicit reset it would be destroyed before its folder is removed.
  std::unique_ptr<App> m_app;

  // Opens the wizard on the sample database and waits for the school page
  // with its defaults (the first school, its newest year).
  win_Import* OpenSampleWizard(win_Main** window) {
    m_app->NewWithSampleData();
    win_Main* w = OnlyWindow(*m_app);
    if (!w || !w->Commands<qvlImportWindowCommands>().ImportWizard()) return nullptr;
    win_Import* wizard = w->Commands<qvlImportWindowCommands>().ImportWizard();
    if (!QTest::qWaitFor([&] { return wizard->b_Continue->isEnabled(); }, kLongWait)) return nullptr;
    *window = w;
    return wizard;
  }

  // Used after each test and once more at the end. Documents built by the tests are unsaved, so
  // closing has to go without a question that nobody would answer.
  void CloseAll() {
    for (zelk_DocWindow* w : m_app->DocumentWindows()) w->CloseWithoutAsking();
    // Runs pending deleteLater() calls now instead of leaving them to a later turn of the event
    // loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_VERIFY(m_app->DocumentWindows().empty());
  }

 private Q_SLOTS:
  void initTestCase() {
    // Sends the QStandardPaths locations to separate test folders, so the run leaves the user's
    // own settings alone. It has to come before the App is made, and the password search at the
    // end looks in these same folders.
    QStandardPaths::setTestModeEnabled(true);
    // Installed before the App exists, so messages from its start are recorded too.
    g_previousHandler = qInstallMessageHandler(Recorder);
    m_app = std::make_unique<App>();
    // Set before Start() and placed inside the test's own temporary folder.
    m_app->SetInstanceFolder(m_dir.filePath(QStringLiteral("runtime")));
    // Lives until the end of this method and so covers the start of the application; the tests
    // make their own recorders afterwards.
    ShellRecorder quiet;
    QVERIFY(m_app->Start());
    m_app->FinalSetup();
    QVERIFY(m_app->IsReady());
  }

  void cleanupTestCase() {
    // The order matters: windows close while the App still exists, then the App goes, and the
    // message handler is restored last so that anything logged during shutdown is still recorded.
    CloseAll();
    m_app.reset();
    qInstallMessageHandler(g_previousHandler);
  }

  // Qt Test calls this after every test function and every data row, failed ones included.
  void cleanup() {
    // The hooks capture local variables of a test by reference. One left installed would be called
    // by a later test after those variables are gone, so each is replaced by an empty function.
    cc_ODBCCredentials::SetStoreFactory({});
    win_MultipleWarningsConfirmation::SetResponder({});
    win_TermMappings::SetResponder({});
    win_GroupOptions::SetResponder({});
    win_PSLoadingErrorDetails::SetObserver({});
    CloseAll();
  }

  // Every page in turn with the Continue button, then the document.
  void sampleWizardWalksEveryPageAndBuildsTheDocument() {
    ShellRecorder rec;
    win_Main* w = nullptr;
    win_Import* wizard = OpenSampleWizard(&w);
    QVERIFY(wizard);
    QCOMPARE(wizard->windowTitle(), QStringLiteral("Quorvel - Import"));
    QVERIFY(wizard->isModal() || wizard->windowModality() != Qt::NonModal);
    // The sample data starts on the school page, with nothing to go back to.
    QCOMPARE(wizard->CurrentContainer(), wizard->pCCODBCSelectSchoolAndTerm);
    QVERIFY(!wizard->pCCODBCCredentials);
    QVERIFY(wizard->b_GoBack->isHidden());
    auto* school = wizard->pCCODBCSelectSchoolAndTerm;
    QCOMPARE(school->SelectedSchool()->Name(), QStringLiteral("Cedar Ridge Middle School"));
    QCOMPARE(Ids(school->lb_TermsGetSections->SelectedRows(), *school->lb_TermsGetSections->Model()),
             QStringList({"3600", "3601", "3602"}));
    QCOMPARE(Ids(school->lb_TermsLoadingInto->SelectedRows(), *school->lb_TermsLoadingInto->Model()),
             QStringList({"3600", "3601", "3602"}));
    QVERIFY(school->l_DateRange->text().startsWith(QStringLiteral("Date Range: ")));

    QTest::mouseClick(wizard->b_Continue, Qt::LeftButton);
    QCOMPARE(wizard->CurrentContainer(), wizard->pCCGradeSelection);
    QCOMPARE(wizard->pCCGradeSelection->l_Title->text(), QStringLiteral("Grade Selection (Next)"));
    QCOMPARE(wizard->pCCGradeSelection->lb_Individual->count(), 4);  // No Grade, 6, 7, 8
    QCOMPARE(wizard->pCCGradeSelection->lb_Individual->item(0)->text(), QStringLiteral("No Grade"));
    QVERIFY(!wizard->b_GoBack->isHidden() && wizard->b_GoBack->isEnabled());

    QTest::mouseClick(wizard->b_Continue, Qt::LeftButton);
    QCOMPARE(wizard->CurrentContainer(), wizard->pCCStudentFields);
    auto* fields = wizard->pCCStudentFields;
    QTRY_VERIFY_WITH_TIMEOUT(fields->pLoadedOnce && wizard->b_Continue->isEnabled(), kLongWait);
    QCOMPARE(fields->lb_All->Cell(0, 0), QStringLiteral("SampleFieldA"));
    QCOMPARE(fields->lb_All->Cell(2, 0), QStringLiteral("SampleFieldC"));
    QCOMPARE(fields->lb_Selected->topLevelItemCount(), 1);
    QCOMPARE(fields->lb_Selected->topLevelItem(0)->text(0), QStringLiteral("GENDER"));
    QCOMPARE(fields->lb_Selected->topLevelItem(0)->checkState(1), Qt::Checked);

    QTest::mouseClick(wizard->b_Continue, Qt::LeftButton);
    QCOMPARE(wizard->CurrentContainer(), wizard->pCCStudentFieldsAliases);
    QCOMPARE(wizard->pCCStudentFieldsAliases->lb_FieldAliases->topLevelItemCount(), 1);

    QTest::mouseClick(wizard->b_Continue, Qt::LeftButton);
    QCOMPARE(wizard->CurrentContainer(), wizard->pCCODBCLoader);
    auto* loader = wizard->pCCODBCLoader;
    // While loading, the user can neither go back nor cancel.
    QVERIFY(!wizard->b_GoBack->isEnabled());
    QVERIFY(!wizard->b_Cancel->isEnabled());
    // Nor do Escape and the close box cancel it then.
    QTest::keyClick(wizard, Qt::Key_Escape);
    QVERIFY(!wizard->close());
    QVERIFY(wizard->isVisible() && w->Commands<qvlImportWindowCommands>().ImportWizard() == wizard);
    QTRY_VERIFY_WITH_TIMEOUT(wizard->b_Continue->isEnabled(), kLongWait);
    for (int line = 0; line < qvlImportLoader::kLineCount; ++line)
      QCOMPARE(loader->StatusText(qvlImportLoader::eLine(line)), QStringLiteral("Done."));
    QVERIFY(wizard->b_GoBack->isEnabled() && wizard->b_Cancel->isEnabled());
    QVERIFY(loader->b_ShowErrorDetails->isHidden());

    // The review pages, each named in the title, then the document.
    for (const char* title : {"Students", "Sections", "Courses", "Teachers", "Houses and Teams"}) {
      QTest::mouseClick(wizard->b_Continue, Qt::LeftButton);
      QCOMPARE(wizard->windowTitle(), QStringLiteral("Quorvel - Import - ") + QLatin1String(title));
    }
    QTest::mouseClick(wizard->b_Continue, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(w->Document() && !w->Commands<qvlImportWindowCommands>().ImportWizard(), kLongWait);
    QVERIFY2(rec.messages.isEmpty(), qPrintable(rec.messages.join('\n')));
    QCOMPARE(w->Document()->pSchoolName, QStringLiteral("Cedar Ridge Middle School"));
    QCOMPARE(w->Document()->pSchoolID, QStringLiteral("200"));
    QVERIFY(w->Document()->pSchedulingForNextYear);
    QVERIFY(w->IsDirty());
    QVERIFY(w->Canvas()->CountPages() >= 3);
    QCOMPARE(w->Canvas()->UndoStackCount(), 0);
    QVERIFY(w->Canvas()->CountStudentsForPage(1, true, false) > 0);
  }

  // A first-time user: "Load Sample Data", "Continue", then "Finish" on the
  // wizard's first page makes the document.
  void threeClicksFromTheChooserMakeASampleDocument() {
    ShellRecorder rec;
    m_app->ShowNewOrOpen();
    win_NewOrOpen* chooser = m_app->NewOrOpenWindow();
    QVERIFY(chooser);
    auto* sample = chooser->findChild<QRadioButton*>(QStringLiteral("rb_Choice2"));
    auto* go = chooser->findChild<QPushButton*>(QStringLiteral("b_Continue"));
    QVERIFY(sample && go);
    QTest::mouseClick(sample, Qt::LeftButton, {}, QPoint(8, sample->height() / 2));  // 1
    QTest::mouseClick(go, Qt::LeftButton);                                           // 2
    // The chooser goes away without counting as cancelled (which would quit).
    QVERIFY(!m_app->IsQuitting());
    win_Main* w = OnlyWindow(*m_app);
    QVERIFY(w && w->Commands<qvlImportWindowCommands>().ImportWizard());
    QPointer<win_Import> wizard = w->Commands<qvlImportWindowCommands>().ImportWizard();
    QTRY_VERIFY(wizard->isVisible());
    QTest::mouseClick(wizard->b_Finish, Qt::LeftButton);  // 3, while the school page may still be loading
    QTRY_VERIFY_WITH_TIMEOUT(w->Document() != nullptr, kLongWait);
    QVERIFY(!wizard || !wizard->isVisible());
    QVERIFY2(rec.messages.isEmpty() && rec.dialogs.isEmpty(), qPrintable((rec.messages + rec.dialogs).join('\n')));
    QCOMPARE(w->Document()->pSchoolName, QStringLiteral("Cedar Ridge Middle School"));
    QVERIFY(w->Canvas()->CountPages() >= 3);
  }

  void cancelBuildsNothing_data() {
    QTest::addColumn<int>("page");  // how many times Continue is pressed first
    QTest::newRow("on the school page") << 0;
    QTest::newRow("on the grade page") << 1;
  }
  void cancelBuildsNothing() {
    QFETCH(int, page);
    ShellRecorder rec;
    win_Main* w = nullptr;
    // Cancel destroys both the wizard and its window, so both are watched through QPointer to be
    // checked afterwards.
    QPointer<win_Import> wizard = OpenSampleWizard(&w);
    QVERIFY(wizard);
    QPointer<win_Main> window = w;
    for (int n = 0; n < page; ++n) QVERIFY(Forward(wizard));
    QTest::mouseClick(wizard->b_Cancel, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The document window goes with the wizard, since cancelling leaves it without a document.
    QTRY_VERIFY(!window && m_app->DocumentWindows().empty());
    QTRY_VERIFY(!wizard);
    QVERIFY(rec.messages.isEmpty());
  }

  // Back walks the visited pages in reverse; the loading page loads again
  // only when entered going forward, and the title follows the pages.
  void navigation() {
    ShellRecorder rec;
    win_Main* w = nullptr;
    win_Import* wizard = OpenSampleWizard(&w);
    QVERIFY(wizard);
    // Four presses lead from the school page through grades, fields and aliases to the loading
    // page.
    for (int n = 0; n < 4; ++n) QVERIFY(Forward(wizard));
    QTRY_VERIFY_WITH_TIMEOUT(wizard->CurrentContainer() == wizard->pCCODBCLoader && wizard->b_Continue->isEnabled(),
                             kLongWait);
    // Copies the loaded students, because the second load replaces what the session holds.
    const auto studentsBefore = wizard->Session().loaded.students;
    QVERIFY(!studentsBefore.empty());
    QTest::mouseClick(wizard->b_GoBack, Qt::LeftButton);
    QCOMPARE(wizard->CurrentContainer(), wizard->pCCStudentFieldsAliases);
    QTest::mouseClick(wizard->b_GoBack, Qt::LeftButton);
    QCOMPARE(wizard->CurrentContainer(), wizard->pCCStudentFields);
    QTest::mouseClick(wizard->b_GoBack, Qt::LeftButton);
    QCOMPARE(wizard->CurrentContainer(), wizard->pCCGradeSelection);
    // Grade 6 left out: the forward trip loads again, without grade 6.
    auto* grades = wizard->pCCGradeSelection;
    // Row 1 is grade 6, because row 0 is "No Grade".
    grades->lb_Individual->item(1)->setSelected(true);
    QCOMPARE(grades->lb_Individual->item(1)->text(), QStringLiteral("6"));
    QTest::mouseClick(grades->b_Remove, Qt::LeftButton);
    QCOMPARE(grades->lb_Unused->count(), 1);
    QTest::mouseClick(wizard->b_GoBack, Qt::LeftButton);
    QCOMPARE(wizard->CurrentContainer(), wizard->pCCODBCSelectSchoolAndTerm);
    QTest::mouseClick(wizard->b_GoBack, Qt::LeftButton);  // the first page: nothing happens
    QCOMPARE(wizard->CurrentContainer(), wizard->pCCODBCSelectSchoolAndTerm);
    // The same school keeps the grade choice made for it.
    for (int n = 0; n < 4; ++n) QVERIFY(Forward(wizard));
    QCOMPARE(wizard->CurrentContainer(), wizard->pCCODBCLoader);
    // The choice survived going back to the school page and forward again, since the school did
    // not change.
    QCOMPARE(wizard->Session().grades.UnusedGrades(), QStringList({"6"}));
    QTRY_VERIFY_WITH_TIMEOUT(wizard->b_Continue->isEnabled(), kLongWait);
    // Fewer students than before shows that the data was loaded anew with the grade choice and not
    // kept from the first visit.
    QVERIFY(wizard->Session().loaded.students.size() < studentsBefore.size());
    QCOMPARE(wizard->windowTitle(), QStringLiteral("Quorvel - Import"));
    wizard->SetAdditionalTitle(QStringLiteral("Students"));
    QCOMPARE(wizard->windowTitle(), QStringLiteral("Quorvel - Import - Students"));
    // An empty title removes the separator along with the suffix.
    wizard->SetAdditionalTitle(QString());
    QCOMPARE(wizard->windowTitle(), QStringLiteral("Quorvel - Import"));
    QVERIFY2(rec.messages.isEmpty(), qPrintable(rec.messages.join('\n')));
  }

  // A step that cannot connect fails with its code; the later steps are
  // skipped, Continue stays disabled, Back and Cancel work again.
  void loadingFailureSkipsTheRest() {
    ShellRecorder rec;
    // The argument selects the sample data. This wizard belongs to no document window and ends
    // with the test.
    win_Import wizard(true);
    int made = 0;
    // Replaces the way the wizard gets its connections, one call for each. Calls 1 to 5 succeed,
    // so houses and teams still load; the sixth, for the students, returns null and makes that
    // step fail. The limit depends on how many connections the earlier pages use, so it has to
    // move if a page needs more or fewer.
    wizard.SetConnectionFactory([&made](bool, const QString&, const QString&, QString*) {
      // Schools, terms, fields, houses, teams: then no more connections.
      if (++made > 5) return std::unique_ptr<zelk_PS::Connection>();
      return std::unique_ptr<zelk_PS::Connection>(
          zelk_PS::SampleDataConnection::CreateForSampleData(zelk_PS::SampleDataConnection::LocateSampleData()));
    });
    wizard.show();
    QTRY_VERIFY_WITH_TIMEOUT(wizard.b_Continue->isEnabled(), kLongWait);
    for (int n = 0; n < 4; ++n) QVERIFY(Forward(&wizard));
    QCOMPARE(wizard.CurrentContainer(), wizard.pCCODBCLoader);
    auto* loader = wizard.pCCODBCLoader;
    // Waits for Go Back, because Continue stays disabled after a failure and waiting for it would
    // run into the time limit.
    QTRY_VERIFY_WITH_TIMEOUT(wizard.b_GoBack->isEnabled(), kLongWait);
    QCOMPARE(loader->StatusText(qvlImportLoader::kHousesTeams), QStringLiteral("Done."));
    // The status text includes the step's error code, so changing the code or the wording breaks
    // this comparison.
    QCOMPARE(loader->StatusText(qvlImportLoader::kStudents), QStringLiteral("Failed. (OL.PCD.CF)"));
    QVERIFY(loader->StatusIsFailure(qvlImportLoader::kStudents));
    // A failure is marked by colour as well as by text.
    QVERIFY(loader->l_Status[qvlImportLoader::kStudents]->styleSheet().contains(QStringLiteral("#FF0000")));
    for (auto line : {qvlImportLoader::kCourses, qvlImportLoader::kSections, qvlImportLoader::kTeachers})
      QCOMPARE(loader->StatusText(line), QStringLiteral("Skipped."));
    QVERIFY(!wizard.b_Continue->isEnabled());
    QVERIFY(wizard.b_Cancel->isEnabled());
  }

  // The credentials page offers Continue only with a data source name, a
  // password (neither blank) and the security notice confirmed; no server
  // is asked for any of it.
  void credentialsContinueRule_data() {
    QTest::addColumn<QString>("dsn");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("understood");
    QTest::addColumn<bool>("offered");
    QTest::newRow("everything given") << "PowerSchool"
                                      << "pw" << true << true;
    QTest::newRow("blank name") << "   "
                                << "pw" << true << false;
    QTest::newRow("no password") << "PowerSchool"
                                 << "" << true << false;
    QTest::newRow("blank password") << "PowerSchool"
                                    << "  " << true << false;
    QTest::newRow("notice not confirmed") << "PowerSchool"
                                          << "pw" << false << false;
  }
  void credentialsContinueRule() {
    QFETCH(QString, dsn);
    QFETCH(QString, password);
    QFETCH(bool, understood);
    QFETCH(bool, offered);
    cc_ODBCCredentials::SetStoreFactory([] { return std::make_unique<FixedStore>(qvlPasswordStore::kOK); });
    ShellRecorder rec;
    win_Import wizard(false);
    int made = 0;
    wizard.SetConnectionFactory([&made](bool, const QString&, const QString&, QString*) {
      ++made;
      return std::unique_ptr<zelk_PS::Connection>();
    });
    wizard.show();
    auto* page = wizard.pCCODBCCredentials;
    QTRY_COMPARE(wizard.CurrentContainer(), page);
    page->tf_DSN->setText(dsn);
    page->tf_Password->setText(password);
    page->cb_Understand->setChecked(understood);
    QCOMPARE(wizard.b_Continue->isEnabled(), offered);
    // Taking one thing away again withdraws the offer.
    page->cb_Understand->setChecked(false);
    QVERIFY(!wizard.b_Continue->isEnabled());
    QCOMPARE(made, 0);
    QVERIFY(rec.messages.isEmpty());
  }

  // A data source that cannot be reached: the fixed text, and the driver's
  // reason as its details.
  void unreachableSourceKeepsTheTextExact() {
    ShellRecorder rec;
    win_Import wizard(true);
    wizard.SetConnectionFactory([](bool, const QString&, const QString&, QString* message) {
      if (message) *message = QStringLiteral("[unixODBC] Data source name not found");
      return std::unique_ptr<zelk_PS::Connection>();
    });
    wizard.show();
    QTRY_COMPARE(wizard.CurrentContainer(), wizard.pCCODBCSelectSchoolAndTerm);
    QTRY_COMPARE(rec.messages, QStringList({"Could not connect to the data source. (SSAT.RPSA)"}));
    QCOMPARE(rec.details, QStringList({"[unixODBC] Data source name not found"}));
    QVERIFY(!wizard.b_Continue->isEnabled());
  }

  // Finish goes on only from where it was pressed: a failed login is tried
  // once, a key pressed after Finish ends it, and a page that cannot go on
  // at once (no school chosen) ends it for good, whatever the user does
  // there later.
  void finishStopsForGood_data() {
    QTest::addColumn<bool>("loginWorks");
    QTest::addColumn<bool>("keyAfterFinish");
    QTest::addColumn<bool>("endsOnSchoolPage");
    QTest::addColumn<int>("logins");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("a failed login is tried once") << false << false << false << 1 << QStringList{"Connection Failed."};
    QTest::newRow("a key after Finish") << true << true << false << 0 << QStringList{};
    QTest::newRow("no school chosen") << true << false << true << 1 << QStringList{};
  }
  void finishStopsForGood() {
    QFETCH(bool, loginWorks);
    QFETCH(bool, keyAfterFinish);
    QFETCH(bool, endsOnSchoolPage);
    QFETCH(int, logins);
    QFETCH(QStringList, messages);
    cc_ODBCCredentials::SetStoreFactory([] { return std::make_unique<FixedStore>(qvlPasswordStore::kOK); });
    ShellRecorder rec;
    win_Import wizard(false);
    int made = 0;
    // The sample database stands in for the school's; its three schools
    // leave the choice to the user.
    wizard.SetConnectionFactory([&](bool, const QString&, const QString&, QString*) {
      if (wizard.CurrentContainer() == wizard.pCCODBCCredentials) ++made;
      if (!loginWorks) return std::unique_ptr<zelk_PS::Connection>();
      return std::unique_ptr<zelk_PS::Connection>(
          zelk_PS::SampleDataConnection::CreateForSampleData(zelk_PS::SampleDataConnection::LocateSampleData()));
    });
    wizard.show();
    auto* page = wizard.pCCODBCCredentials;
    QTRY_COMPARE(wizard.CurrentContainer(), page);
    page->tf_Password->setText(QStringLiteral("secret"));
    page->cb_Understand->setChecked(true);
    QVERIFY(wizard.b_Continue->isEnabled());
    QTest::mouseClick(wizard.b_Finish, Qt::LeftButton);
    QVERIFY(wizard.IsFinishingWithDefaults());
    if (keyAfterFinish) QTest::keyClick(page->tf_Password, Qt::Key_X);
    auto* school = wizard.pCCODBCSelectSchoolAndTerm;
    QTRY_VERIFY_WITH_TIMEOUT(!wizard.IsFinishingWithDefaults() && !page->IsTesting() && !school->IsLoading(),
                             kLongWait);
    // Whatever the event loop still holds changes nothing.
    for (int n = 0; n < 50; ++n) QCoreApplication::processEvents();
    QCOMPARE(made, logins);
    QCOMPARE(rec.messages, messages);
    QCOMPARE(wizard.CurrentContainer(), endsOnSchoolPage ? static_cast<zelk_WizardContainer*>(school) : page);
    if (endsOnSchoolPage) {
      QVERIFY(!school->SelectedSchool());
      QVERIFY(!wizard.b_Continue->isEnabled());
      // The user picks a school later: the page now offers Continue, and
      // the wizard waits for it.
      school->lb_Schools->setCurrentItem(school->lb_Schools->topLevelItem(0));
      QTRY_VERIFY_WITH_TIMEOUT(wizard.b_Continue->isEnabled(), kLongWait);
      for (int n = 0; n < 50; ++n) QCoreApplication::processEvents();
      QCOMPARE(wizard.CurrentContainer(), school);
    } else {
      // Typing in the password field afterwards tries nothing either.
      QTest::keyClick(page->tf_Password, Qt::Key_Y);
      for (int n = 0; n < 50; ++n) QCoreApplication::processEvents();
      QCOMPARE(made, logins);
      QCOMPARE(wizard.CurrentContainer(), page);
    }
    QVERIFY(!wizard.pFinished);
  }

  // Leaving the sections page with sections that have problems asks first;
  // "Go Back" stays on the page, "Continue" goes on. The section-errors report goes through
  // the window's hook.
  void badSectionsAskBeforeFinishing() {
    ShellRecorder rec;
    win_Import wizard(true);
    QStringList reports;
    // Stands in for the window that would show the report. Title and text are added one after the
    // other, so one report gives two entries.
    wizard.showTextReport = [&](const QString& title, const QString& text) { reports << title << text; };
    wizard.show();
    QTRY_VERIFY_WITH_TIMEOUT(wizard.b_Continue->isEnabled(), kLongWait);
    // Riverside High School lists a dependent section that is not there.
    auto* schools = wizard.pCCODBCSelectSchoolAndTerm->lb_Schools;
    // Changing the current item acts like the user's choice and starts loading that school's
    // terms.
    schools->setCurrentItem(schools->topLevelItem(2));
    // The school's name is part of the condition, because Continue may still be enabled from the
    // first school when the wait begins.
    QTRY_VERIFY_WITH_TIMEOUT(
        wizard.b_Continue->isEnabled() &&
            wizard.pCCODBCSelectSchoolAndTerm->SelectedSchool()->Name() == QStringLiteral("Riverside High School"),
        kLongWait);
    for (int n = 0; n < 4; ++n) QVERIFY(Forward(&wizard));
    QCOMPARE(wizard.CurrentContainer(), wizard.pCCODBCLoader);
    QTRY_VERIFY_WITH_TIMEOUT(wizard.b_Continue->isEnabled(), kLongWait);
    QTest::mouseClick(wizard.b_Continue, Qt::LeftButton);  // to the students
    QTest::mouseClick(wizard.b_Continue, Qt::LeftButton);  // to the sections
    QCOMPARE(wizard.CurrentContainer(), wizard.pCCSectionData);
    // Entering the page asks nothing; the question belongs to leaving it.
    QVERIFY(rec.dialogs.isEmpty());
    // Queues a single answer. Once it is used up, the recorder falls back to Continue, which the
    // second click depends on.
    rec.answers = {zelk_Dialog::kCancelButton};
    QTest::mouseClick(wizard.b_Continue, Qt::LeftButton);
    // Comparing the whole list also proves that the question was asked exactly once.
    QCOMPARE(rec.dialogs, QStringList({"Continuing with bad sections may lead to unexpected results."}));
    QVERIFY(rec.explanations.front().startsWith(QStringLiteral("Sections with dependency loops or missing dependent")));
    QVERIFY(!wizard.pFinished);
    QCOMPARE(wizard.CurrentContainer(), wizard.pCCSectionData);
    QTest::mouseClick(wizard.b_Continue, Qt::LeftButton);  // the recorder now answers Continue
    QCOMPARE(wizard.CurrentContainer(), wizard.pCCCoursesData);
    // From the courses page the clicks lead to the teachers, to houses and teams, and then finish
    // the wizard.
    for (int n = 0; n < 3; ++n) QTest::mouseClick(wizard.b_Continue, Qt::LeftButton);
    QVERIFY(wizard.pFinished);
    QVERIFY(!wizard.isVisible());

    // The error text is put into the session by hand and the button's action called directly, as
    // the wizard is closed by now. The object itself is still alive on the stack.
    wizard.Session().loaded.sectionErrors = QStringLiteral("M100.2: no such teacher");
    wizard.pCCODBCLoader->b_ShowErrorDetails_Action();
    QCOMPARE(reports, QStringList({"Section Errors", "M100.2: no such teacher"}));
  }

  // The warnings window: Continue only once every statement is ticked.
  void warningsNeedEveryTick() {
    ShellRecorder rec;
    win_MultipleWarningsConfirmation window;
    bool answered = false;
    // The responder is called in place of a modal loop, and its result counts as Continue (true)
    // or Go Back (false). QVERIFY cannot be used inside, since it returns without a value, so each
    // failed check returns false and the QVERIFY around SetupAndShowModal reports it.
    win_MultipleWarningsConfirmation::SetResponder([&](win_MultipleWarningsConfirmation& w) {
      answered = true;
      if (w.b_Continue->isEnabled()) return false;
      // The second statement is ticked first: with one of two ticked, Continue must still be
      // disabled.
      w.SetTicked(1, true);
      if (w.b_Continue->isEnabled()) return false;
      // A click would not reach a disabled button. Calling the action directly shows that it
      // checks the ticks itself.
      w.b_Continue_Action();  // refused with a message
      if (w.pWasContinue) return false;
      w.SetTicked(0, true);
      return w.b_Continue->isEnabled();
    });
    QVERIFY(window.SetupAndShowModal({QStringLiteral("first"), QStringLiteral("second")}));
    // Shows that the responder really ran, so the checks inside it were made.
    QVERIFY(answered);
    QVERIFY(window.WasContinue());
    QCOMPARE(rec.messages, QStringList({"You must verify each and every warning to continue."}));
  }

  // The term mapping window's buttons follow the highlighted rows; one new
  // id may serve several originals; Unmap takes a pairing back.
  void termMappingButtons() {
    ShellRecorder rec;
    win_TermMappings window;
    // The first list holds the original term ids, the second the new ids they can be mapped to.
    window.SetData({QStringLiteral("2801"), QStringLiteral("2803")}, {QStringLiteral("2901"), QStringLiteral("2902")});
    QVERIFY(!window.b_Map->isEnabled() && !window.b_Unmap->isEnabled() && !window.b_Continue->isEnabled());
    window.lb_Mapping->setCurrentItem(window.lb_Mapping->topLevelItem(0));
    QVERIFY(!window.b_Map->isEnabled());  // no new id highlighted yet
    // Map needs a highlighted row on both sides, so this second selection enables it.
    window.lb_New->setCurrentItem(window.lb_New->topLevelItem(0));
    QVERIFY(window.b_Map->isEnabled());
    window.b_Map_Action();
    // The highlighted original is now paired, so the buttons swap: it can be unmapped but not
    // mapped again.
    QVERIFY(!window.b_Map->isEnabled() && window.b_Unmap->isEnabled());
    // 2803 still has no new id, and one open original is enough to keep Continue disabled.
    QVERIFY(!window.b_Continue->isEnabled());
    window.b_Continue_Action();
    QCOMPARE(rec.messages, QStringList({"You must select valid and complete mappings to continue."}));
    window.lb_Mapping->setCurrentItem(window.lb_Mapping->topLevelItem(1));
    // The highlight in the list of new ids has not moved from 2901, so 2803 is mapped to the same
    // id as 2801.
    window.b_Map_Action();
    QVERIFY(window.b_Continue->isEnabled());
    QCOMPARE(window.GetMapping()->Value(QStringLiteral("2803")), QStringLiteral("2901"));
    window.b_Unmap_Action();
    QVERIFY(!window.b_Continue->isEnabled());
    // An incomplete mapping is returned as null, not as a partial one.
    QVERIFY(!window.GetMapping());
    window.b_GoBack_Action();
    QVERIFY(!window.WasContinue());
  }

  // Continue on the school page: each check in its order, with its message
  // or the window it opens.
  void schoolPageContinue_data() {
    QTest::addColumn<QStringList>("original");
    QTest::addColumn<QStringList>("target");
    QTest::addColumn<int>("warnings");  // -1 not shown, 0 answered Go Back, 1 ticked and Continue
    QTest::addColumn<int>("mapping");   // -1 not shown, 0 Go Back, 1 every original to the first new id
    QTest::addColumn<bool>("proceeds");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("mapped");  // "3601>3501" pairs of the accepted mapping
    // Whole school years, in the order the term lists show them.
    const QStringList y36{"3600", "3601", "3602"}, y35{"3500", "3501", "3502"};
    QTest::newRow("no terms") << QStringList() << QStringList() << -1 << -1 << false
                              << "Please select appropriate terms."
                              << "";
    // 3601 and 3501 belong to different years, so the first list is refused before the target
    // terms matter.
    QTest::newRow("two years in one list") << QStringList{"3601", "3501"} << y36 << -1 << -1 << false
                                           << "You cannot select terms from multiple school years in the same list."
                                           << "";
    QTest::newRow("same terms: no mapping needed") << y36 << y36 << -1 << -1 << true << ""
                                                   << "";
    // Each original has a target with the same last two digits, 3501 with 3601 and 3502 with 3602,
    // so the pairs are made without asking the user.
    QTest::newRow("paired by rule") << QStringList{"3501", "3502"} << QStringList{"3601", "3602"} << -1 << -1 << true
                                    << ""
                                    << "3501>3601,3502>3602";
    // The targets lie in an earlier year than the originals, which brings up the warnings window.
    // Go Back there ends the action without a message.
    QTest::newRow("backwards, Go Back") << y36 << y35 << 0 << -1 << false << ""
                                        << "";
    QTest::newRow("backwards, confirmed") << y36 << y35 << 1 << -1 << true << ""
                                          << "3600>3500,3601>3501,3602>3502";
    // One original against two targets cannot be paired without the user, so the mapping window
    // opens.
    QTest::newRow("no rule, Go Back") << QStringList{"3501"} << QStringList{"3600", "3601"} << -1 << 0 << false << ""
                                      << "";
    // The responder maps every original to the first new id, so 3501 and 3502 both go to 3600.
    // That 3601 stays unused does not prevent going on.
    QTest::newRow("no rule, mapped by the user")
        << QStringList{"3501", "3502"} << QStringList{"3600", "3601"} << -1 << 1 << true << ""
        << "3501>3600,3502>3600";
  }
  void schoolPageContinue() {
    QFETCH(QStringList, original);
    QFETCH(QStringList, target);
    QFETCH(int, warnings);
    QFETCH(int, mapping);
    QFETCH(bool, proceeds);
    QFETCH(QString, message);
    QFETCH(QString, mapped);
    ShellRecorder rec;
    win_Import wizard(true);
    wizard.show();
    QTRY_VERIFY_WITH_TIMEOUT(wizard.b_Continue->isEnabled(), kLongWait);
    auto* page = wizard.pCCODBCSelectSchoolAndTerm;
    // SelectRows() takes exactly the rows given and does not widen them to whole years as a click
    // would, so a single term such as 3501 can be tested.
    page->lb_TermsGetSections->SelectRows(RowsOf(*page->lb_TermsGetSections->Model(), original));
    page->lb_TermsLoadingInto->SelectRows(RowsOf(*page->lb_TermsLoadingInto->Model(), target));
    QStringList warningTexts, mappingOriginals, mappingNew;
    // Installed even for rows that expect no warning: a window that appears anyway is then
    // answered and noticed by the comparison below instead of blocking the run.
    win_MultipleWarningsConfirmation::SetResponder([&](win_MultipleWarningsConfirmation& window) {
      for (int row = 0; row < window.lb_Warnings->count(); ++row) warningTexts << window.lb_Warnings->item(row)->text();
      if (warnings == 0) return false;
      // One statement is expected, so ticking the first row is enough.
      window.SetTicked(0, true);
      return true;
    });
    win_TermMappings::SetResponder([&](win_TermMappings& window) {
      for (int row = 0; row < window.lb_Mapping->topLevelItemCount(); ++row)
        mappingOriginals << window.lb_Mapping->topLevelItem(row)->text(0);
      for (int row = 0; row < window.lb_New->topLevelItemCount(); ++row)
        mappingNew << window.lb_New->topLevelItem(row)->text(0);
      if (mapping == 0) return false;
      // Continue is refused until every original has a new id.
      if (window.b_Continue->isEnabled()) return false;
      // The highlighted new id stays the same throughout the loop, which gives every original the
      // first new id.
      window.lb_New->setCurrentItem(window.lb_New->topLevelItem(0));
      for (int row = 0; row < window.lb_Mapping->topLevelItemCount(); ++row) {
        window.lb_Mapping->setCurrentItem(window.lb_Mapping->topLevelItem(row));
        if (!window.b_Map->isEnabled()) return false;
        window.b_Map_Action();
      }
      return window.b_Continue->isEnabled();
    });
    // Called directly and not through the button: Continue is disabled for some of these
    // selections, such as two years in one list, and a click would never reach the checks.
    QCOMPARE(page->RunFinalActions(), proceeds);
    QCOMPARE(rec.messages.join('\n'), message);
    // The texts are collected only when the window opens, so an empty list means it was not shown.
    // The mapping window is checked the same way further down.
    QCOMPARE(!warningTexts.isEmpty(), warnings >= 0);
    if (warnings >= 0) QCOMPARE(warningTexts, QStringList({qvlTermChoice::BackwardsStatement()}));
    QCOMPARE(!mappingOriginals.isEmpty(), mapping >= 0);
    if (mapping >= 0) {
      // The window must list the originals in sorted order and offer the new ids exactly as
      // selected.
      QCOMPARE(mappingOriginals, wizard.Session().originalTerms->SortedTermIdStrings());
      QCOMPARE(mappingNew, target);
    }
    if (proceeds) {
      // A mapping must exist whenever the page goes on. For identical terms it is present but
      // empty, which is different from null.
      QVERIFY(wizard.Session().termMapping);
      QStringList pairs;
      // The pairs are joined in the order of Keys(), so that order is part of what is expected.
      for (const QString& key : wizard.Session().termMapping->Keys())
        pairs << key + u'>' + wizard.Session().termMapping->Value(key);
      QCOMPARE(pairs.join(u','), mapped);
    }
  }

  // Clicks with "Auto-select term groups" take whole school years; the
  // border lies under each year's last term.
  void termListsSelectSchoolYears() {
    ShellRecorder rec;
    win_Import wizard(true);
    wizard.show();
    QTRY_VERIFY_WITH_TIMEOUT(wizard.b_Continue->isEnabled(), kLongWait);
    auto* list = wizard.pCCODBCSelectSchoolAndTerm->lb_TermsGetSections;
    const qvlTermListModel& model = *list->Model();
    QCOMPARE(Ids({0, 1, 2, 3, 4, 5}, model), QStringList({"3600", "3601", "3602", "3500", "3501", "3502"}));
    // Row 2 is the last 36xx term and carries the border towards 35xx. Row 5 is the last 35xx term
    // and has none.
    QVERIFY(model.HasYearBorderBelow(2));
    QVERIFY(!model.HasYearBorderBelow(1) && !model.HasYearBorderBelow(5));
    // Row 4 is 3501; the click widens to its whole year.
    list->ClickRow(4, Qt::NoModifier);
    QCOMPARE(Ids(list->SelectedRows(), model), QStringList({"3500", "3501", "3502"}));
    // Shift extends the selection to row 1, and the year of that row joins as a whole, giving 3 +
    // 3 rows.
    list->ClickRow(1, Qt::ShiftModifier);
    QCOMPARE(list->SelectedRows().size(), size_t(6));
    // Control on a selected row takes its whole year out again, not just 3502.
    list->ClickRow(5, Qt::ControlModifier);
    QCOMPARE(Ids(list->SelectedRows(), model), QStringList({"3600", "3601", "3602"}));
    // Two years in the "original" list: Continue is not offered.
    list->ClickRow(4, Qt::ShiftModifier);
    QVERIFY(!wizard.b_Continue->isEnabled());
    wizard.pCCODBCSelectSchoolAndTerm->lb_TermsLoadingInto->SelectRows({});
    QCOMPARE(wizard.pCCODBCSelectSchoolAndTerm->l_DateRange->text(), QStringLiteral("(No Selection)"));
    // Without auto-selection a click takes one row.
    wizard.pCCODBCSelectSchoolAndTerm->cb_AutoSelectTermGroups->setChecked(false);
    // The row has to be scrolled into view first, otherwise its rectangle could lie outside the
    // viewport and the click would miss.
    list->scrollTo(model.index(4, 0));
    // Item views receive mouse events through their viewport, so the click goes there, in the
    // viewport's coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(model.index(4, 0)).center());
    QCOMPARE(Ids(list->SelectedRows(), model), QStringList({"3501"}));
    QVERIFY(rec.messages.isEmpty());
  }

  // The student field pages: picking, the pre-group options, the template
  // and the aliases' checks.
  void studentFieldPages() {
    ShellRecorder rec;
    win_Import wizard(true);
    wizard.show();
    QTRY_VERIFY_WITH_TIMEOUT(wizard.b_Continue->isEnabled(), kLongWait);
    QVERIFY(Forward(&wizard));
    QVERIFY(Forward(&wizard));
    auto* page = wizard.pCCStudentFields;
    QTRY_VERIFY_WITH_TIMEOUT(page->pLoadedOnce && wizard.b_Continue->isEnabled(), kLongWait);
    // Picking SampleFieldA twice adds it once.
    page->lb_All->topLevelItem(0)->setSelected(true);
    page->CopyToSelected();
    page->CopyToSelected();
    QCOMPARE(page->lb_Selected->topLevelItemCount(), 2);
    QCOMPARE(page->l_SelectedCount->text(), QStringLiteral("2"));
    // Ticking "Pre-Group" asks for options; cancelling clears the tick.
    int asked = 0;
    QStringList shown;
    win_GroupOptions::SetResponder([&](win_GroupOptions& dialog) {
      ++asked;
      shown << dialog.windowTitle() + QStringLiteral(" / %1").arg(dialog.lb_Choices->count());
      return asked > 1;  // the second time saves (one option: by value)
    });
    page->lb_Selected->topLevelItem(1)->setCheckState(1, Qt::Checked);
    QCOMPARE(page->lb_Selected->topLevelItem(1)->checkState(1), Qt::Unchecked);
    page->lb_Selected->topLevelItem(1)->setCheckState(1, Qt::Checked);
    QCOMPARE(page->lb_Selected->topLevelItem(1)->checkState(1), Qt::Checked);
    QCOMPARE(asked, 2);
    QCOMPARE(shown, QStringList({"Group Options / 0", "Group Options / 0"}));
    QVERIFY(wizard.Session().fields.Selected()[1].field->IsGrouped());
    // The template keeps the choice and its options.
    const QString file = m_dir.filePath(QStringLiteral("fields.xml"));
    rec.files.push_back(file);
    page->ExportStudentFieldsTemplate();
    QCOMPARE(rec.suggestedNames.last(), QStringLiteral("Quorvel_StudentFieldTemplate.xml"));
    page->lb_Selected->selectAll();
    page->RemoveFromSelected();
    QCOMPARE(page->lb_Selected->topLevelItemCount(), 0);
    rec.files.push_back(file);
    page->ImportStudentFieldsTemplate();
    QCOMPARE(page->lb_Selected->topLevelItemCount(), 2);
    QCOMPARE(page->lb_Selected->topLevelItem(1)->checkState(1), Qt::Checked);
    QVERIFY(rec.messages.isEmpty());

    // Aliases: the table of refusals, then an accepted set.
    QTest::mouseClick(wizard.b_Continue, Qt::LeftButton);
    auto* aliases = wizard.pCCStudentFieldsAliases;
    QCOMPARE(wizard.CurrentContainer(), aliases);
    QCOMPARE(aliases->lb_FieldAliases->topLevelItemCount(), 2);
    const struct {
      QString first, second, message;
    } cases[] = {
        {"Bus", "Bus", "Duplicate aliases are not allowed (Bus)"},
        {"SampleFieldA", "", "Aliases with the same name as another field are not allowed (SampleFieldA)"},
        {"house", "", "Aliases with the same name as a built in field are not allowed (house)"},
        {"Sex", "Sample A", ""},
    };
    for (const auto& c : cases) {
      rec.messages.clear();
      aliases->SetAlias(0, c.first);
      aliases->SetAlias(1, c.second);
      QTest::mouseClick(wizard.b_Continue, Qt::LeftButton);
      QCOMPARE(rec.messages.join('\n'), c.message);
      QCOMPARE(wizard.CurrentContainer() == aliases, !c.message.isEmpty());
    }
    QCOMPARE(wizard.StudentFieldsAliasesLookupDict().Value(QStringLiteral("GENDER")), QStringLiteral("Sex"));
    // Back and forth keeps the aliases of the fields still picked.
    QTRY_VERIFY_WITH_TIMEOUT(wizard.b_GoBack->isEnabled(), kLongWait);
    QTest::mouseClick(wizard.b_GoBack, Qt::LeftButton);
    QCOMPARE(wizard.CurrentContainer(), aliases);
    QCOMPARE(aliases->lb_FieldAliases->topLevelItem(1)->text(1), QStringLiteral("Sample A"));
  }

  // The credentials page keeps the password in the keychain only after the
  // connection worked; a failed test stores nothing; no keychain is said so.
  void credentialsAndKeychain_data() {
    QTest::addColumn<bool>("goodPassword");
    QTest::addColumn<bool>("save");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("message");
    QTest::newRow("good, saved") << true << true << true << "";
    QTest::newRow("good, not saved") << true << false << false << "";
    QTest::newRow("wrong: nothing stored") << false << true << false << "Connection Failed.";
  }
  void credentialsAndKeychain() {
    QFETCH(bool, goodPassword);
    QFETCH(bool, save);
    QFETCH(bool, stored);
    QFETCH(QString, message);
    // Without a test server or a usable keychain the test is skipped, not failed.
    if (qEnvironmentVariableIsEmpty("QVL_PG_DSN")) QSKIP("No PostgreSQL test server (scripts/services start)");
    const auto store = qvlPasswordStore::System(QStringLiteral("Quorvel Tests"));
    if (const QString why = NoKeychainReason(*store); !why.isEmpty()) QSKIP(qPrintable(why));
    // The page's store uses the same service name as the test's own, so the test reads back the
    // entry that the page writes.
    cc_ODBCCredentials::SetStoreFactory([] { return qvlPasswordStore::System(QStringLiteral("Quorvel Tests")); });
    ShellRecorder rec;
    const QString password = qEnvironmentVariable("QVL_PG_PASSWORD");
    win_Import wizard(false);
    wizard.show();
    auto* page = wizard.pCCODBCCredentials;
    QTRY_COMPARE(wizard.CurrentContainer(), page);
    QVERIFY(wizard.b_GoBack->isHidden());
    // The placeholder written above comes back into the field.
    QTRY_COMPARE_WITH_TIMEOUT(page->tf_Password->text(), QStringLiteral("placeholder"), 20000);
    QVERIFY(!wizard.b_Continue->isEnabled());  // the security notice is not yet confirmed
    page->tf_DSN->setText(qEnvironmentVariable("QVL_PG_DSN"));
    // The prefix makes the password differ from the real one whatever that is.
    page->tf_Password->setText(goodPassword ? password : QStringLiteral("not-") + password);
    page->cb_SaveInKeychain->setChecked(save);
    page->cb_Understand->setChecked(true);
    QVERIFY(wizard.b_Continue->isEnabled());
    QTest::mouseClick(wizard.b_Continue, Qt::LeftButton);
    // The test runs without blocking: the page says so meanwhile.
    QVERIFY(page->IsTesting());
    QVERIFY(!page->l_Testing->isHidden());
    QTRY_VERIFY_WITH_TIMEOUT(!page->IsTesting(), kLongWait);
    QCOMPARE(rec.messages.join('\n'), message);
    // Only a working connection leads to the school page; after a failure the wizard stays where
    // it was.
    QCOMPARE(wizard.CurrentContainer() == wizard.pCCODBCSelectSchoolAndTerm, goodPassword);
    const auto read = ReadBack(*store);
    QVERIFY(read.has_value());
    // Unless the password was to be stored, the placeholder from the preparation must still be
    // there, which shows that the entry was neither overwritten nor removed.
    QCOMPARE(read->password, stored ? password : QStringLiteral("placeholder"));
  }

  void noKeychainIsSaidSo() {
    if (qEnvironmentVariableIsEmpty("QVL_PG_DSN")) QSKIP("No PostgreSQL test server (scripts/services start)");
    // Every request to this store reports a missing keychain, so the case can be tested on a
    // machine that has one.
    cc_ODBCCredentials::SetStoreFactory([] { return std::make_unique<FixedStore>(qvlPasswordStore::kNoKeychain); });
    ShellRecorder rec;
    win_Import wizard(false);
    wizard.show();
    auto* page = wizard.pCCODBCCredentials;
    QTRY_COMPARE(wizard.CurrentContainer(), page);
    page->tf_DSN->setText(qEnvironmentVariable("QVL_PG_DSN"));
    page->tf_Password->setText(qEnvironmentVariable("QVL_PG_PASSWORD"));
    page->cb_SaveInKeychain->setChecked(true);
    page->cb_Understand->setChecked(true);
    QTest::mouseClick(wizard.b_Continue, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!page->IsTesting(), kLongWait);
    QCOMPARE(rec.messages, QStringList({"You don't have a keychain."}));
    QCOMPARE(rec.beeps, 1);
    // The connection worked, so the user goes on all the same.
    QCOMPARE(wizard.CurrentContainer(), wizard.pCCODBCSelectSchoolAndTerm);
  }

  // From "New" to a saved document against the school database server; the
  // password is in the keychain and nowhere else: not in any file the run
  // wrote, the log, a message or a window title.
  void schoolDatabaseEndToEndLeavesThePasswordNowhere() {
    if (qEnvironmentVariableIsEmpty("QVL_PG_DSN")) QSKIP("No PostgreSQL test server (scripts/services start)");
    const auto store = qvlPasswordStore::System(QStringLiteral("Quorvel Tests"));
    if (const QString why = NoKeychainReason(*store); !why.isEmpty()) QSKIP(qPrintable(why));
    cc_ODBCCredentials::SetStoreFactory([] { return qvlPasswordStore::System(QStringLiteral("Quorvel Tests")); });
    ShellRecorder rec;
    LoggedLines().clear();
    // The school database offers fields the sample does not; problems with
    // some of them are listed, folded away, and the user goes on.
    QStringList loadingErrors;
    win_PSLoadingErrorDetails::SetObserver([&](win_PSLoadingErrorDetails& window) {
      loadingErrors << window.l_ErrorText->text();
      QVERIFY(!window.IsDisclosed());
      loadingErrors << window.ta_Details->toPlainText();
    });
    const QString password = qEnvironmentVariable("QVL_PG_PASSWORD");
    QStringList titles;
    m_app->CreateNewDocument();
    win_Main* w = OnlyWindow(*m_app);
    QVERIFY(w && w->Commands<qvlImportWindowCommands>().ImportWizard());
    win_Import* wizard = w->Commands<qvlImportWindowCommands>().ImportWizard();
    connect(wizard, &QWidget::windowTitleChanged, this, [&titles](const QString& t) { titles << t; });
    auto* page = wizard->pCCODBCCredentials;
    QTRY_COMPARE(wizard->CurrentContainer(), page);
    page->tf_DSN->setText(qEnvironmentVariable("QVL_PG_DSN"));
    page->tf_Password->setText(password);
    page->cb_SaveInKeychain->setChecked(true);
    page->cb_Understand->setChecked(true);
    QTest::mouseClick(wizard->b_Continue, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(wizard->CurrentContainer() == wizard->pCCODBCSelectSchoolAndTerm, kLongWait);
    QCOMPARE(ReadBack(*store)->password, password);
    // With several schools none is chosen for the user.
    QTRY_VERIFY_WITH_TIMEOUT(wizard->pCCODBCSelectSchoolAndTerm->pLoadedOnce, kLongWait);
    QCOMPARE(wizard->pCCODBCSelectSchoolAndTerm->lb_Schools->topLevelItemCount(), 3);
    QVERIFY(!wizard->pCCODBCSelectSchoolAndTerm->SelectedSchool());
    QVERIFY(!wizard->b_Continue->isEnabled());
    // Riverside High School: quarters, houses and teams.
    auto* schools = wizard->pCCODBCSelectSchoolAndTerm->lb_Schools;
    schools->setCurrentItem(schools->topLevelItem(2));
    QTRY_VERIFY_WITH_TIMEOUT(wizard->b_Continue->isEnabled(), kLongWait);
    // Finish ends at every window the user has to read (the fields' loading
    // problems, the bad-sections question); the user presses it again.
    QPointer<win_Import> guide = wizard;
    const auto finishAgain = [&] {
      if (w->Document()) return true;
      if (guide && guide->isVisible() && !guide->IsFinishingWithDefaults() && guide->CurrentContainer() &&
          !guide->CurrentContainer()->IsWorking() && guide->b_Continue->isEnabled())
        QTest::mouseClick(guide->b_Finish, Qt::LeftButton);
      return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(finishAgain(), 2 * kLongWait);
    QCOMPARE(w->Document()->pSchoolName, QStringLiteral("Riverside High School"));
    qDebug() << "loading errors:" << loadingErrors;
    titles << w->windowTitle();
    const QString saved = m_dir.filePath(QStringLiteral("riverside.qvrl"));
    QVERIFY(qvlDocumentFile::Save(*w->Document(), saved).ok);

    const QByteArray secret = password.toUtf8();
    QVERIFY(!secret.isEmpty());
    QStringList folders{m_dir.path(), QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation),
                        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
                        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
                        QStandardPaths::writableLocation(QStandardPaths::CacheLocation)};
    if (!qEnvironmentVariableIsEmpty("ODBCSYSINI")) folders << qEnvironmentVariable("ODBCSYSINI");
    int searched = 0;
    for (const QString& folder : folders) {
      QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
      while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly)) continue;
        ++searched;
        QVERIFY2(!file.readAll().contains(secret), qPrintable(file.fileName()));
      }
    }
    QVERIFY(searched > 0);
    for (const QString& text : rec.messages + rec.dialogs + rec.explanations + titles + LoggedLines())
      QVERIFY2(!text.contains(password), qPrintable(text));
  }
};

QVL_TEST_CLASS(tst_ImportWizard)
#include "tst_ImportWizard.moc"
