#pragma once
// The options of auto-distribute: the fill rule, house and team matching,
// the fields to balance on (in order) and the sections to fill (checked, in
// list order). It only collects the choice; qvlAutoDistribute runs it.

#include "Dictionary.h"
#include "zelk_DialogWindow.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QGroupBox;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;
class qvlSectionObject;
class zelk_IG_ObjectSelection;
struct qvlAutoDistributeOptions;

class win_AutoDistribute : public zelk_DialogWindow {
  Q_OBJECT

 public:
  using SectionPtr = std::shared_ptr<qvlSectionObject>;

  explicit win_AutoDistribute(QWidget* parent = nullptr);

  void SetStudentFields(const QStringList& fields, const TextDictionary& aliases);
  void SetupSections(const std::vector<SectionPtr>& sections, const zelk_IG_ObjectSelection* selection);

  int GetDistributionOption() const;  // 1 alphabetical, 0 random
  QStringList GetSelectedFields() const;
  bool WantsMatchHouse() const;
  bool WantsMatchTeam() const;
  std::vector<SectionPtr> GetSelectedSections() const;
  qvlAutoDistributeOptions Options() const;
  // What cannot work with the options as they stand, one line a problem;
  // asked again whenever the options change.
  using Explainer = std::function<QStringList(const qvlAutoDistributeOptions&)>;
  void SetExplainer(Explainer explainer);
  void RefreshExplanation();
  void SetOptimise(bool on);

  // The buttons' and lists' actions, open to the responder.
  void b_Select_Action();
  void b_Remove_Action();
  void b_Proceed_Action();
  void SetSectionChecked(int row, bool checked);
  // Moves a section row (drag to rearrange, as a person does it).
  void MoveSectionRow(int from, int to);

  // Shows the dialog modally (or asks the responder); the options when
  // Proceed was accepted, nothing when cancelled.
  static std::optional<qvlAutoDistributeOptions> Ask(const QStringList& fields, const TextDictionary& aliases,
                                                     const std::vector<SectionPtr>& sections,
                                                     const zelk_IG_ObjectSelection* selection,
                                                     QWidget* parent = nullptr, bool optimise = false,
                                                     Explainer explainer = {});
  // The responder sees the set-up dialog, may work its controls, and answers
  // true for Proceed, false for Cancel; a refused Proceed asks it again.
  using Responder = std::function<bool(win_AutoDistribute&)>;
  static Responder SetResponder(Responder responder) {
    return zelk_DialogResponder<win_AutoDistribute>::Set(std::move(responder));
  }

  QGroupBox* gb_Distribute;
  QRadioButton* rb_Distribute[2];
  QCheckBox* cb_MatchHouse;
  QCheckBox* cb_MatchTeam;
  QGroupBox* gb_RandomD;
  QListWidget* lb_All;
  QListWidget* lb_Selected;
  QPushButton* b_Select;
  QPushButton* b_Remove;
  QTreeWidget* lb_Sections;
  QCheckBox* cb_Optimise;
  QLabel* lb_Explanation;
  QPushButton* b_Proceed;
  QPushButton* b_Cancel;

 private:
  void DistributionChanged();
  void UpdateButtons();

  std::vector<SectionPtr> m_sections;  // the row tags: item data holds an index here
  Explainer m_explainer;
};
