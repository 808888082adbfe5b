#pragma once
// quorvel-cli versions and compare: the versions kept inside a document,
// listed, saved, restored, renamed, deleted and compared as the versions
// window does, on the same code.

#include "CliCommands.h"

#include <QString>

namespace Cli {

// The help of "versions" or "compare"; empty for another command.
QString VersionsHelp(const QString& command);
int Versions(const QStringList& args, Streams s);
int Compare(const QStringList& args, Streams s);

}  // namespace Cli
