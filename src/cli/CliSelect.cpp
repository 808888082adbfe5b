/*
 * Answers a query about the students of one page and prints the matching IDs. Parse turns the
 * arguments into a qvlSelectStudentsChoice, Select opens the document and goes to the page, and
 * qvlSelectStudents::Run makes the selection that SelectedStudents then reads back. The selection
 * is made in the opened document, which this command does not save.
 */
#include "CliSelect.h"

#include "CliDocument.h"

#include "SelectionParameter.h"
#include "TextUtil.h"
#include "qvlCanvas.h"
#include "qvlDocument.h"
#include "qvlNewDocument.h"
#include "qvlSelectStudents.h"
#include "qvlStudentObject.h"

#include <QTextStream>

#include <optional>

namespace Cli {

namespace {

const char* kSelectHelp =
    "Usage: quorvel-cli select FILE --page NAME (--all | --unassigned | --where FIELD --op OP\n"
    "                           --value V [--value2 V]) [--include-assigned]\n"
    "  Prints the IDs of the students \"Select Students...\" selects on the page, comma-separated:\n"
    "  the loose students, then those in groups, then those in sections, each in page order.\n"
    "  --all                every student of the page\n"
    "  --unassigned         every student not in a section (loose or in a group)\n"
    "  --where FIELD        students whose value of FIELD passes the comparison OP:\n"
    "                         eq ne   equal (not equal) to V, as text, letter case aside\n"
    "                         gt ge lt le   greater (or equal), less (or equal) than V, as\n"
    "                                 numbers (a value that is not a number counts as 0)\n"
    "                         between not-between   inside (outside) V to --value2, ends included\n"
    "  --include-assigned   with --where, students in sections are tested too\n"
    "  Status 0 done (also when nobody matches); 2 wrong usage or a file problem.\n";

struct SelectArguments {
  QString file, page, field, op, value, value2;
  // These flags let an empty value count as given, so --value "" is a valid comparison with empty
  // text.
  bool haveValue = false, haveValue2 = false;
  int choices = 0;  // how many of --all, --unassigned, --where
  qvlSelectStudentsChoice choice;
};

std::optional<SelectArguments> Parse(const QStringList& args) {
  SelectArguments a;
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& arg = args[i];
    const bool valued = i + 1 < args.size();
    if (arg == QLatin1String("--page") && valued) {
      a.page = args[++i];
    } else if (arg == QLatin1String("--all")) {
      a.choice.choice = qvlSelectStudentsChoice::kAll;
      ++a.choices;
    } else if (arg == QLatin1String("--unassigned")) {
      a.choice.choice = qvlSelectStudentsChoice::kAllUnassigned;
      ++a.choices;
    } else if (arg == QLatin1String("--where") && valued) {
      a.choice.choice = qvlSelectStudentsChoice::kSpecific;
      a.field = args[++i];
      ++a.choices;
    } else if (arg == QLatin1String("--op") && valued) {
      a.op = args[++i];
    } else if (arg == QLatin1String("--value") && valued) {
      a.value = args[++i];
      a.haveValue = true;
    } else if (arg == QLatin1String("--value2") && valued) {
      a.value2 = args[++i];
      a.haveValue2 = true;
    } else if (arg == QLatin1String("--include-assigned")) {
      a.choice.includeAssigned = true;
    } else if (a.file.isEmpty() && !arg.startsWith(QLatin1Char('-'))) {
      a.file = arg;
    } else {
      return std::nullopt;
    }
  }
  // Counting the choices instead of letting the last one win catches "--all --unassigned" and also
  // "--all --all", which both leave 2; giving none leaves 0.
  if (a.file.isEmpty() || a.page.isEmpty() || a.choices != 1) return std::nullopt;
  if (a.choice.choice != qvlSelectStudentsChoice::kSpecific) {
    // As in the dialog, only a comparison looks into sections.
    if (!a.op.isEmpty() || a.haveValue || a.haveValue2) return std::nullopt;
    // --include-assigned beside --all or --unassigned is dropped quietly, while --op and the
    // values are refused above.
    a.choice.includeAssigned = false;
    return a;
  }
  const auto type = ComparisonNamed(a.op);
  // type must be tested before the last condition dereferences it, so the order matters. --value2
  // has to be present exactly when the comparison takes a second value: "between" without it
  // fails, and so does "eq" with it.
  if (Text::IsBlank(a.field) || !type || !a.haveValue ||
      a.haveValue2 != SelectionParameter::HasSecondCompareValue(*type))
    return std::nullopt;
  // The field name is trimmed, but the values pass on as typed, spaces included.
  a.choice.parameter = SelectionParameter(Text::Trim(a.field), *type, a.value, a.value2);
  return a;
}

}  // namespace

QString SelectHelp() { return QString::fromLatin1(kSelectHelp); }

int Select(const QStringList& args, Streams s) {
  const auto a = Parse(args);
  if (!a) {
    s.err << kSelectHelp;
    return 2;
  }
  auto document = qvlNewDocument();
  if (const int status = OpenDocument(a->file, *document, s); status >= 0) return status;
  auto* canvas = static_cast<qvlCanvas*>(document->Canvas());
  // Has to come before Run, which is given no page of its own. A result below 1 means there is no
  // page to work on; otherwise the same number tells SelectedStudents which page to read.
  const qint64 page = GoToPage(*canvas, a->page, s);
  if (page < 1) return 2;
  CliServices services(s.err);
  if (!qvlSelectStudents::Run(*canvas, a->choice, document->pSchedulingForNextYear)) return 1;
  QStringList ids;
  // When nobody matches, the list stays empty and an empty line is printed with status 0, so a
  // script can tell no match from a failure.
  for (const auto& student : qvlSelectStudents::SelectedStudents(*canvas, page))
    ids << student->GetStudentID_AsString();
  s.out << ids.join(QLatin1Char(',')) << '\n';
  return 0;
}

}  // namespace Cli
