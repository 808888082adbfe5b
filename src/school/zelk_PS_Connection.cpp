#include "zelk_PS_Connection.h"

#include "zelk_PS_FieldSet.h"
#include "zelk_ThreadUtils.h"

#include <QObject>
#include <QThread>

#include <atomic>

namespace zelk_PS {

struct Connection::RetrievalRun {
  RetrievalRun(eRetrieval r, ParameterDictionary p)
      : retrieval(r), parameters(std::make_shared<const ParameterDictionary>(std::move(p))) {}

  const eRetrieval retrieval;
  // Never changed once made, so both threads may read it.
  const std::shared_ptr<const ParameterDictionary> parameters;
  std::atomic<bool> cancelled{false};
  bool finalSent = false;    // worker thread only
  qint32 lastProgress = -1;  // worker thread only
};

Connection::Connection() : pThread(std::make_unique<QThread>()), pWorker(new QObject), pDelivery(new QObject) {
  pThread->setObjectName(QStringLiteral("zelk_PS.Connection"));
  pWorker->moveToThread(pThread.get());
  pThread->start();
}

Connection::~Connection() { ShutDownWorker({}); }

QString Connection::ErrorIdentifier(const QString& name) {
  return QStringLiteral("org.quorvel.zelk_PS.Connection.") + name;
}

// --- Requests ----------------------------------------------------------------

bool Connection::RetrieveSchools(AsyncRetrievalStatusDelegate status) {
  return StartThreadedRetrieval(eRetrieval::Schools, {}, std::move(status));
}

bool Connection::RetrieveTerms(std::shared_ptr<School> school, bool useScheduleSide,
                               AsyncRetrievalStatusDelegate status) {
  ParameterDictionary p;
  p.Set(QStringLiteral("School"), std::move(school));
  p.Set(QStringLiteral("UseScheduleSide"), useScheduleSide);
  return StartThreadedRetrieval(eRetrieval::Terms, std::move(p), std::move(status));
}

bool Connection::RetrieveCourses(std::shared_ptr<School> school, bool useScheduleSide,
                                 AsyncRetrievalStatusDelegate status) {
  ParameterDictionary p;
  p.Set(QStringLiteral("School"), std::move(school));
  p.Set(QStringLiteral("UseScheduleSide"), useScheduleSide);
  return StartThreadedRetrieval(eRetrieval::Courses, std::move(p), std::move(status));
}

bool Connection::RetrieveHouses(std::shared_ptr<School> school, AsyncRetrievalStatusDelegate status) {
  ParameterDictionary p;
  p.Set(QStringLiteral("School"), std::move(school));
  return StartThreadedRetrieval(eRetrieval::Houses, std::move(p), std::move(status));
}

bool Connection::RetrieveTeams(std::shared_ptr<School> school, AsyncRetrievalStatusDelegate status) {
  ParameterDictionary p;
  p.Set(QStringLiteral("School"), std::move(school));
  return StartThreadedRetrieval(eRetrieval::Teams, std::move(p), std::move(status));
}

bool Connection::RetrieveTeachers(std::shared_ptr<School> school, bool useOnlyActiveTeachers,
                                  std::shared_ptr<TeamDataList> teams, AsyncRetrievalStatusDelegate status) {
  ParameterDictionary p;
  p.Set(QStringLiteral("School"), std::move(school));
  p.Set(QStringLiteral("UseOnlyActiveTeachers"), useOnlyActiveTeachers);
  p.Set(QStringLiteral("Teams"), std::move(teams));
  return StartThreadedRetrieval(eRetrieval::Teachers, std::move(p), std::move(status));
}

bool Connection::RetrieveSections(std::shared_ptr<School> school, bool useScheduleSide,
                                  std::shared_ptr<TermSet> termSet, std::shared_ptr<HouseDataList> houses,
                                  std::shared_ptr<TeamDataList> teams, std::shared_ptr<TextDictionary> termMapping,
                                  const QString& defaultTermID, std::shared_ptr<CourseList> courses,
                                  AsyncRetrievalStatusDelegate status) {
  ParameterDictionary p;
  p.Set(QStringLiteral("School"), std::move(school));
  p.Set(QStringLiteral("UseScheduleSide"), useScheduleSide);
  p.Set(QStringLiteral("TermSet"), std::move(termSet));
  p.Set(QStringLiteral("Houses"), std::move(houses));
  p.Set(QStringLiteral("Teams"), std::move(teams));
  p.Set(QStringLiteral("TermMappingDict"), std::move(termMapping));
  p.Set(QStringLiteral("DefaultTermID"), defaultTermID);
  p.Set(QStringLiteral("CourseList"), std::move(courses));
  return StartThreadedRetrieval(eRetrieval::Sections, std::move(p), std::move(status));
}

bool Connection::RetrieveStudents(std::shared_ptr<School> school, bool useNextYearFields,
                                  std::shared_ptr<GradesSet> grades, std::shared_ptr<FieldSet> fieldSet,
                                  std::shared_ptr<HouseDataList> houses, std::shared_ptr<TeamDataList> teams,
                                  AsyncRetrievalStatusDelegate status) {
  ParameterDictionary p;
  p.Set(QStringLiteral("School"), std::move(school));
  p.Set(QStringLiteral("UseStudentNextYearFields"), useNextYearFields);
  p.Set(QStringLiteral("GradesSet"), std::move(grades));
  p.Set(QStringLiteral("FieldSet"), std::move(fieldSet));
  p.Set(QStringLiteral("Teams"), std::move(teams));
  p.Set(QStringLiteral("Houses"), std::move(houses));
  return StartThreadedRetrieval(eRetrieval::Students, std::move(p), std::move(status));
}

bool Connection::RetrieveFields(quint32 fieldTypesFlags, std::shared_ptr<FieldExclusions> studentExclusions,
                                std::shared_ptr<FieldExclusions> teacherExclusions,
                                AsyncRetrievalStatusDelegate status) {
  ParameterDictionary p;
  p.Set(QStringLiteral("FieldTypesFlags"), fieldTypesFlags);
  p.Set(QStringLiteral("StudentFieldExclusions"), std::move(studentExclusions));
  p.Set(QStringLiteral("TeacherFieldExclusions"), std::move(teacherExclusions));
  return StartThreadedRetrieval(eRetrieval::Fields, std::move(p), std::move(status));
}

// --- State machine (main thread) ---------------------------------------------

bool Connection::StartThreadedRetrieval(eRetrieval retrieval, ParameterDictionary parameters,
                                        AsyncRetrievalStatusDelegate status) {
  if (pPrepareForDestructionStarted || !pThread) {
    Refuse(std::move(status), QStringLiteral("PreparedForDestruction"), QStringLiteral("(STR.PD)"));
    return false;
  }
  if (pWorkingAsyncRetrievalRun) {
    Refuse(std::move(status), QStringLiteral("AlreadyRetrieving"), QStringLiteral("(STR.AR)"));
    return false;
  }
  auto run = std::make_shared<RetrievalRun>(retrieval, std::move(parameters));
  pWorkingAsyncRetrievalRun = run;
  pWorkingAsyncRetrievalStatusDelegate = status;
  if (status) status(kStarted, 0, nullptr, QString(), QString());
  QMetaObject::invokeMethod(
      pWorker, [this, run] { RunOnWorker(run); }, Qt::QueuedConnection);
  return true;
}

void Connection::Refuse(AsyncRetrievalStatusDelegate status, const QString& name, const QString& code) {
  if (!status) return;
  zelk_ThreadUtils::RunOnMainThread([status = std::move(status), identifier = ErrorIdentifier(name),
                                     code] { status(kFailed, -1, nullptr, identifier, code); },
                                    pDelivery.get());
}

void Connection::PrepareForDestruction() {
  pPrepareForDestructionStarted = true;
  CleanupAsyncRetrieval();
}

void Connection::CleanupAsyncRetrieval() {
  if (pWorkingAsyncRetrievalRun) pWorkingAsyncRetrievalRun->cancelled.store(true);
  pWorkingAsyncRetrievalRun.reset();
  pWorkingAsyncRetrievalStatusDelegate = nullptr;
}

bool Connection::IsRetrieving() const { return pWorkingAsyncRetrievalRun != nullptr; }

std::any Connection::WorkingAsyncRetrievalParameter(const QString& key) const {
  if (!pWorkingAsyncRetrievalRun) return {};
  return pWorkingAsyncRetrievalRun->parameters->Value(key);
}

void Connection::DeliverStatus(const std::shared_ptr<RetrievalRun>& run, eAsyncRetrievalState state, qint32 progress,
                               const std::shared_ptr<AsyncRetrievalResultsInterface>& results,
                               const QString& errorIdentifier, const QString& userMessage) {
  // Notices of a retrieval that was given up on, or that come after
  // PrepareForDestruction, go nowhere.
  if (pPrepareForDestructionStarted || run != pWorkingAsyncRetrievalRun) return;
  const AsyncRetrievalStatusDelegate status = pWorkingAsyncRetrievalStatusDelegate;
  if (state == kFailed || state == kFinishedSuccessfully) CleanupAsyncRetrieval();
  if (status) status(state, progress, results, errorIdentifier, userMessage);
}

// --- Worker thread -----------------------------------------------------------

void Connection::RunOnWorker(const std::shared_ptr<RetrievalRun>& run) {
  if (run->cancelled.load()) return;
  pWorkerRun = run;
  try {
    switch (run->retrieval) {
      case eRetrieval::Schools: RetrieveSchools_Threaded(); break;
      case eRetrieval::Terms: RetrieveTerms_Threaded(); break;
      case eRetrieval::Courses: RetrieveCourses_Threaded(); break;
      case eRetrieval::Houses: RetrieveHouses_Threaded(); break;
      case eRetrieval::Teams: RetrieveTeams_Threaded(); break;
      case eRetrieval::Teachers: RetrieveTeachers_Threaded(); break;
      case eRetrieval::Sections: RetrieveSections_Threaded(); break;
      case eRetrieval::Students: RetrieveStudents_Threaded(); break;
      case eRetrieval::Fields: RetrieveFields_Threaded(); break;
    }
  } catch (const std::exception& e) {
    ProcessAsyncRetrieval_Failed(ErrorIdentifier(QStringLiteral("InternalError")),
                                 QString::fromUtf8(e.what()) + QStringLiteral(" (STR.EX)"));
  }
  // A retrieval that forgot to report would leave its caller waiting for ever.
  if (!run->finalSent)
    ProcessAsyncRetrieval_Failed(ErrorIdentifier(QStringLiteral("InternalError")), QStringLiteral("(STR.NF)"));
  pWorkerRun.reset();
}

const std::any* Connection::RetrievalParameter(const QString& key) const {
  if (!pWorkerRun) return nullptr;
  return pWorkerRun->parameters->Find(key);
}

bool Connection::RetrievalCancelled() const { return pWorkerRun && pWorkerRun->cancelled.load(); }

void Connection::ProcessAsyncRetrieval_Progress(qint32 percentage, const QString& message) {
  // A notice that would tell the main thread nothing new is not sent.
  if (pWorkerRun && message.isEmpty()) {
    if (pWorkerRun->lastProgress == percentage) return;
    pWorkerRun->lastProgress = percentage;
  }
  SendAsyncRetrievalStatus(kProgress, percentage, nullptr, QString(), message);
}

void Connection::ProcessAsyncRetrieval_Failed(const QString& errorIdentifier, const QString& userMessage) {
  SendAsyncRetrievalStatus(kFailed, -1, nullptr, errorIdentifier, userMessage);
}

void Connection::ProcessAsyncRetrieval_FinishedSuccessfully(std::shared_ptr<AsyncRetrievalResultsInterface> results,
                                                            const QString& message) {
  SendAsyncRetrievalStatus(kFinishedSuccessfully, 100, std::move(results), QString(), message);
}

void Connection::SendAsyncRetrievalStatus(eAsyncRetrievalState state, qint32 progressPercentage,
                                          std::shared_ptr<AsyncRetrievalResultsInterface> results,
                                          const QString& errorIdentifier, const QString& userMessage) {
  const std::shared_ptr<RetrievalRun> run = pWorkerRun;
  if (!run || run->finalSent) return;  // only the first final notice counts
  if (state == kFailed || state == kFinishedSuccessfully) run->finalSent = true;
  zelk_ThreadUtils::RunOnMainThread(
      [this, run, state, progressPercentage, results = std::move(results), errorIdentifier, userMessage] {
        DeliverStatus(run, state, progressPercentage, results, errorIdentifier, userMessage);
      },
      pDelivery.get());
}

void Connection::RunOnWorkerThreadAndWait(const std::function<void()>& work) {
  if (!work || !pThread) return;
  if (QThread::currentThread() == pThread.get()) {
    work();
    return;
  }
  QMetaObject::invokeMethod(pWorker, work, Qt::BlockingQueuedConnection);
}

void Connection::ShutDownWorker(const std::function<void()>& lastWork) {
  if (!pThread) return;
  if (pWorkingAsyncRetrievalRun) pWorkingAsyncRetrievalRun->cancelled.store(true);
  RunOnWorkerThreadAndWait(lastWork);
  pThread->quit();
  pThread->wait();
  delete pWorker;
  pWorker = nullptr;
  pThread.reset();
}

// --- Retrievals a connection class does not provide --------------------------

namespace {
const QString kNotImplemented = QStringLiteral("NotImplemented");
}

void Connection::RetrieveSchools_Threaded() {
  ProcessAsyncRetrieval_Failed(ErrorIdentifier(kNotImplemented), QStringLiteral("(RSCT.NI)"));
}
void Connection::RetrieveTerms_Threaded() {
  ProcessAsyncRetrieval_Failed(ErrorIdentifier(kNotImplemented), QStringLiteral("(RTRT.NI)"));
}
void Connection::RetrieveCourses_Threaded() {
  ProcessAsyncRetrieval_Failed(ErrorIdentifier(kNotImplemented), QStringLiteral("(RCT.NI)"));
}
void Connection::RetrieveHouses_Threaded() {
  ProcessAsyncRetrieval_Failed(ErrorIdentifier(kNotImplemented), QStringLiteral("(RHT.NI)"));
}
void Connection::RetrieveTeams_Threaded() {
  ProcessAsyncRetrieval_Failed(ErrorIdentifier(kNotImplemented), QStringLiteral("(RTMT.NI)"));
}
void Connection::RetrieveTeachers_Threaded() {
  ProcessAsyncRetrieval_Failed(ErrorIdentifier(kNotImplemented), QStringLiteral("(RTCT.NI)"));
}
void Connection::RetrieveSections_Threaded() {
  ProcessAsyncRetrieval_Failed(ErrorIdentifier(kNotImplemented), QStringLiteral("(RSECT.NI)"));
}
void Connection::RetrieveStudents_Threaded() {
  ProcessAsyncRetrieval_Failed(ErrorIdentifier(kNotImplemented), QStringLiteral("(RSTT.NI)"));
}
void Connection::RetrieveFields_Threaded() {
  ProcessAsyncRetrieval_Failed(ErrorIdentifier(kNotImplemented), QStringLiteral("(RFT.NI)"));
}

}  // namespace zelk_PS
