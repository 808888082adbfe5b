#pragma once
// Deleting from a document canvas: the selection (the Delete key and Edit >
// Delete) and making a section dependent-only, each one undo step that keeps
// the deleted and dependent-only sets right.

#include <memory>

class qvlCanvas;
class qvlSectionObject;

namespace qvlCanvasDeletion {
// Refuses (with a message) an empty selection and boxes that hold students,
// asks, then deletes the selection; true when it deleted.
bool DeleteSelection(qvlCanvas& c);
// The selected sections the document had from the start and the selected
// students join the deleted sets.
void StoreSelectedObjectsToBeDeleted(qvlCanvas& c);
// Takes an empty section's box off its page and keeps its record among the
// dependent-only sections; false (and nothing changes) for a section that
// holds students or has no record.
bool MakeSectionDependentOnly(qvlCanvas& c, const std::shared_ptr<qvlSectionObject>& section);
}  // namespace qvlCanvasDeletion
