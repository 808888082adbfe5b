#pragma once
// "Check Placement Rules": the report of the placement as it stands against
// the document's rules, page by page: every broken hard rule with its
// students and their sections, every inactive rule, and the friend requests
// met and unmet; then the rules that contradict each other. Building it
// changes nothing.

#include <QString>

class qvlCanvas;

namespace qvlReports {

// "Placement Rules Check", the window's title.
QString RuleReportTitle();
// The whole text, lines ended by "\n".
QString BuildRuleReport(const qvlCanvas& canvas);

}  // namespace qvlReports
