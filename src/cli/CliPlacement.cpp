/*
 * Runs distribute, homeroom and layout on a saved document. The three share one shape: Parse sorts
 * the arguments, the option values are checked in one test before a file is opened, a named page
 * is made current, the application's own command works on the canvas, and the result is saved to
 * OUT before success is reported. Distribute and Homeroom pass their students on as the canvas
 * selection and both run qvlAutoDistribute, with different options; Layout makes no selection. A
 * refusal returns 1 before the save, so OUT stays as it was.
 */
#include "CliPlacement.h"

#include "CliDocument.h"

#include "TextUtil.h"
#include "qvlAutoDistribute.h"
#include "qvlAutoLayout.h"
#include "qvlCanvas.h"
#include "qvlCanvasPage.h"
#include "qvlDocument.h"
#include "qvlGroupObject.h"
#include "qvlHomeRoomMove.h"
#include "qvlNewDocument.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <map>

namespace Cli {

namespace {

// The width of the canvas a layout fills when the command line names none.
constexpr qint64 kDefaultPageWidth = 1200;

const char* kDistributeHelp =
    "Usage: quorvel-cli distribute FILE -o OUT --page NAME --fill random|alpha [options]\n"
    "  The auto-distribute command on one page: places students into sections; students that\n"
    "  find no section end in a new group \"Undistributed\".\n"
    "  --sections all|KEY,KEY,...   target sections (default all, in page order); a list gives\n"
    "                               its own order, the filling order of the alphabetical fill\n"
    "  --students unassigned|ID,... students to place (default every student of the page that\n"
    "                               is not in a section)\n"
    "  --match none|house|team|both house and team matching (default none)\n"
    "  --balance FIELD,FIELD,...    balancing fields, in order (random fill)\n"
    "  --seed N                     a reproducible random order\n"
    "  --optimise [--budget MOVES]  then even out the balancing fields and friend requests\n"
    "                               (random fill; the seed governs both)\n"
    "  --json                       print {\"placed\": {ID: KEY}, \"undistributed\": [ID]}\n"
    "  Status 0 done; 1 refused or an internal problem; 2 wrong usage or a file problem.\n";

const char* kHomeroomHelp =
    "Usage: quorvel-cli homeroom FILE -o OUT --page NAME [options]\n"
    "  The home-room move (\"Move Selected Students Into Home Rooms\") on one page: each student\n"
    "  goes into the first section of the page whose room is the student's value of the field;\n"
    "  students whose value matches no room end in a new group \"Undistributed\".\n"
    "  --field HOME_ROOM|SCHED_NEXTYEARHOMEROOM   the field holding the room (default HOME_ROOM)\n"
    "  --students unassigned|ID,... students to move (default every student of the page that\n"
    "                               is not in a section)\n"
    "  --json                       print {\"placed\": {ID: KEY}, \"undistributed\": [ID]}\n"
    "  Status 0 done; 1 nothing to move or an internal problem; 2 wrong usage or a file problem.\n";

const char* kLayoutHelp =
    "Usage: quorvel-cli layout FILE -o OUT [--page NAME | --all-pages] [options]\n"
    "  The auto-layout command: groups in columns at the page edges, sections in rows between\n"
    "  them, loose students after the sections. Without --page or --all-pages the first page.\n"
    "  --sort course|room|teacher|house|team   section order (default course)\n"
    "  --sections keep|expand|collapse         what happens to sections (default keep)\n"
    "  --groups keep|expand|collapse           what happens to groups (default keep)\n"
    "  --page-width PIXELS                     width of the canvas to fill (default 1200)\n"
    "  --width CHARS                           approximate section width (default 23)\n"
    "  --height STUDENTS                       approximate section height (default 30)\n"
    "  Status 0 done; 1 refused; 2 wrong usage or a file problem.\n";

// What Parse found. Errors are gathered in ok instead of being reported at once, so a command
// tests ok together with its own values and prints its usage in one place.
struct Arguments {
  QString file, out;
  std::map<QString, QString> values;  // --name value
  QStringList flags;                  // --name
  bool ok = true;
};

// Sorts arguments by the two lists of names a command gives: valued names take the next argument,
// flags stand alone, and one bare word is the input. Anything else clears ok, but the walk goes
// on. A valued option at the very end has nothing to take and clears ok as well.
Arguments Parse(const QStringList& args, const QStringList& valued, const QStringList& flags) {
  Arguments a;
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& arg = args[i];
    if (arg == QLatin1String("-o") && i + 1 < args.size()) {
      a.out = args[++i];
    } else if (valued.contains(arg) && i + 1 < args.size()) {
      // A repeated option overwrites the earlier value, and the value may begin with a dash, as in
      // "--budget -5", which the command itself then refuses.
      a.values[arg] = args[++i];
    } else if (flags.contains(arg)) {
      a.flags << arg;
    } else if (a.file.isEmpty() && !arg.startsWith(QLatin1Char('-'))) {
      a.file = arg;
    } else {
      a.ok = false;
    }
  }
  if (a.file.isEmpty() || a.out.isEmpty()) a.ok = false;
  return a;
}

QString Value(const Arguments& a, const char* name, const QString& fallback = {}) {
  // The fallback stands in for an option that was not given; one given as empty text stays empty.
  const auto it = a.values.find(QString::fromLatin1(name));
  return it == a.values.end() ? fallback : it->second;
}

// The summary of a distribution run, or its JSON.
void PrintDistribution(const qvlAutoDistribute::Result& result, bool json, const QString& out, Streams s) {
  if (json) {
    // JSON keys are text, so placed uses the ID as a string, while undistributed lists the IDs
    // themselves as values.
    QJsonObject placed;
    for (const auto& [student, section] : result.placed)
      placed.insert(student->GetStudentID_AsString(), section->GetKey());
    QJsonArray undistributed;
    for (const auto& student : result.leftovers) undistributed.append(student->GetStudentID());
    QJsonObject summary{{QStringLiteral("placed"), placed}, {QStringLiteral("undistributed"), undistributed}};
    if (result.optimised) {
      // The two balances arrive as JSON text and are parsed again, so that they nest as objects
      // instead of appearing as quoted strings.
      summary.insert(QStringLiteral("before"), QJsonDocument::fromJson(result.balanceBeforeJson.toUtf8()).object());
      summary.insert(QStringLiteral("after"), QJsonDocument::fromJson(result.balanceAfterJson.toUtf8()).object());
    }
    s.out << QJsonDocument(summary).toJson(QJsonDocument::Indented);
  } else {
    s.out << QStringLiteral("Placed %1 students; %2 undistributed. Saved %3\n")
                 .arg(result.placed.size())
                 .arg(result.leftovers.size())
                 .arg(out);
    for (const QString& line : result.balanceLines) s.out << line << '\n';
  }
}

int Usage(Streams s, const char* help) {
  s.err << help;
  return 2;
}

// Answers the place of text in words, letter case aside, or -1. Callers use the place as a code,
// so the order of their lists carries meaning: "Team" in none, house, team, both gives 2.
int ParseOption(const QString& text, const QStringList& words) {
  for (int i = 0; i < words.size(); ++i)
    if (Text::Equals(text, words[i])) return i;
  return -1;
}

}  // namespace

QString PlacementHelp(const QString& command) {
  if (command == QLatin1String("distribute")) return QString::fromLatin1(kDistributeHelp);
  if (command == QLatin1String("layout")) return QString::fromLatin1(kLayoutHelp);
  if (command == QLatin1String("homeroom")) return QString::fromLatin1(kHomeroomHelp);
  return {};
}

int Distribute(const QStringList& args, Streams s) {
  const Arguments a =
      Parse(args, {"--page", "--fill", "--sections", "--students", "--match", "--balance", "--seed", "--budget"},
            {"--json", "--optimise"});
  // --fill has no fallback: without it the text is empty, matches neither word and gives -1, which
  // ends in the usage.
  const int fill = ParseOption(Value(a, "--fill"), {"random", "alpha"});
  const int match = ParseOption(Value(a, "--match", QStringLiteral("none")), {"none", "house", "team", "both"});
  const QString pageName = Value(a, "--page");
  bool seedOk = true;
  const QString seedText = Value(a, "--seed");
  const quint32 seed = seedText.isEmpty() ? 0 : seedText.toUInt(&seedOk);
  bool budgetOk = true;
  const qint64 budget = Value(a, "--budget", QStringLiteral("0")).toLongLong(&budgetOk);
  if (!a.ok || fill < 0 || match < 0 || pageName.isEmpty() || !seedOk || !budgetOk || budget < 0)
    return Usage(s, kDistributeHelp);

  auto document = qvlNewDocument();
  if (const int status = OpenDocument(a.file, *document, s); status >= 0) return status;
  auto* canvas = static_cast<qvlCanvas*>(document->Canvas());
  // The page has to be current and the students selected before the command runs, as
  // ConfirmReassign and qvlAutoDistribute are given the canvas and no page number.
  const qint64 page = GoToPage(*canvas, pageName, s);
  if (page < 1) return 2;

  qvlAutoDistributeOptions options;
  options.fillType = fill == 1 ? SectionFiller::kFillAlphabetical : SectionFiller::kFillRandom;
  // Codes 0 to 3 stand for none, house, team and both, so 3 turns on house here and team on the
  // next line.
  options.matchHouse = match == 1 || match == 3;
  options.matchTeam = match == 2 || match == 3;
  for (const QString& f : Value(a, "--balance").split(QLatin1Char(','), Qt::SkipEmptyParts))
    if (!Text::IsBlank(f)) options.balancingFields << Text::Trim(f);
  // Tests the text and not the number, so "--seed 0" counts as a seed; without a seed
  // options.random keeps its default.
  if (!seedText.isEmpty()) options.random = SectionFiller::SeededRandom(seed);
  options.optimise = a.flags.contains(QStringLiteral("--optimise"));
  // Shifted by one so that 0 is left for no seed: seed 0 gives 1. The widening to 64 bits comes
  // before the addition, so the largest seed 4294967295 gives 4294967296 and does not wrap round
  // to 0.
  options.optimiseSeed = seedText.isEmpty() ? 0 : quint64(seed) + 1;
  options.optimiseBudget = budget;
  const auto pageSections = canvas->GetSectionsForPage(page);
  const QString sectionsArg = Value(a, "--sections", QStringLiteral("all"));
  if (sectionsArg == QLatin1String("all")) {
    options.sections = pageSections;
  } else {
    // Sections are added in the order typed, which is the filling order of the alphabetical fill,
    // so this loops over the keys and not over the page. One unknown key ends the command before
    // anything was placed.
    for (const QString& key : sectionsArg.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
      const auto it = std::find_if(pageSections.begin(), pageSections.end(),
                                   [&](const auto& section) { return Text::Equals(section->GetKey(), key.trimmed()); });
      if (it == pageSections.end()) {
        s.err << QStringLiteral("There is no section \"%1\" on page \"%2\".").arg(key, pageName) << '\n';
        return 2;
      }
      options.sections.push_back(*it);
    }
  }
  const qint64 selected = SelectStudents(*canvas, page, Value(a, "--students", QStringLiteral("unassigned")), s);
  if (selected < 0) return 2;
  if (selected == 0) {
    s.err << QStringLiteral("There are no students to distribute on page \"%1\".").arg(pageName) << '\n';
    return 1;
  }
  // Asked after the options are complete and before anything moves; an empty message means go
  // ahead.
  if (const QString refusal = options.ProceedMessage(); !refusal.isEmpty()) {
    s.err << refusal << '\n';
    return 1;
  }

  // Has to exist before ConfirmReassign and Run, so that messages they show through the service
  // reach standard error and its questions are answered yes. Its destructor restores the earlier
  // service on each of the returns below.
  CliServices services(s.err);
  if (!qvlAutoDistribute::ConfirmReassign(*canvas)) return 1;
  qvlAutoDistribute command(*canvas, document->pSchedulingForNextYear, kDefaultPageWidth);
  const auto result = command.Run(options);
  if (result.outcome != qvlAutoDistribute::kDone) return 1;
  if (const int status = SaveDocument(*document, a.out, s); status != 0) return status;
  PrintDistribution(result, a.flags.contains(QStringLiteral("--json")), a.out, s);
  return 0;
}

// Differs from Distribute in its options: qvlHomeRoomMove makes them from the canvas and the
// chosen field, and the command line offers no choice of sections, fill or seed. Selection, run,
// save and printing are the same.
int Homeroom(const QStringList& args, Streams s) {
  const Arguments a = Parse(args, {"--page", "--field", "--students"}, {"--json"});
  const QString pageName = Value(a, "--page");
  // The place found here is used again as an index into Fields() for the run, so both calls have
  // to list the fields in the same order. The fallback name itself has to be in that list, or
  // leaving out --field would be wrong usage.
  const int field = ParseOption(Value(a, "--field", qvlHomeRoomMove::HomeRoomField()), qvlHomeRoomMove::Fields());
  if (!a.ok || pageName.isEmpty() || field < 0) return Usage(s, kHomeroomHelp);

  auto document = qvlNewDocument();
  if (const int status = OpenDocument(a.file, *document, s); status >= 0) return status;
  auto* canvas = static_cast<qvlCanvas*>(document->Canvas());
  const qint64 page = GoToPage(*canvas, pageName, s);
  if (page < 1) return 2;
  const qint64 selected = SelectStudents(*canvas, page, Value(a, "--students", QStringLiteral("unassigned")), s);
  if (selected < 0) return 2;
  if (selected == 0) {
    s.err << QStringLiteral("There are no students to move on page \"%1\".").arg(pageName) << '\n';
    return 1;
  }

  CliServices services(s.err);
  if (!qvlAutoDistribute::ConfirmReassign(*canvas)) return 1;
  qvlAutoDistribute command(*canvas, document->pSchedulingForNextYear, kDefaultPageWidth);
  const auto result = command.Run(qvlHomeRoomMove::Options(*canvas, qvlHomeRoomMove::Fields()[field]));
  if (result.outcome != qvlAutoDistribute::kDone) return 1;
  if (const int status = SaveDocument(*document, a.out, s); status != 0) return status;
  PrintDistribution(result, a.flags.contains(QStringLiteral("--json")), a.out, s);
  return 0;
}

int Layout(const QStringList& args, Streams s) {
  const Arguments a = Parse(args, {"--page", "--sort", "--sections", "--groups", "--page-width", "--width", "--height"},
                            {"--all-pages"});
  // The place in this list goes to the layout as sortType, so the words must stay in the order of
  // those codes.
  const int sort =
      ParseOption(Value(a, "--sort", QStringLiteral("course")), {"course", "room", "teacher", "house", "team"});
  const QStringList boxWords = {"keep", "expand", "collapse"};
  const int sections = ParseOption(Value(a, "--sections", QStringLiteral("keep")), boxWords);
  const int groups = ParseOption(Value(a, "--groups", QStringLiteral("keep")), boxWords);
  bool widthOk = true, charsOk = true, heightOk = true;
  const qint64 pageWidth = Value(a, "--page-width", QString::number(kDefaultPageWidth)).toLongLong(&widthOk);
  const qint64 chars = Value(a, "--width", QStringLiteral("23")).toLongLong(&charsOk);
  const qint64 height = Value(a, "--height", QStringLiteral("30")).toLongLong(&heightOk);
  const bool allPages = a.flags.contains(QStringLiteral("--all-pages"));
  const QString pageName = Value(a, "--page");
  // A page width below 1 is refused here, while --width and --height are checked for being whole
  // numbers and no more. --page and --all-pages exclude each other.
  if (!a.ok || sort < 0 || sections < 0 || groups < 0 || !widthOk || pageWidth < 1 || !charsOk || !heightOk ||
      (allPages && !pageName.isEmpty()))
    return Usage(s, kLayoutHelp);

  auto document = qvlNewDocument();
  if (const int status = OpenDocument(a.file, *document, s); status >= 0) return status;
  auto* canvas = static_cast<qvlCanvas*>(document->Canvas());
  // Without --page the current page stays the one the document opened with; with --all-pages no
  // page is named either.
  if (!pageName.isEmpty()) {
    const qint64 page = GoToPage(*canvas, pageName, s);
    if (page < 1) return 2;
  }
  qvlAutoLayoutOptions options;
  options.allPages = allPages;
  options.sortType = sort;
  options.sectionOption = sections;  // keep, expand, collapse are the codes 0, 1, 2
  options.groupOption = groups;
  options.sectionWidthChars = chars;
  options.sectionHeightStudents = height;
  CliServices services(s.err);
  if (const QString refusal = RunAutoLayout(*canvas, options, pageWidth); !refusal.isEmpty()) {
    s.err << refusal << '\n';
    return 1;
  }
  if (const int status = SaveDocument(*document, a.out, s); status != 0) return status;
  s.out << QStringLiteral("Laid out %1. Saved %2\n")
               .arg(allPages ? QStringLiteral("all pages") : QStringLiteral("one page"), a.out);
  return 0;
}

}  // namespace Cli
