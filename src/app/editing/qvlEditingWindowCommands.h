#pragma once
// The document window's editing commands: File > "File Settings...", the
// section editor ("Add New Section...", "Add New Dependent Only
// Section...", "Edit Selected Section...", "Make Selected Section Dependent
// Only"), Find (sections and students), "Show Courses...", the section and
// student lists, and what a double-click on the canvas opens. The windows
// only show and collect; the changes are the editing library's.

#include "qvlWindowCommands.h"

#include <QString>

class QWidget;
class qvlContainerObject;
class qvlSectionObject;
class qvlStudentObject;
namespace zelk_PS {
class SectionData;
}

class qvlEditingWindowCommands : public qvlWindowCommands {
 public:
  using qvlWindowCommands::qvlWindowCommands;
  std::vector<qvlWindowCommand> Commands() override;

  void DoFileSettings();
  void DoMakeSelectedSectionDependentOnly();
  void DoAddNewSection();
  void DoAddNewDependentOnlySection();
  void DoEditSelectedSection();
  void EditSectionBox(const std::shared_ptr<qvlSectionObject>& section);
  // Runs the section editor on a section list's record (the list records
  // the undo step); true when it saved.
  bool EditListedSection(QWidget* parent, const std::shared_ptr<zelk_PS::SectionData>& record);
  // Replaces how a listed section is opened (EditListedSection unless set;
  // tests).
  void SetEditListedSection(std::function<bool(QWidget*, const std::shared_ptr<zelk_PS::SectionData>&)> hook) {
    m_editListedSection = std::move(hook);
  }
  void DoFindSection();
  void DoFindStudent();
  void DoShowCourses();
  void DoShowSectionList(int type);  // qvlSectionLists::eListType
  void DoShowStudentList(int type);  // qvlStudentLists::eListType
  void DoEditStudent(const std::shared_ptr<qvlStudentObject>& student, const std::shared_ptr<qvlContainerObject>& box);
  // A double-click on the one selected object: a student's details, a
  // section's editor, a group's name.
  void EditSelectedObject();

 private:
  void AfterListCommand(bool changed);

  std::function<bool(QWidget*, const std::shared_ptr<zelk_PS::SectionData>&)> m_editListedSection;
};
