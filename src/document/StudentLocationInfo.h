#pragma once
// Where a search found a student: the box holding it, or the student itself
// when it lies loose on its page.

#include <QString>

#include <memory>

class qvlObject;
class qvlStudentObject;

class StudentLocationInfo {
 public:
  StudentLocationInfo(QString name, QString studentNumber, std::shared_ptr<qvlStudentObject> student,
                      std::shared_ptr<qvlObject> containingObject)
      : pContainingObject(std::move(containingObject)),
        pName(std::move(name)),
        pStudentNumber(std::move(studentNumber)),
        pStudentObject(std::move(student)) {}

  const std::shared_ptr<qvlObject>& ContainingObject() const { return pContainingObject; }
  const QString& Name() const { return pName; }
  const QString& StudentNumber() const { return pStudentNumber; }
  const std::shared_ptr<qvlStudentObject>& StudentObject() const { return pStudentObject; }

 private:
  std::shared_ptr<qvlObject> pContainingObject;
  QString pName;
  QString pStudentNumber;
  std::shared_ptr<qvlStudentObject> pStudentObject;
};
