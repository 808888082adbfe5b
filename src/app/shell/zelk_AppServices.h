#pragma once
// The rest of what talks to the person besides messages and the beep: the
// file dialogs and the web browser. Each can be answered by a responder
// instead of a person, which tests install to choose a file or catch the page
// the program wanted to show.

#include <QString>

#include <functional>

class QUrl;
class QWidget;

namespace zelk_AppServices {

struct FileRequest {
  bool save = false;      // a save dialog rather than an open dialog
  QString title;          // the dialog's title
  QString suggestedName;  // save: the name offered
  QString folder;         // open: where the dialog starts (empty: the system's choice)
  QString filter;         // "Quorvel Document (*.qvrl)"
  QString defaultSuffix;  // save: added to a name typed without one ("qvrl"), before replacing is asked
};

using FileResponder = std::function<QString(const FileRequest&)>;
using UrlResponder = std::function<bool(const QUrl&)>;

// The chosen file's absolute path, or empty when cancelled.
QString ChooseFile(const FileRequest& request, QWidget* parent = nullptr);
// Hands an address to the system's browser; false when nothing took it.
bool OpenURL(const QUrl& url);

// Installs a responder (an empty one restores the real dialogs and browser);
// answers the one it replaces.
FileResponder SetFileResponder(FileResponder responder);
UrlResponder SetUrlResponder(UrlResponder responder);

// The message service of the running application: message boxes through
// zelk_Dialog (so a dialog responder answers them too) and the system beep.
void InstallWidgetUserServices();

}  // namespace zelk_AppServices
