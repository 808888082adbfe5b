#pragma once
// Help from where the user is: F1 in a window opens the guide at that
// window's task, and a message whose remedy the guide explains offers
// "Help" beside OK. The tables of windows and messages are in
// qvlHelpTopics.cpp; the pages are resources/html_Help.

#include <QObject>
#include <QString>

#include <utility>
#include <vector>

namespace qvlHelpTopics {

// The guide page (with its anchor, "page.html#part") for a window class, or
// empty.
QString ForWindow(const QString& className);
// The guide page for a message, or empty.
QString ForMessage(const QString& message);
// Every topic of both tables, for the test that each one exists.
std::vector<QString> AllTopics();

// Opens a topic in the desktop's browser; false when the help pages are
// missing (the help command's own message is shown then).
bool Open(const QString& topic);
// The guide's index page Open works from: the installed or bundled one
// (App::HelpIndexPath) unless another is set (tests; empty restores it).
void SetGuideIndex(const QString& indexPath);

// Installed on the application: F1 in a window with a topic opens it.
class KeyFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace qvlHelpTopics
