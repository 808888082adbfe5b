#pragma once
// The document window's report commands: the admin modification report,
// the house and team counts, the fields of the section information's stats
// and the floating section information. What they show is built by
// src/reports; these only show it.

#include "Dictionary.h"
#include "qvlWindowCommands.h"

#include <QPointer>
#include <QString>

class qvlSectionObject;
class win_TeamCounts;

class qvlReportWindowCommands : public qvlWindowCommands {
 public:
  using qvlWindowCommands::qvlWindowCommands;
  std::vector<qvlWindowCommand> Commands() override;

  void ViewShowAdminModificationReport_Action();
  void ShowAdminModificationReport();
  void DoShowHouseCounts();
  void DoShowTeamCounts();
  void DoShowCounts(qint64 type);
  void ChooseFieldsForSectionInfoStats();
  // The counts window of this document window, while it is open.
  win_TeamCounts* CountsWindow() const;

  // The floating section information, shared by every document window.
  static bool ShowingFloatingSectionWindow();
  void SetInfoFromSection(const std::shared_ptr<qvlSectionObject>& section, const QString& statsFields, bool nextYear,
                          bool hideDetails, const std::shared_ptr<TextDictionary>& aliases);

 private:
  QPointer<win_TeamCounts> m_countsWindow;
};
