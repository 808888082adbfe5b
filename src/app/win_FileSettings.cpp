#include "win_FileSettings.h"

#include "qvlDocument.h"
#include "zelk_OK_Cancel_Container.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace {
win_FileSettings::Responder& CurrentResponder() {
  static win_FileSettings::Responder responder;
  return responder;
}
}  // namespace

win_FileSettings::win_FileSettings(QWidget* parent) : zelk_DialogWindow(parent) {
  setWindowTitle(QStringLiteral("File Settings"));
  auto* column = new QVBoxLayout(this);
  cb_HideSectionDetails =
      new QCheckBox(QStringLiteral("Hide Section Details (and block editing / adding sections / exporting)"), this);
  cb_HideSectionDetails->setObjectName(QStringLiteral("cb_HideSectionDetails"));
  auto* buttons = new zelk_OK_Cancel_Container(this);
  column->addWidget(cb_HideSectionDetails);
  column->addWidget(buttons);
  ConnectOKCancel(buttons);
}

bool win_FileSettings::Edit(qvlFileSettings& settings, QWidget* parent) {
  win_FileSettings dialog(parent);
  dialog.cb_HideSectionDetails->setChecked(settings.HideSectionDetails());
  if (const Responder& responder = CurrentResponder()) {
    if (responder(dialog))
      dialog.Process_OK_Button_Clicked();
    else
      dialog.Process_Cancel_Button_Clicked();
  } else {
    dialog.exec();
  }
  if (!dialog.WasOK()) return false;
  settings.SetHideSectionDetails(dialog.cb_HideSectionDetails->isChecked());
  return true;
}

win_FileSettings::Responder win_FileSettings::SetResponder(Responder responder) {
  Responder previous = std::move(CurrentResponder());
  CurrentResponder() = std::move(responder);
  return previous;
}
