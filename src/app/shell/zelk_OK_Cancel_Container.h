#pragma once
// The OK/Cancel button panel of the program's dialogs. The buttons keep to
// the panel's right edge, in the order the desktop's style prefers; a width
// change keeps a button's right edge where it was.

#include <QWidget>

class QPushButton;
class QShortcut;

class zelk_OK_Cancel_Container : public QWidget {
  Q_OBJECT
 public:
  explicit zelk_OK_Cancel_Container(QWidget* parent = nullptr);

  void SetOKButtonCaption(const QString& caption);
  void SetCancelButtonCaption(const QString& caption);
  void SetOKButtonEnabled(bool enabled);
  void SetOKButtonWidth(int width);
  void SetCancelButtonWidth(int width);
  // OK is the dialog's default button (Return presses it).
  void SetDefaultButtonDefaultState(bool isDefault);
  // Cancel answers the Escape key of the window.
  void SetCancelButtonCancelState(bool isCancel);

  QSize sizeHint() const override;

  QPushButton* b_OK;
  QPushButton* b_Cancel;

 Q_SIGNALS:
  void OK_Button_Clicked();
  void Cancel_Button_Clicked();
  // Once, when the panel is first shown: the owner's moment to set captions.
  void Open();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // Places both buttons from their distances to the panel's right edge.
  void Relayout();

  QShortcut* m_escape;
  int m_height;
  int m_okWidth;
  int m_cancelWidth;
  int m_okRightMargin;
  int m_cancelRightMargin;
  bool m_opened = false;
};
