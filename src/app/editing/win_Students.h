#pragma once
// The lists of deleted and of modified students of the grades of the
// current page; a deleted student can be brought back.

#include "qvlSectionLists.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

class QPushButton;
class QTableView;
class qvlCanvas;
class qvlListModel;
class qvlStudentObject;

class win_Students : public QDialog {
  Q_OBJECT

 public:
  win_Students(qvlCanvas& canvas, int type, const QString& gradesText, qint64 pageWidth, QWidget* parent = nullptr);

  qvlSectionLists::ShowPage showPage;

  bool DataWasModified() const { return m_modified; }
  const std::vector<std::shared_ptr<qvlStudentObject>>& Rows() const { return m_rows; }
  void Rebuild();
  void SelectRow(int row);
  void DoUndelete();

  void ShowModal();
  using Responder = std::function<void(win_Students&)>;
  static Responder SetResponder(Responder responder);

  QTableView* lb_Students;
  QPushButton* b_Done;
  QPushButton* b_Undelete;

 private:
  qvlCanvas& m_canvas;
  int m_type;
  QStringList m_grades;
  qint64 m_pageWidth;
  std::vector<std::shared_ptr<qvlStudentObject>> m_rows;
  qvlListModel* m_model;
  bool m_modified = false;
};
