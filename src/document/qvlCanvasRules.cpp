// The document canvas's part of the placement rules: the one list, and the
// students it holds (which decide whether a rule is active).

#include "qvlCanvas.h"

#include "qvlCollapsableContainerObject.h"
#include "qvlPlacementRules.h"
#include "qvlStudentObject.h"

qvlPlacementRules& qvlCanvas::PlacementRules() { return *pPlacementRules; }
const qvlPlacementRules& qvlCanvas::PlacementRules() const { return *pPlacementRules; }

std::vector<qvlCanvas::StudentPtr> qvlCanvas::GetAllStudentsForPage(qint64 page) const {
  std::vector<StudentPtr> list;
  const auto addBoxes = [&](qint64 layer) {
    for (qint64 i = 1; i <= CountObjects(page, layer); ++i) {
      const auto box = BoxOnLayer(page, layer, i);
      if (!box) continue;
      for (const auto& object : box->ContainedObjects(false))
        if (auto student = std::dynamic_pointer_cast<qvlStudentObject>(object)) list.push_back(std::move(student));
    }
  };
  addBoxes(kSectionsLayer);
  addBoxes(kGroupsLayer);
  for (qint64 i = 1; i <= CountObjects(page, kStudentsLayer); ++i)
    if (auto student = GetStudentForPage(page, i)) list.push_back(std::move(student));
  return list;
}

std::unordered_set<qint64> qvlCanvas::HeldStudentIDs() const {
  std::unordered_set<qint64> held;
  for (qint64 p = 1; p <= CountPages(); ++p)
    for (const auto& student : GetAllStudentsForPage(p)) held.insert(student->GetStudentID());
  return held;
}
