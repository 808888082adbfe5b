#pragma once
// The extra student fields of the new document: every field the database
// offers on the left, the picked ones (at most 100) on the right with their
// "Pre-Group" tick and grouping options, and a template file to save or
// load a choice. The choices themselves are the session's
// qvlStudentFieldChoices.

#include "qvlImportWizardContainer.h"
#include "zelk_PS_LoadingListbox_Core.h"

#include <memory>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
namespace zelk_PS {
class FieldExclusions;
class FieldSet;
}  // namespace zelk_PS

namespace zelk_PS::DesktopControls {

// A self-loading list of the fields a database offers.
class FieldsListBox : public LoadingListbox_Core {
  Q_OBJECT
 public:
  explicit FieldsListBox(QWidget* parent = nullptr);
  void Populate(Connection* connection, quint32 fieldTypeFlags, std::shared_ptr<FieldExclusions> studentExclusions,
                std::shared_ptr<FieldExclusions> teacherExclusions);
  // The field set of the last successful load.
  std::shared_ptr<FieldSet> LoadedFieldSet() const { return pLoaded; }
  std::vector<int> SelectedRows() const;

 protected:
  bool ProcessLoadedData(const std::shared_ptr<AsyncRetrievalResultsInterface>& results,
                         const QString& message) override;

 private:
  std::shared_ptr<FieldSet> pLoaded;
};

}  // namespace zelk_PS::DesktopControls

class cc_StudentFields : public qvlImportWizardContainer {
  Q_OBJECT
 public:
  explicit cc_StudentFields(qvlImportSession& session, QWidget* parent = nullptr);
  ~cc_StudentFields() override;

  void Prepare(bool goingBack) override;
  void RunPostShowActions(bool goingBack) override;
  bool IsWorking() const override { return pLoading; }

  void CopyToSelected();
  void RemoveFromSelected();
  void EditGroupOptionsForSelectedRow();
  // Opens the options dialog for the picked row; true when saved.
  bool EditGroupOptions(int row);
  void ExportStudentFieldsTemplate();
  void ImportStudentFieldsTemplate();
  // Ticking or clearing a row's "Pre-Group" box as the user does.
  void SetPreGroupTicked(int row, bool ticked);
  void RefreshSelected();
  void RefreshAll();

  bool pLoadedOnce = false;
  bool pLoading = false;
  zelk_PS::DesktopControls::FieldsListBox* lb_All;
  QTreeWidget* lb_Selected;
  QPushButton* b_Select;
  QPushButton* b_Remove;
  QPushButton* b_EditGroupOptions;
  QPushButton* b_Save;
  QPushButton* b_Load;
  QLabel* l_FieldsHighligtedCount;
  QLabel* l_SelectedCount;
  QLabel* l_FieldsLoading;

 private:
  void LoadingDone(bool ok);
  void UpdateCounts();
  bool pRefreshing = false;
};
