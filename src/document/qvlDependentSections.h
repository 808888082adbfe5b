#pragma once
// The dependent-only sections of a document by section key. Copyable, so
// that one undo record restores the whole set.

#include "Dictionary.h"
#include "zelk_CopyableObject.h"

#include <memory>

namespace zelk_PS {
class SectionData;
}

class qvlDependentSections : public zelk_CopyableObject {
 public:
  using RecordDictionary = Dictionary<std::shared_ptr<zelk_PS::SectionData>>;

  std::shared_ptr<zelk_CopyableObject> Copy() const override {
    auto c = std::make_shared<qvlDependentSections>();
    c->pRecords = pRecords;
    return c;
  }
  void CopyFrom(const zelk_CopyableObject& source) override {
    if (auto* s = dynamic_cast<const qvlDependentSections*>(&source)) pRecords = s->pRecords;
  }
  RecordDictionary& Records() { return pRecords; }
  const RecordDictionary& Records() const { return pRecords; }

 private:
  RecordDictionary pRecords;
};
