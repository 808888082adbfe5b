#pragma once
// One section with the values the user may edit, the dependent sections it
// brings along, and a copy of its values as imported so that changes can be
// reported and undone.

#include "zelk_PS_SectionDataObjectCore.h"

namespace zelk_PS {

class SectionData : public SectionDataObjectCore {
 public:
  // Bits of ProblemStatus.
  enum eProblemStatus : qint64 {
    kProblemMissingDependent = 1,
    kProblemDependencyLoop = 2,
    kProblemCourseMissing = 4,
  };

  SectionData() = default;
  SectionData(const QString& courseNumber, const QString& sectionNumber);

  const QString& CourseName() const { return pCourseName; }
  // Keys of the dependent sections, separated by ",".
  const QString& DependentSecs() const { return pDependentSecs; }
  const QString& GradeLevel() const { return pGradeLevel; }
  const QString& GradeScaleID() const { return pGradeScaleID; }
  const QString& HouseName() const { return pHouseName; }
  bool IsChecked() const { return pIsChecked; }
  // The section exists only as another section's dependent.
  bool IsDependent() const { return pIsDependent; }
  const QString& MaxEnrollment() const { return pMaxEnrollment; }
  // The values as imported; null when the section is as imported (or was
  // created in the program).
  const std::shared_ptr<SectionData>& OriginalData() const { return pOriginalData; }
  qint64 ProblemStatus() const { return pProblemStatus; }
  const QString& Room() const { return pRoom; }
  // Empty for a section created in the program.
  const QString& SectionID() const { return pSectionID; }
  const QString& TeacherID() const { return pTeacherID; }
  const QString& TeacherLastFirst() const { return pTeacherLastFirst; }
  const QString& TeamName() const { return pTeamName; }
  bool WasAdded() const { return pWasAdded; }

  void SetCourseName(const QString& courseName) { pCourseName = courseName; }
  void SetDependentSecs(const QString& dependentSecs) { pDependentSecs = dependentSecs; }
  void SetGradeLevel(const QString& gradeLevel) { pGradeLevel = gradeLevel; }
  void SetGradeScaleID(const QString& gradeScaleID) { pGradeScaleID = gradeScaleID; }
  void SetHouseName(const QString& houseName) { pHouseName = houseName; }
  void SetIsChecked(bool isChecked) { pIsChecked = isChecked; }
  void SetIsDependent(bool isDependent) { pIsDependent = isDependent; }
  void SetMaxEnrollment(const QString& maxEnrollment) { pMaxEnrollment = maxEnrollment; }
  void SetOriginalData(std::shared_ptr<SectionData> originalData) { pOriginalData = std::move(originalData); }
  void SetProblemStatus(qint64 status) { pProblemStatus = status; }
  void AddProblemStatus(qint64 bits) { pProblemStatus |= bits; }
  void SetRoom(const QString& room) { pRoom = room; }
  void SetSectionID(const QString& sectionID) { pSectionID = sectionID; }
  void SetTeacherID(const QString& teacherID) { pTeacherID = teacherID; }
  void SetTeacherLastFirst(const QString& teacherLastFirst) { pTeacherLastFirst = teacherLastFirst; }
  void SetTeamName(const QString& teamName) { pTeamName = teamName; }
  void SetWasAdded(bool wasAdded) { pWasAdded = wasAdded; }

  // Course number "." section number, e.g. "ENG101.3".
  QString GetSectionDataKey() const;
  bool HasDependentSection(const QString& key) const;
  // Keeps the first occurrence of each non-empty dependent key, in order.
  void RemoveDuplicateDependentSections();
  // A missing course alone does not keep a section out of the document;
  // broken dependencies do.
  bool ShouldAddToDocument() const;

  // Keeps the current values as the original unless one is kept already;
  // true when it did.
  bool StoreOriginalData();
  // Puts the original values back (the original stays kept); false without one.
  bool RevertToOriginalData();
  // False for sections created in the program and for sections without an
  // original; otherwise whether any value differs from the original (letter
  // case ignored). When nothing differs and dropOriginalIfUnchanged is set,
  // the original is discarded.
  bool HasBeenModified(bool dropOriginalIfUnchanged);
  bool HasBeenModified() const;
  void CheckAndRemoveOriginalDataIfMatching();
  // One line per changed value, each ended by "\n": prefix + label + "old" ->
  // "new"; the flags as "YES -> NO" / "NO -> YES". Empty without an original.
  QString GetChangeList(const QString& prefix) const;

  std::shared_ptr<zelk_CopyableObject> Copy() const override;
  std::shared_ptr<SectionData> CopySection() const;
  // Takes over every value, the problem status and WasAdded. A kept original
  // of the source is copied (never with an original of its own); without one
  // this section's own original is left as it was.
  void CopyFrom(const zelk_CopyableObject& source) override;

  // Appends the identity children, then "SectionID" ... "WasAdded", then
  // "OriginalData" holding the original's children when the section still
  // differs from its original. The check is made without touching the
  // section (an unchanged original is simply not written), so saving never
  // changes the record.
  void PopulateXMLElement(pugi::xml_node element) const override;
  // Reads back what PopulateXMLElement wrote; the original is replaced by the
  // one in "OriginalData", or dropped when there is none. The problem status
  // is not stored and stays as it was.
  void BuildFromXML(pugi::xml_node element) override;

 private:
  void CopyValuesFrom(const SectionData& other);
  void PopulateValues(pugi::xml_node element) const;
  void ReadValues(pugi::xml_node element);

  QString pCourseName;
  QString pDependentSecs;
  QString pGradeLevel;
  QString pGradeScaleID;
  QString pHouseName;
  bool pIsChecked = false;
  bool pIsDependent = false;
  QString pMaxEnrollment;
  std::shared_ptr<SectionData> pOriginalData;
  qint64 pProblemStatus = 0;
  QString pRoom;
  QString pSectionID;
  QString pTeacherID;
  QString pTeacherLastFirst;
  QString pTeamName;
  bool pWasAdded = false;
};

}  // namespace zelk_PS
