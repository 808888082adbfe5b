#pragma once
// The commands of quorvel-cli. Each returns the process exit status:
// 0 done, 1 refused or reported a problem, 2 wrong usage or a file that
// cannot be read or written.

#include <QStringList>

class QTextStream;

namespace Cli {

struct Streams {
  QTextStream& out;  // summaries
  QTextStream& err;  // every message the application would show, one a line
};

int Run(const QStringList& arguments, Streams streams);

}  // namespace Cli
