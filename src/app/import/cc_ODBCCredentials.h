#pragma once
// The first page of an import from a school database: the ODBC data source
// name and the reporting account's password, which may be kept in the
// system keychain. Continue tries the connection first (on the
// connection's worker, the window stays responsive) and stores the
// password only once it has connected, so a password that does not work
// never replaces one that does.

#include "qvlImportWizardContainer.h"

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class qvlPasswordStore;

class cc_ODBCCredentials : public qvlImportWizardContainer {
  Q_OBJECT
 public:
  using StoreFactory = std::function<std::unique_ptr<qvlPasswordStore>()>;

  explicit cc_ODBCCredentials(qvlImportSession& session, QWidget* parent = nullptr);
  ~cc_ODBCCredentials() override;

  void Prepare(bool goingBack) override;
  void RunPostShowActions(bool goingBack) override;
  bool RunFinalActions() override;

  QString DSN() const;
  QString Password() const;
  bool IsTesting() const { return pTesting; }
  bool IsWorking() const override { return pTesting; }
  // The keychain the page uses (the system's unless replaced; tests name a
  // keychain service of their own).
  static StoreFactory SetStoreFactory(StoreFactory factory);

  static QString SecurityNotice();
  static QString Notes();

  QLineEdit* tf_DSN;
  QLineEdit* tf_Password;
  QCheckBox* cb_SaveInKeychain;
  QCheckBox* cb_Understand;
  QLabel* l_Testing;

  bool pDSNChanged = false;
  bool pPasswordChanged = false;
  bool pPasswordWasStored = false;
  bool pSettingUp = false;

 private:
  void UpdateNextStatus();
  void TestFinished(bool proceed);

  std::unique_ptr<qvlPasswordStore> pStore;
  bool pTesting = false;
};
