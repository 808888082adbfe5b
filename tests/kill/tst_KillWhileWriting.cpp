// SIGKILL while a file is being written: an export file (class lists go
// through the same writer), a report file and the preferences. Whenever the
// writer dies, the file holds the old text or the new one, whole, never a
// part of either. The child writes the two texts in turn; it is killed at
// points spread over many writes.

#include "KillWriter.h"
#include "TestRunner.h"
#include "qvlExportFiles.h"
#include "zelk_Preferences.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

// The text the file holds now: the whole file, or the preference's value.
QString Held(const QString& mode, const QString& path) {
  if (mode == QLatin1String("preferences")) {
    zelk_Preferences::Folders folders;
    folders.userConfig = path;
    zelk_Preferences prefs(KillWriter::PrefFileName(), KillWriter::PrefSubFolder(), folders);
    return prefs.GetStringPref(KillWriter::PrefKey());
  }
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("<missing>");
  return QString::fromUtf8(f.readAll());
}

}  // namespace

class tst_KillWhileWriting : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void oldOrNewNeverAPart_data() {
    QTest::addColumn<QString>("mode");
    QTest::newRow("export file") << "export";
    QTest::newRow("report file") << "report";
    QTest::newRow("preferences") << "preferences";
  }
  void oldOrNewNeverAPart() {
    QFETCH(QString, mode);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = mode == QLatin1String("preferences") ? dir.path() : dir.filePath(QStringLiteral("out.txt"));
    const QString a = KillWriter::Content(0), b = KillWriter::Content(1);
    QRandomGenerator rng(20270104);
    int sawA = 0, sawB = 0;
    for (int round = 0; round < 12; ++round) {
      QProcess child;
      child.start(QStringLiteral(QVL_KILL_WRITER), {mode, path});
      QVERIFY(child.waitForStarted(10000));
      // Some whole writes first (the file then holds one text or the other),
      // then the kill somewhere inside the next, timed by the last one.
      QElapsedTimer clock;
      qint64 lastWrite = 0;
      int lines = 0;
      const int writes = 1 + int(rng.bounded(3u));
      clock.start();
      while (lines <= writes && child.waitForReadyRead(60000))
        while (child.canReadLine()) {
          child.readLine();
          if (lines++ >= 1)
            lastWrite = clock.restart();
          else
            clock.restart();
        }
      QVERIFY(lines > writes);
      QThread::msleep(quint64(rng.bounded(quint32(qMax<qint64>(1, lastWrite)))));
      child.kill();  // SIGKILL
      QVERIFY(child.waitForFinished(10000));
      QCOMPARE(child.exitStatus(), QProcess::CrashExit);
      const QString held = Held(mode, path);
      QVERIFY2(
          held == a || held == b,
          qPrintable(
              QStringLiteral("round %1: %2 characters, starting %3").arg(round).arg(held.size()).arg(held.left(1))));
      (held == a ? sawA : sawB)++;
    }
    // The kills landed at different points: both texts were seen.
    QVERIFY2(sawA > 0 && sawB > 0, qPrintable(QStringLiteral("A %1 times, B %2 times").arg(sawA).arg(sawB)));
  }
};

QVL_TEST_CLASS(tst_KillWhileWriting)
#include "tst_KillWhileWriting.moc"
