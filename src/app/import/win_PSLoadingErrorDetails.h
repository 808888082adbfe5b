#pragma once
// The problems met while loading: a headline, and the list of errors folded
// away until the user opens it.

#include <QDialog>
#include <QStringList>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

class win_PSLoadingErrorDetails : public QDialog {
  Q_OBJECT
 public:
  explicit win_PSLoadingErrorDetails(QWidget* parent = nullptr);

  void SetErrors(const QString& headline, const QStringList& errors);
  void SetDisclosed(bool disclosed);
  bool IsDisclosed() const;

  // Shows the window modally with the headline and the errors, an empty
  // line between two (tests watch instead: the observer sees the window
  // filled and nothing is shown).
  static void DisplayErrorsModal(const QString& headline, const QStringList& errors, QWidget* parent = nullptr);
  using Observer = std::function<void(win_PSLoadingErrorDetails&)>;
  static Observer SetObserver(Observer observer);

  QLabel* l_ErrorText;
  QToolButton* dt_Details;
  QPlainTextEdit* ta_Details;
  QPushButton* b_OK;
};
