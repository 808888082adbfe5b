/*
 * Checks two term selections and works out how their ids pair up. IsBackwards looks only at the
 * first term of each set, so it counts on CheckSelections having found both filled and each of one
 * year. BuildTermMapping tries to pair the terms by position. Where it gives nullopt,
 * qvlTermMappings can hold pairs made row by row, and its GetMapping turns them into the same kind
 * of dictionary.
 */
#include "qvlTermChoice.h"

#include "TextUtil.h"
#include "zelk_PS_Term.h"
#include "zelk_PS_TermSet.h"

namespace qvlTermChoice {

QString NoTermsMessage() { return QStringLiteral("Please select appropriate terms."); }
QString BadMasterYearMessage() {
  return QStringLiteral("There was a problem with the selected terms (OSSAT.RFA.BMYI)");
}
QString MixedYearsMessage() {
  return QStringLiteral("You cannot select terms from multiple school years in the same list.");
}
QString BackwardsStatement() {
  return QStringLiteral(
      "Yes, I intended to create data for a year prior to the year of the loaded section data (this is backwards).");
}
QString BadMappingMessage() { return QStringLiteral("There was a problem with the selected mappings."); }

namespace {

// The school year every term of the set shares, read from the terms
// themselves so that a mixed list can be told apart from a bad year.
bool AllInYear(const zelk_PS::TermSet& set, qint64 yearID) {
  for (qsizetype n = 1; n <= set.CountTerms(); ++n)
    if (set.Term(n)->YearID() != yearID) return false;
  return true;
}

// An empty set gives -1, which is below the lowest accepted year of 1.
qint64 FirstYear(const zelk_PS::TermSet& set) { return set.CountTerms() > 0 ? set.Term(1)->YearID() : -1; }

}  // namespace

QString CheckSelections(const zelk_PS::TermSet* original, const zelk_PS::TermSet* newTerms) {
  // Emptiness is tested before the years, because FirstYear of an empty set would be reported as a
  // bad year.
  if (!original || !newTerms || original->CountTerms() == 0 || newTerms->CountTerms() == 0) return NoTermsMessage();
  if (FirstYear(*original) < 1 || FirstYear(*newTerms) < 1) return BadMasterYearMessage();
  if (!AllInYear(*original, FirstYear(*original)) || !AllInYear(*newTerms, FirstYear(*newTerms)))
    return MixedYearsMessage();
  return {};
}

bool IsBackwards(const zelk_PS::TermSet& original, const zelk_PS::TermSet& newTerms) {
  return FirstYear(newTerms) < FirstYear(original);
}

std::optional<TextDictionary> BuildTermMapping(const zelk_PS::TermSet* original, const zelk_PS::TermSet* newTerms) {
  if (!original || !newTerms || original->CountTerms() != newTerms->CountTerms()) return std::nullopt;
  const QString oldMaster = original->MasterTermID_String();
  const QString newMaster = newTerms->MasterTermID_String();
  if (oldMaster.isEmpty() || newMaster.isEmpty()) return std::nullopt;
  // Under one master term the ids either match, which needs no translation and gives an empty
  // dictionary, or no rule applies.
  if (oldMaster == newMaster) {
    if (original->TermIDsMatchOtherTermSet(newTerms)) return TextDictionary();
    return std::nullopt;
  }
  TextDictionary mapping;
  for (qsizetype n = 1; n <= original->CountTerms(); ++n) {
    const QString from = original->Term(n)->ID_String();
    const QString to = newTerms->Term(n)->ID_String();
    if (from.size() != 4 || to.size() != 4 || oldMaster.size() < 2 || newMaster.size() < 2) return std::nullopt;
    // With masters "2700" and "2800", "2701" pairs with "2801", but "2702" against "2801" fails on
    // the last two characters. One failing pair drops the whole mapping.
    if (!from.startsWith(oldMaster.left(2)) || !to.startsWith(newMaster.left(2)) || from.right(2) != to.right(2))
      return std::nullopt;
    mapping.Set(from, to);
  }
  return mapping;
}

int CompareTermIDs(const QString& a, const QString& b) {
  if (a == b) return 0;
  if (a.size() == 4 && b.size() == 4) {
    // The arguments are swapped to put later years first: "2801" against "2701" compares "27" with
    // "28", which is negative.
    if (const int year = Text::Compare(b.left(2), a.left(2))) return year;
    return Text::Compare(a.right(2), b.right(2));
  }
  return Text::Compare(a, b);
}

}  // namespace qvlTermChoice

void qvlTermMappings::SetData(const QStringList& originalIDs, const QStringList& newIDs) {
  pOriginal = originalIDs;
  pNewIDs = newIDs;
  // One empty entry per original row marks it as unpaired; earlier pairs are dropped.
  pMapped = QStringList(originalIDs.size(), QString());
}

bool qvlTermMappings::Map(qsizetype row, const QString& newID) {
  if (row < 0 || row >= pOriginal.size() || !pNewIDs.contains(newID)) return false;
  pMapped[row] = newID;
  return true;
}

bool qvlTermMappings::Unmap(qsizetype row) {
  if (row < 0 || row >= pOriginal.size()) return false;
  pMapped[row].clear();
  return true;
}

QString qvlTermMappings::MappedID(qsizetype row) const {
  return row >= 0 && row < pMapped.size() ? pMapped[row] : QString();
}

bool qvlTermMappings::IsOKToContinue() const {
  for (const QString& id : pMapped)
    if (id.isEmpty()) return false;
  return true;
}

std::optional<TextDictionary> qvlTermMappings::GetMapping() const {
  if (!IsOKToContinue()) return std::nullopt;
  TextDictionary mapping;
  for (qsizetype row = 0; row < pOriginal.size(); ++row) {
    const QString from = Text::Trim(pOriginal[row]);
    const QString to = Text::Trim(pMapped[row]);
    // An id of spaces alone passes IsOKToContinue, so the length is tested after trimming.
    if (from.size() != 4 || to.size() != 4) return std::nullopt;
    mapping.Set(from, to);
  }
  return mapping;
}
