/*
 * Writes the import files and the class list of a saved document. Both commands check the form of
 * their arguments before a file is touched, then go through OpenForExport, which also asks whether
 * exporting is allowed for this document. Export narrows the grade labels and builds records from
 * them, which yield one file for a schedule-side document and two otherwise; ClassList gathers
 * sections and yields one text. Text reaches the disk through Write, and the summary or JSON is
 * printed after the writing succeeded.
 */
#include "CliExport.h"

#include "CliDocument.h"

#include "TextUtil.h"
#include "qvlCanvas.h"
#include "qvlDocument.h"
#include "qvlExportFiles.h"
#include "qvlNewDocument.h"
#include "qvlSectionObject.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <algorithm>
#include <optional>

namespace Cli {

namespace {

const char* kExportHelp =
    "Usage: quorvel-cli export FILE --dir DIR [--grade LABEL]... [--dependent-only] [--eol CR|CRLF|LF] [--json]\n"
    "  Writes the import files the \"Export...\" command writes into DIR: SectionsExport.txt and\n"
    "  CCExport.txt, or ScheduleCCExport.txt for a schedule-side document (UTF-8, tab-separated).\n"
    "  --grade LABEL      a page's grade label to export; repeat for more (default every page)\n"
    "  --dependent-only   only the records of dependent-only sections\n"
    "  --eol CR|CRLF|LF   the line ending after every line (default CR)\n"
    "  --json             print {\"sectionRecords\": N, \"ccRecords\": N, \"files\": [PATH]}\n"
    "  Prints the preview's count line. Status 0 done; 1 refused (exporting disabled for the\n"
    "  file); 2 wrong usage or a file that cannot be read or written.\n";

const char* kClassListHelp =
    "Usage: quorvel-cli classlist FILE -o OUT [--page NAME [--sections KEY,...]] [--eol CR|CRLF|LF]\n"
    "  Writes the class list of all sections, of the sections of one page, or of the given\n"
    "  sections of a page (in the page's order) to OUT (UTF-8, tab-separated).\n"
    "  --eol CR|CRLF|LF   the line ending after every line (default CR)\n"
    "  Status 0 done; 1 refused (exporting disabled, no sections given); 2 wrong usage or a\n"
    "  file that cannot be read or written.\n";

int Usage(Streams s, const char* help) {
  s.err << help;
  return 2;
}

// An absent option leaves the text empty and means CR, as the help says. The words are matched
// exactly, so "lf" gives nothing and the caller shows the usage. CR+LF is taken as a second
// spelling of CRLF.
std::optional<qvlExport::LineEnding> ParseEOL(const QString& text) {
  if (text.isEmpty() || text == QLatin1String("CR")) return qvlExport::LineEnding::CR;
  if (text == QLatin1String("CRLF") || text == QLatin1String("CR+LF")) return qvlExport::LineEnding::CRLF;
  if (text == QLatin1String("LF")) return qvlExport::LineEnding::LF;
  return std::nullopt;
}

// Opens file; the canvas, or null after the open failed (status set) or
// exporting was refused (status 1).
qvlCanvas* OpenForExport(const QString& file, qvlDocument& document, Streams s, int& status) {
  // -1 means opened, so anything from 0 up is a final exit status. The canvas handed back comes
  // from document, so the caller has to keep document while it uses the canvas.
  status = OpenDocument(file, document, s);
  if (status >= 0) return nullptr;
  if (const QString refusal = qvlExport::ExportRefusal(document); !refusal.isEmpty()) {
    s.err << refusal << '\n';
    status = 1;
    return nullptr;
  }
  auto* canvas = dynamic_cast<qvlCanvas*>(document.Canvas());
  if (!canvas) status = 2;
  return canvas;
}

bool Write(const QString& path, const QString& text, Streams s) {
  const auto written = qvlExport::WriteTextFile(path, text);
  if (!written.ok) s.err << written.message << '\n';
  return written.ok;
}

}  // namespace

QString ExportHelp(const QString& command) {
  if (command == QLatin1String("export")) return QString::fromLatin1(kExportHelp);
  if (command == QLatin1String("classlist")) return QString::fromLatin1(kClassListHelp);
  return {};
}

int Export(const QStringList& args, Streams s) {
  QString file, dir, eolText;
  QStringList grades;
  bool dependentOnly = false, json = false;
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    // An option that takes a value is accepted when something follows it. "--dir" as the last word
    // falls through the branches, since its dash also keeps it from being the file, and ends in
    // the usage.
    if (a == QLatin1String("--dir") && i + 1 < args.size())
      dir = args[++i];
    else if (a == QLatin1String("--grade") && i + 1 < args.size())
      grades << args[++i];
    else if (a == QLatin1String("--eol") && i + 1 < args.size())
      eolText = args[++i];
    else if (a == QLatin1String("--dependent-only"))
      dependentOnly = true;
    else if (a == QLatin1String("--json"))
      json = true;
    else if (file.isEmpty() && !a.startsWith(QLatin1Char('-')))
      file = a;
    else
      return Usage(s, kExportHelp);
  }
  const auto eol = ParseEOL(eolText);
  if (file.isEmpty() || dir.isEmpty() || !eol) return Usage(s, kExportHelp);

  auto document = qvlNewDocument();
  int status = 0;
  qvlCanvas* canvas = OpenForExport(file, *document, s, status);
  if (!canvas) return status;
  const QStringList labels = qvlExport::ExportableGradeLabels(*canvas);
  // Grade labels compare without regard to case: "k" names the page "K".
  QStringList chosen;
  for (const QString& g : grades) {
    const auto found =
        std::find_if(labels.cbegin(), labels.cend(), [&](const QString& label) { return Text::Equals(label, g); });
    if (found == labels.cend()) {
      s.err << QStringLiteral("There is no page with the grade label \"%1\".").arg(g) << '\n';
      return 2;
    }
    // The label is kept in the document's spelling, and once: "--grade k --grade K" with a page
    // "K" gives the one label K.
    if (!chosen.contains(*found)) chosen << *found;
  }
  // No --grade means every exportable label. The test is on what was typed, not on chosen.
  const auto records = qvlExport::BuildRecords(*document, grades.isEmpty() ? labels : chosen, dependentOnly);
  if (!records) return 2;

  QStringList written;
  const QDir target(dir);
  const auto write = [&](const QString& name, const QString& text) {
    const QString path = target.filePath(name);
    if (!Write(path, text, s)) return false;
    // Added after the write went well, so the JSON names files that were really written.
    written << path;
    return true;
  };
  if (records->IsScheduleSide()) {
    if (!write(qvlExport::ScheduleCCFileName(), records->GetCCData(*eol))) return 2;
  } else {
    // The CC file is tried after the sections file was written; the first failure ends the command
    // with status 2 and no summary.
    if (!write(qvlExport::SectionsFileName(), records->GetSectionsData(*eol))) return 2;
    if (!write(qvlExport::CCFileName(), records->GetCCData(*eol))) return 2;
  }
  if (json) {
    QJsonObject o{{QStringLiteral("ccRecords"), qint64(records->CCRows().size())},
                  {QStringLiteral("files"), QJsonArray::fromStringList(written)}};
    // A schedule-side export writes no sections file, so its JSON leaves sectionRecords out rather
    // than giving 0.
    if (!records->IsScheduleSide()) o.insert(QStringLiteral("sectionRecords"), qint64(records->SectionRows().size()));
    s.out << QJsonDocument(o).toJson(QJsonDocument::Indented);
  } else {
    s.out << records->InfoText() << '\n';
  }
  return 0;
}

int ClassList(const QStringList& args, Streams s) {
  QString file, out, pageName, eolText;
  // Optional, because absent and empty differ: without --sections the whole page is listed, while
  // --sections "" leaves no keys and is refused with status 1.
  std::optional<QString> sectionsArg;
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    if (a == QLatin1String("-o") && i + 1 < args.size())
      out = args[++i];
    else if (a == QLatin1String("--page") && i + 1 < args.size())
      pageName = args[++i];
    else if (a == QLatin1String("--sections") && i + 1 < args.size())
      sectionsArg = args[++i];
    else if (a == QLatin1String("--eol") && i + 1 < args.size())
      eolText = args[++i];
    else if (file.isEmpty() && !a.startsWith(QLatin1Char('-')))
      file = a;
    else
      return Usage(s, kClassListHelp);
  }
  const auto eol = ParseEOL(eolText);
  if (file.isEmpty() || out.isEmpty() || !eol || (sectionsArg && pageName.isEmpty())) return Usage(s, kClassListHelp);

  auto document = qvlNewDocument();
  int status = 0;
  qvlCanvas* canvas = OpenForExport(file, *document, s, status);
  if (!canvas) return status;
  std::vector<std::shared_ptr<qvlSectionObject>> sections;
  if (pageName.isEmpty()) {
    sections = canvas->GetSectionsForAllPages();
  } else {
    const qint64 page = FindNamedPage(*canvas, pageName, s);
    if (page < 1) return 2;
    sections = canvas->GetSectionsForPage(page);
    if (sectionsArg) {
      QStringList keys;
      for (const QString& k : sectionsArg->split(QLatin1Char(',')))
        if (!Text::IsBlank(k)) keys << Text::Trim(k);
      if (keys.isEmpty()) {
        s.err << "No sections are selected.\n";
        return 1;
      }
      Dictionary<bool> wanted;
      // Each key starts as not found; the walk below flips it, and what is still false afterwards
      // names a key the page does not have.
      for (const QString& k : keys) wanted.Set(k, false);
      std::vector<std::shared_ptr<qvlSectionObject>> chosen;
      // Walks the page, not the keys, so the output has the page's order: with A, B, C on the
      // page, "--sections C,A" lists A and then C.
      for (const auto& section : sections)
        if (bool* found = wanted.Find(section->GetKey())) {
          *found = true;
          chosen.push_back(section);
        }
      for (const QString& k : keys)
        if (!wanted.Value(k)) {
          s.err << QStringLiteral("There is no section \"%1\" on page \"%2\".").arg(k, pageName) << '\n';
          return 2;
        }
      sections = std::move(chosen);
    }
  }
  // As in the window, an empty list writes nothing.
  if (sections.empty()) {
    s.out << "No sections; nothing written.\n";
    return 0;
  }
  if (!Write(out, qvlExport::ClassListText(sections, *eol), s)) return 2;
  s.out << QStringLiteral("Wrote the class list of %1 sections to %2\n").arg(sections.size()).arg(out);
  return 0;
}

}  // namespace Cli
