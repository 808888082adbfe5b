#pragma once
// The terms chosen for an import, with the answers the import needs about the
// school year they belong to.

#include "zelk_PS_Shared.h"

#include <QDate>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace zelk_PS {

class TermSet : public AsyncRetrievalResultsInterface {
 public:
  // Ignores a missing term and a term object that is already in the set.
  void AddTerm(std::shared_ptr<zelk_PS::Term> term);
  qsizetype CountTerms() const { return qsizetype(pTerms.size()); }
  // n counts from 1; nullptr outside 1..CountTerms.
  std::shared_ptr<zelk_PS::Term> Term(qsizetype n) const;

  // The year id all terms share; -1 when the set is empty or mixes years.
  qint64 MasterYearID() const;
  // The full-year term of the master year (year id x 100); -1 without one.
  qint64 MasterTermID() const;
  // Empty when there is no master term.
  QString MasterTermID_String() const;

  // Earliest first day / latest last day among the terms that have one.
  std::optional<QDate> StartDate() const;
  std::optional<QDate> EndDate() const;

  std::vector<qint64> SortedTermIDs() const;
  // The ids as text, in text order.
  QStringList SortedTermIdStrings() const;
  bool TermIDsMatchOtherTermSet(const TermSet* other) const;

 private:
  std::vector<std::shared_ptr<zelk_PS::Term>> pTerms;
};

}  // namespace zelk_PS
