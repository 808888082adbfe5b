#pragma once
// Writing the export files: UTF-8 without a byte-order mark, through a safe
// write, so a failure leaves any old file as it was.

#include "qvlExportRecords.h"

namespace qvlExport {

QString SectionsFileName();    // "SectionsExport.txt"
QString CCFileName();          // "CCExport.txt"
QString ScheduleCCFileName();  // "ScheduleCCExport.txt"
QString ClassListFileName();   // "Untitled Class List.txt"

struct WriteResult {
  bool ok = false;
  QString message;  // when not ok: which file and why
};

// Writes text to path in one piece, replacing an existing file only when
// everything was written.
WriteResult WriteTextFile(const QString& path, const QString& text);

}  // namespace qvlExport

class qvlDocument;

namespace qvlExport {

// Why neither export command runs for document (a file that hides section
// details), or empty text.
QString ExportRefusal(const qvlDocument& document);

// The records of the export of the pages labelled with chosenGrades, for the
// document's own export kind. The builder reads the document's canvas and
// terms, so the document must outlive it. Null when the document has no
// document canvas.
std::unique_ptr<RecordBuilder> BuildRecords(const qvlDocument& document, const QStringList& chosenGrades,
                                            bool onlyDependent);

}  // namespace qvlExport
