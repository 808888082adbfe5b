// The subsystems whose commands every document window registers.

#include "qvlWindowCommands.h"

#include "qvlEditingWindowCommands.h"
#include "qvlExportWindowCommands.h"
#include "qvlImportWindowCommands.h"
#include "qvlPlacementWindowCommands.h"
#include "qvlReportWindowCommands.h"
#include "qvlVersionsWindowCommands.h"

// The order counts beyond registration: the window tells these objects that a document is leaving
// or installed in this sequence, and HandleMenuItem runs the first command whose name matches, so
// of two subsystems listing the same name the earlier one here would get it.
std::vector<std::unique_ptr<qvlWindowCommands>> MakeSubsystemCommands(win_Main& window) {
  std::vector<std::unique_ptr<qvlWindowCommands>> all;
  all.push_back(std::make_unique<qvlImportWindowCommands>(window));
  all.push_back(std::make_unique<qvlPlacementWindowCommands>(window));
  all.push_back(std::make_unique<qvlEditingWindowCommands>(window));
  all.push_back(std::make_unique<qvlReportWindowCommands>(window));
  all.push_back(std::make_unique<qvlExportWindowCommands>(window));
  all.push_back(std::make_unique<qvlVersionsWindowCommands>(window));
  return all;
}
