// Start-up: from process start to the chooser painted (no document), and to
// a 4,000-student document's window painted with its first page. Each is
// the median of several launches of the real program on the offscreen
// platform, in private folders.

#include "BenchSupport.h"
#include "ExampleDocument.h"
#include "qvlDocumentFile.h"
#include "qvlGlobals.h"

#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

// Launches the program as a separate process and takes the time from what it prints: two words,
// the expected name and a number. Launch returns that number, or -1 when the process does not
// finish or prints something else. Median repeats the launch and picks the middle value, and main
// compares it with the target, once without arguments and once with a saved document.
double Launch(const QTemporaryDir& dir, const QStringList& arguments, const char* expected) {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("HOME"), dir.path());
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
  env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.filePath(QStringLiteral("runtime")));
  timespec now{};
  // Read just before the start. The monotonic clock is shared by the processes of one machine, so
  // the child can measure from this value.
  clock_gettime(CLOCK_MONOTONIC, &now);
  env.insert(QStringLiteral("QVL_STARTUP_PROBE_T0"), QString::number(qint64(now.tv_sec) * 1000000000 + now.tv_nsec));
  process.setProcessEnvironment(env);
  process.start(QStringLiteral(QVL_APP_PATH), arguments);
  // Also false when the program could not be started, so that case gives -1 too.
  if (!process.waitForFinished(60000)) {
    process.kill();
    return -1;
  }
  const QList<QByteArray> words = process.readAllStandardOutput().trimmed().split(' ');
  if (words.size() != 2 || words[0] != expected) return -1;
  return words[1].toDouble();
}

// A failed launch sorts first as -1: of five, two failures still leave a real time in the middle,
// three make the result -1. runs must be at least 1.
double Median(const QTemporaryDir& dir, const QStringList& arguments, const char* expected, int runs) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) times.push_back(Launch(dir, arguments, expected));
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  Bench::OffscreenUnlessTold();
  QGuiApplication app(argc, argv);
  Bench::StartGlobals();
  QTemporaryDir dir;
  QDir().mkpath(dir.filePath(QStringLiteral("runtime")));
  QFile::setPermissions(dir.filePath(QStringLiteral("runtime")),
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  const QString document = dir.filePath(QStringLiteral("large.qvrl"));
  auto large = MakeExampleDocument(4000, 40, 7, 12, QStringLiteral("Benchmark High"));
  if (!qvlDocumentFile::Save(*large, document).ok) {
    std::fprintf(stderr, "could not write the document\n");
    return 1;
  }
  const double chooser = Median(dir, {}, "chooser", 5);
  const double opened = Median(dir, {document}, "document", 5);
  // The test above zero keeps a failed median of -1 from counting as under the target.
  std::printf("start to chooser shown:              %8.1f ms   (target < 300 ms)  %s\n", chooser,
              chooser > 0 && chooser < 300 ? "OK" : "MISSED");
  std::printf("start to 4,000-student page painted: %8.1f ms   (target < 1000 ms) %s\n", opened,
              opened > 0 && opened < 1000 ? "OK" : "MISSED");
  return 0;
}
