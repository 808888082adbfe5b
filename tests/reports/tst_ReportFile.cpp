// Writing a report: the name it is offered under, the whole text written,
// and a write that fails part way (a file size limit), which names the file
// and leaves the old one as it was.

#include "TestRunner.h"
#include "qvlReportFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

using namespace qvlReports;

namespace {

QByteArray Read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

}  // namespace

class ReportFileTest : public QObject {
  Q_OBJECT

  QTemporaryDir m_dir;

 private Q_SLOTS:
  void proposedName() {
    const QDateTime when(QDate(2025, 3, 7), QTime(14, 5, 9));
    QCOMPARE(ProposedReportFileName(QStringLiteral("Admin Modification Report"), when),
             QStringLiteral("Admin_Modification_Report_2025-03-07-14-05-09.txt"));
    QVERIFY(IsUsableReportFileName(ProposedReportFileName(QStringLiteral("Report"), when)));
    QVERIFY(!IsUsableReportFileName(QStringLiteral("  short.txt  ")));
  }

  void writesTheWholeText() {
    const QString path = m_dir.filePath(QStringLiteral("report.txt"));
    const QString text = QStringLiteral("Changes for GradeLevel(s): 7 :\n\n\tAdded Sections:\n\u00e9\n");
    QVERIFY(WriteReportFile(path, text).ok);
    QCOMPARE(Read(path), text.toUtf8());
  }

  void failedWriteKeepsTheOldFile() {
    const QString path = m_dir.filePath(QStringLiteral("old.txt"));
    QVERIFY(WriteReportFile(path, QStringLiteral("old report\n")).ok);
    // Files may grow to 64 bytes only: the write of a longer report fails
    // half way, as on a full disk.
    rlimit previous{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &previous), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = previous;
    small.rlim_cur = 64;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    const WriteResult result = WriteReportFile(path, QString(4096, QLatin1Char('x')));
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, oldHandler);
    QVERIFY(!result.ok);
    QVERIFY2(result.message.contains(path), qPrintable(result.message));
    QCOMPARE(Read(path), QByteArray("old report\n"));
    // A folder that does not exist is named too.
    const WriteResult missing = WriteReportFile(m_dir.filePath(QStringLiteral("none/r.txt")), QStringLiteral("x"));
    QVERIFY(!missing.ok);
    QVERIFY(missing.message.contains(QStringLiteral("none/r.txt")));
  }
};

QVL_TEST_CLASS(ReportFileTest)
#include "tst_ReportFile.moc"
