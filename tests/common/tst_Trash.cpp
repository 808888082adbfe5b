// IsInTrash against the freedesktop.org trash folders.

#include "TestRunner.h"
#include "zelk_FolderItemExtensions.h"

#include <QDir>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

// Checks which paths count as lying in the trash, both in the home trash and in the per-user
// folders at the top of a mount. initTestCase points XDG_DATA_HOME at a temporary folder for the
// whole class, so the home tests work on that folder and not on the user's own trash, and
// cleanupTestCase restores the variable. Paths are mostly made up, since the files themselves need
// not exist.
class TrashTest : public QObject {
  Q_OBJECT
 private:
  QTemporaryDir m_dataHome;
  QByteArray m_savedDataHome;
  // qgetenv gives an empty array for a variable that is unset as well as for one that is empty, so
  // this flag decides between restoring and unsetting.
  bool m_hadDataHome = false;

 private Q_SLOTS:
  void initTestCase() {
    QVERIFY(m_dataHome.isValid());
    m_hadDataHome = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    m_savedDataHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", m_dataHome.path().toUtf8());
    QVERIFY(QDir(m_dataHome.path()).mkpath("Trash/files/folder"));
    QVERIFY(QDir(m_dataHome.path()).mkpath("TrashCan"));
  }
  void cleanupTestCase() {
    if (m_hadDataHome)
      qputenv("XDG_DATA_HOME", m_savedDataHome);
    else
      qunsetenv("XDG_DATA_HOME");
  }

  void homeTrash_data() {
    QTest::addColumn<QString>("relative");
    QTest::addColumn<bool>("inTrash");
    QTest::newRow("directly in the trash") << "Trash/files/report.qvrl" << true;
    QTest::newRow("in a subfolder of it") << "Trash/files/folder/report.qvrl" << true;
    QTest::newRow("the trash's info folder") << "Trash/info/report.qvrl.trashinfo" << true;
    QTest::newRow("a folder named like the trash") << "TrashCan/report.qvrl" << false;
    // Only what lies below the trash folder counts, not the folder itself.
    QTest::newRow("the trash folder itself") << "Trash" << false;
    QTest::newRow("beside the trash") << "report.qvrl" << false;
    QTest::newRow("other letter case") << "trash/files/report.qvrl" << false;
    // The two steps up lead to report.qvrl beside Trash, so a plain prefix comparison would get
    // this wrong.
    QTest::newRow("back out of the trash") << "Trash/files/../../report.qvrl" << false;
  }
  void homeTrash() {
    QFETCH(QString, relative);
    QFETCH(bool, inTrash);
    const QString path = m_dataHome.path() + QLatin1Char('/') + relative;
    QCOMPARE(zelk_FolderItemExtensions::IsInTrash(path), inTrash);
    QCOMPARE(zelk_FolderItemExtensions::IsInTrash(QFileInfo(path)), inTrash);
  }

  void theHomeTrashFollowsXdgDataHome() {
    QCOMPARE(zelk_FolderItemExtensions::HomeTrashFolder(), QDir::cleanPath(m_dataHome.path() + "/Trash"));
    qputenv("XDG_DATA_HOME", "relative/path");  // not absolute: ignored
    QCOMPARE(zelk_FolderItemExtensions::HomeTrashFolder(), QDir::homePath() + "/.local/share/Trash");
    // Puts the class-wide value back for the tests that follow.
    qputenv("XDG_DATA_HOME", m_dataHome.path().toUtf8());
  }

  void trashAtTheTopOfTheMount() {
    const QString top = QDir::cleanPath(QStorageInfo(m_dataHome.path()).rootPath());
    // For a mount at / the base is empty; otherwise the joined paths would begin with two slashes.
    const QString base = top == QLatin1String("/") ? QString() : top;
    const QString uid = QString::number(::getuid());
    QVERIFY(zelk_FolderItemExtensions::IsInTrash(base + "/.Trash-" + uid + "/files/a.qvrl"));
    QVERIFY(zelk_FolderItemExtensions::IsInTrash(base + "/.Trash/" + uid + "/files/a.qvrl"));
    // The extra digit makes another id, such as 1000 turning into 10000, so the id must match as a
    // whole and not as a prefix.
    QVERIFY(!zelk_FolderItemExtensions::IsInTrash(base + "/.Trash/" + uid + "0/files/a.qvrl"));
    QVERIFY(!zelk_FolderItemExtensions::IsInTrash(base + "/.Trash-" + uid + "0/files/a.qvrl"));
    QVERIFY(zelk_FolderItemExtensions::TrashFoldersFor(m_dataHome.path()).contains(base + "/.Trash-" + uid));
  }

  void nothingIsNotInTheTrash() {
    QVERIFY(!zelk_FolderItemExtensions::IsInTrash(QString()));
    QVERIFY(!zelk_FolderItemExtensions::IsInTrash(QFileInfo()));
  }
};

QVL_TEST_CLASS(TrashTest)
#include "tst_Trash.moc"
