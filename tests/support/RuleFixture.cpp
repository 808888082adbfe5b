/*
 * Puts the arguments into a rule field by field; students keep the order of ids, and repeated ids
 * stay repeated.
 */
#include "RuleFixture.h"

namespace PageFixture {

qvlPlacementRule Rule(qvlPlacementRule::eKind kind, const std::vector<qint64>& ids, QStringList sections, QString note,
                      const QString& numbers) {
  qvlPlacementRule r;
  r.kind = kind;
  for (qint64 id : ids) r.students.push_back({id, numbers.arg(id)});
  r.sections = std::move(sections);
  r.note = std::move(note);
  return r;
}

}  // namespace PageFixture
