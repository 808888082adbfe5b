/*
 * Runs the section editor without a window, for checking expressions and for editing or adding one
 * section. Section parses its arguments, opens the document and passes a callback to the section
 * commands; they hand an editor to that callback, which fills it through Fill and presses Save.
 * The file is written just when the command reports kDone, so a refusal leaves OUT alone.
 * Expression needs no document and uses the rule check directly.
 */
#include "CliEditing.h"

#include "CliDocument.h"

#include "TextUtil.h"
#include "qvlCanvas.h"
#include "qvlDocument.h"
#include "qvlNewDocument.h"
#include "qvlSectionCommands.h"
#include "qvlSectionObject.h"
#include "qvlSectionRules.h"
#include "zelk_PS_SectionData.h"

#include <QTextStream>

#include <functional>
#include <optional>

namespace Cli {

namespace {

const char* kExpressionHelp =
    "Usage: quorvel-cli expression TEXT...\n"
    "  Checks section expressions as the section editor does: one line per argument, the form\n"
    "  the editor stores (\"1 - 3 ( a - c ) 5(B)\" is stored as \"1-3(a-c) 5(B)\") or the\n"
    "  editor's message. Status 0 when every one is valid, 1 when any is not.\n";

const char* kSectionHelp =
    "Usage: quorvel-cli section FILE -o OUT (--edit KEY | --add --page NAME [--dependent-only])\n"
    "                           [field options]\n"
    "  Edits a section (a box or a dependent-only section) or adds one to a page, as the\n"
    "  section editor's Save does: the same checks and messages, one undo step. Fields not\n"
    "  given keep their values (a new section starts empty).\n"
    "  --course C          the course number (one of the document's courses)\n"
    "  --section S         the section number\n"
    "  --room R            the room\n"
    "  --teacher ID        the teacher, by id\n"
    "  --term ID           the term id\n"
    "  --max N             the maximum enrollment\n"
    "  --house H           the house (\"\" for none)\n"
    "  --team T            the team (\"\" for none)\n"
    "  --expression E      the period/day expression, e.g. \"1-3(A) 5(B)\"\n"
    "  --dependents K,K    the keys of the dependent sections (\"\" for none)\n"
    "  --grade-scale G     the grade scale id\n"
    "  Status 0 saved; 1 the editor refused (its message on standard error); 2 wrong usage or a\n"
    "  file problem.\n";

// An optional without a value means the option was not given and the field stays as it is; an
// empty string is a real value, so --house "" asks for no house.
struct SectionArguments {
  QString file, out, editKey, page;
  bool add = false;
  bool dependentOnly = false;
  std::optional<QString> course, section, room, teacher, term, max, house, team, expression, dependents, gradeScale;
};

// Checks the form of the command line and nothing else; no value stands for wrong usage. Whether
// keys, pages and field values exist is found out later.
std::optional<SectionArguments> Parse(const QStringList& args) {
  SectionArguments a;
  // Pairs each option with the member it fills. A new field needs a member, a row here and a line
  // in Fill that passes it to the editor.
  const std::pair<const char*, std::optional<QString> SectionArguments::*> fields[] = {
      {"--course", &SectionArguments::course},
      {"--section", &SectionArguments::section},
      {"--room", &SectionArguments::room},
      {"--teacher", &SectionArguments::teacher},
      {"--term", &SectionArguments::term},
      {"--max", &SectionArguments::max},
      {"--house", &SectionArguments::house},
      {"--team", &SectionArguments::team},
      {"--expression", &SectionArguments::expression},
      {"--dependents", &SectionArguments::dependents},
      {"--grade-scale", &SectionArguments::gradeScale}};
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& arg = args[i];
    // An option in last place has no value, so it matches none of the valued branches and is
    // refused for its leading dash.
    const bool valued = i + 1 < args.size();
    bool matched = false;
    for (const auto& [name, member] : fields)
      if (arg == QLatin1String(name) && valued) {
        // Steps past the value so that it is not read as an option or a file name. The value may
        // start with a dash, and a repeated option replaces the earlier value.
        a.*member = args[++i];
        matched = true;
        break;
      }
    // The break above leaves just the search through the table, so the flag is needed to move on
    // to the next argument.
    if (matched) continue;
    if (arg == QLatin1String("-o") && valued) {
      a.out = args[++i];
    } else if (arg == QLatin1String("--edit") && valued) {
      a.editKey = args[++i];
    } else if (arg == QLatin1String("--page") && valued) {
      a.page = args[++i];
    } else if (arg == QLatin1String("--add")) {
      a.add = true;
    } else if (arg == QLatin1String("--dependent-only")) {
      a.dependentOnly = true;
    } else if (a.file.isEmpty() && !arg.startsWith(QLatin1Char('-'))) {
      a.file = arg;
    } else {
      return std::nullopt;
    }
  }
  const bool edit = !a.editKey.isEmpty();
  // Exactly one of --edit and --add must be given: with neither, both sides are false, and with
  // both, both are true, so equality means wrong usage. An empty key after --edit counts as not
  // given.
  if (a.file.isEmpty() || a.out.isEmpty() || edit == a.add) return std::nullopt;
  if (a.add && a.page.isEmpty()) return std::nullopt;
  // These two belong to adding. An edit finds its section by key across all pages, so a page would
  // have no effect.
  if (edit && (a.dependentOnly || !a.page.isEmpty())) return std::nullopt;
  return a;
}

// A choice from a pop-up by its text: a text no row holds leaves the
// pop-up without a choice, as the editor's own lookup does.
void Choose(qvlSectionEditor::Popup& popup, const QString& text, const std::function<void(int)>& select) {
  // Blank text picks row 0 when that row is itself empty, as in --team "" with an empty first row.
  // In other cases the trimmed text is looked up and the result is passed on unchanged.
  select(Text::IsBlank(text) && !popup.rows.empty() && popup.rows[0].text.isEmpty() ? 0 : popup.Find(Text::Trim(text)));
}

// Fills the editor from the options and presses Save; a house the list
// does not hold is refused rather than saved as none.
bool Fill(qvlSectionEditor& e, const SectionArguments& a, Streams s) {
  // Asked before any field is touched; the editor is cancelled so that it ends without a save.
  if (!e.AllowEdit()) {
    s.err << "Sections cannot be changed in a document exported for the schedule side.\n";
    e.Cancel();
    return false;
  }
  // Course and section number come first, and each can refuse; in that case no later field is set
  // and Save is not reached.
  if (a.course) {
    const int row = e.course.Find(Text::Trim(*a.course));
    if (!e.SelectCourse(row)) return false;
  }
  if (a.section && !e.SetSectionNumber(*a.section)) return false;
  // The plain text fields go in as typed, with no check at this point.
  if (a.room) e.room = *a.room;
  if (a.max) e.maxEnrollment = *a.max;
  if (a.expression) e.expression = *a.expression;
  if (a.dependents) e.dependentSections = *a.dependents;
  if (a.gradeScale) e.gradeScaleID = *a.gradeScale;
  if (a.term) Choose(e.term, *a.term, [&e](int row) { e.SelectTerm(row); });
  if (a.team) Choose(e.team, *a.team, [&e](int row) { e.SelectTeam(row); });
  // An unknown teacher leaves the editor without a choice and goes on to Save, unlike an unknown
  // house, which stops just below.
  if (a.teacher && !e.SelectTeacherByID(*a.teacher)) e.SelectTeacher(-1);
  if (a.house && !e.SelectHouseByText(*a.house)) {
    s.err << QStringLiteral("There is no house named \"%1\".").arg(*a.house) << '\n';
    return false;
  }
  // The answer of Save becomes the answer of the callback.
  return e.Save();
}

}  // namespace

QString EditingHelp(const QString& command) {
  if (command == QLatin1String("expression")) return QString::fromLatin1(kExpressionHelp);
  if (command == QLatin1String("section")) return QString::fromLatin1(kSectionHelp);
  // CommandHelp relies on this empty answer to try the next helper.
  return {};
}

// Each argument is one expression, so one with spaces has to be quoted in the shell.
int Expression(const QStringList& args, Streams s) {
  if (args.isEmpty()) {
    s.err << kExpressionHelp;
    return 2;
  }
  int status = 0;
  for (const QString& text : args) {
    const auto check = qvlSectionRules::CheckExpression(text);
    if (check.valid) {
      s.out << check.normalised << '\n';
    } else {
      // The message goes to s.out, not s.err, so that the output keeps one line per argument, in
      // order.
      s.out << qvlSectionRules::ExpressionMessage() << '\n';
      // Stays at 1 once set: valid, invalid, valid ends with status 1, yet all three are checked.
      status = 1;
    }
  }
  return status;
}

int Section(const QStringList& args, Streams s) {
  const auto a = Parse(args);
  if (!a) {
    s.err << kSectionHelp;
    return 2;
  }
  auto document = qvlNewDocument();
  if (const int status = OpenDocument(a->file, *document, s); status >= 0) return status;
  // The cast is unchecked and relies on qvlNewDocument giving a document whose canvas is a
  // qvlCanvas.
  auto* canvas = static_cast<qvlCanvas*>(document->Canvas());
  // In place before any section command runs, so their messages reach s.err and their questions
  // are answered yes without waiting for anyone.
  CliServices services(s.err);
  const auto context = qvlSectionCommands::ContextOf(*document, false);
  // Captures a and s by reference, so it must not be used after this function returns.
  const qvlSectionCommands::RunEditor run = [&](qvlSectionEditor& e, QString*) { return Fill(e, *a, s); };

  QString key;
  // Starts as refused, so saving takes an explicit kDone.
  qvlSectionCommands::eOutcome outcome = qvlSectionCommands::kRefused;
  if (a->add) {
    // The add commands receive no page, so the wanted one is made current first. A missing page
    // ends with 2, a missing section further down with 1.
    if (GoToPage(*canvas, a->page, s) < 1) return 2;
    if (context.scheduleSide) {
      s.err << "Sections cannot be added to a document exported for the schedule side.\n";
      return 1;
    }
    if (a->dependentOnly) {
      std::shared_ptr<zelk_PS::SectionData> record;
      outcome = qvlSectionCommands::AddNewDependentOnlySection(*document, context, run, &record);
      // The record is empty when none was handed back, so the key is read just when there is one.
      if (record) key = record->GetSectionDataKey();
    } else {
      std::shared_ptr<qvlSectionObject> box;
      outcome = qvlSectionCommands::AddNewSection(*document, context, run, &box);
      if (box) key = box->GetKey();
    }
  } else {
    std::shared_ptr<qvlSectionObject> box;
    // Boxes on all pages are tried before the dependent-only sections, so a box wins if both have
    // the key.
    for (const auto& candidate : canvas->GetSectionsForAllPages())
      if (Text::Equals(candidate->GetKey(), Text::Trim(a->editKey))) {
        box = candidate;
        break;
      }
    if (box) {
      outcome = qvlSectionCommands::EditSection(*document, context, box, run);
      // Read after the edit, so the closing message names the section as it now stands.
      key = box->GetKey();
    } else if (const auto record = canvas->GetDependentSection(Text::Trim(a->editKey))) {
      outcome = qvlSectionCommands::EditDependentOnlySection(*document, context, record, true, run);
      key = record->GetSectionDataKey();
    } else {
      s.err << QStringLiteral("There is no section \"%1\".").arg(a->editKey) << '\n';
      return 1;
    }
  }
  // Leaves before the save; changes made in memory go away with the document.
  if (outcome != qvlSectionCommands::kDone) return 1;
  if (const int status = SaveDocument(*document, a->out, s); status != 0) return status;
  s.out << QStringLiteral("Saved section %1. Saved %2\n").arg(key, a->out);
  return 0;
}

}  // namespace Cli
