#pragma once
// quorvel-cli import: a new document from a school database, as "New" and
// the import wizard make it, with every choice of the wizard as an option.

#include "CliCommands.h"

#include <QString>

class QTextStream;

namespace Cli {

QString ImportHelp();
// in is where --password-stdin reads its line.
int Import(const QStringList& args, Streams s, QTextStream& in);

}  // namespace Cli
