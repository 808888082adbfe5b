#pragma once
// The display labels (aliases) of the picked student fields: one row per
// field, the alias typed in place, with export and import as a text file.
// Continue refuses duplicate aliases and aliases that name a field.

#include "qvlImportWizardContainer.h"

class QPushButton;
class QTreeWidget;

class cc_StudentFieldsAliases : public qvlImportWizardContainer {
  Q_OBJECT
 public:
  explicit cc_StudentFieldsAliases(qvlImportSession& session, QWidget* parent = nullptr);

  void Prepare(bool goingBack) override;
  bool RunFinalActions() override;

  // Rebuilds the rows from the fields picked on the student fields page,
  // keeping the aliases typed for fields still picked.
  void SetStudentFields();
  void SetAlias(int row, const QString& alias);
  void b_Export_Action();
  void b_Import_Action();

  QTreeWidget* lb_FieldAliases;
  QPushButton* b_Export;
  QPushButton* b_Import;

 private:
  void RefreshRows();
  bool pRefreshing = false;
};
