#pragma once
// The section editor window: one section record created, edited or only
// viewed. It shows a qvlSectionEditor and passes every change to it; the
// problems and the dependents tree follow each change without touching
// what is being typed. Save stores the section and closes; Cancel, Escape
// and the close box put an edited section back unchanged.

#include "qvlSectionEditor.h"
#include "zelk_DialogWindow.h"

#include <functional>
#include <memory>

class DependentSectionListBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class zelk_OK_Cancel_Container;

class win_EditSection : public zelk_DialogWindow {
  Q_OBJECT

 public:
  explicit win_EditSection(QWidget* parent = nullptr);
  ~win_EditSection() override;

  // Fills the window on its own editor: type 1 edits an existing record
  // (taken out of sources.set until Save or Cancel), type 2 a new one.
  void Populate(qint64 type, std::shared_ptr<zelk_PS::SectionData> record, qvlSectionEditor::Sources sources);
  // Shows an editor the caller populated (the document's commands);
  // maskedLabel, when given, is shown and written back on Save.
  void Attach(qvlSectionEditor& editor, QString* maskedLabel);

  bool WasSaved() const;
  qvlSectionEditor& Editor() { return *m_editor; }
  QString MaskedLabel() const;

  // The window's handlers, public so tests can press them.
  void b_Save_Action();
  void DoCancel();
  void UpdateStatus();
  void ShowSectionsDependingOnThisOne();
  void reject() override;

  // Shows the window modally for an editor (or lets the responder stand in)
  // and answers whether it was saved: the document commands' runner.
  static bool Run(qvlSectionEditor& editor, QString* maskedLabel, QWidget* parent);
  // The responder sees the filled window, may change its controls, and
  // answers true to press Save.
  using Responder = std::function<bool(win_EditSection&)>;
  static Responder SetResponder(Responder responder) {
    return zelk_DialogResponder<win_EditSection>::Set(std::move(responder));
  }

  QComboBox* pop_CourseNumber;
  QLabel* l_BadCourseNumber;
  QLabel* l_CourseName;
  QLineEdit* tf_SectionNumber;
  QLineEdit* tf_Room;
  QLabel* l_GradeLevel;
  QLineEdit* tf_MaxEnrollment;
  QLineEdit* tf_Expression;
  QComboBox* pop_Teacher;
  QLabel* l_TeacherID;
  QLabel* l_BadTeacher;
  QComboBox* pop_TermID;
  QLabel* l_BadTermID;
  QLabel* l_SchoolID;
  QComboBox* pop_Team;
  QLabel* l_BadTeam;
  QComboBox* pop_House;
  QLabel* l_BadHouse;
  QLineEdit* tf_GradeScaleID;
  QPlainTextEdit* ta_DependentSections;
  DependentSectionListBox* lb_DependentSections;
  QLabel* l_LabelWhenInfoHidden;
  QLineEdit* tf_LabelWhenInfoHidden;
  QLabel* l_DependentOnly;
  QLabel* l_NothingDependsOnMe;
  QPushButton* b_ShowSectionsDependingOn;
  QLabel* l_CantValidateDependentSections;
  QLabel* l_CantValidateDependentSectionsReason;
  QLabel* l_Problems;
  QPushButton* b_Save;
  QPushButton* b_Cancel;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ShowEditor();
  void SetEditable(bool editable);
  void FillPopup(QComboBox* popup, const qvlSectionEditor::Popup& model);
  void SetPopupIndex(QComboBox* popup, int index);
  void ShowWarning(QLabel* label, const QString& text);
  void RefreshLabels();
  void ConnectHandlers();

  std::unique_ptr<qvlSectionEditor> m_own;
  qvlSectionEditor* m_editor = nullptr;
  QString* m_maskedLabel = nullptr;
  zelk_OK_Cancel_Container* m_buttons = nullptr;
  QTimer* ClearFocusTimer = nullptr;
  bool pChangingInCode = false;
};

// Edits one section of the import's working set modally (the import's
// sections page): type 1, top-level sections may become dependent as
// sources says, editable as sources says. True when it was saved.
bool EditImportSection(QWidget* parent, const std::shared_ptr<zelk_PS::SectionData>& section,
                       qvlSectionEditor::Sources sources);
