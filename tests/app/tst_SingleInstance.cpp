// One running copy per user: the message format, a second real process
// handing its file over, garbage on the socket, and recovery after the first
// copy was killed.

#include "TestRunner.h"
#include "zelk_SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Checks how copies of the program find each other through one identifier and one runtime folder.
// The copy that takes the lock listens on a local socket; a later copy fails to take it, sends a
// path or a request to come forward, and the first emits messageReceived. The parser is tested
// alone from a table, the rest with real processes and with instances inside the test. A fresh
// temporary folder for each test keeps its copies apart from other tests and from a copy the user
// has running.
const QString kIdentifier = QStringLiteral("org.quorvel.Quorvel");

// The program as a separate process, with its own private folders.
std::unique_ptr<QProcess> StartProgram(const QString& home, const QString& runtime, const QStringList& arguments) {
  auto process = std::make_unique<QProcess>();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("HOME"), home);
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
  env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
  // This must be the folder given to the zelk_SingleInstance in the test, or the two would not
  // meet.
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
  process->setProcessEnvironment(env);
  process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  // start() does not wait, so a program that fails to launch shows up later as a timeout. A
  // QProcess kills a child that is still running when it is destroyed, so a failed test leaves
  // none behind.
  process->start(QStringLiteral(QVL_APP_PATH), arguments);
  return process;
}

// The folder must exist before its permissions can be set. Owner-only access is what a runtime
// directory is expected to have.
QString PrivateFolder(const QTemporaryDir& dir, const QString& name) {
  const QString path = dir.filePath(name);
  QDir().mkpath(path);
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return path;
}

// Takes the lock and listens, as the first copy does.
bool BecomeFirst(zelk_SingleInstance& instance) { return instance.TryAndGetMutex() && instance.Listen(); }

// waitForFinished answers false for a process that already ended.
bool Finished(QProcess& process) { return process.state() == QProcess::NotRunning || process.waitForFinished(60000); }

}  // namespace

class tst_SingleInstance : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // A valid message is a newline, an absolute path and a carriage return. A second newline in
  // place of the path asks the first copy to come to the front and parses to an empty path.
  void parseMessage_data() {
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("path");
    QTest::newRow("a path") << QByteArray("\n/home/ann/Plan.qvrl\r") << true << "/home/ann/Plan.qvrl";
    QTest::newRow("utf-8 path") << QByteArray("\n/home/łucja/Plan.qvrl\r") << true << "/home/łucja/Plan.qvrl";
    QTest::newRow("come to front") << QByteArray("\n\n\r") << true << "";
    QTest::newRow("no start") << QByteArray("/a.qvrl\r") << false << "";
    QTest::newRow("no end") << QByteArray("\n/a.qvrl") << false << "";
    QTest::newRow("relative") << QByteArray("\na.qvrl\r") << false << "";
    QTest::newRow("two lines") << QByteArray("\n/a\n/b\r") << false << "";
    // The length of 6 is given because QByteArray would otherwise stop at the zero byte and hold
    // just "\n/a".
    QTest::newRow("nul") << QByteArray("\n/a\0b\r", 6) << false << "";
    QTest::newRow("bad utf-8") << QByteArray("\n/\xff\xfe\r") << false << "";
    QTest::newRow("too long") << (QByteArray("\n/") + QByteArray(70000, 'a') + "\r") << false << "";
  }
  void parseMessage() {
    QFETCH(QByteArray, data);
    QFETCH(bool, valid);
    QFETCH(QString, path);
    const auto parsed = zelk_SingleInstance::ParseMessage(data);
    // An empty path is a valid result, so rejection shows as an empty optional and not as an empty
    // string.
    QCOMPARE(parsed.has_value(), valid);
    if (valid) QCOMPARE(*parsed, path);
  }

  void aSecondProcessHandsItsFilesToTheFirst() {
    QTemporaryDir dir;
    const QString runtime = PrivateFolder(dir, QStringLiteral("runtime"));
    zelk_SingleInstance first(kIdentifier, runtime);
    QVERIFY(BecomeFirst(first));
    QSignalSpy received(&first, &zelk_SingleInstance::messageReceived);

    const QString document = dir.filePath(QStringLiteral("Plan.qvrl"));
    auto second = StartProgram(dir.path(), runtime, {document});
    // The message is awaited before the process, because waitForFinished() blocks without running
    // this thread's event loop. The long timeout allows for a slow program start.
    QTRY_COMPARE_WITH_TIMEOUT(received.count(), 1, 60000);
    QCOMPARE(received.at(0).at(0).toString(), document);
    QVERIFY(Finished(*second));
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);

    // Without a document the later copy asks the first to come forward.
    auto third = StartProgram(dir.path(), runtime, {});
    QTRY_COMPARE_WITH_TIMEOUT(received.count(), 2, 60000);
    QCOMPARE(received.at(1).at(0).toString(), QString());
    QVERIFY(Finished(*third));
    QCOMPARE(third->exitCode(), 0);
  }

  void garbageOnTheSocketIsDropped() {
    QTemporaryDir dir;
    const QString runtime = PrivateFolder(dir, QStringLiteral("runtime"));
    zelk_SingleInstance first(kIdentifier, runtime);
    QVERIFY(BecomeFirst(first));
    QSignalSpy received(&first, &zelk_SingleInstance::messageReceived);

    for (const QByteArray& junk : {QByteArray("hello there"), QByteArray("\nrelative.qvrl\r"), QByteArray(100000, 'x'),
                                   QByteArray("\n/never/ends")}) {
      // A new connection for each piece keeps one from completing the frame of another.
      QLocalSocket socket;
      socket.connectToServer(first.SocketPath());
      QVERIFY(socket.waitForConnected(5000));
      socket.write(junk);
      socket.waitForBytesWritten(5000);
      // Runs the event loop so that the first copy can read the bytes before abort() drops the
      // connection.
      QTest::qWait(50);
      socket.abort();
    }
    // Waiting for a count of 0 would succeed at once, so a fixed pause gives a wrongly accepted
    // message time to arrive.
    QTest::qWait(100);
    QCOMPARE(received.count(), 0);

    // The channel still serves a proper message afterwards.
    zelk_SingleInstance later(kIdentifier, runtime);
    // Failing to take the lock is what makes this instance a later copy, even inside the same
    // process.
    QVERIFY(!later.TryAndGetMutex());
    QVERIFY(later.SendPath(QStringLiteral("/tmp/Plan.qvrl")));
    QTRY_COMPARE(received.count(), 1);
    QCOMPARE(received.at(0).at(0).toString(), QStringLiteral("/tmp/Plan.qvrl"));
  }

  void aKilledFirstCopyDoesNotBlockTheNext() {
    QTemporaryDir dir;
    const QString runtime = PrivateFolder(dir, QStringLiteral("runtime"));
    auto first = StartProgram(dir.path(), runtime, {});
    const QString socket = QDir(runtime).filePath(kIdentifier + QStringLiteral(".otherInstanceSocket"));
    // The socket file appears once the program listens, so the kill comes after the first copy has
    // fully started.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(socket), 60000);
    // kill() gives the program no chance to clean up, so its socket file can stay behind and the
    // next copy must cope with it.
    first->kill();
    QVERIFY(Finished(*first));

    zelk_SingleInstance next(kIdentifier, runtime);
    QVERIFY(BecomeFirst(next));
    QSignalSpy received(&next, &zelk_SingleInstance::messageReceived);
    // Sending a real message proves that the new socket works, beyond Listen() merely reporting
    // success.
    zelk_SingleInstance later(kIdentifier, runtime);
    QVERIFY(!later.TryAndGetMutex());
    QVERIFY(later.SendComeToFront());
    QTRY_COMPARE(received.count(), 1);
  }
};

QVL_TEST_CLASS(tst_SingleInstance)
#include "tst_SingleInstance.moc"
