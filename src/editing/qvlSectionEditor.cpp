/*
 * Holds the working copy of one section record while it is edited. Populate copies the record into
 * popups and text fields, the Select and Set methods change only those copies, and Save validates
 * them and writes them back. From Populate until Save or Cancel, an existing record is kept out of
 * the section set, so that checks for its key find only other sections. Either call closes the
 * editor, and after that both do nothing until the next Populate. Stored values missing from the
 * school's lists are kept in the bad... fields, apart from the popup selection.
 */
#include "qvlSectionEditor.h"

#include "TextUtil.h"
#include "UserServices.h"
#include "zelk_PS_CourseData.h"
#include "zelk_PS_HouseData.h"
#include "zelk_PS_SectionData.h"
#include "zelk_PS_SectionDataSet.h"
#include "zelk_PS_TeacherData.h"
#include "zelk_PS_TeamData.h"
#include "zelk_PS_Term.h"

using namespace qvlSectionRules;

// Blank text never matches, not even an empty row, so callers that offer an empty choice must pick
// row 0 themselves. Among rows with equal text the first wins.
int qvlSectionEditor::Popup::Find(const QString& text) const {
  if (Text::IsBlank(text)) return -1;
  for (size_t i = 0; i < rows.size(); ++i)
    if (Text::Equals(rows[i].text, text)) return int(i);
  return -1;
}

void qvlSectionEditor::Populate(eSectionType type, std::shared_ptr<zelk_PS::SectionData> record, Sources sources) {
  pSectionType = kNone;
  // Without a record or a set the type stays kNone and the editor is not filled.
  if (!record || !sources.set) return;
  pSectionType = type;
  pSectionData = std::move(record);
  m_sources = std::move(sources);
  const zelk_PS::SectionData& r = *pSectionData;
  // Kept for the whole edit: other sections refer to this one by the key it had on opening,
  // whatever is typed later.
  m_originalKey = r.GetSectionDataKey();

  if (r.IsDependent()) {
    m_title = QStringLiteral("Edit Dependent Only Section");
    m_somethingDependsOnMe = m_sources.set->SectionHasActualDependency(m_originalKey);
  } else {
    m_title = QStringLiteral("Edit Section");
    m_somethingDependsOnMe = false;
  }
  // Only the working record itself leaves the set: a different record under
  // the same key must stay, or the duplicate check could not see it.
  if (pSectionType == kExisting && m_sources.set->GetSection(m_originalKey) == pSectionData) {
    m_sources.set->RemoveSection(m_originalKey);
    // Remembered so that Cancel puts back only a record that was really taken out.
    m_tookOutOfSet = true;
  }

  course.rows.clear();
  for (const auto& c : m_sources.courses)
    if (c) course.rows.push_back({Text::Trim(c->CourseNumber()), c->CourseName()});
  SetCourseNumberPopupAndOrWarningText(r.CourseNumber());
  // Must follow the call above, which sets the name from the course list; the record's own name
  // then replaces it. In the other order, opening a section would already change its course name.
  courseName = r.CourseName();

  term.rows.clear();
  for (const auto& entry : m_sources.terms)
    if (entry.value) term.rows.push_back({entry.value->ID_String(), {}});
  term.selected = term.Find(r.TermID());
  // A stored term that is not on the list is kept here. With rows "S1" and "S2" and a stored "S9",
  // nothing is selected and badTermID is "S9"; Validate refuses until a listed term is chosen.
  badTermID = Text::Equals(term.Text(), r.TermID()) ? QString() : r.TermID();

  sectionNumber = r.SectionNumber();
  room = r.Room();

  teacher.rows.clear();
  for (const auto& t : m_sources.teachers)
    if (t) teacher.rows.push_back({t->LastFirst(), t->ID_String()});
  // Two teachers may share a name: the one the section already has wins, so
  // saving an unchanged section keeps its teacher id.
  teacher.selected = teacher.Find(r.TeacherLastFirst());
  // With two rows of the same name and ids 12 and 40, Find gives the first; a record with id 40
  // moves the selection to the second.
  for (size_t i = 0; teacher.selected >= 0 && i < teacher.rows.size(); ++i)
    if (Text::Equals(teacher.rows[i].text, r.TeacherLastFirst()) && teacher.rows[i].tag == Text::Trim(r.TeacherID())) {
      teacher.selected = int(i);
      break;
    }
  if (Text::Equals(teacher.Text(), r.TeacherLastFirst())) {
    badTeacher.clear();
    teacherID = teacher.Tag();
  } else {
    badTeacher = r.TeacherLastFirst();
    teacherID.clear();
  }

  // Row 0 is an empty row meaning no house or team. Find cannot match a blank, so a blank stored
  // value is given row 0 explicitly, while an unknown name leaves the selection at -1 and is kept
  // in bad.
  auto fillNamed = [](Popup& popup, QString& bad, const QString& stored, const QStringList& names) {
    popup.rows.clear();
    popup.rows.push_back({});
    for (const QString& n : names) popup.rows.push_back({n, {}});
    popup.selected = popup.Find(stored);
    if (Text::IsBlank(stored) && popup.selected < 0) popup.selected = 0;
    bad = Text::Equals(popup.Text(), stored) ? QString() : stored;
  };
  fillNamed(house, badHouse, r.HouseName(), qvlSectionRules::HouseNames(m_sources.houses.get()));
  fillNamed(team, badTeam, r.TeamName(), qvlSectionRules::TeamNames(m_sources.teams.get()));

  maxEnrollment = r.MaxEnrollment();
  gradeScaleID = r.GradeScaleID();
  expression = r.Expression();
  dependentSections = Text::Trim(r.DependentSecs());
  // Resetting these opens the editor again, so one that was saved or cancelled before can be
  // populated anew.
  pWasSave = false;
  m_closed = false;
}

// The stored title may use either word; "Edit New Section" reads "View New Section" when editing
// is not allowed.
QString qvlSectionEditor::Title() const {
  QString title = m_title;
  if (m_sources.allowEdit)
    title.replace(QStringLiteral("View"), QStringLiteral("Edit"));
  else
    title.replace(QStringLiteral("Edit"), QStringLiteral("View"));
  return title;
}

bool qvlSectionEditor::IsDependentOnly() const { return pSectionData && pSectionData->IsDependent(); }

// Text that matches no course clears the selection and is kept as the bad number; the course name
// is then left as it was.
void qvlSectionEditor::SetCourseNumberPopupAndOrWarningText(const QString& text) {
  course.selected = course.Find(text);
  if (course.selected >= 0) courseName = course.Tag();
  badCourseNumber = Text::Equals(course.Text(), text) ? QString() : text;
}

QString qvlSectionEditor::DependentRefusal(const QString& what) const {
  if (!m_sources.set)
    return QStringLiteral("You cannot change the %1 while another section has this one as a dependent.").arg(what);
  // The second line lists the dependents in brackets, looked up by the original key because that
  // is the one they refer to.
  return QStringLiteral("You cannot change the %1 while at least one section has it as a dependent:").arg(what) +
         QLatin1Char('\n') + QLatin1Char('(') + m_sources.set->GetDisplayListForSectionsDependentOn(m_originalKey) +
         QLatin1Char(')');
}

bool qvlSectionEditor::SelectCourse(int row) {
  if (row == course.selected) return true;
  // Dependents name this record by course and section number, so changing either half of the key
  // would leave them pointing at nothing. Choosing the current row again has already returned true
  // above, without a message. A refusal puts the popup back to the record's course.
  if (IsDependentOnly() && m_somethingDependsOnMe) {
    ShowMessage(DependentRefusal(QStringLiteral("course number")));
    if (pSectionData) SetCourseNumberPopupAndOrWarningText(pSectionData->CourseNumber());
    return false;
  }
  // A row outside the list means no selection; the bad number and the course name then stay until
  // a real course is chosen.
  course.selected = row >= 0 && row < int(course.rows.size()) ? row : -1;
  if (course.selected >= 0) {
    badCourseNumber.clear();
    courseName = course.Tag();
  }
  return true;
}

bool qvlSectionEditor::SetSectionNumber(const QString& text) {
  if (text == sectionNumber) return true;
  // The same lock as in SelectCourse, for the other half of the key; the field goes back to the
  // record's number.
  if (IsDependentOnly() && m_somethingDependsOnMe) {
    ShowMessage(DependentRefusal(QStringLiteral("section number")));
    if (pSectionData) sectionNumber = pSectionData->SectionNumber();
    return false;
  }
  sectionNumber = text;
  return true;
}

namespace {
// An index out of range becomes -1 and keeps the bad value, so only a real choice clears it.
void SelectRow(qvlSectionEditor::Popup& popup, QString& bad, int row) {
  popup.selected = row >= 0 && row < int(popup.rows.size()) ? row : -1;
  if (popup.selected >= 0) bad.clear();
}
}  // namespace

void qvlSectionEditor::SelectTerm(int row) { SelectRow(term, badTermID, row); }
void qvlSectionEditor::SelectHouse(int row) { SelectRow(house, badHouse, row); }
void qvlSectionEditor::SelectTeam(int row) { SelectRow(team, badTeam, row); }
void qvlSectionEditor::SelectTeacher(int row) {
  SelectRow(teacher, badTeacher, row);
  // The id follows the chosen row, since a name alone may belong to two teachers.
  if (teacher.selected >= 0) teacherID = teacher.Tag();
}

bool qvlSectionEditor::SelectCourseByText(const QString& text) {
  const int row = course.Find(Text::Trim(text));
  // False means either that no course matches or that SelectCourse refused the change.
  return row >= 0 && SelectCourse(row);
}

bool qvlSectionEditor::SelectTermByText(const QString& text) {
  const int row = term.Find(Text::Trim(text));
  if (row >= 0) SelectTerm(row);
  return row >= 0;
}

// The way to choose between teachers who share a name. The id must match exactly once trimmed; an
// unknown id leaves the selection alone.
bool qvlSectionEditor::SelectTeacherByID(const QString& id) {
  for (size_t i = 0; i < teacher.rows.size(); ++i)
    if (teacher.rows[i].tag == Text::Trim(id)) {
      SelectTeacher(int(i));
      return true;
    }
  return false;
}

bool qvlSectionEditor::SelectHouseByText(const QString& text) {
  // Blank text asks for the empty row 0, which Find would never return.
  const int row = Text::IsBlank(text) ? 0 : house.Find(Text::Trim(text));
  if (row >= 0) SelectHouse(row);
  return row >= 0;
}

bool qvlSectionEditor::SelectTeamByText(const QString& text) {
  const int row = Text::IsBlank(text) ? 0 : team.Find(Text::Trim(text));
  if (row >= 0) SelectTeam(row);
  return row >= 0;
}

QString qvlSectionEditor::GetCourseNumber() const {
  const QString text = course.Text();
  // Falls back to the stored number that is not on the list, so the key and the dependents tree
  // still work for it. Validate looks at the popup alone, so such a number cannot be saved.
  return text.isEmpty() ? badCourseNumber : text;
}

QString qvlSectionEditor::GetSectionNumber() const { return CleanField(sectionNumber); }

// Course "ENG" with section number "1" gives "ENG.1".
QString qvlSectionEditor::BuildSectionDataKey() const { return GetCourseNumber() + u'.' + GetSectionNumber(); }

bool qvlSectionEditor::HasMatchingDeletedSection(const QString& courseNumber, const QString& sectionNumber) const {
  return m_sources.deletedSections && qvlSectionRules::HasMatchingDeletedSection(
                                          *m_sources.deletedSections, courseNumber, sectionNumber, pSectionData.get());
}

bool qvlSectionEditor::ValidateExpression() const { return CheckExpression(expression).valid; }

bool qvlSectionEditor::ValidateDependentSections() const {
  // Checked against the key as typed now, not the original one.
  return m_sources.set &&
         qvlSectionRules::ValidateDependentSections(dependentSections, BuildSectionDataKey(), *m_sources.set,
                                                    m_sources.allowTopLevelSectionsToBecomeDependent);
}

// Returns the message for the first problem found, or an empty string when the record may be
// saved. The order of the tests decides which message is shown when several fields are wrong.
QString qvlSectionEditor::Validate() const {
  if (!m_sources.set || !pSectionData || !m_sources.deletedSections) return InternalErrorMessage();
  const QString courseNumber = Text::Trim(course.Text());
  if (courseNumber.isEmpty()) return CourseNumberMessage();
  const QString number = GetSectionNumber();
  if (number.isEmpty()) return SectionNumberMessage();
  // An existing record is normally out of the set by now; the comparison covers the case where the
  // set still holds this very record.
  if (const auto other = m_sources.set->GetSection(courseNumber, number); other && other != pSectionData)
    return DuplicateMessage();
  if (HasMatchingDeletedSection(courseNumber, number)) return DeletedTwinMessage();
  if (Text::IsBlank(term.Text())) return TermIDMessage();
  if (CleanField(room).isEmpty()) return RoomMessage();
  if (Text::IsBlank(teacher.Text())) return TeacherMessage();
  // Tests the selection rather than the text: the empty row 0 is a valid choice of no team, while
  // -1 means a stored team that is not on the list.
  if (team.selected < 0) return TeamMessage();
  if (!ValidateExpression()) return ExpressionMessage();
  if (!ValidateDependentSections()) return DependentSectionsMessage();
  return {};
}

qvlSectionEditor::TreeStatus qvlSectionEditor::DependentSectionsTree() const {
  TreeStatus status;
  if (!m_sources.set || !m_sources.deletedSections) return status;
  const QString courseNumber = GetCourseNumber();
  const QString number = GetSectionNumber();
  if (Text::IsBlank(courseNumber) || number.isEmpty()) {
    status.cannotValidate = true;
    status.reason = QStringLiteral("(Course number or section number are blank.)");
  } else if (m_sources.set->HasSection(BuildSectionDataKey())) {
    status.cannotValidate = true;
    status.reason = QStringLiteral("(This section has the same course number and section number of another section.)");
  } else if (HasMatchingDeletedSection(courseNumber, number)) {
    status.cannotValidate = true;
    status.reason =
        QStringLiteral("(This section has the same course number and section number of a deleted section.)");
  } else {
    // Built from the text as typed, before any save.
    status.rows = BuildDependentSectionRows(BuildSectionDataKey(), dependentSections, m_sources.set.get());
  }
  return status;
}

QString qvlSectionEditor::SectionsDependingOnThisOne() const {
  if (!m_sources.set) return {};
  return m_sources.set->GetDisplayListForSectionsDependentOn(GetCourseNumber() + u'.' + GetSectionNumber());
}

bool qvlSectionEditor::DoSave() {
  // Nothing is written until every check has passed, so a refused save leaves the record whole.
  if (const QString message = Validate(); !message.isEmpty()) {
    ShowMessage(message);
    return false;
  }
  zelk_PS::SectionData& r = *pSectionData;
  // The state before this edit is what the change report compares with.
  if (!r.WasAdded() && !r.HasBeenModified(true)) r.StoreOriginalData();
  r.SetCourseName(WithoutTabs(courseName));
  r.SetCourseNumber(WithoutTabs(course.Text()));
  r.SetDependentSecs(WithoutTabs(dependentSections));
  // The normalised form is stored, not the text as typed.
  r.SetExpression(CheckExpression(expression).normalised);
  r.SetGradeScaleID(CleanField(gradeScaleID));
  r.SetMaxEnrollment(CleanField(maxEnrollment));
  r.SetRoom(CleanField(room));
  r.SetSectionNumber(GetSectionNumber());
  r.SetTeacherID(WithoutTabs(teacherID));
  r.SetTeacherLastFirst(WithoutTabs(teacher.Text()));
  r.SetHouseName(WithoutTabs(house.Text()));
  r.SetTeamName(WithoutTabs(team.Text()));
  r.SetTermID(WithoutTabs(term.Text()));
  // These two run after all the setters, because they work on the finished values.
  r.RemoveDuplicateDependentSections();
  r.CheckAndRemoveOriginalDataIfMatching();
  return true;
}

bool qvlSectionEditor::Save() {
  // A second call repeats the earlier result without writing anything.
  if (m_closed) return pWasSave;
  if (!m_sources.allowEdit) {
    Cancel();
    return false;
  }
  // On a refusal the editor stays open and the record stays out of the set, so that the fields can
  // be corrected and saved again.
  if (!DoSave()) return false;
  // Added only after DoSave, so that the record enters the set with its new course and section
  // number. This also brings a new record into the set for the first time.
  if (pSectionType != kNone) m_sources.set->AddSection(pSectionData);
  m_tookOutOfSet = false;
  pWasSave = true;
  m_closed = true;
  return true;
}

void qvlSectionEditor::Cancel() {
  if (m_closed) return;
  // The fields were never written to the record, so it returns under its old key. A new record was
  // never in the set and is simply not added.
  if (pSectionType == kExisting && m_tookOutOfSet && m_sources.set) m_sources.set->AddSection(pSectionData);
  m_tookOutOfSet = false;
  pWasSave = false;
  m_closed = true;
}
