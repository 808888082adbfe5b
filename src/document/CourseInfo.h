#pragma once
// The section numbers of one course, as offered in the section pickers.

#include <QStringList>

#include <functional>

class CourseInfo {
 public:
  explicit CourseInfo(QString courseNumber) : pCourseNumber(std::move(courseNumber)) {}

  const QString& CourseNumber() const { return pCourseNumber; }
  const QStringList& SectionNumbers() const { return pSectionNumbers; }
  // Appends s unchanged unless it is blank or already listed.
  void AddSectionNumber(const QString& s);
  // Numeric-looking numbers sort by value ("2" before "10"), others after.
  void SortSectionNumbers();
  // Hands each section number, in list order, to addRow (one pop-up row each).
  void PopulatePopupFromSectionNumbers(const std::function<void(const QString&)>& addRow) const;

  // The number of leading characters of text that are digits 0-9.
  static qint64 CalculateNumericLength(const QString& text);

 private:
  QString pCourseNumber;
  QStringList pSectionNumbers;
};
