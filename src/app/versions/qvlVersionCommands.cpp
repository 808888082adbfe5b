// The document window's versions commands: File > "Versions..." opens the
// versions window, File > "Save Version..." asks for a name and saves. The
// commands are src/versions' own.

#include "UserServices.h"
#include "win_Main.h"
#include "win_Versions.h"

void win_Main::DoShowVersions() {
  if (!m_document || !Canvas()) return;
  win_Versions window(
      *m_document, [this] { UpdateStudentInfoText(); }, this);
  window.ShowModal();
}

void win_Main::DoSaveVersion() {
  if (!m_document || !Canvas()) return;
  if (ThreadedTaskIsRunning()) {
    Beep();
    return;
  }
  win_Versions::AskAndSave(*m_document, this);
}
