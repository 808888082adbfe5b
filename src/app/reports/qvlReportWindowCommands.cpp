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

// The lambdas hold this object, so the commands may run only while it lives.
std::vector<qvlWindowCommand> qvlReportWindowCommands::Commands() {
  return {{"ViewShowHouseCounts", {}, [this] { DoShowHouseCounts(); }},
          {"ViewShowTeamCounts", {}, [this] { DoShowTeamCounts(); }},
          {"ViewShowAdminModificationReport", {}, [this] { ViewShowAdminModificationReport_Action(); }}};
}

win_TeamCounts* qvlReportWindowCommands::CountsWindow() const { return m_countsWindow; }

void qvlReportWindowCommands::ViewShowAdminModificationReport_Action() {
  win_Main& w = Window();
  if (!w.Document()) return;
  // An empty refusal means the report may be shown; otherwise its text is the message.
  if (const QString refusal = qvlReports::AdminReportRefusal(*w.Document()); !refusal.isEmpty()) {
    ShowMessage(refusal);
    return;
  }
  ShowAdminModificationReport();
}

// Does not ask for a refusal itself; a caller that needs that test goes through the action above.
void qvlReportWindowCommands::ShowAdminModificationReport() {
  win_Main& w = Window();
  if (!w.Document() || !w.Canvas()) return;
  ShowTextReport(&w, qvlReports::AdminReportTitle(), qvlReports::BuildAdminModificationReport(*w.Document()));
}

void qvlReportWindowCommands::DoShowHouseCounts() { DoShowCounts(qvlReports::kCountByHouse); }

void qvlReportWindowCommands::DoShowTeamCounts() { DoShowCounts(qvlReports::kCountByTeam); }

void qvlReportWindowCommands::DoShowCounts(qint64 type) {
  win_Main& w = Window();
  qvlCanvas* canvas = w.Canvas();
  if (!w.Document() || !canvas) return;
  if (!m_countsWindow) {
    // One counts window per document window, shown beside it, not modal.
    m_countsWindow = new win_TeamCounts(&w);
    // Closing deletes the window, so m_countsWindow must be null by the next call for a new one to
    // be made.
    m_countsWindow->setAttribute(Qt::WA_DeleteOnClose);
  }
  // Runs for a new and an open window alike, so team counts asked for after house counts replace
  // them in the same window.
  m_countsWindow->SetData(qvlReports::BuildCountsTable(*w.Document(), canvas->GetCurrentPage(), type));
  m_countsWindow->show();
  m_countsWindow->raise();
  m_countsWindow->activateWindow();
}

void qvlReportWindowCommands::ChooseFieldsForSectionInfoStats() {
  win_Main& w = Window();
  if (!w.Document()) return;
  const auto chosen = win_SelectFieldsForSectionInfoStats::Ask(
      w.Document()->pStudentFields, w.Document()->pSectionInfoStatsFields, w.Document()->pStudentFieldAliases, &w);
  // Nothing chosen leaves the document unchanged and not marked dirty.
  if (!chosen) return;
  // Stored before the section information is updated below, so that the update can find the new
  // fields.
  w.Document()->pSectionInfoStatsFields = *chosen;
  w.SetDirty(true);
  if (w.Canvas()) w.Canvas()->UpdateSectionInfoWindow(nullptr);
}

bool qvlReportWindowCommands::ShowingFloatingSectionWindow() { return win_FloatingSectionInfo::Current() != nullptr; }

// Does nothing unless the floating window is open; it is never created here.
void qvlReportWindowCommands::SetInfoFromSection(const std::shared_ptr<qvlSectionObject>& section,
                                                 const QString& statsFields, bool nextYear, bool hideDetails,
                                                 const std::shared_ptr<TextDictionary>& aliases) {
  win_FloatingSectionInfo* window = win_FloatingSectionInfo::Current();
  if (!window) return;
  // Set each time before the section, since Current is not tied to one document window and another
  // may have used it last.
  window->SetSourceWindow(&Window());
  window->SetInfoFromSection(section, statsFields, nextYear, hideDetails, aliases);
}
