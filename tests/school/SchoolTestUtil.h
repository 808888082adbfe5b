#pragma once
// Helpers shared by the school record tests.

#include "zelk_PS_SectionData.h"
#include "zelk_XML.h"

#include <pugixml.hpp>

#include <memory>

namespace SchoolTestUtil {

// Serialises element to text and parses it into out, so that a round trip
// goes through the file form rather than the in-memory tree. Answers the
// parsed copy of element.
inline pugi::xml_node Reparse(pugi::xml_document& out, pugi::xml_node element) {
  const QString text = zelk_XML::ToText(element);
  if (!zelk_XML::Parse(out, text)) return {};
  return out.first_child();
}

inline std::shared_ptr<zelk_PS::SectionData> MakeSection(const QString& courseNumber, const QString& sectionNumber,
                                                         const QString& dependentSecs = QString()) {
  auto section = std::make_shared<zelk_PS::SectionData>(courseNumber, sectionNumber);
  section->SetDependentSecs(dependentSecs);
  return section;
}

// A section with every value set to something distinct from the defaults.
inline std::shared_ptr<zelk_PS::SectionData> MakeFullSection() {
  auto s = std::make_shared<zelk_PS::SectionData>(QStringLiteral("ENG101"), QStringLiteral("3"));
  s->SetExpression(QStringLiteral("1(A-E)"));
  s->SetSchoolID(QStringLiteral("100"));
  s->SetTermID(QStringLiteral("2700"));
  s->SetSectionID(QStringLiteral("5501"));
  s->SetCourseName(QStringLiteral("English <9> & \"Lit\""));
  s->SetDependentSecs(QStringLiteral("HR9.1,HR9.2"));
  s->SetGradeLevel(QStringLiteral("9"));
  s->SetGradeScaleID(QStringLiteral("12"));
  s->SetHouseName(QStringLiteral("Red House"));
  s->SetIsChecked(true);
  s->SetIsDependent(true);
  s->SetMaxEnrollment(QStringLiteral("28"));
  s->SetRoom(QStringLiteral("B-12"));
  s->SetTeacherID(QStringLiteral("77"));
  s->SetTeacherLastFirst(QStringLiteral("Smith, Anna"));
  s->SetTeamName(QStringLiteral("Blue"));
  s->SetWasAdded(true);
  return s;
}

}  // namespace SchoolTestUtil
