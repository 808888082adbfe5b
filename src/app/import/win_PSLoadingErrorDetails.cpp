/*
 * Shows a headline with a list of loading errors folded away behind a toggle. DisplayErrorsModal
 * makes the window, fills it through SetErrors, then hands it to the installed observer or runs it
 * modally, and deletes it at the end. The observer is a single static shared by all calls, and
 * SetObserver returns the previous one so that a caller can put it back.
 */
#include "win_PSLoadingErrorDetails.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
win_PSLoadingErrorDetails::Observer& CurrentObserver() {
  // Starts as an empty function, which tests false, so windows are really shown until an observer
  // is set.
  static win_PSLoadingErrorDetails::Observer observer;
  return observer;
}
}  // namespace

win_PSLoadingErrorDetails::Observer win_PSLoadingErrorDetails::SetObserver(Observer observer) {
  // A moved-from function has no specified content, so the assignment on the next line is what
  // settles the new state, an empty observer included.
  Observer previous = std::move(CurrentObserver());
  CurrentObserver() = std::move(observer);
  return previous;
}

win_PSLoadingErrorDetails::win_PSLoadingErrorDetails(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Loading Errors"));
  auto* column = new QVBoxLayout(this);
  l_ErrorText = new QLabel(this);
  l_ErrorText->setTextFormat(Qt::PlainText);  // the driver's own words, as they are
  l_ErrorText->setWordWrap(true);
  column->addWidget(l_ErrorText);
  dt_Details = new QToolButton(this);
  dt_Details->setText(QStringLiteral("(Click for details)"));
  dt_Details->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  dt_Details->setAutoRaise(true);
  dt_Details->setCheckable(true);
  column->addWidget(dt_Details, 0, Qt::AlignLeft);
  ta_Details = new QPlainTextEdit(this);
  ta_Details->setReadOnly(true);
  ta_Details->setMinimumHeight(220);
  column->addWidget(ta_Details, 1);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  b_OK = new QPushButton(QStringLiteral("OK"), this);
  b_OK->setDefault(true);
  row->addWidget(b_OK);
  column->addLayout(row);
  // Holds the window at the layout's size hint, so it grows and shrinks as the details are opened
  // and folded.
  column->setSizeConstraint(QLayout::SetFixedSize);
  connect(dt_Details, &QToolButton::toggled, this, &win_PSLoadingErrorDetails::SetDisclosed);
  connect(b_OK, &QPushButton::clicked, this, &QDialog::accept);
  setMinimumWidth(480);
  // The toggle starts unchecked and so sends no signal of its own; this call hides the details and
  // sets the first arrow.
  SetDisclosed(false);
}

void win_PSLoadingErrorDetails::SetErrors(const QString& headline, const QStringList& errors) {
  l_ErrorText->setText(headline);
  ta_Details->setPlainText(errors.join(QStringLiteral("\n\n")));
}

void win_PSLoadingErrorDetails::SetDisclosed(bool disclosed) {
  // setChecked sends toggled, which calls this method again; on that inner call the states already
  // match, so it stops there.
  if (dt_Details->isChecked() != disclosed) dt_Details->setChecked(disclosed);
  dt_Details->setArrowType(disclosed ? Qt::DownArrow : Qt::RightArrow);
  ta_Details->setVisible(disclosed);
}

// Asks isHidden because isVisible stays false until the window itself is shown, which never
// happens when an observer takes it.
bool win_PSLoadingErrorDetails::IsDisclosed() const { return !ta_Details->isHidden(); }

void win_PSLoadingErrorDetails::DisplayErrorsModal(const QString& headline, const QStringList& errors,
                                                   QWidget* parent) {
  // On the heap: closing the parent while this window is up deletes it,
  // and the nested event loop must not then own a deleted object.
  QPointer<win_PSLoadingErrorDetails> window = new win_PSLoadingErrorDetails(parent);
  window->SetErrors(headline, errors);
  if (CurrentObserver()) {
    CurrentObserver()(*window);
  } else {
    window->exec();
  }
  // If the parent has already deleted the window, the pointer is null and the delete does nothing.
  delete window.data();
}
