#pragma once
// The grades of the new document: one page per individual grade, one per
// combined entry ("7,8"), none for the unused grades. The lists show the
// session's qvlGradeSelection, which does the moving.

#include "qvlImportWizardContainer.h"

class QLabel;
class QListWidget;
class QPushButton;

class cc_GradeSelection : public qvlImportWizardContainer {
  Q_OBJECT
 public:
  explicit cc_GradeSelection(qvlImportSession& session, QWidget* parent = nullptr);

  void Prepare(bool goingBack) override;

  void b_Add_Action();
  void b_Remove_Action();
  void b_Combine_Action();
  void b_Split_Action();
  // Fills the lists from the session.
  void RefreshLists();

  QLabel* l_Title;
  QListWidget* lb_Individual;
  QListWidget* lb_Combined;
  QListWidget* lb_Unused;
  QPushButton* b_Add;
  QPushButton* b_Remove;
  QPushButton* b_Combine;
  QPushButton* b_Split;

 private:
  void UpdateButtons();
};
