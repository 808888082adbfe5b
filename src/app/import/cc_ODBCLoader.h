#pragma once
// The loading page: reads houses, teams, students, courses, sections and
// teachers one after the other (qvlImportLoader, each on a connection of its
// own) and shows how each goes. Entering the page going forward loads
// anew; going back to it keeps what was loaded.

#include "qvlImportLoader.h"
#include "qvlImportWizardContainer.h"

#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;

class cc_ODBCLoader : public qvlImportWizardContainer {
  Q_OBJECT
 public:
  explicit cc_ODBCLoader(qvlImportSession& session, QWidget* parent = nullptr);
  ~cc_ODBCLoader() override;

  void Prepare(bool goingBack) override;
  void RunPostShowActions(bool goingBack) override;

  bool IsLoading() const { return pLoader && pLoader->IsRunning(); }
  bool IsWorking() const override { return IsLoading(); }
  QString StatusText(qvlImportLoader::eLine line) const;
  bool StatusIsFailure(qvlImportLoader::eLine line) const;
  void b_ShowErrorDetails_Action();

  QLabel* l_Status[qvlImportLoader::kLineCount];
  QProgressBar* pb_Progress[qvlImportLoader::kLineCount];
  QPushButton* b_ShowErrorDetails;

 private:
  void RefreshStatus();
  void FinalizeLoading(bool ok);
  void UpdateNextStatus();

  std::unique_ptr<qvlImportLoader> pLoader;
};
