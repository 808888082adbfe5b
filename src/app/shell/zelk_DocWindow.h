#pragma once
// The base of every document window: the window's file, its title and dirty
// mark, Save, Save As, Close with its save prompt, and loading from a file.
// The subclass supplies the reading and writing, which may finish later (on
// a worker); every command here continues from the subclass's answer.

#include <QMainWindow>
#include <QString>

#include <functional>

class zelk_DocWindow : public QMainWindow {
  Q_OBJECT

 public:
  // How a Save As ended.
  enum eSaveAsResult { kSaved = 0, kCancelled = 1, kFailed = 2 };
  using Done = std::function<void(bool ok)>;

  explicit zelk_DocWindow(QWidget* parent = nullptr);
  ~zelk_DocWindow() override;

  // The document type, as the application gives it: the extension with its
  // dot and the type's name; the file dialogs' filter is made from both.
  static void SetDocumentType(const QString& extensionWithDot, const QString& typeName);
  static QString SaveExtension();
  static QString FileFilter();

  QString GetFilePath() const { return pMyFolderItem; }  // empty for a new document
  QString TrueTitle() const { return pTrueTitle; }
  bool IsDirty() const { return pDirty; }

  virtual void SetDirty(bool dirty);
  void SetTitle(const QString& title);
  void SetMyFolderitem(const QString& path);
  void UpdateTitle();

  // Reads path into this window; done(false) after "Problem loading from
  // file." has been shown and the window closed.
  void LoadFromFile(const QString& path, Done done);
  // Writes the document to target through a safe write; on success the
  // window takes the file and is clean.
  void DoSave(const QString& target, Done done);
  void DoSaveAs(std::function<void(eSaveAsResult)> done);
  // The save dialog; empty when cancelled (also when the person would not
  // replace the file the added extension names).
  QString GetFileToSave();

  // The File menu's commands.
  void FileSave();
  void FileSaveAs();
  void FileClose();

  // True while a save or load of this window is under way.
  bool IsSavingOrLoading() const { return m_fileBusy; }

  // Closes the window without the close check.
  void CloseWithoutAsking();
  // The window has closed (it goes once control returns to the event loop).
  bool IsClosed() const { return m_closed; }
  // The save prompt's Save is still running; closeAfterSaveEnded follows.
  bool IsCloseWaitingForSave() const { return m_closePending; }

  // The window's own menu commands, asked before the application's: true
  // when handled. Enabling runs after the shell enabled Close, Save As and
  // Save (all other items start disabled).
  virtual bool HandleMenuItem(const QString& /*name*/) { return false; }
  virtual void EnableMenuItems(class QMenuBar* /*bar*/) {}

 Q_SIGNALS:
  void titleChanged();
  void documentSaved(const QString& path);
  // The window wants its menus brought up to date.
  void menusNeedUpdate();
  // The save asked for by the save prompt has ended: closed says whether the
  // window closed after it (false: it failed or its Save As was cancelled).
  void closeAfterSaveEnded(bool closed);

 protected:
  // The subclass's reading and writing; each calls done once, on the main
  // thread. A failed write must leave an existing file as it was.
  virtual void WriteDocument(const QString& path, Done done) = 0;
  virtual void ReadDocument(const QString& path, Done done) = 0;
  // After a successful read: true when the document is usable.
  virtual bool FinalizeLoadFromFile() { return true; }
  // True keeps the window open; it may close it later itself (after an
  // asked-for save has finished).
  virtual bool DoCancelClose();
  // The save prompt of a dirty window (Save, Don't Save, Cancel).
  bool AskToSaveAndClose();
  // Asks before a save replaces path; true to go ahead.
  bool ConfirmReplace(const QString& path);

  void closeEvent(QCloseEvent* event) override;

  bool pDirty = false;
  QString pMyFolderItem;
  QString pTrueTitle;

 private:
  bool m_fileBusy = false;
  bool m_closeApproved = false;
  bool m_closed = false;
  bool m_closePending = false;
};
