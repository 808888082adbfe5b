// The document window's report commands (see qvlReportWindowCommands.h).

#include "UserServices.h"
#include "qvlAdminReport.h"
#include "qvlCanvas.h"
#include "qvlDocument.h"
#include "qvlMatchCounts.h"
#include "qvlReportWindowCommands.h"
#include "qvlSectionInfo.h"
#include "win_FloatingSectionInfo.h"
#include "win_Main.h"
#include "win_SelectFieldsForSectionInfoStats.h"
#include "win_TeamCounts.h"
#include "win_TextReport.h"

std::vector<qvlWindowCommand> qvlReportWindowCommands::Commands() {
  return {{"ViewShowHouseCounts", {}, [this] { DoShowHouseCounts(); }},
          {"ViewShowTeamCounts", {}, [this] { DoShowTeamCounts(); }},
          {"ViewShowAdminModificationReport", {}, [this] { ViewShowAdminModificationReport_Action(); }}};
}

win_TeamCounts* qvlReportWindowCommands::CountsWindow() const { return m_countsWindow; }

void qvlReportWindowCommands::ViewShowAdminModificationReport_Action() {
  if (!Window().Document()) return;
  if (const QString refusal = qvlReports::AdminReportRefusal(*Window().Document()); !refusal.isEmpty()) {
    ShowMessage(refusal);
    return;
  }
  ShowAdminModificationReport();
}

void qvlReportWindowCommands::ShowAdminModificationReport() {
  if (!Window().Document() || !Window().Canvas()) return;
  ShowTextReport(&Window(), qvlReports::AdminReportTitle(),
                 qvlReports::BuildAdminModificationReport(*Window().Document()));
}

void qvlReportWindowCommands::DoShowHouseCounts() { DoShowCounts(qvlReports::kCountByHouse); }

void qvlReportWindowCommands::DoShowTeamCounts() { DoShowCounts(qvlReports::kCountByTeam); }

void qvlReportWindowCommands::DoShowCounts(qint64 type) {
  qvlCanvas* canvas = Window().Canvas();
  if (!Window().Document() || !canvas) return;
  if (!m_countsWindow) {
    // One counts window per document window, shown beside it, not modal.
    m_countsWindow = new win_TeamCounts(&Window());
    m_countsWindow->setAttribute(Qt::WA_DeleteOnClose);
  }
  m_countsWindow->SetData(qvlReports::BuildCountsTable(*Window().Document(), canvas->GetCurrentPage(), type));
  m_countsWindow->show();
  m_countsWindow->raise();
  m_countsWindow->activateWindow();
}

void qvlReportWindowCommands::ChooseFieldsForSectionInfoStats() {
  if (!Window().Document()) return;
  const auto chosen = win_SelectFieldsForSectionInfoStats::Ask(Window().Document()->pStudentFields,
                                                               Window().Document()->pSectionInfoStatsFields,
                                                               Window().Document()->pStudentFieldAliases, &Window());
  if (!chosen) return;
  Window().Document()->pSectionInfoStatsFields = *chosen;
  Window().SetDirty(true);
  if (Window().Canvas()) Window().Canvas()->UpdateSectionInfoWindow(nullptr);
}

bool qvlReportWindowCommands::ShowingFloatingSectionWindow() { return win_FloatingSectionInfo::Current() != nullptr; }

void qvlReportWindowCommands::SetInfoFromSection(const std::shared_ptr<qvlSectionObject>& section,
                                                 const QString& statsFields, bool nextYear, bool hideDetails,
                                                 const std::shared_ptr<TextDictionary>& aliases) {
  win_FloatingSectionInfo* window = win_FloatingSectionInfo::Current();
  if (!window) return;
  window->SetSourceWindow(&Window());
  window->SetInfoFromSection(section, statsFields, nextYear, hideDetails, aliases);
}
