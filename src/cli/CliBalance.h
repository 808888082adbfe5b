#pragma once
// quorvel-cli check, optimise and explain: the balance score, "Even Out
// Sections..." and the explanation before a fill, on a saved document.

#include "CliCommands.h"

#include <QString>

namespace Cli {

// The --help text of check, optimise or explain; empty for another command.
QString BalanceHelp(const QString& command);
int Check(const QStringList& args, Streams s);
int Optimise(const QStringList& args, Streams s);
int Explain(const QStringList& args, Streams s);

}  // namespace Cli
