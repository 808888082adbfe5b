#pragma once
// The auto-distribute command after its dialog: takes the selected students
// of the current page out of their places, fills the chosen sections through
// a SectionFiller, gathers the students that found no section into a new
// group "Undistributed", and records all of it as one undo step
// "Auto-Distribute". The window, the command-line tool and the tests all run
// it; it never sees a widget.
//
// The filler finishes in a few milliseconds even for thousands of students,
// so both steps run on the main thread; a step starter stands where a
// background task would start, so that a step that cannot start is handled
// (and tested) like one that could not be handed to a worker.

#include "SectionFiller.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class qvlCanvas;
class qvlGroupObject;
class qvlRulePageModel;
class qvlSectionObject;
class qvlStudentObject;
class zelk_CompoundUndoAction;
class zelk_IG_ObjectSelection;

// What the dialog (or the command line) chose.
struct qvlAutoDistributeOptions {
  qint64 fillType = SectionFiller::kFillRandom;
  QStringList balancingFields;  // field names, in balancing order
  bool matchHouse = false;
  bool matchTeam = false;
  std::vector<std::shared_ptr<qvlSectionObject>> sections;  // in list order: the alphabetical filling order
  QString homeRoomField = QStringLiteral("HOME_ROOM");
  SectionFiller::RandomBounded random;  // empty: a new order every run
  // What the run calls itself: its undo step (and so the Edit menu), the
  // wait text, and the code reported when the build step cannot start. The
  // home-room move runs through here under its own names.
  QString undoName = QStringLiteral("Auto-Distribute");
  QString waitText = QStringLiteral("Auto-Distributing...");
  QString buildStepCode = QStringLiteral("BSF");
  // After the fill, even out the balancing fields and friend requests among
  // the students just placed (qvlEvenOutSections), in the same undo step.
  bool optimise = false;
  quint64 optimiseSeed = 0;   // 0: a new seed every run
  qint64 optimiseBudget = 0;  // moves; 0: chosen from the number of students

  qint64 MatchType() const;
  // The message that keeps the dialog open; empty when the choice will do.
  // Alphabetical fill needs a maximum every section itself counts as valid,
  // or sections the check let through would take any number of students.
  QString ProceedMessage() const;
  static QString MaxEnrollmentMessage() {
    return QStringLiteral(
        "All sections need to have a maximum enrollment set in order for the chosen distribution option to work.");
  }
};

class qvlAutoDistribute {
 public:
  using SectionPtr = std::shared_ptr<qvlSectionObject>;
  using StudentPtr = std::shared_ptr<qvlStudentObject>;
  // Starts one step; false when it could not be started.
  using StepStarter = std::function<bool(const std::function<void()>& step)>;

  enum eOutcome { kDone = 0, kInternalError = 1 };
  struct Result {
    eOutcome outcome = kInternalError;
    // Whether the document changed (false after an internal error: the page
    // was put back exactly as it was).
    bool changed = false;
    QString errorCode;  // the build step's code ("BSF"), "F", "SADS-FAR", "SADS-SWM", "SADS-LGN", kExceptionCode
    std::vector<std::pair<StudentPtr, SectionPtr>> placed;  // in section order, then row order
    std::vector<StudentPtr> leftovers;                      // in the order they failed
    std::shared_ptr<qvlGroupObject> leftoverGroup;          // null when everyone was placed
    // With the optimise option: the before/after table and its summaries.
    bool optimised = false;
    QStringList balanceLines;
    QString balanceBeforeJson, balanceAfterJson;
  };

  // pageWidth: the width of the canvas the leftover group is placed on.
  qvlAutoDistribute(qvlCanvas& canvas, bool schedulingForNextYear, qint64 pageWidth);
  ~qvlAutoDistribute();
  qvlAutoDistribute(const qvlAutoDistribute&) = delete;
  qvlAutoDistribute& operator=(const qvlAutoDistribute&) = delete;

  void SetStepStarter(StepStarter starter) { m_starter = std::move(starter); }

  // Asks before moving selected students that already sit in sections;
  // false when the user declines.
  static bool ConfirmReassign(const qvlCanvas& canvas);
  static QString ReassignQuestion() {
    return QStringLiteral(
        "You have selected students that are already assigned to sections. Are you sure you want to reassign them?");
  }
  static QString LeftoverMessage() {
    return QStringLiteral(
        "Some of the students could not be put into a section. A group has been created containing the "
        "undistributed students.");
  }
  static QString InternalErrorMessage(const QString& code);
  // The code of a run that a step ended with an exception.
  static inline const QString kExceptionCode = QStringLiteral("SADS-EX");

  // The whole run: Begin, the build and fill steps, and the end.
  Result Run(const qvlAutoDistributeOptions& options);

  // The steps one by one, in this order (Run is made of them).
  void Begin(const qvlAutoDistributeOptions& options);
  void AD_BuildSectionFiller_BeginTask();
  void AD_Fill_BeginTask();
  Result AD_Fill_Finished();
  // Ends a run that went wrong: every collected change is undone, so the
  // page is as it was, then the message is shown.
  Result Abandon(const QString& code, const QString& message);

  // Between the steps, for tests.
  SectionFiller* Filler() const { return m_filler.get(); }
  const std::vector<StudentPtr>& TakenStudents() const { return m_taken; }

 private:
  void EndWait();

  qvlCanvas& m_canvas;
  bool m_schedulingForNextYear;
  qint64 m_pageWidth;
  StepStarter m_starter;
  qvlAutoDistributeOptions m_options;
  qint64 m_page = 0;
  qint64 m_countBefore = 0;
  bool m_wasDirty = false;
  bool m_waiting = false;
  std::shared_ptr<zelk_CompoundUndoAction> m_undo;
  std::shared_ptr<zelk_IG_ObjectSelection> m_originalSelection;
  std::vector<StudentPtr> m_taken;
  std::unique_ptr<SectionFiller> m_filler;
  // The page's placement rules for the fill; null when the document has none.
  std::unique_ptr<qvlRulePageModel> m_rulesModel;
  qint64 m_fillResult = -1;
};
