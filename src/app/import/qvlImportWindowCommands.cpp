// Filling a new document window by an import: the import wizard collects
// the choices and loads the records; the document is built from its session
// once the user finishes it. An import with every choice given up front
// (qvlImportRun) serves the tests and the command-line tool's defaults.

#include "qvlDocument.h"
#include "qvlImportRun.h"
#include "qvlImportSession.h"
#include "win_Import.h"
#include "UserServices.h"
#include "win_Main.h"
#include "qvlImportWindowCommands.h"

#include <QFrame>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>

#include <algorithm>

win_Import* qvlImportWindowCommands::ImportWizard() const { return m_importWizard; }

void qvlImportWindowCommands::DoImport(bool useSampleData) {
  if (m_importWizard) return;
  win_Main& window = Window();
  if (!window.isVisible()) window.show();
  auto* wizard = new win_Import(useSampleData, &window);
  m_importWizard = wizard;
  wizard->setWindowModality(Qt::ApplicationModal);
  QPointer<win_Main> self(&window);
  QObject::connect(wizard, &QDialog::finished, &window, [this, self, wizard] {
    wizard->hide();
    wizard->deleteLater();
    if (!self) return;
    if (!wizard->pFinished) {
      // Cancelled: no untitled, empty document stays behind.
      self->CloseWithoutAsking();
      return;
    }
    DoImport_Finished(*wizard);
  });
  wizard->show();
}

void qvlImportWindowCommands::DoImport_Finished(win_Import& wizard) {
  win_Main& window = Window();
  qvlImportSession& session = wizard.Session();
  if (!session.school) {
    ShowMessage(qvlImportBuilder::NoSchoolMessage());
    window.CloseWithoutAsking();
    return;
  }
  // The pages are laid out as wide as the canvas will show them, as
  // Auto-Layout does: the document area less the canvas view's frame.
  QFrame viewFrame;
  viewFrame.setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  const qint64 pageWidth = std::max(1, window.DocumentArea().width() - 2 * viewFrame.frameWidth());
  window.DoStartWait(QStringLiteral("Loading..."));
  qvlImportSession::Built built = session.BuildDocument(pageWidth);
  window.DoEndWait();
  if (!built.document) {
    ShowMessage(built.message);
    window.CloseWithoutAsking();
    return;
  }
  window.SetDocument(std::move(built.document));
  window.SetDirty(true);
}

void qvlImportWindowCommands::DoImport(const qvlImportOptions& options) {
  win_Main& w = Window();
  w.DoStartWait(QStringLiteral("Loading..."));
  m_import = std::make_shared<qvlImportRun>();
  QPointer<win_Main> self(&w);
  m_import->Start(options, [this, self](qvlImportResult& result) {
    if (!self) return;
    self->DoEndWait();
    for (const QString& message : result.messages) ShowMessage(message);
    if (!result.document) {
      // Nothing was built: no untitled half-document stays behind.
      self->CloseWithoutAsking();
      return;
    }
    self->SetDocument(std::move(result.document));
    self->SetDirty(true);
    // The loaded records are in the document now; the run lets them go once
    // its own call has returned.
    QTimer::singleShot(0, self, [this] { m_import.reset(); });
  });
}
