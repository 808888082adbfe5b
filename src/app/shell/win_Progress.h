#pragma once
// The small window that keeps the user away from a document while it is
// saved or loaded: a line of text and an indeterminate bar.

#include <QDialog>

class QLabel;
class QProgressBar;

class win_Progress : public QDialog {
  Q_OBJECT

 public:
  explicit win_Progress(QWidget* parent = nullptr);
  void SetIndeterminate(const QString& text);
  QString InfoText() const;

 protected:
  // The user cannot dismiss it; the work it stands for closes it.
  void reject() override {}

 private:
  QLabel* l_Info;
  QProgressBar* ProgressBar1;
};
