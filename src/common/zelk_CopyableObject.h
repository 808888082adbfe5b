#pragma once
// The copy protocol that undo snapshots are built on: Copy makes a new object
// of the receiver's own class holding its state; CopyFrom takes over the state
// of another object (only the parts the two classes share).

#include <memory>

class zelk_CopyableObject {
 public:
  virtual ~zelk_CopyableObject() = default;
  virtual std::shared_ptr<zelk_CopyableObject> Copy() const = 0;
  virtual void CopyFrom(const zelk_CopyableObject& source) = 0;
};
