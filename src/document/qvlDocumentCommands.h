#pragma once
// Document commands that the window, the command-line tool and the tests
// share: what they check, change and report. Windows only ask and show.

#include <QString>

class qvlCanvas;

namespace qvlDocumentCommands {

// The state of the document a command must respect.
struct Context {
  bool hidingSectionDetails = false;
  bool scheduleSide = false;
  bool busy = false;  // a background task owns the document
};

// Turns the one selected, empty section into a dependent-only one after the
// user confirms. True when the document changed.
bool MakeSelectedSectionDependentOnly(qvlCanvas& canvas, const Context& context);

}  // namespace qvlDocumentCommands
