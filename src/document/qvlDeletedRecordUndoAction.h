#pragma once
// Marks the part of an undo step that moved the record of a dependent-only
// section into the deleted sections (a deletion from a section list) or out
// of them (an undelete). A dependent-only section has no box, so no object
// action can say so; the document canvas recognises this one by its type and
// keeps the deleted sections right on undo and redo.

#include "zelk_UndoActionCore.h"

#include <memory>

namespace zelk_PS {
class SectionData;
}

class qvlDeletedRecordUndoAction : public zelk_UndoActionCore {
 public:
  // deleted: the step put the record into the deleted sections (true) or
  // took it out of them (false); at: for the latter, the record's place in
  // deletion order, where undoing puts it back.
  qvlDeletedRecordUndoAction(QString menuText, std::shared_ptr<zelk_PS::SectionData> record, bool deleted,
                             qsizetype at = -1)
      : zelk_UndoActionCore(std::move(menuText), kMultiple), pRecord(std::move(record)), pDeleted(deleted), pAt(at) {}

  const std::shared_ptr<zelk_PS::SectionData>& Record() const { return pRecord; }
  bool Deleted() const { return pDeleted; }
  qsizetype At() const { return pAt; }
  void PrepareForDestruction() override { pRecord.reset(); }

 private:
  std::shared_ptr<zelk_PS::SectionData> pRecord;
  bool pDeleted;
  qsizetype pAt;
};
