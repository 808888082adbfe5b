/*
 * Carries a document window through loading, saving and closing, where the reading and writing may
 * end long after the command that began them. m_fileBusy spans each such operation and makes the
 * close check refuse until it ends. Completion callbacks hold a QPointer, because the window
 * deletes itself on closing and may be gone by then; in that case they stop and done is not
 * called. A close passes through closeEvent and DoCancelClose, unless m_closeApproved was set
 * first.
 */
#include "zelk_DocWindow.h"

#include "qvlDocumentFileText.h"

#include "UserServices.h"
#include "zelk_AppServices.h"
#include "zelk_Dialog.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QPointer>

namespace {

// The document type the application registered (SetDocumentType).
QString& Extension() {
  // One value shared by all windows, empty until SetDocumentType runs.
  static QString extension;
  return extension;
}

QString& Filter() {
  static QString filter;
  return filter;
}

}  // namespace

zelk_DocWindow::zelk_DocWindow(QWidget* parent) : QMainWindow(parent) { setAttribute(Qt::WA_DeleteOnClose); }

zelk_DocWindow::~zelk_DocWindow() = default;

void zelk_DocWindow::SetDocumentType(const QString& extensionWithDot, const QString& typeName) {
  Extension() = extensionWithDot;
  // ".abc" and "Plan file" give "Plan file (*.abc)".
  Filter() = typeName + QStringLiteral(" (*") + extensionWithDot + QLatin1Char(')');
}

QString zelk_DocWindow::SaveExtension() { return Extension(); }
QString zelk_DocWindow::FileFilter() { return Filter(); }

void zelk_DocWindow::SetDirty(bool dirty) {
  // Without this return, repeated edits would emit title and menu signals each time although
  // nothing changed.
  if (pDirty == dirty) return;
  pDirty = dirty;
  UpdateTitle();
  Q_EMIT menusNeedUpdate();
}

void zelk_DocWindow::SetTitle(const QString& title) {
  const QString extension = SaveExtension();
  // With the extension ".abc", both "Plan.abc" and "Plan.ABC" give the title "Plan"; GetFileToSave
  // adds the extension back.
  pTrueTitle = !extension.isEmpty() && title.endsWith(extension, Qt::CaseInsensitive)
                   ? title.left(title.size() - extension.size())
                   : title;
  UpdateTitle();
}

void zelk_DocWindow::UpdateTitle() {
  setWindowTitle(pDirty ? pTrueTitle + QStringLiteral(" *") : pTrueTitle);
  Q_EMIT titleChanged();
}

void zelk_DocWindow::SetMyFolderitem(const QString& path) {
  // An empty path stays empty, since that is how FileSave and the save prompt recognise a document
  // that needs Save As.
  pMyFolderItem = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
  SetTitle(QFileInfo(path).fileName());
}

void zelk_DocWindow::LoadFromFile(const QString& path, Done done) {
  const QFileInfo info(path);
  // Captures this directly, so the read callback may call it only after its check of self.
  auto fail = [this, done] {
    ShowMessage(qvlDocumentFileText::LoadProblemMessage());
    CloseWithoutAsking();
    if (done) done(false);
  };
  if (!info.exists() || info.isDir()) {
    fail();
    return;
  }
  m_fileBusy = true;
  QPointer<zelk_DocWindow> self(this);
  ReadDocument(info.absoluteFilePath(), [self, path = info.absoluteFilePath(), done, fail](bool ok) {
    if (!self) return;
    self->m_fileBusy = false;
    if (ok) {
      self->SetMyFolderitem(path);
      self->SetDirty(false);
      self->UpdateTitle();
      // Runs once the path, title and clean mark are in place, so an override can rely on them.
      // Answering false takes the same route as a failed read and closes the window.
      if (self->FinalizeLoadFromFile()) {
        if (done) done(true);
        return;
      }
    }
    fail();
  });
}

void zelk_DocWindow::DoSave(const QString& target, Done done) {
  if (target.isEmpty()) {
    if (done) done(false);
    return;
  }
  m_fileBusy = true;
  QPointer<zelk_DocWindow> self(this);
  const QString path = QFileInfo(target).absoluteFilePath();
  WriteDocument(path, [self, path, done](bool ok) {
    if (!self) return;
    self->m_fileBusy = false;
    if (ok) {
      // A failed write skips this block, so the window keeps its old path and dirty mark. On
      // success, listeners of documentSaved see the new state before done runs.
      self->SetDirty(false);
      self->SetMyFolderitem(path);
      Q_EMIT self->documentSaved(path);
    }
    if (done) done(ok);
  });
}

QString zelk_DocWindow::GetFileToSave() {
  zelk_AppServices::FileRequest request;
  request.save = true;
  request.title = QStringLiteral("Save As");
  QString suggested = pTrueTitle + SaveExtension();
  // Starts the dialog in the document's own folder: title "Plan" of a file in /docs suggests
  // /docs/Plan.abc. A new document suggests the bare name.
  if (!pMyFolderItem.isEmpty()) suggested = QFileInfo(pMyFolderItem).absoluteDir().filePath(suggested);
  request.suggestedName = suggested;
  request.filter = FileFilter();
  // The suffix is wanted without its dot: ".abc" becomes "abc".
  request.defaultSuffix = SaveExtension().mid(1);
  QString chosen = zelk_AppServices::ChooseFile(request, this);
  // A name typed without the extension gets it, so the file opens again
  // from a file manager. The dialog asked about replacing the name as typed
  // only, so a file that the extension now names is asked about here.
  const QString extension = SaveExtension();
  // With ".abc", "Plan.ABC" is taken as it is, while "Plan.txt" becomes "Plan.txt.abc". Declining
  // the replacement returns empty text, which DoSaveAs reports as kCancelled.
  if (chosen.isEmpty() || extension.isEmpty() || chosen.endsWith(extension, Qt::CaseInsensitive)) return chosen;
  chosen += extension;
  if (QFileInfo::exists(chosen) && !ConfirmReplace(chosen)) return {};
  return chosen;
}

bool zelk_DocWindow::ConfirmReplace(const QString& path) {
  const QFileInfo info(path);
  zelk_Dialog dialog(
      zelk_Dialog::kIconCaution,
      QStringLiteral("\"") + info.fileName() + QStringLiteral("\" already exists. Do you want to replace it?"),
      QStringLiteral("A file with the same name already exists in \"") + info.dir().dirName() +
          QStringLiteral("\". Replacing it will overwrite its contents."));
  dialog.SetButtons(QStringLiteral("Replace"), QStringLiteral("Cancel"), QString());
  // Return therefore keeps the existing file; any answer but Replace, kNoButton included, counts
  // as a refusal.
  dialog.SetDefaultButton(zelk_Dialog::kCancelButton);
  dialog.SetParent(this);
  return dialog.ShowModalForButton() == zelk_Dialog::kActionButton;
}

void zelk_DocWindow::DoSaveAs(std::function<void(eSaveAsResult)> done) {
  const QString target = GetFileToSave();
  if (target.isEmpty()) {
    // Kept apart from kFailed so that callers show the save problem message for a failed write but
    // stay silent after a cancel.
    if (done) done(kCancelled);
    return;
  }
  DoSave(target, [done](bool ok) {
    if (done) done(ok ? kSaved : kFailed);
  });
}

void zelk_DocWindow::FileSave() {
  if (pMyFolderItem.isEmpty()) {
    FileSaveAs();
    return;
  }
  DoSave(pMyFolderItem, [](bool ok) {
    if (!ok) ShowMessage(qvlDocumentFileText::SaveProblemMessage());
  });
}

void zelk_DocWindow::FileSaveAs() {
  DoSaveAs([](eSaveAsResult result) {
    if (result == kFailed) ShowMessage(qvlDocumentFileText::SaveProblemMessage());
  });
}

void zelk_DocWindow::FileClose() { close(); }

void zelk_DocWindow::CloseWithoutAsking() {
  // Must precede close(), because closeEvent reads it to skip DoCancelClose.
  m_closeApproved = true;
  close();
}

bool zelk_DocWindow::AskToSaveAndClose() {
  zelk_Dialog dialog(
      zelk_Dialog::kIconCaution,
      QStringLiteral("Do you want to save changes to your document \"") + pTrueTitle + QStringLiteral("\"?"),
      QStringLiteral("If you don't save, your changes will be lost. "));
  dialog.SetButtons(QStringLiteral("Save"), QStringLiteral("Cancel"), QStringLiteral("Don't Save"));
  dialog.SetDefaultButton(zelk_Dialog::kActionButton);
  dialog.SetParent(this);
  // The result means "keep open": Don't Save lets the close go on, while Cancel or no button stops
  // it. Save also answers true, as the close has to wait for the write.
  switch (dialog.ShowModalForButton()) {
    case zelk_Dialog::kAlternateButton: return false;
    case zelk_Dialog::kActionButton: break;
    default: return true;
  }
  // The save runs on (perhaps on a worker); the window stays open until it
  // ends and closes then when it succeeded.
  m_closePending = true;
  QPointer<zelk_DocWindow> self(this);
  auto saveEnded = [self](eSaveAsResult result) {
    if (!self) return;
    // Cleared before the message and the signal, so code run by either no longer sees a close
    // waiting. Closing only schedules the deletion, so self can still emit afterwards.
    self->m_closePending = false;
    if (result == kFailed) ShowMessage(qvlDocumentFileText::SaveProblemMessage());
    if (result == kSaved) self->CloseWithoutAsking();
    Q_EMIT self->closeAfterSaveEnded(result == kSaved);
  };
  if (!pMyFolderItem.isEmpty())
    DoSave(pMyFolderItem, [saveEnded](bool ok) { saveEnded(ok ? kSaved : kFailed); });
  else
    DoSaveAs(saveEnded);
  return true;
}

bool zelk_DocWindow::DoCancelClose() {
  // Checked before the dirty mark, so even a clean window stays open during a load.
  if (m_fileBusy) {
    // A save or load owns the document until it ends.
    Beep();
    return true;
  }
  if (!pDirty) return false;
  return AskToSaveAndClose();
}

void zelk_DocWindow::closeEvent(QCloseEvent* event) {
  if (!m_closeApproved && DoCancelClose()) {
    m_closeApproved = false;
    event->ignore();
    return;
  }
  // Stays set after an accepted close, so a further close() does not ask again.
  m_closeApproved = true;
  m_closed = true;
  event->accept();
}
