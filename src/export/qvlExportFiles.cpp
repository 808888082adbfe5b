/*
 * Names the export files, writes a text to disk and gathers the records of an export from a
 * document. ExportRefusal and BuildRecords are separate steps: BuildRecords does not ask whether
 * the export is allowed, so a caller has to.
 */
#include "qvlExportFiles.h"

#include "zelk_WholeFile.h"

#include <QFileInfo>

namespace qvlExport {

QString SectionsFileName() { return QStringLiteral("SectionsExport.txt"); }
QString CCFileName() { return QStringLiteral("CCExport.txt"); }
QString ScheduleCCFileName() { return QStringLiteral("ScheduleCCExport.txt"); }
QString ClassListFileName() { return QStringLiteral("Untitled Class List.txt"); }

WriteResult WriteTextFile(const QString& path, const QString& text) {
  const auto failure = [&](const QString& why) {
    return WriteResult{
        false, QStringLiteral("The file \"%1\" could not be written: %2").arg(QFileInfo(path).absoluteFilePath(), why)};
  };
  // An empty answer means the file was written; any other text is the reason, which goes into the
  // message after the absolute path.
  const QString why = zelk_WholeFile::Write(path, text.toUtf8());
  if (!why.isEmpty()) return failure(why);
  return {true, {}};
}

}  // namespace qvlExport

#include "qvlCanvas.h"
#include "qvlDocument.h"

namespace qvlExport {

QString ExportRefusal(const qvlDocument& document) {
  // An empty text means the export may go ahead.
  return document.pFileSettings.HideSectionDetails() ? DisabledMessage() : QString();
}

std::unique_ptr<RecordBuilder> BuildRecords(const qvlDocument& document, const QStringList& chosenGrades,
                                            bool onlyDependent) {
  const auto* canvas = dynamic_cast<const qvlCanvas*>(document.Canvas());
  // Also the way out when the document has no canvas, so callers must test for null.
  if (!canvas) return nullptr;
  auto builder =
      std::make_unique<RecordBuilder>(*canvas, document.pTermsLookupDict, document.pExportWillBeForScheduleSide);
  AddRecordsForGrades(*builder, *canvas, chosenGrades, onlyDependent);
  return builder;
}

}  // namespace qvlExport
