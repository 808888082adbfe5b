#pragma once
// What the versions commands share inside their library.

class qvlCanvas;
class qvlDocument;

namespace qvlVersions::Internal {

qvlCanvas* CanvasOf(const qvlDocument& document);
// A command that would change the document while one of its tasks runs
// beeps and does nothing: true then.
bool Busy(const qvlCanvas* canvas);

}  // namespace qvlVersions::Internal
