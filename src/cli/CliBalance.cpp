/*
 * Backs three quorvel-cli commands that report on a placement, even out its sections or explain
 * what stands in the way of a fill. Each command parses its arguments, opens the file into a fresh
 * document, resolves page and section names on its canvas, and hands the work to the model classes
 * before printing plain text or JSON. Arguments are judged before the file is opened, and names
 * can be resolved only after it. Only the evening-out command saves a document. Results go to the
 * output stream and usage errors to the error stream, so redirected JSON is not mixed with them.
 */
#include "CliBalance.h"

#include "CliDocument.h"

#include "SectionFiller.h"
#include "TextUtil.h"
#include "qvlBalanceModel.h"
#include "qvlCanvas.h"
#include "qvlCanvasPage.h"
#include "qvlDocument.h"
#include "qvlEvenOutSections.h"
#include "qvlFillExplanation.h"
#include "qvlNewDocument.h"
#include "qvlRuleEvaluator.h"
#include "qvlRuleListModel.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <map>

namespace Cli {

namespace {

// BalanceHelp decodes these help texts as Latin-1 while Usage streams the raw bytes, so keep them
// plain ASCII to read the same both ways.
const char* kCheckHelp =
    "Usage: quorvel-cli check FILE [--page NAME] [--fields F,...] [--json]\n"
    "  The placement as it stands, page by page: broken hard rules, friend requests met, and per\n"
    "  balancing field and value the count in each section, its fair share by seats and the spread.\n"
    "  Status 0 when no hard rule is broken, 1 when one is, 2 wrong usage or a file problem.\n";
const char* kOptimiseHelp =
    "Usage: quorvel-cli optimise FILE -o OUT --page NAME [options]\n"
    "  \"Even Out Sections...\": moves students between the sections to even out the balancing\n"
    "  fields and meet friend requests, keeping pins, rules, maximums and matching.\n"
    "  --sections all|KEY,KEY,...   the sections students may move between (default all)\n"
    "  --balance FIELD,FIELD,...    balancing fields, the first weighing most\n"
    "  --match none|house|team|both house and team matching (default none)\n"
    "  --seed N  --budget MOVES     the search's seed (default 1) and its budget in moves\n"
    "  --json                       print {\"moved\": {ID: KEY}, \"before\": {...}, \"after\": {...}}\n";
const char* kExplainHelp =
    "Usage: quorvel-cli explain FILE --page NAME [--sections all|KEY,...] [--students unassigned|ID,...]\n"
    "                            [--match none|house|team|both] [--json]\n"
    "  What the explanation before a fill says, one line a problem. Status 0 either way.\n";

// Result of Parse. The strings are meaningful only while ok is true; a failed parse still leaves
// whatever was read before and after the bad word.
struct Arguments {
  QString file, out;
  std::map<QString, QString> values;
  QStringList flags;
  bool ok = true;
};

// Sorts each word into output file, option with value, flag or input file, trying them in that
// order. The command name must already be gone, since the first plain word becomes the file. For
// "in -o out --page P --json", file is "in", out is "out", values holds --page = P and flags holds
// --json. A repeated option keeps its last value.
Arguments Parse(const QStringList& args, const QStringList& valued, const QStringList& flags, bool needOut) {
  Arguments a;
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& arg = args[i];
    // An option that takes a value swallows the next word even if that starts with a dash. As the
    // last word it has nothing to take, falls through to the final else and clears ok, as an
    // unknown option or a second plain word does.
    if (arg == QLatin1String("-o") && i + 1 < args.size())
      a.out = args[++i];
    else if (valued.contains(arg) && i + 1 < args.size())
      a.values[arg] = args[++i];
    else if (flags.contains(arg))
      a.flags << arg;
    else if (a.file.isEmpty() && !arg.startsWith(QLatin1Char('-')))
      a.file = arg;
    else
      a.ok = false;
  }
  // Tested after the loop because the file and -o may stand anywhere among the options.
  if (a.file.isEmpty() || (needOut && a.out.isEmpty())) a.ok = false;
  return a;
}

// The fallback applies only when the option was not given; an option given with an empty value
// yields the empty string.
QString Value(const Arguments& a, const char* name, const QString& fallback = {}) {
  const auto it = a.values.find(QString::fromLatin1(name));
  return it == a.values.end() ? fallback : it->second;
}

// Splits a comma list, dropping blank entries and keeping the order, which matters for --balance,
// where the first field weighs most. "A, ,B" gives A and B.
QStringList Fields(const QString& text) {
  QStringList fields;
  for (const QString& f : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
    if (!Text::IsBlank(f)) fields << Text::Trim(f);
  return fields;
}

// Turns the --match word into a number: none 0, house 1, team 2, and both into SectionFiller's own
// constant rather than its index. An unknown word gives -1, which callers answer with the usage
// text.
int MatchType(const QString& word) {
  const QStringList words = {"none", "house", "team", "both"};
  for (int i = 0; i < words.size(); ++i)
    if (Text::Equals(word, words[i])) return i == 3 ? int(SectionFiller::kMatchHouseAndTeam) : i;
  return -1;
}

// The page's sections named by --sections; false (after a message) on a key
// the page does not hold.
bool PickSections(const qvlCanvas& canvas, qint64 page, const QString& which,
                  std::vector<std::shared_ptr<qvlSectionObject>>& out, Streams s) {
  // Keys are looked up among this page's sections only, so a key that exists on another page is
  // still reported as unknown.
  const auto all = canvas.GetSectionsForPage(page);
  if (Text::Equals(which, QStringLiteral("all"))) {
    out = all;
    return true;
  }
  for (const QString& key : which.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    const auto it = std::find_if(all.begin(), all.end(),
                                 [&](const auto& section) { return Text::Equals(section->GetKey(), key.trimmed()); });
    if (it == all.end()) {
      s.err << QStringLiteral("There is no section \"%1\" on this page.").arg(key.trimmed()) << '\n';
      return false;
    }
    // Sections are appended in the order typed, and a key typed twice is added twice. After a
    // later unknown key, out still holds the earlier ones, so callers must drop it when the result
    // is false.
    out.push_back(*it);
  }
  return true;
}

// Returns the status for wrong usage, so a command can print its help and leave in one statement.
int Usage(Streams s, const char* help) {
  s.err << help;
  return 2;
}

// Builds the JSON record of one page, which Check uses for both output forms. The page's
// violations are added to broken, not assigned, so that one counter can run over several pages.
QJsonObject PageCheck(qvlCanvas& canvas, qint64 page, const QStringList& fields, bool nextYear, int& broken) {
  QJsonObject result;
  const auto documentPage = canvas.GetDocumentPage(page);
  result.insert(QStringLiteral("name"), documentPage ? documentPage->GetName() : QString());

  qvlRulePageModel rules(canvas, page);
  const auto& evaluator = rules.Evaluator();
  QJsonArray violations;
  for (const auto& violation : evaluator.Violations()) {
    // A violation carries indexes, not objects: its rule indexes the evaluator's rules and its
    // students index the page model's students. The rule number shown to the user goes through
    // DocumentRule instead, because it refers to the document's list.
    const auto& rule = evaluator.Rules()[size_t(violation.rule)];
    QJsonArray ids, sections;
    QStringList names;
    for (const int i : violation.students) {
      const auto& student = rules.Students()[size_t(i)];
      ids.append(student->GetStudentID());
      names << student->GetFullName();
      // A negative index means the student is in no section. An empty key is appended then, so
      // that ids and sections stay the same length and entry n of both concerns the same student.
      const int at = evaluator.SectionOf(i);
      sections.append(at >= 0 ? rules.Sections()[size_t(at)]->GetKey() : QString());
    }
    violations.append(QJsonObject{
        {QStringLiteral("rule"), qvlRuleListModel::Number(rules.DocumentRule(violation.rule))},
        {QStringLiteral("kind"), qvlPlacementRule::KindWord(rule.kind)},
        {QStringLiteral("ids"), ids},
        {QStringLiteral("sections"), sections},
        {QStringLiteral("why"),
         QStringLiteral("%1: %2").arg(qvlPlacementRule::KindTitle(rule.kind), names.join(QStringLiteral(", ")))}});
  }
  broken += int(violations.size());
  result.insert(QStringLiteral("violations"), violations);
  result.insert(QStringLiteral("friends"), QJsonObject{{QStringLiteral("asked"), evaluator.FriendRequests()},
                                                       {QStringLiteral("met"), evaluator.FriendRequestsMet()}});

  qvlBalanceModel::Input input;
  input.sections = canvas.GetSectionsForPage(page);
  input.fields = fields;
  input.nextYear = nextYear;
  const qvlBalanceModel model(input);
  // Scoring the problem with its own section assignment measures the placement as it stands; no
  // student is moved.
  const qvlBalanceScore score(model.Problem(), model.Problem().section);
  QJsonArray balance;
  // One row for each pair of field and value. Counts and shares are keyed by section key, so the
  // two objects of a row can be compared key by key.
  for (int f = 0; f < model.Problem().fieldCount; ++f)
    for (int v = 0; v < model.Problem().valueCount[size_t(f)]; ++v) {
      QJsonObject counts, shares;
      for (int s = 0; s < model.Problem().sectionCount; ++s) {
        const QString key = model.Sections()[size_t(s)]->GetKey();
        counts.insert(key, score.Count(f, v, s));
        shares.insert(key, score.Share(f, v, s));
      }
      balance.append(QJsonObject{{QStringLiteral("field"), model.Fields()[f]},
                                 {QStringLiteral("value"), model.ValueText(f, v)},
                                 {QStringLiteral("counts"), counts},
                                 {QStringLiteral("shares"), shares},
                                 {QStringLiteral("spread"), score.Spread(f, v)}});
    }
  result.insert(QStringLiteral("balance"), balance);
  return result;
}

}  // namespace

// An unknown command gives a null string, which lets the caller tell that the command is not one
// of these.
QString BalanceHelp(const QString& command) {
  if (command == QLatin1String("check")) return QString::fromLatin1(kCheckHelp);
  if (command == QLatin1String("optimise")) return QString::fromLatin1(kOptimiseHelp);
  if (command == QLatin1String("explain")) return QString::fromLatin1(kExplainHelp);
  return {};
}

// Reports without saving. Returns 0 when no rule is broken and 1 when at least one is; bad
// arguments or an unknown page give 2, and a failed opening gives the status OpenDocument chose.
int Check(const QStringList& args, Streams s) {
  const Arguments a = Parse(args, {"--page", "--fields"}, {"--json"}, false);
  if (!a.ok) return Usage(s, kCheckHelp);
  auto document = qvlNewDocument();
  // OpenDocument returns a negative number to carry on; zero or more is a final exit status.
  // SaveDocument differs: there 0 means success.
  if (const int status = OpenDocument(a.file, *document, s); status >= 0) return status;
  // The cast is unchecked and relies on qvlNewDocument giving the document a qvlCanvas.
  auto* canvas = static_cast<qvlCanvas*>(document->Canvas());
  std::vector<qint64> pages;
  // Without --page, or with an empty name, every page is checked. Pages count from 1, so a result
  // below 1 means the name was not resolved.
  if (const QString name = Value(a, "--page"); !name.isEmpty()) {
    const qint64 page = FindNamedPage(*canvas, name, s);
    if (page < 1) return 2;
    pages.push_back(page);
  } else {
    for (qint64 p = 1; p <= canvas->CountPages(); ++p) pages.push_back(p);
  }
  int broken = 0;
  QJsonArray results;
  for (const qint64 page : pages)
    results.append(PageCheck(*canvas, page, Fields(Value(a, "--fields")), document->pSchedulingForNextYear, broken));
  if (a.flags.contains(QStringLiteral("--json"))) {
    s.out << QJsonDocument(QJsonObject{{QStringLiteral("pages"), results}}).toJson(QJsonDocument::Indented);
  } else {
    // The text form is read back from the JSON records, so a key renamed in PageCheck must be
    // renamed here too; a missing key would silently print as empty or 0.
    for (const auto& value : results) {
      const QJsonObject page = value.toObject();
      const QJsonObject friends = page.value(QStringLiteral("friends")).toObject();
      s.out << QStringLiteral("Page %1: %2 broken rules; friend requests met %3 of %4\n")
                   .arg(page.value(QStringLiteral("name")).toString())
                   .arg(page.value(QStringLiteral("violations")).toArray().size())
                   .arg(friends.value(QStringLiteral("met")).toInt())
                   .arg(friends.value(QStringLiteral("asked")).toInt());
      for (const auto& v : page.value(QStringLiteral("violations")).toArray())
        s.out << "  " << v.toObject().value(QStringLiteral("why")).toString() << '\n';
      for (const auto& b : page.value(QStringLiteral("balance")).toArray()) {
        const QJsonObject row = b.toObject();
        // toInt yields 0 for a JSON number that is not whole, so this column depends on the spread
        // being a whole number.
        s.out << QStringLiteral("  %1 = %2: spread %3\n")
                     .arg(row.value(QStringLiteral("field")).toString(), row.value(QStringLiteral("value")).toString())
                     .arg(row.value(QStringLiteral("spread")).toInt());
      }
    }
  }
  // The status covers all checked pages together and is the same with and without --json.
  return broken > 0 ? 1 : 0;
}

// Runs the search on the opened document and writes the outcome to the -o file. The input path is
// used only for opening.
int Optimise(const QStringList& args, Streams s) {
  const Arguments a =
      Parse(args, {"--page", "--sections", "--balance", "--match", "--seed", "--budget"}, {"--json"}, true);
  const int match = MatchType(Value(a, "--match", QStringLiteral("none")));
  bool seedOk = true, budgetOk = true;
  const quint64 seed = Value(a, "--seed", QStringLiteral("1")).toULongLong(&seedOk);
  const qint64 budget = Value(a, "--budget", QStringLiteral("0")).toLongLong(&budgetOk);
  const QString pageName = Value(a, "--page");
  // Refuses everything wrong with the arguments at once, before any file is touched. A seed such
  // as "12x" fails its conversion and ends here, as do a negative budget and a missing page name.
  if (!a.ok || match < 0 || !seedOk || !budgetOk || budget < 0 || pageName.isEmpty()) return Usage(s, kOptimiseHelp);
  auto document = qvlNewDocument();
  if (const int status = OpenDocument(a.file, *document, s); status >= 0) return status;
  auto* canvas = static_cast<qvlCanvas*>(document->Canvas());
  const qint64 page = GoToPage(*canvas, pageName, s);
  if (page < 1) return 2;
  qvlEvenOutOptions options;
  if (!PickSections(*canvas, page, Value(a, "--sections", QStringLiteral("all")), options.sections, s)) return 2;
  options.balancingFields = Fields(Value(a, "--balance"));
  options.matchHouse = match == 1 || match == 3;
  options.matchTeam = match == 2 || match == 3;
  options.seed = seed;
  options.budget = budget;
  CliServices services(s.err);
  const auto result = qvlEvenOutSections(*canvas, document->pSchedulingForNextYear).Run(options);
  // Saving comes before any printing, so a failed save returns its status without having reported
  // moved students.
  if (const int status = SaveDocument(*document, a.out, s); status != 0) return status;
  if (a.flags.contains(QStringLiteral("--json"))) {
    QJsonObject moved;
    for (const auto& [student, section] : result.moved)
      moved.insert(student->GetStudentID_AsString(), section->GetKey());
    // The before and after scores arrive as JSON text. Parsing them nests real objects in the
    // output instead of quoted strings; text that does not parse would become an empty object.
    const QJsonObject out{{QStringLiteral("moved"), moved},
                          {QStringLiteral("before"), QJsonDocument::fromJson(result.beforeJson.toUtf8()).object()},
                          {QStringLiteral("after"), QJsonDocument::fromJson(result.afterJson.toUtf8()).object()}};
    s.out << QJsonDocument(out).toJson(QJsonDocument::Indented);
  } else {
    s.out << QStringLiteral("Moved %1 students. Saved %2\n").arg(result.moved.size()).arg(a.out);
    for (const QString& line : result.summaryLines) s.out << line << '\n';
  }
  return 0;
}

// Lists the problems a fill would meet, without filling or saving. --balance, --fill, --seed and
// --optimise are accepted but have no effect here, so a command line that carries them is not
// refused.
int Explain(const QStringList& args, Streams s) {
  const Arguments a = Parse(args, {"--page", "--sections", "--students", "--match", "--balance", "--fill", "--seed"},
                            {"--json", "--optimise"}, false);
  const int match = MatchType(Value(a, "--match", QStringLiteral("none")));
  const QString pageName = Value(a, "--page");
  if (!a.ok || match < 0 || pageName.isEmpty()) return Usage(s, kExplainHelp);
  auto document = qvlNewDocument();
  if (const int status = OpenDocument(a.file, *document, s); status >= 0) return status;
  auto* canvas = static_cast<qvlCanvas*>(document->Canvas());
  const qint64 page = GoToPage(*canvas, pageName, s);
  if (page < 1) return 2;
  std::vector<std::shared_ptr<qvlSectionObject>> sections;
  if (!PickSections(*canvas, page, Value(a, "--sections", QStringLiteral("all")), sections, s)) return 2;
  // Only a negative result stops the command. Any change this makes to the canvas lasts as long as
  // the opened document, as nothing is written back.
  if (SelectStudents(*canvas, page, Value(a, "--students", QStringLiteral("unassigned")), s) < 0) return 2;
  const auto students = canvas->GetStudents(page, true, false, false, nullptr);
  const auto problems = qvlExplainFill(*canvas, page, students, sections, match);
  // Finding problems does not change the status: a caller has to look at the list, which is empty
  // when there are none.
  if (a.flags.contains(QStringLiteral("--json"))) {
    QJsonArray list;
    for (const auto& p : problems) {
      QJsonArray ids;
      for (const qint64 id : p.ids) ids.append(id);
      list.append(QJsonObject{
          {QStringLiteral("kind"), p.kind}, {QStringLiteral("text"), p.text}, {QStringLiteral("ids"), ids}});
    }
    s.out << QJsonDocument(QJsonObject{{QStringLiteral("problems"), list}}).toJson(QJsonDocument::Indented);
  } else {
    for (const auto& p : problems) s.out << p.text << '\n';
  }
  return 0;
}

}  // namespace Cli
