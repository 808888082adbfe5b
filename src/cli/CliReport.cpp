/*
 * Opens a saved document, builds one report about it and sends that to standard output or a file;
 * the document itself is not saved. Report reads the command line, then branches on the kind: the
 * admin report is finished before a page is looked up, the other kinds use the page from PageFor.
 * Text leaves through Emit, while the balance chart has its own writer. A refusal gives 1, wrong
 * usage and file problems 2.
 */
#include "CliReport.h"

#include "CliDocument.h"

#include "TextUtil.h"
#include "qvlAdminReport.h"
#include "qvlBalance.h"
#include "qvlBalanceChart.h"
#include "qvlCanvas.h"
#include "qvlDocument.h"
#include "qvlMatchCounts.h"
#include "qvlNewDocument.h"
#include "qvlReportFile.h"
#include "qvlSectionInfo.h"
#include "qvlSectionObject.h"

#include <QTextStream>

namespace Cli {

namespace {

const char* kReportHelp =
    "Usage: quorvel-cli report FILE --kind admin|house-counts|team-counts|section-info|balance\n"
    "                          [--page NAME] [--section KEY] [--fields F,...] [-o OUT]\n"
    "  admin          the admin modification report text (refused when the file hides section\n"
    "                 details)\n"
    "  house-counts   the house counts of a page: the count window's rows as tab-separated lines\n"
    "  team-counts    under its headings (the first page unless --page names one)\n"
    "  section-info   the section information report of the section --section KEY (on the page\n"
    "                 --page names, else on any page), with the value counts of --fields (default\n"
    "                 the document's own choice)\n"
    "  balance        per section of a page the counts of each value of the first of --fields\n"
    "                 (default GENDER), as tab-separated lines: Section, Students, Maximum, one\n"
    "                 column per value, and a last line (page) with every student of the page;\n"
    "                 with -o OUT ending in .png or .pdf, the balance chart instead\n"
    "  -o OUT         write to OUT instead of standard output (an old OUT is replaced only when\n"
    "                 everything was written)\n"
    "  Status 0 done; 1 refused; 2 wrong usage or a file that cannot be read or written.\n";

int Usage(Streams s) {
  s.err << kReportHelp;
  return 2;
}

int Emit(const QString& text, const QString& out, Streams s) {
  if (out.isEmpty()) {
    s.out << text;
    return 0;
  }
  const auto written = qvlReports::WriteReportFile(out, text);
  if (!written.ok) {
    s.err << written.message << '\n';
    return 2;
  }
  return 0;
}

// The page a report reads: the one named, or the first.
qint64 PageFor(const qvlCanvas& canvas, const QString& name, Streams s) {
  // Pages count from 1, and 0 stands for no page. A document without pages also gives 0, which
  // Report tells from an unknown name by looking at pageName.
  if (name.isEmpty()) return canvas.CountPages() >= 1 ? 1 : 0;
  return FindNamedPage(canvas, name, s);
}

// Page 0 widens the search to every page. The first match in page order wins: a key on pages 2 and
// 4 gives the section on page 2, and only naming page 4 reaches the other. Null when nothing
// matches.
std::shared_ptr<qvlSectionObject> FindSection(const qvlCanvas& canvas, qint64 page, const QString& key) {
  const qint64 first = page > 0 ? page : 1;
  const qint64 last = page > 0 ? page : canvas.CountPages();
  for (qint64 p = first; p <= last; ++p)
    for (const auto& section : canvas.GetSectionsForPage(p))
      if (Text::Equals(section->GetKey(), key)) return section;
  return nullptr;
}

// Serves section-info only. The balance report has its own default and does not look at the
// document's fields.
QString StatsFields(const qvlDocument& document, const QString& given) {
  if (!given.isEmpty()) return given;
  // The window's own choice: the document's fields, or gender alone.
  return Text::IsBlank(document.pSectionInfoStatsFields) ? QStringLiteral("GENDER") : document.pSectionInfoStatsFields;
}

}  // namespace

QString ReportHelp() { return QString::fromLatin1(kReportHelp); }

int Report(const QStringList& args, Streams s) {
  QString file, kind, pageName, sectionKey, fields, out;
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    // An option at the end of the line has no value, so it matches no branch and ends in Usage.
    const bool hasValue = i + 1 < args.size();
    if (a == QLatin1String("--kind") && hasValue)
      kind = args[++i];
    else if (a == QLatin1String("--page") && hasValue)
      pageName = args[++i];
    else if (a == QLatin1String("--section") && hasValue)
      sectionKey = args[++i];
    else if (a == QLatin1String("--fields") && hasValue)
      fields = args[++i];
    else if (a == QLatin1String("-o") && hasValue)
      out = args[++i];
    else if (file.isEmpty() && !a.startsWith(QLatin1Char('-')))
      file = a;
    else
      return Usage(s);
  }
  // Compared exactly, so "Admin" is wrong usage. This check lets the code at the end treat
  // whatever kind is left as balance.
  static const QStringList kKinds{QStringLiteral("admin"), QStringLiteral("house-counts"),
                                  QStringLiteral("team-counts"), QStringLiteral("section-info"),
                                  QStringLiteral("balance")};
  if (file.isEmpty() || !kKinds.contains(kind)) return Usage(s);
  if (kind == QLatin1String("section-info") && sectionKey.isEmpty()) return Usage(s);

  auto document = qvlNewDocument();
  if (const int status = OpenDocument(file, *document, s); status >= 0) return status;
  auto* canvas = dynamic_cast<qvlCanvas*>(document->Canvas());
  if (!canvas) return 2;
  const bool hiding = document->pFileSettings.HideSectionDetails();

  // Stands before the page lookup, so a --page given with this kind is ignored, even if no such
  // page exists.
  if (kind == QLatin1String("admin")) {
    if (const QString refusal = qvlReports::AdminReportRefusal(*document); !refusal.isEmpty()) {
      s.err << refusal << '\n';
      return 1;
    }
    return Emit(qvlReports::BuildAdminModificationReport(*document), out, s);
  }
  const qint64 page = PageFor(*canvas, pageName, s);
  // Only a name that was not found stops here; with no name and no pages, 0 goes on to the report.
  if (page == 0 && !pageName.isEmpty()) return 2;
  if (kind == QLatin1String("house-counts") || kind == QLatin1String("team-counts")) {
    const qint64 type = kind == QLatin1String("house-counts") ? qvlReports::kCountByHouse : qvlReports::kCountByTeam;
    return Emit(qvlReports::BuildCountsTable(*document, page, type).ToTSV(), out, s);
  }
  if (kind == QLatin1String("section-info")) {
    // PageFor has already turned a missing name into page 1, which would limit the search to that
    // page, so 0 is passed instead.
    const auto section = FindSection(*canvas, pageName.isEmpty() ? 0 : page, sectionKey);
    if (!section) {
      s.err << QStringLiteral("There is no section \"%1\".").arg(sectionKey) << '\n';
      return 2;
    }
    return Emit(
        qvlReports::BuildSectionInfoReport(section.get(), StatsFields(*document, fields),
                                           document->pSchedulingForNextYear, hiding, &document->pStudentFieldAliases),
        out, s);
  }
  // balance
  const QStringList chosen = qvlReports::SplitSelectedFields(fields);
  const QString field = chosen.isEmpty() ? QStringLiteral("GENDER") : chosen.front();
  const auto data = qvlReports::BuildBalance(*canvas, page, field, document->pSchedulingForNextYear, hiding,
                                             &document->pStudentFieldAliases);
  // Only this kind looks at the ending of OUT, in any letter case; the others write text even to a
  // name ending in .pdf. An empty out has no ending and goes on to Emit.
  if (out.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive) ||
      out.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
    const auto written = qvlReports::SaveBalanceChart(out, data);
    if (!written.ok) {
      s.err << written.message << '\n';
      return 2;
    }
    return 0;
  }
  return Emit(data.ToTSV(), out, s);
}

}  // namespace Cli
