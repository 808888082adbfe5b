#pragma once
// A whole import without a window: every choice of the import's pages given
// up front (the command-line tool's options, or the defaults "New" uses),
// the records loaded on the connections' workers, the document built on the
// calling (main) thread. The wizard's confirmations become flags; without
// them the run refuses with the wizard's own message.

#include "qvlImportBuilder.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class qvlDocument;
class qvlImportSession;
class qvlImportLoader;
namespace zelk_PS {
class AsyncRetrievalResultsInterface;
class Connection;
}  // namespace zelk_PS

struct qvlImportOptions {
  bool sample = false;
  QString sampleFile;  // empty: the program's own sample file
  QString dsn;
  QString account;       // empty: the reporting account setting
  QString password;      // never logged, stored or shown
  QString schoolNumber;  // empty: the first school listed
  QStringList terms;     // original term ids; empty: the newest school year
  QString termMap;       // "OLD=NEW,..." when no rule pairs the terms
  QStringList grades;    // grades, "No Grade" or "7,8"; empty: every grade
  bool nextYear = false;
  bool scheduleSide = false;
  bool allTeachers = false;
  bool fieldsGiven = false;
  QStringList fields;
  QString fieldTemplate;
  bool groupByGiven = false;
  QStringList groupBy;
  QString aliasesFile;
  bool checkAllSections = false;
  bool allowBackwards = false;
  bool allowBadSections = false;
  qint64 pageWidth = 1200;
};

struct qvlImportResult {
  enum eStatus { kDone = 0, kRefused = 1, kUsage = 2 };
  eStatus status = kDone;
  QStringList messages;  // as the program would show them, one a line
  std::unique_ptr<qvlDocument> document;
  qvlImportBuildReport report;
  // The counts of what was imported (before pages were tidied).
  qint64 students = 0, sections = 0, teachers = 0, courses = 0, houses = 0, teams = 0;
};

class qvlImportRun {
 public:
  using ConnectionFactory = std::function<std::unique_ptr<zelk_PS::Connection>(QString* message)>;

  qvlImportRun();
  ~qvlImportRun();

  // Replaces how connections are made (tests); the default opens the sample
  // file or the data source of the options.
  void SetConnectionFactory(ConnectionFactory factory) { pFactory = std::move(factory); }

  // Starts the run; done is called once, from the event loop.
  void Start(const qvlImportOptions& options, std::function<void(qvlImportResult&)> done);
  // Loaded records, for the build alone (benchmarks): valid after a run got
  // past loading.
  qvlImportSession* Session() const { return pSession.get(); }

  static ConnectionFactory DefaultFactory(const qvlImportOptions& options);

 private:
  using Results = std::shared_ptr<zelk_PS::AsyncRetrievalResultsInterface>;
  using Next = void (qvlImportRun::*)(const Results&);
  // The status callback of one retrieval: next receives the results; a
  // failure ends the run with prefix and the connection's message.
  std::function<void(int, qint32, const Results&, const QString&, const QString&)> Step(Next next,
                                                                                        const QString& prefix);
  void Fail(qvlImportResult::eStatus status, const QString& message);
  void SchoolsLoaded(const Results& results);
  void TermsLoaded(const Results& results);
  void FieldsLoaded(const Results& results);
  void Loaded(bool ok);
  void Complete();

  qvlImportOptions pOptions;
  ConnectionFactory pFactory;
  std::unique_ptr<zelk_PS::Connection> pConnection;
  std::unique_ptr<qvlImportSession> pSession;
  std::unique_ptr<qvlImportLoader> pLoader;
  std::function<void(qvlImportResult&)> pDone;
  qvlImportResult pResult;
  std::unique_ptr<class QObject> pContext;
};
