#pragma once
// quorvel-cli report: the admin modification report, the house and team
// counts, the section information report of one section and the balance
// numbers of a page, on the same code as the application's windows.

#include "CliCommands.h"

#include <QString>

namespace Cli {

QString ReportHelp();
int Report(const QStringList& args, Streams s);

}  // namespace Cli
