#pragma once
// Quorvel's application object: the product's answers to the application
// layer, the document windows it creates, and the commands that belong to no
// document (open, preferences, help, quit).

#include "zelk_Application.h"

#include <QPointer>

#include "win_NewOrOpen.h"
struct AppInfoText;
class win_FloatingSectionInfo;

class App : public zelk_Application {
  Q_OBJECT

 public:
  explicit App(QObject* parent = nullptr);
  ~App() override;

  static App* Instance();

  // The open dialog for documents; a chosen file goes to the open path.
  bool DoOpenFile();
  void ShowHelp();
  // Opens the floating section information window in its saved mode and
  // place, or closes it when it is open.
  void ShowHideSectionInfo();
  bool ShowingFloatingSectionWindow() const { return pShowingFloatingSectionWindow; }
  // Applies the display preferences to the open documents.
  void UpdateOperationalRepresentations();
  void ShowNewOrOpen();
  // A new document window filled from the sample database.
  void NewWithSampleData();
  win_NewOrOpen* NewOrOpenWindow() const { return m_newOrOpen; }
  AppInfoText Info() const;
  // An alpha build (stage code 1) shows "Alpha Version Warning" before
  // anything opens; false when the person chose Quit there. Other stages
  // show nothing.
  static bool ConfirmBuildStage(int stageCode);

  // Where the help pages are looked for: "Resources/html_Help" beside the
  // program, then the installed share folder.
  static QString HelpIndexPath(const QString& programFolder);
  // The example documents beside the program, then in the installed share
  // folder; empty when neither exists.
  static QString ExamplesFolder(const QString& programFolder);

 protected:
  QString ProvideAppDisplayName() override;
  QString ProvideAppIdentifier() override;
  bool ProvideIsDocumentBased() override { return true; }
  int ProvideMultipleInstanceAction() override { return kPassFilesToFirstInstance; }
  QString ProvideOpenFileType() override;
  QString ProvideSaveFileType() override;
  QString ProvideSaveExtensionWithDot() override;
  QString ProvideCompanyName() override;
  QString ProvideCompanyURL() override;
  int ProvideCopyrightYearStart() override;
  int ProvideCopyrightYearEnd() override;
  bool WantsSplash() override { return true; }
  std::unique_ptr<zelk_Preferences> InitializePrefs() override;

  void Open() override;
  void PreFinalSetup(const QStringList& files) override;
  void PostFinalSetup() override;
  void Close() override;
  zelk_DocWindow* CreateDocumentWindow() override;
  bool CreateDocumentWindowFailed() override { return true; }
  void EnableMenuItems(QMenuBar* bar, zelk_DocWindow* window) override;
  bool HandleMenuItem(const QString& name, zelk_DocWindow* window) override;
  void ShowAboutWindow() override;
  QWidget* CreateSplash() override;
  void NewDocumentFinished(zelk_DocWindow* window) override;

 private:
  void DocumentWindowGone();
  void UpdateSectionInfoCaptions();

  QPointer<win_NewOrOpen> m_newOrOpen;
  QString m_lastOpenFolder;
  bool pNextNewDocumentIsSample = false;
  bool pShowingFloatingSectionWindow = false;
  QPointer<win_FloatingSectionInfo> m_sectionInfo;
};
