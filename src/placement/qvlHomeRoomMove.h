#pragma once
// "Move Selected Students Into Home Rooms": the auto-distribute run with the
// home-room fill. Every section of the current page is a candidate, whatever
// is selected on the canvas; each selected student goes to the first section
// whose room is the student's value of the chosen field, and the rest end in
// "Undistributed". Only the names differ from auto-distribute: the undo step
// "Move to Home Rooms", the wait text and the build step's code.

#include "qvlAutoDistribute.h"

#include <QStringList>

class qvlCanvas;

class qvlHomeRoomMove {
 public:
  static QString HomeRoomField() { return QStringLiteral("HOME_ROOM"); }
  static QString NextYearHomeRoomField() { return QStringLiteral("SCHED_NEXTYEARHOMEROOM"); }
  // The fields the move can match rooms by, in the order the dialog offers.
  static QStringList Fields() { return {HomeRoomField(), NextYearHomeRoomField()}; }

  // The run's options: home-room fill by field (HOME_ROOM when blank), no
  // house or team matching, no balancing, all sections of the current page
  // in page order.
  static qvlAutoDistributeOptions Options(const qvlCanvas& canvas, const QString& field);
  static QString UndoName() { return QStringLiteral("Move to Home Rooms"); }
};
