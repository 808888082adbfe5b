/*
 * Places an OK and a Cancel button by hand, measured from the panel's right edge, and passes their
 * clicks on as signals. The constructor picks the order from the desktop style and stores it as
 * two right margins; Relayout then turns margins and widths into geometry after each resize or
 * width change.
 */
#include "zelk_OK_Cancel_Container.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>

namespace {
constexpr int kMinimumButtonWidth = 80;
constexpr int kSpacing = 8;
}  // namespace

zelk_OK_Cancel_Container::zelk_OK_Cancel_Container(QWidget* parent) : QWidget(parent) {
  b_OK = new QPushButton(QStringLiteral("OK"), this);
  b_Cancel = new QPushButton(QStringLiteral("Cancel"), this);
  b_OK->setObjectName(QStringLiteral("b_OK"));
  b_Cancel->setObjectName(QStringLiteral("b_Cancel"));
  connect(b_OK, &QPushButton::clicked, this, &zelk_OK_Cancel_Container::OK_Button_Clicked);
  connect(b_Cancel, &QPushButton::clicked, this, &zelk_OK_Cancel_Container::Cancel_Button_Clicked);

  m_escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  m_escape->setContext(Qt::WindowShortcut);
  // Escape goes through click(), so it emits the same signal as the mouse; a disabled or hidden
  // Cancel ignores it.
  connect(m_escape, &QShortcut::activated, b_Cancel, [this] {
    if (b_Cancel->isEnabled() && b_Cancel->isVisible()) b_Cancel->click();
  });
  // A focused Cancel must not take Return over from OK.
  b_Cancel->setAutoDefault(false);
  SetDefaultButtonDefaultState(true);

  m_height = qMax(b_OK->sizeHint().height(), b_Cancel->sizeHint().height());
  m_okWidth = qMax(kMinimumButtonWidth, b_OK->sizeHint().width());
  m_cancelWidth = qMax(kMinimumButtonWidth, b_Cancel->sizeHint().width());
  const int layout = style()->styleHint(QStyle::SH_DialogButtonLayout, nullptr, this);
  const bool okLast = layout == QDialogButtonBox::MacLayout || layout == QDialogButtonBox::GnomeLayout;
  // With both widths at 80, the button placed last gets margin 0 and the other 80 + 8 = 88.
  m_okRightMargin = okLast ? 0 : m_cancelWidth + kSpacing;
  m_cancelRightMargin = okLast ? m_okWidth + kSpacing : 0;
  setMinimumHeight(m_height);
  Relayout();
}

void zelk_OK_Cancel_Container::Relayout() {
  // In a panel 300 wide with OK last and widths of 80, OK starts at 220 and Cancel at 300 - 88 -
  // 80 = 132, leaving a gap of 8.
  b_OK->setGeometry(width() - m_okRightMargin - m_okWidth, 0, m_okWidth, m_height);
  b_Cancel->setGeometry(width() - m_cancelRightMargin - m_cancelWidth, 0, m_cancelWidth, m_height);
}

QSize zelk_OK_Cancel_Container::sizeHint() const {
  // The button further left decides the width: margins 0 and 88 with widths of 80 give 168.
  return QSize(qMax(m_okRightMargin + m_okWidth, m_cancelRightMargin + m_cancelWidth), m_height);
}

void zelk_OK_Cancel_Container::SetOKButtonCaption(const QString& caption) { b_OK->setText(caption); }
void zelk_OK_Cancel_Container::SetCancelButtonCaption(const QString& caption) { b_Cancel->setText(caption); }
void zelk_OK_Cancel_Container::SetOKButtonEnabled(bool enabled) { b_OK->setEnabled(enabled); }
// The right edge stays; the left edge moves by the old width less the new.
void zelk_OK_Cancel_Container::SetOKButtonWidth(int width) {
  m_okWidth = qMax(0, width);
  Relayout();
}
void zelk_OK_Cancel_Container::SetCancelButtonWidth(int width) {
  m_cancelWidth = qMax(0, width);
  Relayout();
}

void zelk_OK_Cancel_Container::SetDefaultButtonDefaultState(bool isDefault) {
  // Both properties change together, because an auto-default button in a dialog can still become
  // the default when it has focus.
  b_OK->setAutoDefault(isDefault);
  b_OK->setDefault(isDefault);
}

void zelk_OK_Cancel_Container::SetCancelButtonCancelState(bool isCancel) { m_escape->setEnabled(isCancel); }

void zelk_OK_Cancel_Container::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Relayout();
}

void zelk_OK_Cancel_Container::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (m_opened) return;
  // Set before the signal, so a handler that shows the panel again does not cause a second Open.
  m_opened = true;
  Q_EMIT Open();
}
