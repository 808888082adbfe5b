#pragma once
// What the student details window changes and shows, without the window: the
// student's scheduling house and team picked from the document's lists (with
// a warning for a stored name the list does not hold), taking them back, the
// rows of the student's fields, and the one undo step "Edit Student" that
// the whole visit records when something changed. Also the group rename,
// the other small edit made outside the canvas.

#include "Dictionary.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace zelk_PS {
class HouseDataList;
class TeamDataList;
}  // namespace zelk_PS
class qvlCanvas;
class qvlContainerObject;
class qvlGroupObject;
class qvlStudentObject;
class zelk_IG_LegacyUndoAction;

// One pop-up of the window: its rows (an empty row first, then the names in
// list order), the selected row, and the stored value it started from.
class qvlNamePicker {
 public:
  qvlNamePicker(QStringList names, QString original);

  const QStringList& Rows() const { return m_rows; }
  // -1 when no row is selected (a stored name the list does not hold).
  int Selected() const { return m_selected; }
  // The selected row's text; the original while nothing is selected.
  QString Text() const;
  const QString& Original() const { return m_original; }
  // The stored name the list does not hold, shown beside the pop-up until a
  // row is chosen; empty otherwise.
  const QString& Warning() const { return m_warning; }
  bool Differs() const;
  // Selects the row of name (letter case aside); false when none has it.
  bool Select(const QString& name);
  void SelectRow(int row);
  // Back to the state it started in.
  void Reset();

 private:
  QStringList m_rows;
  QString m_original;
  QString m_warning;
  int m_selected = -1;
};

class qvlStudentDetails {
 public:
  struct FieldRow {
    QString label;
    QString value;
  };

  // box: the section or group the student is listed in, or null for a loose
  // student. The undo step is prepared here, before anything changes.
  qvlStudentDetails(qvlCanvas& canvas, std::shared_ptr<qvlStudentObject> student,
                    std::shared_ptr<qvlContainerObject> box, const zelk_PS::HouseDataList* houses,
                    const zelk_PS::TeamDataList* teams);
  ~qvlStudentDetails();

  const std::shared_ptr<qvlStudentObject>& Student() const { return m_student; }
  const qvlNamePicker& House() const { return m_house; }
  const qvlNamePicker& Team() const { return m_team; }
  // The student takes the chosen name at once.
  void ChooseHouseRow(int row);
  void ChooseTeamRow(int row);
  // By name, as the command line names them; false (and nothing changes)
  // when the list holds no such name. An empty name is the empty row.
  bool ChooseHouse(const QString& name);
  bool ChooseTeam(const QString& name);
  // Both back to the originals; false when both already show them.
  bool Revert();
  bool RevertEnabledForHouse() const { return m_house.Differs(); }
  bool RevertEnabledForTeam() const { return m_team.Differs(); }
  // Whether the student's house or team now differs from when the visit
  // began.
  bool WasChanged() const;

  // The visit is over (Done, Escape or the close box alike: every change was
  // made as it was chosen). When something changed: one undo step "Edit
  // Student", the box re-sorts the student's row and is re-measured, and the
  // document is marked changed. True when it recorded.
  bool Finish();

  // The rows of the fields list: each field's label (its alias when it has
  // one) and the student's value; "ENROLL_STATUS" and "GRADE_LEVEL" follow
  // the row labelled "ID".
  static std::vector<FieldRow> FieldRows(const qvlStudentObject& student, const QStringList& fields,
                                         const TextDictionary* aliases);

 private:
  void Apply();

  qvlCanvas& m_canvas;
  std::shared_ptr<qvlStudentObject> m_student;
  std::shared_ptr<qvlContainerObject> m_box;
  qvlNamePicker m_house;
  qvlNamePicker m_team;
  QString m_houseBefore;
  QString m_teamBefore;
  std::shared_ptr<zelk_IG_LegacyUndoAction> m_action;
  bool m_finished = false;
};

namespace qvlEditing {

// Renames a group as one undo step "Edit Group Name"; the name is stored as
// qvlSectionRules::CleanField makes it. False (nothing recorded) when the stored name is unchanged.
bool RenameGroup(qvlCanvas& canvas, const std::shared_ptr<qvlGroupObject>& group, const QString& typed);

}  // namespace qvlEditing
