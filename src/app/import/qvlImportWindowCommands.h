#pragma once
// Filling a new document window by an import: through the import wizard
// (from a school database, or the sample database), or with every choice
// given up front. A cancelled or failed import shows its messages and
// closes the window. The import has no menu item of its own: the
// application starts it for a new window.

#include "qvlWindowCommands.h"

#include <QPointer>

class qvlImportRun;
struct qvlImportOptions;
class win_Import;

class qvlImportWindowCommands : public qvlWindowCommands {
 public:
  using qvlWindowCommands::qvlWindowCommands;
  std::vector<qvlWindowCommand> Commands() override { return {}; }
  // An import filling the window counts as its task.
  bool IsBusy() const override { return m_import != nullptr; }

  void DoImport(bool useSampleData);
  void DoImport(const qvlImportOptions& options);
  // The import wizard while it is open.
  win_Import* ImportWizard() const;

 private:
  void DoImport_Finished(win_Import& wizard);

  std::shared_ptr<qvlImportRun> m_import;  // the running import of a new window
  QPointer<win_Import> m_importWizard;
};
