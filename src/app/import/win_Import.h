#pragma once
// The import wizard: a modal window that walks the user from the school
// database's connection to a full set of school records, page by page. The
// pages share one import session; the window owns the page order, the
// navigation bar and the connections the pages ask for. The caller shows
// the window, and once it has closed reads pFinished and builds the
// document from Session() (BuildData and DocumentChoices).

#include "Dictionary.h"
#include "qvlImportSession.h"

#include <QDialog>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class FinishMessageWatch;
class QLabel;
class QPushButton;
class QStackedWidget;
class cc_GradeSelection;
class cc_ODBCCredentials;
class cc_ODBCLoader;
class cc_ODBCSelectSchoolAndTerm;
class cc_StudentFields;
class cc_StudentFieldsAliases;
class qvlImportWizardContainer;
class zelk_WizardContainer;
namespace zelk_PS {
class Connection;
}

class win_Import : public QDialog {
  Q_OBJECT

 public:
  // Makes a connection to the chosen data source: the DSN and password of
  // the credentials page (unused with the sample data).
  using ConnectionFactory = std::function<std::unique_ptr<zelk_PS::Connection>(
      bool sample, const QString& dsn, const QString& password, QString* message)>;

  explicit win_Import(bool useSampleData, QWidget* parent = nullptr);
  ~win_Import() override;

  qvlImportSession& Session() { return pSession; }
  bool IsUsingSampleData() const { return pUsingSampleData; }
  bool ExportWillBeForScheduleSide() const { return pSession.exportWillBeForScheduleSide; }
  TextDictionary StudentFieldsAliasesLookupDict() const;
  std::shared_ptr<qvlImportData> BuildData();

  // Navigation.
  void DoGoForward();
  void DoGoBack();
  void SwitchToContainer(zelk_WizardContainer* page, bool goingBack);
  void AddWizardContainer(qvlImportWizardContainer* page);
  zelk_WizardContainer* CurrentContainer() const { return pCurrentContainer; }
  // Goes forward page after page with each page's defaults, waiting only
  // while a page does work of its own (loading, a connection test). It ends
  // for good at the first page whose Continue is not offered at once, at
  // any message or question, and at any key or mouse press of the user.
  void FinishWithDefaults();
  bool IsFinishingWithDefaults() const { return pAutoForward; }
  void StopFinishing();

  void EnableNav(bool enabled);
  void SetAdditionalTitle(const QString& text);
  std::unique_ptr<zelk_PS::Connection> CreatePowerSchoolConnection(QString* message);
  // Tests replace how connections are made.
  void SetConnectionFactory(ConnectionFactory factory) { pFactory = std::move(factory); }
  static ConnectionFactory DefaultConnectionFactory();

  // Shows a plain-text report (tests); unset, the shared text-report window.
  std::function<void(const QString& title, const QString& text)> showTextReport;

  bool pFinished = false;
  QString pBaseTitle;

  cc_ODBCCredentials* pCCODBCCredentials = nullptr;
  cc_ODBCSelectSchoolAndTerm* pCCODBCSelectSchoolAndTerm = nullptr;
  cc_GradeSelection* pCCGradeSelection = nullptr;
  cc_StudentFields* pCCStudentFields = nullptr;
  cc_StudentFieldsAliases* pCCStudentFieldsAliases = nullptr;
  cc_ODBCLoader* pCCODBCLoader = nullptr;
  // The review pages (built from cc_ImportReviewPages.h); null until added.
  qvlImportWizardContainer* pCCStudentData = nullptr;
  qvlImportWizardContainer* pCCSectionData = nullptr;
  qvlImportWizardContainer* pCCCoursesData = nullptr;
  qvlImportWizardContainer* pCCTeacherData = nullptr;
  qvlImportWizardContainer* pCCHouseAndTeamData = nullptr;

  QWidget* cc_MainNav = nullptr;
  QPushButton* b_GoBack = nullptr;
  QPushButton* b_Continue = nullptr;
  QPushButton* b_Finish = nullptr;
  QPushButton* b_Cancel = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void reject() override;

 private:
  void Finish();
  // Leaving the sections review with problem sections asks first; true to
  // go on.
  bool ConfirmBadSections();
  void GoForwardFrom(zelk_WizardContainer* page, bool runFinalActions);
  void AutoForwardStep();
  void QueueAutoForwardStep();
  bool EditReviewedSection(const std::shared_ptr<zelk_PS::SectionData>& section);
  qvlImportWizardContainer* PageAfter(zelk_WizardContainer* page) const;

  qvlImportSession pSession;
  bool pUsingSampleData = false;
  bool pAutoForward = false;
  bool pAutoStepQueued = false;
  // Sees every message while Finish goes on (see FinishWithDefaults).
  std::unique_ptr<FinishMessageWatch> pMessageWatch;
  ConnectionFactory pFactory;
  QStackedWidget* m_pageArea = nullptr;
  std::vector<qvlImportWizardContainer*> pPageOrder;
  std::vector<QPointer<zelk_WizardContainer>> pContainerStack;
  zelk_WizardContainer* pCurrentContainer = nullptr;
};
