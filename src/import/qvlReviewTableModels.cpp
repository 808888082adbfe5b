/*
 * Supplies what the shared record table needs for each kind of record: the headings and, in
 * CellText, the text of one cell by column number. The base calls CellText when a view asks for
 * display or tooltip text, and again to make sort keys, so the headings and the cases must stay in
 * the same order. The section table adds a check box, red rows and sort orders of its own. A tick
 * goes through setData into the shared record, then to the views and last to CheckToggled.
 */
#include "qvlReviewTableModels.h"

#include "TextUtil.h"
#include "qvlStudentDataExtensions.h"
#include "zelk_PS_CourseData.h"
#include "zelk_PS_HouseData.h"
#include "zelk_PS_SectionData.h"
#include "zelk_PS_StudentData.h"
#include "zelk_PS_TeacherData.h"
#include "zelk_PS_TeamData.h"

#include <QColor>

qvlStudentTableModel::qvlStudentTableModel(QObject* parent) : qvlRecordTableModel(Headings(true), parent) {}

// Both variants have nine headings, so switching between them makes SetHeadings announce changed
// headers instead of resetting the model, and the views keep their selections.
QStringList qvlStudentTableModel::Headings(bool nextYearFields) {
  QStringList headings = {"StudentID", "StudentNumber", "LastName", "FirstName", "Middle", "Gender"};
  if (nextYearFields)
    headings << "Next Grade"
             << "Next Team"
             << "Next House";
  else
    headings << "Grade"
             << "Team"
             << "House";
  return headings;
}

QString qvlStudentTableModel::CellText(const zelk_PS::StudentData& student, int column) const {
  switch (column) {
    case 0: return student.ID_AsString();
    case 1: return student.StudentNumber_AsString();
    case 2: return student.LastName();
    case 3: return student.FirstName();
    case 4: return student.MiddleName();
    case 5: return student.Gender_AsString();
    // Columns 6 to 8 use the scheduling helpers whichever headings are shown; the headings' flag
    // does not reach this method.
    case 6: return qvlStudentDataExtensions::SchedulingGradeLevel(&student);
    case 7: return qvlStudentDataExtensions::SchedulingTeamName(&student);
    case 8: return qvlStudentDataExtensions::SchedulingHouseName(&student);
    default: return {};
  }
}

qvlCourseTableModel::qvlCourseTableModel(QObject* parent)
    : qvlRecordTableModel({"ID", "Course Number", "Course Name"}, parent) {}

QString qvlCourseTableModel::CellText(const zelk_PS::CourseData& course, int column) const {
  switch (column) {
    case 0: return course.ID();
    case 1: return course.CourseNumber();
    case 2: return course.CourseName();
    default: return {};
  }
}

qvlTeacherTableModel::qvlTeacherTableModel(QObject* parent)
    : qvlRecordTableModel({"ID", "TeacherNumber", "LastFirst", "Team"}, parent) {}

QString qvlTeacherTableModel::CellText(const zelk_PS::TeacherData& teacher, int column) const {
  switch (column) {
    case 0: return teacher.ID_String();
    case 1: return teacher.TeacherNumber();
    case 2: return teacher.LastFirst();
    case 3: return teacher.TeamName();
    default: return {};
  }
}

qvlNamedDataTableModel::qvlNamedDataTableModel(const QString& nameHeading, QObject* parent)
    : qvlRecordTableModel({"ID", nameHeading}, parent) {}

// Entries are numbered from 1. A null entry is skipped, so row n - 1 need not be house n, and a
// null list empties the table.
void qvlNamedDataTableModel::SetHouses(const zelk_PS::HouseDataList* houses) {
  std::vector<RecordPtr> rows;
  if (houses)
    for (qsizetype n = 1; n <= houses->CountHouses(); ++n)
      if (auto house = houses->GetHouse(n)) rows.push_back(house);
  SetRecords(std::move(rows));
}

void qvlNamedDataTableModel::SetTeams(const zelk_PS::TeamDataList* teams) {
  std::vector<RecordPtr> rows;
  if (teams)
    for (qsizetype n = 1; n <= teams->CountTeams(); ++n)
      if (auto team = teams->GetTeam(n)) rows.push_back(team);
  // SetRecords also sorts the new rows by the column currently chosen.
  SetRecords(std::move(rows));
}

QString qvlNamedDataTableModel::CellText(const zelk_PS::NamedData& item, int column) const {
  switch (column) {
    case 0: return item.ID();
    case 1: return item.Name();
    default: return {};
  }
}

// The order must follow eColumn: 16 headings for the 16 values before kColumnCount. The blank one
// stands over the check boxes.
QStringList qvlSectionTableModel::Headings() {
  return {"",     "Course #",  "Course Name",   "Section #",    "Room",       "Teacher",   "Grade",  "House",
          "Team", "MaxEnroll", "DependentSecs", "GradeScaleID", "Expression", "TeacherID", "TermID", "SchoolID"};
}

qvlSectionTableModel::qvlSectionTableModel(qvlSectionReview::GradeTest hasGrade, bool redRows, QObject* parent)
    : qvlRecordTableModel(Headings(), parent), pHasGrade(std::move(hasGrade)), pRedRows(redRows) {}

// An unchecked section is never red. With grades 7 and 8 chosen, a checked section of grade 9 is
// red, and so is a checked dependent one of grade 7. Without a grade test no grade counts as
// chosen, so each checked section turns red.
bool qvlSectionTableModel::IsRedRow(const zelk_PS::SectionData& section) const {
  return pRedRows && section.IsChecked() && (section.IsDependent() || !(pHasGrade && pHasGrade(section.GradeLevel())));
}

QVariant qvlSectionTableModel::data(const QModelIndex& index, int role) const {
  const RecordPtr section = index.isValid() ? RecordAt(index.row()) : nullptr;
  if (!section) return {};
  switch (role) {
    case Qt::CheckStateRole:
      // An empty answer for this role makes the view draw no box at all, which differs from an
      // unticked one.
      if (index.column() != kCheckColumn || section->IsDependent()) return {};
      return int(section->IsChecked() ? Qt::Checked : Qt::Unchecked);
    case Qt::ForegroundRole:
      if (IsRedRow(*section)) return QColor(0xFF, 0x00, 0x00);
      return {};
    default: return qvlRecordTableModel::data(index, role);
  }
}

Qt::ItemFlags qvlSectionTableModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = qvlRecordTableModel::flags(index);
  const RecordPtr section = index.isValid() ? RecordAt(index.row()) : nullptr;
  // The same condition as for showing the box in data; Qt's item delegate toggles a box only when
  // this flag is set.
  if (section && index.column() == kCheckColumn && !section->IsDependent()) f |= Qt::ItemIsUserCheckable;
  return f;
}

bool qvlSectionTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::CheckStateRole || !index.isValid() || index.column() != kCheckColumn) return false;
  const RecordPtr section = RecordAt(index.row());
  if (!section || section->IsDependent()) return false;
  // A partly checked value counts as unticked.
  section->SetIsChecked(value.toInt() == Qt::Checked);
  // The whole row is repainted because its red colour depends on the check mark. The row is not
  // sorted again here, so in a table sorted by the check column it stays in place until the next
  // sort or refill.
  Q_EMIT dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
  // This comes last because the handler may refill this model, after which index no longer fits
  // the rows. The local pointer keeps the section alive meanwhile.
  if (CheckToggled) CheckToggled(index.row(), section);
  return true;
}

// The check column has no case, so its text is empty and it gets no tooltip.
QString qvlSectionTableModel::CellText(const zelk_PS::SectionData& section, int column) const {
  switch (column) {
    case kCourseNumberColumn: return section.CourseNumber();
    case kCourseNameColumn: return section.CourseName();
    case kSectionNumberColumn: return section.SectionNumber();
    case kRoomColumn: return section.Room();
    case kTeacherColumn: return section.TeacherLastFirst();
    case kGradeColumn: return section.GradeLevel();
    case kHouseColumn: return section.HouseName();
    case kTeamColumn: return section.TeamName();
    case kMaxEnrollColumn: return section.MaxEnrollment();
    case kDependentSecsColumn: return section.DependentSecs();
    case kGradeScaleIDColumn: return section.GradeScaleID();
    case kExpressionColumn: return section.Expression();
    case kTeacherIDColumn: return section.TeacherID();
    case kTermIDColumn: return section.TermID();
    case kSchoolIDColumn: return section.SchoolID();
    default: return {};
  }
}

// Replaces the base's order, which puts leading numbers by value, for the columns that ColumnLess
// leaves to their text; TeacherID and TermID are among them.
int qvlSectionTableModel::CompareCells(const QString& a, const QString& b, int) const { return Text::Compare(a, b); }

// Gives the ascending order only; SortRows swaps the two arguments for a descending sort. Each
// answer must be a strict order, false for equal rows, as std::stable_sort requires.
std::function<bool(const zelk_PS::SectionData&, const zelk_PS::SectionData&)> qvlSectionTableModel::ColumnLess(
    int column) const {
  switch (column) {
    case kCheckColumn:
      // No box, then unticked, then ticked.
      return [](const zelk_PS::SectionData& a, const zelk_PS::SectionData& b) {
        // Dependence is tested first, so a dependent section ranks 0 even when its check mark is
        // set. An unticked section ranks 1 and a ticked one 2.
        const int x = a.IsDependent() ? 0 : (a.IsChecked() ? 2 : 1), y = b.IsDependent() ? 0 : (b.IsChecked() ? 2 : 1);
        return x < y;
      };
    case kCourseNumberColumn: return qvlSectionReview::SectionRowLess;
    case kSectionNumberColumn:
      return [](const zelk_PS::SectionData& a, const zelk_PS::SectionData& b) {
        // Compares by number, so section 2 comes before section 10.
        return qvlSectionReview::CompareSectionNumbers(a.SectionNumber(), b.SectionNumber()) < 0;
      };
    // An empty function sends SortRows on to comparing the cells' text with CompareCells.
    default: return {};
  }
}
