/*
 * Shows a line of text above a busy bar; SetIndeterminate may be called again to change the text
 * while the window is up.
 */
#include "win_Progress.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

win_Progress::win_Progress(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Progress"));
  setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
  auto* column = new QVBoxLayout(this);
  l_Info = new QLabel(this);
  l_Info->setObjectName(QStringLiteral("l_Info"));
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar1->setTextVisible(false);
  ProgressBar1->setMinimumWidth(320);
  column->addWidget(l_Info);
  column->addWidget(ProgressBar1);
}

void win_Progress::SetIndeterminate(const QString& text) {
  // An empty range, 0 to 0, is what makes QProgressBar show a moving busy bar.
  ProgressBar1->setRange(0, 0);
  ProgressBar1->setValue(0);
  l_Info->setText(text);
}

QString win_Progress::InfoText() const { return l_Info->text(); }
