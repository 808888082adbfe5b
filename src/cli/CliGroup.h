#pragma once
// quorvel-cli group: the auto-group command ("Create Group(s) From Selected
// Students...") on a saved document, through the application's own logic.

#include "CliCommands.h"

#include <QString>

namespace Cli {

QString GroupHelp();
int Group(const QStringList& args, Streams s);

}  // namespace Cli
