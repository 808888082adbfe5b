// The document window's export commands: the import files of the school's
// information system and the class lists. The records and texts are
// qvlExport's; the window collects the choices and asks for the files.

#include "UserServices.h"
#include "qvlCanvas.h"
#include "qvlDocument.h"
#include "qvlExportFiles.h"
#include "qvlSectionObject.h"
#include "win_ExportClassListOptions.h"
#include "win_ExportOptions.h"
#include "win_ExportPreview.h"
#include "qvlExportWindowCommands.h"
#include "win_Main.h"
#include "zelk_AppServices.h"

namespace {

// The file chosen in a save dialog for text files proposing name; empty
// when cancelled.
QString AskForTextFile(const QString& name, QWidget* parent) {
  zelk_AppServices::FileRequest request;
  request.save = true;
  request.title = QStringLiteral("Save As");
  request.suggestedName = name;
  request.filter = QStringLiteral("Text Files (*.txt)");
  request.defaultSuffix = QStringLiteral("txt");
  return zelk_AppServices::ChooseFile(request, parent);
}

// Asks for the file and writes text to it. A cancelled dialog skips the file
// (true); a failed write says which file and why (false).
bool SaveTextFile(const QString& name, const QString& text, QWidget* parent) {
  const QString path = AskForTextFile(name, parent);
  if (path.isEmpty()) return true;
  const auto written = qvlExport::WriteTextFile(path, text);
  if (!written.ok) ShowMessage(written.message);
  return written.ok;
}

}  // namespace

std::vector<qvlWindowCommand> qvlExportWindowCommands::Commands() {
  return {{"FileExport", {}, [this] { FileExport_Action(); }},
          {"FileExportClassList", {}, [this] { FileExportClassList_Action(); }}};
}

bool qvlExportWindowCommands::ExportRefused() {
  win_Main& w = Window();
  if (w.IsHidingSectionDetails()) {
    ShowMessage(qvlExport::DisabledMessage());
    return true;
  }
  if (w.ThreadedTaskIsRunning()) {
    Beep();
    return true;
  }
  return false;
}

void qvlExportWindowCommands::FileExport_Action() {
  win_Main& w = Window();
  if (!w.Document() || !w.Canvas()) return;
  if (ExportRefused()) return;
  DoExport();
}

void qvlExportWindowCommands::DoExport() {
  win_Main& w = Window();
  qvlCanvas* canvas = w.Canvas();
  if (!canvas || !w.Document()) return;
  const bool scheduleSide = w.ExportWillBeForScheduleSide();
  std::unique_ptr<ExportPreviewWindow> preview;
  if (scheduleSide)
    preview = std::make_unique<win_ExportPreviewScheduleSide>(*canvas, w.Document()->pTermsLookupDict, &w);
  else
    preview = std::make_unique<win_ExportPreview>(*canvas, w.Document()->pTermsLookupDict, &w);

  const auto choice = win_ExportOptions::Ask(qvlExport::ExportableGradeLabels(*canvas), &w);
  if (!choice) return;
  preview->Clear();
  qvlExport::AddRecordsForGrades(preview->Records(), *canvas, choice->grades, choice->onlyDependent);
  preview->UpdateInfoDisplay();
  if (!preview->AskContinue()) return;

  if (scheduleSide) {
    SaveTextFile(qvlExport::ScheduleCCFileName(), preview->GetCCData(), &w);
    return;
  }
  // A cancelled sections file still asks for the CC file; a failed one ends
  // the export.
  const auto* sides = static_cast<const win_ExportPreview*>(preview.get());
  if (!SaveTextFile(qvlExport::SectionsFileName(), sides->GetSectionsData(), &w)) return;
  SaveTextFile(qvlExport::CCFileName(), preview->GetCCData(), &w);
}

void qvlExportWindowCommands::FileExportClassList_Action() {
  win_Main& w = Window();
  qvlCanvas* canvas = w.Canvas();
  if (!canvas) return;
  if (ExportRefused()) return;
  const auto choice = win_ExportClassListOptions::Ask(&w);
  if (!choice) return;
  std::vector<std::shared_ptr<qvlSectionObject>> sections;
  switch (choice->choice) {
    case win_ExportClassListOptions::kAllSections: sections = canvas->GetSectionsForAllPages(); break;
    case win_ExportClassListOptions::kCurrentPageSections: sections = canvas->GetSectionsForCurrentPage(); break;
    case win_ExportClassListOptions::kSelectedSections:
      if (canvas->CountSelectedSections() > 0)
        sections = canvas->GetSelectedSections();
      else
        ShowMessage(QStringLiteral("No sections are selected."));
      break;
    default: ShowMessage(QStringLiteral("Unknown choice.")); break;
  }
  if (!sections.empty()) DoExportClassLists(sections, choice->eol);
}

void qvlExportWindowCommands::DoExportClassLists(const std::vector<std::shared_ptr<qvlSectionObject>>& sections,
                                                 const QString& lineEnding) {
  const QString text = qvlExport::ClassListText(sections, qvlExport::LineEndingFromText(lineEnding));
  SaveTextFile(qvlExport::ClassListFileName(), text, &Window());
}
