#pragma once
// "Show Courses...": the document's courses (id, number, name).

#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

namespace zelk_PS {
class CourseData;
}
class QTableView;
class qvlListModel;

class win_Courses : public QDialog {
  Q_OBJECT

 public:
  explicit win_Courses(QWidget* parent = nullptr);
  void BuildFromCourses(const std::vector<std::shared_ptr<zelk_PS::CourseData>>& courses);
  int CountRows() const;
  QString CellText(int row, int column) const;

  // Shows the window modally, or lets the responder look at it instead.
  void ShowModal();
  using Responder = std::function<void(win_Courses&)>;
  static Responder SetResponder(Responder responder);

  QTableView* lb_Courses;

 private:
  std::vector<std::shared_ptr<zelk_PS::CourseData>> m_courses;
  qvlListModel* m_model;
};
