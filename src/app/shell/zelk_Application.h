#pragma once
// The reusable application layer: the start-up order, one running copy per
// user, the document windows' life cycle, the Window and Help menus, About,
// and menu enabling and dispatch. It asks its subclass for every product
// value through the protected Provide/Wants hooks (a hook left alone answers
// false, 0 or empty text).
//
// It is a plain QObject beside QApplication rather than a QApplication
// subclass, so tests can run it inside their own application object.

#include "zelk_AppUpdateCheck.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <memory>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QTimer;
class QWidget;
class win_AvailableAppUpdateDetails;
class win_CheckingForUpdates;
class zelk_DocWindow;
class zelk_Preferences;
class zelk_RecentItems;
class zelk_SingleInstance;

class zelk_Application : public QObject {
  Q_OBJECT

 public:
  enum eMultipleInstanceAction { kRefuseSecondInstance = 1, kPassFilesToFirstInstance = 2, kAllowInstances = 3 };

  explicit zelk_Application(QObject* parent = nullptr);
  ~zelk_Application() override;

  // The one application object, or null.
  static zelk_Application* Instance();

  // The start-up order, up to the deferred final set-up. False means the
  // program must end now (a configuration error, or another copy runs and
  // refuses company); a message has been shown.
  bool Start();
  // Runs the final set-up now instead of 50 ms later (tests).
  void FinalSetup();

  // The system asks to open a file, or for a new document.
  void OpenDocumentEvent(const QString& path);
  void NewDocumentEvent();

  void DoOpenDocument(const QString& path);
  void CreateNewDocument(const QString& path = QString());
  void OpenExistingFile(const QString& path);
  zelk_DocWindow* WindowHasFile(const QString& path) const;
  std::vector<zelk_DocWindow*> DocumentWindows() const;

  void DoAboutWindow();
  void ComeToFront();
  bool FrontmostWindowIsModal() const;
  // Closes every document window through its close check, then ends the
  // program; a window kept open (Cancel, a failed save) stops the quit.
  void Quit();
  bool IsQuitting() const { return pQuitting; }

  // Menus: the Window and Help menus added to a bar, enabling before a menu
  // shows, and the dispatch of a chosen item.
  void AddRuntimeMenus(QMenuBar* bar);
  void UpdateMenus(QMenuBar* bar, zelk_DocWindow* window);
  void DispatchMenuItem(const QString& name, zelk_DocWindow* window);
  // Adds the runtime menus (only Help without a window) and connects every
  // item of bar to the dispatch and its menus to enabling.
  void AttachMenuBar(QMenuBar* bar, zelk_DocWindow* window);

  static QString CleanAppIdentifier(const QString& identifier);

  // The update check, switched on only by an update address from
  // ProvideCheckForUpdatesURL (https, all lower case). Without one nothing of
  // it exists: no Help item, no timer, no status file, no window, no network
  // object; these calls then do nothing (a check asked for by the person
  // says "Internal error checking for updates (1).").
  void CheckForAppUpdates(bool userInitiated);
  void CheckIfNeedCheckForAppUpdates();
  void CheckAndAskForCheckForAppUpdatesPreference();
  bool AppIsPrereleaseVersion() const { return RunningAppVersionInfo().IsPrerelease(); }
  QTimer* CheckForAppUpdatesNeededTimer() const { return pCheckForAppUpdatesNeededTimer.get(); }
  zelk_AppUpdateChecker* AppUpdateChecker() const { return pAppUpdateChecker.get(); }
  win_CheckingForUpdates* CheckingForUpdatesWindow() const;
  win_AvailableAppUpdateDetails* AvailableAppUpdateWindow() const;
  // The status file's path: CheckForAppUpdatesStatus.txt in the
  // application's folder of the user's application-support folder.
  QString AppUpdatesStatusFilePath() const;

  // Recent documents: only when the product wants the Open Recent menu.
  QString GetRecentStorageFileName() const;
  void AddRecentItem(const QString& path);
  void OpenRecentItem(size_t index);
  void ClearOpenRecentMenu();
  zelk_RecentItems* RecentItems() const { return pRecentItems.get(); }

  QString GetDisplayName() const { return pAppDisplayName; }
  QString GetAppIdentifier() const { return pAppIdentifier; }
  QString GetCompanyName() const { return pCompanyName; }
  QString GetCompanyURL() const { return pCompanyURL; }
  QString GetCopyRightYearsText() const;
  QString GetSaveExtension() const { return pSaveExtension; }
  QString GetOpenFileType() const { return pOpenFileType; }
  QString GetSaveFileType() const { return pSaveFileType; }
  bool OtherInstanceIsRunning() const { return pOtherInstanceIsRunning; }
  bool IsReady() const { return pReadyForNewAndOpenDocument; }
  bool SplashWindowIsShowing() const { return pSplashWindowIsShowing; }
  zelk_Preferences* Prefs() const { return pPrefs.get(); }
  zelk_SingleInstance* SingleInstance() const { return pInstance.get(); }
  // Where the lock and socket live; empty means the user's runtime folder.
  void SetInstanceFolder(const QString& folder) { m_instanceFolder = folder; }

 Q_SIGNALS:
  void documentWindowOpened(zelk_DocWindow* window);

 protected:
  // Product values.
  virtual QString ProvideAppDisplayName() { return {}; }
  virtual QString ProvideAppIdentifier() { return {}; }
  virtual bool ProvideIsDocumentBased() { return false; }
  virtual int ProvideMultipleInstanceAction() { return 0; }
  virtual QString ProvideOpenFileType() { return {}; }
  virtual QString ProvideSaveFileType() { return {}; }
  virtual QString ProvideSaveExtensionWithDot() { return {}; }
  virtual QString ProvideCompanyName() { return {}; }
  virtual QString ProvideCompanyURL() { return {}; }
  virtual int ProvideCopyrightYearStart() { return 0; }
  virtual int ProvideCopyrightYearEnd() { return 0; }
  virtual QString ProvideCheckForUpdatesURL() { return {}; }
  // The update check's fetcher, made when a check starts (HTTPS).
  virtual std::unique_ptr<zelk_UpdateFetcher> CreateUpdateFetcher();
  virtual zelk_AppVersionInfo RunningAppVersionInfo() const { return zelk_AppVersionInfo::RunningAppVersionInfo(); }
  virtual bool WantsSplash() { return false; }
  virtual bool WantsNewDocumentOnLaunch() { return false; }
  virtual bool WantsOpenRecentMenu() { return false; }
  virtual std::unique_ptr<zelk_Preferences> InitializePrefs();

  // Moments.
  virtual void Open() {}
  virtual void PreFinalSetup(const QStringList& /*files*/) {}
  virtual void PostFinalSetup() {}
  virtual void Close() {}
  virtual zelk_DocWindow* CreateDocumentWindow() { return nullptr; }
  virtual bool CreateDocumentWindowFailed() { return false; }
  virtual void NewDocumentFinished(zelk_DocWindow* /*window*/) {}
  virtual bool HandleSpecialFile(const QString& /*path*/) { return false; }
  virtual bool ProcessFileNowRatherThanQueueingForFinalSetup(const QString& /*path*/) { return false; }
  virtual void AddToHelpMenu(QMenu* /*help*/) {}
  // After the shell has enabled its items; window may be null.
  virtual void EnableMenuItems(QMenuBar* /*bar*/, zelk_DocWindow* /*window*/) {}
  // True when the product handled the item.
  virtual bool HandleMenuItem(const QString& /*name*/, zelk_DocWindow* /*window*/) { return false; }
  // The modal About window, and the splash shown while the program starts
  // (null for none).
  virtual void ShowAboutWindow() {}
  virtual QWidget* CreateSplash() { return nullptr; }
  // The last step of a quit, once every window has closed: the instance
  // channel closes and the event loop ends.
  virtual void EndProgram();

  void TrackDocumentWindow(zelk_DocWindow* window);
  // CreateDocumentWindow, tracked; null (after the failure was handled)
  // when none could be made.
  zelk_DocWindow* NewTrackedDocumentWindow();
  static void BringForward(QWidget* window);
  void Terminate(const QString& message);

  QString pAppDisplayName;
  QString pAppIdentifier;
  QString pCompanyName;
  QString pCompanyURL;
  int pCopyrightYearStart = 0;
  int pCopyrightYearEnd = 0;
  bool pIsDocumentBased = false;
  bool pOtherInstanceIsRunning = false;
  bool pReadyForNewAndOpenDocument = false;
  bool pSplashWindowIsShowing = false;
  bool pUsesWindowMenu = false;
  bool pQuitting = false;
  int pUntitledWindowCount = 0;
  QString pOpenFileType;
  QString pSaveFileType;
  QString pSaveExtension;
  QStringList pFilesToOpenDuringFinalSetup;
  std::unique_ptr<zelk_Preferences> pPrefs;
  std::unique_ptr<zelk_SingleInstance> pInstance;
  std::unique_ptr<zelk_RecentItems> pRecentItems;
  QPointer<QWidget> pSplash;
  std::unique_ptr<QTimer> pCheckForAppUpdatesNeededTimer;
  std::unique_ptr<zelk_AppUpdateChecker> pAppUpdateChecker;
  QString pCheckForAppUpdatesURL;  // empty: the check is off

 private:
  void OtherInstanceFilePathReceived(const QString& path);
  void BuildHelpMenu(QMenuBar* bar);
  void SetupOpenRecentMenu(QMenuBar* bar);
  void RebuildOpenRecentMenu(QMenu* menu);
  void HandleMissingRecentFile(size_t index);
  void RebuildWindowMenu(QMenu* menu);
  void ForwardToFirstInstance(const QString& path);
  void ContinueQuit();
  void SetupCheckForAppUpdates();
  void ShowAppUpdatesAvailableWindow(const zelk_AppUpdateCheck::Result& result);

  std::vector<QPointer<zelk_DocWindow>> m_windows;
  QString m_instanceFolder;
  QPointer<zelk_DocWindow> m_quitWaitingFor;
  QPointer<win_CheckingForUpdates> m_checkingWindow;
  QPointer<win_AvailableAppUpdateDetails> m_availableWindow;  // the window whose prompted save a quit waits for
};
