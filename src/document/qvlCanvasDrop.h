#pragma once
// Dropping onto a document canvas: objects dragged out of a box onto the
// page, objects dropped onto a box or onto a loose student (which makes a
// group of the two), each recorded as one move step; and the house and team
// rules with the warnings painted on a drop target while dragging.

#include "zelk_IG_Tool.h"

#include <QStringList>

#include <memory>
#include <vector>

class QRegion;
class qvlCanvas;
class qvlGroupObject;
class qvlSectionObject;
class qvlStudentObject;
class qvl_Tool_Arrow;
class zelk_IG_ObjectInterface;

class qvlCanvasDrop {
 public:
  using StudentPtr = std::shared_ptr<qvlStudentObject>;

  explicit qvlCanvasDrop(qvlCanvas& canvas) : m_canvas(canvas) {}

  // Records the drag of the selection out of a box that arrow made; moved
  // receives the students it moved.
  zelk_IG_Area DraggedOutOfContainer(qvl_Tool_Arrow& arrow, std::vector<StudentPtr>& moved);
  // Pours the selection into the box (or a new group with the student)
  // arrow released it over; moved receives the students it moved, those of
  // a dropped group among them.
  zelk_IG_Area DroppedOntoObject(qvl_Tool_Arrow& arrow, std::vector<StudentPtr>& moved);

  // Whether a student (every student of a group) may go into section as to
  // its house (matchType 1) or team (2): a blank name on either side
  // matches anything.
  static bool IsAcceptableMatch(int matchType, const qvlSectionObject* section, const qvlStudentObject* student);
  static bool IsAcceptableMatch(int matchType, const qvlSectionObject* section, const qvlGroupObject* group);
  // The warning lines for the section the active tool is dragging over:
  // empty when there is nothing to warn about.
  static QStringList TargetWarnings(const qvlCanvas& canvas);

 private:
  // changed holds the areas the touched objects, the selection and the
  // mouse-over object had before the gesture's last change; their areas now
  // are added and the whole is repainted.
  void AfterRecordedGesture(zelk_IG_Area& area, QRegion& changed,
                            const std::vector<const zelk_IG_ObjectInterface*>& touched);

  qvlCanvas& m_canvas;
};
