/*
 * Runs a two-step picker in which the second pop-up depends on the first. Setup copies the courses
 * and fills the course pop-up; a change of course reaches CourseChosen, which refills the section
 * pop-up from the course at the same row of m_courses. Ask wraps this in a modal run and hands
 * back the two texts.
 */
#include "win_FindSection.h"

#include "zelk_OK_Cancel_Container.h"

#include <QComboBox>
#include <QFormLayout>
#include <QVBoxLayout>

win_FindSection::win_FindSection(QWidget* parent) : zelk_DialogWindow(parent) {
  setWindowTitle(QStringLiteral("Find Section"));
  auto* column = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  pop_CourseNumber = new QComboBox(this);
  pop_CourseNumber->setObjectName(QStringLiteral("pop_CourseNumber"));
  pop_CourseNumber->setMinimumWidth(180);
  pop_SectionNumber = new QComboBox(this);
  pop_SectionNumber->setObjectName(QStringLiteral("pop_SectionNumber"));
  form->addRow(QStringLiteral("Course Number:"), pop_CourseNumber);
  form->addRow(QStringLiteral("Section Number:"), pop_SectionNumber);
  auto* buttons = new zelk_OK_Cancel_Container(this);
  buttons->SetOKButtonCaption(QStringLiteral("Find"));
  column->addLayout(form);
  column->addWidget(buttons);
  ConnectOKCancel(buttons);
  connect(pop_CourseNumber, &QComboBox::currentIndexChanged, this, &win_FindSection::CourseChosen);
}

void win_FindSection::Setup(const std::vector<CourseInfo>& courses) {
  // Stored before the pop-ups are touched: clearing and adding items can change the current index,
  // and that signal runs CourseChosen, which reads m_courses.
  m_courses = courses;
  pop_CourseNumber->clear();
  pop_SectionNumber->clear();
  for (const CourseInfo& c : m_courses) pop_CourseNumber->addItem(c.CourseNumber());
  if (!m_courses.empty()) {
    pop_CourseNumber->setCurrentIndex(0);
    // Called directly because setCurrentIndex(0) sends no signal when row 0 is already current. A
    // second fill does no harm, as CourseChosen clears first.
    CourseChosen(0);
  }
}

void win_FindSection::CourseChosen(int row) {
  pop_SectionNumber->clear();
  // An emptied pop-up reports row -1; the section list then stays empty.
  if (row < 0 || row >= int(m_courses.size())) return;
  m_courses[size_t(row)].PopulatePopupFromSectionNumbers([this](const QString& s) { pop_SectionNumber->addItem(s); });
  if (pop_SectionNumber->count() > 0) pop_SectionNumber->setCurrentIndex(0);
}

QString win_FindSection::CourseNumber() const { return pop_CourseNumber->currentText(); }
QString win_FindSection::SectionNumber() const { return pop_SectionNumber->currentText(); }

bool win_FindSection::Ask(const std::vector<CourseInfo>& courses, QWidget* parent, QString& course, QString& section) {
  win_FindSection window(parent);
  window.Setup(courses);
  window.RunModalOrAnswer(zelk_DialogResponder<win_FindSection>::AnswerFor(window),
                          [&] { window.Process_OK_Button_Clicked(); });
  // On Cancel, course and section keep the caller's values.
  if (!window.WasFind()) return false;
  course = window.CourseNumber();
  section = window.SectionNumber();
  return true;
}
