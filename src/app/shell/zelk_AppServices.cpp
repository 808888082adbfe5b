/*
 * Routes messages, file choices and web addresses either to real dialogs and the desktop or to a
 * function installed in their place. File and address requests first look for a responder and
 * return its answer without touching the screen. Messages go through the UserServices interface
 * instead, whose widget version is put in place by InstallWidgetUserServices.
 */
#include "zelk_AppServices.h"

#include "UserServices.h"
#include "qvlHelpTopics.h"
#include "zelk_Dialog.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QUrl>

namespace zelk_AppServices {

namespace {

FileResponder& CurrentFileResponder() {
  // Created on first use, so a responder can be installed at any point of start-up. The reference
  // lets the setter replace it in place.
  static FileResponder responder;
  return responder;
}

UrlResponder& CurrentUrlResponder() {
  static UrlResponder responder;
  return responder;
}

class WidgetUserServices final : public UserServices {
 public:
  void ShowMessage(const QString& message) override { ShowMessageWithDetails(message, QString()); }
  void ShowMessageWithDetails(const QString& message, const QString& details) override {
    zelk_Dialog dialog(message, details);
    // A message the guide explains offers its page beside OK.
    const QString topic = qvlHelpTopics::ForMessage(message);
    if (!topic.isEmpty()) dialog.SetButtons(QString(), QString(), QStringLiteral("Help"));
    // The active window is looked up at the time of the message, so the dialog belongs to the
    // window in use then.
    dialog.SetParent(QApplication::activeWindow());
    if (dialog.ShowModalForButton() == zelk_Dialog::kAlternateButton) qvlHelpTopics::Open(topic);
  }
  void Beep() override { QApplication::beep(); }
  bool Confirm(const QString& message, const QString& actionButton) override {
    return ConfirmWithButtons(message, actionButton, QStringLiteral("Cancel"));
  }
  bool ConfirmWithButtons(const QString& message, const QString& actionButton, const QString& cancelButton) override {
    zelk_Dialog dialog(zelk_Dialog::kIconCaution, message, QString());
    dialog.SetButtons(actionButton, cancelButton, QString());
    dialog.SetParent(QApplication::activeWindow());
    // Any result other than the action button, such as closing the dialog, counts as no.
    return dialog.ShowModalForButton() == zelk_Dialog::kActionButton;
  }
};

}  // namespace

QString ChooseFile(const FileRequest& request, QWidget* parent) {
  if (const FileResponder& responder = CurrentFileResponder()) return responder(request);
  // The pointer may still show a busy shape from a task that just ended.
  QApplication::restoreOverrideCursor();
  if (!request.save) return QFileDialog::getOpenFileName(parent, request.title, request.folder, request.filter);
  // The dialog itself adds the suffix, so its question about replacing a
  // file is about the file that will really be written.
  QFileDialog dialog(parent, request.title, request.suggestedName, request.filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(request.defaultSuffix);
  if (dialog.exec() != QDialog::Accepted) return {};
  // value(0) answers an empty string for an empty list, which callers read as cancelled.
  return dialog.selectedFiles().value(0);
}

bool OpenURL(const QUrl& url) {
  if (const UrlResponder& responder = CurrentUrlResponder()) return responder(url);
  return QDesktopServices::openUrl(url);
}

FileResponder SetFileResponder(FileResponder responder) {
  // The old responder is moved out before the slot is overwritten; handing it back later restores
  // it.
  FileResponder previous = std::move(CurrentFileResponder());
  CurrentFileResponder() = std::move(responder);
  return previous;
}

UrlResponder SetUrlResponder(UrlResponder responder) {
  UrlResponder previous = std::move(CurrentUrlResponder());
  CurrentUrlResponder() = std::move(responder);
  return previous;
}

void InstallWidgetUserServices() {
  // Static because Install is given its address, which must stay valid after this function
  // returns.
  static WidgetUserServices services;
  UserServices::Install(&services);
}

}  // namespace zelk_AppServices
