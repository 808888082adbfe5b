/*
 * Turns one command line into at most one action on a saved document's placement rules. Rules
 * parses the arguments before opening anything, then branches three ways: no action lists the
 * rules, --export writes a rule file, and the other actions go through Change and are then saved
 * to the -o file. A change lives only in the opened document until that save, so a refused one
 * leaves OUT unwritten. Results go to s.out, complaints to s.err, and the returned int is the
 * status the help text describes.
 */
#include "CliRules.h"

#include "CliDocument.h"
#include "qvlCanvas.h"
#include "qvlDocument.h"
#include "qvlNewDocument.h"
#include "qvlPlacementRules.h"
#include "qvlRuleCommands.h"
#include "qvlRuleListModel.h"
#include "qvlStudentObject.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTextStream>

#include <optional>

namespace Cli {

namespace {

// Usage writes this raw to the error stream and RulesHelp decodes it as Latin-1, so plain ASCII
// keeps both outputs the same.
const char* kRulesHelp =
    "Usage: quorvel-cli rules FILE [--json]\n"
    "       quorvel-cli rules FILE -o OUT (--apart N,N[,...] | --together N,N[,...] | --pin N=KEY |\n"
    "                                 --unpin N | --out N=KEY[,KEY...] | --friends N=N[,N...] |\n"
    "                                 --remove RULE_N | --import RULES.tsv |\n"
    "                                 --friends-from-field FIELD) [--note TEXT]\n"
    "       quorvel-cli rules FILE --export RULES.tsv\n"
    "  Lists the document's placement rules, one tab-separated line each (number, kind,\n"
    "  students, sections, note, state), or with --json {\"rules\": [{\"n\": 1, \"kind\": ...,\n"
    "  \"ids\": [...], \"numbers\": [...], \"section\": KEY (pins), \"sections\": [...] (keep-out),\n"
    "  \"note\": ..., \"active\": true}]}.\n"
    "  With -o it adds, removes or imports rules, one undo step each, and saves to OUT:\n"
    "  students are named by student number; RULE_N is the rule's number in the listing;\n"
    "  --friends-from-field makes friend requests from a student field holding student\n"
    "  numbers. --export writes the rule file (tab-separated, see the README).\n"
    "  Status 0 done; 1 refused (the application's message); 2 wrong usage or a file problem.\n";

// Parse accepts just these words as an action, each followed by one value. A word added here also
// needs a branch in Change, or it ends in the usage text there; --export is the exception, since
// Rules handles it before Change is called.
const QStringList kActions = {"--apart",   "--together", "--pin",    "--unpin",  "--out",
                              "--friends", "--remove",   "--import", "--export", "--friends-from-field"};

struct Arguments {
  QString file, out, note;
  // hasNote tells --note "" apart from no --note, which the text of note alone cannot do.
  bool hasNote = false, json = false;
  QString action, value;
};

// Yields nothing for wrong usage. An option that needs a value but stands last fails its hasValue
// test, cannot pass as the file name because of its dash, and so reaches the final else. A second
// action ends there too: in "F -o G --apart 1,2 --unpin 3", action is already filled when --unpin
// arrives. A value is taken as it comes, even with a leading dash.
std::optional<Arguments> Parse(const QStringList& args) {
  Arguments a;
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == QLatin1String("-o") && hasValue) {
      a.out = args[++i];
    } else if (arg == QLatin1String("--note") && hasValue) {
      a.note = args[++i];
      a.hasNote = true;
    } else if (arg == QLatin1String("--json")) {
      a.json = true;
    } else if (kActions.contains(arg) && hasValue && a.action.isEmpty()) {
      a.action = arg;
      a.value = args[++i];
    } else if (a.file.isEmpty() && !arg.startsWith(QLatin1Char('-'))) {
      a.file = arg;
    } else {
      return std::nullopt;
    }
  }
  if (a.file.isEmpty()) return std::nullopt;
  const bool exporting = a.action == QLatin1String("--export");
  if (a.action.isEmpty()) {
    if (!a.out.isEmpty() || a.hasNote) return std::nullopt;
  } else if (a.json || (exporting ? !a.out.isEmpty() || a.hasNote : a.out.isEmpty())) {
    return std::nullopt;
  }
  return a;
}

int Usage(Streams s) {
  s.err << kRulesHelp;
  return 2;
}

QJsonArray Strings(const QStringList& list) {
  QJsonArray a;
  for (const QString& t : list) a.append(t);
  return a;
}

int List(const qvlCanvas& canvas, bool json, Streams s) {
  const auto rows = qvlRuleListModel::BuildRows(canvas);
  const auto& rules = canvas.PlacementRules();
  if (!json) {
    for (const auto& row : rows)
      s.out << QStringList{QString::number(qvlRuleListModel::Number(row.position)),
                           row.kind,
                           row.students,
                           row.sections,
                           row.note,
                           qvlRuleState::Text(row.state)}
                   .join(QLatin1Char('\t'))
            << '\n';
    return 0;
  }
  QJsonArray list;
  for (const auto& row : rows) {
    // The row supplies the text columns of the plain listing; ids, numbers and section keys for
    // JSON come from the rule itself, found through the row's position.
    const qvlPlacementRule& rule = rules.At(row.position);
    QJsonArray ids, numbers;
    for (const auto& st : rule.students) {
      ids.append(st.id);
      numbers.append(st.number);
    }
    QJsonObject o{{QStringLiteral("n"), qvlRuleListModel::Number(row.position)},
                  {QStringLiteral("kind"), qvlPlacementRule::KindWord(rule.kind)},
                  {QStringLiteral("ids"), ids},
                  {QStringLiteral("numbers"), numbers}};
    // value(0) gives an empty string instead of failing when a pin holds no section.
    if (rule.kind == qvlPlacementRule::kPin) o.insert(QStringLiteral("section"), rule.sections.value(0));
    if (rule.kind == qvlPlacementRule::kOut) o.insert(QStringLiteral("sections"), Strings(rule.sections));
    o.insert(QStringLiteral("note"), rule.note);
    o.insert(QStringLiteral("active"), row.state != qvlRuleState::kInactive);
    list.append(o);
  }
  s.out << QJsonDocument(QJsonObject{{QStringLiteral("rules"), list}}).toJson(QJsonDocument::Indented);
  return 0;
}

// The students named by numbers, or nothing after naming the number the
// document does not hold.
std::optional<std::vector<qvlRuleStudent>> Named(const qvlRuleDirectory& directory, const QStringList& numbers,
                                                 Streams s) {
  // The lookup stops at the first unknown number, so one message is printed and no partial list
  // comes back.
  std::vector<qvlRuleStudent> students;
  for (const QString& number : numbers) {
    const auto* e = directory.ByNumber(number);
    if (!e) {
      s.err << QStringLiteral("The document has no student with number %1.").arg(number.trimmed()) << '\n';
      return std::nullopt;
    }
    students.push_back({e->student->GetStudentID(), e->student->GetStudentNumber()});
  }
  return students;
}

// Empty parts are kept: "12,,15" gives three items with an empty one in the middle, which goes on
// to the lookup or the rule like the others.
QStringList Items(const QString& list) {
  QStringList items;
  for (const QString& part : list.split(QLatin1Char(','))) items << part.trimmed();
  return items;
}

// Runs the action; 1 when refused (said why), 2 for wrong usage.
int Change(qvlCanvas& canvas, const Arguments& a, QString& done, Streams s) {
  const qvlRuleDirectory directory(canvas);
  // Shared by the five actions that create a rule. The students are resolved first, so an unknown
  // number returns 1 before AddRule is reached. The count after adding serves as the new rule's
  // number: with three rules before, the message says rule 4.
  const auto add = [&](qvlPlacementRule::eKind kind, const QStringList& numbers, const QStringList& sections,
                       const QString& step) {
    const auto students = Named(directory, numbers, s);
    if (!students) return 1;
    qvlPlacementRule rule;
    rule.kind = kind;
    rule.students = *students;
    rule.sections = sections;
    rule.note = a.note;
    if (!qvlRuleCommands::AddRule(canvas, rule, step)) return 1;
    done = QStringLiteral("Added rule %1.").arg(canvas.PlacementRules().Count());
    return 0;
  };
  // Splits at the first equals sign only: "12=A,B" gives "12" and "A,B", and "12=A=B" keeps "A=B"
  // on the right. Without a sign, left is the whole value and right is empty, hence the paired
  // test in the branches that need two sides.
  const QString left = a.value.section(QLatin1Char('='), 0, 0), right = a.value.section(QLatin1Char('='), 1);
  const bool paired = a.value.contains(QLatin1Char('='));
  if (a.action == QLatin1String("--apart"))
    return add(qvlPlacementRule::kApart, Items(a.value), {}, QStringLiteral("Keep Apart"));
  if (a.action == QLatin1String("--together"))
    return add(qvlPlacementRule::kTogether, Items(a.value), {}, QStringLiteral("Keep Together"));
  if (a.action == QLatin1String("--pin")) {
    if (!paired) return Usage(s);
    return add(qvlPlacementRule::kPin, {left.trimmed()}, Items(right), QStringLiteral("Pin"));
  }
  if (a.action == QLatin1String("--out")) {
    if (!paired) return Usage(s);
    return add(qvlPlacementRule::kOut, {left.trimmed()}, Items(right), QStringLiteral("Keep Out"));
  }
  if (a.action == QLatin1String("--friends")) {
    if (!paired) return Usage(s);
    // The student before the equals sign goes first: "7=8,9" becomes 7, 8, 9. Keep that order,
    // since nothing else set here tells the one who asks from the friends.
    return add(qvlPlacementRule::kFriends, QStringList{left.trimmed()} + Items(right), {}, QStringLiteral("Friends"));
  }
  // The actions that create a rule with a note have returned above, so --note is wrong usage from
  // here on. Unlike the checks in Parse, this one runs after the document is opened.
  if (a.hasNote) return Usage(s);
  if (a.action == QLatin1String("--unpin")) {
    const auto students = Named(directory, {a.value}, s);
    if (!students) return 1;
    if (!qvlRuleCommands::Unpin(canvas, students->front().id)) return 1;
    done = QStringLiteral("Unpinned %1.").arg(a.value.trimmed());
    return 0;
  }
  if (a.action == QLatin1String("--remove")) {
    bool ok = false;
    const int n = a.value.trimmed().toInt(&ok);
    // Text that is not a number leaves n at 0 and ok false, so "abc" is refused whatever
    // PositionOf gives. The range test keeps a position past the last rule from reaching
    // DeleteRules.
    const int position = qvlRuleListModel::PositionOf(n);
    if (!ok || position < 0 || position >= canvas.PlacementRules().Count()) {
      s.err << QStringLiteral("There is no rule %1.").arg(a.value.trimmed()) << '\n';
      return 1;
    }
    if (!qvlRuleCommands::DeleteRules(canvas, {position})) return 1;
    done = QStringLiteral("Removed rule %1.").arg(n);
    return 0;
  }
  if (a.action == QLatin1String("--import")) {
    QFile file(a.value);
    if (!file.open(QIODevice::ReadOnly)) {
      s.err << QStringLiteral("The file \"%1\" could not be opened: %2").arg(a.value, file.errorString()) << '\n';
      // A file that cannot be opened is status 2, while an import that ImportRuleFile turns down
      // is status 1.
      return 2;
    }
    int added = 0;
    if (!qvlRuleCommands::ImportRuleFile(canvas, file.readAll(), &added)) return 1;
    done = QStringLiteral("Imported %1 rules.").arg(added);
    return 0;
  }
  if (a.action == QLatin1String("--friends-from-field")) {
    int made = 0;
    if (!qvlRuleCommands::FriendsFromField(canvas, a.value, &made)) return 1;
    done = QStringLiteral("Made %1 friend requests.").arg(made);
    return 0;
  }
  return Usage(s);
}

}  // namespace

QString RulesHelp() { return QString::fromLatin1(kRulesHelp); }

int Rules(const QStringList& args, Streams s) {
  const auto a = Parse(args);
  if (!a) return Usage(s);
  auto document = qvlNewDocument();
  // OpenDocument returns a negative value to go on and zero or more to stop with that status,
  // whereas Change and SaveDocument below return 0 to go on.
  if (const int status = OpenDocument(a->file, *document, s); status >= 0) return status;
  auto* canvas = static_cast<qvlCanvas*>(document->Canvas());
  CliServices services(s.err);
  if (a->action.isEmpty()) return List(*canvas, a->json, s);
  if (a->action == QLatin1String("--export")) {
    // QSaveFile writes to a temporary file and replaces the target in commit, so a failed or short
    // write leaves an existing rule file as it was.
    QSaveFile file(a->value);
    const QByteArray bytes = qvlRuleCommands::ExportRuleFile(*canvas);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
      s.err << QStringLiteral("The file \"%1\" could not be written: %2").arg(a->value, file.errorString()) << '\n';
      return 2;
    }
    // The path is inserted last, so a "%1" within it is not taken for a placeholder.
    s.out << QStringLiteral("Exported %1 rules to %2\n").arg(canvas->PlacementRules().Count()).arg(a->value);
    return 0;
  }
  QString done;
  if (const int status = Change(*canvas, *a, done, s); status != 0) return status;
  if (const int status = SaveDocument(*document, a->out, s); status != 0) return status;
  // Change only fills done; printing it after the save means no success is reported when OUT could
  // not be written.
  s.out << done << QStringLiteral(" Saved %1\n").arg(a->out);
  return 0;
}

}  // namespace Cli
