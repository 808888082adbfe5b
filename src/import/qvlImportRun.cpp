/*
 * Runs one import from a set of options to a finished document or a refusal with messages. The
 * work is a chain of callbacks: Start asks for the schools, and SchoolsLoaded, TermsLoaded,
 * FieldsLoaded and Loaded follow in that order, each putting its choices into the shared pSession
 * for the later ones. Step wraps the first three, so that a failed retrieval goes to Fail. Success
 * and failure both end in Complete, which hands pResult to the caller from the event loop, so a
 * running event loop is needed.
 */
#include "qvlImportRun.h"

#include "TextUtil.h"
#include "qvlDocument.h"
#include "qvlImportData.h"
#include "qvlImportLoader.h"
#include "qvlImportSession.h"
#include "qvlPasswordStore.h"
#include "qvlSectionReview.h"
#include "qvlTermChoice.h"
#include "zelk_PS_Exceptions.h"
#include "zelk_PS_FieldInfo.h"
#include "zelk_PS_FieldSet.h"
#include "zelk_PS_GradesSet.h"
#include "zelk_PS_HouseData.h"
#include "zelk_PS_DatabaseConnectionCore.h"
#include "zelk_PS_ODBCConnection.h"
#include "zelk_PS_SampleDataConnection.h"
#include "zelk_PS_School.h"
#include "zelk_PS_SectionData.h"
#include "zelk_PS_SectionDataSet.h"
#include "zelk_PS_TeamData.h"
#include "zelk_PS_Term.h"
#include "zelk_PS_TermSet.h"

#include <QObject>

using zelk_PS::Connection;

namespace {

// The terms of the set whose ids are listed (in the list's order); nullopt
// names the first id that is not there.
std::shared_ptr<zelk_PS::TermSet> PickTerms(const zelk_PS::TermSet& all, const QStringList& ids, QString* missing) {
  // Each id is trimmed and looked up from term 1 upwards, and the first match is taken. One
  // unknown id makes the whole pick fail, and its text goes into missing for the caller's message.
  auto picked = std::make_shared<zelk_PS::TermSet>();
  for (const QString& id : ids) {
    std::shared_ptr<zelk_PS::Term> found;
    for (qsizetype n = 1; n <= all.CountTerms() && !found; ++n)
      if (all.Term(n)->ID_String() == Text::Trim(id)) found = all.Term(n);
    if (!found) {
      *missing = id;
      return nullptr;
    }
    picked->AddTerm(found);
  }
  return picked;
}

// The newest school year's terms, in list order, as the auto-selection of a
// term group picks them.
QStringList NewestYear(const zelk_PS::TermSet& all) {
  QStringList ids;
  for (qsizetype n = 1; n <= all.CountTerms(); ++n) ids.push_back(all.Term(n)->ID_String());
  // The order decides the result: the id sorted first sets the year, and the ids sharing its first
  // two characters are kept. If sorting gives 3000, 3001, 2900, the year is 3000, 3001. A set
  // without terms gives an empty list.
  std::sort(ids.begin(), ids.end(),
            [](const QString& a, const QString& b) { return qvlTermChoice::CompareTermIDs(a, b) < 0; });
  QStringList year;
  for (const QString& id : ids)
    if (year.isEmpty() || id.left(2) == year.first().left(2)) year.push_back(id);
  return year;
}

}  // namespace

// pContext is the receiver of every queued call made here. It is destroyed with the run, and Qt
// then drops the calls still waiting, so none of them reaches a run that is gone.
qvlImportRun::qvlImportRun() : pContext(std::make_unique<QObject>()) {}

qvlImportRun::~qvlImportRun() {
  if (pConnection) pConnection->PrepareForDestruction();
}

qvlImportRun::ConnectionFactory qvlImportRun::DefaultFactory(const qvlImportOptions& options) {
  if (options.sample) {
    // The file is settled once, here, and captured by value. The factory is called again for each
    // loading step and does not depend on the options any more.
    const QString file =
        options.sampleFile.isEmpty() ? zelk_PS::SampleDataConnection::LocateSampleData() : options.sampleFile;
    return [file](QString* message) -> std::unique_ptr<Connection> {
      if (file.isEmpty()) {
        *message = QStringLiteral("There was a problem loading the sample data (IAE).");
        return nullptr;
      }
      try {
        return std::make_unique<zelk_PS::SampleDataConnection>(file);
      } catch (const zelk_PS::Exceptions::Core&) {
        *message = QStringLiteral("There was a problem loading the sample data (NOE).");
        return nullptr;
      }
    };
  }
  const QString dsn = options.dsn, password = options.password;
  // The login runs on the connection's worker; Start hears how it went.
  return [dsn, password](QString*) -> std::unique_ptr<Connection> {
    return std::make_unique<zelk_PS::ODBCConnection>(dsn, password);
  };
}

void qvlImportRun::Start(const qvlImportOptions& options, std::function<void(qvlImportResult&)> done) {
  pOptions = options;
  pDone = std::move(done);
  pResult = qvlImportResult();
  // A factory that is already set is kept; the options choose one only when there is none.
  if (!pFactory) pFactory = DefaultFactory(options);
  // Set before the factory is called, so that the name is in place when the first connection is
  // made.
  if (!options.sample && !options.account.isEmpty()) zelk_PS::ODBCConnection::SetReportingAccountName(options.account);
  pSession = std::make_unique<qvlImportSession>();
  pSession->usingSampleData = options.sample;
  pSession->useScheduleSide = options.scheduleSide;
  pSession->exportWillBeForScheduleSide = options.scheduleSide;
  pSession->useOnlyActiveTeachers = !options.allTeachers;
  pSession->useStudentNextYearFields = options.nextYear;
  QString message;
  pConnection = pFactory(&message);
  // The factory's own message becomes the refusal text; when it left none, Fail adds no message.
  if (!pConnection) return Fail(qvlImportResult::kRefused, message);
  // A database connection logs in on its worker; a failed login is a failed
  // connection, not a failed list of schools.
  if (auto* database = dynamic_cast<zelk_PS::DatabaseConnectionCore*>(pConnection.get())) {
    // The schools are asked for only once the login has succeeded. The return below keeps the
    // direct request at the end of Start for connections that are not databases, so the schools
    // are requested once.
    database->WhenOpened([this](bool opened) {
      if (!opened) return Fail(qvlImportResult::kRefused, qvlPasswordStore::ConnectionFailedMessage());
      pConnection->RetrieveSchools(Step(&qvlImportRun::SchoolsLoaded, QStringLiteral("Loading Schools Failed.")));
    });
    return;
  }
  pConnection->RetrieveSchools(Step(&qvlImportRun::SchoolsLoaded, QStringLiteral("Loading Schools Failed.")));
}

std::function<void(int, qint32, const qvlImportRun::Results&, const QString&, const QString&)> qvlImportRun::Step(
    Next next, const QString& prefix) {
  // Turns a handler into a retrieval callback. Only the two final states are acted on; any other
  // state is ignored and the chain waits. A failure message is the prefix alone, or the prefix, a
  // blank line and the connection's message.
  return [this, next, prefix](int state, qint32, const Results& results, const QString&, const QString& message) {
    if (state == Connection::kFailed)
      Fail(qvlImportResult::kRefused, Text::IsBlank(message) ? prefix : prefix + QStringLiteral("\n\n") + message);
    else if (state == Connection::kFinishedSuccessfully)
      (this->*next)(results);
  };
}

void qvlImportRun::Fail(qvlImportResult::eStatus status, const QString& message) {
  pResult.status = status;
  if (!message.isEmpty()) pResult.messages.push_back(message);
  // A failed run hands over no document. Messages gathered earlier stay in the list, ahead of the
  // failure's own text.
  pResult.document.reset();
  Complete();
}

void qvlImportRun::Complete() {
  if (pConnection) pConnection->PrepareForDestruction();
  // Taking pDone out and clearing it makes the report a single one: a second call finds nothing to
  // call and returns below.
  auto done = std::move(pDone);
  pDone = nullptr;
  if (!done) return;
  // Never from inside a connection's own callback: the caller may destroy
  // this run, and the connection with it.
  QMetaObject::invokeMethod(
      pContext.get(),
      [this, done = std::move(done)] {
        pConnection.reset();
        // Must stay the last statement, since the caller may destroy this run inside it. pResult
        // is passed by reference and belongs to the run, so the caller has to move out what it
        // wants to keep, the document above all.
        done(pResult);
      },
      Qt::QueuedConnection);
}

void qvlImportRun::SchoolsLoaded(const Results& results) {
  const auto schools = std::dynamic_pointer_cast<zelk_PS::SchoolList>(results);
  if (!schools) return Fail(qvlImportResult::kRefused, QStringLiteral("Unexpected Schools Results."));
  for (qsizetype n = 1; n <= schools->CountSchools(); ++n)
    if (schools->School(n)->SchoolNumber_String() == Text::Trim(pOptions.schoolNumber))
      pSession->school = schools->School(n);
  // Without a number the first school listed is taken, as a list's first row.
  if (Text::IsBlank(pOptions.schoolNumber) && schools->CountSchools() > 0) pSession->school = schools->School(1);
  // A number that matches no school ends here too; only a blank number falls back to the first
  // school.
  if (!pSession->school) return Fail(qvlImportResult::kRefused, qvlImportBuilder::NoSchoolMessage());
  // TermsLoaded checks the requested grades against this list, so it has to be filled before the
  // terms arrive.
  pSession->grades.SetSchoolGrades(pSession->school->LowGrade(), pSession->school->HighGrade());
  // The "original" and "new" term lists show the same terms.
  QMetaObject::invokeMethod(
      pContext.get(),
      [this] {
        // Queued, so the next retrieval starts after the connection's callback for the schools has
        // returned.
        pConnection->RetrieveTerms(pSession->school, pOptions.scheduleSide,
                                   Step(&qvlImportRun::TermsLoaded, QStringLiteral("Loading Terms Failed.")));
      },
      Qt::QueuedConnection);
}

void qvlImportRun::TermsLoaded(const Results& results) {
  const auto all = std::dynamic_pointer_cast<zelk_PS::TermSet>(results);
  if (!all) return Fail(qvlImportResult::kRefused, QStringLiteral("Unexpected Terms Results."));
  QString missing;
  const QStringList originalIDs = pOptions.terms.isEmpty() ? NewestYear(*all) : pOptions.terms;
  pSession->originalTerms = PickTerms(*all, originalIDs, &missing);
  // Without a mapping the new sections keep the terms they had.
  std::optional<TextDictionary> userMapping;
  QStringList newIDs = originalIDs;
  // Each entry is old=new. With "2901=3001,2902=3001" both old terms map to 3001, and targets
  // holds 3001 once, so it is picked as a new term once.
  if (!pOptions.termMap.isEmpty()) {
    qvlTermMappings mappings;
    QStringList targets;
    TextDictionary given;
    for (const QString& pair : pOptions.termMap.split(u',', Qt::SkipEmptyParts)) {
      const QStringList parts = pair.split(u'=');
      if (parts.size() != 2) return Fail(qvlImportResult::kUsage, QStringLiteral("Bad --term-map entry: ") + pair);
      given.Set(Text::Trim(parts[0]), Text::Trim(parts[1]));
      if (!targets.contains(Text::Trim(parts[1]))) targets.push_back(Text::Trim(parts[1]));
    }
    newIDs = targets;
    mappings.SetData(originalIDs, targets);
    // Rows follow originalIDs, the same order SetData was given, so the row number ties an old
    // term to its target.
    for (qsizetype row = 0; row < originalIDs.size(); ++row) mappings.Map(row, given.Value(originalIDs[row]));
    userMapping = mappings.GetMapping();
    if (!userMapping) return Fail(qvlImportResult::kRefused, qvlTermChoice::BadMappingMessage());
  }
  // The new terms are looked up only if the original ones were all found, so missing names the id
  // that really stopped the pick.
  if (pSession->originalTerms) pSession->newTerms = PickTerms(*all, newIDs, &missing);
  if (!pSession->originalTerms || !pSession->newTerms)
    return Fail(qvlImportResult::kUsage, QStringLiteral("The school has no term ") + missing + u'.');
  // The answers are taken in order: a plain refusal first, then the backwards question, then the
  // missing mapping. Nobody can be asked during the run, so an open question becomes a refusal
  // naming the option that answers it.
  const auto check = pSession->AcceptTermChoice(pOptions.allowBackwards, userMapping);
  if (!check.message.isEmpty()) return Fail(qvlImportResult::kRefused, check.message);
  if (check.needsBackwardsConfirmation)
    return Fail(qvlImportResult::kRefused,
                qvlTermChoice::BackwardsStatement() + QStringLiteral(" (--allow-backwards)"));
  if (check.needsUserMapping)
    return Fail(qvlImportResult::kRefused, qvlTermChoice::BadMappingMessage() + QStringLiteral(" (--term-map)"));

  // Without requested grades, every grade of the school stays an individual one. For a school with
  // grades 6 to 9, "6" and "7,8" leave "No Grade" and 9 unused and give two pages, 6 and the
  // combined 7,8.
  if (!pOptions.grades.isEmpty()) {
    QStringList singles, combined;
    for (const QString& g : pOptions.grades) (g.contains(u',') ? combined : singles).push_back(Text::Trim(g));
    QStringList wanted = singles;
    for (const QString& c : combined)
      for (const QString& part : c.split(u',')) wanted.push_back(Text::Trim(part));
    QStringList unused = pSession->grades.IndividualGrades();
    for (const QString& g : wanted) {
      const auto same = [&](const QString& x) { return Text::Equals(x, g); };
      const auto found = std::find_if(unused.begin(), unused.end(), same);
      if (found == unused.end())
        return Fail(qvlImportResult::kUsage, QStringLiteral("The school has no grade ") + g + u'.');
      // What remains after all matches are erased is the list to remove. A grade can be matched
      // once, so naming it both alone and in a combined entry ends the run.
      unused.erase(found);
    }
    pSession->grades.Remove(unused);
    for (const QString& c : combined) {
      QStringList parts;
      for (const QString& p : c.split(u',')) {
        // Parts are collected in the list's own spelling, because Combine changes nothing when an
        // entry is not among the individual grades.
        for (const QString& offered : pSession->grades.IndividualGrades())
          if (Text::Equals(offered, Text::Trim(p))) parts.push_back(offered);
      }
      pSession->grades.Combine(parts);
    }
  }

  QMetaObject::invokeMethod(
      pContext.get(),
      [this] {
        auto exclusions = std::make_shared<zelk_PS::FieldExclusions>(QStringList{QStringLiteral("SSN")});
        pConnection->RetrieveFields(pOptions.sample ? 0x01 : 0x51, exclusions, nullptr,
                                    Step(&qvlImportRun::FieldsLoaded, QStringLiteral("Loading Fields Failed.")));
      },
      Qt::QueuedConnection);
}

void qvlImportRun::FieldsLoaded(const Results& results) {
  const auto offered = std::dynamic_pointer_cast<zelk_PS::FieldSet>(results);
  if (!offered) return Fail(qvlImportResult::kRefused, QStringLiteral("Unexpected Fields Results."));
  auto& fields = pSession->fields;
  // The options build on each other in this order: the template sets a selection, given fields
  // replace it, and given groupings replace the template's groupings.
  fields.SetAvailableFields(offered->Fields(), pOptions.sample);
  if (!pOptions.fieldTemplate.isEmpty()) {
    if (const QString message = fields.LoadTemplate(pOptions.fieldTemplate); !message.isEmpty())
      return Fail(qvlImportResult::kUsage, message);
  }
  // The flag decides, not the list, so the option given without names still clears the template's
  // selection.
  if (pOptions.fieldsGiven) {
    fields.ClearSelected();
    zelk_PS::FieldInfoArray picked;
    for (const QString& name : pOptions.fields) {
      const auto field = fields.FieldWithName(Text::Trim(name));
      if (!field)
        return Fail(qvlImportResult::kUsage, QStringLiteral("The database offers no student field ") + name + u'.');
      picked.push_back(field);
    }
    if (const QString message = fields.Pick(picked); !message.isEmpty())
      return Fail(qvlImportResult::kRefused, message);
  }
  if (pOptions.groupByGiven) {
    // Takes the grouping off every selected row first, so only the fields named in groupBy end up
    // grouped.
    for (qsizetype row = 0; row < qsizetype(fields.Selected().size()); ++row) fields.SetPreGroup(row, nullptr);
    for (const QString& name : pOptions.groupBy) {
      const auto field = fields.FieldWithName(Text::Trim(name));
      if (!field)
        return Fail(qvlImportResult::kUsage, QStringLiteral("The database offers no student field ") + name + u'.');
      // Grouping is set on a row of the selection, so the field is picked first and its row then
      // found by display name. These rows count from 0, unlike the terms and schools.
      if (const QString message = fields.Pick({field}); !message.isEmpty())
        return Fail(qvlImportResult::kRefused, message);
      for (qsizetype row = 0; row < qsizetype(fields.Selected().size()); ++row)
        if (Text::Equals(fields.Selected()[size_t(row)].field->DisplayName(), field->DisplayName()))
          fields.SetPreGroup(row, qvlStudentFieldChoices::GroupByValueOptions());
    }
  }
  // Built after the last pick, since the aliases are set up for exactly these fields.
  const auto fieldSet = fields.BuildSelectedFieldSet();
  pSession->aliases.SetStudentFields(fieldSet.get());
  if (!pOptions.aliasesFile.isEmpty()) {
    if (const QString message = pSession->aliases.Import(pOptions.aliasesFile); !message.isEmpty())
      return Fail(qvlImportResult::kUsage, message);
  }
  // Checked with or without an alias file, before any records are loaded.
  if (const QString message = pSession->aliases.CheckAliases(); !message.isEmpty())
    return Fail(qvlImportResult::kRefused, message);

  // Each loading step makes its own connection; this one is done.
  pConnection->PrepareForDestruction();
  // A copy, so the loader's lambda holds the factory itself and not this run. The old connection
  // object is kept until Complete's queued call, because this code still runs inside its callback.
  ConnectionFactory factory = pFactory;
  pLoader = std::make_unique<qvlImportLoader>([factory]() -> std::unique_ptr<Connection> {
    QString ignored;
    return factory(&ignored);
  });
  pLoader->Start(pSession->LoaderInputs(), [this](bool ok) { Loaded(ok); });
}

void qvlImportRun::Loaded(bool ok) {
  // Section errors, when there are some, follow the failure text on a new line.
  if (!ok) {
    QString message = pLoader->FailureText();
    if (!pLoader->GetResults().sectionErrors.isEmpty())
      message += QStringLiteral("\n") + pLoader->GetResults().sectionErrors;
    return Fail(qvlImportResult::kRefused, message);
  }
  pSession->loaded = pLoader->GetResults();
  // A field problem is only reported; the import goes on and the message travels with the
  // document.
  if (pSession->loaded.fieldProblem) pResult.messages.push_back(qvlImportLoader::FieldProblemMessage());
  pSession->PrepareSectionReview(pOptions.checkAllSections);
  const auto bad = pSession->BadSections();
  // Bad sections stop the run before anything is built, unless the options allow them. The message
  // lists their keys so they can be found.
  if (!bad.empty() && !pOptions.allowBadSections) {
    QStringList keys;
    for (const auto& s : bad) keys.push_back(s->GetSectionDataKey());
    return Fail(qvlImportResult::kRefused, qvlSectionReview::BadSectionsWarning() + QStringLiteral(" (") +
                                               keys.join(QStringLiteral(", ")) +
                                               QStringLiteral(") (--allow-bad-sections)"));
  }
  qvlImportSession::Built built = pSession->BuildDocument(pOptions.pageWidth);
  // No document means the build failed, and its message is passed on as the refusal.
  if (!built.document) return Fail(qvlImportResult::kRefused, built.message);
  pResult.document = std::move(built.document);
  pResult.report = built.report;
  const auto& data = built.data;
  // The bundle still counts the records that could not become students, so they are subtracted:
  // 500 records with 3 skipped give 497.
  pResult.students = data->CountStudents() - pResult.report.skippedStudents;
  pResult.teachers = data->CountTeachers();
  pResult.courses = data->CountCourses();
  pResult.houses = data->HouseDataList() ? data->HouseDataList()->CountHouses() : 0;
  pResult.teams = data->TeamDataList() ? data->TeamDataList()->CountTeams() : 0;
  pResult.sections = 0;
  // Counts with the test BuildDocumentContent uses for giving boxes, so unchecked and dependent
  // sections are left out.
  for (qsizetype n = 1; n <= data->CountSections(); ++n) {
    const auto s = data->Section(n);
    if (s && s->IsChecked() && !s->IsDependent() && s->ShouldAddToDocument()) ++pResult.sections;
  }
  Complete();
}
