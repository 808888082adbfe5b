/*
 * Makes a new document from a school database and saves it, by turning the command line into a
 * qvlImportOptions and handing that to qvlImportRun. The password comes from standard input or the
 * keychain and is fetched between parsing and the run. Both the keychain and the import answer
 * through callbacks, so the function waits for each in a local QEventLoop and reads on as if they
 * were plain calls. A run that yields no document ends with an exit code and saves nothing.
 * Otherwise the document is saved first and its counts are printed afterwards.
 */
#include "CliImport.h"

#include "qvlCanvas.h"
#include "qvlCanvasPage.h"
#include "qvlDocument.h"
#include "qvlDocumentFile.h"
#include "qvlImportRun.h"
#include "qvlPasswordStore.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

namespace Cli {

QString ImportHelp() {
  return QStringLiteral(
      "Usage: quorvel-cli import (--sample | --dsn DSN --account NAME [--password-stdin]) --school NUMBER -o OUT "
      "[options]\n"
      "  Makes a new document from a school database, as \"New\" (or \"New with Sample Data\") and the import\n"
      "  wizard do; an option left out takes the wizard's default.\n"
      "  --sample               the bundled sample database\n"
      "  --dsn DSN              an ODBC data source; --account names its reporting account\n"
      "  --password-stdin       read the password from the first line of standard input; without it the\n"
      "                         password the wizard saved in the keychain is used (it is never taken from\n"
      "                         the command line or the environment)\n"
      "  --school NUMBER        the school's number\n"
      "  --terms ID,ID,...      the terms whose sections are imported (default: the newest school year)\n"
      "  --term-map OLD=NEW,... the new terms of those sections, when they cannot be paired by rule\n"
      "  --grade G              a grade, \"No Grade\" or a combined entry such as \"7,8\"; repeat for more\n"
      "                         (default: every grade of the school, one page each)\n"
      "  --next-year            use the students' next-year fields\n"
      "  --schedule-side        read the schedule side and export for it\n"
      "  --all-teachers         not only active teaching staff\n"
      "  --fields F,F,...       the extra student fields (default: GENDER with the sample database)\n"
      "  --field-template FILE  the student fields of a saved template\n"
      "  --group-by F,F,...     pre-group the unplaced students by these fields, one group per value\n"
      "  --aliases FILE         the fields' display labels (field TAB alias per line)\n"
      "  --check-sections initial|all  sections of the chosen grades only (default), or all of them\n"
      "  --allow-backwards      confirm creating data for a year before the sections' year\n"
      "  --allow-bad-sections   confirm going on with sections that have problems\n"
      "  --page-width PIXELS    the width of the canvas the layout fills (default 1200)\n"
      "  --json                 print the counts as one JSON object\n");
}

namespace {

// Puts the particular problem above the help text. The default empty problem prints the help
// alone.
int Usage(Streams s, const QString& problem = QString()) {
  if (!problem.isEmpty()) s.err << problem << '\n';
  s.err << ImportHelp();
  return 2;
}

// Reads the totals from the import result but the page counts from the finished canvas, so it
// needs a result whose document is set; Import returns earlier when it is null.
QJsonObject Summary(const qvlImportResult& r) {
  auto& canvas = static_cast<qvlCanvas&>(*r.document->Canvas());
  QJsonArray pages;
  // Pages are numbered from 1 up to and including CountPages.
  for (qint64 p = 1; p <= canvas.CountPages(); ++p)
    pages.push_back(QJsonObject{{"name", canvas.GetDocumentPage(p)->GetName()},
                                {"students", qint64(canvas.CountStudentsForPage(p, true, true))},
                                {"sections", qint64(canvas.CountSectionsForPage(p))}});
  return QJsonObject{{"students", r.students}, {"sections", r.sections},
                     {"teachers", r.teachers}, {"courses", r.courses},
                     {"houses", r.houses},     {"teams", r.teams},
                     {"pages", pages},         {"skipped", r.report.skippedStudents}};
}

}  // namespace

int Import(const QStringList& args, Streams s, QTextStream& in) {
  qvlImportOptions o;
  QString out;
  bool json = false, passwordStdin = false;
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    // Takes the next argument as the option's value and moves i past it. At the end of the list it
    // returns false and leaves the target alone. The reference a still names the option
    // afterwards, which the error message in the loop relies on.
    auto value = [&](QString& target) {
      if (i + 1 >= args.size()) return false;
      target = args[++i];
      return true;
    };
    auto list = [&](QStringList& target) {
      QString v;
      if (!value(v)) return false;
      // Empty parts are dropped but blanks are kept: "A,,B" gives A and B, while "A, B" gives "A"
      // and " B".
      target = v.split(u',', Qt::SkipEmptyParts);
      return true;
    };
    QString v;
    // Stays true for plain switches; the branches that read a value overwrite it, and one check at
    // the end of the loop body covers them.
    bool ok = true;
    if (a == QLatin1String("--sample"))
      o.sample = true;
    else if (a == QLatin1String("--dsn"))
      ok = value(o.dsn);
    else if (a == QLatin1String("--account"))
      ok = value(o.account);
    else if (a == QLatin1String("--password-stdin"))
      passwordStdin = true;
    else if (a == QLatin1String("--school"))
      ok = value(o.schoolNumber);
    else if (a == QLatin1String("-o"))
      ok = value(out);
    else if (a == QLatin1String("--terms"))
      ok = list(o.terms);
    else if (a == QLatin1String("--term-map"))
      ok = value(o.termMap);
    else if (a == QLatin1String("--grade") && (ok = value(v)))
      o.grades.push_back(v);
    else if (a == QLatin1String("--next-year"))
      o.nextYear = true;
    else if (a == QLatin1String("--schedule-side"))
      o.scheduleSide = true;
    else if (a == QLatin1String("--all-teachers"))
      o.allTeachers = true;
    else if (a == QLatin1String("--fields"))
      ok = (o.fieldsGiven = list(o.fields));
    else if (a == QLatin1String("--field-template"))
      ok = value(o.fieldTemplate);
    else if (a == QLatin1String("--group-by"))
      ok = (o.groupByGiven = list(o.groupBy));
    else if (a == QLatin1String("--aliases"))
      ok = value(o.aliasesFile);
    else if (a == QLatin1String("--check-sections") && (ok = value(v))) {
      // Checked here because another word would otherwise count silently as "initial": the flag is
      // set by comparing with "all" alone.
      if (v != QLatin1String("initial") && v != QLatin1String("all"))
        return Usage(s, "--check-sections: initial or all");
      o.checkAllSections = v == QLatin1String("all");
    } else if (a == QLatin1String("--allow-backwards"))
      o.allowBackwards = true;
    else if (a == QLatin1String("--allow-bad-sections"))
      o.allowBadSections = true;
    else if (a == QLatin1String("--page-width") && (ok = value(v))) {
      // toLongLong sets ok to false for text such as "12px", and the next line turns down zero and
      // negative widths, so both end in the message for an invalid value.
      o.pageWidth = v.toLongLong(&ok);
      ok = ok && o.pageWidth > 0;
    } else if (a == QLatin1String("--json"))
      json = true;
    else if (a == QLatin1String("--password"))
      return Usage(s, "A password is never taken from the command line: use --password-stdin.");
    else
      return Usage(s, QStringLiteral("Unknown option \"%1\".").arg(a));
    if (!ok) return Usage(s, QStringLiteral("The option %1 needs a valid value.").arg(a));
  }
  // The last test is true when both sources are given or neither is. With --sample and a DSN it
  // compares true with true, with neither it compares false with false; exactly one source makes
  // the sides differ.
  if (out.isEmpty() || o.schoolNumber.isEmpty() || o.sample == !o.dsn.isEmpty())
    return Usage(s, QStringLiteral("Give -o OUT, --school NUMBER and one of --sample or --dsn DSN."));
  // The sample database skips both branches, so it neither reads standard input nor opens the
  // keychain, even with --password-stdin.
  if (!o.sample && passwordStdin) {
    // The line exactly as given: a password may begin or end with blanks.
    o.password = in.readLine();
  } else if (!o.sample) {
    // The entry the import wizard keeps when "Save in keychain" is ticked.
    auto store = qvlPasswordStore::System();
    // Declared outside the callback because the callback writes into it and the switch reads it
    // after the loop has ended.
    qvlPasswordStore::Answer answer;
    QEventLoop wait;
    store->Read([&](const qvlPasswordStore::Answer& a) {
      answer = a;
      wait.quit();
    });
    // Blocks until the callback calls quit. A quit before exec has no effect in Qt, so the answer
    // has to arrive while this loop runs.
    wait.exec();
    // Only kOK goes on to the import. The other answers print their message and return 1, so a
    // missing password is not passed on as an empty one.
    switch (answer.status) {
      case qvlPasswordStore::kOK: o.password = answer.password; break;
      case qvlPasswordStore::kNotFound:
        s.err << "No password is stored in the keychain: use --password-stdin.\n";
        return 1;
      case qvlPasswordStore::kNoKeychain: s.err << qvlPasswordStore::NoKeychainMessage() << '\n'; return 1;
      default: s.err << qvlPasswordStore::KeychainErrorMessage() << '\n'; return 1;
    }
  }

  qvlImportRun run;
  qvlImportResult result;
  QEventLoop loop;
  // The callback moves the result out, since the reference it gets belongs to the run. Both run
  // and result are locals of this function and outlive the loop below.
  run.Start(o, [&](qvlImportResult& r) {
    result = std::move(r);
    loop.quit();
  });
  loop.exec();
  // Printed before success is tested, so messages of a run that did make a document are shown too.
  for (const QString& m : result.messages) s.err << m << '\n';
  // Without a document the status separates bad option values (2) from other failures (1).
  if (!result.document) return result.status == qvlImportResult::kUsage ? 2 : 1;
  const auto saved = qvlDocumentFile::Save(*result.document, out);
  if (!saved.ok) {
    s.err << saved.message << '\n';
    return 2;
  }
  if (json)
    s.out << QJsonDocument(Summary(result)).toJson(QJsonDocument::Indented);
  else
    s.out << QStringLiteral("Imported %1 students and %2 sections into %3\n")
                 .arg(result.students)
                 .arg(result.sections)
                 .arg(out);
  return 0;
}

}  // namespace Cli
