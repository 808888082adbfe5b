// Continue on the credentials page: a password is stored only after it
// connected, and keychain troubles are reported without stopping the user.

#include "TestRunner.h"
#include "qvlPasswordStore.h"

#include <QTest>
#include <QTimer>

#include <optional>

namespace {

// A keychain in memory that answers from the event loop.
class MemoryStore final : public qvlPasswordStore {
 public:
  void Read(Done done) override {
    QTimer::singleShot(0, [this, done] { done(Answer{stored ? kOK : kNotFound, stored.value_or(QString())}); });
  }
  void Write(const QString& password, Done done) override {
    QTimer::singleShot(0, [this, password, done] {
      if (failWith == kOK) stored = password;
      done(Answer{failWith, {}});
    });
  }
  std::optional<QString> stored;
  eStatus failWith = kOK;
};

}  // namespace

class tst_Credentials : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void storedOnlyAfterTheConnectionWorked_data();
  void storedOnlyAfterTheConnectionWorked();
  void systemKeychainKeepsPasswordAsGiven();
  void keychainErrorsAsTheUserHearsThem_data();
  void keychainErrorsAsTheUserHearsThem();
};

void tst_Credentials::storedOnlyAfterTheConnectionWorked_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<bool>("save");
  QTest::addColumn<int>("keychain");
  QTest::addColumn<bool>("proceed");
  QTest::addColumn<QString>("stored");
  QTest::addColumn<QString>("message");
  QTest::newRow("mistyped: the good one stays") << "wrong" << true << int(qvlPasswordStore::kOK) << false << "good"
                                                << "Connection Failed.";
  QTest::newRow("new good password saved") << "new-good" << true << int(qvlPasswordStore::kOK) << true << "new-good"
                                           << "";
  QTest::newRow("not asked to save") << "new-good" << false << int(qvlPasswordStore::kOK) << true << "good"
                                     << "";
  QTest::newRow("no keychain") << "new-good" << true << int(qvlPasswordStore::kNoKeychain) << true << "good"
                               << "You don't have a keychain.";
  QTest::newRow("keychain error") << "new-good" << true << int(qvlPasswordStore::kError) << true << "good"
                                  << "Keychain error.";
}

void tst_Credentials::storedOnlyAfterTheConnectionWorked() {
  QFETCH(QString, typed);
  QFETCH(bool, save);
  QFETCH(int, keychain);
  QFETCH(bool, proceed);
  QFETCH(QString, stored);
  QFETCH(QString, message);
  MemoryStore store;
  store.stored = QStringLiteral("good");
  store.failWith = qvlPasswordStore::eStatus(keychain);
  // The server knows "good" and, once changed there, "new-good".
  const qvlCredentials::ConnectionTest test = [](const QString& password, std::function<void(bool)> done) {
    QTimer::singleShot(0, [password, done] { done(password == "good" || password == "new-good"); });
  };
  std::optional<qvlCredentials::Outcome> outcome;
  qvlCredentials::Continue(typed, save, typed != *store.stored, test, store,
                           [&](const qvlCredentials::Outcome& o) { outcome = o; });
  QTRY_VERIFY(outcome.has_value());
  QCOMPARE(outcome->proceed, proceed);
  QCOMPARE(store.stored.value_or(QString()), stored);
  QCOMPARE(outcome->messages.join('\n'), message);
  QCOMPARE(outcome->beep, keychain == qvlPasswordStore::kNoKeychain);
}

// The real keychain (a D-Bus session with an unlocked keyring), under a
// service of the tests' own: what is written comes back unchanged, blanks
// and separators included.
void tst_Credentials::systemKeychainKeepsPasswordAsGiven() {
  if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
    QSKIP("No D-Bus session: run under dbus-run-session with an unlocked gnome-keyring");
  const auto store = qvlPasswordStore::System(QStringLiteral("Quorvel Tests"));
  const QString password = QStringLiteral(" p;w}d{= ");
  std::optional<qvlPasswordStore::Answer> written, read;
  store->Write(password, [&](const qvlPasswordStore::Answer& a) { written = a; });
  QVERIFY(!written.has_value());  // answers come from the event loop
  QTRY_VERIFY_WITH_TIMEOUT(written.has_value(), 20000);
  if (written->status == qvlPasswordStore::kNoKeychain) QSKIP("The session has no keyring service");
  QCOMPARE(written->status, qvlPasswordStore::kOK);
  store->Read([&](const qvlPasswordStore::Answer& a) { read = a; });
  QTRY_VERIFY_WITH_TIMEOUT(read.has_value(), 20000);
  QCOMPARE(read->status, qvlPasswordStore::kOK);
  QCOMPARE(read->password, password);
}

// Where no keychain service runs, QtKeychain reports an ordinary error whose
// text comes from the message bus (texts as seen on this system); the user
// hears "You don't have a keychain." for those, "Keychain error." otherwise.
void tst_Credentials::keychainErrorsAsTheUserHearsThem_data() {
  QTest::addColumn<int>("error");
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("status");
  QTest::newRow("fine") << 0 << "" << int(qvlPasswordStore::kOK);
  QTest::newRow("nothing stored") << 1 << "Entry not found" << int(qvlPasswordStore::kNotFound);
  QTest::newRow("no backend") << 5 << "No keychain service available" << int(qvlPasswordStore::kNoKeychain);
  QTest::newRow("no session bus") << 7 << "Cannot autolaunch D-Bus without X11 $DISPLAY"
                                  << int(qvlPasswordStore::kNoKeychain);
  QTest::newRow("bus without a secrets service")
      << 7 << "The name org.freedesktop.secrets was not provided by any .service files"
      << int(qvlPasswordStore::kNoKeychain);
  QTest::newRow("refused by the user") << 3 << "Access denied" << int(qvlPasswordStore::kError);
  QTest::newRow("other failure") << 7 << "Unknown error" << int(qvlPasswordStore::kError);
}

void tst_Credentials::keychainErrorsAsTheUserHearsThem() {
  QFETCH(int, error);
  QFETCH(QString, text);
  QFETCH(int, status);
  QCOMPARE(int(qvlPasswordStore::StatusForError(error, text)), status);
}

QVL_TEST_CLASS(tst_Credentials)
#include "tst_Credentials.moc"
