// The recent documents list and its storage file.

#include "TestRunner.h"
#include "zelk_RecentItems.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Creates the file or replaces its content, but does not make missing folders. It is true only
// when every byte was accepted.
bool Touch(const QString& path, const QByteArray& bytes = "x") {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}
// A file that cannot be opened and an empty file both give an empty array.
QByteArray Read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

class tst_RecentItems : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void elevenDocumentsLeaveTheTenMostRecent() {
    QTemporaryDir dir;
    // Nothing here makes the "support" folder, so the list has to create it when it saves.
    const QString storage = dir.filePath(QStringLiteral("support/org.quorvel.Quorvel-RecentItems.txt"));
    zelk_RecentItems recent(storage);
    for (int i = 1; i <= 11; ++i) {
      const QString doc = dir.filePath(QStringLiteral("doc%1.qvrl").arg(i));
      QVERIFY(Touch(doc));
      recent.Add(doc);
    }
    // The loop leaves doc11 down to doc2, with doc1 dropped as the oldest. Adding doc5 again gives
    // 5, 11, 10, 9, 8, 7, 6, 4, 3, 2.
    recent.Add(dir.filePath(QStringLiteral("doc5.qvrl")));  // again: moves to the top, no duplicate
    QCOMPARE(recent.Entries().size(), size_t(10));
    QCOMPARE(recent.Entries()[0].name, QStringLiteral("doc5.qvrl"));
    QCOMPARE(recent.Entries()[1].name, QStringLiteral("doc11.qvrl"));
    QCOMPARE(recent.Entries()[9].name, QStringLiteral("doc2.qvrl"));

    const QByteArray text = Read(storage);
    QVERIFY(text.startsWith("RecentFiles\n"));
    // One header line and ten entries make eleven line ends.
    QCOMPARE(text.count('\n'), 11);
    // Names are stored as upper case hex of their UTF-8 bytes, so doc5.qvrl becomes
    // 646F63352E7176726C. A tab or line break in a name cannot upset the layout of the file.
    QVERIFY(text.contains(QStringLiteral("doc5.qvrl").toUtf8().toHex().toUpper() + '\t'));

    zelk_RecentItems reread(storage);
    QVERIFY(reread.Load());
    QCOMPARE(reread.Entries().size(), size_t(10));
    QCOMPARE(reread.Entries()[0].path, dir.filePath(QStringLiteral("doc5.qvrl")));
  }

  void aRenamedFileIsStillTheSameEntry() {
    QTemporaryDir dir;
    zelk_RecentItems recent(dir.filePath(QStringLiteral("recent.txt")));
    const QString before = dir.filePath(QStringLiteral("Plan.qvrl"));
    QVERIFY(Touch(before));
    recent.Add(before);
    const QString after = dir.filePath(QStringLiteral("Plan 2027.qvrl"));
    QVERIFY(QFile::rename(before, after));
    QCOMPARE(zelk_RecentItems::Resolve(recent.Entries()[0]), QString());  // gone from where it was
    recent.Add(after);
    // Path and name both differ from the stored entry, yet the count stays at 1: the file itself
    // is recognised, and its entry takes the new name.
    QCOMPARE(recent.Entries().size(), size_t(1));
    QCOMPARE(recent.Entries()[0].name, QStringLiteral("Plan 2027.qvrl"));
  }

  void aForeignFileIsNeitherReadNorOverwritten() {
    QTemporaryDir dir;
    const QString storage = dir.filePath(QStringLiteral("recent.txt"));
    // The second line would pass as an entry, so the header alone makes the file foreign.
    QVERIFY(Touch(storage, "Something else\n414243\t414243\t414243\n"));
    zelk_RecentItems recent(storage);
    QVERIFY(!recent.Load());
    QVERIFY(recent.Entries().empty());
    const QString doc = dir.filePath(QStringLiteral("a.qvrl"));
    QVERIFY(Touch(doc));
    // The failed Load() has to be remembered or checked again here, because adding a document
    // normally writes the storage file.
    recent.Add(doc);
    QCOMPARE(Read(storage), QByteArray("Something else\n414243\t414243\t414243\n"));
  }

  void badLinesAreSkipped() {
    QTemporaryDir dir;
    const QString storage = dir.filePath(QStringLiteral("recent.txt"));
    QVERIFY(Touch(storage, "RecentFiles\n41\t42\n41\t\t43\nZZ\t42\t43\n41\t42\t43\n"));
    zelk_RecentItems recent(storage);
    QVERIFY(recent.Load());
    QCOMPARE(recent.Entries().size(), size_t(1));
    QCOMPARE(recent.Entries()[0].name, QStringLiteral("A"));
    QCOMPARE(recent.Entries()[0].path, QStringLiteral("C"));
  }
};

QVL_TEST_CLASS(tst_RecentItems)
#include "tst_RecentItems.moc"
