/*
 * Turns a selection choice into a single canvas call, and reads a page's selection back as one
 * flat list of students. Run finds out whether the choice can be carried out before it touches the
 * canvas, while SelectedStudents only reads.
 */
#include "qvlSelectStudents.h"

#include "UserServices.h"
#include "qvlCanvas.h"
#include "qvlContainerObject.h"
#include "qvlStudentObject.h"

bool qvlSelectStudents::Run(qvlCanvas& canvas, const qvlSelectStudentsChoice& choice, bool usingNextYearFields) {
  switch (choice.choice) {
    case qvlSelectStudentsChoice::kAll: canvas.SelectAllStudents(choice.addToSelection); return true;
    case qvlSelectStudentsChoice::kAllUnassigned:
      canvas.SelectAllUnassignedStudents(choice.addToSelection);
      return true;
    case qvlSelectStudentsChoice::kSpecific:
      if (!choice.parameter) {
        ShowMessage(InternalSelectionErrorMessage());
        return false;
      }
      canvas.SelectStudentsWithSelectionParameter(&*choice.parameter, choice.includeAssigned, choice.addToSelection,
                                                  usingNextYearFields);
      return true;
    // choice is a plain integer, so a value outside the enum can arrive; it ends here with the
    // selection untouched.
    default: ShowMessage(NothingSelectedMessage()); return false;
  }
}

std::vector<std::shared_ptr<qvlStudentObject>> qvlSelectStudents::SelectedStudents(const qvlCanvas& canvas,
                                                                                   qint64 page) {
  std::vector<std::shared_ptr<qvlStudentObject>> students;
  // Objects on a layer are numbered from 1, so the count itself is the last valid number.
  for (qint64 n = 1; n <= canvas.CountObjects(page, qvlCanvas::kStudentsLayer); ++n)
    if (auto s = canvas.GetStudentForPage(page, n); s && canvas.IsObjectSelected(s.get())) students.push_back(s);
  // Students in boxes are reached through their box; rows that are not students drop out at the
  // cast.
  for (qint64 layer : {qvlCanvas::kGroupsLayer, qvlCanvas::kSectionsLayer})
    for (qint64 n = 1; n <= canvas.CountObjects(page, layer); ++n)
      if (auto box = std::dynamic_pointer_cast<qvlContainerObject>(canvas.GetObject(page, layer, n)))
        for (const auto& row : box->ContainedObjects(true))
          if (auto s = std::dynamic_pointer_cast<qvlStudentObject>(row)) students.push_back(s);
  return students;
}
