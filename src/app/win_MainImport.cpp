// Filling a new document window by an import: the import wizard collects
// the choices and loads the records; the document is built from its session
// once the user finishes it. An import with every choice given up front
// (qvlImportRun) serves the tests and the command-line tool's defaults.

#include "qvlDocument.h"
#include "qvlImportData.h"
#include "qvlImportRun.h"
#include "qvlImportSession.h"
#include "win_Import.h"
#include "UserServices.h"
#include "win_Main.h"

#include <QPointer>
#include <QTimer>

win_Import* win_Main::ImportWizard() const { return m_importWizard; }

void win_Main::DoImport(bool useSampleData) {
  if (m_importWizard) return;
  if (!isVisible()) show();
  auto* wizard = new win_Import(useSampleData, this);
  m_importWizard = wizard;
  wizard->setWindowModality(Qt::ApplicationModal);
  QPointer<win_Main> self(this);
  connect(wizard, &QDialog::finished, this, [self, wizard] {
    wizard->hide();
    wizard->deleteLater();
    if (!self) return;
    if (!wizard->pFinished) {
      // Cancelled: no untitled, empty document stays behind.
      self->CloseWithoutAsking();
      return;
    }
    self->DoImport_Finished(*wizard);
  });
  wizard->show();
}

void win_Main::DoImport_Finished(win_Import& wizard) {
  qvlImportSession& session = wizard.Session();
  if (!session.school) {
    ShowMessage(qvlImportBuilder::NoSchoolMessage());
    CloseWithoutAsking();
    return;
  }
  DoStartWait(QStringLiteral("Loading..."));
  const auto data = wizard.BuildData();
  if (!data) {
    DoEndWait();
    ShowMessage(qvlImportBuilder::NoImportDataMessage());
    CloseWithoutAsking();
    return;
  }
  qvlImportBuildReport report;
  QString error;
  auto document =
      qvlImportBuilder::BuildDocument(*data, session.DocumentChoices(qvlImportOptions().pageWidth), &report, &error);
  DoEndWait();
  if (!document) {
    ShowMessage(QStringLiteral("There was an internal problem during Import - please contact tech support.") +
                (error.isEmpty() ? QString() : QStringLiteral(" (") + error + u')'));
    CloseWithoutAsking();
    return;
  }
  SetDocument(std::move(document));
  SetDirty(true);
}

void win_Main::DoImport(const qvlImportOptions& options) {
  DoStartWait(QStringLiteral("Loading..."));
  m_import = std::make_shared<qvlImportRun>();
  QPointer<win_Main> self(this);
  m_import->Start(options, [self](qvlImportResult& result) {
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
    QTimer::singleShot(0, self, [self] { self->m_import.reset(); });
  });
}
