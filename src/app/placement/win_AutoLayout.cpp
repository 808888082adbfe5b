/*
 * Collects the choices for an automatic layout from groups of radio buttons and two text fields,
 * and packs them into a qvlAutoLayoutOptions. The getters read the controls afresh on each call,
 * so Options reflects the dialog as it stands at that moment. Proceed passes through
 * b_Proceed_Action, which validates those options and closes the dialog only if there is no
 * objection. Ask uses the same action for a responder's answer, so a responder is held to the same
 * check as a person.
 */
#include "win_AutoLayout.h"

#include "TextUtil.h"
#include "UserServices.h"
#include "qvlAutoLayout.h"
#include "zelk_OK_Cancel_Container.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <initializer_list>

namespace {

// A responder that keeps pressing Proceed on fields it never corrects would
// never end; after this many refusals the dialog counts as cancelled.
constexpr int kResponderAttempts = 10;

// The box becomes the button's parent, and Qt makes radio buttons with the same parent exclude
// each other. That is what keeps the choice for sections independent of the choice for groups. The
// box must already have a layout, as one made by Box does.
QRadioButton* Radio(QGroupBox* box, const char* name, const QString& text) {
  auto* radio = new QRadioButton(text, box);
  radio->setObjectName(QString::fromLatin1(name));
  box->layout()->addWidget(radio);
  return radio;
}

// The layout installs itself on the box when constructed with it as parent, so the pointer need
// not be kept. Radio later finds it through box->layout().
QGroupBox* Box(const QString& title, QWidget* parent) {
  auto* box = new QGroupBox(title, parent);
  new QVBoxLayout(box);
  return box;
}

}  // namespace

win_AutoLayout::win_AutoLayout(qint64 sectionWidthChars, qint64 sectionHeightStudents, QWidget* parent)
    : zelk_DialogWindow(parent) {
  setWindowTitle(QStringLiteral("Auto Layout"));
  auto* column = new QVBoxLayout(this);

  auto* objects = Box(QStringLiteral("Objects to reposition"), this);
  rb_AllObjectsCurrentGrade =
      Radio(objects, "rb_AllObjectsCurrentGrade", QStringLiteral("All objects for currently showing grade(s) "));
  rb_AllObjectsAllGrades = Radio(objects, "rb_AllObjectsAllGrades", QStringLiteral("All objects for all grades"));
  // One button in each set is checked from the start. A click can only move the check to another
  // button of the set, so a set is not left without a choice by clicking.
  rb_AllObjectsCurrentGrade->setChecked(true);

  auto* sections = Box(QStringLiteral("Collapse / Expand Sections"), this);
  rb_ExpandAllSections = Radio(sections, "rb_ExpandAllSections", QStringLiteral("Expand all Sections"));
  rb_CollapseAllSections = Radio(sections, "rb_CollapseAllSections", QStringLiteral("Collapse All Sections"));
  rb_DoNotChangeSections = Radio(sections, "rb_DoNotChangeSections", QStringLiteral("Do Not Change Sections"));
  rb_DoNotChangeSections->setChecked(true);

  auto* groups = Box(QStringLiteral("Collapse / Expand Groups"), this);
  rb_ExpandAllGroups = Radio(groups, "rb_ExpandAllGroups", QStringLiteral("Expand all Groups"));
  rb_CollapseAllGroups = Radio(groups, "rb_CollapseAllGroups", QStringLiteral("Collapse All Groups"));
  rb_DoNotChangeGroups = Radio(groups, "rb_DoNotChangeGroups", QStringLiteral("Do Not Change Groups"));
  rb_DoNotChangeGroups->setChecked(true);

  // Not made with Box, because a widget can hold only one layout and this one needs a form layout
  // for its labelled rows.
  auto* space = new QGroupBox(QStringLiteral("Approximate space for each section"), this);
  auto* form = new QFormLayout(space);
  tf_NumCharsWidth = new QLineEdit(Text::FromInt(sectionWidthChars), space);
  tf_NumCharsWidth->setObjectName(QStringLiteral("tf_NumCharsWidth"));
  tf_NumStudentsHeight = new QLineEdit(Text::FromInt(sectionHeightStudents), space);
  tf_NumStudentsHeight->setObjectName(QStringLiteral("tf_NumStudentsHeight"));
  form->addRow(QStringLiteral("Width (characters of text):"), tf_NumCharsWidth);
  form->addRow(QStringLiteral("Height (number of students):"), tf_NumStudentsHeight);

  auto* sort = Box(QStringLiteral("Sort Sections By"), this);
  rb_SortSectionsRoom = Radio(sort, "rb_SortSectionsRoom", QStringLiteral("Room"));
  rb_SortSectionsTeacher = Radio(sort, "rb_SortSectionsTeacher", QStringLiteral("Teacher"));
  rb_SortSectionsHouse = Radio(sort, "rb_SortSectionsHouse", QStringLiteral("House"));
  rb_SortSectionsTeam = Radio(sort, "rb_SortSectionsTeam", QStringLiteral("Team"));
  rb_SortCourseSection = Radio(sort, "rb_SortCourseSection", QStringLiteral("Course/Section"));
  rb_SortCourseSection->setChecked(true);

  auto* buttons = new zelk_OK_Cancel_Container(this);
  buttons->SetOKButtonCaption(QStringLiteral("Proceed"));
  buttons->SetCancelButtonCaption(QStringLiteral("Cancel"));
  // Connected to b_Proceed_Action and not straight to the OK handler, so that the sizes are
  // validated before the dialog closes. Cancel needs no check and goes directly to the base class.
  connect(buttons, &zelk_OK_Cancel_Container::OK_Button_Clicked, this, &win_AutoLayout::b_Proceed_Action);
  connect(buttons, &zelk_OK_Cancel_Container::Cancel_Button_Clicked, this,
          &zelk_DialogWindow::Process_Cancel_Button_Clicked);

  // This order is the order on screen, which differs from the order of creation only in nothing
  // being added to the column before here. The element type is spelled out because the pointers
  // have different classes.
  for (QWidget* w : std::initializer_list<QWidget*>{objects, sections, groups, space, sort, buttons})
    column->addWidget(w);
}

bool win_AutoLayout::WantsToLayoutAllGrades() const { return rb_AllObjectsAllGrades->isChecked(); }

// Leaving the sections alone is the fallback, so it also covers the case of no button being
// checked.
int win_AutoLayout::GetSectionOptions() const {
  if (rb_CollapseAllSections->isChecked()) return qvlAutoLayoutOptions::kCollapseAll;
  if (rb_ExpandAllSections->isChecked()) return qvlAutoLayoutOptions::kExpandAll;
  return qvlAutoLayoutOptions::kDoNotChange;
}

int win_AutoLayout::GetGroupOptions() const {
  if (rb_CollapseAllGroups->isChecked()) return qvlAutoLayoutOptions::kCollapseAll;
  if (rb_ExpandAllGroups->isChecked()) return qvlAutoLayoutOptions::kExpandAll;
  return qvlAutoLayoutOptions::kDoNotChange;
}

// The codes are 0 for course/section, 1 for room, 2 for teacher, 3 for house and 4 for team. At
// most one button of the set is checked, so the order of the tests does not affect the result.
// Course/section has no test of its own and is what remains.
int win_AutoLayout::GetSectionSortType() const {
  if (rb_SortSectionsHouse->isChecked()) return 3;
  if (rb_SortSectionsRoom->isChecked()) return 1;
  if (rb_SortSectionsTeacher->isChecked()) return 2;
  if (rb_SortSectionsTeam->isChecked()) return 4;
  return 0;
}

// Parses the text at the time of the call and keeps no copy, so a corrected field is seen by the
// next Options call.
qint64 win_AutoLayout::GetSectionWidthChars() const { return Text::ToInt64(tf_NumCharsWidth->text()); }
qint64 win_AutoLayout::GetSectionHeightStudents() const { return Text::ToInt64(tf_NumStudentsHeight->text()); }

// In a dialog nobody has touched, allPages is false, both collapse options are kDoNotChange and
// sortType is 0, while the two sizes come from the numbers given to the constructor.
qvlAutoLayoutOptions win_AutoLayout::Options() const {
  qvlAutoLayoutOptions o;
  o.allPages = WantsToLayoutAllGrades();
  o.sectionOption = GetSectionOptions();
  o.groupOption = GetGroupOptions();
  o.sortType = GetSectionSortType();
  o.sectionWidthChars = GetSectionWidthChars();
  o.sectionHeightStudents = GetSectionHeightStudents();
  return o;
}

void win_AutoLayout::b_Proceed_Action() {
  // Validate answers with the text of its objection, or an empty string when there is none.
  // Returning before the OK handler keeps the dialog open and not accepted.
  if (const QString refusal = Options().Validate(); !refusal.isEmpty()) {
    ShowMessage(refusal);
    return;
  }
  Process_OK_Button_Clicked();
}

std::optional<qvlAutoLayoutOptions> win_AutoLayout::Ask(qint64 sectionWidthChars, qint64 sectionHeightStudents,
                                                        QWidget* parent) {
  win_AutoLayout dialog(sectionWidthChars, sectionHeightStudents, parent);
  // The limit matters only because b_Proceed_Action can refuse: a refused answer leads to the
  // responder being asked again.
  dialog.RunModalOrAnswer(
      zelk_DialogResponder<win_AutoLayout>::AnswerFor(dialog), [&] { dialog.b_Proceed_Action(); }, kResponderAttempts);
  if (!dialog.WasOK()) return std::nullopt;
  return dialog.Options();
}
