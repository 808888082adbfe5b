/*
 * Both run functions start the program at QVL_CLI_PATH and end in Finish, which waits and then
 * collects the exit code and the two output streams. The fixture functions build on them and on
 * plain file reads to set up documents and read results back.
 */
#include "CliRunner.h"

#include <QFile>
#include <QJsonDocument>
#include <QProcess>

namespace {

CliRun Finish(QProcess& p, int waitMs) {
  p.waitForFinished(waitMs);
  return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

}  // namespace

CliRun RunCli(const QStringList& args) {
  QProcess p;
  p.start(QStringLiteral(QVL_CLI_PATH), args);
  return Finish(p, 60000);
}

CliRun RunCliWithInput(const QStringList& args, const QByteArray& input,
                       const std::optional<QProcessEnvironment>& environment, int waitMs) {
  QProcess p;
  if (environment) p.setProcessEnvironment(*environment);
  p.start(QStringLiteral(QVL_CLI_PATH), args);
  p.write(input);
  // Tells the program that its input has ended; one that reads to the end would otherwise wait
  // until the time runs out.
  p.closeWriteChannel();
  return Finish(p, waitMs);
}

namespace CliFixture {

bool Workspace::Start(const char* name, const std::function<bool(const QString&)>& write) {
  if (!m_dir.isValid()) return false;
  m_doc = Path(name);
  return write(m_doc);
}

bool Workspace::StartWithHidden(const std::function<bool(const QString&, bool)>& write) {
  if (!Start("school.qvrl", [&write](const QString& path) { return write(path, false); })) return false;
  m_hidden = Path("hidden.qvrl");
  return write(m_hidden, true);
}

// An empty file gives empty bytes, so only a non-empty missing tells it from an unreadable one.
QByteArray FileBytes(const QString& path, const QByteArray& missing) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : missing;
}

QByteArray FileOrMissing(const QString& path) { return FileBytes(path, "<missing>"); }

QJsonObject JsonOut(const CliRun& run) { return QJsonDocument::fromJson(run.out.toUtf8()).object(); }

QJsonObject Info(const QString& path) {
  return JsonOut(RunCli({QStringLiteral("info"), path, QStringLiteral("--json")}));
}

QString PlacedPairs(const QJsonObject& json) {
  QStringList pairs;
  const QJsonObject map = json[QStringLiteral("placed")].toObject();
  for (const QString& id : map.keys()) pairs << id + QLatin1Char('=') + map[id].toString();
  // Sorts whole pairs, not IDs as numbers: 1, 2 and 10 come out as 10=, 1=, 2=, since 0 sorts
  // before the equals sign.
  pairs.sort();
  return pairs.join(QLatin1Char(' '));
}

}  // namespace CliFixture
