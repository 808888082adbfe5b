#pragma once
// The options of the automatic layout: which pages, what to do with the
// sections and groups, the approximate space of a section and the order of
// the sections. It only collects the choice; the layout itself is
// qvlAutoLayout's.

#include "zelk_DialogWindow.h"

#include <functional>
#include <optional>

class QLineEdit;
class QRadioButton;
struct qvlAutoLayoutOptions;

class win_AutoLayout : public zelk_DialogWindow {
  Q_OBJECT

 public:
  // Opens with the given section size in the two size fields.
  win_AutoLayout(qint64 sectionWidthChars, qint64 sectionHeightStudents, QWidget* parent = nullptr);

  bool WantsToLayoutAllGrades() const;
  int GetSectionOptions() const;
  int GetGroupOptions() const;
  int GetSectionSortType() const;
  qint64 GetSectionWidthChars() const;
  qint64 GetSectionHeightStudents() const;
  qvlAutoLayoutOptions Options() const;

  // Proceed: refuses a size that is too small with its message and stays
  // open; otherwise records OK and hides.
  void b_Proceed_Action();

  // Shows the dialog modally (or asks the responder); the options when
  // Proceed was accepted, nothing when cancelled.
  static std::optional<qvlAutoLayoutOptions> Ask(qint64 sectionWidthChars, qint64 sectionHeightStudents,
                                                 QWidget* parent = nullptr);
  // The responder sees the set-up dialog, may change its controls, and
  // answers true for Proceed, false for Cancel. A refused Proceed asks it
  // again, so it can correct the fields.
  using Responder = std::function<bool(win_AutoLayout&)>;
  static Responder SetResponder(Responder responder) {
    return zelk_DialogResponder<win_AutoLayout>::Set(std::move(responder));
  }

  QRadioButton* rb_AllObjectsCurrentGrade;
  QRadioButton* rb_AllObjectsAllGrades;
  QRadioButton* rb_ExpandAllSections;
  QRadioButton* rb_CollapseAllSections;
  QRadioButton* rb_DoNotChangeSections;
  QRadioButton* rb_ExpandAllGroups;
  QRadioButton* rb_CollapseAllGroups;
  QRadioButton* rb_DoNotChangeGroups;
  QLineEdit* tf_NumCharsWidth;
  QLineEdit* tf_NumStudentsHeight;
  QRadioButton* rb_SortSectionsRoom;
  QRadioButton* rb_SortSectionsTeacher;
  QRadioButton* rb_SortSectionsHouse;
  QRadioButton* rb_SortSectionsTeam;
  QRadioButton* rb_SortCourseSection;
};
