/*
 * Starts and stops the program and runs the commands that need no document. With no document
 * window open, the chooser is shown, and its buttons lead to the same methods as the menu items. A
 * new document takes two steps: CreateDocumentWindow makes the window and dismisses the chooser,
 * then NewDocumentFinished fills it through the import, with pNextNewDocumentIsSample saying which
 * data to use. Display preferences reach the open canvases through the shared state in qvlGlobals.
 */
#include "App.h"

#include "MenuBar1.h"
#include "PreferencesActions.h"
#include "Quorvel_Prefs.h"
#include "UserServices.h"
#include "cc_AppInfo.h"
#include "qvlCanvas.h"
#include "qvlCopyright.h"
#include "qvlGlobals.h"
#include "zelk_Undo_Debug.h"
#include "AppInfo.h"
#include "StartupProbe.h"
#include "win_About.h"
#include "win_FloatingSectionInfo.h"
#include "qvlImportWindowCommands.h"
#include "qvlReportWindowCommands.h"
#include "win_Main.h"
#include "win_NewOrOpen.h"
#include "zelk_DocWindow.h"
#include "zelk_AppServices.h"
#include "zelk_AppVersionInfo.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QMenuBar>
#include <QTimer>
#include <QUrl>

namespace {
const QString kDocumentType = QStringLiteral("Quorvel Document");
}

App::App(QObject* parent) : zelk_Application(parent) { zelk_Undo_Debug::InstallAsUndoCenterViewer(); }

// The QPointer members turn null once a window has deleted itself on close, so only windows that
// still exist are deleted here.
App::~App() {
  if (m_newOrOpen) delete m_newOrOpen;
  if (m_sectionInfo) delete m_sectionInfo;
}

App* App::Instance() { return qobject_cast<App*>(zelk_Application::Instance()); }

QString App::ProvideAppDisplayName() { return AppInfo::DisplayName(); }
QString App::ProvideAppIdentifier() { return Quorvel_Prefs::kApplicationIdentifier; }
QString App::ProvideOpenFileType() { return kDocumentType; }
QString App::ProvideSaveFileType() { return kDocumentType; }
QString App::ProvideSaveExtensionWithDot() { return QStringLiteral(".qvrl"); }
QString App::ProvideCompanyName() { return QString::fromUtf8(qvlCopyright::kCompanyName); }
QString App::ProvideCompanyURL() { return QString::fromUtf8(qvlCopyright::kCompanyURL); }
int App::ProvideCopyrightYearStart() { return qvlCopyright::kYearStart; }
int App::ProvideCopyrightYearEnd() { return qvlCopyright::kYearEnd; }

std::unique_ptr<zelk_Preferences> App::InitializePrefs() { return std::make_unique<Quorvel_Prefs>(); }

// The about window and the splash are both built from this, so they show the same names, version
// and years.
AppInfoText App::Info() const {
  AppInfoText info;
  info.displayName = GetDisplayName();
  info.version = AppInfo::Version();
  info.companyName = GetCompanyName();
  info.companyURL = GetCompanyURL();
  info.yearStart = pCopyrightYearStart;
  info.yearEnd = pCopyrightYearEnd;
  info.closingLine = QString::fromUtf8(qvlCopyright::kClosingLine);
  return info;
}

void App::Open() {
  qvlGlobals::Initialize();
  qvlGlobals::ObjectInternalPositions::ResetPositionCalculations();
  if (pPrefs) ApplyPrefsToDocumentLook(*pPrefs);
}

bool App::ConfirmBuildStage(int stageCode) {
  return stageCode != zelk_AppVersionInfo::kAlpha || win_AlphaVersionWarning::Ask();
}

void App::PreFinalSetup(const QStringList& /*files*/) {
  if (!ConfirmBuildStage(AppInfo::kStageCode)) Quit();
}

void App::PostFinalSetup() {
  // ProvideMultipleInstanceAction passes files on to the first instance, so a second one does not
  // offer the chooser.
  if (DocumentWindows().empty() && !OtherInstanceIsRunning()) ShowNewOrOpen();
}

void App::Close() {
  // The floating window's place, kept in memory while it moved.
  if (m_sectionInfo && Prefs()) Prefs()->Save();
}

void App::ShowNewOrOpen() {
  // Null the first time and again after a close, since the window deletes itself; a chooser that
  // is still open is not built twice.
  if (!m_newOrOpen) {
    m_newOrOpen = new win_NewOrOpen;
    m_newOrOpen->setAttribute(Qt::WA_DeleteOnClose);
    m_newOrOpen->SetAction(win_NewOrOpen::kNewDocument, [this] { NewDocumentEvent(); });
    m_newOrOpen->SetAction(win_NewOrOpen::kOpenDocument, [this] { DoOpenFile(); });
    m_newOrOpen->SetAction(win_NewOrOpen::kSampleData, [this] { NewWithSampleData(); });
    connect(m_newOrOpen, &win_NewOrOpen::cancelled, this, [this] {
      // Without a document window nothing else is on screen: leave.
      if (DocumentWindows().empty()) Quit();
    });
    MenuBar1::BuildApplicationMenus(m_newOrOpen->MenuBar());
    AttachMenuBar(m_newOrOpen->MenuBar(), nullptr);
  }
  StartupProbe::ReportWhenPainted(m_newOrOpen, "chooser");
  BringForward(m_newOrOpen);
}

zelk_DocWindow* App::CreateDocumentWindow() {
  auto* window = new win_Main;
  // destroyed is sent from within the destructor, so the zero timer puts off counting the windows
  // until control is back in the event loop.
  connect(window, &QObject::destroyed, this, [this] { QTimer::singleShot(0, this, &App::DocumentWindowGone); });
  // Hidden first: closing the visible chooser would count as cancelling it,
  // which quits a program that has no document window yet.
  if (m_newOrOpen) {
    m_newOrOpen->hide();
    m_newOrOpen->close();
  }
  return window;
}

// pQuitting and closingDown hold the chooser back when the windows go away because the program is
// ending.
void App::DocumentWindowGone() {
  // The last document closed: offer the chooser again rather than leave
  // the program running with nothing on screen.
  if (!pQuitting && DocumentWindows().empty() && !QCoreApplication::closingDown()) ShowNewOrOpen();
}

bool App::DoOpenFile() {
  zelk_AppServices::FileRequest request;
  request.title = QStringLiteral("Select a document to open");
  request.filter = zelk_DocWindow::FileFilter();
  // The first time, the dialog starts at the example documents that ship
  // with the program; afterwards where the last document came from.
  request.folder =
      m_lastOpenFolder.isEmpty() ? ExamplesFolder(QCoreApplication::applicationDirPath()) : m_lastOpenFolder;
  const QString chosen = zelk_AppServices::ChooseFile(request, QApplication::activeWindow());
  if (chosen.isEmpty()) return false;
  // Remembered before the opening is tried, so a file that fails to open still sets where the next
  // dialog starts. The true below likewise means that a file was chosen, not that it opened.
  m_lastOpenFolder = QFileInfo(chosen).absolutePath();
  OpenDocumentEvent(chosen);
  return true;
}

QString App::ExamplesFolder(const QString& programFolder) {
  const QString beside = QDir(programFolder).filePath(QStringLiteral("Resources/examples"));
  if (QFileInfo(beside).isDir()) return beside;
  // For a program in /usr/bin this is /usr/bin/../share/quorvel/examples, which cleanPath shortens
  // to /usr/share/quorvel/examples.
  const QString installed = QDir(programFolder).filePath(QStringLiteral("../share/quorvel/examples"));
  return QFileInfo(installed).isDir() ? QDir::cleanPath(installed) : QString();
}

QString App::HelpIndexPath(const QString& programFolder) {
  const QString beside = QDir(programFolder).filePath(QStringLiteral("Resources/html_Help/index.html"));
  if (QFileInfo::exists(beside)) return beside;
  const QString installed = QDir(programFolder).filePath(QStringLiteral("../share/quorvel/html_Help/index.html"));
  if (QFileInfo::exists(installed)) return QDir::cleanPath(installed);
  // Neither page exists. A path is returned all the same, and ShowHelp finds it missing and shows
  // message 2.
  return beside;
}

void App::ShowHelp() {
  const QString folder = QCoreApplication::applicationDirPath();
  // The number in a message tells which check failed: 4 for no program folder, 2 for an index page
  // that is missing or is a folder, 3 for a path that gives no URL.
  if (folder.isEmpty()) {
    ShowMessage(QStringLiteral("There was a problem with the help files (4)."));
    return;
  }
  const QFileInfo index(HelpIndexPath(folder));
  if (!index.exists() || index.isDir()) {
    ShowMessage(QStringLiteral("There was a problem with the help files (2)."));
    return;
  }
  const QUrl address = QUrl::fromLocalFile(index.absoluteFilePath());
  if (address.isEmpty()) {
    ShowMessage(QStringLiteral("There was a problem with the help files (3)."));
    return;
  }
  zelk_AppServices::OpenURL(address);
}

void App::UpdateOperationalRepresentations() {
  if (pPrefs) ApplyPrefsToDocumentLook(*pPrefs);
  for (zelk_DocWindow* w : DocumentWindows())
    if (auto* main = qobject_cast<win_Main*>(w); main && main->Canvas()) main->Canvas()->RefreshAndUpdate();
}

// Only switches items on; MenuBar1 builds them disabled. Items that a bar lacks, as the chooser's
// shorter one does, are skipped. While a modal window is in front, Quit is the only item enabled
// here.
void App::EnableMenuItems(QMenuBar* bar, zelk_DocWindow* /*window*/) {
  auto enable = [bar](const char* name) {
    if (QAction* a = bar->findChild<QAction*>(QString::fromUtf8(name))) a->setEnabled(true);
  };
  enable("FileQuit");
  if (FrontmostWindowIsModal()) return;
  enable("FileNew");
  enable("FileOpen");
  enable("FileNewWithSampleData");
  enable("EditPreferences");
  const QString caption = pShowingFloatingSectionWindow ? QStringLiteral("Hide Section Info Window")
                                                        : QStringLiteral("Show Section Info Window");
  for (const char* name : {"SectionsShowSectionInfo", "ViewShowSectionInfo"}) {
    if (QAction* a = bar->findChild<QAction*>(QString::fromUtf8(name))) {
      a->setEnabled(true);
      a->setText(caption);
    }
  }
}

// Needed after each change of pShowingFloatingSectionWindow, because the Show or Hide caption is
// taken from that flag and each document window has its own bar.
void App::UpdateSectionInfoCaptions() {
  for (zelk_DocWindow* w : DocumentWindows())
    if (auto* main = qobject_cast<win_Main*>(w)) UpdateMenus(main->MenuBar(), main);
}

void App::ShowHideSectionInfo() {
  // Closing is all that happens here; the flag, the saved place and the captions are dealt with in
  // onClosed.
  if (m_sectionInfo) {
    m_sectionInfo->close();
    return;
  }
  auto* window = new win_FloatingSectionInfo;
  m_sectionInfo = window;
  window->setAttribute(Qt::WA_DeleteOnClose);
  zelk_Preferences* prefs = Prefs();
  if (prefs) {
    window->SetMode(prefs->GetIntegerPref(Quorvel_Prefs::kFloatingSectionWindowMode));
    const QRect saved(int(prefs->GetIntegerPref(Quorvel_Prefs::kFloatingSectionWindowLeft)),
                      int(prefs->GetIntegerPref(Quorvel_Prefs::kFloatingSectionWindowTop)),
                      int(prefs->GetIntegerPref(Quorvel_Prefs::kFloatingSectionWindowWidth)),
                      int(prefs->GetIntegerPref(Quorvel_Prefs::kFloatingSectionWindowHeight)));
    // A place from another screen arrangement is not used.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    // The saved place must be smaller than the available area and start strictly inside its left
    // and top edges. With an area of 1920 by 1040 at 0,0, a window of 300 by 400 at 100,50 is put
    // back, but one at left 0 is not. With no saved size, or no screen and so an empty area, the
    // test fails and the window keeps its default place.
    if (saved.width() > 0 && saved.width() < available.width() && saved.height() > 0 &&
        saved.height() < available.height() && saved.left() > available.left() && saved.top() > available.top())
      window->setGeometry(saved);
  }
  window->onModeChosen = [this](qint64 mode) {
    if (!Prefs()) return;
    Prefs()->SetIntegerPref(Quorvel_Prefs::kFloatingSectionWindowMode, mode);
    Prefs()->Save();
  };
  window->onGeometryChanged = [this](const QRect& r) {
    // Kept in memory as the window moves; written when it closes.
    if (!Prefs()) return;
    Prefs()->SetIntegerPref(Quorvel_Prefs::kFloatingSectionWindowLeft, r.left());
    Prefs()->SetIntegerPref(Quorvel_Prefs::kFloatingSectionWindowTop, r.top());
    Prefs()->SetIntegerPref(Quorvel_Prefs::kFloatingSectionWindowWidth, r.width());
    Prefs()->SetIntegerPref(Quorvel_Prefs::kFloatingSectionWindowHeight, r.height());
  };
  // The flag is cleared before the captions are updated, since they are read from it.
  // m_sectionInfo cannot serve instead: deletion on close is deferred, so the pointer may still be
  // set at this point.
  window->onClosed = [this] {
    pShowingFloatingSectionWindow = false;
    if (Prefs()) Prefs()->Save();
    UpdateSectionInfoCaptions();
  };
  window->onSettings = [this](QWidget* source) {
    // The document window that asked is preferred, then the first one in the list; with neither
    // there is only a beep.
    auto* main = qobject_cast<win_Main*>(source);
    if (!main) {
      const auto windows = DocumentWindows();
      if (!windows.empty()) main = qobject_cast<win_Main*>(windows.front());
    }
    if (!main) {
      Beep();
      return;
    }
    main->Commands<qvlReportWindowCommands>().ChooseFieldsForSectionInfoStats();
  };
  pShowingFloatingSectionWindow = true;
  window->show();
  // It starts with the selected section of the front document.
  const auto windows = DocumentWindows();
  if (!windows.empty())
    if (auto* main = qobject_cast<win_Main*>(windows.front()); main && main->Canvas())
      main->Canvas()->UpdateSectionInfoWindow(nullptr);
  UpdateSectionInfoCaptions();
}

void App::NewWithSampleData() {
  // The choice travels to NewDocumentFinished in this member, which clears it there. Clearing it
  // again below covers a creation that never got that far; otherwise the next plain New would take
  // the sample data.
  pNextNewDocumentIsSample = true;
  CreateNewDocument();
  pNextNewDocumentIsSample = false;
}

void App::NewDocumentFinished(zelk_DocWindow* window) {
  // Every new document is filled by the import wizard: from the school
  // database, or from the sample database.
  const bool sample = pNextNewDocumentIsSample;
  // Cleared before the import runs, so a document started meanwhile does not inherit the choice.
  pNextNewDocumentIsSample = false;
  if (auto* main = qobject_cast<win_Main*>(window); main && !main->Document())
    main->Commands<qvlImportWindowCommands>().DoImport(sample);
}

// True means the name belongs to a command here, even if that command did nothing, as when the
// open dialog is cancelled. False leaves the item to the caller.
bool App::HandleMenuItem(const QString& name, zelk_DocWindow* /*window*/) {
  if (name == QStringLiteral("FileOpen")) {
    DoOpenFile();
  } else if (name == QStringLiteral("FileNewWithSampleData")) {
    NewWithSampleData();
  } else if (name == QStringLiteral("FileQuit")) {
    Quit();
  } else if (name == QStringLiteral("SectionsShowSectionInfo") || name == QStringLiteral("ViewShowSectionInfo")) {
    ShowHideSectionInfo();
  } else if (name == QStringLiteral("HelpHelp")) {
    ShowHelp();
  } else if (name == QStringLiteral("EditPreferences")) {
    // StoreChoices has already applied the look, so applying it again finds the font sizes
    // unchanged and measures nothing anew; the call is needed to refresh the open canvases.
    if (pPrefs && RunPreferencesWindow(*pPrefs, QApplication::activeWindow())) UpdateOperationalRepresentations();
  } else {
    return false;
  }
  return true;
}

void App::ShowAboutWindow() {
  win_About about(Info(), QApplication::activeWindow());
  about.exec();
}

QWidget* App::CreateSplash() { return new win_Splash(Info()); }
