#pragma once
// Loading a school's records for an import, one retrieval after another:
// houses, teams, students, courses, sections, teachers. Each step runs on a
// connection of its own, made when the step starts, and the database work
// happens on that connection's worker thread; the chain advances on the
// main thread as each step reports. The status texts are those the loading
// page shows; a failure marks every later step "Skipped." and ends the chain.

#include "Dictionary.h"
#include "zelk_PS_Connection.h"
#include "zelk_PS_Fwd.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QObject;

class qvlImportLoader {
 public:
  enum eLine { kSections = 0, kStudents, kTeachers, kHousesTeams, kCourses, kLineCount };
  enum eStep { kHousesStep = 0, kTeamsStep, kStudentsStep, kCoursesStep, kSectionsStep, kTeachersStep, kStepCount };

  static QString Pending() { return QStringLiteral("Pending..."); }
  static QString Done() { return QStringLiteral("Done."); }
  static QString Skipped() { return QStringLiteral("Skipped."); }
  static QString LineLabel(eLine line);
  static QString FieldProblemMessage();

  // Null when no connection could be made.
  using ConnectionFactory = std::function<std::unique_ptr<zelk_PS::Connection>()>;

  struct Inputs {
    std::shared_ptr<zelk_PS::School> school;
    bool useNextYearFields = false;
    std::shared_ptr<zelk_PS::GradesSet> grades;
    std::shared_ptr<zelk_PS::FieldSet> fields;
    bool useScheduleSide = false;
    std::shared_ptr<zelk_PS::TermSet> originalTerms;
    std::shared_ptr<TextDictionary> termMapping;
    QString defaultTermID;
    bool useOnlyActiveTeachers = true;
  };

  // What the review pages receive.
  struct Results {
    std::shared_ptr<zelk_PS::HouseDataList> houses;
    std::shared_ptr<zelk_PS::TeamDataList> teams;
    zelk_PS::StudentDataArray students;
    zelk_PS::CourseDataArray courses;
    std::shared_ptr<zelk_PS::SectionDataSet> sections;
    QString sectionErrors;  // the "Section Errors" report text
    zelk_PS::TeacherDataArray teachers;
    bool fieldProblem = false;  // the students came with field errors
  };

  explicit qvlImportLoader(ConnectionFactory makeConnection);
  ~qvlImportLoader();
  qvlImportLoader(const qvlImportLoader&) = delete;
  qvlImportLoader& operator=(const qvlImportLoader&) = delete;

  // Starts the chain (main thread); finished(ok) is called once, from the
  // event loop, when the last step is done or a step failed.
  void Start(const Inputs& inputs, std::function<void(bool ok)> finished);
  bool IsRunning() const { return pRunning; }
  // Drops the running retrieval; finished is not called.
  void Cancel();

  QString Status(eLine line) const { return pStatus[line]; }
  bool LineFailed(eLine line) const { return pFailed[line]; }
  // The loading page's Continue rule: students, sections, teachers and
  // houses/teams all "Done.".
  bool CanContinue() const;
  // The first failure's status text, empty when none.
  const QString& FailureText() const { return pFailureText; }
  const Results& GetResults() const { return pResults; }
  Results& GetResults() { return pResults; }

  // Called after every status change.
  std::function<void()> StatusChanged;

 private:
  void RunStep(int step);
  void HandleStatus(int step, zelk_PS::Connection::eAsyncRetrievalState state,
                    const std::shared_ptr<zelk_PS::AsyncRetrievalResultsInterface>& results,
                    const QString& userMessage);
  // Takes the step's results; a failure text (e.g. "Failed. (Missing Section
  // Data)") when they are not what the step expects.
  QString TakeResults(int step, const std::shared_ptr<zelk_PS::AsyncRetrievalResultsInterface>& results);
  void ProcessFailure(int step, const QString& failure, const QString& message);
  void Finish(bool ok);
  void RetireConnection();
  void SetStatus(eLine line, const QString& text);

  ConnectionFactory pMakeConnection;
  std::unique_ptr<zelk_PS::Connection> pConnection;
  std::vector<std::unique_ptr<zelk_PS::Connection>> pRetired;
  std::unique_ptr<QObject> pContext;
  Inputs pInputs;
  Results pResults;
  std::shared_ptr<zelk_PS::CourseList> pCourseList;
  std::function<void(bool)> pFinished;
  QString pStatus[kLineCount];
  bool pFailed[kLineCount] = {};
  QString pFailureText;
  bool pRunning = false;
  int pStep = -1;
};
