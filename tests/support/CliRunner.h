#pragma once
// Runs quorvel-cli as a separate process, as a nightly script does, and
// reads back what it printed and wrote.

#include <QByteArray>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

#include <optional>

struct CliRun {
  int status;
  QString out;
  QString err;
};

// Waits up to a minute for the program to end.
CliRun RunCli(const QStringList& args);
// The same with input on its standard input and, when given, its own
// environment; waits up to waitMs.
CliRun RunCliWithInput(const QStringList& args, const QByteArray& input,
                       const std::optional<QProcessEnvironment>& environment = std::nullopt, int waitMs = 60000);

namespace CliFixture {

// The folder a test class works in and the document its tests start from;
// both go when the class does.
class Workspace {
 protected:
  // Makes the folder, then the document name in it with write; false when
  // either fails.
  bool Start(const char* name, const std::function<bool(const QString&)>& write);
  // Start with "school.qvrl", and beside it "hidden.qvrl", the same school
  // saved with its section details hidden (write's second argument).
  bool StartWithHidden(const std::function<bool(const QString&, bool)>& write);
  QString Path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }

  QTemporaryDir m_dir;
  QString m_doc;
  QString m_hidden;
};

// The bytes of a file, or missing when it cannot be read.
QByteArray FileBytes(const QString& path, const QByteArray& missing = {});
// The bytes of a file, or "<missing>", which no file a test expects holds.
QByteArray FileOrMissing(const QString& path);
// What a run printed, read as one JSON object (empty when it is not one).
QJsonObject JsonOut(const CliRun& run);
// `info --json` of a saved document.
QJsonObject Info(const QString& path);
// The "placed" object of a command's JSON as "ID=KEY" pairs, sorted as
// texts and joined by spaces.
QString PlacedPairs(const QJsonObject& json);

}  // namespace CliFixture
