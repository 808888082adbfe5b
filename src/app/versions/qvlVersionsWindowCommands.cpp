// The document window's versions commands. The commands themselves are
// src/versions' own; these collect the choice and show the window.

#include "qvlVersionsWindowCommands.h"

#include "UserServices.h"
#include "win_Main.h"
#include "win_Versions.h"

std::vector<qvlWindowCommand> qvlVersionsWindowCommands::Commands() {
  return {{"FileVersions", {}, [this] { DoShowVersions(); }}, {"FileSaveVersion", {}, [this] { DoSaveVersion(); }}};
}

void qvlVersionsWindowCommands::DoShowVersions() {
  win_Main& window = Window();
  if (!window.Document() || !window.Canvas()) return;
  win_Versions versions(
      *window.Document(), [&window] { window.UpdateStudentInfoText(); }, &window);
  versions.ShowModal();
}

void qvlVersionsWindowCommands::DoSaveVersion() {
  win_Main& window = Window();
  if (!window.Document() || !window.Canvas()) return;
  if (window.ThreadedTaskIsRunning()) {
    Beep();
    return;
  }
  win_Versions::AskAndSave(*window.Document(), &window);
}
