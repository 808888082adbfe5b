#pragma once
// The document window's export commands: File > "Export..." (the import
// files of the school's information system) and "Export Class List(s)...".

#include "qvlWindowCommands.h"

#include <QString>

class qvlSectionObject;

class qvlExportWindowCommands : public qvlWindowCommands {
 public:
  using qvlWindowCommands::qvlWindowCommands;
  std::vector<qvlWindowCommand> Commands() override;

  // Exporting is refused, with the reason, for a file that hides section
  // details, and beeps while a task runs on the document.
  bool ExportRefused();
  void FileExport_Action();
  void FileExportClassList_Action();
  void DoExport();
  void DoExportClassLists(const std::vector<std::shared_ptr<qvlSectionObject>>& sections, const QString& lineEnding);
};
