// The update check in the application: off without an address (nothing of
// it is made), and with one the schedule, the question for the frequency,
// the checking window and the available-update window, over a fetcher that
// answers what the test says. No test touches the network.

#include "App.h"
#include "AppTestUtil.h"
#include "PrefsTestUtil.h"
#include "TestRunner.h"
#include "win_AskCheckForAppUpates.h"
#include "win_AvailableAppUpdateDetails.h"
#include "win_CheckingForUpdates.h"
#include "zelk_NetworkUpdateFetcher.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QNetworkRequest>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

namespace {

const QString kAddress = QStringLiteral("https://updates.example.org/quorvel.json");
const QString kIdentifier = QStringLiteral("org.quorvel.UpdateTest");
const QString kFrequencyKey = QStringLiteral("CheckForAppUpdatesFrequency");

class FakeFetcher final : public zelk_UpdateFetcher {
 public:
  struct Log {
    QList<QUrl> urls;
    int made = 0;
    int aborts = 0;
    Done pending;
  };
  explicit FakeFetcher(Log& log) : m_log(log) { ++m_log.made; }
  bool Fetch(const QUrl& url, Done done) override {
    m_log.urls << url;
    m_log.pending = std::move(done);
    return true;
  }
  void Abort() override {
    ++m_log.aborts;
    m_log.pending = {};
  }

 private:
  Log& m_log;
};

zelk_UpdateFetchResult Received(int status, const QByteArray& body) {
  zelk_UpdateFetchResult r;
  r.kind = zelk_UpdateFetchResult::kReceived;
  r.httpStatus = status;
  r.body = body;
  return r;
}

QByteArray VersionData(const QByteArray& more = {}) {
  return R"({"VersionInfoVersion": 1, "LatestReleaseVersionInfo": {"Major": 2, "Minor": 1, "Bug": 0})" + more + "}";
}

// A bare application with an update address and a fake fetcher.
class UpdateApp final : public zelk_Application {
 public:
  UpdateApp(QString address, FakeFetcher::Log& log, zelk_Preferences::Folders folders)
      : m_address(std::move(address)), m_log(log), m_folders(std::move(folders)) {}
  zelk_AppVersionInfo version{2, 0, 0};

 protected:
  QString ProvideAppDisplayName() override { return QStringLiteral("Quorvel"); }
  QString ProvideAppIdentifier() override { return kIdentifier; }
  int ProvideMultipleInstanceAction() override { return kAllowInstances; }
  QString ProvideCompanyName() override { return QStringLiteral("Maker"); }
  QString ProvideCheckForUpdatesURL() override { return m_address; }
  std::unique_ptr<zelk_Preferences> InitializePrefs() override {
    return std::make_unique<zelk_Preferences>(QStringLiteral("t.prefs.plist"), kIdentifier, m_folders);
  }
  std::unique_ptr<zelk_UpdateFetcher> CreateUpdateFetcher() override { return std::make_unique<FakeFetcher>(m_log); }
  zelk_AppVersionInfo RunningAppVersionInfo() const override { return version; }

 private:
  QString m_address;
  FakeFetcher::Log& m_log;
  zelk_Preferences::Folders m_folders;
};

// The private folders, the fetcher's log, and the frequency stored before
// the application starts.
struct Fixture {
  PrefsFolders f;
  FakeFetcher::Log log;
  ShellRecorder rec;
  std::unique_ptr<UpdateApp> app;

  explicit Fixture(const QString& frequency, const QString& address = kAddress) {
    if (!frequency.isEmpty()) {
      zelk_Preferences prefs(QStringLiteral("t.prefs.plist"), kIdentifier, f.folders);
      prefs.SetStringPref(kFrequencyKey, frequency);
      prefs.Save();
    }
    app = std::make_unique<UpdateApp>(address, log, f.folders);
  }
  QString StatusPath() const {
    return f.folders.userData + QLatin1Char('/') + kIdentifier + QStringLiteral("/CheckForAppUpdatesStatus.txt");
  }
  bool Start() {
    if (!app->Start()) return false;
    app->FinalSetup();
    return true;
  }
  void Deliver(const zelk_UpdateFetchResult& result) {
    QVERIFY(log.pending);
    auto done = std::exchange(log.pending, {});
    done(result);
  }
  QString StoredFrequency() const {
    return zelk_Preferences(QStringLiteral("t.prefs.plist"), kIdentifier, f.folders).GetStringPref(kFrequencyKey);
  }
};

}  // namespace

class tst_UpdateCheckWindows : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void theProductsCheckIsInert() {
    QTemporaryDir dir;
    ShellRecorder rec;
    const int networkObjects = zelk_NetworkUpdateFetcher::NetworkObjectsCreated();
    const QString statusFolder =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/org.quorvel.Quorvel");
    QFile::remove(statusFolder + QStringLiteral("/CheckForAppUpdatesStatus.txt"));
    {
      App app;
      app.SetInstanceFolder(dir.filePath(QStringLiteral("runtime")));
      QVERIFY(app.Start());
      app.FinalSetup();
      QVERIFY(!app.CheckForAppUpdatesNeededTimer());
      QVERIFY(!app.AppUpdateChecker());
      QMenuBar bar;
      app.AddRuntimeMenus(&bar);
      QVERIFY(bar.findChild<QMenu*>(QStringLiteral("HelpMenu")));
      QVERIFY(!bar.findChild<QAction*>(QStringLiteral("AppleCheckForUpdates")));
      // Asked for anyway (a stray menu command), it makes nothing either.
      app.DispatchMenuItem(QStringLiteral("AppleCheckForUpdates"), nullptr);
      app.CheckIfNeedCheckForAppUpdates();
      QCOMPARE(rec.messages, QStringList{QStringLiteral("Internal error checking for updates (1).")});
      QVERIFY(!app.CheckingForUpdatesWindow());
      QVERIFY(!app.AvailableAppUpdateWindow());
      if (app.NewOrOpenWindow()) app.NewOrOpenWindow()->close();
    }
    QCOMPARE(zelk_NetworkUpdateFetcher::NetworkObjectsCreated(), networkObjects);
    QVERIFY(!QFile::exists(statusFolder + QStringLiteral("/CheckForAppUpdatesStatus.txt")));
  }

  void addressesThatKeepTheCheckOff_data() {
    QTest::addColumn<QString>("address");
    QTest::newRow("none") << QString();
    QTest::newRow("http") << "http://updates.example.org/quorvel.json";
    QTest::newRow("upper case") << "https://updates.example.org/Quorvel.json";
    QTest::newRow("no host") << "https:///quorvel.json";
  }
  void addressesThatKeepTheCheckOff() {
    QFETCH(QString, address);
    Fixture fx(QStringLiteral("Daily"), address);
    QVERIFY(fx.Start());
    QVERIFY(!fx.app->CheckForAppUpdatesNeededTimer());
    QVERIFY(!fx.app->AppUpdateChecker());
    QCOMPARE(fx.log.made, 0);
    QVERIFY(!QFile::exists(fx.StatusPath()));
    QMenuBar bar;
    fx.app->AddRuntimeMenus(&bar);
    QVERIFY(!bar.findChild<QAction*>(QStringLiteral("AppleCheckForUpdates")));
  }

  void aScheduledCheckFindsANewerVersion() {
    Fixture fx(QStringLiteral("Weekly"));
    QVERIFY(fx.Start());
    QTimer* timer = fx.app->CheckForAppUpdatesNeededTimer();
    QVERIFY(timer && timer->isActive());
    QCOMPARE(timer->interval(), 28800000);
    QMenuBar bar;
    fx.app->AddRuntimeMenus(&bar);
    QVERIFY(bar.findChild<QAction*>(QStringLiteral("AppleCheckForUpdates")));
    QVERIFY(QFile::exists(fx.StatusPath()));

    // Never checked and weekly: the check runs at once.
    QCOMPARE(fx.log.urls, QList<QUrl>{QUrl(kAddress)});
    win_CheckingForUpdates* checking = fx.app->CheckingForUpdatesWindow();
    QVERIFY(checking && checking->isVisible() && checking->IsBusy());
    QCOMPARE(checking->InfoText(), QStringLiteral("Checking for newer version..."));

    // (An ordinary literal: moc misreads "//" inside a raw string.)
    fx.Deliver(Received(200, VersionData(", \"LatestCriticalReleaseVersionInfo\": {\"Major\": 2, \"Minor\": 0,"
                                         " \"Bug\": 1}, \"DownloadURL\": \"https://example.org/get\"")));
    QTRY_VERIFY(!fx.app->CheckingForUpdatesWindow());
    win_AvailableAppUpdateDetails* details = fx.app->AvailableAppUpdateWindow();
    QVERIFY(details && details->isVisible());
    QVERIFY(details->VersionText().endsWith(QStringLiteral("2.1.0")));
    QVERIFY(details->ShowsCriticalSign());
    QVERIFY(fx.rec.messages.isEmpty());
    const auto status = zelk_LastCheckForAppUpdateInfo::Load(fx.StatusPath());
    QVERIFY(status && !status->HasNeverChecked());

    // Checked just now: the next tick does nothing.
    fx.app->CheckIfNeedCheckForAppUpdates();
    QCOMPARE(fx.log.urls.size(), 1);
    details->b_Download->click();
    QCOMPARE(fx.rec.urls, QList<QUrl>{QUrl(QStringLiteral("https://example.org/get"))});
    QTRY_VERIFY(!fx.app->AvailableAppUpdateWindow());
    QVERIFY(fx.rec.dialogs.isEmpty());  // going to the download asks nothing
  }

  void neverMeansNeverEvenBeforeTheFirstCheck() {
    Fixture fx(QStringLiteral("Never"));
    QVERIFY(fx.Start());
    QVERIFY(fx.app->CheckForAppUpdatesNeededTimer());
    QVERIFY(QMetaObject::invokeMethod(fx.app->CheckForAppUpdatesNeededTimer(), "timeout"));  // a tick
    QCOMPARE(fx.log.made, 0);
    QVERIFY(!fx.app->CheckingForUpdatesWindow());
    QVERIFY(zelk_LastCheckForAppUpdateInfo::Load(fx.StatusPath())->HasNeverChecked());
    // The person may still ask.
    fx.app->DispatchMenuItem(QStringLiteral("AppleCheckForUpdates"), nullptr);
    QCOMPARE(fx.log.urls.size(), 1);
  }

  void anUnsetFrequencyIsAskedFor() {
    Fixture fx{QString()};
    QStringList seen;
    zelk_DialogResponder<win_AskCheckForAppUpates>::Set([&seen](win_AskCheckForAppUpates& w) {
      for (int i = 0; i < w.Container->pop_When->count(); ++i) seen << w.Container->pop_When->itemText(i);
      w.Container->pop_When->setCurrentIndex(w.Container->pop_When->findText(QStringLiteral("Monthly")));
      return true;
    });
    QVERIFY(fx.Start());
    zelk_DialogResponder<win_AskCheckForAppUpates>::Set({});
    QCOMPARE(seen, QStringList({"Daily", "Weekly", "Monthly", "Never"}));
    QCOMPARE(fx.StoredFrequency(), QStringLiteral("Monthly"));
    QCOMPARE(fx.log.urls.size(), 1);  // never checked, monthly: due
  }

  void aPreReleaseMustCheckDaily() {
    Fixture fx(QStringLiteral("Never"));
    fx.app->version = zelk_AppVersionInfo(2, 1, 0, zelk_AppVersionInfo::kBeta, 1);
    bool fixed = false;
    zelk_DialogResponder<win_AskCheckForAppUpates>::Set([&fixed](win_AskCheckForAppUpates& w) {
      fixed = !w.Container->pop_When->isEnabled() && !w.Container->l_Prerelease->isHidden() &&
              w.Container->Frequency() == QStringLiteral("Daily");
      w.Container->pop_When->setCurrentIndex(3);  // tries "Never" anyway
      return true;
    });
    QVERIFY(fx.Start());
    zelk_DialogResponder<win_AskCheckForAppUpates>::Set({});
    QVERIFY(fixed);
    QCOMPARE(fx.StoredFrequency(), QStringLiteral("Daily"));
    QCOMPARE(fx.log.urls.size(), 1);
  }

  void whatAPersonIsTold_data() {
    QTest::addColumn<bool>("userInitiated");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("messages");
    const int received = zelk_UpdateFetchResult::kReceived;
    const QByteArray same =
        R"({"VersionInfoVersion": 1, "LatestReleaseVersionInfo": {"Major": 2, "Minor": 0, "Bug": 0}})";
    QTest::newRow("up to date, asked") << true << received << 200 << same << QStringList{"Application is up to date."};
    QTest::newRow("up to date, scheduled") << false << received << 200 << same << QStringList{};
    QTest::newRow("no connection") << false << int(zelk_UpdateFetchResult::kConnectionFailed) << 0 << QByteArray()
                                   << QStringList{
                                          "Unable to connect and get update info. Please check our website "
                                          "for the latest version."};
    QTest::newRow("not found") << true << received << 404 << QByteArray()
                               << QStringList{
                                      "Failed to find requested app update info. Please check our website "
                                      "for the latest version."};
    QTest::newRow("too old") << true << received << 200 << QByteArray(R"({"VersionInfoVersion": 2})")
                             << QStringList{
                                    "Application is too old. Please check our website for the latest "
                                    "version as soon as possible."};
    QTest::newRow("garbage") << true << received << 200 << QByteArray("<html>")
                             << QStringList{
                                    "Unexpected update info contents. Please check our website for the "
                                    "latest version."};
    QTest::newRow("too large") << true << int(zelk_UpdateFetchResult::kTooLarge) << 200 << QByteArray()
                               << QStringList{
                                      "Unexpected update info contents. Please check our website for the "
                                      "latest version."};
    QTest::newRow("missing") << true << received << 200 << QByteArray(R"({"VersionInfoVersion": 1})")
                             << QStringList{
                                    "Missing needed update info. Please check our website for the latest "
                                    "version."};
  }
  void whatAPersonIsTold() {
    QFETCH(bool, userInitiated);
    QFETCH(int, kind);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, messages);
    Fixture fx(QStringLiteral("Never"));
    QVERIFY(fx.Start());
    fx.app->CheckForAppUpdates(userInitiated);
    zelk_UpdateFetchResult fetched = Received(status, body);
    fetched.kind = zelk_UpdateFetchResult::eKind(kind);
    fx.Deliver(fetched);
    QCOMPARE(fx.rec.messages, messages);
    QVERIFY(!fx.app->AvailableAppUpdateWindow());
    QTRY_VERIFY(!fx.app->CheckingForUpdatesWindow());
    const auto recorded = zelk_LastCheckForAppUpdateInfo::Load(fx.StatusPath());
    QVERIFY(recorded);
    const bool success = messages.isEmpty() || messages.front() == QStringLiteral("Application is up to date.");
    QCOMPARE(recorded->ConsecutiveAppUpdateCheckFailures, success ? 0 : 1);
  }

  void aBusyCheckIsBroughtForwardAndClosingItAsks() {
    Fixture fx(QStringLiteral("Never"));
    QVERIFY(fx.Start());
    fx.app->CheckForAppUpdates(true);
    win_CheckingForUpdates* first = fx.app->CheckingForUpdatesWindow();
    QVERIFY(first);
    fx.app->CheckForAppUpdates(true);
    QCOMPARE(fx.app->CheckingForUpdatesWindow(), first);
    QCOMPARE(fx.log.urls.size(), 1);

    fx.rec.answers = {zelk_Dialog::kCancelButton};  // keep checking
    first->close();
    QCOMPARE(fx.rec.dialogs, QStringList{"Are you sure you want to cancel the check for updates?"});
    QCOMPARE(fx.rec.explanations,
             QStringList{"It is highly recommended that you use the latest version of the application."});
    QVERIFY(first->isVisible() && first->IsBusy());

    fx.rec.answers = {zelk_Dialog::kActionButton};  // cancel the check
    first->close();
    QTRY_VERIFY(!fx.app->CheckingForUpdatesWindow());
    QCOMPARE(fx.log.aborts, 1);
    QVERIFY(!fx.log.pending);
    QVERIFY(fx.rec.messages.isEmpty());
    QCOMPARE(zelk_LastCheckForAppUpdateInfo::Load(fx.StatusPath())->LastAppUpdateCheckAttempt, 0);
  }

  void theDownloadButtonOffersOnlyHttps_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("message");  // empty: the address went to the browser
    QTest::newRow("https") << "https://example.org/get" << QString();
    QTest::newRow("missing") << QString() << "Missing download URL.";
    QTest::newRow("http") << "http://example.org/get"
                          << "Bad download URL.";
    QTest::newRow("script") << "javascript:alert(1)"
                            << "Bad download URL.";
    QTest::newRow("file") << "file:///usr/bin/xterm"
                          << "Bad download URL.";
  }
  void theDownloadButtonOffersOnlyHttps() {
    QFETCH(QString, address);
    QFETCH(QString, message);
    ShellRecorder rec;
    zelk_AppUpdateCheck::Result result;
    result.outcome = zelk_AppUpdateCheck::eOutcome::kUpdateAvailable;
    result.newest = zelk_AppVersionInfo(2, 1, 0);
    result.downloadURL = address;
    auto* window = new win_AvailableAppUpdateDetails(QStringLiteral("Quorvel"), QPixmap(), result);
    QPointer<win_AvailableAppUpdateDetails> guard(window);
    window->show();
    QVERIFY(!window->ShowsCriticalSign());
    window->b_Download->click();
    if (message.isEmpty()) {
      QCOMPARE(rec.urls, QList<QUrl>{QUrl(address)});
      QVERIFY(window->WentToDownload());
      QTRY_VERIFY(!guard);
    } else {
      QCOMPARE(rec.messages, QStringList{message});
      QVERIFY(rec.urls.isEmpty());
      QVERIFY(guard && guard->isVisible());
      delete window;
    }
  }

  void otherAddressesAreOfferedOnlyOverHttps() {
    ShellRecorder rec;
    zelk_AppUpdateCheck::Result result;
    result.outcome = zelk_AppUpdateCheck::eOutcome::kUpdateAvailable;
    result.newest = zelk_AppVersionInfo(2, 1, 0);
    result.releaseNotesURL = QStringLiteral("https://example.org/notes");
    result.productURL = QStringLiteral("http://example.org/");
    win_AvailableAppUpdateDetails window(QStringLiteral("Quorvel"), QPixmap(), result);
    QVERIFY(!window.b_ReleaseNotes->isHidden());
    QVERIFY(window.b_ProductPage->isHidden());
    window.b_ReleaseNotes->click();
    window.b_ProductPage_Action();
    QCOMPARE(rec.urls, QList<QUrl>{QUrl(QStringLiteral("https://example.org/notes"))});
  }

  void skippingTheUpdateAsks() {
    ShellRecorder rec;
    zelk_AppUpdateCheck::Result result;
    result.outcome = zelk_AppUpdateCheck::eOutcome::kUpdateAvailable;
    result.newest = zelk_AppVersionInfo(2, 1, 0);
    auto* window = new win_AvailableAppUpdateDetails(QStringLiteral("Quorvel"), QPixmap(), result);
    QPointer<win_AvailableAppUpdateDetails> guard(window);
    window->show();
    rec.answers = {zelk_Dialog::kCancelButton};
    window->b_Skip->click();
    QCOMPARE(rec.dialogs, QStringList{"Are you sure you want to skip updating?"});
    QCOMPARE(rec.explanations,
             QStringList{"It is highly recommended that you use the latest version of the application."});
    QVERIFY(guard && guard->isVisible());
    rec.answers = {zelk_Dialog::kActionButton};
    window->close();
    QTRY_VERIFY(!guard);
    QVERIFY(rec.urls.isEmpty());
  }

  void theNetworkRequestIsGuarded() {
    const QNetworkRequest request = zelk_NetworkUpdateFetcher::MakeRequest(QUrl(kAddress));
    QCOMPARE(request.attribute(QNetworkRequest::RedirectPolicyAttribute).toInt(),
             int(QNetworkRequest::NoLessSafeRedirectPolicy));
    QCOMPARE(request.transferTimeout(), 30000);
    QCOMPARE(request.maximumRedirectsAllowed(), zelk_NetworkUpdateFetcher::kMaxRedirects);
    // The fetcher itself refuses anything but https, before any request.
    const int before = zelk_NetworkUpdateFetcher::NetworkObjectsCreated();
    zelk_NetworkUpdateFetcher fetcher;
    QCOMPARE(zelk_NetworkUpdateFetcher::NetworkObjectsCreated(), before + 1);
    bool called = false;
    QVERIFY(!fetcher.Fetch(QUrl(QStringLiteral("http://updates.example.org/q.json")),
                           [&called](const zelk_UpdateFetchResult&) { called = true; }));
    QVERIFY(!fetcher.Fetch(QUrl(QStringLiteral("file:///etc/hostname")), {}));
    QVERIFY(!called);
  }
};

QVL_TEST_CLASS(tst_UpdateCheckWindows)
#include "tst_UpdateCheckWindows.moc"
