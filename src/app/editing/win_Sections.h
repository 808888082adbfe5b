#pragma once
// The lists of dependent-only, deleted, added and modified sections of the
// grades of the current page, with the commands each list allows. Every
// command changes the document at once (one undo step each), so nothing is
// left for the caller to apply however the window is closed.

#include "qvlSectionLists.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QTableView;
class qvlCanvas;
class qvlListModel;

class win_Sections : public QDialog {
  Q_OBJECT

 public:
  win_Sections(qvlCanvas& canvas, int type, const QString& gradesText, bool scheduleSide, qint64 pageWidth,
               QWidget* parent = nullptr);

  // Opens a listed section in the section editor: parent is this window
  // (AllowEdit says whether the editor may save); true when it saved.
  // Unset, a double-click beeps.
  std::function<bool(QWidget* parent, const std::shared_ptr<zelk_PS::SectionData>& section)> editSection;
  // How the window shows the page a section went to (the document window's
  // page picker); unset, the canvas switches alone.
  qvlSectionLists::ShowPage showPage;

  int Type() const { return m_type; }
  bool AllowEdit() const { return m_allow.edit; }
  const qvlSectionLists::Permissions& Allowed() const { return m_allow; }
  bool DataWasModified() const { return m_modified; }
  const std::vector<qvlSectionLists::Row>& Rows() const { return m_rows; }
  void Rebuild();
  void SelectRow(int row);
  int SelectedRow() const;

  void DoDelete();
  void DoUndelete();
  void DoMakeTopLevel();
  void DoEdit(int row);

  // Shows the window modally, or lets the responder work it instead.
  void ShowModal();
  using Responder = std::function<void(win_Sections&)>;
  static Responder SetResponder(Responder responder);

  QTableView* lb_Sections;
  QPushButton* b_Done;
  QPushButton* b_Delete;
  QPushButton* b_Undelete;
  QPushButton* b_MakeTopLevel;

 private:
  const qvlSectionLists::Row* Selected() const;

  qvlCanvas& m_canvas;
  int m_type;
  QStringList m_grades;
  qvlSectionLists::Permissions m_allow;
  qint64 m_pageWidth;
  std::vector<qvlSectionLists::Row> m_rows;
  qvlListModel* m_model;
  bool m_modified = false;
};
