/*
 * Implements two commands on the arrangements kept inside a document. Versions lists them, or
 * makes one change through qvlVersions and saves the whole document to another file; Compare looks
 * up two of them and writes a report, leaving the document unsaved. Both check their arguments
 * completely before opening the file, so wrong usage costs no load. Each function is
 * self-contained, sharing only Usage and the help texts.
 */
#include "CliVersions.h"

#include "CliDocument.h"

#include "qvlDocument.h"
#include "qvlNewDocument.h"
#include "qvlReportFile.h"
#include "qvlVersion.h"
#include "qvlVersionCommands.h"
#include "qvlVersionCompare.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

namespace Cli {

namespace {

const char* kVersionsHelp =
    "Usage: quorvel-cli versions FILE [--json]\n"
    "       quorvel-cli versions FILE -o OUT (--save NAME | --restore NAME | --rename OLD=NEW | --delete NAME)\n"
    "  Lists the versions kept in FILE (name, saved, by, students placed; tab-separated, or with\n"
    "  --json {\"versions\": [{\"name\", \"saved\", \"by\", \"placed\"}]}), or saves the arrangement as a\n"
    "  version, restores, renames or deletes one, as the versions window does, and saves to OUT.\n"
    "  Restoring prints the students and sections that were left out because they are gone.\n"
    "  Status 0 done; 1 refused; 2 wrong usage or a file that cannot be read or written.\n";

const char* kCompareHelp =
    "Usage: quorvel-cli compare FILE A B [--json] [-o OUT] [--fields F,...]\n"
    "  The comparison of the versions A and B (\"current\" is the document as it stands): page by\n"
    "  page the students who moved, the sections whose values differ, the sections and students in\n"
    "  one only, and per section the counts of the values of --fields (default GENDER).\n"
    "  --json prints {\"moved\": [{\"id\", \"number\", \"from\", \"to\"}], \"changedSections\": [KEY, ...],\n"
    "  \"onlyIn\": {\"A\": [...], \"B\": [...]}, \"rulesOnlyIn\": {\"A\": [N, ...], \"B\": [N, ...]}}\n"
    "  (section keys and student ids; rules by their number in each side's list). -o OUT writes\n"
    "  to OUT.\n"
    "  Status 0 done; 1 no such version; 2 wrong usage or a file that cannot be read or written.\n";

int Usage(const char* help, Streams s) {
  s.err << help;
  return 2;
}

}  // namespace

// Both commands share this lookup; an empty result tells the caller that the command is not one of
// these two.
QString VersionsHelp(const QString& command) {
  if (command == QLatin1String("versions")) return QString::fromLatin1(kVersionsHelp);
  if (command == QLatin1String("compare")) return QString::fromLatin1(kCompareHelp);
  return {};
}

int Versions(const QStringList& args, Streams s) {
  QString file, out, action, value;
  bool json = false;
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == QLatin1String("--json")) {
      json = true;
    } else if (a == QLatin1String("-o") && hasValue) {
      // The value is taken without looking at it, so a name or path may begin with a dash here,
      // though a bare file name may not.
      out = args[++i];
    } else if ((a == QLatin1String("--save") || a == QLatin1String("--restore") || a == QLatin1String("--rename") ||
                a == QLatin1String("--delete")) &&
               hasValue && action.isEmpty()) {
      action = a;
      value = args[++i];
    } else if (file.isEmpty() && !a.startsWith(QLatin1Char('-'))) {
      file = a;
    } else {
      return Usage(kVersionsHelp, s);
    }
  }
  // An action and -o come together or not at all, which the comparison of the two isEmpty results
  // expresses: "F --save X" and "F -o G" are both refused. --json is for the listing only.
  if (file.isEmpty() || action.isEmpty() != out.isEmpty() || (json && !action.isEmpty()))
    return Usage(kVersionsHelp, s);
  QString oldName, newName;
  if (action == QLatin1String("--rename")) {
    // The first equals sign divides the names, so "A=B=C" renames A to "B=C"; an old name that
    // contains the sign cannot be given this way. Neither half is trimmed.
    const qsizetype eq = value.indexOf(QLatin1Char('='));
    if (eq < 0) return Usage(kVersionsHelp, s);
    oldName = value.left(eq);
    newName = value.mid(eq + 1);
  }

  auto document = qvlNewDocument();
  if (const int status = OpenDocument(file, *document, s); status >= 0) return status;

  if (action.isEmpty()) {
    QJsonArray list;
    for (const auto& v : document->pVersions->Items()) {
      // Converted to UTC so that the listing reads the same in whatever time zone it is run.
      const QString saved = v->saved.toUTC().toString(Qt::ISODate);
      if (json)
        list.append(QJsonObject{{QStringLiteral("name"), v->name},
                                {QStringLiteral("saved"), saved},
                                {QStringLiteral("by"), v->savedBy},
                                {QStringLiteral("placed"), v->CountPlaced()}});
      else
        s.out << v->name << '\t' << saved << '\t' << v->savedBy << '\t' << v->CountPlaced() << '\n';
    }
    // JSON is printed once after the loop because the array must be complete, while the plain
    // lines go out as they are built. With no versions, JSON still gives an empty "versions" array
    // and the plain form prints nothing.
    if (json) s.out << QJsonDocument(QJsonObject{{QStringLiteral("versions"), list}}).toJson(QJsonDocument::Indented);
    return 0;
  }

  // Each branch reduces its result to ok, so a refusal returns 1 below before SaveDocument is
  // reached and OUT is not written.
  bool ok = false;
  if (action == QLatin1String("--save")) {
    ok = qvlVersions::Save(*document, value).ok;
  } else if (action == QLatin1String("--rename")) {
    ok = qvlVersions::Rename(*document, oldName, newName).ok;
  } else if (action == QLatin1String("--delete")) {
    ok = qvlVersions::Delete(*document, value).ok;
  } else {
    // The parser lets through four actions, so this last branch can only be --restore. A fifth
    // action added there would land here and restore unless it gets its own branch.
    const auto restored = qvlVersions::Restore(*document, value);
    ok = restored.ok;
    // Printed before ok is looked at and before the save, so the list of what was left out appears
    // even if writing OUT then fails.
    s.out << restored.SkippedText();
  }
  if (!ok) return 1;
  return SaveDocument(*document, out, s);
}

int Compare(const QStringList& args, Streams s) {
  // Bare words are assigned by position: the first is the file, the next two are versions A and B,
  // and a fourth is wrong usage. Options may stand between them.
  QString file, out, fields;
  QStringList names;
  bool json = false;
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == QLatin1String("--json"))
      json = true;
    else if (a == QLatin1String("-o") && hasValue)
      out = args[++i];
    else if (a == QLatin1String("--fields") && hasValue)
      fields = args[++i];
    else if (!a.startsWith(QLatin1Char('-')) && file.isEmpty())
      file = a;
    else if (!a.startsWith(QLatin1Char('-')) && names.size() < 2)
      names << a;
    else
      return Usage(kCompareHelp, s);
  }
  if (file.isEmpty() || names.size() != 2) return Usage(kCompareHelp, s);
  QStringList countFields;
  // Blank entries are dropped and the rest trimmed: "GENDER, ,GRADE" gives GENDER and GRADE. A
  // list of nothing but commas or spaces therefore falls back to the defaults, just as if --fields
  // were absent.
  for (const QString& f : fields.split(QLatin1Char(','), Qt::SkipEmptyParts))
    if (!f.trimmed().isEmpty()) countFields << f.trimmed();
  if (countFields.isEmpty()) countFields = qvlVersions::DefaultCountFields();

  auto document = qvlNewDocument();
  if (const int status = OpenDocument(file, *document, s); status >= 0) return status;
  QString message;
  // No name is special here; "current" goes to VersionNamed like the others.
  const auto a = qvlVersions::VersionNamed(*document, names[0], &message);
  // B is looked up only once A is found, so message still describes A when A is the one that
  // failed.
  const auto b = a ? qvlVersions::VersionNamed(*document, names[1], &message) : nullptr;
  if (!a || !b) {
    s.err << message << '\n';
    return 1;
  }
  // Both results are dereferenced here, which the check above makes possible. The same comparison
  // object supplies either form of the output.
  const auto comparison = qvlVersions::Compare(*document, *a, *b, countFields);
  const QString text =
      json ? QString::fromUtf8(QJsonDocument(comparison.Json()).toJson(QJsonDocument::Indented)) : comparison.Text();
  if (out.isEmpty()) {
    s.out << text;
    return 0;
  }
  // Unlike in Versions, -o here receives the report, as text or JSON, and not a document. Nothing
  // goes to s.out in this case, and a failed write is status 2.
  const auto written = qvlReports::WriteReportFile(out, text);
  if (!written.ok) {
    s.err << written.message << '\n';
    return 2;
  }
  return 0;
}

}  // namespace Cli
