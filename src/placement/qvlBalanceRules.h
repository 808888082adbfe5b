#pragma once
// The page's placement rules as the balance optimiser sees them: which
// students of a qvlBalanceModel are pinned, which keep-together sets move as
// one, and a qvlRuleGate answered by the page's rule evaluator.

#include "qvlBalanceOptimiser.h"

#include <QtGlobal>

#include <memory>

class qvlBalanceModel;
class qvlCanvas;

class qvlBalanceRules {
 public:
  // Marks pinned students of the model as not movable and records its
  // keep-together sets; the gate follows the model's indices.
  qvlBalanceRules(const qvlCanvas& canvas, qint64 page, qvlBalanceModel& model);
  ~qvlBalanceRules();
  qvlBalanceRules(const qvlBalanceRules&) = delete;
  qvlBalanceRules& operator=(const qvlBalanceRules&) = delete;

  // Null when the page has no rule that bears on the run.
  qvlRuleGate* Gate() const { return m_gate.get(); }

 private:
  std::unique_ptr<qvlRuleGate> m_gate;
};
