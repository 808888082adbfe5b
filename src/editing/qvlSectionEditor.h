#pragma once
// The section editor without its window: one section record created, edited
// or only viewed against the other sections of the school. It holds what
// the window shows (the pop-up rows and choices, the field texts, the
// warnings beside the pop-ups), checks it live without touching any field,
// and on Save writes the fields into the record and puts the record back
// into the caller's set. win_EditSection mirrors it; quorvel-cli and the
// tests drive it directly.

#include "qvlSectionRules.h"
#include "zelk_PS_Fwd.h"

#include <QString>

#include <memory>
#include <vector>

class qvlSectionEditor {
 public:
  enum eSectionType { kNone = 0, kExisting = 1, kNew = 2 };

  // What the caller hands over: the set of all sections (the working record
  // is taken out of it while the editor is open), the school's lists, and
  // the deleted sections (null stands for "missing" and blocks saving).
  struct Sources {
    std::shared_ptr<zelk_PS::SectionDataSet> set;
    zelk_PS::TermsDictionary terms;
    zelk_PS::TeacherDataArray teachers;
    std::shared_ptr<zelk_PS::HouseDataList> houses;
    std::shared_ptr<zelk_PS::TeamDataList> teams;
    zelk_PS::CourseDataArray courses;
    std::shared_ptr<const qvlSectionRules::DeletedRecords> deletedSections;
    bool allowTopLevelSectionsToBecomeDependent = false;
    bool allowEdit = true;
  };

  // One row of a pop-up: its text, and the tag (course name, teacher id).
  struct Row {
    QString text;
    QString tag;
  };

  // A pop-up's rows and its selected row (-1 for none).
  struct Popup {
    std::vector<Row> rows;
    int selected = -1;
    QString Text() const {
      return selected >= 0 && selected < int(rows.size()) ? rows[size_t(selected)].text : QString();
    }
    QString Tag() const {
      return selected >= 0 && selected < int(rows.size()) ? rows[size_t(selected)].tag : QString();
    }
    // The first row whose text equals text (letter case aside); -1 for a
    // blank text or no match.
    int Find(const QString& text) const;
  };

  // What the dependent-sections tree shows: either the rows, or why the
  // dependents cannot be checked.
  struct TreeStatus {
    bool cannotValidate = false;
    QString reason;
    std::vector<qvlSectionRules::DependentRow> rows;
  };

  // Fills the editor from record; type kExisting takes the record out of
  // the set until Save or Cancel. Nothing is filled without a record or set.
  void Populate(eSectionType type, std::shared_ptr<zelk_PS::SectionData> record, Sources sources);

  eSectionType SectionType() const { return pSectionType; }
  const std::shared_ptr<zelk_PS::SectionData>& SectionData() const { return pSectionData; }
  const Sources& GetSources() const { return m_sources; }
  bool AllowEdit() const { return m_sources.allowEdit; }
  void SetAllowEdit(bool allow) { m_sources.allowEdit = allow; }

  // The window's title: "Edit Section" or "Edit Dependent Only Section",
  // with "View" for "Edit" when the editor only shows the section.
  QString Title() const;
  void SetTitle(const QString& title) { m_title = title; }
  bool IsDependentOnly() const;
  // Some section lists this dependent-only one: its numbers cannot change.
  bool SomethingDependsOnMe() const { return m_somethingDependsOnMe; }

  // ---- the pop-ups and fields, as the window shows them
  Popup course, term, teacher, house, team;
  QString courseName;  // the label beside the course number
  QString teacherID;   // the label beside the teacher
  QString sectionNumber, room, maxEnrollment, expression, gradeScaleID, dependentSections;
  // A stored value the pop-up's list does not hold; empty when it does.
  QString badCourseNumber, badTermID, badTeacher, badHouse, badTeam;

  // ---- changes, as the window's change handlers make them. A refused
  // change (the course or section number of a dependent-only section that
  // another one lists) shows its message and leaves the value as it was.
  bool SelectCourse(int row);
  bool SetSectionNumber(const QString& text);
  void SelectTerm(int row);
  void SelectTeacher(int row);
  void SelectHouse(int row);
  void SelectTeam(int row);
  // Select by text (the CLI's choices); false when no row has that text.
  bool SelectCourseByText(const QString& text);
  bool SelectTermByText(const QString& text);
  bool SelectTeacherByID(const QString& id);
  bool SelectHouseByText(const QString& text);
  bool SelectTeamByText(const QString& text);

  // The course pop-up's text, or the stored course number it lacks.
  QString GetCourseNumber() const;
  QString GetSectionNumber() const;
  QString BuildSectionDataKey() const;

  // The first problem's message; empty when the section may be saved.
  // Nothing is changed, the expression field included.
  QString Validate() const;
  bool ValidateExpression() const;
  bool ValidateDependentSections() const;
  bool HasMatchingDeletedSection(const QString& courseNumber, const QString& sectionNumber) const;
  TreeStatus DependentSectionsTree() const;
  // The keys of the sections that list this one, joined by ", ".
  QString SectionsDependingOnThisOne() const;

  // Validates (showing the message and answering false when refused) and
  // writes the fields into the record, then puts a record being edited back
  // into the set under its new key and adds a new one. In view-only mode it
  // cancels instead.
  bool Save();
  // Puts a record being edited back into the set, unchanged.
  void Cancel();
  bool WasSaved() const { return pWasSave; }
  // Save or Cancel has run.
  bool IsClosed() const { return m_closed; }

 private:
  bool DoSave();
  void SetCourseNumberPopupAndOrWarningText(const QString& text);
  QString DependentRefusal(const QString& what) const;

  eSectionType pSectionType = kNone;
  std::shared_ptr<zelk_PS::SectionData> pSectionData;
  Sources m_sources;
  QString m_title = QStringLiteral("Edit Section");
  QString m_originalKey;  // the record's key when the editor opened
  bool m_somethingDependsOnMe = false;
  bool m_tookOutOfSet = false;
  bool pWasSave = false;
  bool m_closed = false;
};
