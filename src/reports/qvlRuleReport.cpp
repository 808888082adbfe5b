/*
 * Writes the rule check as plain text: a block for each canvas page, then closing lists of rules
 * tied to no page and of rules that contradict each other. Two numberings of rules meet here: a
 * page's evaluator has its own, and DocumentRule of the page model turns such a number into an
 * index into the document's rules. The rule heads, the page assignment and the conflict flags all
 * work from the document index. Small helpers supply the head, students and note from which a
 * rule's line is put together.
 */
#include "qvlRuleReport.h"

#include "qvlAdminReport.h"
#include "qvlCanvas.h"
#include "qvlCanvasPage.h"
#include "qvlPlacementRules.h"
#include "qvlRuleCommands.h"
#include "qvlRuleEvaluator.h"
#include "qvlRuleListModel.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"

#include <QStringList>

namespace qvlReports {

QString RuleReportTitle() { return QStringLiteral("Placement Rules Check"); }

namespace {

// Here position is the index in the document's rule list. An evaluator's rule number must go
// through DocumentRule first, or the head could carry another rule's number.
QString RuleHead(const qvlPlacementRule& rule, int position) {
  QString head = QStringLiteral("%1 (rule %2)")
                     .arg(qvlPlacementRule::KindTitle(rule.kind))
                     .arg(qvlRuleListModel::Number(position));
  if (!rule.sections.isEmpty()) head += QStringLiteral(" ") + rule.sections.join(QStringLiteral(", "));
  return head;
}

QString NoteTail(const qvlPlacementRule& rule) {
  return rule.note.isEmpty() ? QString() : QStringLiteral(" - ") + rule.note;
}

// "Ana Diaz (1001) in ENG7.2" for each student of the rule.
QString StudentsWhere(const qvlRuleDirectory& directory, const qvlPlacementRule& rule) {
  QStringList parts;
  for (const auto& s : rule.students) {
    const auto* e = directory.ById(s.id);
    // A student the directory does not find gets the bare label, which keeps that case apart from
    // a student who is found but not placed.
    if (!e)
      parts << directory.Label(s);
    else if (e->section)
      parts << QStringLiteral("%1 in %2").arg(directory.Label(s), directory.Where(s.id));
    else
      parts << QStringLiteral("%1 not in a section").arg(directory.Label(s));
  }
  return parts.join(QStringLiteral(", "));
}

// The first student is the one who asks and the rest are those asked for. The rule must hold at
// least one student, as front() has no meaning on an empty list; the caller passes over rules with
// fewer than two.
QString FriendLine(const qvlRuleDirectory& directory, const qvlPlacementRule& rule) {
  QStringList asked;
  for (size_t i = 1; i < rule.students.size(); ++i) asked << directory.Label(rule.students[i]);
  return QStringLiteral("%1 asks for %2").arg(directory.Label(rule.students.front()), asked.join(QStringLiteral(", ")));
}

}  // namespace

QString BuildRuleReport(const qvlCanvas& canvas) {
  const auto& rules = canvas.PlacementRules();
  QString text = RuleReportTitle() + QStringLiteral("\n\n");
  if (rules.IsEmpty()) return text + QStringLiteral("The document has no placement rules.\n");
  const qvlRuleDirectory directory(canvas);
  const auto held = canvas.HeldStudentIDs();
  // The page a rule is reported on: its first student the document holds.
  std::vector<qint64> pageOf(size_t(rules.Count()), 0);
  // Pages count from 1, so a 0 left in pageOf means that no student was found. For a rule whose
  // first student is unknown, whose second is on page 3 and whose third is on page 1, the answer
  // is 3.
  for (qsizetype i = 0; i < rules.Count(); ++i)
    for (const auto& s : rules.At(i).students)
      if (const auto* e = directory.ById(s.id)) {
        pageOf[size_t(i)] = e->page;
        break;
      }
  for (qint64 p = 1; p <= canvas.CountPages(); ++p) {
    const auto page = std::dynamic_pointer_cast<qvlCanvasPage>(canvas.GetPage(p));
    text += QStringLiteral("Page %1\n").arg(page ? page->GetName() : QString::number(p));
    // The evaluator is taken from this model by reference, so the model is a named local that
    // lasts for the whole page block.
    const qvlRulePageModel model(canvas, p);
    const qvlRuleEvaluator& evaluator = model.Evaluator();
    const auto violations = evaluator.Violations();
    text += QStringLiteral("  Broken hard rules: %1\n").arg(violations.size());
    for (const auto& v : violations) {
      const int doc = model.DocumentRule(v.rule);
      // A page rule that maps to no index in the document's list has no head or students to print,
      // and rules.At must not be called with such an index.
      if (doc < 0 || doc >= rules.Count()) continue;
      const qvlPlacementRule& rule = rules.At(doc);
      // All three texts go into one arg call, which fills the places in a single pass, so a "%1"
      // typed into a note is not taken for a place to fill.
      text += QStringLiteral("    %1: %2%3\n").arg(RuleHead(rule, doc), StudentsWhere(directory, rule), NoteTail(rule));
    }
    QStringList inactive;
    // Inactive rules are sought in the document's list, and pageOf puts each under a single page
    // even when its students are spread over several.
    for (qsizetype i = 0; i < rules.Count(); ++i)
      if (pageOf[size_t(i)] == p && !rules.At(i).IsActive(held))
        inactive << QStringLiteral("    %1: %2%3\n")
                        .arg(RuleHead(rules.At(i), int(i)), StudentsWhere(directory, rules.At(i)),
                             NoteTail(rules.At(i)));
    text += QStringLiteral("  Inactive rules: %1\n").arg(inactive.size()) + inactive.join(QString());
    QStringList met, unmet;
    for (int r = 0; r < int(evaluator.Rules().size()); ++r) {
      const int doc = model.DocumentRule(r);
      if (doc < 0 || doc >= rules.Count()) continue;
      const qvlPlacementRule& rule = rules.At(doc);
      // The pageOf test keeps a request from being listed again under another page whose model
      // also holds it.
      if (rule.kind != qvlPlacementRule::kFriends || rule.students.size() < 2 || pageOf[size_t(doc)] != p) continue;
      (evaluator.IsFriendRequestMet(r) ? met : unmet) << QStringLiteral("      %1\n").arg(FriendLine(directory, rule));
    }
    // The total is the sum of both lists: 2 met and 3 unmet read "2 of 5".
    text += QStringLiteral("  Friend requests met: %1 of %2\n").arg(met.size()).arg(met.size() + unmet.size());
    if (!met.isEmpty()) text += QStringLiteral("    Met:\n") + met.join(QString());
    if (!unmet.isEmpty()) text += QStringLiteral("    Not met:\n") + unmet.join(QString());
    text += ReportSeparator() + QLatin1Char('\n');
  }
  QStringList lost;
  // The page loop starts at 1, so the pageOf tests above never pick a rule left at 0; it is
  // gathered here instead.
  for (qsizetype i = 0; i < rules.Count(); ++i)
    if (pageOf[size_t(i)] == 0)
      lost << QStringLiteral("  %1: %2%3\n")
                  .arg(RuleHead(rules.At(i), int(i)), StudentsWhere(directory, rules.At(i)), NoteTail(rules.At(i)));
  if (!lost.isEmpty())
    text +=
        QStringLiteral("Inactive rules naming no student of any page: %1\n").arg(lost.size()) + lost.join(QString());
  const auto conflicts = qvlRuleCommands::Conflicts(rules);
  QStringList contradicting;
  // The flags are read by document index. A rule listed here may also have appeared in a page
  // block, since contradiction is judged apart from pages.
  for (qsizetype i = 0; i < rules.Count(); ++i)
    if (conflicts[size_t(i)])
      contradicting << QStringLiteral("  %1: %2%3\n")
                           .arg(RuleHead(rules.At(i), int(i)), StudentsWhere(directory, rules.At(i)),
                                NoteTail(rules.At(i)));
  if (!contradicting.isEmpty())
    text += QStringLiteral("Rules in conflict (students both kept apart and kept together): %1\n")
                .arg(contradicting.size()) +
            contradicting.join(QString());
  return text;
}

}  // namespace qvlReports
