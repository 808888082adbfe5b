#pragma once
// "Student Details": the student's fields, and its scheduling house and team
// chosen from the document's lists. Every choice changes the student at
// once, so closing the window in any way (Done, Escape, the close box) keeps
// what was chosen; the caller then records the visit's undo step.

#include "Dictionary.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class qvlListModel;
class qvlStudentDetails;

class win_StudentDetails : public QDialog {
  Q_OBJECT

 public:
  // details is the visit's logic and outlives the window.
  win_StudentDetails(qvlStudentDetails& details, bool schedulingForNextYear, const QStringList& fields,
                     const TextDictionary* aliases, QWidget* parent = nullptr);

  bool WasChanged() const;
  void b_Revert_Action();
  // Escape and the close box are Done: the choices are already made.
  void reject() override;

  // Shows the window modally, or lets the responder work it instead.
  void ShowModal();
  using Responder = std::function<void(win_StudentDetails&)>;
  static Responder SetResponder(Responder responder);

  QTableView* lb_Fields;
  QLabel* l_House;
  QLabel* l_Team;
  QComboBox* pop_House;
  QComboBox* pop_Team;
  QLabel* l_BadHouse;
  QLabel* l_BadTeam;
  QPushButton* b_Revert;
  QPushButton* b_Done;

  // The student's placement rules and friend requests, one a line, shown
  // above the buttons; none shows nothing.
  void SetRuleLines(const QStringList& lines);
  QLabel* l_Rules = nullptr;

 private:
  void ShowPickers();

  qvlStudentDetails& m_details;
  qvlListModel* m_fields;
  bool m_showing = false;
};
