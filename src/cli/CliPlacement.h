#pragma once
// quorvel-cli distribute and layout: the auto-distribute and auto-layout
// commands on a saved document, through the application's own logic.

#include "CliCommands.h"

#include <QString>

namespace Cli {

// The --help text of distribute or layout; empty for another command.
QString PlacementHelp(const QString& command);
int Distribute(const QStringList& args, Streams s);
int Layout(const QStringList& args, Streams s);

}  // namespace Cli
