/*
 * Lists, finds and changes sections and students of a saved document for the commands sections,
 * students, student and find. Each command follows one path: Parse splits the arguments, the
 * command checks their combination, the document is opened, and the work goes to the SL, ST,
 * qvlFind or qvlStudentDetails code. Listings are printed and leave the file as it is, while a
 * change is saved to OUT before its success line appears. Status 2 stands for wrong usage or a
 * file problem, 1 for a refusal or a missing item. CliServices is made once the document is open,
 * ahead of the calls that show messages.
 */
#include "CliLists.h"

#include "CliDocument.h"
#include "TextUtil.h"
#include "qvlCanvas.h"
#include "qvlCanvasPage.h"
#include "qvlContainerObject.h"
#include "qvlDocument.h"
#include "qvlFind.h"
#include "qvlNewDocument.h"
#include "qvlSectionLists.h"
#include "qvlSectionObject.h"
#include "qvlStudentChanges.h"
#include "qvlStudentObject.h"
#include "zelk_PS.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <map>
#include <optional>

namespace Cli {

namespace {

namespace SL = qvlSectionLists;
namespace ST = qvlStudentLists;

// The width of the canvas a section or student brought back is placed on.
constexpr qint64 kPageWidth = 1200;

const char* kSectionsHelp =
    "Usage: quorvel-cli sections FILE --list dependent|added|modified|deleted [--page NAME] [--json]\n"
    "       quorvel-cli sections FILE -o OUT (--delete KEY | --undelete KEY | --make-top-level KEY)\n"
    "                                [--list TYPE] [--page NAME]\n"
    "  Lists the dependent-only, added, modified or deleted sections of the page's grades (of\n"
    "  every page without --page), one tab-separated line each under the list's headings, or\n"
    "  with --json {\"list\": TYPE, \"sections\": [{\"key\": ..., ...}]}.\n"
    "  With -o it acts as the list windows do and saves to OUT (one undo step each):\n"
    "  --delete KEY          deletes a dependent-only section (lists dependent, added)\n"
    "  --undelete KEY        brings a deleted section back (list deleted)\n"
    "  --make-top-level KEY  gives a dependent-only section a box of its own (list dependent)\n"
    "  Status 0 done; 1 refused (the application's message) or no such section in the list;\n"
    "  2 wrong usage or a file problem.\n";

const char* kStudentsHelp =
    "Usage: quorvel-cli students FILE --list modified|deleted [--page NAME] [--json]\n"
    "       quorvel-cli students FILE -o OUT --undelete ID [--page NAME]\n"
    "  Lists the modified or deleted students of the page's grades (of every page without\n"
    "  --page), or brings a deleted student back onto its page and saves to OUT.\n"
    "  Status 0 done; 1 no such student in the list; 2 wrong usage or a file problem.\n";

const char* kStudentHelp =
    "Usage: quorvel-cli student FILE -o OUT --id ID [--house H] [--team T]\n"
    "  Changes a student's scheduling house or team as Student Details does: H and T must be\n"
    "  names of the document's house and team lists (an empty text clears). One undo step.\n"
    "  Status 0 done; 1 no such student, house or team; 2 wrong usage or a file problem.\n";

const char* kFindHelp =
    "Usage: quorvel-cli find FILE --page NAME (--section KEY | --student NUMBER)\n"
    "  Prints where the section (its place on the page) or the student (the section or group\n"
    "  holding it, or loose) is, as the Find commands find them.\n"
    "  Status 0 found; 1 not found (the application's message); 2 wrong usage or a file problem.\n";

// The command line common to the four commands. Options special to one command are held in values
// under their full name, dashes included, so Has and Value must be asked with the same spelling.
struct Arguments {
  QString file, out, page;
  std::map<QString, QString> values;  // option -> value
  bool json = false;
};

// Options that take a value, of one command; anything else is wrong usage.
std::optional<Arguments> Parse(const QStringList& args, const QStringList& valued) {
  Arguments a;
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& arg = args[i];
    // An option without a following value matches none of the value branches. Its dash also keeps
    // it from being taken as the file, so it ends as wrong usage.
    const bool hasValue = i + 1 < args.size();
    if (arg == QLatin1String("-o") && hasValue) {
      a.out = args[++i];
    } else if (arg == QLatin1String("--page") && hasValue) {
      a.page = args[++i];
    } else if (arg == QLatin1String("--json")) {
      // A second use of the same valued option fails the count test and is refused, so two
      // --delete keys cannot pass with one silently ignored. For -o and --page the later value
      // replaces the earlier.
      a.json = true;
    } else if (valued.contains(arg) && hasValue && !a.values.count(arg)) {
      a.values[arg] = args[++i];
    } else if (a.file.isEmpty() && !arg.startsWith(QLatin1Char('-'))) {
      a.file = arg;
    } else {
      return std::nullopt;
    }
  }
  // Only the file is required here. Which of the other options must or must not appear together
  // differs by command and is checked there.
  if (a.file.isEmpty()) return std::nullopt;
  return a;
}

// An option that is absent and one given an empty text both come back empty; where that difference
// matters, ask Has first.
QString Value(const Arguments& a, const char* option) {
  const auto it = a.values.find(QString::fromLatin1(option));
  return it == a.values.end() ? QString() : it->second;
}
bool Has(const Arguments& a, const char* option) { return a.values.count(QString::fromLatin1(option)) != 0; }

// The grades a list covers: the named page's, or every page's. False after
// saying so when the page does not exist.
bool GradesFor(qvlCanvas& canvas, const QString& pageName, QStringList& grades, Streams s) {
  if (pageName.isEmpty()) {
    // Adds the grades of the pages one after the other, without removing a grade that two pages
    // share.
    for (qint64 p = 1; p <= canvas.CountPages(); ++p) grades << SL::SplitGrades(canvas.GetGradesForPage(p));
    return true;
  }
  const qint64 page = GoToPage(canvas, pageName, s);
  if (page < 1) return false;
  grades = SL::SplitGrades(canvas.GetGradesForPage(page));
  return true;
}

// Zero means no such list. The callers use it both for an unknown word and for a missing --list,
// and tell the two apart with Has.
int SectionListType(const QString& word) {
  if (word == QLatin1String("dependent")) return SL::kDependentOnly;
  if (word == QLatin1String("added")) return SL::kAdded;
  if (word == QLatin1String("modified")) return SL::kModified;
  if (word == QLatin1String("deleted")) return SL::kDeleted;
  return 0;
}

// The reverse of SectionListType. The default branch answers "deleted", so it must be called with
// one of the four list types, which Sections has made sure of by then.
QString SectionListWord(int type) {
  switch (type) {
    case SL::kDependentOnly: return QStringLiteral("dependent");
    case SL::kAdded: return QStringLiteral("added");
    case SL::kModified: return QStringLiteral("modified");
    default: return QStringLiteral("deleted");
  }
}

// Takes its values from the same row cells as the text listing, but under fixed English keys, so
// the JSON does not depend on the headings.
QJsonObject SectionJson(const SL::Row& row) {
  return QJsonObject{{QStringLiteral("key"), row.Key()},
                     {QStringLiteral("dependentOnly"), row.IsDependentOnly()},
                     {QStringLiteral("courseNumber"), row.Cell(SL::kColCourse)},
                     {QStringLiteral("sectionNumber"), row.Cell(SL::kColSection)},
                     {QStringLiteral("termId"), row.Cell(SL::kColTerm)},
                     {QStringLiteral("schoolId"), row.Cell(SL::kColSchool)},
                     {QStringLiteral("grade"), row.Cell(SL::kColGrade)},
                     {QStringLiteral("expression"), row.Cell(SL::kColExpression)},
                     {QStringLiteral("room"), row.Cell(SL::kColRoom)},
                     {QStringLiteral("teacherId"), row.Cell(SL::kColTeacher)},
                     {QStringLiteral("maxEnrollment"), row.Cell(SL::kColMaxEnrollment)},
                     {QStringLiteral("gradeScaleId"), row.Cell(SL::kColGradeScale)},
                     {QStringLiteral("house"), row.Cell(SL::kColHouse)},
                     {QStringLiteral("team"), row.Cell(SL::kColTeam)}};
}

int Usage(const char* help, Streams s) {
  s.err << help;
  return 2;
}

}  // namespace

QString ListsHelp(const QString& command) {
  if (command == QLatin1String("sections")) return QString::fromLatin1(kSectionsHelp);
  if (command == QLatin1String("students")) return QString::fromLatin1(kStudentsHelp);
  if (command == QLatin1String("student")) return QString::fromLatin1(kStudentHelp);
  if (command == QLatin1String("find")) return QString::fromLatin1(kFindHelp);
  return {};
}

int Sections(const QStringList& args, Streams s) {
  const auto a = Parse(args, {QStringLiteral("--list"), QStringLiteral("--delete"), QStringLiteral("--undelete"),
                              QStringLiteral("--make-top-level")});
  if (!a) return Usage(kSectionsHelp, s);
  // Counts how many of the three actions were asked for: 0 means list, 1 means act, and more is
  // wrong usage.
  const int actions = int(Has(*a, "--delete")) + int(Has(*a, "--undelete")) + int(Has(*a, "--make-top-level"));
  // The list an action works on, unless named.
  int type = SectionListType(Value(*a, "--list"));
  // A --list with an unknown word has to stop here. Further down, a type of 0 is taken as "not
  // named" and filled in from the action, which would hide the typing error.
  if (Has(*a, "--list") && type == 0) return Usage(kSectionsHelp, s);
  // Undelete works on the deleted list, the other two actions on the dependent-only list. Without
  // an action the type stays 0 and is refused next, because a listing has no default.
  if (type == 0) type = Has(*a, "--undelete") ? int(SL::kDeleted) : actions ? int(SL::kDependentOnly) : 0;
  // The third test compares two truths: one action goes with -o, no action goes without it. So
  // "--delete KEY" without -o is refused, and so is "-o OUT" without an action.
  if (type == 0 || actions > 1 || (actions == 1) != !a->out.isEmpty() || (actions == 1 && a->json))
    return Usage(kSectionsHelp, s);
  auto document = qvlNewDocument();
  if (const int status = OpenDocument(a->file, *document, s); status >= 0) return status;
  auto* canvas = static_cast<qvlCanvas*>(document->Canvas());
  QStringList grades;
  if (!GradesFor(*canvas, a->page, grades, s)) return 2;
  CliServices services(s.err);
  // Stands ahead of both listing and acting, because even a refused action would reveal whether a
  // key exists in the list.
  if (document->pFileSettings.HideSectionDetails()) {
    ShowMessage(QStringLiteral("Viewing section details has been disabled for this file."));
    return 1;
  }
  // Kept to the end of the function: the row found for an action is a pointer into this list.
  const auto rows = SL::BuildRows(*canvas, type, grades);
  if (actions == 0) {
    if (a->json) {
      QJsonArray list;
      for (const auto& row : rows) list.append(SectionJson(row));
      s.out << QJsonDocument(
                   QJsonObject{{QStringLiteral("list"), SectionListWord(type)}, {QStringLiteral("sections"), list}})
                   .toJson(QJsonDocument::Indented);
    } else {
      s.out << SL::Headings().join(QLatin1Char('\t')) << '\n';
      for (const auto& row : rows) {
        QStringList cells;
        // Walks the columns by number from 0, in step with the headings printed above; both come
        // from SL.
        for (int c = 0; c < SL::kColumnCount; ++c) cells << row.Cell(c);
        s.out << cells.join(QLatin1Char('\t')) << '\n';
      }
    }
    return 0;
  }
  // What a list offers depends on its type and on whether the document exports for the schedule
  // side, so the same action can be open in one document and closed in another.
  const SL::Permissions allowed = SL::PermissionsFor(type, document->pExportWillBeForScheduleSide);
  // Picks the option in the same order as the permission below and the action further down.
  // Exactly one of them is present here, so a new action has to be added in all three places.
  const char* option = Has(*a, "--delete") ? "--delete" : Has(*a, "--undelete") ? "--undelete" : "--make-top-level";
  const bool offered = Has(*a, "--delete")     ? allowed.remove
                       : Has(*a, "--undelete") ? allowed.undelete
                                               : allowed.makeTopLevel;
  // Status 2 and not 1: the chosen list and action do not go together, whatever the key is.
  if (!offered) {
    s.err << QStringLiteral("The %1 list does not offer %2.").arg(SectionListWord(type), QString::fromLatin1(option))
          << '\n';
    return 2;
  }
  const QString key = Value(*a, option);
  const SL::Row* row = nullptr;
  // Compares with the trimmed key through Text::Equals, while the message below quotes the key as
  // it was typed. If two rows matched, the later one would be used.
  for (const auto& r : rows)
    if (Text::Equals(r.Key(), Text::Trim(key))) row = &r;
  if (!row) {
    s.err << QStringLiteral("There is no section \"%1\" in the %2 list.").arg(key, SectionListWord(type)) << '\n';
    return 1;
  }
  // Holds the answer of whichever action runs. On false the function returns 1 before the save, so
  // OUT is not written.
  bool done = false;
  QString verb;
  if (Has(*a, "--delete")) {
    done = SL::Delete(*canvas, *row);
    verb = QStringLiteral("Deleted");
  } else if (Has(*a, "--undelete")) {
    done = SL::Undelete(*canvas, *row, kPageWidth);
    verb = QStringLiteral("Undeleted");
  } else {
    done = SL::MakeTopLevel(*canvas, *row, kPageWidth);
    verb = QStringLiteral("Made top level:");
  }
  if (!done) return 1;
  if (const int status = SaveDocument(*document, a->out, s); status != 0) return status;
  // The row is still valid after the action because rows is not rebuilt. Its own key is printed,
  // which may differ from the typed one in blanks at the ends.
  s.out << QStringLiteral("%1 %2. Saved %3\n").arg(verb, row->Key(), a->out);
  return 0;
}

int Students(const QStringList& args, Streams s) {
  const auto a = Parse(args, {QStringLiteral("--list"), QStringLiteral("--undelete")});
  if (!a) return Usage(kStudentsHelp, s);
  const QString word = Value(*a, "--list");
  // As in Sections, 0 covers both a missing --list and an unknown word, and the check after it
  // catches the unknown word before --undelete fills in the type.
  int type = word == QLatin1String("deleted") ? ST::kDeleted : word == QLatin1String("modified") ? ST::kModified : 0;
  const bool undelete = Has(*a, "--undelete");
  if (Has(*a, "--list") && type == 0) return Usage(kStudentsHelp, s);
  if (undelete && type == 0) type = ST::kDeleted;
  // Undelete and -o must come together, and undelete accepts neither --json nor another list:
  // "--undelete 12 --list modified" is refused, "--undelete 12 --list deleted" is not.
  if (type == 0 || undelete != !a->out.isEmpty() || (undelete && (type != ST::kDeleted || a->json)))
    return Usage(kStudentsHelp, s);
  auto document = qvlNewDocument();
  if (const int status = OpenDocument(a->file, *document, s); status >= 0) return status;
  auto* canvas = static_cast<qvlCanvas*>(document->Canvas());
  QStringList grades;
  if (!GradesFor(*canvas, a->page, grades, s)) return 2;
  CliServices services(s.err);
  const auto rows = ST::BuildRows(*canvas, type, grades);
  if (!undelete) {
    if (a->json) {
      QJsonArray list;
      for (const auto& st : rows)
        list.append(QJsonObject{{QStringLiteral("id"), st->GetStudentID()},
                                {QStringLiteral("number"), ST::Cell(*st, ST::kColNumber)},
                                {QStringLiteral("fullName"), ST::Cell(*st, ST::kColName)},
                                {QStringLiteral("gender"), ST::Cell(*st, ST::kColGender)},
                                {QStringLiteral("grade"), ST::Cell(*st, ST::kColGrade)},
                                {QStringLiteral("team"), ST::Cell(*st, ST::kColTeam)}});
      // word can be printed as the list's name, because a listing gets this far only when --list
      // gave one of the two known words.
      s.out << QJsonDocument(QJsonObject{{QStringLiteral("list"), word}, {QStringLiteral("students"), list}})
                   .toJson(QJsonDocument::Indented);
    } else {
      s.out << ST::Headings().join(QLatin1Char('\t')) << '\n';
      for (const auto& st : rows) {
        QStringList cells;
        for (int c = 0; c < ST::kColumnCount; ++c) cells << ST::Cell(*st, c);
        s.out << cells.join(QLatin1Char('\t')) << '\n';
      }
    }
    return 0;
  }
  const qint64 id = Text::ToInt64(Value(*a, "--undelete"));
  std::shared_ptr<qvlStudentObject> student;
  // Looks among the listed rows and not in the whole document, so with --page a deleted student
  // outside that page's grades is reported as missing.
  for (const auto& st : rows)
    if (st->GetStudentID() == id) student = st;
  if (!student) {
    s.err << QStringLiteral("There is no student %1 in the deleted list.").arg(Value(*a, "--undelete")) << '\n';
    return 1;
  }
  // The shared pointer keeps the student alive past this call, so its ID can still be read for the
  // last line.
  if (!ST::Undelete(*canvas, student, kPageWidth)) return 1;
  if (const int status = SaveDocument(*document, a->out, s); status != 0) return status;
  s.out << QStringLiteral("Undeleted %1. Saved %2\n").arg(student->GetStudentID()).arg(a->out);
  return 0;
}

int Student(const QStringList& args, Streams s) {
  const auto a = Parse(args, {QStringLiteral("--id"), QStringLiteral("--house"), QStringLiteral("--team")});
  // Parse accepts --page for all four commands, so it is turned down here: the student is looked
  // for on every page.
  if (!a || a->out.isEmpty() || !Has(*a, "--id") || !a->page.isEmpty()) return Usage(kStudentHelp, s);
  auto document = qvlNewDocument();
  if (const int status = OpenDocument(a->file, *document, s); status >= 0) return status;
  auto* canvas = static_cast<qvlCanvas*>(document->Canvas());
  const qint64 id = Text::ToInt64(Value(*a, "--id"));
  // Location infos are available for the current page alone, so the search switches from page to
  // page. It stops after the page that has a match, which leaves that page current for the details
  // below.
  std::optional<StudentLocationInfo> found;
  for (qint64 p = 1; p <= canvas->CountPages() && !found; ++p) {
    canvas->SetCurrentPage(p, false);
    for (const auto& info : canvas->GetStudentLocationInfosForCurrentPage())
      if (info.StudentObject() && info.StudentObject()->GetStudentID() == id) found = info;
  }
  CliServices services(s.err);
  if (!found) {
    s.err << QStringLiteral("There is no student %1 on any page.").arg(Value(*a, "--id")) << '\n';
    return 1;
  }
  const auto& student = found->StudentObject();
  // Null when what holds the student is not a container object; the details take the pointer as it
  // is.
  auto box = std::dynamic_pointer_cast<qvlContainerObject>(found->ContainingObject());
  qvlStudentDetails details(*canvas, student, box, document->pHouses.get(), document->pTeams.get());
  // Asks Has and not for an empty value, because an empty text is a real choice that clears the
  // house. The same holds for the team.
  if (Has(*a, "--house") && !details.ChooseHouse(Value(*a, "--house"))) {
    s.err << QStringLiteral("There is no house \"%1\" in the document's list.").arg(Value(*a, "--house")) << '\n';
    return 1;
  }
  // A house chosen above goes no further if the team is unknown: the return comes before Finish
  // and the save.
  if (Has(*a, "--team") && !details.ChooseTeam(Value(*a, "--team"))) {
    s.err << QStringLiteral("There is no team \"%1\" in the document's list.").arg(Value(*a, "--team")) << '\n';
    return 1;
  }
  // Must come before the save. Its answer only adds "(unchanged)" to the message; the document is
  // written to OUT either way.
  const bool changed = details.Finish();
  if (const int status = SaveDocument(*document, a->out, s); status != 0) return status;
  // The last four texts go in through one arg call, which fills its places in a single pass. With
  // separate calls a house named "%3" would be taken for the team's place.
  s.out << QStringLiteral("Student %1: house \"%2\", team \"%3\"%4. Saved %5\n")
               .arg(student->GetStudentID())
               .arg(student->GetSchedulingHouseName(), student->GetSchedulingTeamName(),
                    changed ? QString() : QStringLiteral(" (unchanged)"), a->out);
  return 0;
}

int Find(const QStringList& args, Streams s) {
  const auto a = Parse(args, {QStringLiteral("--section"), QStringLiteral("--student")});
  // The last test is true when both --section and --student are given or neither is. -o and --json
  // are refused because find changes nothing and has one output form.
  if (!a || a->page.isEmpty() || !a->out.isEmpty() || a->json || Has(*a, "--section") == Has(*a, "--student"))
    return Usage(kFindHelp, s);
  auto document = qvlNewDocument();
  if (const int status = OpenDocument(a->file, *document, s); status >= 0) return status;
  auto* canvas = static_cast<qvlCanvas*>(document->Canvas());
  // Neither search below takes a page number, so the page has to be set in the canvas before they
  // run.
  const qint64 page = GoToPage(*canvas, a->page, s);
  if (page < 1) return 2;
  CliServices services(s.err);
  if (Has(*a, "--section")) {
    // Applies to sections alone; a student can still be looked up in such a file.
    if (document->pFileSettings.HideSectionDetails()) {
      ShowMessage(QStringLiteral("Viewing section details has been disabled for this file."));
      return 1;
    }
    const auto section = qvlFind::SectionWithKey(*canvas, Value(*a, "--section"));
    if (!section) {
      ShowMessage(QStringLiteral("The section could not be found."));
      return 1;
    }
    s.out << QStringLiteral("section %1: page %2, left %3, top %4, right %5, bottom %6, %7 students\n")
                 .arg(section->GetKey(), a->page)
                 .arg(section->Left())
                 .arg(section->Top())
                 .arg(section->Right())
                 .arg(section->Bottom())
                 .arg(section->CountContainedObjects());
    return 0;
  }
  // Searches by the student's number, while the student and students commands take the ID.
  const auto info = qvlFind::StudentWithNumber(*canvas, Value(*a, "--student"));
  if (!info) {
    ShowMessage(QStringLiteral("The student could not be found."));
    return 1;
  }
  s.out << QStringLiteral("student %1 (%2): %3\n")
               .arg(info->StudentNumber(), info->Name(), qvlFind::DescribeHolder(*info));
  return 0;
}

}  // namespace Cli
