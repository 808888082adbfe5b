#pragma once
// The five review pages of the import window: students, sections, courses,
// teachers, houses and teams. Each shows the records the loading page put
// into the session; only the sections page changes them (the check marks,
// the dependent marks and problem bits, and what the section editor
// saves), and those changes stay in the session's records, which the build
// reads. Every list is a model with a view, so a school of ten thousand
// students shows at once.

#include "qvlImportWizardContainer.h"

#include <functional>
#include <memory>

class QAbstractItemModel;
class QCheckBox;
class QLabel;
class QPushButton;
class QTableView;
class qvlCourseTableModel;
class qvlNamedDataTableModel;
class qvlSectionTableModel;
class qvlStudentTableModel;
class qvlTeacherTableModel;
namespace zelk_PS {
class SectionData;
class SectionDataSet;
}  // namespace zelk_PS

namespace cc_ImportReviewPages {
// A read-only list of rows as every review page shows it: whole rows
// selected, sorted by a header click (in source order until then), fixed
// row heights so a long list lays out at once.
QTableView* NewTable(QAbstractItemModel* model, const QString& name, QWidget* parent);
}  // namespace cc_ImportReviewPages

class cc_StudentData : public qvlImportWizardContainer {
  Q_OBJECT
 public:
  explicit cc_StudentData(qvlImportSession& session, QWidget* parent = nullptr);
  // Headings for the session's field choice ("Next Grade" or "Grade" ...),
  // then the session's students.
  void Prepare(bool goingBack) override;
  QString PageTitle() const override { return QStringLiteral("Students"); }

  QTableView* lb_Students;
  qvlStudentTableModel* StudentsModel() const { return pModel; }

 private:
  qvlStudentTableModel* pModel;
};

class cc_SectionsData : public qvlImportWizardContainer {
  Q_OBJECT
 public:
  explicit cc_SectionsData(qvlImportSession& session, QWidget* parent = nullptr);

  // Every time the page is shown: "Show all grades" from the grade choice,
  // the dependent marks and the initial check marks (replacing the user's
  // earlier ones), both lists sorted by "Course #" and rebuilt.
  void Prepare(bool goingBack) override;
  QString PageTitle() const override { return QStringLiteral("Sections"); }
  // The window asks before leaving while this is true (see
  // qvlSectionReview::BadSectionsWarning); the page itself keeps nothing
  // back.
  bool HasBadSections() const;

  // The sections retrieved (the session's), or null.
  std::shared_ptr<zelk_PS::SectionDataSet> WorkingSectionSet() const;
  void SetSectionsDependentStatus();
  void SetSectionsInitialChecks();
  // Refills both lists from the working set, keeping each list's sort
  // column and direction, its highlighted section (when still in its row)
  // and its scroll position (moved by the change in rows); then the counts.
  void RebuildTables();
  // The buttons.
  void CheckAll(bool checked);
  void CheckSelected(bool checked);
  // Opens the section of that row of lb_Sections, or of the row last
  // clicked in lb_BadSections, in the section editor (editSection); beeps
  // without a working set, a row or an editor. Afterwards the dependent
  // marks and the lists are redone, saved or not.
  void EditSection(int row);
  void EditBadSection();

  // Opens the section editor on a section of the working set; true when
  // the user saved. Unset: a double-click beeps.
  std::function<bool(const std::shared_ptr<zelk_PS::SectionData>& section)> editSection;

  QCheckBox* cb_ShowAllGrades;
  QCheckBox* cb_ShowDependentSections;
  QPushButton* b_CheckAll;
  QPushButton* b_UncheckAll;
  QPushButton* b_CheckSelected;
  QPushButton* b_UncheckSelected;
  QTableView* lb_Sections;
  QTableView* lb_BadSections;
  QLabel* l_SectionCount;
  QLabel* l_BadSectionCount;
  qvlSectionTableModel* SectionsModel() const { return pSectionsModel; }
  qvlSectionTableModel* BadSectionsModel() const { return pBadSectionsModel; }
  bool InitialSetupDone() const { return pInitialSetupDone; }

 protected:
  // In either list the space bar ticks or clears the current row's box and
  // Return opens its section, wherever in the row the cursor is.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QTableView* NewSectionList(qvlSectionTableModel* model, const QString& name);
  void ScheduleRebuild();
  bool HasGrade(const QString& grade) const;
  void EditRecord(const std::shared_ptr<zelk_PS::SectionData>& section);

  qvlSectionTableModel* pSectionsModel;
  qvlSectionTableModel* pBadSectionsModel;
  bool pInitialSetupDone = false;
  bool pRebuildPending = false;
  qint64 pLastBadSecRowClicked = -1;
};

class cc_CoursesData : public qvlImportWizardContainer {
  Q_OBJECT
 public:
  explicit cc_CoursesData(qvlImportSession& session, QWidget* parent = nullptr);
  void Prepare(bool goingBack) override;
  QString PageTitle() const override { return QStringLiteral("Courses"); }

  QTableView* lb_Courses;
  qvlCourseTableModel* CoursesModel() const { return pModel; }

 private:
  qvlCourseTableModel* pModel;
};

class cc_TeacherData : public qvlImportWizardContainer {
  Q_OBJECT
 public:
  explicit cc_TeacherData(qvlImportSession& session, QWidget* parent = nullptr);
  void Prepare(bool goingBack) override;
  QString PageTitle() const override { return QStringLiteral("Teachers"); }

  QTableView* lb_Teachers;
  qvlTeacherTableModel* TeachersModel() const { return pModel; }

 private:
  qvlTeacherTableModel* pModel;
};

class cc_HouseAndTeamData : public qvlImportWizardContainer {
  Q_OBJECT
 public:
  explicit cc_HouseAndTeamData(qvlImportSession& session, QWidget* parent = nullptr);
  void Prepare(bool goingBack) override;
  QString PageTitle() const override { return QStringLiteral("Houses and Teams"); }

  QTableView* lb_Houses;
  QTableView* lb_Teams;
  qvlNamedDataTableModel* HousesModel() const { return pHousesModel; }
  qvlNamedDataTableModel* TeamsModel() const { return pTeamsModel; }

 private:
  qvlNamedDataTableModel* pHousesModel;
  qvlNamedDataTableModel* pTeamsModel;
};
