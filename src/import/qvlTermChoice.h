#pragma once
// Choosing the school's terms for an import: the terms whose sections are
// read ("original") and the terms the new sections will carry ("new"), the
// checks made before going on, and the pairing of original with new term ids,
// worked out by rule where it can be and otherwise made by the user.

#include "Dictionary.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace zelk_PS {
class TermSet;
}

namespace qvlTermChoice {

// Texts of the checks, in the order they are made.
QString NoTermsMessage();
QString BadMasterYearMessage();
QString MixedYearsMessage();
// The statement the user must confirm when the new year lies before the
// original one.
QString BackwardsStatement();
QString BadMappingMessage();

// The first problem with the two selections (no terms, a bad school year,
// terms of several years in one list), or empty text.
QString CheckSelections(const zelk_PS::TermSet* original, const zelk_PS::TermSet* newTerms);
// True when the new terms' school year lies before the original ones'.
bool IsBackwards(const zelk_PS::TermSet& original, const zelk_PS::TermSet& newTerms);

// The pairing found by rule: nullopt when there is none (the user must then
// pair the terms); an empty dictionary when both selections hold the same
// terms of one year. Terms of different years pair by position when the ids
// are four characters long, start with their year's first two characters
// and share their last two ("2701" -> "2801").
std::optional<TextDictionary> BuildTermMapping(const zelk_PS::TermSet* original, const zelk_PS::TermSet* newTerms);

// Term ids in list order: newest school year first (first two characters
// descending), then by the last two characters; negative, zero, positive.
int CompareTermIDs(const QString& a, const QString& b);

}  // namespace qvlTermChoice

// The user's own pairing, when no rule gives one: each original id gets a new
// id (one new id may serve several originals).
class qvlTermMappings {
 public:
  static QString ContinueRefusedMessage() {
    return QStringLiteral("You must select valid and complete mappings to continue.");
  }

  void SetData(const QStringList& originalIDs, const QStringList& newIDs);
  const QStringList& OriginalIDs() const { return pOriginal; }
  const QStringList& NewIDs() const { return pNewIDs; }
  // row counts from 0; false when row or the id is not one of the lists'.
  bool Map(qsizetype row, const QString& newID);
  bool Unmap(qsizetype row);
  QString MappedID(qsizetype row) const;

  // Every original id has a new id.
  bool IsOKToContinue() const;
  // Trimmed original -> trimmed new; nullopt unless every row is paired with
  // ids of exactly four characters.
  std::optional<TextDictionary> GetMapping() const;

 private:
  QStringList pOriginal;
  QStringList pMapped;
  QStringList pNewIDs;
};
