#pragma once
// The base of the program's modal dialog windows: OK and Cancel hide the
// window and record which it was; the caller, which showed the window with
// exec(), reads WasOK() and then drops it.

#include <QDialog>

class zelk_OK_Cancel_Container;

class zelk_DialogWindow : public QDialog {
  Q_OBJECT
 public:
  explicit zelk_DialogWindow(QWidget* parent = nullptr);

  void Process_OK_Button_Clicked();
  void Process_Cancel_Button_Clicked();
  bool WasOK() const { return pWasOK; }

  // Routes a panel's OK and Cancel buttons to the two handlers above.
  void ConnectOKCancel(zelk_OK_Cancel_Container* panel);

  // Escape and the window's close box count as Cancel.
  void reject() override;

 protected:
  bool pWasOK = false;
};
