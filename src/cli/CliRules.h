#pragma once
// quorvel-cli rules: lists, adds, removes, imports and exports the
// document's placement rules through qvlRuleCommands (src/placement), the
// functions the Placement Rules window calls too, so both refuse and record
// alike.

#include "CliCommands.h"

#include <QString>

namespace Cli {

QString RulesHelp();
int Rules(const QStringList& args, Streams s);

}  // namespace Cli
