#pragma once
// quorvel-cli select: which students "Select Students..." would select on a
// page, through the application's own selection.

#include "CliCommands.h"

#include <QString>

namespace Cli {

QString SelectHelp();
int Select(const QStringList& args, Streams s);

}  // namespace Cli
