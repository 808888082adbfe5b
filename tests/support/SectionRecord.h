#pragma once
// A section record with every field the export and editing tests read, set
// to a usual section's values unless the test says otherwise.

#include <QString>

#include <memory>

namespace zelk_PS {
class SectionData;
}

namespace PageFixture {

struct SectionRecordSpec {
  QString courseName;  // left unset while null
  QString course = QStringLiteral("ENG");
  QString number = QStringLiteral("1");
  QString term = QStringLiteral("3500");
  QString grade = QStringLiteral("7");
  QString expression = QStringLiteral("1(A)");
  QString dependents;
  QString room = QStringLiteral("104");
  QString teacherID = QStringLiteral("77");
  QString teacher = QStringLiteral("Smith, Ann");
  QString max = QStringLiteral("25");
  QString sectionID = QStringLiteral("9001");
  QString house;
  QString team;
  bool dependentOnly = false;
};

// School "12", grade scale "5", and the fields of spec.
std::shared_ptr<zelk_PS::SectionData> SectionRecord(const SectionRecordSpec& spec);

}  // namespace PageFixture
