// The document window's report commands: the admin modification report,
// the house and team counts, the fields of the section information's stats,
// the floating section information and the balance view. What they show is
// built by src/reports; these only show it.

#include "UserServices.h"
#include "qvlAdminReport.h"
#include "qvlBalance.h"
#include "qvlCanvas.h"
#include "qvlDocument.h"
#include "qvlMatchCounts.h"
#include "qvlRuleCommands.h"
#include "qvlSectionInfo.h"
#include "win_Balance.h"
#include "win_FloatingSectionInfo.h"
#include "win_Main.h"
#include "win_SelectFieldsForSectionInfoStats.h"
#include "win_TeamCounts.h"
#include "win_TextReport.h"

win_TeamCounts* win_Main::CountsWindow() const { return m_countsWindow; }

win_Balance* win_Main::BalanceWindow() const { return m_balanceWindow; }

void win_Main::ViewShowAdminModificationReport_Action() {
  if (!m_document) return;
  if (const QString refusal = qvlReports::AdminReportRefusal(*m_document); !refusal.isEmpty()) {
    ShowMessage(refusal);
    return;
  }
  ShowAdminModificationReport();
}

void win_Main::ShowAdminModificationReport() {
  if (!m_document || !Canvas()) return;
  ShowTextReport(this, qvlReports::AdminReportTitle(), qvlReports::BuildAdminModificationReport(*m_document));
}

void win_Main::DoShowHouseCounts() { DoShowCounts(qvlReports::kCountByHouse); }

void win_Main::DoShowTeamCounts() { DoShowCounts(qvlReports::kCountByTeam); }

void win_Main::DoShowCounts(qint64 type) {
  qvlCanvas* canvas = Canvas();
  if (!m_document || !canvas) return;
  if (!m_countsWindow) {
    // One counts window per document window, shown beside it, not modal.
    m_countsWindow = new win_TeamCounts(this);
    m_countsWindow->setAttribute(Qt::WA_DeleteOnClose);
  }
  m_countsWindow->SetData(qvlReports::BuildCountsTable(*m_document, canvas->GetCurrentPage(), type));
  m_countsWindow->show();
  m_countsWindow->raise();
  m_countsWindow->activateWindow();
}

void win_Main::ChooseFieldsForSectionInfoStats() {
  if (!m_document) return;
  const auto chosen = win_SelectFieldsForSectionInfoStats::Ask(
      m_document->pStudentFields, m_document->pSectionInfoStatsFields, m_document->pStudentFieldAliases, this);
  if (!chosen) return;
  m_document->pSectionInfoStatsFields = *chosen;
  SetDirty(true);
  if (Canvas()) Canvas()->UpdateSectionInfoWindow(nullptr);
}

bool win_Main::ShowingFloatingSectionWindow() { return win_FloatingSectionInfo::Current() != nullptr; }

void win_Main::SetInfoFromSection(const std::shared_ptr<qvlSectionObject>& section, const QString& statsFields,
                                  bool nextYear, bool hideDetails, const std::shared_ptr<TextDictionary>& aliases) {
  win_FloatingSectionInfo* window = win_FloatingSectionInfo::Current();
  if (!window) return;
  window->SetSourceWindow(this);
  window->SetInfoFromSection(section, statsFields, nextYear, hideDetails, aliases);
}

void win_Main::DoShowBalance() {
  qvlCanvas* canvas = Canvas();
  if (!m_document || !canvas) return;
  if (m_balanceWindow) {
    m_balanceWindow->Refresh();
    m_balanceWindow->show();
    m_balanceWindow->raise();
    m_balanceWindow->activateWindow();
    return;
  }
  // The fields offered: gender first, then the document's fields, each by
  // its alias.
  QStringList fields{QStringLiteral("GENDER")}, shown{QStringLiteral("GENDER")};
  for (const QString& name : m_document->pStudentFields) {
    if (name.trimmed().isEmpty() || fields.contains(name.trimmed(), Qt::CaseInsensitive)) continue;
    fields << name.trimmed();
    const QString alias = m_document->pStudentFieldAliases.Value(name.trimmed());
    shown << (alias.isEmpty() ? name.trimmed() : alias);
  }
  const QStringList stats = qvlReports::SplitSelectedFields(GetSectionInfoStatsFields());
  const QString first = stats.isEmpty() ? QStringLiteral("GENDER") : stats.front();
  auto build = [this](const QString& field) {
    qvlCanvas* c = Canvas();
    if (!c || !m_document) return qvlReports::BalanceData{};
    return qvlReports::BuildBalance(*c, c->GetCurrentPage(), field, SchedulingForNextYear(), IsHidingSectionDetails(),
                                    &m_document->pStudentFieldAliases);
  };
  m_balanceWindow = new win_Balance(build, fields, shown, first, this);
  m_balanceWindow->setAttribute(Qt::WA_DeleteOnClose);
  m_balanceWindow->SetBrokenRulesCounter([this] {
    qvlCanvas* c = Canvas();
    return c ? qvlRuleCommands::BrokenRuleCount(*c, c->GetCurrentPage()) : 0;
  });
  // Every change of the document (a drop, undo and redo, auto-distribute,
  // a page switch) asks for one refresh when the event loop is next free.
  win_Balance* balance = m_balanceWindow;
  connect(canvas, &zelk_IG_Canvas::objectsChanged, balance, &win_Balance::ScheduleRefresh);
  connect(canvas, &zelk_IG_Canvas::pagesChanged, balance, &win_Balance::ScheduleRefresh);
  connect(this, &win_Main::pageShown, balance, &win_Balance::ScheduleRefresh);
  m_balanceWindow->show();
}
