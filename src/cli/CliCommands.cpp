/*
 * Turns the argument list of quorvel-cli into one command call and its exit status. Run takes the
 * first argument as the command, answers the help and version flags itself, and passes the
 * remaining arguments on to the function of that command. Info, Verify and Resave are worked out
 * here; the other commands come from the headers above. CommandHelp gathers the help texts, and
 * the commands here also print it to the error stream when their arguments are wrong. Nothing is
 * kept between calls: the two streams are handed down in Streams, which holds references.
 */
#include "CliCommands.h"

#include "CliDocument.h"
#include "CliEditing.h"
#include "CliExport.h"
#include "CliGroup.h"
#include "CliImport.h"
#include "CliLists.h"
#include "CliBalance.h"
#include "CliPlacement.h"
#include "CliReport.h"
#include "CliRules.h"
#include "CliVersions.h"
#include "CliSelect.h"
#include "DocumentInfo.h"
#include "qvlDocument.h"
#include "qvlDocumentFileText.h"
#include "qvlCopyright.h"
#include "qvlNewDocument.h"
#include "AppInfo.h"

#include <QFile>
#include <QJsonDocument>
#include <QTextStream>

namespace Cli {

namespace {

// Printed to the error stream when no command or an unknown one is given, to the output for
// --help, and returned by CommandHelp for a name it does not know. The list is plain text, so a
// command added to Run has to be added here and to CommandHelp by hand.
const char* kUsage =
    "Usage: quorvel-cli COMMAND [ARGS]\n"
    "\n"
    "Commands:\n"
    "  info FILE [--json]     describe a document (school, pages, counts)\n"
    "  verify FILE            check a document's checksum only\n"
    "  resave FILE -o OUT     open a document and save it to OUT, as Save As would\n"
    "  distribute FILE -o OUT --page NAME --fill random|alpha [options]\n"
    "                         place students into the sections of a page\n"
    "  layout FILE -o OUT [--page NAME | --all-pages] [options]\n"
    "                         lay out the sections, groups and students of pages\n"
    "  group FILE -o OUT --page NAME --by FIELD[,FIELD...] [options]\n"
    "                         put the students of a page into new groups by field values\n"
    "  import (--sample | --dsn DSN ...) --school NUMBER -o OUT [options]\n"
    "                         make a new document from a school database\n"
    "  export FILE --dir DIR [--grade LABEL]... [--dependent-only] [--eol CR|CRLF|LF] [--json]\n"
    "                         write the import files of the school's information system\n"
    "  classlist FILE -o OUT [--page NAME [--sections KEY,...]] [--eol CR|CRLF|LF]\n"
    "                         write a class list\n"
    "  expression TEXT...     check and normalise section expressions as the section editor does\n"
    "  section FILE -o OUT (--edit KEY | --add --page NAME [--dependent-only]) [options]\n"
    "                         edit or add a section as the section editor's Save does\n"
    "  sections FILE --list dependent|added|modified|deleted [-o OUT --delete KEY ...]\n"
    "                         list sections the document tracks, or delete, undelete, make top level\n"
    "  students FILE --list modified|deleted [-o OUT --undelete ID]\n"
    "                         list modified or deleted students, or undelete one\n"
    "  student FILE -o OUT --id ID [--house H] [--team T]\n"
    "                         change a student's house or team\n"
    "  find FILE --page NAME (--section KEY | --student NUMBER)\n"
    "                         print where a section or a student is\n"
    "  report FILE --kind admin|house-counts|team-counts|section-info|balance [options]\n"
    "                         print a report: admin changes, counts, section info, balance\n"
    "  homeroom FILE -o OUT --page NAME [--field FIELD] [--students unassigned|ID,...] [--json]\n"
    "                         move students into the sections of their home rooms\n"
    "  select FILE --page NAME (--all | --unassigned | --where FIELD --op OP --value V ...)\n"
    "                         print the IDs of the students a selection selects\n"
    "  rules FILE [--json] | rules FILE -o OUT (--apart N,N | --pin N=KEY | --remove RULE_N ...)\n"
    "                         list, add, remove, import or export placement rules\n"
    "  versions FILE [--json] | versions FILE -o OUT (--save N | --restore N | --rename OLD=NEW | --delete N)\n"
    "                         list, save, restore, rename or delete the versions kept in the document\n"
    "  compare FILE A B [--json] [-o OUT]\n"
    "                         compare two versions (\"current\" is the document as it stands)\n"
    "  check FILE [--page NAME] [--fields F,...] [--json]\n"
    "                         print broken rules, friend requests met and balance spreads\n"
    "  optimise FILE -o OUT --page NAME [--sections all|KEY,...] [--balance F,...] [options]\n"
    "                         even out sections as they stand\n"
    "  explain FILE --page NAME [the distribute options] [--json]\n"
    "                         print what a fill cannot do and why\n"
    "\n"
    "Options:\n"
    "  --help                 this text; COMMAND --help describes one command\n"
    "  --version              the program's version\n"
    "\n"
    "Exit status: 0 done; 1 the command ran but refused or reported a problem;\n"
    "2 wrong usage, or a file that cannot be read or written.\n";

// Finds the help of one command by asking in turn. A helper that serves several commands answers
// an empty string for a name that is not its own, so the search moves on to the next; a helper
// without an argument serves one command and is called after the name was compared. A name that
// nobody claims ends in the general usage, so a mistyped command still gets a text.
QString CommandHelp(const QString& command) {
  if (command == QLatin1String("info"))
    return QStringLiteral(
        "Usage: quorvel-cli info FILE [--json]\n  Opens FILE and describes it: a short summary, or "
        "with --json one JSON object on standard output.\n");
  if (command == QLatin1String("verify"))
    return QStringLiteral(
        "Usage: quorvel-cli verify FILE\n  Checks the checksum only: status 0 when it is good, 1 when "
        "it is bad or empty, 2 when the file cannot be read.\n");
  if (command == QLatin1String("resave"))
    return QStringLiteral(
        "Usage: quorvel-cli resave FILE -o OUT\n  Opens FILE and saves it to OUT, as Save As would. "
        "The input is changed only when OUT names it.\n");
  if (const QString help = PlacementHelp(command); !help.isEmpty()) return help;
  if (const QString help = BalanceHelp(command); !help.isEmpty()) return help;
  if (command == QLatin1String("group")) return GroupHelp();
  if (command == QLatin1String("select")) return SelectHelp();
  if (command == QLatin1String("import")) return ImportHelp();
  if (const QString help = ExportHelp(command); !help.isEmpty()) return help;
  if (const QString help = EditingHelp(command); !help.isEmpty()) return help;
  if (const QString help = ListsHelp(command); !help.isEmpty()) return help;
  if (command == QLatin1String("report")) return ReportHelp();
  if (command == QLatin1String("rules")) return RulesHelp();
  if (const QString help = VersionsHelp(command); !help.isEmpty()) return help;
  return QString::fromLatin1(kUsage);
}

// The program, its version and the copyright notice.
QString VersionText() {
  // Both values go in with one arg call, so a percent sign and digit inside the display name is
  // not taken for a place to fill.
  return QStringLiteral("quorvel-cli (%1) %2\n").arg(AppInfo::DisplayName(), AppInfo::Version()) +
         qvlCopyright::Notice() + QLatin1Char('\n');
}

// The switch has no default, which lets a compiler point out a state added later; the empty return
// after it covers a value outside the enumeration.
QString ChecksumWord(qvlDocumentFileText::ChecksumState state) {
  switch (state) {
    case qvlDocumentFileText::ChecksumState::Good: return QStringLiteral("good");
    case qvlDocumentFileText::ChecksumState::Bad: return QStringLiteral("bad");
    case qvlDocumentFileText::ChecksumState::Empty: return QStringLiteral("empty");
  }
  return {};
}

// Takes one file and an optional --json in either order. The first word without a dash is the
// file; a second such word fails the isEmpty test and ends in the usage with status 2, as an
// unknown option does. So "info A --json" works and "info A B" does not.
int Info(const QStringList& args, Streams s) {
  QString file;
  bool json = false;
  for (const QString& a : args) {
    if (a == QLatin1String("--json"))
      json = true;
    else if (file.isEmpty() && !a.startsWith(QLatin1Char('-')))
      file = a;
    else {
      s.err << CommandHelp(QStringLiteral("info"));
      return 2;
    }
  }
  if (file.isEmpty()) {
    s.err << CommandHelp(QStringLiteral("info"));
    return 2;
  }
  auto document = qvlNewDocument();
  auto checksum = qvlDocumentFileText::ChecksumState::Empty;
  if (const int status = OpenDocument(file, *document, s, &checksum); status >= 0) return status;
  if (json)
    s.out << QJsonDocument(DocumentInfo::ToJson(*document, ChecksumWord(checksum))).toJson(QJsonDocument::Indented);
  else
    s.out << DocumentInfo::Summary(*document, ChecksumWord(checksum));
  return 0;
}

// Judges the stored bytes without building a document, so a bad checksum gives status 1 here,
// while OpenDocument can still open such a file with a warning.
int Verify(const QStringList& args, Streams s) {
  if (args.size() != 1 || args[0].startsWith(QLatin1Char('-'))) {
    s.err << CommandHelp(QStringLiteral("verify"));
    return 2;
  }
  QFile file(args[0]);
  // Opened without text mode, so line endings reach the checksum as they stand in the file, on
  // Windows too.
  if (!file.open(QIODevice::ReadOnly)) {
    s.err << QStringLiteral("The file \"%1\" could not be opened: %2").arg(args[0], file.errorString()) << '\n';
    return 2;
  }
  switch (qvlDocumentFileText::CheckFileChecksum(file.readAll())) {
    case qvlDocumentFileText::ChecksumState::Good: s.out << "checksum: good\n"; return 0;
    case qvlDocumentFileText::ChecksumState::Empty: s.err << "The file has no checksum.\n"; return 1;
    case qvlDocumentFileText::ChecksumState::Bad:
      s.err << qvlDocumentFileText::ChecksumProblemMessage() << '\n';
      return 1;
  }
  // Reached for a value outside the enumeration; a non-zero status keeps that from passing as a
  // good checksum.
  return 1;
}

int Resave(const QStringList& args, Streams s) {
  QString in, out;
  for (qsizetype i = 0; i < args.size(); ++i) {
    // -o counts when a value follows. As the last argument it fails this test, and its dash keeps
    // it from being the input, so it ends in the usage. When -o is repeated the last one wins.
    if (args[i] == QLatin1String("-o") && i + 1 < args.size())
      out = args[++i];
    else if (in.isEmpty() && !args[i].startsWith(QLatin1Char('-')))
      in = args[i];
    else {
      s.err << CommandHelp(QStringLiteral("resave"));
      return 2;
    }
  }
  if (in.isEmpty() || out.isEmpty()) {
    s.err << CommandHelp(QStringLiteral("resave"));
    return 2;
  }
  auto document = qvlNewDocument();
  if (const int status = OpenDocument(in, *document, s); status >= 0) return status;
  // The two calls report success differently: OpenDocument by -1, SaveDocument by 0. Using the
  // test of the line above here would turn a good save into an early return without the message
  // below.
  if (const int status = SaveDocument(*document, out, s); status != 0) return status;
  s.out << QStringLiteral("Saved %1\n").arg(out);
  return 0;
}

}  // namespace

int Run(const QStringList& arguments, Streams s) {
  if (arguments.isEmpty()) {
    s.err << kUsage;
    return 2;
  }
  // -h is known in this first place only; after a command name it takes --help to ask for help.
  if (arguments[0] == QLatin1String("--help") || arguments[0] == QLatin1String("-h")) {
    s.out << kUsage << '\n' << VersionText();
    return 0;
  }
  if (arguments[0] == QLatin1String("--version")) {
    s.out << VersionText();
    return 0;
  }
  const QString command = arguments[0];
  const QStringList rest = arguments.mid(1);
  // Looked for before the command sees its arguments, so --help wins wherever it stands, even
  // where an option expects its value: "resave A -o --help" prints the help and writes nothing. An
  // unknown command with --help gets the general usage and status 0.
  if (rest.contains(QStringLiteral("--help"))) {
    s.out << CommandHelp(command);
    return 0;
  }
  if (command == QLatin1String("info")) return Info(rest, s);
  if (command == QLatin1String("verify")) return Verify(rest, s);
  if (command == QLatin1String("resave")) return Resave(rest, s);
  if (command == QLatin1String("distribute")) return Distribute(rest, s);
  if (command == QLatin1String("layout")) return Layout(rest, s);
  if (command == QLatin1String("group")) return Group(rest, s);
  if (command == QLatin1String("import")) {
    // Import is the one command handed standard input; the stream lives on this stack frame until
    // Import has returned.
    QTextStream in(stdin);
    return Import(rest, s, in);
  }
  if (command == QLatin1String("export")) return Export(rest, s);
  if (command == QLatin1String("classlist")) return ClassList(rest, s);
  if (command == QLatin1String("expression")) return Expression(rest, s);
  if (command == QLatin1String("section")) return Section(rest, s);
  if (command == QLatin1String("sections")) return Sections(rest, s);
  if (command == QLatin1String("students")) return Students(rest, s);
  if (command == QLatin1String("student")) return Student(rest, s);
  if (command == QLatin1String("find")) return Find(rest, s);
  if (command == QLatin1String("report")) return Report(rest, s);
  if (command == QLatin1String("homeroom")) return Homeroom(rest, s);
  if (command == QLatin1String("select")) return Select(rest, s);
  if (command == QLatin1String("rules")) return Rules(rest, s);
  if (command == QLatin1String("versions")) return Versions(rest, s);
  if (command == QLatin1String("compare")) return Compare(rest, s);
  if (command == QLatin1String("check")) return Check(rest, s);
  if (command == QLatin1String("optimise")) return Optimise(rest, s);
  if (command == QLatin1String("explain")) return Explain(rest, s);
  s.err << QStringLiteral("Unknown command \"%1\".\n").arg(command) << kUsage;
  return 2;
}

}  // namespace Cli
