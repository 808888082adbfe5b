#pragma once
// Random fill with balancing (docs/placement.md): each student, from the end
// of the queue, goes to the first candidate section whose holder counts of
// the student's balancing values are lexicographically smallest; with
// over-fill a second pass places the leftovers beyond the maximums. Finds
// that section through a search index (RandomFillIndex.cpp) where the index
// can stand for the section list, and by a walk over the list otherwise.

#include "FillBalanceField.h"

#include <QStringList>

#include <memory>
#include <vector>

class FillState;

class RandomFill {
 public:
  explicit RandomFill(FillState& state);
  ~RandomFill();
  RandomFill(const RandomFill&) = delete;
  RandomFill& operator=(const RandomFill&) = delete;

  // Places the students of the state's queue; overFill gives the second pass.
  void Run(const QStringList& balancingFields, bool overFill);

 private:
  void PrepareBalancing(const QStringList& balancingFields);
  int GetBestBalancedSectionPosition(int pass, int student);
  void PlaceStudents(int pass);
  void PlaceOne(int student, int section);
  void ResetLeftoverStudentsForOverFillPlacementPass();

  // The search index: the same choices as GetBestBalancedSectionPosition
  // without a walk over every section. Null when the fill cannot use it.
  struct SectionIndex;
  // Makes the index when the section list allows it (every section once, in
  // the order of its counts) and it is faster than the walk; false otherwise.
  bool UseIndex();
  void IndexStartPass();
  // The chosen section entry, or -1 when there is none.
  int IndexBestSection(int pass, int student);
  // A section's count changed: it is taken out of the order and put back.
  void IndexReposition(int section);
  // pSections in the index's order.
  void IndexSyncSections();

  FillState& m_state;
  FillBalanceFields m_fields;
  std::unique_ptr<SectionIndex> m_index;
  // Scratch space of GetBestBalancedSectionPosition.
  std::vector<const quint32*> m_balanceRows;
};
