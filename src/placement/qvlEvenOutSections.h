#pragma once
// Evening out sections: the balance optimiser run on sections of a page as
// they stand, as "Even Out Sections..." and auto-distribute's option run it.
// It builds the run's arrays (qvlBalanceModel), asks the page's rules
// through the one rule evaluator, optimises, and moves the students in the
// boxes: as one undo step of its own ("Even Out Sections"), or inside the
// caller's step. The window, the command-line tool and the tests call it;
// it never sees a widget.

#include "qvlBalanceModel.h"
#include "qvlBalanceOptimiser.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class qvlCanvas;
class qvlSectionObject;
class qvlStudentObject;
class zelk_CompoundUndoAction;

struct qvlEvenOutOptions {
  std::vector<std::shared_ptr<qvlSectionObject>> sections;  // the sections students may move between
  QStringList balancingFields;                              // the first weighs most
  bool matchHouse = false;
  bool matchTeam = false;
  uint64_t seed = 1;
  int64_t budget = 0;  // moves; 0: chosen from the number of students
  // Which students of the sections may move; empty: every one (pinned
  // students never move, whatever this says).
  std::function<bool(const qvlStudentObject&)> movable;
  qint64 MatchType() const;
};

class qvlEvenOutSections {
 public:
  using StudentPtr = std::shared_ptr<qvlStudentObject>;
  using SectionPtr = std::shared_ptr<qvlSectionObject>;

  struct Result {
    std::vector<std::pair<StudentPtr, SectionPtr>> moved;  // in the run's student order
    qvlBalanceScore::Summary before, after;
    QStringList summaryLines;  // the before/after table (qvlBalanceModel::SummaryLines)
    QString beforeJson, afterJson;
    int64_t tried = 0;
    int repaired = 0;
    bool changed = false;
  };

  explicit qvlEvenOutSections(qvlCanvas& canvas, bool schedulingForNextYear)
      : m_canvas(canvas), m_nextYear(schedulingForNextYear) {}

  // The whole command on the current page: one undo step "Even Out
  // Sections" when a student moved, nothing recorded otherwise.
  Result Run(const qvlEvenOutOptions& options);
  // The optimisation alone, its changes recorded into undo (whose caller
  // has already recorded the sections' contents), for auto-distribute.
  Result RunInto(const qvlEvenOutOptions& options, zelk_CompoundUndoAction* undo);

  static QString UndoName() { return QStringLiteral("Even Out Sections"); }

 private:
  Result Optimise(const qvlEvenOutOptions& options);

  qvlCanvas& m_canvas;
  bool m_nextYear;
};
