#pragma once
// quorvel-cli export and classlist: the import files and class lists of a
// saved document, through the export code the windows use.

#include "CliCommands.h"

#include <QString>

namespace Cli {

// The --help text of export or classlist; empty for another command.
QString ExportHelp(const QString& command);
int Export(const QStringList& args, Streams s);
int ClassList(const QStringList& args, Streams s);

}  // namespace Cli
