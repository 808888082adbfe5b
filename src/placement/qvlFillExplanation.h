#pragma once
// The explanation before a fill: what cannot work and why, in plain words,
// worked out from counts without placing anyone, so it can follow every
// change of the auto-distribute options. The dialog, "Even Out Sections...",
// quorvel-cli explain and the tests call it.

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class qvlCanvas;
class qvlSectionObject;
class qvlStudentObject;

struct qvlFillProblem {
  QString kind;  // "seats", "together", "conflict", "pins"
  QString text;
  std::vector<qint64> ids;  // the students concerned (database ids), when few enough to list
};

// students: those to place; sections: the target sections; matchType as
// SectionFiller's. Problems in a fixed order: all seats, then per match
// name in the order first met.
std::vector<qvlFillProblem> qvlExplainFill(const std::vector<std::shared_ptr<qvlStudentObject>>& students,
                                           const std::vector<std::shared_ptr<qvlSectionObject>>& sections,
                                           qint64 matchType);

// The same, and what the page's rules make impossible: keep-together sets
// of students to place that no target section has room for, students both
// kept apart and kept together, and sections with more pinned students than
// seats. Rules are read through the page's rule evaluator.
std::vector<qvlFillProblem> qvlExplainFill(const qvlCanvas& canvas, qint64 page,
                                           const std::vector<std::shared_ptr<qvlStudentObject>>& students,
                                           const std::vector<std::shared_ptr<qvlSectionObject>>& sections,
                                           qint64 matchType);
