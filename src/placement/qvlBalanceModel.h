#pragma once
// The sections of one page and their students as a qvlBalanceProblem (plain
// arrays of indices and value codes, built once), the score's figures read
// back as texts for the reports, and the optimiser's result put back into
// the boxes. The balance view, check, the optimiser's commands and the
// tests all build their numbers here. docs/placement.md ("The balance
// score") says what is counted.

#include "qvlBalanceScore.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class qvlSectionObject;
class qvlStudentObject;

class qvlBalanceModel {
 public:
  using SectionPtr = std::shared_ptr<qvlSectionObject>;
  using StudentPtr = std::shared_ptr<qvlStudentObject>;

  struct Input {
    std::vector<SectionPtr> sections;  // repeated and missing entries are skipped
    QStringList fields;                // balancing fields, the first weighing most; blank names are skipped
    qint64 matchType = 0;              // SectionFiller's match types
    bool nextYear = false;             // read the next-year fields
    // Whether a student in the sections may move; empty: every student may.
    std::function<bool(const qvlStudentObject&)> movable;
  };

  explicit qvlBalanceModel(const Input& input);

  const qvlBalanceProblem& Problem() const { return m_problem; }
  qvlBalanceProblem& Problem() { return m_problem; }
  const std::vector<SectionPtr>& Sections() const { return m_sections; }
  const std::vector<StudentPtr>& Students() const { return m_students; }
  const QStringList& Fields() const { return m_fields; }
  // The value of a code as first met (trimmed).
  QString ValueText(int field, int code) const { return m_valueTexts[size_t(field)][size_t(code)]; }

  // Moves the students whose section in placement differs from where they
  // are, box by box (each box takes its newcomers in one call). Answers the
  // students moved with their new sections, in student order.
  std::vector<std::pair<StudentPtr, SectionPtr>> Apply(const std::vector<int>& placement) const;

  // Per field and value, the worst spread in two placements of this model:
  // the before/after table of a run.
  struct SpreadRow {
    QString field;
    QString value;
    int before = 0;
    int after = 0;
  };
  std::vector<SpreadRow> SpreadRows(const qvlBalanceScore& before, const qvlBalanceScore& after) const;
  // The table as text lines: a heading, one line per field and value, and
  // the friend requests met.
  QStringList SummaryLines(const qvlBalanceScore& before, const qvlBalanceScore& after) const;
  // {"fields": {"FIELD": worst spread, ...}, "friends": {"asked": N, "met": M}}
  QString SummaryJson(const qvlBalanceScore& score) const;

 private:
  qvlBalanceProblem m_problem;
  std::vector<SectionPtr> m_sections;
  std::vector<StudentPtr> m_students;
  QStringList m_fields;
  std::vector<std::vector<QString>> m_valueTexts;
};
