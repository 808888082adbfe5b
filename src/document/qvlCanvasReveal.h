#pragma once
// Bringing things into view on a document canvas: scrolling to an area, an
// object or the selection, and finding a student or a section for the find
// commands.

#include <QString>

#include <memory>

class StudentLocationInfo;
class qvlCanvas;
class zelk_IG_Boundary;
class zelk_IG_ObjectInterface;

namespace qvlCanvasReveal {
// Scrolls as little as brings area into the control; an area larger than the
// control keeps its left (top) edge in view with keepLeft (keepTop), else
// its right (bottom), shifted by shiftX (shiftY).
void MakeBoundaryVisible(qvlCanvas& c, const zelk_IG_Boundary* area, bool keepLeft, bool keepTop, qint64 shiftX,
                         qint64 shiftY);
// The canvas selection and the picked rows of the current page together.
void MakeSelectedObjectsVisible(qvlCanvas& c, bool keepLeft, bool keepTop, qint64 shiftX, qint64 shiftY);
void MakeObjectVisible(qvlCanvas& c, const zelk_IG_ObjectInterface* object);
void SelectObjectAndMakeVisible(qvlCanvas& c, const std::shared_ptr<zelk_IG_ObjectInterface>& object, bool recordUndo,
                                bool keepSelection);
bool LocateStudent(qvlCanvas& c, const StudentLocationInfo* info);
bool LocateSection(qvlCanvas& c, const QString& courseNumber, const QString& sectionNumber);
}  // namespace qvlCanvasReveal
