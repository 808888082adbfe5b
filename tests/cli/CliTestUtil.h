#pragma once
// Runs quorvel-cli as a separate process and collects what it said.

#include <QProcess>
#include <QString>
#include <QStringList>

struct CliRun {
  int status;
  QString out;
  QString err;
};

inline CliRun RunCli(const QStringList& args) {
  QProcess p;
  p.start(QStringLiteral(QVL_CLI_PATH), args);
  p.waitForFinished(60000);
  return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}
