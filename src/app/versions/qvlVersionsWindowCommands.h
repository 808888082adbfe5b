#pragma once
// The document window's versions commands: File > "Versions..." opens the
// versions window, File > "Save Version..." asks for a name and saves.

#include "qvlWindowCommands.h"

class qvlVersionsWindowCommands : public qvlWindowCommands {
 public:
  using qvlWindowCommands::qvlWindowCommands;
  std::vector<qvlWindowCommand> Commands() override;

  void DoShowVersions();
  void DoSaveVersion();
};
