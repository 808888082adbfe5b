#pragma once
// The document's section commands: "Add New Section...", "Add New Dependent
// Only Section..." and editing a section (a box on the canvas, or a
// dependent-only record). Each checks the file's settings, builds the
// editor, lets the caller run it (the window shows win_EditSection,
// quorvel-cli fills it from its options), and on Save changes the document
// as one undo step and marks it changed.

#include "qvlSectionEditor.h"

#include <functional>
#include <memory>

class qvlCanvas;
class qvlDocument;
class qvlSectionObject;

namespace qvlSectionCommands {

// The state of the document a command must respect.
struct Context {
  bool hidingSectionDetails = false;
  bool scheduleSide = false;
  bool busy = false;  // a background task owns the document
};
Context ContextOf(const qvlDocument& document, bool busy);

// Shows (or fills) the populated editor and answers whether it was saved.
// maskedLabel is the "Label When Info Hidden" field: null when the editor
// is not opened on a section box; the runner may change it.
using RunEditor = std::function<bool(qvlSectionEditor& editor, QString* maskedLabel)>;

// The undo step names.
inline QString AddSectionUndoName() { return QStringLiteral("Add New Section"); }
inline QString AddDependentOnlyUndoName() { return QStringLiteral("Add New Dependent Only Section"); }
inline QString EditSectionUndoName() { return QStringLiteral("Edit Section"); }

// The editor's sources for this document: the full section set, the
// school's lists and the deleted sections.
qvlSectionEditor::Sources SourcesFor(const qvlDocument& document, bool allowEdit);

// The grade a new section of the current page gets: the first grade the
// page holds (a page of combined grades holds several); empty when there
// is no page.
QString GradeForNewSection(const qvlCanvas& canvas);

enum eOutcome { kRefused = 0, kCancelled = 1, kDone = 2 };

// "Add New Section...": refused (message) when section details are hidden,
// silently on the schedule side, with a beep while busy. On Save the new
// box is placed in the next free place of its page and selected; undo step
// "Add New Section".
eOutcome AddNewSection(qvlDocument& document, const Context& context, const RunEditor& run,
                       std::shared_ptr<qvlSectionObject>* added = nullptr);

// "Add New Dependent Only Section...": the same refusals; on Save the record
// joins the dependent-only sections; undo step "Add New Dependent Only
// Section".
eOutcome AddNewDependentOnlySection(qvlDocument& document, const Context& context, const RunEditor& run,
                                    std::shared_ptr<zelk_PS::SectionData>* added = nullptr);

// Edits a section box (a double-click on it): refused when section details
// are hidden; on the schedule side the editor only shows the section. On
// Save: the masked label, the box re-measured, undo step "Edit Section".
eOutcome EditSection(qvlDocument& document, const Context& context, const std::shared_ptr<qvlSectionObject>& section,
                     const RunEditor& run);

// Runs the editor on one record of the document (a section list's row)
// without an undo step of its own: the caller records it (see
// qvlSectionLists::RecordEdit). True when the editor saved.
bool RunEditorOnRecord(qvlDocument& document, const Context& context,
                       const std::shared_ptr<zelk_PS::SectionData>& record, bool allowEdit, const RunEditor& run);

// Edits a dependent-only record of the document (from the section lists).
// On Save the record's entry follows its key when the course or section
// number changed; undo step "Edit Section" restores both.
eOutcome EditDependentOnlySection(qvlDocument& document, const Context& context,
                                  const std::shared_ptr<zelk_PS::SectionData>& record, bool allowEdit,
                                  const RunEditor& run);

}  // namespace qvlSectionCommands
