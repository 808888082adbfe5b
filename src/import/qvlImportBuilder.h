#pragma once
// Turning an import bundle into a new document: one page per grade entry,
// every student pre-grouped on the page of its grade, a box for every chosen
// section, the document's lists; then the tidying a new document gets (empty
// pages removed, everything laid out, the student count noted). The build
// runs on the thread that owns the new document (the main thread in the
// program); the database work happened earlier, on the connections' workers.

#include "Dictionary.h"

#include <QString>
#include <QStringList>

#include <memory>

class qvlCanvas;
class qvlDocument;
class qvlImportData;
namespace zelk_PS {
class FieldSet;
}

// The choices of the wizard that the document keeps.
struct qvlImportDocumentChoices {
  QString schoolName;
  QString schoolID;  // the school number as text
  bool schedulingForNextYear = false;
  bool exportWillBeForScheduleSide = false;
  TextDictionary studentFieldsAliases;
  QString sectionInfoStatsFields;
  qint64 pageWidth = 1200;  // the width of the canvas the layout fills
};

struct qvlImportBuildReport {
  qint64 skippedStudents = 0;  // records that could not become students
};

namespace qvlImportBuilder {

// A build that failed inside: the fixed text, with the reason in
// parentheses when there is one.
QString InternalProblemMessage(const QString& reason);

QString NoSchoolMessage();
QString NoImportDataMessage();  // (PIDN)

// The document's field list: the built-in fields, then each imported
// field's unique name.
void AddStudentFieldToList(qvlDocument& doc, const QString& name);
void AddDefaultStudentFieldsToList(qvlDocument& doc);
void PopulateStudentFieldsList(qvlDocument& doc, const qvlImportData* data);
// The grades text of every page, in page order, blank ones left out.
QStringList GetGradesForPageList(const qvlCanvas& canvas);
// The unique names of the field set's fields, joined by ",", each once.
QString BuildSectionInfoStatsFields(const zelk_PS::FieldSet* fields);

// The building step: fills a fresh document from the bundle.
qvlImportBuildReport BuildDocumentContent(qvlDocument& doc, const qvlImportData& data,
                                          const qvlImportDocumentChoices& choices);
// The finishing step: removes empty pages (never the last), shows the first
// page, lays out every page, notes the student count, leaves the undo
// history empty and marks the document changed.
void FinishImportedDocument(qvlDocument& doc, qint64 pageWidth);

// Both steps on a new document. Throws nothing: an exception inside ends the
// build with no document and its message in error.
std::unique_ptr<qvlDocument> BuildDocument(const qvlImportData& data, const qvlImportDocumentChoices& choices,
                                           qvlImportBuildReport* report, QString* error);

}  // namespace qvlImportBuilder
