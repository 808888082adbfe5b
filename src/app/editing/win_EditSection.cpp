/*
 * Puts the state of a qvlSectionEditor on screen and feeds the user's changes back into it. Attach
 * points the window at an editor, ShowEditor copies its values into the controls, and the handlers
 * made in ConnectHandlers write changes to the editor and then refresh the problems and the
 * dependents tree. While pChangingInCode is set, those handlers ignore changes. Validating, saving
 * and cancelling are the editor's work; the window passes them on and closes. Run ties the steps
 * together and sees that the editor is closed before it reports whether it saved.
 */
#include "win_EditSection.h"

#include "DependentSectionListBox.h"
#include "UserServices.h"
#include "zelk_OK_Cancel_Container.h"
#include "zelk_PS_SectionData.h"
#include "zelk_PS_SectionDataSet.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QLabel* Caption(const char* text, QWidget* parent) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

// Returns the widget with its own type, so it can be created, named and stored in one expression.
// A plain QLabel pointer picks the overload below, because a non-template function wins an equal
// match.
template <class W>
W* Named(W* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// A named label shows its text as it is: a value from the school is never
// read as markup.
QLabel* Named(QLabel* label, const char* name) {
  label->setObjectName(QString::fromLatin1(name));
  label->setTextFormat(Qt::PlainText);
  return label;
}

QLabel* Warning(const char* name, QWidget* parent) {
  auto* label = Named(new QLabel(parent), name);
  label->setStyleSheet(QStringLiteral("color: #b00000;"));
  // This tip lasts until the first RefreshLabels, where ShowWarning replaces it.
  label->setToolTip(QStringLiteral("The section's stored value; choose one from the list"));
  label->hide();
  return label;
}

}  // namespace

win_EditSection::win_EditSection(QWidget* parent) : zelk_DialogWindow(parent) {
  setWindowTitle(QStringLiteral("Edit Section"));
  auto* column = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  grid->setColumnStretch(1, 1);
  column->addLayout(grid);
  int row = 0;
  // Puts the caption in column 0, the control in column 1 and up to two extras in column 2, then
  // moves to the next row. It captures the local row counter by reference, so it is for use inside
  // this constructor only.
  auto addRow = [&](const char* caption, QWidget* control, QWidget* extra = nullptr, QWidget* extra2 = nullptr) {
    grid->addWidget(Caption(caption, this), row, 0);
    grid->addWidget(control, row, 1);
    auto* side = new QHBoxLayout;
    if (extra) side->addWidget(extra);
    if (extra2) side->addWidget(extra2);
    side->addStretch(1);
    grid->addLayout(side, row, 2);
    ++row;
  };

  pop_CourseNumber = Named(new QComboBox(this), "pop_CourseNumber");
  l_BadCourseNumber = Warning("l_BadCourseNumber", this);
  addRow("Course Number:", pop_CourseNumber, l_BadCourseNumber);
  l_CourseName = Named(new QLabel(this), "l_CourseName");
  addRow("Course Name:", l_CourseName);
  tf_SectionNumber = Named(new QLineEdit(this), "tf_SectionNumber");
  addRow("Section Number:", tf_SectionNumber);
  tf_Room = Named(new QLineEdit(this), "tf_Room");
  addRow("Room:", tf_Room);
  l_GradeLevel = Named(new QLabel(this), "l_GradeLevel");
  addRow("Grade Level:", l_GradeLevel);
  tf_MaxEnrollment = Named(new QLineEdit(this), "tf_MaxEnrollment");
  addRow("Max Enrollment:", tf_MaxEnrollment);
  tf_Expression = Named(new QLineEdit(this), "tf_Expression");
  tf_Expression->setPlaceholderText(QStringLiteral("e.g. 1-3(A-C) 5(B,D)"));
  addRow("Expression:", tf_Expression);
  pop_Teacher = Named(new QComboBox(this), "pop_Teacher");
  l_TeacherID = Named(new QLabel(this), "l_TeacherID");
  l_TeacherID->setToolTip(QStringLiteral("Teacher ID"));
  l_TeacherID->setStyleSheet(QStringLiteral("color: gray;"));
  l_BadTeacher = Warning("l_BadTeacher", this);
  addRow("Teacher:", pop_Teacher, l_TeacherID, l_BadTeacher);
  pop_TermID = Named(new QComboBox(this), "pop_TermID");
  l_BadTermID = Warning("l_BadTermID", this);
  addRow("TermID:", pop_TermID, l_BadTermID);
  l_SchoolID = Named(new QLabel(this), "l_SchoolID");
  addRow("SchoolID:", l_SchoolID);
  pop_Team = Named(new QComboBox(this), "pop_Team");
  l_BadTeam = Warning("l_BadTeam", this);
  addRow("Team:", pop_Team, l_BadTeam);
  pop_House = Named(new QComboBox(this), "pop_House");
  l_BadHouse = Warning("l_BadHouse", this);
  addRow("House:", pop_House, l_BadHouse);
  tf_GradeScaleID = Named(new QLineEdit(this), "tf_GradeScaleID");
  addRow("GradeScaleID:", tf_GradeScaleID);

  // The dependents: the keys as typed, and beside them the tree they make.
  grid->addWidget(Caption("Dependent Sections:", this), row, 0, Qt::AlignTop | Qt::AlignRight);
  auto* dependents = new QHBoxLayout;
  ta_DependentSections = Named(new QPlainTextEdit(this), "ta_DependentSections");
  ta_DependentSections->setPlaceholderText(QStringLiteral("Section keys separated by commas, e.g. LAB.1,LAB.2"));
  // Tab moves on to the next control instead of putting a tab character among the keys.
  ta_DependentSections->setTabChangesFocus(true);
  ta_DependentSections->setFixedHeight(90);
  lb_DependentSections = Named(new DependentSectionListBox(this), "lb_DependentSections");
  lb_DependentSections->setFixedHeight(90);
  dependents->addWidget(ta_DependentSections, 1);
  dependents->addWidget(lb_DependentSections, 1);
  // The thirteen addRow calls used rows 0 to 12, so this pair lands in row 13, across columns 1
  // and 2. Rows placed by hand must advance the counter themselves.
  grid->addLayout(dependents, row, 1, 1, 2);
  ++row;
  auto* notes = new QVBoxLayout;
  l_DependentOnly = Named(new QLabel(QStringLiteral("(This is a dependent only section)"), this), "l_DependentOnly");
  l_NothingDependsOnMe =
      Named(new QLabel(QStringLiteral("(But nothing actually depend on this section)"), this), "l_NothingDependsOnMe");
  b_ShowSectionsDependingOn =
      Named(new QPushButton(QStringLiteral("Show Sections Depending on This One"), this), "b_ShowSectionsDependingOn");
  // Push buttons in a dialog are auto-default; without this, Enter could press this one instead of
  // the dialog's default button.
  b_ShowSectionsDependingOn->setAutoDefault(false);
  l_CantValidateDependentSections =
      Named(new QLabel(QStringLiteral("Cannot validate dependent sections."), this), "l_CantValidateDependentSections");
  l_CantValidateDependentSectionsReason = Named(new QLabel(this), "l_CantValidateDependentSectionsReason");
  l_CantValidateDependentSectionsReason->setWordWrap(true);
  // All five notes start hidden. ShowEditor decides about the first three, and UpdateStatus about
  // the two on validation.
  for (QWidget* w :
       std::initializer_list<QWidget*>{l_DependentOnly, l_NothingDependsOnMe, b_ShowSectionsDependingOn,
                                       l_CantValidateDependentSections, l_CantValidateDependentSectionsReason}) {
    notes->addWidget(w, 0, Qt::AlignLeft);
    w->hide();
  }
  grid->addLayout(notes, row, 1, 1, 2);
  ++row;
  l_LabelWhenInfoHidden = Named(Caption("Label When Info Hidden:", this), "l_LabelWhenInfoHidden");
  tf_LabelWhenInfoHidden = Named(new QLineEdit(this), "tf_LabelWhenInfoHidden");
  grid->addWidget(l_LabelWhenInfoHidden, row, 0);
  grid->addWidget(tf_LabelWhenInfoHidden, row, 1);
  // This row stays hidden unless Attach is given a label to edit.
  l_LabelWhenInfoHidden->hide();
  tf_LabelWhenInfoHidden->hide();
  ++row;

  l_Problems = Named(new QLabel(this), "l_Problems");
  l_Problems->setWordWrap(true);
  l_Problems->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));
  l_Problems->hide();
  column->addWidget(l_Problems);

  m_buttons = new zelk_OK_Cancel_Container(this);
  m_buttons->SetOKButtonCaption(QStringLiteral("Save"));
  m_buttons->SetCancelButtonCaption(QStringLiteral("Cancel"));
  b_Save = Named(m_buttons->b_OK, "b_Save");
  b_Cancel = Named(m_buttons->b_Cancel, "b_Cancel");
  column->addWidget(m_buttons);
  connect(m_buttons, &zelk_OK_Cancel_Container::OK_Button_Clicked, this, &win_EditSection::b_Save_Action);
  connect(m_buttons, &zelk_OK_Cancel_Container::Cancel_Button_Clicked, this, &win_EditSection::DoCancel);

  // With an interval of 0 the timeout waits for the event loop, so it runs after the show event
  // that started it. It then takes the focus from whichever control received it on opening.
  ClearFocusTimer = new QTimer(this);
  ClearFocusTimer->setSingleShot(true);
  ClearFocusTimer->setInterval(0);
  connect(ClearFocusTimer, &QTimer::timeout, this, [this] {
    if (QWidget* w = focusWidget()) w->clearFocus();
  });
  ConnectHandlers();
  setMinimumWidth(560);
}

win_EditSection::~win_EditSection() = default;

void win_EditSection::ConnectHandlers() {
  connect(pop_CourseNumber, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (pChangingInCode || !m_editor) return;
    // A refused course puts the pop-up back on the row the editor still holds: if that is row 2
    // and the user picked row 5, it returns to 2. SetPopupIndex keeps this reset from calling the
    // handler again.
    if (!m_editor->SelectCourse(index)) SetPopupIndex(pop_CourseNumber, m_editor->course.selected);
    RefreshLabels();
    UpdateStatus();
  });
  // The captured pointer tells the four pop-ups apart. The last branch is a plain else, so a
  // pop-up added to this list without its own branch would be handled as the team.
  for (QComboBox* popup : {pop_TermID, pop_Teacher, pop_House, pop_Team}) {
    connect(popup, &QComboBox::currentIndexChanged, this, [this, popup](int index) {
      if (pChangingInCode || !m_editor) return;
      if (popup == pop_TermID)
        m_editor->SelectTerm(index);
      else if (popup == pop_Teacher)
        m_editor->SelectTeacher(index);
      else if (popup == pop_House)
        m_editor->SelectHouse(index);
      else
        m_editor->SelectTeam(index);
      // The teacher ID and the warnings are read back from the editor, so they must be refreshed
      // after the choice is made.
      RefreshLabels();
      UpdateStatus();
    });
  }
  connect(tf_SectionNumber, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (pChangingInCode || !m_editor) return;
    // When the editor refuses the text, the field is set back to the number the editor holds. The
    // flag stops that setText from entering this handler a second time.
    if (!m_editor->SetSectionNumber(text)) {
      pChangingInCode = true;
      tf_SectionNumber->setText(m_editor->sectionNumber);
      pChangingInCode = false;
    }
    UpdateStatus();
  });
  // Unlike the section number, these four are stored exactly as typed, even when wrong;
  // UpdateStatus then shows what Validate says. Here too the last else takes any field not named
  // before it.
  for (QLineEdit* field : {tf_Room, tf_Expression, tf_MaxEnrollment, tf_GradeScaleID}) {
    connect(field, &QLineEdit::textChanged, this, [this, field](const QString& text) {
      if (pChangingInCode || !m_editor) return;
      if (field == tf_Room)
        m_editor->room = text;
      else if (field == tf_Expression)
        m_editor->expression = text;
      else if (field == tf_MaxEnrollment)
        m_editor->maxEnrollment = text;
      else
        m_editor->gradeScaleID = text;
      UpdateStatus();
    });
  }
  connect(ta_DependentSections, &QPlainTextEdit::textChanged, this, [this] {
    if (pChangingInCode || !m_editor) return;
    m_editor->dependentSections = ta_DependentSections->toPlainText();
    // Empties the old tree at once; UpdateStatus fills it again from the new text if that can be
    // validated.
    lb_DependentSections->clear();
    UpdateStatus();
  });
  connect(b_ShowSectionsDependingOn, &QPushButton::clicked, this, &win_EditSection::ShowSectionsDependingOnThisOne);
}

// For a window that owns its editor: m_own keeps it alive while m_editor points to it. Attach has
// to follow at once, since a second call destroys the earlier editor. The null label leaves the
// masked label row hidden.
void win_EditSection::Populate(qint64 type, std::shared_ptr<zelk_PS::SectionData> record,
                               qvlSectionEditor::Sources sources) {
  m_own = std::make_unique<qvlSectionEditor>();
  m_own->Populate(static_cast<qvlSectionEditor::eSectionType>(type), std::move(record), std::move(sources));
  Attach(*m_own, nullptr);
}

// Both pointers are borrowed, so the editor and the label must stay alive while the window uses
// them. The label is read here and written back only by a successful save.
void win_EditSection::Attach(qvlSectionEditor& editor, QString* maskedLabel) {
  m_editor = &editor;
  m_maskedLabel = maskedLabel;
  if (maskedLabel) tf_LabelWhenInfoHidden->setText(*maskedLabel);
  l_LabelWhenInfoHidden->setVisible(maskedLabel != nullptr);
  tf_LabelWhenInfoHidden->setVisible(maskedLabel != nullptr);
  ShowEditor();
}

// Clearing and adding rows can send index signals, so the caller must hold pChangingInCode, as
// ShowEditor does. The rows must keep the model's order, because the handlers pass the bare row
// index back to the editor. A selected value of -1 leaves no row chosen.
void win_EditSection::FillPopup(QComboBox* popup, const qvlSectionEditor::Popup& model) {
  popup->clear();
  for (const auto& row : model.rows) popup->addItem(row.text, row.tag);
  popup->setCurrentIndex(model.selected);
}

// Ends with the flag cleared whatever it was before, so don't call this inside a stretch that
// still needs the flag, such as the filling in ShowEditor.
void win_EditSection::SetPopupIndex(QComboBox* popup, int index) {
  pChangingInCode = true;
  popup->setCurrentIndex(index);
  pChangingInCode = false;
}

// A warning label shows the stored value that the pop-up's list lacks, so
// the value is never lost from sight; the tip says why it is there.
void win_EditSection::ShowWarning(QLabel* label, const QString& text) {
  label->setText(text);
  label->setToolTip(text.isEmpty() ? QString() : QStringLiteral("The stored value is not in the list."));
  label->setVisible(!text.isEmpty());
}

void win_EditSection::RefreshLabels() {
  // There is no null test here: the handlers check m_editor before calling, and ShowEditor runs
  // after Attach has set it.
  const qvlSectionEditor& e = *m_editor;
  l_CourseName->setText(e.courseName);
  ShowWarning(l_BadCourseNumber, e.badCourseNumber);
  ShowWarning(l_BadTermID, e.badTermID);
  ShowWarning(l_BadHouse, e.badHouse);
  ShowWarning(l_BadTeam, e.badTeam);
  ShowWarning(l_BadTeacher, e.badTeacher);
  l_TeacherID->setText(e.teacherID);
  // The ID and the warning take turns: while a stored teacher is missing from the list, the
  // warning stands in place of the ID.
  l_TeacherID->setVisible(e.badTeacher.isEmpty());
}

void win_EditSection::ShowEditor() {
  const qvlSectionEditor& e = *m_editor;
  // Without the flag, filling one control would run its handler and write to the editor while the
  // other controls still show old values. It is cleared before the labels and the status are
  // brought up to date once, at the end.
  pChangingInCode = true;
  setWindowTitle(e.Title());
  const bool dependentOnly = e.IsDependentOnly();
  l_DependentOnly->setVisible(dependentOnly);
  // A dependent only section shows either this note or the button below, depending on whether
  // something depends on it; an ordinary section shows neither.
  l_NothingDependsOnMe->setVisible(dependentOnly && !e.SomethingDependsOnMe());
  b_ShowSectionsDependingOn->setVisible(dependentOnly && e.SomethingDependsOnMe());
  FillPopup(pop_CourseNumber, e.course);
  FillPopup(pop_TermID, e.term);
  FillPopup(pop_Teacher, e.teacher);
  FillPopup(pop_House, e.house);
  FillPopup(pop_Team, e.team);
  // The record may be null; the school and grade labels are then blank.
  const auto& record = e.SectionData();
  l_SchoolID->setText(record ? record->SchoolID() : QString());
  l_GradeLevel->setText(record ? record->GradeLevel() : QString());
  tf_SectionNumber->setText(e.sectionNumber);
  tf_Room->setText(e.room);
  tf_MaxEnrollment->setText(e.maxEnrollment);
  tf_GradeScaleID->setText(e.gradeScaleID);
  tf_Expression->setText(e.expression);
  ta_DependentSections->setPlainText(e.dependentSections);
  pChangingInCode = false;
  RefreshLabels();
  SetEditable(e.AllowEdit());
  UpdateStatus();
}

void win_EditSection::SetEditable(bool editable) {
  // The editor is told as well, because b_Save_Action asks it, not the controls, whether there is
  // anything to save.
  if (m_editor) m_editor->SetAllowEdit(editable);
  setWindowTitle(m_editor ? m_editor->Title() : windowTitle());
  for (QWidget* w :
       std::initializer_list<QWidget*>{pop_CourseNumber, pop_TermID, pop_Teacher, pop_House, pop_Team, tf_SectionNumber,
                                       tf_Room, tf_GradeScaleID, tf_MaxEnrollment, tf_Expression, ta_DependentSections})
    w->setEnabled(editable);
  // A window that can't edit has one button, "Done", which b_Save_Action treats as a cancel.
  b_Cancel->setVisible(editable);
  b_Save->setText(editable ? QStringLiteral("Save") : QStringLiteral("Done"));
}

void win_EditSection::UpdateStatus() {
  if (!m_editor) return;
  const QString problems = m_editor->Validate();
  l_Problems->setText(problems);
  l_Problems->setVisible(!problems.isEmpty());
  const auto tree = m_editor->DependentSectionsTree();
  l_CantValidateDependentSections->setVisible(tree.cannotValidate);
  l_CantValidateDependentSectionsReason->setText(tree.reason);
  l_CantValidateDependentSectionsReason->setVisible(tree.cannotValidate);
  // The tree needs both a valid dependents text and a section set to look the keys up in; if
  // either is lacking, the box is emptied rather than left with an old tree.
  if (tree.cannotValidate || !m_editor->GetSources().set)
    lb_DependentSections->clear();
  else
    lb_DependentSections->SetInfo(m_editor->BuildSectionDataKey(), m_editor->dependentSections,
                                  m_editor->GetSources().set);
}

void win_EditSection::ShowSectionsDependingOnThisOne() {
  if (!m_editor) return;
  if (const QString list = m_editor->SectionsDependingOnThisOne(); !list.isEmpty()) ShowMessage(list);
}

void win_EditSection::b_Save_Action() {
  if (!m_editor) return;
  // "Done" on a read-only section closes through DoCancel, so WasSaved and pWasOK don't report a
  // save.
  if (!m_editor->AllowEdit()) {
    DoCancel();
    return;
  }
  // Takes the focus out of the field being edited before the last check.
  lb_DependentSections->setFocus();
  UpdateStatus();
  // A failed save keeps the window open, with the problems just refreshed, and leaves the caller's
  // masked label unchanged.
  if (!m_editor->Save()) return;
  if (m_maskedLabel) *m_maskedLabel = tf_LabelWhenInfoHidden->text();
  pWasOK = true;
  accept();
}

void win_EditSection::DoCancel() {
  if (m_editor) m_editor->Cancel();
  pWasOK = false;
  // The base version is named on purpose: a plain reject() would come back here through the
  // override below and never end.
  QDialog::reject();
}

// Escape and the close box are Cancel: an edited record is out of its set
// until then and must go back.
void win_EditSection::reject() { DoCancel(); }

// False as well when no editor has been attached yet.
bool win_EditSection::WasSaved() const { return m_editor && m_editor->WasSaved(); }

QString win_EditSection::MaskedLabel() const { return tf_LabelWhenInfoHidden->text(); }

void win_EditSection::showEvent(QShowEvent* event) {
  zelk_DialogWindow::showEvent(event);
  // Started on every show, after the base class has handled the event.
  ClearFocusTimer->start();
}

bool win_EditSection::Run(qvlSectionEditor& editor, QString* maskedLabel, QWidget* parent) {
  win_EditSection window(parent);
  window.Attach(editor, maskedLabel);
  window.RunModalOrAnswer(zelk_DialogResponder<win_EditSection>::AnswerFor(window), [&] { window.b_Save_Action(); });
  // If the run ended with the editor neither saved nor cancelled, for example after a responder
  // that did neither, it is cancelled here so that the record goes back to its set.
  if (!editor.IsClosed()) editor.Cancel();
  return editor.WasSaved();
}

bool EditImportSection(QWidget* parent, const std::shared_ptr<zelk_PS::SectionData>& section,
                       qvlSectionEditor::Sources sources) {
  qvlSectionEditor editor;
  editor.Populate(qvlSectionEditor::kExisting, section, std::move(sources));
  // Populate can leave the editor without a section type; there is then nothing to edit, so it
  // beeps and opens no window.
  if (editor.SectionType() == qvlSectionEditor::kNone) {
    Beep();
    return false;
  }
  // The editor is local but outlives the window, which exists only within Run. The null label
  // means this path offers no masked label.
  return win_EditSection::Run(editor, nullptr, parent);
}
