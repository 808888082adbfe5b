#pragma once
// quorvel-cli distribute, layout and homeroom: the auto-distribute,
// auto-layout and home-room commands on a saved document, through the
// application's own logic.

#include "CliCommands.h"

#include <QString>

namespace Cli {

// The --help text of distribute, layout or homeroom; empty for another command.
QString PlacementHelp(const QString& command);
int Distribute(const QStringList& args, Streams s);
int Layout(const QStringList& args, Streams s);
// The home-room move ("Move Selected Students Into Home Rooms").
int Homeroom(const QStringList& args, Streams s);

}  // namespace Cli
