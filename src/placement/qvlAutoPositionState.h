#pragma once
// A page's running layout positions as an undoable object: the live form
// reads and writes the page's auto-position info, a copy keeps the values.
// The commands that place boxes record it so that undo gives back the
// positions the file stores with the page, not only the boxes.

#include "qvlCanvasPage.h"
#include "zelk_CopyableObject.h"

#include <memory>

class qvlAutoPositionState : public zelk_CopyableObject {
 public:
  explicit qvlAutoPositionState(std::shared_ptr<qvlCanvasPage> page) : m_page(std::move(page)) {}
  explicit qvlAutoPositionState(const qvlAutoPositionInfo& info) : m_info(info) {}

  std::shared_ptr<zelk_CopyableObject> Copy() const override { return std::make_shared<qvlAutoPositionState>(Info()); }
  void CopyFrom(const zelk_CopyableObject& source) override;
  qvlAutoPositionInfo Info() const { return m_page ? m_page->AutoPositionInfo() : m_info; }

 private:
  std::shared_ptr<qvlCanvasPage> m_page;
  qvlAutoPositionInfo m_info;
};
