#pragma once
// quorvel-cli rules: lists, adds, removes, imports and exports the
// document's placement rules through the same commands as the rules window
// (src/placement/qvlRuleCommands).

#include "CliCommands.h"

#include <QString>

namespace Cli {

QString RulesHelp();
int Rules(const QStringList& args, Streams s);

}  // namespace Cli
