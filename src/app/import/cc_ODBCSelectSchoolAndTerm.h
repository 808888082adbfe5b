#pragma once
// The school and terms of an import: which school, which terms' sections are
// read ("original"), which terms the new sections and enrolments carry
// ("new"), and the scheduling choices. Continue checks the terms and pairs
// original with new term ids (by rule, or by the user in the term mapping
// window).

#include "qvlImportWizardContainer.h"
#include "zelk_PS_Fwd.h"
#include "zelk_PS_LoadingListbox_Core.h"
#include "zelk_PS_School.h"

#include <QTableView>

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QRadioButton;
class qvlTermListModel;

namespace zelk_PS::DesktopControls {

// The schools of the database, one row per school name.
class SchoolsListBox : public LoadingListbox_Core {
  Q_OBJECT
 public:
  explicit SchoolsListBox(QWidget* parent = nullptr);
  void Populate(Connection* connection);
  std::shared_ptr<zelk_PS::School> SelectedSchool() const;
  std::shared_ptr<zelk_PS::School> SchoolAt(int row) const;
 Q_SIGNALS:
  void SchoolChanged(std::shared_ptr<zelk_PS::School> school);

 protected:
  bool ProcessLoadedData(const std::shared_ptr<AsyncRetrievalResultsInterface>& results,
                         const QString& message) override;

 private:
  std::vector<std::shared_ptr<zelk_PS::School>> pSchools;
};

// A term list: a view of qvlTermListModel whose clicks select whole school
// years while the owner wants that.
class TermsListBox : public QTableView {
  Q_OBJECT
 public:
  explicit TermsListBox(QWidget* parent = nullptr);
  qvlTermListModel* Model() const { return pModel; }
  std::function<bool()> WantsAutoSelect;

  std::vector<int> SelectedRows() const;
  void SelectRows(const std::vector<int>& rows);
  std::shared_ptr<zelk_PS::TermSet> SelectedTermSet() const;
  // A click on row as the user makes it (modifiers as given).
  void ClickRow(int row, Qt::KeyboardModifiers modifiers);

 Q_SIGNALS:
  void SelectionChanged();

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  qvlTermListModel* pModel;
};

}  // namespace zelk_PS::DesktopControls

class cc_ODBCSelectSchoolAndTerm : public qvlImportWizardContainer {
  Q_OBJECT
 public:
  explicit cc_ODBCSelectSchoolAndTerm(qvlImportSession& session, QWidget* parent = nullptr);
  ~cc_ODBCSelectSchoolAndTerm() override;

  void Prepare(bool goingBack) override;
  void RunPostShowActions(bool goingBack) override;
  bool RunFinalActions() override;

  std::shared_ptr<zelk_PS::School> SelectedSchool() const { return pWorkingSchool; }
  bool UseScheduleSide() const;
  bool ExportWillBeForScheduleSide() const;
  bool UseOnlyActiveTeachers() const;
  bool UseStudentNextYearFields() const;
  bool IncludeDebugSections() const;
  bool IsOKToContinue() const;
  bool IsLoading() const { return pLoading; }
  bool IsWorking() const override { return pLoading; }

  zelk_PS::DesktopControls::SchoolsListBox* lb_Schools;
  zelk_PS::DesktopControls::TermsListBox* lb_TermsGetSections;
  zelk_PS::DesktopControls::TermsListBox* lb_TermsLoadingInto;
  QLabel* l_DateRange;
  QLabel* l_SchoolsLoading;
  QLabel* l_TermsLoading;
  QCheckBox* cb_AutoSelectTermGroups;
  QCheckBox* cb_UseOnlyActiveTeachers;
  QCheckBox* cb_UseNextYearFields;
  QCheckBox* cb_IncludeDebugSections;
  QRadioButton* rb_ImportLive;
  QRadioButton* rb_ImportSchedule;
  QRadioButton* rb_ExportLive;
  QRadioButton* rb_ExportSchedule;

  bool pLoadedOnce = false;

 private:
  void SchoolChanged(std::shared_ptr<zelk_PS::School> school);
  void UpdateTerms();
  void TermsLoaded(const std::shared_ptr<zelk_PS::TermSet>& terms);
  void SetLoading(bool loading);
  void UpdateNextStatus();
  void UpdateDateRange();

  std::shared_ptr<zelk_PS::School> pWorkingSchool;
  bool pLoading = false;
  // A pending term retrieval's number: an answer for an older request (the
  // school or the side changed meanwhile) is dropped.
  int pTermsRequest = 0;
  qint64 pGradesSchoolID = -1;  // the school the grade page's lists were made for
};
