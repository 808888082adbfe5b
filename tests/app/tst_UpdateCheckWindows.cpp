// The update check in the application: off without an address (nothing of
// it is made), and with one the schedule, the question for the frequency,
// the checking window and the available-update window, over a fetcher that
// answers what the test says. The real HTTPS fetcher is tried only against a
// server inside the test on the loopback address; nothing leaves the machine.

#include "App.h"
#include "AppTestUtil.h"
#include "FakeUpdateFetcher.h"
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
#include <QProcess>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

namespace {

// Runs the update check from the application's start through to its windows, with UpdateApp
// supplying the address, the version and a fetcher that the test answers by hand. A Fixture stores
// the frequency on disk first. Its Start() then sets up the check, which may fetch at once, and
// Deliver() hands the waiting fetch its result. What a person would see is read from
// ShellRecorder, and what is remembered from the status and preference files. The last tests use
// zelk_NetworkUpdateFetcher itself, with LoopbackServer where a server has to answer.
const QString kAddress = QStringLiteral("https://updates.example.org/quorvel.json");
const QString kIdentifier = QStringLiteral("org.quorvel.UpdateTest");
const QString kFrequencyKey = QStringLiteral("CheckForAppUpdatesFrequency");

using UpdateFixture::Received;

// Describes release 2.1.0, newer than the 2.0.0 that UpdateApp runs as. The extra text lands
// inside the outer object, before its closing brace, so it has to begin with a comma.
QByteArray VersionData(const QByteArray& more = {}) {
  return R"({"VersionInfoVersion": 1, "LatestReleaseVersionInfo": {"Major": 2, "Minor": 1, "Bug": 0})" + more + "}";
}

// A bare application with an update address and a fake fetcher.
class UpdateApp final : public zelk_Application {
 public:
  UpdateApp(QString address, FakeFetcher::Log& log, zelk_Preferences::Folders folders)
      : m_address(std::move(address)), m_log(log), m_folders(std::move(folders)) {}
  // Open to the tests, so that one can turn the application into another version. That has to
  // happen before Start(), as a check may begin there.
  zelk_AppVersionInfo version{2, 0, 0};

 protected:
  QString ProvideAppDisplayName() override { return QStringLiteral("Quorvel"); }
  QString ProvideAppIdentifier() override { return kIdentifier; }
  int ProvideMultipleInstanceAction() override { return kAllowInstances; }
  QString ProvideCompanyName() override { return QStringLiteral("Maker"); }
  // The address decides whether there is a check at all: with an empty or unfit one, the
  // application has no timer, no checker and no menu item.
  QString ProvideCheckForUpdatesURL() override { return m_address; }
  // The file name, identifier and folders are the ones Fixture uses, so the application reads what
  // the fixture stored and the fixture reads what the application saved.
  std::unique_ptr<zelk_Preferences> InitializePrefs() override {
    return std::make_unique<zelk_Preferences>(QStringLiteral("t.prefs.plist"), kIdentifier, m_folders);
  }
  // The fetchers write to the test's log, so requests and aborts can still be read when a fetcher
  // is gone.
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
  // Members are destroyed in reverse order, so app goes first, while the log it refers to, the
  // recorder and the folders still exist. Keep app last.
  PrefsFolders f;
  FakeFetcher::Log log;
  ShellRecorder rec;
  std::unique_ptr<UpdateApp> app;

  explicit Fixture(const QString& frequency, const QString& address = kAddress) {
    // An empty frequency writes nothing and leaves the preference unset, which is the case that
    // makes the application ask.
    if (!frequency.isEmpty()) {
      zelk_Preferences prefs(QStringLiteral("t.prefs.plist"), kIdentifier, f.folders);
      prefs.SetStringPref(kFrequencyKey, frequency);
      // Must reach the disk here, since the application reads it through a preferences object of
      // its own.
      prefs.Save();
    }
    app = std::make_unique<UpdateApp>(address, log, f.folders);
  }
  QString StatusPath() const {
    return f.folders.userData + QLatin1Char('/') + kIdentifier + QStringLiteral("/CheckForAppUpdatesStatus.txt");
  }
  // A check that is due has already begun when this returns, so a responder or another version has
  // to be set before the call.
  bool Start() {
    if (!app->Start()) return false;
    app->FinalSetup();
    return true;
  }
  void Deliver(const zelk_UpdateFetchResult& result) { UpdateFixture::Deliver(log, result); }
  // Opens the preferences anew, so it tells what was saved and not what the application holds in
  // memory.
  QString StoredFrequency() const {
    return zelk_Preferences(QStringLiteral("t.prefs.plist"), kIdentifier, f.folders).GetStringPref(kFrequencyKey);
  }
};

// What a check that found release 2.1.0 hands its window, without links.
zelk_AppUpdateCheck::Result NewerRelease() {
  zelk_AppUpdateCheck::Result result;
  result.outcome = zelk_AppUpdateCheck::eOutcome::kUpdateAvailable;
  result.newest = zelk_AppVersionInfo(2, 1, 0);
  return result;
}

// The length is taken from the body, so an oversized body is announced before it arrives. The
// chunked answer in theRealFetcherOverTrustedTls_data covers the case without a length.
QByteArray Response(int status, const QByteArray& body) {
  return "HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: application/json\r\nConnection: close\r\n" +
         "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// An HTTPS server on the loopback address with a certificate made for the
// test; every request gets answer's bytes. skip says why it cannot run.
struct LoopbackServer {
  QTemporaryDir dir;
  QSslServer server;
  QSslCertificate certificate;
  // Gets the raw request and returns the raw answer, status line included. Left empty, the server
  // sends nothing and hangs up.
  std::function<QByteArray(const QByteArray&)> answer;
  // Counts requests whose headers came in whole. A connection that breaks off in the TLS handshake
  // is not counted, and that is how a test sees that nothing was asked.
  int requests = 0;
  QString skip;

  LoopbackServer() {
    // A constructor that stops early leaves its reason in skip, so a test has to look there before
    // it uses the server.
    if (!QSslSocket::supportsSsl()) {
      skip = QStringLiteral("this Qt has no TLS backend");
      return;
    }
    const QString keyPath = dir.filePath(QStringLiteral("key.pem"));
    const QString certPath = dir.filePath(QStringLiteral("cert.pem"));
    QProcess openssl;
    // The certificate signs itself and names the loopback address as its alternative name. Nobody
    // trusts it as it stands, yet once it is trusted the host check passes too.
    openssl.start(QStringLiteral("openssl"),
                  {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", keyPath, "-out", certPath, "-days", "1",
                   "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
    QFile keyFile(keyPath), certFile(certPath);
    // The order matters: the files are opened only after the tool has ended with code 0. If the
    // tool is not installed, waitForFinished returns false and the server is skipped as well.
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0 || !keyFile.open(QIODevice::ReadOnly) ||
        !certFile.open(QIODevice::ReadOnly)) {
      skip = QStringLiteral("openssl cannot make a certificate here");
      return;
    }
    certificate = QSslCertificate(certFile.readAll());
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setLocalCertificate(certificate);
    // The algorithm has to agree with the rsa:2048 in the command above, or the key cannot be
    // read.
    config.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Rsa));
    server.setSslConfiguration(config);
    QObject::connect(&server, &QTcpServer::pendingConnectionAvailable, &server, [this] {
      // One signal may stand for several waiting connections, so the queue is emptied each time.
      while (QTcpSocket* socket = server.nextPendingConnection()) {
        // A request may arrive in pieces. Each connection gets a buffer of its own, kept alive by
        // the handler's copy of the pointer.
        auto request = std::make_shared<QByteArray>();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
          *request += socket->readAll();
          // Waits for the blank line that ends the headers. That is enough for requests without a
          // body.
          if (!request->contains("\r\n\r\n")) return;
          ++requests;
          socket->write(answer ? answer(*request) : QByteArray());
          // Closes only after the written bytes have gone out, so the answer is not cut short.
          socket->disconnectFromHost();
        });
      }
    });
    // With no port given the system picks a free one, which Url() reads back. Url() therefore
    // makes sense only once the server listens.
    if (!server.listen(QHostAddress::LocalHost)) skip = QStringLiteral("cannot listen on the loopback address");
  }
  QUrl Url(const QString& path) const {
    return QUrl(QStringLiteral("https://127.0.0.1:%1%2").arg(server.serverPort()).arg(path));
  }
};

}  // namespace

class tst_UpdateCheckWindows : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Points the standard paths at separate test folders before the next test builds an App and
  // looks for its status file there.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void theProductsCheckIsInert() {
    QTemporaryDir dir;
    ShellRecorder rec;
    // Read before the App exists and again after it is gone, so a network object made at any point
    // of its life would show.
    const int networkObjects = zelk_NetworkUpdateFetcher::NetworkObjectsCreated();
    const QString statusFolder =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/org.quorvel.Quorvel");
    // A status file left by an earlier run would fail the last check below.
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
      // Shows that the menus really were added, so the missing update item below was left out and
      // is not just part of an empty bar.
      QVERIFY(bar.findChild<QMenu*>(QStringLiteral("HelpMenu")));
      QVERIFY(!bar.findChild<QAction*>(QStringLiteral("AppleCheckForUpdates")));
      // Asked for anyway (a stray menu command), it makes nothing either.
      app.DispatchMenuItem(QStringLiteral("AppleCheckForUpdates"), nullptr);
      // The menu command and the scheduled routine are both tried without a checker. Between them
      // they give a single message and open no window.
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
    // A capital letter in the path is enough to turn the address down.
    QTest::newRow("upper case") << "https://updates.example.org/Quorvel.json";
    // The third slash leaves the host empty, although the scheme is right.
    QTest::newRow("no host") << "https:///quorvel.json";
  }
  void addressesThatKeepTheCheckOff() {
    QFETCH(QString, address);
    // Daily with no check on record would be due at once, so it is the address, not the schedule,
    // that keeps the count of fetchers at 0.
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
    // In milliseconds, so 8 hours: shorter than the shortest frequency, a day. A tick only asks
    // whether a check is due.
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
    // The running version is 2.0.0 and a critical release 2.0.1 lies above it, so the sign shows
    // although the version on offer is 2.1.0.
    QVERIFY(details->ShowsCriticalSign());
    QVERIFY(fx.rec.messages.isEmpty());
    // The check has to be on record, as the next tick judges by it whether another is due.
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
    // Sends the timer's signal by hand, as a real tick is hours away. It sets off whatever the
    // application connected to it.
    QVERIFY(QMetaObject::invokeMethod(fx.app->CheckForAppUpdatesNeededTimer(), "timeout"));  // a tick
    QCOMPARE(fx.log.made, 0);
    QVERIFY(!fx.app->CheckingForUpdatesWindow());
    // The status file exists from the start, with no check in it, so "Never" has to win over
    // "never checked".
    QVERIFY(zelk_LastCheckForAppUpdateInfo::Load(fx.StatusPath())->HasNeverChecked());
    // The person may still ask.
    fx.app->DispatchMenuItem(QStringLiteral("AppleCheckForUpdates"), nullptr);
    // The frequency holds back scheduled checks only. One chosen in the menu goes ahead.
    QCOMPARE(fx.log.urls.size(), 1);
  }

  void anUnsetFrequencyIsAskedFor() {
    // Braces are needed: with parentheses the line would declare a function instead of an object.
    Fixture fx{QString()};
    QStringList seen;
    // Set before Start(), because the question comes up during it, and cleared right after, as the
    // responder holds a reference to a local.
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
    // 2.1.0 beta 1, set before Start() so that the question and the schedule see a pre-release.
    fx.app->version = zelk_AppVersionInfo(2, 1, 0, zelk_AppVersionInfo::kBeta, 1);
    bool fixed = false;
    zelk_DialogResponder<win_AskCheckForAppUpates>::Set([&fixed](win_AskCheckForAppUpates& w) {
      // isHidden() tells whether the label itself was hidden. isVisible() would also be false if
      // the dialog were not on show yet.
      fixed = !w.Container->pop_When->isEnabled() && !w.Container->l_Prerelease->isHidden() &&
              w.Container->Frequency() == QStringLiteral("Daily");
      // A disabled list can still be changed by code, so greying it out is not enough: the stored
      // answer has to stay "Daily" all the same.
      w.Container->pop_When->setCurrentIndex(3);  // tries "Never" anyway
      return true;
    });
    QVERIFY(fx.Start());
    zelk_DialogResponder<win_AskCheckForAppUpates>::Set({});
    QVERIFY(fixed);
    // The stored "Never" is replaced, and as no check is on record the daily one is due at once,
    // hence the single request.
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
    // The same answer as in the row before, with another asker: only a person who asked hears that
    // nothing is new.
    QTest::newRow("up to date, scheduled") << false << received << 200 << same << QStringList{};
    // A failed connection is reported even when nobody asked for the check.
    QTest::newRow("no connection") << false << int(zelk_UpdateFetchResult::kConnectionFailed) << 0 << QByteArray()
                                   << QStringList{
                                          "Unable to connect and get update info. Please check our website "
                                          "for the latest version."};
    QTest::newRow("not found") << true << received << 404 << QByteArray()
                               << QStringList{
                                      "Failed to find requested app update info. Please check our website "
                                      "for the latest version."};
    // Data in format 2, where the other rows use 1, means that the application is too old to read
    // it. This is decided before the lack of a release entry matters.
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
    // Here the format is known but the release is absent, so the message differs from the one for
    // data that cannot be read.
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
    // "Never" keeps the schedule quiet, so the fetch that Deliver() answers is the one started
    // just below.
    Fixture fx(QStringLiteral("Never"));
    QVERIFY(fx.Start());
    fx.app->CheckForAppUpdates(userInitiated);
    zelk_UpdateFetchResult fetched = Received(status, body);
    // Set after the result is built, so that one form of row serves received answers and failures
    // alike.
    fetched.kind = zelk_UpdateFetchResult::eKind(kind);
    fx.Deliver(fetched);
    QCOMPARE(fx.rec.messages, messages);
    QVERIFY(!fx.app->AvailableAppUpdateWindow());
    QTRY_VERIFY(!fx.app->CheckingForUpdatesWindow());
    const auto recorded = zelk_LastCheckForAppUpdateInfo::Load(fx.StatusPath());
    QVERIFY(recorded);
    // Silence and "up to date" both count as success and leave the failure count at 0. With any
    // other message this first check has failed once.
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

    // The buttons answer the question about cancelling: kCancelButton keeps the check going and
    // the window open, kActionButton gives the check up.
    fx.rec.answers = {zelk_Dialog::kCancelButton};  // keep checking
    first->close();
    QCOMPARE(fx.rec.dialogs, QStringList{"Are you sure you want to cancel the check for updates?"});
    QCOMPARE(fx.rec.explanations,
             QStringList{"It is highly recommended that you use the latest version of the application."});
    QVERIFY(first->isVisible() && first->IsBusy());

    fx.rec.answers = {zelk_Dialog::kActionButton};  // cancel the check
    first->close();
    QTRY_VERIFY(!fx.app->CheckingForUpdatesWindow());
    // A cancelled check leaves no trace: the fetch is aborted, no message appears, and the time of
    // the last attempt stays 0, so it does not count as an attempt.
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
    zelk_AppUpdateCheck::Result result = NewerRelease();
    result.downloadURL = address;
    // Made with new because the window deletes itself once it has gone to the download, which an
    // object on the stack must not do.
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
      // A refused address leaves the window open, so here the test has to delete it.
      delete window;
    }
  }

  void otherAddressesAreOfferedOnlyOverHttps() {
    ShellRecorder rec;
    zelk_AppUpdateCheck::Result result = NewerRelease();
    result.releaseNotesURL = QStringLiteral("https://example.org/notes");
    result.productURL = QStringLiteral("http://example.org/");
    win_AvailableAppUpdateDetails window(QStringLiteral("Quorvel"), QPixmap(), result);
    QVERIFY(!window.b_ReleaseNotes->isHidden());
    QVERIFY(window.b_ProductPage->isHidden());
    window.b_ReleaseNotes->click();
    // Calls the handler past the hidden button. It must refuse the http address by itself, so the
    // release notes stay the only address opened.
    window.b_ProductPage_Action();
    QCOMPARE(rec.urls, QList<QUrl>{QUrl(QStringLiteral("https://example.org/notes"))});
  }

  void skippingTheUpdateAsks() {
    ShellRecorder rec;
    zelk_AppUpdateCheck::Result result = NewerRelease();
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
    // Closing the window stands for skipping as well, so an answer is ready for it. This time it
    // is "yes" and the window goes.
    window->close();
    QTRY_VERIFY(!guard);
    QVERIFY(rec.urls.isEmpty());
  }

  void theNetworkRequestIsGuarded() {
    const QNetworkRequest request = zelk_NetworkUpdateFetcher::MakeRequest(QUrl(kAddress));
    // This policy follows redirects but refuses a step from https down to http. The redirect row
    // of the TLS test shows it at work.
    QCOMPARE(request.attribute(QNetworkRequest::RedirectPolicyAttribute).toInt(),
             int(QNetworkRequest::NoLessSafeRedirectPolicy));
    QCOMPARE(request.transferTimeout(), 30000);
    QCOMPARE(request.maximumRedirectsAllowed(), zelk_NetworkUpdateFetcher::kMaxRedirects);
    // The fetcher itself refuses anything but https, before any request.
    const int before = zelk_NetworkUpdateFetcher::NetworkObjectsCreated();
    zelk_NetworkUpdateFetcher fetcher;
    // Making a fetcher already raises the count, which is what gives the unchanged count in
    // theProductsCheckIsInert its meaning.
    QCOMPARE(zelk_NetworkUpdateFetcher::NetworkObjectsCreated(), before + 1);
    bool called = false;
    // A refused address is reported by the return value alone. The callback is not run, so a
    // caller that only waited for it would wait forever.
    QVERIFY(!fetcher.Fetch(QUrl(QStringLiteral("http://updates.example.org/q.json")),
                           [&called](const zelk_UpdateFetchResult&) { called = true; }));
    QVERIFY(!fetcher.Fetch(QUrl(QStringLiteral("file:///etc/hostname")), {}));
    QVERIFY(!called);
  }

  // A server on this machine's loopback with a certificate nobody trusts,
  // which would answer good version data to anyone who went on regardless:
  // the real fetcher must refuse it.
  void aCertificateNobodyTrustsFailsTheFetch() {
    LoopbackServer server;
    if (!server.skip.isEmpty()) QSKIP(qPrintable(server.skip));
    const QByteArray body = VersionData();
    server.answer = [&](const QByteArray&) { return Response(200, body); };
    zelk_NetworkUpdateFetcher fetcher;
    std::optional<zelk_UpdateFetchResult> got;
    QVERIFY(fetcher.Fetch(server.Url("/quorvel.json"), [&got](const zelk_UpdateFetchResult& r) { got = r; }));
    QVERIFY(!got);  // never from inside Fetch
    QTRY_VERIFY_WITH_TIMEOUT(got.has_value(), 20000);
    QCOMPARE(int(got->kind), int(zelk_UpdateFetchResult::kConnectionFailed));
    // The connection ended in the handshake, before the client had sent a request, so the good
    // data was never on offer.
    QCOMPARE(server.requests, 0);
  }

  // The same server, its certificate trusted the way a system's would be:
  // answers, error statuses, oversized bodies and redirects.
  void theRealFetcherOverTrustedTls_data() {
    QTest::addColumn<QByteArray>("response");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("bodySize");  // of the reported body
    const QByteArray data = VersionData();
    QTest::newRow("version data") << Response(200, data) << int(zelk_UpdateFetchResult::kReceived) << 200
                                  << int(data.size());
    // The server sends four bytes of body, but for this error status only the status is passed on
    // and the body is empty.
    QTest::newRow("not found") << Response(404, "gone") << int(zelk_UpdateFetchResult::kReceived) << 404 << 0;
    // The cap is 64 * 1024 = 65536 bytes, and this body is one byte over. The next row sits
    // exactly on the cap and passes.
    QTest::newRow("declared too large") << Response(200, QByteArray(64 * 1024 + 1, 'x'))
                                        << int(zelk_UpdateFetchResult::kTooLarge) << 0 << 0;
    QTest::newRow("at the cap") << Response(200, QByteArray(64 * 1024, 'x')) << int(zelk_UpdateFetchResult::kReceived)
                                << 200 << 64 * 1024;
    // Without a Content-Length the size shows only while reading. Chunk sizes are hexadecimal: 20
    // chunks of 0x1000 = 4096 bytes make 81920, over the cap of 65536, so the fetcher has to count
    // as it reads.
    QByteArray chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
    for (int i = 0; i < 20; ++i) chunked += "1000\r\n" + QByteArray(0x1000, 'y') + "\r\n";
    chunked += "0\r\n\r\n";
    QTest::newRow("undeclared too large") << chunked << int(zelk_UpdateFetchResult::kTooLarge) << 0 << 0;
    QTest::newRow("redirect to http")
        << QByteArray(
               "HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1:9/q.json\r\nContent-Length: 0\r\n"
               "Connection: close\r\n\r\n")
        << int(zelk_UpdateFetchResult::kConnectionFailed) << 0 << 0;
  }
  void theRealFetcherOverTrustedTls() {
    QFETCH(QByteArray, response);
    QFETCH(int, kind);
    QFETCH(int, status);
    QFETCH(int, bodySize);
    LoopbackServer server;
    if (!server.skip.isEmpty()) QSKIP(qPrintable(server.skip));
    server.answer = [&](const QByteArray&) { return response; };
    // The default configuration belongs to the whole process, so it is saved here and put back
    // before the first check. A failed check returns at once and would leave the certificate
    // trusted for later tests.
    const QSslConfiguration saved = QSslConfiguration::defaultConfiguration();
    QSslConfiguration trusting = saved;
    trusting.addCaCertificate(server.certificate);
    // Has to come before the fetch, since new requests take their TLS settings from the default.
    QSslConfiguration::setDefaultConfiguration(trusting);
    zelk_NetworkUpdateFetcher fetcher;
    std::optional<zelk_UpdateFetchResult> got;
    const bool started =
        fetcher.Fetch(server.Url("/quorvel.json"), [&got](const zelk_UpdateFetchResult& r) { got = r; });
    // Waits without returning on a timeout, as QTRY_VERIFY would, so the line that restores the
    // configuration is reached either way.
    const bool arrived = QTest::qWaitFor([&] { return got.has_value(); }, 20000);
    QSslConfiguration::setDefaultConfiguration(saved);
    QVERIFY(started && arrived);
    // One request in each row, the redirect included: the fetcher neither tries again nor comes
    // back to this server.
    QCOMPARE(server.requests, 1);
    QCOMPARE(int(got->kind), kind);
    QCOMPARE(got->httpStatus, status);
    QCOMPARE(int(got->body.size()), bodySize);
  }
};

QVL_TEST_CLASS(tst_UpdateCheckWindows)
#include "tst_UpdateCheckWindows.moc"
