/*
 * Keeps shared terms in the order they were added and works out years, date ranges and id lists
 * from them afresh on each call. AddTerm lets no null in, which is why the loops use every entry
 * unchecked. MasterTermID_String rests on MasterTermID and that on MasterYearID, so a set without
 * a common year yields -1 and finally empty text.
 */
#include "zelk_PS_TermSet.h"

#include "TextUtil.h"
#include "zelk_PS_ElementAt.h"
#include "zelk_PS_Term.h"

#include <algorithm>

namespace zelk_PS {

void TermSet::AddTerm(std::shared_ptr<zelk_PS::Term> term) {
  // The search compares pointers, not ids: two separate objects with the same id both stay, and
  // the id lists then hold that id twice.
  if (!term || std::find(pTerms.begin(), pTerms.end(), term) != pTerms.end()) return;
  pTerms.push_back(std::move(term));
}

std::shared_ptr<zelk_PS::Term> TermSet::Term(qsizetype n) const { return ElementAt(pTerms, n); }

qint64 TermSet::MasterYearID() const {
  if (pTerms.empty()) return -1;
  const qint64 year = pTerms.front()->YearID();
  for (const auto& term : pTerms)
    if (term->YearID() != year) return -1;
  return year;
}

qint64 TermSet::MasterTermID() const {
  const qint64 year = MasterYearID();
  // A shared year id of 30 gives 3000. A shared year id of 0 is returned by MasterYearID but
  // counts as no master term here.
  return year < 1 ? -1 : year * 100;
}

QString TermSet::MasterTermID_String() const {
  const qint64 id = MasterTermID();
  return id < 1 ? QString() : Text::FromInt(id);
}

std::optional<QDate> TermSet::StartDate() const {
  std::optional<QDate> earliest;
  // The first date found is taken as it is, since earliest is still empty then; later ones replace
  // it only when strictly earlier.
  for (const auto& term : pTerms)
    if (term->FirstDay() && (!earliest || *term->FirstDay() < *earliest)) earliest = term->FirstDay();
  return earliest;
}

std::optional<QDate> TermSet::EndDate() const {
  std::optional<QDate> latest;
  for (const auto& term : pTerms)
    if (term->LastDay() && (!latest || *term->LastDay() > *latest)) latest = term->LastDay();
  return latest;
}

std::vector<qint64> TermSet::SortedTermIDs() const {
  std::vector<qint64> ids;
  ids.reserve(pTerms.size());
  for (const auto& term : pTerms) ids.push_back(term->ID());
  std::sort(ids.begin(), ids.end());
  return ids;
}

QStringList TermSet::SortedTermIdStrings() const {
  QStringList ids;
  ids.reserve(qsizetype(pTerms.size()));
  for (const auto& term : pTerms) ids.push_back(term->ID_String());
  // Text order differs from number order: "1000" comes before "900" here, but after it in
  // SortedTermIDs.
  std::sort(ids.begin(), ids.end(), Text::CaseInsensitiveLess());
  return ids;
}

bool TermSet::TermIDsMatchOtherTermSet(const TermSet* other) const {
  // Comparing the counts first avoids building and sorting two lists. Sorting makes the order of
  // adding irrelevant, but repeats count: ids 1, 1, 2 do not match 1, 2, 2.
  if (!other || other->CountTerms() != CountTerms()) return false;
  return SortedTermIDs() == other->SortedTermIDs();
}

}  // namespace zelk_PS
