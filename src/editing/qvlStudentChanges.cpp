/*
 * Carries a student's house and team through one visit: the constructor records the student, and
 * its box if it has one, before any change, and chosen names then go to the student at once
 * through Apply. The two pickers hold what is selected, while m_houseBefore and m_teamBefore hold
 * the names to compare with and go back to. Finish has to be called to end the visit, as only
 * there does the prepared action reach the undo center. RenameGroup goes through similar steps in
 * a single call.
 */
#include "qvlStudentChanges.h"

#include "TextUtil.h"
#include "UserServices.h"
#include "qvlCanvas.h"
#include "qvlContainerObject.h"
#include "qvlGroupObject.h"
#include "qvlSectionRules.h"
#include "qvlStudentObject.h"
#include "zelk_IG_CanvasUndoActions.h"
#include "zelk_IG_ObjectUndoObject.h"
#include "zelk_PS.h"

// ---------------------------------------------------------------- one pop-up

qvlNamePicker::qvlNamePicker(QStringList names, QString original) : m_original(std::move(original)) {
  m_rows.reserve(names.size() + 1);
  // Row 0 is the empty row, so the name at index i of the list stands at row i + 1.
  m_rows << QString();
  m_rows << names;
  Reset();
}

void qvlNamePicker::Reset() {
  // Cleared first, because a failed Select leaves the selection as it was.
  m_selected = -1;
  m_warning.clear();
  // With the names Red and Blue, an original of "blue" selects row 2; "Green" selects nothing and
  // becomes the warning, and Text goes on returning it, so Differs is false.
  if (!Select(m_original)) m_warning = m_original;
}

bool qvlNamePicker::Select(const QString& name) {
  const QString t = Text::Trim(name);
  for (int i = 0; i < m_rows.size(); ++i)
    if (Text::Equals(Text::Trim(m_rows[i]), t)) {
      SelectRow(i);
      return true;
    }
  return false;
}

void qvlNamePicker::SelectRow(int row) {
  // A row out of range changes nothing, not even the warning.
  if (row < 0 || row >= m_rows.size()) return;
  m_selected = row;
  m_warning.clear();
}

QString qvlNamePicker::Text() const { return m_selected >= 0 ? m_rows[m_selected] : m_original; }

bool qvlNamePicker::Differs() const { return !Text::Equals(Text::Trim(Text()), Text::Trim(m_original)); }

// ---------------------------------------------------------------- the visit

qvlStudentDetails::qvlStudentDetails(qvlCanvas& canvas, std::shared_ptr<qvlStudentObject> student,
                                     std::shared_ptr<qvlContainerObject> box, const zelk_PS::HouseDataList* houses,
                                     const zelk_PS::TeamDataList* teams)
    : m_canvas(canvas),
      m_student(std::move(student)),
      m_box(std::move(box)),
      m_house(qvlSectionRules::HouseNames(houses), m_student ? m_student->GetSchedulingHouseName() : QString()),
      m_team(qvlSectionRules::TeamNames(teams), m_student ? m_student->GetSchedulingTeamName() : QString()) {
  // Without a student m_action stays null. Apply, WasChanged and Finish test m_student before they
  // do any work, so the action is not used then.
  if (!m_student) return;
  m_houseBefore = m_student->GetSchedulingHouseName();
  m_teamBefore = m_student->GetSchedulingTeamName();
  // The state before anything changes. A listed student has no place of its
  // own; its box is recorded after it, so that undo and redo put the row
  // back in sorted order once the student has its names again.
  m_action = std::make_shared<zelk_IG_LegacyUndoAction>(QStringLiteral("Edit Student"), 0, 0);
  std::optional<zelk_IG_ObjectHierarchyInfo> place;
  if (!m_box) place = canvas.GetObjectHierarchyInfo(m_student.get());
  m_action->AddAffectedObject(
      std::make_shared<zelk_IG_ObjectUndoObject>(zelk_UndoObjectCore::kChange, m_student, place));
  if (m_box) {
    const auto boxPlace = canvas.GetObjectHierarchyInfo(m_box.get());
    // A box without a place is still recorded; the beep is the only sign of it here.
    if (!boxPlace) Beep();
    m_action->AddAffectedObject(
        std::make_shared<zelk_IG_ObjectUndoObject>(zelk_UndoObjectCore::kChange, m_box, boxPlace));
  }
}

qvlStudentDetails::~qvlStudentDetails() = default;

void qvlStudentDetails::Apply() {
  if (!m_student) return;
  // Only a pop-up the user set changes the student: one left on a stored
  // name the list lacks keeps that name.
  if (m_house.Selected() >= 0 && !Text::Equals(m_house.Text(), m_student->GetSchedulingHouseName()))
    m_student->SetSchedulingHouseName(m_house.Text());
  if (m_team.Selected() >= 0 && !Text::Equals(m_team.Text(), m_student->GetSchedulingTeamName()))
    m_student->SetSchedulingTeamName(m_team.Text());
}

void qvlStudentDetails::ChooseHouseRow(int row) {
  m_house.SelectRow(row);
  Apply();
}

void qvlStudentDetails::ChooseTeamRow(int row) {
  m_team.SelectRow(row);
  Apply();
}

bool qvlStudentDetails::ChooseHouse(const QString& name) {
  if (!m_house.Select(name)) return false;
  Apply();
  return true;
}

bool qvlStudentDetails::ChooseTeam(const QString& name) {
  if (!m_team.Select(name)) return false;
  Apply();
  return true;
}

bool qvlStudentDetails::Revert() {
  if (!m_house.Differs() && !m_team.Differs()) return false;
  m_house.Reset();
  m_team.Reset();
  if (m_student) {
    // The names are put back as they were stored; taking them from the picker could give the
    // list's spelling, "Blue" for a stored "blue".
    m_student->SetSchedulingHouseName(m_houseBefore);
    m_student->SetSchedulingTeamName(m_teamBefore);
  }
  return true;
}

bool qvlStudentDetails::WasChanged() const {
  // Compares the student's present names with the first ones, so going from Red to Blue and back
  // to Red counts as no change.
  return m_student && (!Text::Equals(m_student->GetSchedulingHouseName(), m_houseBefore) ||
                       !Text::Equals(m_student->GetSchedulingTeamName(), m_teamBefore));
}

bool qvlStudentDetails::Finish() {
  // A visit without a change is finished too, and a second call returns false, so the action is
  // added at most once.
  if (m_finished || !m_student || !WasChanged()) {
    m_finished = true;
    return false;
  }
  m_finished = true;
  if (m_box) {
    m_box->ContainedObjectChanged(m_student.get());
    m_box->UpdateDimensions();
  } else {
    m_student->UpdateDimensions();
  }
  m_canvas.AddActionToUndoCenter(m_action);
  m_canvas.RefreshAndUpdate();
  m_canvas.SetDirty(true);
  return true;
}

std::vector<qvlStudentDetails::FieldRow> qvlStudentDetails::FieldRows(const qvlStudentObject& student,
                                                                      const QStringList& fields,
                                                                      const TextDictionary* aliases) {
  std::vector<FieldRow> rows;
  rows.reserve(size_t(fields.size()) + 2);
  for (const QString& name : fields) {
    const QString alias = aliases ? aliases->Value(name) : QString();
    const QString label = alias.isEmpty() ? name : alias;
    rows.push_back({label, student.GetOtherField(name)});
    // The label is tested, not the field name: a field whose alias is "ID" gets the two extra
    // rows, and a field named ID with another alias does not.
    if (label == QLatin1String("ID")) {
      rows.push_back({QStringLiteral("ENROLL_STATUS"), student.GetOtherField(QStringLiteral("ENROLL_STATUS"))});
      rows.push_back({QStringLiteral("GRADE_LEVEL"), student.GetOtherField(QStringLiteral("GRADE_LEVEL"))});
    }
  }
  return rows;
}

// ---------------------------------------------------------------- small edits

namespace qvlEditing {

bool RenameGroup(qvlCanvas& canvas, const std::shared_ptr<qvlGroupObject>& group, const QString& typed) {
  if (!group) return false;
  const QString name = qvlSectionRules::CleanField(typed);
  // Compared after cleaning and with letter case counted, so "Math" to "MATH" is a rename, while
  // "Math" with a trailing blank is not.
  if (name == group->GetGroupName()) return false;
  auto action = std::make_shared<zelk_IG_LegacyUndoAction>(QStringLiteral("Edit Group Name"), 0, 1);
  const auto place = canvas.GetObjectHierarchyInfo(group.get());
  if (!place) Beep();
  // Made before SetGroupName, while the group still has its old name.
  action->AddAffectedObject(std::make_shared<zelk_IG_ObjectUndoObject>(zelk_UndoObjectCore::kChange, group, place));
  group->SetGroupName(name);
  group->UpdateDimensions();
  canvas.AddActionToUndoCenter(action);
  canvas.RefreshAndUpdate();
  canvas.SetDirty(true);
  return true;
}

}  // namespace qvlEditing
