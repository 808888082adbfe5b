#include "qvlTakeSelectedStudents.h"

#include "qvlCanvas.h"
#include "qvlStudentObject.h"

std::vector<std::shared_ptr<qvlStudentObject>> TakeSelectedStudents(qvlCanvas& canvas, qint64 page,
                                                                    zelk_CompoundUndoAction* record) {
  if (page < 1 || page > canvas.CountPages()) return {};
  return canvas.GetStudents(page, true, false, true, record);
}
