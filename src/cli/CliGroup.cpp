/*
 * Groups the students of one page into new groups and saves the result as another file. Parse
 * splits the command line, and GroupingOptions pairs the --by fields with their --option texts
 * through ParseOption; both finish before the document is opened. Group then opens it, goes to the
 * page, selects the students, asks for confirmation and runs qvlAutoGroup on that selection. The
 * steps must keep this order, because the command object works on the page and selection left in
 * the canvas. A failure at one of them returns before the save, so OUT is then not written.
 */
#include "CliGroup.h"

#include "CliDocument.h"

#include "TextUtil.h"
#include "UserServices.h"
#include "qvlAutoDistribute.h"
#include "qvlAutoGroup.h"
#include "qvlCanvas.h"
#include "qvlCanvasPage.h"
#include "qvlDocument.h"
#include "qvlDocumentFile.h"
#include "qvlGroupObject.h"
#include "qvlNewDocument.h"
#include "qvlSectionObject.h"
#include "qvlStudentObject.h"
#include "zelk_PS_FieldGroupingOption.h"
#include "zelk_PS_FieldGroupingOptionSet.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <map>
#include <optional>

namespace Cli {

namespace {

using zelk_PS::FieldGroupingOption;

// The width of the canvas the new groups are placed on.
constexpr qint64 kPageWidth = 1200;

const char* kGroupHelp =
    "Usage: quorvel-cli group FILE -o OUT --page NAME --by FIELD[,FIELD...] [options]\n"
    "  The auto-group command on one page: takes the students out of their places and puts\n"
    "  them into new groups, one per combination of the fields' values; students the options\n"
    "  leave out go into one group \"Group\".\n"
    "  --students unassigned|ID,... students to group (default every student of the page that\n"
    "                               is not in a section)\n"
    "  --option FIELD:KIND[:VALUE[:VALUE2]]\n"
    "                               a grouping option of one of the --by fields; repeat it for\n"
    "                               more, tried in the order given. A field without one groups\n"
    "                               by each value. KIND is one of\n"
    "                                 value        one group per remaining value\n"
    "                                 rest         all remaining students in one group\n"
    "                                 eq ne lt le gt ge VALUE   values equal to (not equal to,\n"
    "                                              less than, ...) VALUE, in one group\n"
    "                                 between not-between VALUE:VALUE2   values in (outside)\n"
    "                                              the range, in one group\n"
    "                               ne to not-between ending in -each (lt-each) give a group\n"
    "                               per value instead of one for all.\n"
    "  --json                       print {\"groups\": [{\"name\": ..., \"students\": [ID]}]}\n"
    "  Status 0 done; 1 nothing to group or an internal problem; 2 wrong usage or a file\n"
    "  problem.\n";

// "eq" or "lt-each" and the values after it; nothing for an unknown kind.
std::shared_ptr<FieldGroupingOption> ParseOption(const QString& text) {
  // Only the first colon separates the kind from its values, so "eq:9:30" has the kind eq and the
  // single value "9:30".
  const qsizetype colon = text.indexOf(QLatin1Char(':'));
  QString word = colon < 0 ? text : text.left(colon);
  const QString values = colon < 0 ? QString() : text.mid(colon + 1);
  const bool each = word.endsWith(QLatin1String("-each"));
  // Takes off the five characters of "-each", so "lt-each" is looked up as "lt" and the suffix
  // survives in the flag alone.
  if (each) word.chop(5);
  std::optional<qint64> named;
  if (word == QLatin1String("value"))
    named = FieldGroupingOption::kGroupAllRemainingByValue;
  else if (word == QLatin1String("rest"))
    named = FieldGroupingOption::kGroupAllRemainingTogether;
  else
    named = ComparisonNamed(word);
  if (!named) return nullptr;
  const qint64 kind = *named;
  if (each && !FieldGroupingOption::IsValidSelectedGroupingOption(kind)) return nullptr;
  // A kind without a compare value refuses even a bare colon: the test is on the colon's presence,
  // not on whether text follows it.
  if (!FieldGroupingOption::IsValidFirstCompareValue(kind) && colon >= 0) return nullptr;
  QString first = values, second;
  if (FieldGroupingOption::IsValidSecondCompareValue(kind)) {
    // A range needs both ends. "between:10:20" arrives here with the values "10:20" and gives
    // first "10" and second "20"; further colons stay in the second value.
    if (!values.contains(QLatin1Char(':'))) return nullptr;
    first = values.section(QLatin1Char(':'), 0, 0);
    second = values.section(QLatin1Char(':'), 1);
  }
  return std::make_shared<FieldGroupingOption>(
      kind, first, second,
      each ? FieldGroupingOption::kSeparateGroupForEachValue : FieldGroupingOption::kOneGroupForAll);
}

// The parsed command line. Students starts as "unassigned", so a missing --students needs no
// special case later.
struct GroupArguments {
  QString file, out, page, students = QStringLiteral("unassigned");
  QStringList by;
  QStringList options;  // FIELD:KIND..., in order
  bool json = false;
};

std::optional<GroupArguments> Parse(const QStringList& args) {
  GroupArguments a;
  bool haveBy = false;
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& arg = args[i];
    // False for the last argument. An option that needs a value then matches no branch, is kept
    // out of the file branch by its dash and ends as wrong usage.
    const bool valued = i + 1 < args.size();
    if (arg == QLatin1String("-o") && valued) {
      a.out = args[++i];
    } else if (arg == QLatin1String("--page") && valued) {
      a.page = args[++i];
    } else if (arg == QLatin1String("--by") && valued) {
      haveBy = true;
      // Repeated --by options add up instead of replacing each other, and blank names are skipped:
      // "TEAM, ,HOUSE" gives two fields.
      for (const QString& f : args[++i].split(QLatin1Char(',')))
        if (!Text::IsBlank(f)) a.by << Text::Trim(f);
    } else if (arg == QLatin1String("--students") && valued) {
      a.students = args[++i];
    } else if (arg == QLatin1String("--option") && valued) {
      a.options << args[++i];
    } else if (arg == QLatin1String("--json")) {
      a.json = true;
    } else if (a.file.isEmpty() && !arg.startsWith(QLatin1Char('-'))) {
      a.file = arg;
    } else {
      return std::nullopt;
    }
  }
  // A --by made of commas and blanks leaves the list empty and is refused like a missing one.
  if (a.file.isEmpty() || a.out.isEmpty() || a.page.isEmpty() || !haveBy || a.by.isEmpty()) return std::nullopt;
  return a;
}

// The --by fields with their options; nothing when an option is malformed
// or names another field.
std::optional<qvlAutoGroupOptions> GroupingOptions(const GroupArguments& a) {
  // Runs parallel to a.by: the set at index i belongs to the field at index i, and later loops
  // rely on that.
  std::vector<std::shared_ptr<zelk_PS::FieldGroupingOptionSet>> sets;
  for (qsizetype i = 0; i < a.by.size(); ++i) sets.push_back(std::make_shared<zelk_PS::FieldGroupingOptionSet>());
  for (const QString& text : a.options) {
    // Splits off the field name and leaves the rest to ParseOption: "TEAM:eq:Red" gives the field
    // "TEAM" and the option text "eq:Red".
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (colon < 0) return std::nullopt;
    const QString field = Text::Trim(text.left(colon));
    qsizetype index = -1;
    // The index test in the loop condition stops at the first matching field. An index still at -1
    // means the option names a field outside --by.
    for (qsizetype i = 0; i < a.by.size() && index < 0; ++i)
      if (Text::Equals(a.by[i], field)) index = i;
    auto option = ParseOption(text.mid(colon + 1));
    if (index < 0 || !option) return std::nullopt;
    sets[size_t(index)]->AddGroupingOption(std::move(option));
  }
  qvlAutoGroupOptions options;
  // Must run after the options are added, since an empty set is the sign that a field had none.
  // The fields keep their --by order.
  for (qsizetype i = 0; i < a.by.size(); ++i) {
    // The dialog's own opening choice: a group per value.
    if (sets[size_t(i)]->CountGroupingOptions() == 0)
      sets[size_t(i)]->AddGroupingOption(
          std::make_shared<FieldGroupingOption>(FieldGroupingOption::kGroupAllRemainingByValue));
    options.fields.push_back({a.by[i], sets[size_t(i)]});
  }
  return options;
}

}  // namespace

QString GroupHelp() { return QString::fromLatin1(kGroupHelp); }

int Group(const QStringList& args, Streams s) {
  const auto a = Parse(args);
  // GroupingOptions is called just when Parse succeeded; either failure leads to the same usage
  // text.
  const auto options = a ? GroupingOptions(*a) : std::nullopt;
  if (!a || !options) {
    s.err << kGroupHelp;
    return 2;
  }
  auto document = qvlNewDocument();
  // OpenDocument returns a negative number when the document is open; zero or more is the exit
  // code to pass on.
  if (const int status = OpenDocument(a->file, *document, s); status >= 0) return status;
  auto* canvas = static_cast<qvlCanvas*>(document->Canvas());
  const qint64 page = GoToPage(*canvas, a->page, s);
  if (page < 1) return 2;
  // A negative count is an error in the --students argument and means status 2; zero is a valid
  // request that matches nobody and means status 1.
  const qint64 selected = SelectStudents(*canvas, page, a->students, s);
  if (selected < 0) return 2;
  if (selected == 0) {
    s.err << QStringLiteral("There are no students to group on page \"%1\".").arg(a->page) << '\n';
    return 1;
  }

  // Made before ConfirmReassign and kept in scope until the function returns, so that it is in
  // place for the confirmation and the run.
  CliServices services(s.err);
  if (!qvlAutoDistribute::ConfirmReassign(*canvas)) return 1;
  qvlAutoGroup command(*canvas, document->pSchedulingForNextYear, kPageWidth, document->pStudentFieldAliases);
  const auto result = command.Run(*options);
  if (result.outcome != qvlAutoGroup::kDone) return 1;
  // Saved before anything is printed, so output on s.out means that OUT was written.
  if (const int status = SaveDocument(*document, a->out, s); status != 0) return status;
  if (a->json) {
    QJsonArray groups;
    for (const auto& group : result.groups) {
      QJsonArray ids;
      // Contained objects are numbered from 1. Those that are not students fail the cast and are
      // left out of the ID list.
      for (qint64 n = 1; n <= group->CountContainedObjects(); ++n)
        if (auto student = std::dynamic_pointer_cast<qvlStudentObject>(group->GetObject(n)))
          ids.append(student->GetStudentID());
      groups.append(QJsonObject{{QStringLiteral("name"), group->GetGroupName()}, {QStringLiteral("students"), ids}});
    }
    s.out << QJsonDocument(QJsonObject{{QStringLiteral("groups"), groups}}).toJson(QJsonDocument::Indented);
  } else {
    // The student count is the number selected beforehand, not a sum over the new groups.
    s.out << QStringLiteral("Made %1 groups of %2 students. Saved %3\n")
                 .arg(result.groups.size())
                 .arg(selected)
                 .arg(a->out);
  }
  return 0;
}

}  // namespace Cli
