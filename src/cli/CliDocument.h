#pragma once
// Opening and saving documents for every quorvel-cli command, with the
// messages the application shows, and the message service the commands run
// under.

#include "CliCommands.h"
#include "UserServices.h"
#include "qvlDocumentFileText.h"

#include <optional>

class qvlCanvas;
class qvlDocument;

namespace Cli {

// Opens path into document as the application opens it. The messages go to
// standard error as the window shows them: a checksum warning when it
// opened; otherwise why it failed, then "Problem loading from file.".
// Returns -1 when it opened, or the exit status. checksum, when given,
// receives the file's checksum state.
int OpenDocument(const QString& path, qvlDocument& document, Streams s,
                 qvlDocumentFileText::ChecksumState* checksum = nullptr);

// Saves document to path through the application's safe write; 0 when
// saved, otherwise 2 after "Problem saving file." and a line naming the file
// and the reason.
int SaveDocument(const qvlDocument& document, const QString& path, Streams s);

// The number of the page named name (letter case aside), 0 when none is.
qint64 FindPage(const qvlCanvas& canvas, const QString& name);
// The same, saying there is no such page when none is named so.
qint64 FindNamedPage(const qvlCanvas& canvas, const QString& name, Streams s);
// Makes the page named name current and answers its number; 0 (after
// saying there is no such page) when none is named so.
qint64 GoToPage(qvlCanvas& canvas, const QString& name, Streams s);

// The comparison (a FieldGroupingOption type) a command-line word names:
// eq ne lt le gt ge between not-between; nothing for another word.
std::optional<qint64> ComparisonNamed(const QString& word);

// Selects the students a command works on, and nothing else: "unassigned"
// is every loose or grouped student of the page; a list of IDs names
// students anywhere on the page. The number selected, or -1 (after saying
// which) when an ID is not on the page.
qint64 SelectStudents(qvlCanvas& canvas, qint64 page, const QString& which, Streams s);

// Messages of a command go to its standard error; questions take their
// default answer, as the command line asks nobody. Installed for its
// lifetime.
class CliServices final : public UserServices {
 public:
  explicit CliServices(QTextStream& err);
  ~CliServices() override;
  void ShowMessage(const QString& message) override;
  void Beep() override {}
  bool Confirm(const QString&, const QString&) override { return true; }

 private:
  QTextStream& m_err;
  UserServices* m_previous;
};

}  // namespace Cli
