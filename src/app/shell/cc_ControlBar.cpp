/*
 * Lays out the bar and turns selections in the grade pop-up into PageChanged signals. Each pop-up
 * row holds its text and, as item data, the page it leads to. A change of the current row, by the
 * user or by code, runs through GradeChosen, so filling and clearing the pop-up block its signals.
 * After filling, a caller uses GotoFirstGrade or SetGradePopupToPage to select a row and announce
 * its page.
 */
#include "cc_ControlBar.h"

#include "TextUtil.h"
#include "UserServices.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QToolTip>

cc_ControlBar::cc_ControlBar(QWidget* parent) : QWidget(parent) {
  setFixedHeight(kHeight);
  setAutoFillBackground(true);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(2, 0, 6, 0);
  row->setSpacing(8);

  b_ToggleFullscreen = new QToolButton(this);
  b_ToggleFullscreen->setObjectName(QStringLiteral("b_ToggleFullscreen"));
  b_ToggleFullscreen->setAutoRaise(true);
  b_ToggleFullscreen->setFixedSize(26, 26);
  b_ToggleFullscreen->setToolTip(QStringLiteral("Full Screen"));
  SetFullScreenShown(false);
  connect(b_ToggleFullscreen, &QToolButton::clicked, this, &cc_ControlBar::ToggleFullScreenButtonPushed);

  // The school's name and the student line are shown as they are, never as
  // markup.
  l_School = new QLabel(QStringLiteral("-"), this);
  l_School->setTextFormat(Qt::PlainText);
  l_School->setObjectName(QStringLiteral("l_School"));
  QFont bold = l_School->font();
  bold.setBold(true);
  l_School->setFont(bold);

  l_Grade = new QLabel(QStringLiteral("Next Grade:"), this);
  l_Grade->setObjectName(QStringLiteral("l_Grade"));
  l_Grade->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  pop_Grade = new QComboBox(this);
  pop_Grade->setObjectName(QStringLiteral("pop_Grade"));
  pop_Grade->setMinimumContentsLength(6);
  pop_Grade->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  connect(pop_Grade, &QComboBox::currentIndexChanged, this, &cc_ControlBar::GradeChosen);

  l_StudentInfo = new QLabel(QStringLiteral("-"), this);
  l_StudentInfo->setTextFormat(Qt::PlainText);
  l_StudentInfo->setObjectName(QStringLiteral("l_StudentInfo"));
  // With the width hint ignored, a long line is cut off instead of forcing the window wider; the
  // stretch of 1 below gives the label the spare room.
  l_StudentInfo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  // Lets eventFilter answer the label's tooltip requests with the current text.
  l_StudentInfo->installEventFilter(this);

  row->addWidget(b_ToggleFullscreen);
  row->addWidget(l_School);
  row->addSpacing(12);
  row->addWidget(l_Grade);
  row->addWidget(pop_Grade);
  row->addSpacing(12);
  row->addWidget(l_StudentInfo, 1);
}

void cc_ControlBar::SetSchoolName(const QString& text) { l_School->setText(text); }
void cc_ControlBar::SetStudentInfo(const QString& text) { l_StudentInfo->setText(text); }
void cc_ControlBar::SetGradeLabel(const QString& text) { l_Grade->setText(text); }
QString cc_ControlBar::SchoolName() const { return l_School->text(); }
QString cc_ControlBar::GradeLabel() const { return l_Grade->text(); }

void cc_ControlBar::SetFullScreenShown(bool fullScreen) {
  b_ToggleFullscreen->setIcon(
      style()->standardIcon(fullScreen ? QStyle::SP_TitleBarNormalButton : QStyle::SP_TitleBarMaxButton));
}

void cc_ControlBar::AddItemToGradesPopup(const QString& text, qint64 page) {
  // The new row goes before the first one that sorts after it, or at the end. Adding "11" to "10",
  // "9" passes "10" and stops at "9", giving position 1. A row with equal text goes after those
  // already there.
  int at = pop_Grade->count();
  for (int i = 0; i < pop_Grade->count(); ++i) {
    if (Text::Compare(pop_Grade->itemText(i), text) > 0) {
      at = i;
      break;
    }
  }
  // An insertion can change the current index, by selecting the first row of an empty pop-up or by
  // shifting the selected one; unblocked, that would switch pages while the list is being filled.
  const QSignalBlocker quiet(pop_Grade);
  pop_Grade->insertItem(at, text, QVariant::fromValue<qint64>(page));
  // Undoes the automatic selection of the first row, so that choosing it later counts as a change
  // and is announced.
  if (pop_Grade->count() == 1) pop_Grade->setCurrentIndex(-1);
}

void cc_ControlBar::ClearGradesPopup() {
  const QSignalBlocker quiet(pop_Grade);
  pop_Grade->clear();
}

QStringList cc_ControlBar::GradeRows() const {
  QStringList rows;
  for (int i = 0; i < pop_Grade->count(); ++i) rows << pop_Grade->itemText(i);
  return rows;
}

void cc_ControlBar::GotoFirstGrade() {
  if (pop_Grade->count() == 0) return;
  // Selecting the row that is already current sends no signal, so GradeChosen is called directly;
  // the page is announced either way.
  if (pop_Grade->currentIndex() == 0)
    GradeChosen(0);
  else
    pop_Grade->setCurrentIndex(0);
}

void cc_ControlBar::SetGradePopupToPage(qint64 page) {
  // Several rows may lead to one page; searching from the end finds the last. If that row is
  // already current, nothing is announced.
  for (int i = pop_Grade->count() - 1; i >= 0; --i) {
    if (pop_Grade->itemData(i).toLongLong() == page) {
      if (pop_Grade->currentIndex() != i) pop_Grade->setCurrentIndex(i);
      return;
    }
  }
  Beep();
}

QString cc_ControlBar::GetGradeLevel() const { return pop_Grade->currentText(); }

void cc_ControlBar::GradeChosen(int row) {
  // The index is -1 when the pop-up has no selection.
  if (row < 0) return;
  const QString text = pop_Grade->itemText(row);
  if (Text::Trim(text).isEmpty()) return;
  Q_EMIT PageChanged(Text::ToInt64(text), pop_Grade->itemData(row).toLongLong());
}

// For example, "50 Students (24 F | 26 M) -- 2 Sections" becomes "50 Students", then "24 F" and
// "26 M" on indented lines, a blank line and "2 Sections". Only the first opening bracket and the
// first ") -- " are replaced, but every " | " is. A line without these marks comes back unchanged.
QString cc_ControlBar::StudentInfoTooltip(const QString& line) {
  QString text = line;
  const QString indent = QStringLiteral("\n   ");
  const int open = text.indexOf(QLatin1Char('('));
  if (open >= 0) text.replace(open, 1, indent);
  text.replace(QStringLiteral(" | "), indent);
  const int close = text.indexOf(QStringLiteral(") -- "));
  if (close >= 0) text.replace(close, 5, QStringLiteral("\n\n"));
  return text;
}

bool cc_ControlBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == l_StudentInfo) {
    if (event->type() == QEvent::ToolTip) {
      const QPoint below = l_StudentInfo->mapToGlobal(QPoint(0, l_StudentInfo->height()));
      QToolTip::showText(below, Text::ToolTip(StudentInfoTooltip(l_StudentInfo->text())), l_StudentInfo);
      // Stops the label's own handling, which would otherwise follow this tooltip.
      return true;
    }
    if (event->type() == QEvent::Leave) QToolTip::hideText();
  }
  return QWidget::eventFilter(watched, event);
}
