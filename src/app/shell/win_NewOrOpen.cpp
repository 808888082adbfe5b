/*
 * Pairs three radio buttons with an array of functions: a button's id is also the index of its
 * slot in m_actions, and a choice is usable while its slot holds a function. SetAction fills a
 * slot, then repairs the selection and the Continue button to match. Continue runs the checked
 * choice's function and leaves the dialog open, while Cancel goes through reject and ends in the
 * cancelled signal.
 */
#include "win_NewOrOpen.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

win_NewOrOpen::win_NewOrOpen(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Select an Option"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 16, 20, 16);
  m_menuBar = new QMenuBar(this);
  column->setMenuBar(m_menuBar);
  rb_Choice = new QButtonGroup(this);
  const char* captions[] = {"Create a New Document", "Open an Existing Document", "Load Sample Data"};
  for (int i = 0; i < 3; ++i) {
    auto* radio = new QRadioButton(QString::fromUtf8(captions[i]), this);
    radio->setObjectName(QStringLiteral("rb_Choice%1").arg(i));
    rb_Choice->addButton(radio, i);
    // Disabled until SetAction gives this id a function.
    radio->setEnabled(false);
    column->addWidget(radio);
  }
  column->addSpacing(12);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  b_Cancel = new QPushButton(QStringLiteral("Cancel"), this);
  b_Cancel->setObjectName(QStringLiteral("b_Cancel"));
  b_Continue = new QPushButton(QStringLiteral("Continue"), this);
  b_Continue->setObjectName(QStringLiteral("b_Continue"));
  b_Continue->setDefault(true);
  buttons->addWidget(b_Cancel);
  buttons->addWidget(b_Continue);
  column->addLayout(buttons);
  connect(b_Continue, &QPushButton::clicked, this, &win_NewOrOpen::Continue);
  connect(b_Cancel, &QPushButton::clicked, this, &win_NewOrOpen::reject);
}

void win_NewOrOpen::SetAction(eChoice choice, std::function<void()> action) {
  m_actions[choice] = std::move(action);
  QAbstractButton* radio = rb_Choice->button(choice);
  // An empty function converts to false, so passing one takes the choice away again.
  radio->setEnabled(bool(m_actions[choice]));
  // The first usable choice starts selected.
  if (rb_Choice->checkedId() < 0 || !ChoiceEnabled(eChoice(rb_Choice->checkedId()))) {
    for (int i = 0; i < 3; ++i)
      if (m_actions[i]) {
        rb_Choice->button(i)->setChecked(true);
        break;
      }
  }
  // If the last action was taken away, the old button stays checked but its slot is empty, so
  // Continue is disabled.
  b_Continue->setEnabled(rb_Choice->checkedId() >= 0 && ChoiceEnabled(eChoice(rb_Choice->checkedId())));
}

void win_NewOrOpen::SetChoice(eChoice choice) {
  if (ChoiceEnabled(choice)) rb_Choice->button(choice)->setChecked(true);
}

int win_NewOrOpen::Choice() const { return rb_Choice->checkedId(); }

bool win_NewOrOpen::ChoiceEnabled(eChoice choice) const { return bool(m_actions[choice]); }

void win_NewOrOpen::Continue() {
  const int choice = Choice();
  if (choice < 0 || !m_actions[choice]) return;
  // The action may close (and so delete) this window; run a copy.
  const std::function<void()> action = m_actions[choice];
  action();
}

void win_NewOrOpen::reject() {
  // The base class hides the dialog first, so receivers of cancelled find it already closed.
  // Escape takes this path too.
  QDialog::reject();
  Q_EMIT cancelled();
}
