#pragma once
// "Find Section": a course number and one of its section numbers, picked
// from the sections of the current page.

#include "CourseInfo.h"
#include "zelk_DialogWindow.h"

#include <functional>
#include <vector>

class QComboBox;

class win_FindSection : public zelk_DialogWindow {
  Q_OBJECT

 public:
  explicit win_FindSection(QWidget* parent = nullptr);

  // One course row per course, in order; the first selected, with its
  // section numbers in the second pop-up.
  void Setup(const std::vector<CourseInfo>& courses);
  bool WasFind() const { return WasOK(); }
  QString CourseNumber() const;
  QString SectionNumber() const;

  // Sets up and shows the window modally (or asks the responder); true when
  // Find was pressed, with the two pop-ups' texts.
  static bool Ask(const std::vector<CourseInfo>& courses, QWidget* parent, QString& course, QString& section);
  using Responder = std::function<bool(win_FindSection&)>;
  static Responder SetResponder(Responder responder) {
    return zelk_DialogResponder<win_FindSection>::Set(std::move(responder));
  }

  QComboBox* pop_CourseNumber;
  QComboBox* pop_SectionNumber;

 private:
  void CourseChosen(int row);
  std::vector<CourseInfo> m_courses;
};
