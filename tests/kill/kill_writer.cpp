// The child the kill test ends with SIGKILL: writes one kind of file again
// and again, alternating the two texts, through the program's own writer:
//   kill_writer export|report|preferences PATH
// (for the preferences PATH is the configuration folder). It prints a line
// as it starts and one after each whole write.

#include "KillWriter.h"
#include "qvlExportFiles.h"
#include "qvlReportFile.h"
#include "zelk_Preferences.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 3) return 2;
  const QString mode = QString::fromLocal8Bit(argv[1]), path = QString::fromLocal8Bit(argv[2]);
  std::printf("started\n");
  std::fflush(stdout);
  for (int round = 1;; ++round) {
    const QString text = KillWriter::Content(round);
    if (mode == QLatin1String("export")) {
      if (!qvlExport::WriteTextFile(path, text).ok) return 1;
    } else if (mode == QLatin1String("report")) {
      if (!qvlReports::WriteReportFile(path, text).ok) return 1;
    } else if (mode == QLatin1String("preferences")) {
      zelk_Preferences::Folders folders;
      folders.userConfig = path;
      zelk_Preferences prefs(KillWriter::PrefFileName(), KillWriter::PrefSubFolder(), folders);
      prefs.SetStringPref(KillWriter::PrefKey(), text);
      if (!prefs.Save()) return 1;
    } else {
      return 2;
    }
    std::printf("wrote %d\n", round);
    std::fflush(stdout);
  }
}
