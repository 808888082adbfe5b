/*
 * Drives the program from start to quit and routes documents and menu commands to windows. Start
 * checks what the subclass provides, settles whether another copy is running and schedules
 * FinalSetup; files that arrive earlier wait in pFilesToOpenDuringFinalSetup. Once
 * pReadyForNewAndOpenDocument is set, paths go through OpenExistingFile to DoOpenDocument, which
 * reuses a window or creates a tracked one. Menu items are recognised by object name and offered
 * to the window first, then to the application. Quitting closes the windows one after another and
 * may pause for a save.
 */
#include "zelk_Application.h"

#include "UserServices.h"
#include "qvlCopyright.h"
#include "zelk_AppServices.h"
#include "win_AvailableAppUpdateDetails.h"
#include "win_CheckingForUpdates.h"
#include "zelk_Dialog.h"
#include "zelk_DocWindow.h"
#include "zelk_FolderItemExtensions.h"
#include "zelk_Preferences.h"
#include "zelk_RecentItems.h"
#include "zelk_SingleInstance.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QStandardPaths>
#include <QDir>
#include <QTimer>
#include <QWindow>

namespace {

zelk_Application* g_instance = nullptr;

const QString kInternalError = QStringLiteral("Internal Application error.");

}  // namespace

zelk_Application::zelk_Application(QObject* parent) : QObject(parent) { g_instance = this; }

zelk_Application::~zelk_Application() {
  // The update windows work on the checker, which goes with this object.
  delete m_checkingWindow;
  delete m_availableWindow;
  if (pInstance) pInstance->Close();
  // Compared first, so destroying an older object does not clear the pointer of a newer one.
  if (g_instance == this) g_instance = nullptr;
}

zelk_Application* zelk_Application::Instance() { return g_instance; }

// Makes the identifier usable in file names, where GetRecentStorageFileName puts it: "My App: 2/b"
// becomes "My_App-_2-b".
QString zelk_Application::CleanAppIdentifier(const QString& identifier) {
  QString cleaned = identifier;
  for (QChar& c : cleaned) {
    if (c == QLatin1Char(' '))
      c = QLatin1Char('_');
    else if (c == QLatin1Char(':') || c == QLatin1Char('/') || c == QLatin1Char('\\'))
      c = QLatin1Char('-');
  }
  return cleaned;
}

// Shows the message and returns; it does not end the program. Start therefore returns false right
// after it, and its caller has to stop.
void zelk_Application::Terminate(const QString& message) {
  if (!message.isEmpty()) ShowMessage(message);
}

// The order matters: the cleaned identifier is needed for the instance check and the recent items,
// and the display name for the messages. False means the program must not go on. True means
// FinalSetup is scheduled, not that it has run.
bool zelk_Application::Start() {
  pIsDocumentBased = ProvideIsDocumentBased();
  pAppIdentifier = CleanAppIdentifier(ProvideAppIdentifier());
  if (pAppIdentifier.trimmed().isEmpty()) {
    Terminate(kInternalError);
    return false;
  }
  pAppDisplayName = ProvideAppDisplayName();
  if (pAppDisplayName.isEmpty()) {
    Terminate(kInternalError);
    return false;
  }

  const QString already = QStringLiteral("You are already running ") + pAppDisplayName +
                          QStringLiteral(" on this computer. Only one instance can run at a time.");
  switch (ProvideMultipleInstanceAction()) {
    case kAllowInstances: break;
    case kRefuseSecondInstance:
      pInstance = std::make_unique<zelk_SingleInstance>(pAppIdentifier, m_instanceFolder);
      if (!pInstance->TryAndGetMutex()) {
        Terminate(already);
        return false;
      }
      break;
    case kPassFilesToFirstInstance:
      pInstance = std::make_unique<zelk_SingleInstance>(pAppIdentifier, m_instanceFolder);
      if (pInstance->TryAndGetMutex()) {
        // Connected before Listen, so a path sent by another copy straight away is not missed.
        connect(pInstance.get(), &zelk_SingleInstance::messageReceived, this,
                &zelk_Application::OtherInstanceFilePathReceived);
        // A first copy that cannot listen still works; later copies then
        // cannot reach it and say so.
        pInstance->Listen();
      } else {
        // This copy does not stop yet. It runs on to FinalSetup so that the files it was asked to
        // open can be collected and passed to the first copy. Without a socket to send to, or
        // without documents, there is nothing to pass on and it ends here.
        pOtherInstanceIsRunning = true;
        if (!QFileInfo::exists(pInstance->SocketPath()) || !pIsDocumentBased) {
          Terminate(already);
          return false;
        }
      }
      break;
    default: Terminate(kInternalError); return false;
  }

  if (pIsDocumentBased) {
    pOpenFileType = ProvideOpenFileType();
    pSaveFileType = ProvideSaveFileType();
    pSaveExtension = ProvideSaveExtensionWithDot();
    if (pOpenFileType.isEmpty() || pSaveFileType.isEmpty() || pSaveExtension.isEmpty()) {
      Terminate(kInternalError);
      return false;
    }
    zelk_DocWindow::SetDocumentType(pSaveExtension, pSaveFileType);
  }

  pCompanyName = ProvideCompanyName();
  if (pCompanyName.isEmpty()) {
    Terminate(kInternalError);
    return false;
  }
  pCompanyURL = ProvideCompanyURL();
  if (!pCompanyURL.isEmpty() && !pAppIdentifier.isEmpty()) {
    pCopyrightYearStart = ProvideCopyrightYearStart();
    pCopyrightYearEnd = ProvideCopyrightYearEnd();
    if (pCopyrightYearStart < 1990 || pCopyrightYearEnd < 1990) return false;
  }

  if (!pOtherInstanceIsRunning && WantsSplash()) {
    pSplash = CreateSplash();
    if (pSplash) {
      pSplash->show();
      pSplashWindowIsShowing = true;
    }
  }
  pUsesWindowMenu = pIsDocumentBased;
  if (pIsDocumentBased && WantsOpenRecentMenu() && !pAppIdentifier.isEmpty()) {
    pRecentItems = std::make_unique<zelk_RecentItems>(
        GetRecentStorageFileName(), QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                                        .filePath(pAppIdentifier + QStringLiteral("-RecentItems.txt")));
    pRecentItems->Load();
  }
  // Preferences that already exist are kept.
  if (!pPrefs) pPrefs = InitializePrefs();
  SetupCheckForAppUpdates();
  Open();
  // The short delay lets the event loop run first, so that files given at launch can reach the
  // queue before FinalSetup empties it.
  QTimer::singleShot(50, this, [this] { FinalSetup(); });
  return true;
}

void zelk_Application::FinalSetup() {
  // A second call after a completed set-up does nothing.
  if (pReadyForNewAndOpenDocument) return;
  if (pSplash) pSplash->close();
  pSplashWindowIsShowing = false;
  if (pOtherInstanceIsRunning) {
    // A later copy has handed its documents over (or asks the first to come
    // forward) and ends here.
    if (pFilesToOpenDuringFinalSetup.isEmpty()) ForwardToFirstInstance(QString());
    for (const QString& file : std::as_const(pFilesToOpenDuringFinalSetup)) ForwardToFirstInstance(file);
    QCoreApplication::exit(0);
    return;
  }
  // The ready flag is still off here, so files that arrive while PreFinalSetup runs join the queue
  // and are taken by the exchange below.
  PreFinalSetup(pFilesToOpenDuringFinalSetup);
  // The person chose to leave before anything opened.
  if (pQuitting) return;
  // Must be set before the loop, because DoOpenDocument returns at once while it is off.
  pReadyForNewAndOpenDocument = true;
  // The queue is emptied into a local list first, so the loop cannot be disturbed by changes to
  // the member.
  const QStringList files = std::exchange(pFilesToOpenDuringFinalSetup, {});
  for (const QString& file : files) OpenExistingFile(file);
  if (files.isEmpty() && WantsNewDocumentOnLaunch()) CreateNewDocument();
  PostFinalSetup();
  CheckIfNeedCheckForAppUpdates();
}

// An empty path asks the first copy to come forward. Other paths are made absolute, since the
// first copy may have a different working directory. pInstance is set whenever
// pOtherInstanceIsRunning is, so it is not tested here.
void zelk_Application::ForwardToFirstInstance(const QString& path) {
  const bool sent =
      path.isEmpty() ? pInstance->SendComeToFront() : pInstance->SendPath(QFileInfo(path).absoluteFilePath());
  if (!sent)
    ShowMessage(QStringLiteral("You are already running ") + pAppDisplayName + QStringLiteral(" on this computer."));
}

// Entry point for a path from outside. A later copy never becomes ready, so its files stay queued
// until FinalSetup forwards them.
void zelk_Application::OpenDocumentEvent(const QString& path) {
  if (pOtherInstanceIsRunning || !pReadyForNewAndOpenDocument) {
    // Files given before the final set-up (a later copy's too) wait for it.
    if (!ProcessFileNowRatherThanQueueingForFinalSetup(path)) pFilesToOpenDuringFinalSetup << path;
    return;
  }
  OpenExistingFile(path);
}

void zelk_Application::NewDocumentEvent() {
  if (pOtherInstanceIsRunning) {
    ForwardToFirstInstance(QString());
    return;
  }
  // Before the set-up is complete the request is dropped, not queued as files are; FinalSetup
  // decides on its own about a first document.
  if (pIsDocumentBased && pReadyForNewAndOpenDocument) CreateNewDocument();
}

void zelk_Application::OpenExistingFile(const QString& path) {
  // The subclass may claim a file first; one it handles opens no document window.
  if (!HandleSpecialFile(path)) DoOpenDocument(path);
}

// Runs in the first copy when a later one has sent something. An empty path means just come
// forward, matching ForwardToFirstInstance. Going through OpenDocumentEvent makes a path wait if
// this copy is itself still starting.
void zelk_Application::OtherInstanceFilePathReceived(const QString& path) {
  if (path.isEmpty()) {
    ComeToFront();
    return;
  }
  const QFileInfo info(path);
  if (!info.exists() || info.isDir()) return;
  ComeToFront();
  OpenDocumentEvent(info.absoluteFilePath());
}

void zelk_Application::DoOpenDocument(const QString& path) {
  if (!pIsDocumentBased || !pReadyForNewAndOpenDocument) return;
  const QFileInfo info(path);
  // With an extension of .qvrl, "Plan.QVRL" passes, while a folder named "Plan.qvrl" is refused.
  if (!info.fileName().endsWith(pSaveExtension, Qt::CaseInsensitive) || info.isDir()) {
    ShowMessage(QStringLiteral("Cannot recognize file format."));
    return;
  }
  if (zelk_FolderItemExtensions::IsInTrash(info)) {
    zelk_Dialog dialog(zelk_Dialog::kIconCaution,
                       QStringLiteral("It appears that this item is in the trash / recycle bin. Are you sure you "
                                      "want to open it?"),
                       QStringLiteral("You risk losing any work you do."));
    dialog.SetButtons(QStringLiteral("Open Anyway"), QStringLiteral("Cancel"), QString());
    if (dialog.ShowModalForButton() != zelk_Dialog::kActionButton) return;
  }
  // Checked before a window is made, so opening a file twice brings its window forward instead of
  // editing it in two places.
  if (zelk_DocWindow* open = WindowHasFile(info.absoluteFilePath())) {
    BringForward(open);
    return;
  }
  zelk_DocWindow* window = NewTrackedDocumentWindow();
  if (!window) return;
  // The load may end after this object is gone, so the callback holds a guarded pointer. The path
  // joins the recent items after a successful load, not before.
  QPointer<zelk_Application> self(this);
  window->LoadFromFile(info.absoluteFilePath(), [self, path = info.absoluteFilePath()](bool ok) {
    if (self && ok) self->AddRecentItem(path);
  });
}

void zelk_Application::CreateNewDocument(const QString& path) {
  zelk_DocWindow* window = NewTrackedDocumentWindow();
  if (!window) return;
  // Counted before the load, so a window whose load fails still uses up its number and the next
  // one gets a higher one.
  ++pUntitledWindowCount;
  window->SetTitle(QStringLiteral("Untitled ") + QString::number(pUntitledWindowCount));
  if (path.isEmpty()) {
    NewDocumentFinished(window);
    return;
  }
  // The load may finish later (on a worker); the window is finished only
  // then. A failed load has closed the window, which then is not finished.
  QPointer<zelk_Application> self(this);
  QPointer<zelk_DocWindow> guarded(window);
  window->LoadFromFile(path, [self, guarded](bool ok) {
    if (self && guarded && ok) self->NewDocumentFinished(guarded);
  });
}

// Answers null on failure, so callers must check. The subclass can deal with the failure itself by
// returning true from CreateDocumentWindowFailed; otherwise the user is told and the event loop is
// asked to exit with code 1.
zelk_DocWindow* zelk_Application::NewTrackedDocumentWindow() {
  zelk_DocWindow* window = CreateDocumentWindow();
  if (!window) {
    if (!CreateDocumentWindowFailed()) {
      ShowMessage(
          QStringLiteral("There was an error creating the document window. The Application must terminate "
                         "immediately."));
      QCoreApplication::exit(1);
    }
    return nullptr;
  }
  TrackDocumentWindow(window);
  return window;
}

void zelk_Application::TrackDocumentWindow(zelk_DocWindow* window) {
  m_windows.emplace_back(window);
  connect(window, &zelk_DocWindow::documentSaved, this, &zelk_Application::AddRecentItem);
  // Emitted after the window is in m_windows, so a receiver that calls DocumentWindows finds it
  // there.
  Q_EMIT documentWindowOpened(window);
}

zelk_DocWindow* zelk_Application::WindowHasFile(const QString& path) const {
  const QString absolute = QFileInfo(path).absoluteFilePath();
  // New documents have no path yet and are skipped.
  for (zelk_DocWindow* w : DocumentWindows())
    if (!w->GetFilePath().isEmpty() && w->GetFilePath() == absolute) return w;
  return nullptr;
}

// Builds a fresh list on each call and leaves out windows that have been deleted, so callers can
// open or close windows without changing the list they walk.
std::vector<zelk_DocWindow*> zelk_Application::DocumentWindows() const {
  // The active window first, then the others in the order they opened.
  std::vector<zelk_DocWindow*> windows;
  QWidget* front = QApplication::activeWindow();
  for (const QPointer<zelk_DocWindow>& w : m_windows)
    if (w && w == front) windows.push_back(w);
  for (const QPointer<zelk_DocWindow>& w : m_windows)
    if (w && w != front) windows.push_back(w);
  return windows;
}

QString zelk_Application::GetCopyRightYearsText() const {
  return qvlCopyright::YearsText(pCopyrightYearStart, pCopyrightYearEnd);
}

void zelk_Application::DoAboutWindow() { ShowAboutWindow(); }

// Prefers the active window, whatever kind it is, then the document window opened first. With no
// window at all nothing happens.
void zelk_Application::ComeToFront() {
  QWidget* front = QApplication::activeWindow();
  if (!front) {
    const std::vector<zelk_DocWindow*> windows = DocumentWindows();
    if (!windows.empty()) front = windows.front();
  }
  BringForward(front);
}

void zelk_Application::BringForward(QWidget* window) {
  // Null is allowed: a Window menu item may point to a window that has since been deleted.
  if (!window) return;
  window->show();
  window->raise();
  window->activateWindow();
}

bool zelk_Application::FrontmostWindowIsModal() const {
  QWidget* modal = QApplication::activeModalWidget();
  return modal && modal->isVisible();
}

void zelk_Application::Quit() {
  if (FrontmostWindowIsModal()) {
    Beep();
    return;
  }
  // A quit already waiting for a save continues when that save ends.
  if (m_quitWaitingFor) return;
  // Set before the windows are asked, and withdrawn in ContinueQuit if one stays open. FinalSetup
  // reads it to avoid opening documents during a quit.
  pQuitting = true;
  ContinueQuit();
}

// Can run several times for one quit. With windows A, B and C, if B waits for its save, the
// function returns; when the save has closed B, it starts over, passes the closed ones and asks C.
// The program ends after a pass in which no window stayed open.
void zelk_Application::ContinueQuit() {
  for (zelk_DocWindow* w : DocumentWindows()) {
    // IsClosed is asked again after close() because a window may have closed although the call
    // answered false.
    if (w->IsClosed() || w->close() || w->IsClosed()) continue;
    if (w->IsCloseWaitingForSave()) {
      // The prompt's Save runs on; the quit goes on from its end, or stops
      // when it failed or was cancelled.
      m_quitWaitingFor = w;
      connect(
          w, &zelk_DocWindow::closeAfterSaveEnded, this,
          [this](bool closed) {
            // Cleared first, because ContinueQuit may set it again for the next window that has to
            // save. The single-shot connection keeps a later, ordinary close of this window from
            // resuming a quit that was given up.
            m_quitWaitingFor = nullptr;
            if (closed)
              ContinueQuit();
            else
              pQuitting = false;
          },
          Qt::SingleShotConnection);
      return;
    }
    // The person kept a window open.
    pQuitting = false;
    return;
  }
  // Reached when no window is left open. The update timer stops before the subclass's Close, so it
  // cannot fire during the shutdown.
  if (pCheckForAppUpdatesNeededTimer) pCheckForAppUpdatesNeededTimer->stop();
  Close();
  EndProgram();
}

// For the identifier My_App this is My_App/My_App-RecentItems.txt in the user's data folder.
QString zelk_Application::GetRecentStorageFileName() const {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
      .filePath(pAppIdentifier + QLatin1Char('/') + pAppIdentifier + QStringLiteral("-RecentItems.txt"));
}

void zelk_Application::AddRecentItem(const QString& path) {
  // pRecentItems is null when the program has no documents or wants no such menu.
  if (pRecentItems) pRecentItems->Add(path);
}

void zelk_Application::ClearOpenRecentMenu() {
  if (pRecentItems) pRecentItems->Clear();
}

void zelk_Application::OpenRecentItem(size_t index) {
  // The index was fixed when the menu was built and the list may have shrunk since, hence the
  // range check.
  if (!pRecentItems || index >= pRecentItems->Entries().size()) return;
  const QString path = zelk_RecentItems::Resolve(pRecentItems->Entries()[index]);
  if (path.isEmpty())
    HandleMissingRecentFile(index);
  else
    DoOpenDocument(path);
}

void zelk_Application::HandleMissingRecentFile(size_t index) {
  // A copy, so the entry stays usable if the list changes while the dialog is open.
  const zelk_RecentItems::Entry entry = pRecentItems->Entries()[index];
  zelk_Dialog dialog(zelk_Dialog::kIconCaution,
                     QStringLiteral("The recent item could not be found:\n") + entry.name +
                         QStringLiteral("\n\nIt was last seen at:\n") + entry.path,
                     QString());
  dialog.SetButtons(QStringLiteral("Locate"), QStringLiteral("Ignore"), QStringLiteral("Remove"));
  switch (dialog.ShowModalForButton()) {
    case zelk_Dialog::kAlternateButton: pRecentItems->Remove(index); break;
    case zelk_Dialog::kActionButton: {
      zelk_AppServices::FileRequest request;
      request.title = QStringLiteral("Locate");
      request.filter = zelk_DocWindow::FileFilter();
      const QString chosen = zelk_AppServices::ChooseFile(request);
      // Cancelling the search keeps the entry. It is removed once a real file was chosen, and that
      // file joins the list when it has loaded.
      if (chosen.isEmpty() || !QFileInfo(chosen).isFile()) return;
      pRecentItems->Remove(index);
      DoOpenDocument(chosen);
      break;
    }
    default: break;
  }
}

void zelk_Application::SetupOpenRecentMenu(QMenuBar* bar) {
  QAction* open = bar->findChild<QAction*>(QStringLiteral("FileOpen"));
  QMenu* file = bar->findChild<QMenu*>(QStringLiteral("FileMenu"));
  // Both are found by object name; a bar without them gets no recent menu.
  if (!open || !file) return;
  const QList<QAction*> items = file->actions();
  const qsizetype at = items.indexOf(open);
  auto* recent = new QMenu(QStringLiteral("Open Recent"), file);
  recent->setObjectName(QStringLiteral("FileOpenRecent"));
  // Inserts before the item that follows Open; a null position appends when Open is last. If Open
  // is not in this menu, indexOf gives -1 and the submenu goes to the top.
  file->insertMenu(at + 1 < items.size() ? items[at + 1] : nullptr, recent);
  connect(recent, &QMenu::aboutToShow, recent, [this, recent] { RebuildOpenRecentMenu(recent); });
  // Filled now as well as on each showing, so the submenu is not empty when it first opens.
  RebuildOpenRecentMenu(recent);
}

void zelk_Application::RebuildOpenRecentMenu(QMenu* menu) {
  menu->clear();
  const auto& entries = pRecentItems->Entries();
  for (size_t i = 0; i < entries.size(); ++i) {
    QAction* item = menu->addAction(entries[i].name);
    item->setToolTip(entries[i].path);
    // The item remembers a position, not a path, which is right as long as the menu is rebuilt
    // before it is shown.
    connect(item, &QAction::triggered, this, [this, i] { OpenRecentItem(i); });
  }
  menu->addSeparator();
  QAction* clear = menu->addAction(QStringLiteral("Clear Menu"));
  clear->setObjectName(QStringLiteral("FileClearOpenRecent"));
  clear->setEnabled(!entries.empty());
  connect(clear, &QAction::triggered, this, &zelk_Application::ClearOpenRecentMenu);
  menu->setEnabled(!FrontmostWindowIsModal());
}

void zelk_Application::AddRuntimeMenus(QMenuBar* bar) {
  // RebuildOpenRecentMenu uses pRecentItems without a check, so the submenu is made just when the
  // list exists.
  if (pRecentItems) SetupOpenRecentMenu(bar);
  if (pUsesWindowMenu) {
    QMenu* window = bar->addMenu(QStringLiteral("Window"));
    window->setObjectName(QStringLiteral("WindowMenu"));
    connect(window, &QMenu::aboutToShow, window, [this, window] { RebuildWindowMenu(window); });
    RebuildWindowMenu(window);
  }
  BuildHelpMenu(bar);
}

// The items get names but no connections here; AttachMenuBar connects them by name, so it must run
// after they are added.
void zelk_Application::BuildHelpMenu(QMenuBar* bar) {
  QMenu* help = bar->addMenu(QStringLiteral("Help"));
  help->setObjectName(QStringLiteral("HelpMenu"));
  QAction* helpItem = help->addAction(pAppDisplayName + QStringLiteral(" Help..."));
  helpItem->setObjectName(QStringLiteral("HelpHelp"));
  helpItem->setShortcut(QKeySequence::HelpContents);
  QAction* about = help->addAction(QStringLiteral("About ") + pAppDisplayName + QStringLiteral("..."));
  about->setObjectName(QStringLiteral("AppleAbout"));
  about->setMenuRole(QAction::AboutRole);
  if (!pCheckForAppUpdatesURL.isEmpty()) {
    QAction* check = help->addAction(QStringLiteral("Check For Updates..."));
    check->setObjectName(QStringLiteral("AppleCheckForUpdates"));
  }
  AddToHelpMenu(help);
}

void zelk_Application::RebuildWindowMenu(QMenu* menu) {
  menu->clear();
  QWidget* front = QApplication::activeWindow();
  bool any = false;
  for (zelk_DocWindow* w : DocumentWindows()) {
    if (w->windowTitle().trimmed().isEmpty()) continue;
    QAction* item = menu->addAction(w->windowTitle());
    item->setCheckable(true);
    item->setChecked(w == front);
    // Guarded because the window can be deleted while its item is still in the menu.
    QPointer<zelk_DocWindow> target(w);
    connect(item, &QAction::triggered, this, [this, target] {
      if (FrontmostWindowIsModal()) {
        Beep();
        return;
      }
      BringForward(target);
    });
    any = true;
  }
  if (!any) menu->addAction(QStringLiteral("<none>"))->setEnabled(false);
}

void zelk_Application::AttachMenuBar(QMenuBar* bar, zelk_DocWindow* window) {
  // A bar without a document window (the first window's) has no recent
  // documents or windows to list, only Help.
  if (window)
    AddRuntimeMenus(bar);
  else
    BuildHelpMenu(bar);
  QPointer<zelk_DocWindow> target(window);
  const QPointer<QMenuBar> guardedBar(bar);
  // Connects the items present at this moment, which is why the runtime menus are added first.
  // Items without an object name are left out: the entries of the Window menu have none and carry
  // their own connections.
  for (QAction* top : bar->actions()) {
    QMenu* menu = top->menu();
    if (!menu) continue;
    connect(menu, &QMenu::aboutToShow, this, [this, guardedBar, target] {
      if (guardedBar) UpdateMenus(guardedBar, target);
    });
    for (QAction* item : menu->actions()) {
      if (item->isSeparator() || item->objectName().isEmpty()) continue;
      const QString name = item->objectName();
      // The raw window pointer is compared with null and never followed. It tells a bar that never
      // had a window, whose commands still work, from one whose window is gone.
      connect(item, &QAction::triggered, this, [this, name, target, guardedBar, window] {
        // A window that was closed meanwhile takes its commands with it.
        if (window && !target) return;
        DispatchMenuItem(name, target);
        // The command may have changed what is possible, such as Save after saving, or deleted the
        // bar along with its window.
        if (guardedBar) UpdateMenus(guardedBar, target);
      });
    }
  }
  UpdateMenus(bar, window);
}

// Starts by disabling the items, so a command that nobody enables stays off. The Window menu is
// skipped because RebuildWindowMenu sets the state of its entries. The subclass comes last and can
// overrule both the window and the defaults.
void zelk_Application::UpdateMenus(QMenuBar* bar, zelk_DocWindow* window) {
  for (QAction* top : bar->actions()) {
    QMenu* menu = top->menu();
    if (!menu || menu->objectName() == QStringLiteral("WindowMenu")) continue;
    for (QAction* item : menu->actions())
      if (!item->isSeparator()) item->setEnabled(false);
  }
  auto enable = [bar](const char* name, bool on = true) {
    // A name missing from the bar is ignored, as with the update item, which exists only when
    // there is an update address.
    if (QAction* a = bar->findChild<QAction*>(QString::fromUtf8(name))) a->setEnabled(on);
  };
  if (window) {
    enable("FileClose");
    enable("FileSaveAs");
    enable("FileSave", window->IsDirty());
    window->EnableMenuItems(bar);
  }
  enable("HelpHelp");
  enable("AppleAbout");
  enable("AppleCheckForUpdates");
  EnableMenuItems(bar, window);
}

// The first to handle the name ends the search: the window's own handler, the standard window
// commands, the subclass, then the standard application commands. A subclass can thus replace Quit
// or About, but not a Close, Save or Save As meant for a window.
void zelk_Application::DispatchMenuItem(const QString& name, zelk_DocWindow* window) {
  if (window) {
    if (window->HandleMenuItem(name)) return;
    if (name == QStringLiteral("FileClose")) {
      window->FileClose();
      return;
    }
    if (name == QStringLiteral("FileSave")) {
      window->FileSave();
      return;
    }
    if (name == QStringLiteral("FileSaveAs")) {
      window->FileSaveAs();
      return;
    }
  }
  if (HandleMenuItem(name, window)) return;
  if (name == QStringLiteral("FileNew")) {
    NewDocumentEvent();
  } else if (name == QStringLiteral("AppleAbout")) {
    DoAboutWindow();
  } else if (name == QStringLiteral("FileQuit")) {
    Quit();
  } else if (name == QStringLiteral("AppleCheckForUpdates")) {
    CheckForAppUpdates(true);
  }
}

// The default for programs without preferences; Start accepts the null and leaves pPrefs empty.
std::unique_ptr<zelk_Preferences> zelk_Application::InitializePrefs() { return nullptr; }

void zelk_Application::EndProgram() {
  // The destructor closes it too, which covers endings that do not come through here.
  if (pInstance) pInstance->Close();
  QCoreApplication::quit();
}
