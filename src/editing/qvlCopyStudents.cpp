/*
 * Gathers student rows from the current page of the canvas and turns them into tab-separated text.
 * ClipboardText asks Rows, which runs Collect once for picked students and, if that gave nothing,
 * again for the contents of selected boxes. HasRows answers from counts and selection flags,
 * without collecting.
 */
#include "qvlCopyStudents.h"

#include "qvlCanvas.h"
#include "qvlGroupObject.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"
#include "qvlTakeSelectedStudents.h"

#include <QStringList>

namespace qvlCopyStudents {

namespace {

// A value stays in its cell: no tab or line break may split the row.
QString Cell(QString text) {
  // Each such character becomes one space, so a carriage return plus line feed leaves two spaces.
  for (QChar& c : text)
    if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')) c = QLatin1Char(' ');
  return text;
}

void AddBoxRows(const std::shared_ptr<qvlContainerObject>& box, bool pickedOnly, std::vector<Row>& rows) {
  if (!box || (pickedOnly && box->CountSelectedObjects() == 0)) return;
  // The cast gives null for a group, which is how its rows come to have no section.
  const auto section = std::dynamic_pointer_cast<qvlSectionObject>(box);
  for (const auto& o : box->ContainedObjects(pickedOnly))
    if (auto student = std::dynamic_pointer_cast<qvlStudentObject>(o)) rows.push_back({std::move(student), section});
}

std::vector<Row> Collect(const qvlCanvas& canvas, bool pickedOnly) {
  std::vector<Row> rows;
  const qint64 page = canvas.GetCurrentPage();
  for (qint64 layer : {qvlCanvas::kSectionsLayer, qvlCanvas::kGroupsLayer})
    for (qint64 i = 1; i <= canvas.CountObjects(page, layer); ++i) {
      auto box = std::dynamic_pointer_cast<qvlContainerObject>(canvas.GetObject(page, layer, i));
      if (!box) continue;
      // A selected box gives all its rows only when nothing is picked.
      if (!pickedOnly && !canvas.IsObjectSelected(box.get())) continue;
      AddBoxRows(box, pickedOnly, rows);
    }
  // Loose students belong to the picked pass only: a selected one is itself a picked row, so the
  // other pass runs only when there are none.
  if (pickedOnly)
    for (qint64 i = 1; i <= canvas.CountObjects(page, qvlCanvas::kStudentsLayer); ++i) {
      auto student = std::dynamic_pointer_cast<qvlStudentObject>(canvas.GetObject(page, qvlCanvas::kStudentsLayer, i));
      if (student && canvas.IsObjectSelected(student.get())) rows.push_back({std::move(student), nullptr});
    }
  return rows;
}

}  // namespace

std::vector<Row> Rows(const qvlCanvas& canvas) {
  // One picked row outweighs selected boxes: with one row picked and a section of 20 selected, the
  // result is 1 row.
  auto picked = Collect(canvas, true);
  return picked.empty() ? Collect(canvas, false) : picked;
}

bool HasRows(const qvlCanvas& canvas) {
  const qint64 page = canvas.GetCurrentPage();
  if (CountSelectedStudentsToTake(canvas, page) > 0) return true;
  for (qint64 layer : {qvlCanvas::kSectionsLayer, qvlCanvas::kGroupsLayer})
    for (qint64 i = 1; i <= canvas.CountObjects(page, layer); ++i) {
      const auto box = std::dynamic_pointer_cast<qvlContainerObject>(canvas.GetObject(page, layer, i));
      if (box && box->CountContainedObjects() > 0 && canvas.IsObjectSelected(box.get())) return true;
    }
  return false;
}

QString ClipboardText(const qvlCanvas& canvas) {
  const auto rows = Rows(canvas);
  if (rows.empty()) return {};
  QString text = QStringLiteral("Student Number\tLast Name\tFirst Name\tSection\tRoom\tTeacher\n");
  for (const Row& row : rows) {
    QStringList cells{row.student->GetStudentNumber(), row.student->GetOtherField(QStringLiteral("LAST_NAME")),
                      row.student->GetOtherField(QStringLiteral("FIRST_NAME"))};
    // Each branch adds exactly three cells, so with the three above every row has six, like the
    // header.
    if (!row.section)
      cells << QString() << QString() << QString();
    else if (row.section->DetailsMasked())
      cells << row.section->MaskedSectionLabel() << QString() << QString();
    else
      cells << row.section->GetKey() << row.section->GetRoom() << row.section->GetTeacherLastFirst();
    // Cleaning comes before the join; afterwards it would also turn the separating tabs into
    // spaces.
    for (QString& c : cells) c = Cell(std::move(c));
    text += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
  }
  return text;
}

}  // namespace qvlCopyStudents
