/*
 * Records in pWasOK how a modal dialog ended. Confirming sets the flag and accepts, while each way
 * of cancelling goes through reject(), which clears it, so the caller can read the result once
 * exec() returns.
 */
#include "zelk_DialogWindow.h"

#include "zelk_OK_Cancel_Container.h"

#include <QHBoxLayout>
#include <QPushButton>

zelk_DialogWindow::zelk_DialogWindow(QWidget* parent) : QDialog(parent) {}

void zelk_DialogWindow::Process_OK_Button_Clicked() {
  // Set before accept(), whose signals may run slots that already ask WasOK().
  pWasOK = true;
  accept();
}

void zelk_DialogWindow::Process_Cancel_Button_Clicked() { reject(); }

void zelk_DialogWindow::reject() {
  pWasOK = false;
  QDialog::reject();
}

void zelk_DialogWindow::ConnectOKCancel(zelk_OK_Cancel_Container* panel) {
  if (!panel) return;
  connect(panel, &zelk_OK_Cancel_Container::OK_Button_Clicked, this, &zelk_DialogWindow::Process_OK_Button_Clicked);
  connect(panel, &zelk_OK_Cancel_Container::Cancel_Button_Clicked, this,
          &zelk_DialogWindow::Process_Cancel_Button_Clicked);
}

void zelk_DialogWindow::RunModalOrAnswer(const std::function<bool()>& answer, const std::function<void()>& confirm,
                                         int attempts) {
  if (!answer) {
    exec();
    return;
  }
  // A confirm that refuses leaves pWasOK false, so with attempts = 3 and two refusals answer runs
  // a third time; an answer of false stops at once.
  for (int attempt = 0; attempt < attempts && !pWasOK; ++attempt) {
    if (!answer()) break;
    confirm();
  }
  if (!pWasOK) Process_Cancel_Button_Clicked();
}

QHBoxLayout* zelk_DialogWindow::ProceedCancelRow(QPushButton*& proceed, QPushButton*& cancel) {
  proceed = new QPushButton(QStringLiteral("Proceed"), this);
  proceed->setDefault(true);
  cancel = new QPushButton(QStringLiteral("Cancel"), this);
  connect(cancel, &QPushButton::clicked, this, &zelk_DialogWindow::Process_Cancel_Button_Clicked);
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(cancel);
  row->addWidget(proceed);
  return row;
}
