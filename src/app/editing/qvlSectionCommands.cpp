// The document window's section editor commands: "Add New Section...",
// "Add New Dependent Only Section...", and editing a section box (a
// double-click on it, or "Edit Selected Section..."). The rules live in
// qvlSectionCommands; the window shows win_EditSection and refreshes.

#include "UserServices.h"
#include "qvlCanvas.h"
#include "qvlDocument.h"
#include "qvlSectionCommands.h"
#include "qvlSectionObject.h"
#include "win_EditSection.h"
#include "win_Sections.h"
#include "win_Main.h"

namespace {

// The runner keeps just the raw parent pointer, so it must be used while that widget is alive; the
// commands below pass it straight into one call. Its result is that of Run: true when the editor
// saved.
qvlSectionCommands::RunEditor WindowRunner(QWidget* parent) {
  return [parent](qvlSectionEditor& editor, QString* maskedLabel) {
    return win_EditSection::Run(editor, maskedLabel, parent);
  };
}

}  // namespace

void win_Main::DoAddNewSection() {
  if (!Canvas() || !m_document) return;
  const auto outcome = qvlSectionCommands::AddNewSection(
      *m_document, qvlSectionCommands::ContextOf(*m_document, ThreadedTaskIsRunning()), WindowRunner(this));
  // A cancelled or refused add leaves the window untouched: no dirty mark and no redraw.
  if (outcome != qvlSectionCommands::kDone) return;
  UpdateStudentInfoText();
  SetDirty(true);
  Canvas()->RefreshAndUpdate();
}

void win_Main::DoAddNewDependentOnlySection() {
  if (!Canvas() || !m_document) return;
  const auto outcome = qvlSectionCommands::AddNewDependentOnlySection(
      *m_document, qvlSectionCommands::ContextOf(*m_document, ThreadedTaskIsRunning()), WindowRunner(this));
  // Success sets just the dirty mark here; unlike DoAddNewSection, the canvas and the student info
  // text are left alone.
  if (outcome == qvlSectionCommands::kDone) SetDirty(true);
}

void win_Main::DoEditSelectedSection() {
  qvlCanvas* canvas = Canvas();
  // Two selected objects beep even if one of them is a section. The null test comes first, so a
  // missing canvas beeps too instead of being dereferenced.
  if (!canvas || canvas->CountSelectedObjects() != 1 || !canvas->GetFirstSelectedSection()) {
    Beep();
    return;
  }
  EditSectionBox(canvas->GetFirstSelectedSection());
  // EditSectionBox reports no outcome, so the redraw also follows a cancel.
  canvas->RefreshAndUpdate();
  UpdateStudentInfoText();
}

void win_Main::EditSectionBox(const std::shared_ptr<qvlSectionObject>& section) {
  if (!Canvas() || !m_document || !section) return;
  const auto outcome = qvlSectionCommands::EditSection(
      *m_document, qvlSectionCommands::ContextOf(*m_document, ThreadedTaskIsRunning()), section, WindowRunner(this));
  if (outcome == qvlSectionCommands::kDone) SetDirty(true);
}

bool win_Main::EditListedSection(QWidget* parent, const std::shared_ptr<zelk_PS::SectionData>& record) {
  if (!m_document) return false;
  // The cast gives null for a null parent or any other kind of widget, and editing is then
  // allowed; a section list decides for itself.
  auto* list = qobject_cast<win_Sections*>(parent);
  const bool allowEdit = list ? list->AllowEdit() : true;
  return qvlSectionCommands::RunEditorOnRecord(
      *m_document, qvlSectionCommands::ContextOf(*m_document, ThreadedTaskIsRunning()), record, allowEdit,
      WindowRunner(parent ? parent : this));
}
