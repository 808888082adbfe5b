// Filling a new document window by an import. Until the import wizard is
// there, "New with Sample Data" imports with the command-line tool's
// defaults: the first school of the sample database, its newest school year,
// every grade, GENDER pre-grouped.

#include "qvlDocument.h"
#include "qvlImportRun.h"
#include "UserServices.h"
#include "win_Main.h"

#include <QPointer>
#include <QTimer>

void win_Main::DoImport(bool useSampleData) {
  qvlImportOptions options;
  options.sample = useSampleData;
  DoImport(options);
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
