/*
 * Shows a modal message with an action button and optional cancel and alternate buttons, and
 * reports which one was chosen. The setters only store values, so they must run before the dialog
 * is shown; ShowModalForButton then reads them all. A responder, shared by every dialog in the
 * process, answers in place of a real box while one is set. An empty caption means the button
 * doesn't exist, and both paths keep to that.
 */
#include "zelk_Dialog.h"

#include "UserServices.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTextDocument>

namespace {

zelk_Dialog::Responder& CurrentResponder() {
  static zelk_Dialog::Responder responder;
  return responder;
}

QMessageBox::Icon BoxIcon(int icon) {
  switch (icon) {
    case zelk_Dialog::kIconNote: return QMessageBox::Information;
    case zelk_Dialog::kIconCaution: return QMessageBox::Warning;
    case zelk_Dialog::kIconStop: return QMessageBox::Critical;
    case zelk_Dialog::kIconQuestion: return QMessageBox::Question;
    default: return QMessageBox::NoIcon;
  }
}

}  // namespace

zelk_Dialog::zelk_Dialog(QString message, QString explanation)
    : m_message(std::move(message)), m_explanation(std::move(explanation)) {}

zelk_Dialog::zelk_Dialog(int icon, QString message, QString explanation)
    : zelk_Dialog(std::move(message), std::move(explanation)) {
  SetIcon(icon);
}

void zelk_Dialog::SetButtons(const QString& actionCaption, const QString& cancelCaption,
                             const QString& alternateCaption) {
  // An empty action caption keeps the present one, while empty cancel or alternate captions remove
  // those buttons.
  if (!actionCaption.isEmpty()) m_action = actionCaption;
  m_cancel = cancelCaption;
  m_alternate = alternateCaption;
}

void zelk_Dialog::SetDefaultButton(int which) {
  // A value outside the button range is ignored and the earlier default stays.
  if (which >= kActionButton && which <= kAlternateButton) m_default = which;
}

void zelk_Dialog::SetIcon(int icon) { m_icon = icon; }

QString zelk_Dialog::CaptionOf(eButton button) const {
  switch (button) {
    case kActionButton: return m_action;
    case kCancelButton: return m_cancel;
    case kAlternateButton: return m_alternate;
    default: return QString();
  }
}

zelk_Dialog::eButton zelk_Dialog::ShowModalForButton() {
  if (const Responder& responder = CurrentResponder()) {
    const eButton chosen = responder(*this);
    // A hidden button cannot be pressed.
    return CaptionOf(chosen).isEmpty() ? kNoButton : chosen;
  }
  // QMessageBox is a widget and needs a QApplication; under a plain QCoreApplication the text goes
  // to ShowMessage instead.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
    ShowMessage(QStringLiteral("Dialog Error!"));
    return kNoButton;
  }

  QMessageBox box(m_parent ? m_parent : QApplication::activeWindow());
  box.setIcon(BoxIcon(m_icon));
  // Messages are plain text and often quote a value from the school; no
  // part of them is read as markup. The box's format reaches only its main
  // text, so an explanation that looks like markup goes in escaped.
  box.setTextFormat(Qt::PlainText);
  box.setText(m_message);
  box.setInformativeText(Qt::mightBeRichText(m_explanation) ? Qt::convertFromPlainText(m_explanation) : m_explanation);
  QPushButton* action = box.addButton(m_action, QMessageBox::AcceptRole);
  QPushButton* cancel = m_cancel.isEmpty() ? nullptr : box.addButton(m_cancel, QMessageBox::RejectRole);
  QPushButton* alternate = m_alternate.isEmpty() ? nullptr : box.addButton(m_alternate, QMessageBox::DestructiveRole);
  QPushButton* preferred = m_default == kCancelButton ? cancel : m_default == kAlternateButton ? alternate : action;
  // If the default names a button without a caption, preferred is null and the action button takes
  // over.
  box.setDefaultButton(preferred ? preferred : action);
  // Without a cancel button Qt picks the escape button itself; a lone action button gets that
  // role, so closing the box returns kActionButton.
  if (cancel) box.setEscapeButton(cancel);
  box.exec();

  const QAbstractButton* clicked = box.clickedButton();
  if (!clicked) return kNoButton;
  if (clicked == action) return kActionButton;
  if (cancel && clicked == cancel) return kCancelButton;
  if (alternate && clicked == alternate) return kAlternateButton;
  return kNoButton;
}

// Gives the caption of the chosen button, or empty text for kNoButton.
QString zelk_Dialog::ShowModal() { return CaptionOf(ShowModalForButton()); }

zelk_Dialog::Responder zelk_Dialog::SetResponder(Responder responder) {
  // The old responder is handed back so the caller can restore it; setting an empty one brings
  // real boxes back.
  Responder previous = std::move(CurrentResponder());
  CurrentResponder() = std::move(responder);
  return previous;
}
