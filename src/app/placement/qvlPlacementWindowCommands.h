#pragma once
// The document window's placement commands: the Students menu's commands
// that place students (select by values, create groups, auto-distribute,
// home rooms, even out), Layout > "Auto-Layout All Objects...", the
// placement rules (the rule commands, the rules window, "Check Placement
// Rules", the warning after a hand move in the status line and the marks of
// sections with a broken rule) and the balance view. What they change is
// src/placement's; these collect the choices and show the results.

#include "qvlWindowCommands.h"

#include <QPointer>

#include <cstddef>

struct qvlAutoDistributeOptions;
class qvlStudentObject;
class win_Balance;
class win_PlacementRules;

class qvlPlacementWindowCommands : public qvlWindowCommands {
 public:
  using qvlWindowCommands::qvlWindowCommands;
  ~qvlPlacementWindowCommands() override;
  std::vector<qvlWindowCommand> Commands() override;
  void PrepareEnabling() override;
  void DocumentLeaving() override;
  void DocumentInstalled(qvlCanvas& canvas) override;

  void DoSelectStudents();
  void DoCreateGroupsFromSelected();
  void DoAutoDistribute();
  void DoMoveSelectedStudentsIntoHomeRooms();
  void DoEvenOutSections();
  void DoAutoLayout();
  // The auto-distribute run that auto-distribute and the home-room move share.
  void RunAutoDistribute(const qvlAutoDistributeOptions& options);

  void DoKeepSelectedApart();
  void DoKeepSelectedTogether();
  void DoPinSelected();
  void DoUnpinSelected();
  void DoShowPlacementRules();
  void DoCheckPlacementRules();
  // Switches to the page of these students and selects them there.
  void ShowRuleStudents(const std::vector<qint64>& ids);
  win_PlacementRules* PlacementRulesWindow() const;
  // Says in the status line whether a hand move broke a rule.
  void StudentsMovedByHand(const std::vector<std::shared_ptr<qvlStudentObject>>& students);
  // The section marks follow the rules when the event loop is next free
  // (many changes, one evaluation); UpdateRuleMarks does it now.
  void ScheduleRuleMarks();
  void UpdateRuleMarks();

  void DoShowBalance();
  win_Balance* BalanceWindow() const;

 private:
  void AfterRuleCommand(bool changed);

  QPointer<win_PlacementRules> m_rulesWindow;
  QPointer<win_Balance> m_balanceWindow;
  bool m_ruleMarksPending = false;
  // Worked out once for each enabling pass.
  bool m_studentsToTake = false;
  size_t m_actedOn = 0;
};
