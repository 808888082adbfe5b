// Collecting the students of a page (and taking them out), and the picking
// and selecting commands, which qvlCanvasPicking carries out.

#include "qvlCanvas.h"

#include "qvlCanvasPage.h"
#include "qvlCanvasPicking.h"
#include "qvlCanvasWindow.h"
#include "qvlStudentObject.h"
#include "zelk_CompoundUndoAction.h"

// Hands the request to qvlCanvasPicking unchanged; compound may be null, as GetModifiedStudents
// passes it together with remove false.
std::vector<qvlCanvas::StudentPtr> qvlCanvas::GetStudents(qint64 page, bool selectedOnly, bool sectionsOnly,
                                                          bool remove, zelk_CompoundUndoAction* compound) {
  return qvlCanvasPicking::CollectStudents(*this, page, selectedOnly, sectionsOnly, remove, compound);
}

// A page that does not exist gives a null pointer, while a page without modified students gives an
// empty vector, so callers must test the pointer before they read the list.
std::shared_ptr<std::vector<qvlCanvas::StudentPtr>> qvlCanvas::GetModifiedStudents(qint64 page) {
  const auto p = GetDocumentPage(page);
  if (!p) return nullptr;
  auto result = std::make_shared<std::vector<StudentPtr>>();
  // Asks for the page's students with remove false and no undo step, since this is only a query.
  // The grade test matters because a loose student loaded from a file stays on its saved page even
  // when its grade is not one of the page's; such a student is left out here, modified or not.
  for (const auto& s : GetStudents(page, false, false, false, nullptr))
    if (p->ContainsGrade(s->GetSchedulingGradeLevel()) && s->HasBeenModified()) result->push_back(s);
  return result;
}

// ---------------------------------------------------------------- picked rows

std::shared_ptr<zelk_CompoundUndoAction> qvlCanvas::UnselectAllInternalObjects(qint64 page, qint64 layer,
                                                                               zelk_IG_LegacyUndoAction* action,
                                                                               bool atFront) {
  return qvlCanvasPicking::UnpickAll(*this, page, layer, action, atFront);
}

// Takes no layer, unlike the overload above; the arrow tool's request to unpick rows on the
// current page arrives here.
std::shared_ptr<zelk_CompoundUndoAction> qvlCanvas::UnselectAllInternalObjects(qint64 page,
                                                                               zelk_IG_LegacyUndoAction* action,
                                                                               bool atFront) {
  return qvlCanvasPicking::UnpickAll(*this, page, action, atFront);
}

void qvlCanvas::SelectAllInternalObjects(qint64 page, qint64 layer, zelk_IG_LegacyUndoAction* action, bool atFront) {
  qvlCanvasPicking::PickAll(*this, page, layer, action, atFront);
}

void qvlCanvas::SelectStudents(bool addToSelection, bool withSections) {
  qvlCanvasPicking::SelectStudents(*this, addToSelection, withSections);
}

// Takes the choice of year from the window. The test of m_window comes first, so a canvas without
// a window passes false instead of reaching through a null pointer.
void qvlCanvas::SelectStudentsWithSelectionParameter(const SelectionParameter* parameter, bool includeAssigned,
                                                     bool addToSelection) {
  qvlCanvasPicking::SelectStudentsWhere(*this, parameter, includeAssigned, addToSelection,
                                        m_window && m_window->SchedulingForNextYear());
}

// The caller names the year's fields itself, so the outcome does not depend on the window. Apart
// from that flag both overloads pass the same arguments on, and a new argument has to be added to
// both.
void qvlCanvas::SelectStudentsWithSelectionParameter(const SelectionParameter* parameter, bool includeAssigned,
                                                     bool addToSelection, bool usingNextYearFields) {
  qvlCanvasPicking::SelectStudentsWhere(*this, parameter, includeAssigned, addToSelection, usingNextYearFields);
}
