/*
 * Carries one flag through a modal dialog: Edit loads the check box from the settings, runs the
 * dialog or lets a responder answer it, and writes the box back only after OK.
 */
#include "win_FileSettings.h"

#include "qvlDocument.h"
#include "zelk_OK_Cancel_Container.h"

#include <QCheckBox>
#include <QVBoxLayout>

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
  // A responder's yes goes through the same OK handler as the button, so WasOK reads alike for
  // both ways of answering.
  dialog.RunModalOrAnswer(zelk_DialogResponder<win_FileSettings>::AnswerFor(dialog),
                          [&] { dialog.Process_OK_Button_Clicked(); });
  // Cancel leaves here before the setter, so the settings object is untouched.
  if (!dialog.WasOK()) return false;
  settings.SetHideSectionDetails(dialog.cb_HideSectionDetails->isChecked());
  return true;
}
