#pragma once
// The bar across the top of a document window: full-screen button, school
// name, the grade pop-up that switches pages, and the counts line with its
// multi-line tooltip.

#include <QWidget>

class QComboBox;
class QLabel;
class QToolButton;

class cc_ControlBar : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeight = 28;

  explicit cc_ControlBar(QWidget* parent = nullptr);

  void SetSchoolName(const QString& text);
  void SetStudentInfo(const QString& text);
  void SetGradeLabel(const QString& text);
  // Rows stay in text order (ignoring case): "10" and "11" before "9".
  void AddItemToGradesPopup(const QString& text, qint64 page);
  void ClearGradesPopup();
  void GotoFirstGrade();
  // Selects the last row leading to page; beeps when there is none.
  void SetGradePopupToPage(qint64 page);
  QString GetGradeLevel() const;
  void SetFullScreenShown(bool fullScreen);

  QComboBox* GradePopup() const { return pop_Grade; }
  QLabel* StudentInfoLabel() const { return l_StudentInfo; }
  QString SchoolName() const;
  QString GradeLabel() const;
  QStringList GradeRows() const;

  // The counts line laid out in lines, as its tooltip shows it.
  static QString StudentInfoTooltip(const QString& line);

 Q_SIGNALS:
  void PageChanged(qint64 gradeLevel, qint64 page);
  void ToggleFullScreenButtonPushed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void GradeChosen(int row);

  QToolButton* b_ToggleFullscreen;
  QLabel* l_School;
  QLabel* l_Grade;
  QComboBox* pop_Grade;
  QLabel* l_StudentInfo;
};
