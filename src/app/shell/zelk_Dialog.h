#pragma once
// A message dialog with up to three buttons (action, cancel, alternate) that
// answers which one was pressed. Buttons are told apart by identity, never by
// their text: desktops such as KDE insert accelerator marks into captions, so
// the text read back from a pressed button is not the caption that was set.
//
// Tests (and any headless front end) install a responder that chooses the
// button; no window is shown then.

#include <QString>

#include <functional>

class QWidget;

class zelk_Dialog {
 public:
  enum eButton { kNoButton = 0, kActionButton = 1, kCancelButton = 2, kAlternateButton = 3 };
  // The framework's icon codes; the program uses caution and stop.
  enum eIcon { kIconNone = -1, kIconNote = 0, kIconCaution = 1, kIconStop = 2, kIconQuestion = 3 };

  // Chooses a button for a dialog instead of a person.
  using Responder = std::function<eButton(const zelk_Dialog& dialog)>;

  zelk_Dialog(QString message, QString explanation);
  zelk_Dialog(int icon, QString message, QString explanation);

  // A non-empty caption is set on its button; an empty cancel or alternate
  // caption hides that button (an empty action caption keeps "OK").
  void SetButtons(const QString& actionCaption, const QString& cancelCaption, const QString& alternateCaption);
  // 1 action, 2 cancel, 3 alternate; anything else is ignored.
  void SetDefaultButton(int which);
  void SetIcon(int icon);
  void SetParent(QWidget* parent) { m_parent = parent; }

  // Shows the dialog modally and answers which button was pressed.
  eButton ShowModalForButton();
  // The same, answering the caption as set on the pressed button (empty when
  // none was pressed). Without a widget application it shows "Dialog Error!"
  // and answers empty text.
  QString ShowModal();

  QString Message() const { return m_message; }
  QString Explanation() const { return m_explanation; }
  int Icon() const { return m_icon; }
  QString ActionCaption() const { return m_action; }
  QString CancelCaption() const { return m_cancel; }        // empty when hidden
  QString AlternateCaption() const { return m_alternate; }  // empty when hidden
  int DefaultButton() const { return m_default; }
  // The caption of a shown button; empty for kNoButton or a hidden one.
  QString CaptionOf(eButton button) const;

  // Installs the responder every dialog then asks (an empty one restores real
  // dialogs); answers the one it replaces.
  static Responder SetResponder(Responder responder);

 private:
  QString m_message;
  QString m_explanation;
  int m_icon = kIconNote;
  QString m_action = QStringLiteral("OK");
  QString m_cancel;
  QString m_alternate;
  int m_default = kActionButton;
  QWidget* m_parent = nullptr;
};
