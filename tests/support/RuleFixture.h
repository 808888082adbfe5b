#pragma once
// Placement rules written out in a line: a kind, the students' ids, and the
// sections and note where the kind takes them.

#include "qvlPlacementRules.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace PageFixture {

// Each student is known by the number numbers makes of its id ("S%1": S1,
// S2, ...).
qvlPlacementRule Rule(qvlPlacementRule::eKind kind, const std::vector<qint64>& ids, QStringList sections = {},
                      QString note = {}, const QString& numbers = QStringLiteral("S%1"));

}  // namespace PageFixture
