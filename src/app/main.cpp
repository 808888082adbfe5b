// Quorvel: the application's entry point.

#include "App.h"
#include "qvlHelpTopics.h"
#include "qvlScreenshotTour.h"
#include "AppIcon.h"
#include "UserServices.h"
#include "AppInfo.h"
#include "zelk_AppServices.h"

#include <QApplication>
#include <QFileOpenEvent>

#include <exception>

namespace {

// Everything that escapes a command ends here instead of ending the program:
// the user is told and can still save.
class QuorvelApplication final : public QApplication {
 public:
  using QApplication::QApplication;

  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
      Report(QString::fromLocal8Bit(e.what()));
    } catch (...) {
      Report(QStringLiteral("unknown error"));
    }
    return false;
  }

 protected:
  bool event(QEvent* event) override {
    // Documents handed over by the desktop while running.
    if (event->type() == QEvent::FileOpen) {
      if (App* app = App::Instance()) app->OpenDocumentEvent(static_cast<QFileOpenEvent*>(event)->file());
      return true;
    }
    return QApplication::event(event);
  }

 private:
  static void Report(const QString& what) {
    ShowMessage(QStringLiteral("An unexpected error occurred (") + what +
                QStringLiteral("). You should save new copies of any open documents to avoid losing data, and quit "
                               "the application immediately after."));
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
  QuorvelApplication application(argc, argv);
  QApplication::setApplicationName(AppInfo::DisplayName());
  QApplication::setApplicationVersion(AppInfo::Version());
  QApplication::setOrganizationDomain(QStringLiteral("quorvel.org"));
  QApplication::setDesktopFileName(QStringLiteral("org.quorvel.Quorvel"));
  QApplication::setWindowIcon(AppIcon());
  // The last document window closing brings back the chooser; the program
  // ends from there (or from Quit).
  QApplication::setQuitOnLastWindowClosed(false);
  zelk_AppServices::InstallWidgetUserServices();
  // F1 in a window opens the guide at its task.
  qvlHelpTopics::KeyFilter helpKeys;
  application.installEventFilter(&helpKeys);

  App app;
  if (!app.Start()) return 1;
  const QStringList arguments = QApplication::arguments().mid(1);
  // The guide's pictures (scripts/screenshots): the program walks its own
  // windows and leaves.
  if (const qsizetype tour = arguments.indexOf(QStringLiteral("--screenshot-tour"));
      tour >= 0 && tour + 1 < arguments.size()) {
    qvlScreenshotTour walk(app, arguments.at(tour + 1));
    walk.Start();
    return application.exec();
  }
  for (const QString& argument : arguments)
    if (!argument.startsWith(QLatin1Char('-'))) app.OpenDocumentEvent(argument);
  return application.exec();
}
