// quorvel-cli: what the application's commands do, without a window.

#include "CliCommands.h"
#include "qvlGlobals.h"
#include "AppInfo.h"

#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

namespace {
// Standard error carries the application's own messages word for word; the
// platform's chatter (missing runtime folders and the like) stays out of it.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
}
}  // namespace

int main(int argc, char** argv) {
  qInstallMessageHandler(QuietMessages);
  // No display needed: the offscreen platform unless the caller chose one.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QGuiApplication::setApplicationName(AppInfo::DisplayName());
  QGuiApplication::setApplicationVersion(AppInfo::Version());
  QGuiApplication::setOrganizationDomain(QStringLiteral("quorvel.org"));
  qvlGlobals::Initialize();
  qvlGlobals::ObjectInternalPositions::ResetPositionCalculations();
  QTextStream out(stdout), err(stderr);
  const int status = Cli::Run(QCoreApplication::arguments().mid(1), Cli::Streams{out, err});
  out.flush();
  err.flush();
  return status;
}
