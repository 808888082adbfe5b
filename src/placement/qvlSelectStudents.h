#pragma once
// "Select Students...": selects the students of the current page, all of
// them, the unassigned ones (loose or in groups), or those whose field
// passes a SelectionParameter, replacing the selection or adding to it, as
// one "Change Selection" undo step. The dialog collects the choice; the
// window, the command-line tool and the tests run it here.

#include "SelectionParameter.h"

#include <memory>
#include <optional>
#include <vector>

class qvlCanvas;
class qvlStudentObject;

struct qvlSelectStudentsChoice {
  enum eChoice : qint64 { kAll = 0, kAllUnassigned = 1, kSpecific = 2 };
  qint64 choice = kAllUnassigned;
  // The condition of kSpecific; without one that choice is an internal error.
  std::optional<SelectionParameter> parameter;
  bool includeAssigned = false;  // kSpecific: students in sections count too
  bool addToSelection = false;
};

class qvlSelectStudents {
 public:
  static QString InternalSelectionErrorMessage() {
    return QStringLiteral("Internal selection error. Please contact support.");
  }
  static QString NothingSelectedMessage() { return QStringLiteral("Nothing was selected."); }

  // Runs the choice on the current page; false after showing the message
  // when the choice cannot be run (nothing is changed then).
  static bool Run(qvlCanvas& canvas, const qvlSelectStudentsChoice& choice, bool usingNextYearFields);

  // The selected students of a page: the selected loose students in layer
  // order, then the picked rows of each group, then of each section.
  static std::vector<std::shared_ptr<qvlStudentObject>> SelectedStudents(const qvlCanvas& canvas, qint64 page);
};
