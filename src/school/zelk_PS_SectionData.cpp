/*
 * Holds a section's editable values beside a kept copy of them, and uses the pair to report
 * changes, undo them and save them to XML. StoreOriginalData makes the copy with CopyValuesFrom,
 * which leaves pOriginalData out, so a stored original has none of its own. HasBeenModified and
 * GetChangeList walk the same two field tables. PopulateValues and ReadValues serve the section
 * and its original alike, so a new value has to be added to both, to CopyValuesFrom and, if a
 * change to it should count, to a table.
 */
#include "zelk_PS_SectionData.h"

#include "TextUtil.h"
#include "zelk_PS_Internal.h"
#include "zelk_XML.h"

#include <QStringList>

namespace zelk_PS {

namespace {

// The text values compared and reported, in the order of the change list.
struct TextField {
  // Ends in a colon and a space because GetChangeList puts the value straight after it.
  const char* label;
  const QString& (SectionData::*get)() const;
};

// Five of these getters belong to the base class; pointers to them convert to pointers to
// SectionData members. What is in neither table, such as WasAdded or the problem status, does not
// count as a change.
const TextField kChangeListFields[] = {
    {"Section ID: ", &SectionData::SectionID},
    {"Course Number: ", &SectionData::CourseNumber},
    {"Section Number: ", &SectionData::SectionNumber},
    {"Course Name: ", &SectionData::CourseName},
    {"SchoolID: ", &SectionData::SchoolID},
    {"TermID: ", &SectionData::TermID},
    {"Grade Level: ", &SectionData::GradeLevel},
    {"GradeScaleID: ", &SectionData::GradeScaleID},
    {"Room: ", &SectionData::Room},
    {"TeacherID: ", &SectionData::TeacherID},
    {"TeacherLastFirst: ", &SectionData::TeacherLastFirst},
    {"House: ", &SectionData::HouseName},
    {"Team: ", &SectionData::TeamName},
    {"Max Enrollment: ", &SectionData::MaxEnrollment},
    {"Expression: ", &SectionData::Expression},
    {"DependentSecs: ", &SectionData::DependentSecs},
};

struct FlagField {
  const char* label;
  bool (SectionData::*get)() const;
};

const FlagField kChangeListFlags[] = {
    {"Is Dependent Only: ", &SectionData::IsDependent},
    {"Is Checked: ", &SectionData::IsChecked},
};

QString Quoted(const QString& text) { return u'"' + text + u'"'; }

}  // namespace

SectionData::SectionData(const QString& courseNumber, const QString& sectionNumber) {
  pCourseNumber = courseNumber;
  pSectionNumber = sectionNumber;
}

QString SectionData::GetSectionDataKey() const { return pCourseNumber + u'.' + pSectionNumber; }

bool SectionData::HasDependentSection(const QString& key) const {
  const QString wanted = Text::Trim(key);
  if (wanted.isEmpty()) return false;
  return Internal::ListHasText(Internal::SplitKeyList(pDependentSecs), wanted);
}

// For example, "ENG101.1,MAT201.2,ENG101.1" becomes "ENG101.1,MAT201.2".
void SectionData::RemoveDuplicateDependentSections() {
  QStringList kept;
  for (const QString& key : Internal::SplitKeyList(pDependentSecs))
    if (!Internal::ListHasText(kept, key)) kept.push_back(key);
  pDependentSecs = kept.join(u',');
}

bool SectionData::ShouldAddToDocument() const {
  // The mask is 1 | 2 = 3. Status 4 (course missing) passes, while status 5 (course and dependent
  // missing) leaves 1 and fails. A section that has not been checked yet has status 0 and passes.
  return (pProblemStatus & (kProblemMissingDependent | kProblemDependencyLoop)) == 0;
}

bool SectionData::StoreOriginalData() {
  // A later call must not replace the original, or edits made since the first call would become
  // the values to go back to.
  if (pOriginalData) return false;
  auto original = std::make_shared<SectionData>();
  original->CopyValuesFrom(*this);
  pOriginalData = std::move(original);
  return true;
}

bool SectionData::RevertToOriginalData() {
  if (!pOriginalData) return false;
  // Hold the original: CopyFrom must not see it disappear halfway.
  const std::shared_ptr<SectionData> original = pOriginalData;
  // The original's problem status and WasAdded are taken over as well, not just the values shown
  // in the change list.
  CopyFrom(*original);
  return true;
}

bool SectionData::HasBeenModified() const {
  if (pWasAdded || !pOriginalData) return false;
  const SectionData& original = *pOriginalData;
  for (const TextField& field : kChangeListFields)
    if (!Text::Equals((this->*field.get)(), (original.*field.get)())) return true;
  for (const FlagField& flag : kChangeListFlags)
    if ((this->*flag.get)() != (original.*flag.get)()) return true;
  return false;
}

bool SectionData::HasBeenModified(bool dropOriginalIfUnchanged) {
  if (pWasAdded || !pOriginalData) return false;
  const bool modified = std::as_const(*this).HasBeenModified();
  if (!modified && dropOriginalIfUnchanged) pOriginalData.reset();
  return modified;
}

void SectionData::CheckAndRemoveOriginalDataIfMatching() {
  // A section with WasAdded set counts as unmodified, so its original is dropped here too.
  // HasBeenModified(true) returns earlier for such a section and keeps it.
  if (!std::as_const(*this).HasBeenModified()) pOriginalData.reset();
}

QString SectionData::GetChangeList(const QString& prefix) const {
  if (!pOriginalData) return {};
  const SectionData& original = *pOriginalData;
  QString changes;
  // With the prefix "- ", a room changed from 12 to 14 gives the line: - Room: "12" -> "14".
  // Unlike HasBeenModified, this does not look at WasAdded.
  for (const TextField& field : kChangeListFields) {
    const QString& before = (original.*field.get)();
    const QString& after = (this->*field.get)();
    if (!Text::Equals(before, after))
      changes += prefix + QLatin1String(field.label) + Quoted(before) + QStringLiteral(" -> ") + Quoted(after) + u'\n';
  }
  for (const FlagField& flag : kChangeListFlags) {
    const bool before = (original.*flag.get)();
    if (before != (this->*flag.get)())
      changes += prefix + QLatin1String(flag.label) +
                 (before ? QStringLiteral("YES -> NO") : QStringLiteral("NO -> YES")) + u'\n';
  }
  return changes;
}

std::shared_ptr<zelk_CopyableObject> SectionData::Copy() const { return CopySection(); }

std::shared_ptr<SectionData> SectionData::CopySection() const {
  auto copy = std::make_shared<SectionData>();
  copy->CopyFrom(*this);
  return copy;
}

void SectionData::CopyFrom(const zelk_CopyableObject& source) {
  const auto* other = dynamic_cast<const SectionData*>(&source);
  // A record of another kind can supply the five identity fields at most; the other values of this
  // section stay.
  if (!other) {
    SectionDataObjectCore::CopyFrom(source);
    return;
  }
  if (other == this) return;
  CopyValuesFrom(*other);
  // The original is copied rather than shared, so the two sections stay independent. When the
  // source has none, the one held here must survive: RevertToOriginalData copies from a stored
  // original, which has none, and still expects to keep it.
  if (other->pOriginalData) {
    auto original = std::make_shared<SectionData>();
    original->CopyValuesFrom(*other->pOriginalData);
    pOriginalData = std::move(original);
  }
}

void SectionData::CopyValuesFrom(const SectionData& other) {
  // The call names the base class to avoid virtual dispatch. A plain CopyFrom would lead back to
  // this method without end.
  SectionDataObjectCore::CopyFrom(other);
  pCourseName = other.pCourseName;
  pDependentSecs = other.pDependentSecs;
  pGradeLevel = other.pGradeLevel;
  pGradeScaleID = other.pGradeScaleID;
  pHouseName = other.pHouseName;
  pIsChecked = other.pIsChecked;
  pIsDependent = other.pIsDependent;
  pMaxEnrollment = other.pMaxEnrollment;
  pRoom = other.pRoom;
  pSectionID = other.pSectionID;
  pTeacherID = other.pTeacherID;
  pTeacherLastFirst = other.pTeacherLastFirst;
  pTeamName = other.pTeamName;
  pWasAdded = other.pWasAdded;
  pProblemStatus = other.pProblemStatus;
}

void SectionData::PopulateXMLElement(pugi::xml_node element) const {
  PopulateValues(element);
  if (HasBeenModified()) {
    pugi::xml_node originalElement = zelk_XML::AppendNiceTextElement(element, "OriginalData", QString());
    // pOriginalData cannot be null here, because HasBeenModified returns false without an
    // original.
    pOriginalData->PopulateValues(originalElement);
  }
}

void SectionData::PopulateValues(pugi::xml_node element) const {
  using zelk_XML::AppendNiceTextElement;
  // Named explicitly for the same reason as in CopyValuesFrom: the virtual PopulateXMLElement
  // would call PopulateValues again.
  SectionDataObjectCore::PopulateXMLElement(element);
  AppendNiceTextElement(element, "SectionID", pSectionID);
  AppendNiceTextElement(element, "CourseName", pCourseName);
  AppendNiceTextElement(element, "DependentSecs", pDependentSecs);
  AppendNiceTextElement(element, "GradeLevel", pGradeLevel);
  AppendNiceTextElement(element, "GradeScaleID", pGradeScaleID);
  AppendNiceTextElement(element, "House", pHouseName);
  AppendNiceTextElement(element, "IsChecked", Internal::YesNo(pIsChecked));
  AppendNiceTextElement(element, "IsDependent", Internal::YesNo(pIsDependent));
  AppendNiceTextElement(element, "MaxEnrollment", pMaxEnrollment);
  AppendNiceTextElement(element, "Room", pRoom);
  AppendNiceTextElement(element, "TeacherID", pTeacherID);
  AppendNiceTextElement(element, "TeacherLastFirst", pTeacherLastFirst);
  AppendNiceTextElement(element, "TeamName", pTeamName);
  AppendNiceTextElement(element, "WasAdded", Internal::YesNo(pWasAdded));
}

void SectionData::BuildFromXML(pugi::xml_node element) {
  ReadValues(element);
  // Without the reset, an element that has no "OriginalData" would leave the freshly read values
  // paired with an unrelated older original.
  pOriginalData.reset();
  const pugi::xml_node originalElement = zelk_XML::FirstMatch(element, "OriginalData");
  if (originalElement) {
    auto original = std::make_shared<SectionData>();
    original->ReadValues(originalElement);
    pOriginalData = std::move(original);
  }
}

// The element names must match those in PopulateValues, where the house is stored as "House" but
// the team as "TeamName".
void SectionData::ReadValues(pugi::xml_node element) {
  using Internal::ChildText;
  SectionDataObjectCore::BuildFromXML(element);
  pSectionID = ChildText(element, "SectionID");
  pCourseName = ChildText(element, "CourseName");
  pDependentSecs = ChildText(element, "DependentSecs");
  pGradeLevel = ChildText(element, "GradeLevel");
  pGradeScaleID = ChildText(element, "GradeScaleID");
  pHouseName = ChildText(element, "House");
  pIsChecked = Internal::ReadYesNo(element, "IsChecked");
  pIsDependent = Internal::ReadYesNo(element, "IsDependent");
  pMaxEnrollment = ChildText(element, "MaxEnrollment");
  pRoom = ChildText(element, "Room");
  pTeacherID = ChildText(element, "TeacherID");
  pTeacherLastFirst = ChildText(element, "TeacherLastFirst");
  pTeamName = ChildText(element, "TeamName");
  pWasAdded = Internal::ReadYesNo(element, "WasAdded");
}

}  // namespace zelk_PS
