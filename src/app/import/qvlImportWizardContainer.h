#pragma once
// The base of every page of the import window. A page reads and fills the
// import's session (the choices and the loaded records, shared by all
// pages), owns at most one database connection at a time (dropped when its
// retrieval ends, when it makes a new one and when the page goes), and
// reaches its window only through the hooks the window sets.

#include "zelk_WizardContainer.h"

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class qvlImportSession;
namespace zelk_PS {
class Connection;
}

class qvlImportWizardContainer : public zelk_WizardContainer {
  Q_OBJECT
 public:
  struct WindowHooks {
    // A new connection to the chosen data source (none when it cannot be
    // made; message then says why).
    std::function<std::unique_ptr<zelk_PS::Connection>(QString* message)> createConnection;
    // Enables or disables the window's navigation bar.
    std::function<void(bool enabled)> enableNav;
    // Leaves the page forward without asking RunFinalActions again: for a
    // page whose Continue finishes later (a connection test).
    std::function<void()> proceed;
    // The page's own work has ended (IsWorking turned false).
    std::function<void()> workEnded;
    // A later Continue ended on the page (a connection test that failed).
    std::function<void()> keptOnPage;
    // Shows a finished plain-text report (title, text).
    std::function<void(const QString& title, const QString& text)> showTextReport;
  };

  explicit qvlImportWizardContainer(qvlImportSession& session, QWidget* parent = nullptr);
  ~qvlImportWizardContainer() override;

  void SetWindowHooks(WindowHooks hooks) { pHooks = std::move(hooks); }
  qvlImportSession& Session() const { return pSession; }

  // Drops any working connection, then asks the window for a new one and
  // keeps it; false (with the reason in message) when there is none.
  bool EstablishWorkingConnection(QString* message = nullptr);
  // Prepares the working connection for destruction and lets it go.
  void ClearWorkingConnection();
  zelk_PS::Connection* WorkingConnection() const { return pWorkingConnection.get(); }
  void EnableWindowNav(bool enabled);
  void ProceedFromPage();
  void WorkEnded();
  void KeptOnPage();
  // A connection of the page's own making (not the working connection), for
  // work that manages its connections itself.
  std::unique_ptr<zelk_PS::Connection> NewConnection(QString* message = nullptr);
  void ShowTextReport(const QString& title, const QString& text);

 protected:
  // The page's heading: a label of this page in the pages' title font.
  QLabel* NewPageTitle(const QString& text);

 private:
  qvlImportSession& pSession;
  WindowHooks pHooks;
  std::unique_ptr<zelk_PS::Connection> pWorkingConnection;
  // Connections let go from inside their own callbacks, destroyed from the
  // event loop once that callback has returned.
  std::vector<std::unique_ptr<zelk_PS::Connection>> pRetiredConnections;
};
