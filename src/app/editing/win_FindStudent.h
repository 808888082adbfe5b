#pragma once
// "Find Student": the students of the current page by name; Find or a
// double-click picks one.

#include "StudentLocationInfo.h"
#include "zelk_DialogWindow.h"

#include <functional>
#include <optional>
#include <vector>

class QListView;
class qvlListModel;

class win_FindStudent : public zelk_DialogWindow {
  Q_OBJECT

 public:
  explicit win_FindStudent(QWidget* parent = nullptr);

  void Setup(std::vector<StudentLocationInfo> students);
  bool WasFind() const { return WasOK(); }
  // The chosen row's entry, or null when no row is chosen.
  const StudentLocationInfo* GetStudentLocationInfoForSelection() const;
  void SelectRow(int row);

  // Shows the window modally (or asks the responder). The chosen entry when
  // Find was pressed (null when none was chosen); nothing when cancelled.
  static std::optional<std::optional<StudentLocationInfo>> Ask(std::vector<StudentLocationInfo> students,
                                                               QWidget* parent);
  using Responder = std::function<bool(win_FindStudent&)>;
  static Responder SetResponder(Responder responder) {
    return zelk_DialogResponder<win_FindStudent>::Set(std::move(responder));
  }

  QListView* lb_Students;

 private:
  std::vector<StudentLocationInfo> m_students;
  qvlListModel* m_model;
};
