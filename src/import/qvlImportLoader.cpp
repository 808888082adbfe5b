/*
 * Runs six retrievals as a chain driven by callbacks. Start resets the state and enters RunStep,
 * which opens a connection and issues one request; HandleStatus receives the reports, TakeResults
 * converts and stores the data, and the next RunStep follows until Finish posts the outcome to the
 * event loop. The order matters because later requests are given earlier results: houses and teams
 * go to students and sections, teams to teachers, and the course list to sections. pRunning and
 * pStep decide whether a report still counts.
 */
#include "qvlImportLoader.h"

#include "TextUtil.h"
#include "zelk_PS_Course.h"
#include "zelk_PS_CourseData.h"
#include "zelk_PS_FieldSet.h"
#include "zelk_PS_GradesSet.h"
#include "zelk_PS_House.h"
#include "zelk_PS_HouseData.h"
#include "zelk_PS_RetrievalResults.h"
#include "zelk_PS_SectionDataSet.h"
#include "zelk_PS_StudentData.h"
#include "zelk_PS_TeacherData.h"
#include "zelk_PS_Team.h"
#include "zelk_PS_TeamData.h"
#include "zelk_PS_TermSet.h"

#include <QObject>

using zelk_PS::Connection;

namespace {

// Six steps share five lines: houses and teams report on one. Teachers take the default branch.
qvlImportLoader::eLine LineOf(int step) {
  switch (step) {
    case qvlImportLoader::kHousesStep:
    case qvlImportLoader::kTeamsStep: return qvlImportLoader::kHousesTeams;
    case qvlImportLoader::kStudentsStep: return qvlImportLoader::kStudents;
    case qvlImportLoader::kCoursesStep: return qvlImportLoader::kCourses;
    case qvlImportLoader::kSectionsStep: return qvlImportLoader::kSections;
    default: return qvlImportLoader::kTeachers;
  }
}

// kinds is indexed by the step number, so it must keep the order of eStep.
QString UnexpectedResults(int step) {
  static const char* const kinds[] = {"House", "Team", "Student", "Course", "Section", "Teacher"};
  return QStringLiteral("Failed. (Unexpected ") + QString::fromLatin1(kinds[step]) + QStringLiteral(" Results)");
}

std::shared_ptr<zelk_PS::CourseData> ToCourseData(const zelk_PS::Course& course) {
  return std::make_shared<zelk_PS::CourseData>(course.ID() < 0 ? QString() : course.ID_String(), course.CourseNumber(),
                                               course.Name());
}

}  // namespace

QString qvlImportLoader::LineLabel(eLine line) {
  switch (line) {
    case kSections: return QStringLiteral("Sections:");
    case kStudents: return QStringLiteral("Students:");
    case kTeachers: return QStringLiteral("Teachers:");
    case kHousesTeams: return QStringLiteral("Houses/Teams:");
    default: return QStringLiteral("Courses:");
  }
}

QString qvlImportLoader::FieldProblemMessage() {
  return QStringLiteral("There were problems loading the data from some selected student fields.") +
         QStringLiteral("\n\nPlease contact tech support.");
}

qvlImportLoader::qvlImportLoader(ConnectionFactory makeConnection)
    : pMakeConnection(std::move(makeConnection)), pContext(std::make_unique<QObject>()) {
  for (QString& s : pStatus) s = Pending();
}

// Destroying pContext also discards calls still queued on it, so neither the cleanup nor a posted
// finished callback runs after the loader is gone.
qvlImportLoader::~qvlImportLoader() { Cancel(); }

// A chain still running is cancelled first. Results are cleared here because TakeResults appends
// to the students, courses and teachers lists, and a second run would otherwise add to the first.
void qvlImportLoader::Start(const Inputs& inputs, std::function<void(bool)> finished) {
  Cancel();
  pInputs = inputs;
  pResults = Results();
  pCourseList.reset();
  pFinished = std::move(finished);
  pFailureText.clear();
  for (int line = 0; line < kLineCount; ++line) {
    pStatus[line] = Pending();
    pFailed[line] = false;
  }
  pRunning = true;
  if (StatusChanged) StatusChanged();
  RunStep(kHousesStep);
}

void qvlImportLoader::Cancel() {
  if (pConnection) pConnection->PrepareForDestruction();
  RetireConnection();
  pRunning = false;
  pFinished = nullptr;
}

// Moves the connection to pRetired, leaving pConnection null, so a second call in the same step
// does nothing. RunStep can therefore call it again after HandleStatus already has.
void qvlImportLoader::RetireConnection() {
  if (!pConnection) return;
  pRetired.push_back(std::move(pConnection));
  // A connection must not be destroyed inside its own callback; the event
  // loop lets it go once that callback has returned.
  QMetaObject::invokeMethod(
      pContext.get(), [this] { pRetired.clear(); }, Qt::QueuedConnection);
}

// Compares the displayed texts, so a line has to read exactly Done() to count. Courses are not
// checked, but a failed course step still blocks: it ends the chain with sections and teachers at
// "Skipped.".
bool qvlImportLoader::CanContinue() const {
  for (eLine line : {kStudents, kSections, kTeachers, kHousesTeams})
    if (pStatus[line] != Done()) return false;
  return true;
}

void qvlImportLoader::SetStatus(eLine line, const QString& text) {
  pStatus[line] = text;
  if (StatusChanged) StatusChanged();
}

void qvlImportLoader::RunStep(int step) {
  pStep = step;
  RetireConnection();
  pConnection = pMakeConnection ? pMakeConnection() : nullptr;
  if (!pConnection) {
    ProcessFailure(step, QStringLiteral("Failed."),
                   step == kHousesStep ? QStringLiteral("(OL.PHD.CF)") : QStringLiteral("(OL.PCD.CF)"));
    return;
  }
  // The step is captured by value, tying a report to the request it came from even after pStep has
  // moved on.
  auto status = [this, step](Connection::eAsyncRetrievalState state, qint32,
                             const std::shared_ptr<zelk_PS::AsyncRetrievalResultsInterface>& results, const QString&,
                             const QString& userMessage) { HandleStatus(step, state, results, userMessage); };
  const auto& in = pInputs;
  switch (step) {
    case kHousesStep: pConnection->RetrieveHouses(in.school, status); break;
    case kTeamsStep: pConnection->RetrieveTeams(in.school, status); break;
    case kStudentsStep:
      pConnection->RetrieveStudents(in.school, in.useNextYearFields, in.grades, in.fields, pResults.houses,
                                    pResults.teams, status);
      break;
    case kCoursesStep: pConnection->RetrieveCourses(in.school, in.useScheduleSide, status); break;
    case kSectionsStep:
      pConnection->RetrieveSections(in.school, in.useScheduleSide, in.originalTerms, pResults.houses, pResults.teams,
                                    in.termMapping, in.defaultTermID, pCourseList, status);
      break;
    default: pConnection->RetrieveTeachers(in.school, in.useOnlyActiveTeachers, pResults.teams, status); break;
  }
}

void qvlImportLoader::HandleStatus(int step, Connection::eAsyncRetrievalState state,
                                   const std::shared_ptr<zelk_PS::AsyncRetrievalResultsInterface>& results,
                                   const QString& userMessage) {
  // Drops reports that arrive after Cancel or Finish, or from a step already passed.
  if (!pRunning || step != pStep) return;
  const eLine line = LineOf(step);
  switch (state) {
    case Connection::kStarted:
      SetStatus(line, step == kHousesStep  ? QStringLiteral("Retrieving Houses...")
                      : step == kTeamsStep ? QStringLiteral("Retrieving Teams...")
                                           : QStringLiteral("Retrieving..."));
      return;
    case Connection::kProgress: return;
    case Connection::kFailed:
      RetireConnection();
      ProcessFailure(step, QStringLiteral("Failed."), userMessage);
      return;
    case Connection::kFinishedSuccessfully: break;
  }
  // Retired before the results are handled, since RunStep will put a new connection in
  // pConnection; the object itself lives on because its callback is still on the stack.
  RetireConnection();
  const QString failure = TakeResults(step, results);
  if (!failure.isEmpty()) {
    ProcessFailure(step, failure, QString());
    return;
  }
  // Houses share their line with teams, so after houses it goes back to "Pending..." and becomes
  // "Done." once teams are in.
  SetStatus(line, step == kHousesStep ? Pending() : Done());
  if (step == kTeachersStep)
    Finish(true);
  else
    RunStep(step + 1);
}

// An empty return means success. The casts double as the type check: a null pointer or another
// result type gives the "Unexpected" text.
QString qvlImportLoader::TakeResults(int step,
                                     const std::shared_ptr<zelk_PS::AsyncRetrievalResultsInterface>& results) {
  switch (step) {
    case kHousesStep: {
      const auto houses = std::dynamic_pointer_cast<zelk_PS::HouseList>(results);
      if (!houses) return UnexpectedResults(step);
      pResults.houses = std::make_shared<zelk_PS::HouseDataList>();
      for (qsizetype n = 1; n <= houses->CountHouses(); ++n)
        pResults.houses->AddHouse(
            std::make_shared<zelk_PS::HouseData>(houses->House(n)->ID_String(), houses->House(n)->Name()));
      return {};
    }
    case kTeamsStep: {
      const auto teams = std::dynamic_pointer_cast<zelk_PS::TeamList>(results);
      if (!teams) return UnexpectedResults(step);
      pResults.teams = std::make_shared<zelk_PS::TeamDataList>();
      for (qsizetype n = 1; n <= teams->CountTeams(); ++n)
        pResults.teams->AddTeam(
            std::make_shared<zelk_PS::TeamData>(teams->Team(n)->ID_String(), teams->Team(n)->Name()));
      return {};
    }
    case kStudentsStep: {
      const auto students = std::dynamic_pointer_cast<zelk_PS::StudentsRetrievalResults>(results);
      if (!students) return UnexpectedResults(step);
      // Field errors are noted but do not stop the chain; the students that came are kept.
      if (students->CountErrors() > 0) pResults.fieldProblem = true;
      for (qsizetype n = 1; n <= students->CountStudentDatas(); ++n)
        pResults.students.push_back(students->StudentData(n));
      return {};
    }
    case kCoursesStep: {
      const auto courses = std::dynamic_pointer_cast<zelk_PS::CourseList>(results);
      if (!courses) return UnexpectedResults(step);
      pCourseList = courses;
      for (qsizetype n = 1; n <= courses->CountCourses(); ++n)
        pResults.courses.push_back(ToCourseData(*courses->Course(n)));
      return {};
    }
    case kSectionsStep: {
      const auto sections = std::dynamic_pointer_cast<zelk_PS::SectionsRetrievalResults>(results);
      if (!sections) return UnexpectedResults(step);
      if (!sections->GetSectionDataSet()) return QStringLiteral("Failed. (Missing Section Data)");
      if (sections->CountSections() == 0) return QStringLiteral("Failed. (No Sections Found)");
      if (!Text::IsBlank(sections->Errors())) {
        pResults.sectionErrors = sections->Errors();
        return QStringLiteral("Failed. (Section Errors)");
      }
      pResults.sections = sections->GetSectionDataSet();
      // Adds the courses that the sections result reports as missing, once per trimmed number:
      // with "101" known, missing "101 ", "205" and "205" add a single course, 205.
      Dictionary<bool> known;
      for (const auto& c : pResults.courses) known.Set(Text::Trim(c->CourseNumber()), true);
      for (qsizetype n = 1; n <= sections->CountMissingCourses(); ++n) {
        const auto missing = sections->MissingCourse(n);
        if (!missing || known.HasKey(Text::Trim(missing->CourseNumber()))) continue;
        known.Set(Text::Trim(missing->CourseNumber()), true);
        pResults.courses.push_back(ToCourseData(*missing));
      }
      return {};
    }
    default: {
      const auto teachers = std::dynamic_pointer_cast<zelk_PS::TeacherDataList>(results);
      if (!teachers) return UnexpectedResults(step);
      for (qsizetype n = 1; n <= teachers->CountTeacherDatas(); ++n)
        pResults.teachers.push_back(teachers->TeacherData(n));
      return {};
    }
  }
}

void qvlImportLoader::ProcessFailure(int step, const QString& failure, const QString& message) {
  QString text = failure;
  // A message in parentheses follows after a space, others after a dash: "Failed. (OL.PCD.CF)" but
  // "Failed. - No access".
  if (!message.isEmpty()) text += (message.startsWith(u'(') ? QStringLiteral(" ") : QStringLiteral(" - ")) + message;
  const eLine line = LineOf(step);
  pFailed[line] = true;
  // Both values go into one arg call, which replaces the markers in a single pass, so a %1 inside
  // the failure text is left alone.
  pFailureText = QStringLiteral("%1 %2").arg(LineLabel(line), text);
  pStatus[line] = text;
  // When houses fail, the teams step is passed over here, as it has the same line and would
  // overwrite the failure text. A failure in sections marks teachers alone.
  for (int later = step + 1; later < kStepCount; ++later)
    if (LineOf(later) != line) pStatus[LineOf(later)] = Skipped();
  if (StatusChanged) StatusChanged();
  Finish(false);
}

// Posted instead of called, as this can run inside a connection's callback or inside Start itself.
// The callback is moved out and pFinished set to null, since a moved-from std::function is in an
// unspecified state.
void qvlImportLoader::Finish(bool ok) {
  pRunning = false;
  auto finished = std::move(pFinished);
  pFinished = nullptr;
  if (!finished) return;
  QMetaObject::invokeMethod(
      pContext.get(), [finished = std::move(finished), ok] { finished(ok); }, Qt::QueuedConnection);
}
