// The document canvas's part of the placement rules: the one list. The
// students it holds (which decide whether a rule is active) are answered by
// qvlCanvasQueries.

#include "qvlCanvas.h"

#include "qvlPlacementRules.h"

qvlPlacementRules& qvlCanvas::PlacementRules() { return *pPlacementRules; }
const qvlPlacementRules& qvlCanvas::PlacementRules() const { return *pPlacementRules; }
