#pragma once
// quorvel-cli expression and section: the section editor's checks and its
// Save, on the code the editor window uses.

#include "CliCommands.h"

#include <QString>

namespace Cli {

// The --help text of expression or section; empty for another command.
QString EditingHelp(const QString& command);
int Expression(const QStringList& args, Streams s);
int Section(const QStringList& args, Streams s);

}  // namespace Cli
