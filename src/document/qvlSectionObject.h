/*
 * Declares the section box, a collapsible container that pairs its rows with a shared section
 * record. The colour, text and XML overrides answer calls made through the base classes, while the
 * other getters read the record or work figures out from it and the rows. Create or CreateFromXML
 * gives a section that is set up; the constructors alone only store members.
 */
#pragma once
// A section (class or home room) box: its record's details in two header
// lines, and the students placed in it.

#include "qvlCollapsableContainerObject.h"

namespace zelk_PS {
class SectionData;
}
class qvlStudentObject;

class qvlSectionObject : public qvlCollapsableContainerObject {
 public:
  // Slots reported when the maximum enrollment is not a valid number.
  static constexpr quint32 kUnlimitedSlots = 9999;

  qvlSectionObject() = default;
  // Takes shared ownership of the record, which may be null.
  explicit qvlSectionObject(std::shared_ptr<zelk_PS::SectionData> data) : pSectionData(std::move(data)) {}
  static std::shared_ptr<qvlSectionObject> Create(qint64 x, qint64 y, std::shared_ptr<zelk_PS::SectionData> data);
  static std::shared_ptr<qvlSectionObject> CreateFromXML(pugi::xml_node element);

  void BuildFromXML(pugi::xml_node element) override;
  std::shared_ptr<zelk_CopyableObject> Copy() const override { return CopyAs<qvlSectionObject>(); }
  void CopyFrom(const zelk_CopyableObject& source) override;
  QRgb GetBorderColor() const override { return GetFillColor(); }
  QRgb GetFillColor() const override;
  void Initialize() override;
  bool WillAcceptDroppedObject(const zelk_IG_ObjectInterface* dropped) const override;
  // Matches the two lines GetMainDisplayText fills; a third line needs a branch there too.
  quint32 CountMainDisplayTextLines() const override { return 2; }
  pugi::xml_node CreateXMLElement(pugi::xml_document* doc) const override;
  QRgb GetLabelColor() const override;
  QString GetMainDisplayText(quint32 line) const override;
  void PopulateXMLElement(pugi::xml_node element, pugi::xml_document* doc) const override;
  QRgb GetDividerColor() const override;
  QRgb GetFemaleTextColor() const override;
  QRgb GetHeaderColor() const override;
  // The gender is ignored: one highlight colour serves all rows.
  QRgb GetInternalSelectionColor(int gender) const override;
  QRgb GetMaleTextColor() const override;
  QRgb GetOtherGenderTextColor() const override;
  QString GetTextForContainedObject(const qvlObject* object, const QString& listed) const override;

  quint32 CountAllSlots() const;
  quint32 CountAvailableSlots() const;
  quint32 CountContainedObjectsWithFieldValue(const QString& fieldName, const QString& value,
                                              bool usingNextYearFields) const;
  qint64 CountDependentSections() const;
  // The class list's lines of this section, one per student in row order,
  // each ended by lineEnd (see docs/export.md); the only builder of them.
  QString GetClassListLines(const QString& lineEnd) const;
  QString GetCourseName() const;
  QString GetCourseNumber() const;
  QString GetExpression() const;
  QString GetGradeLevel() const;
  QString GetGradeScaleID() const;
  QString GetHouseName() const;
  QString GetRoom() const;
  QString GetSchoolID() const;
  QString GetSectionID() const;
  QString GetSectionNumber() const;
  QString GetTeacherID() const;
  QString GetTeacherLastFirst() const;
  QString GetTeamName() const;
  QString GetTermID() const;
  QString GetDependentSectionKey(qint64 n) const;  // n counts from 1
  QString GetDependentSections() const;
  QString GetKey() const;
  QString GetMaxEnrollment() const;
  // Hands out the live record, not a copy. Changes made through it reach the getters at once, but
  // the box is not measured again by them.
  const std::shared_ptr<zelk_PS::SectionData>& GetSectionData() const { return pSectionData; }
  std::shared_ptr<qvlStudentObject> GetStudent(qint64 n) const;
  // False when there is no record; the record itself decides otherwise.
  bool HasBeenModified(bool dropOriginalIfUnchanged) const;
  QString MaskedSectionLabel() const { return pMaskedSectionLabel; }
  // Only stores the text. Setting the label before calling SetDetailsMasked lets the box be
  // measured with the new label.
  void SetMaskedSectionLabel(const QString& label) { pMaskedSectionLabel = label; }
  bool DetailsMasked() const { return pDetailsMasked; }
  void SetDetailsMasked(bool masked);
  bool MaxEnrollmentIsValid() const;
  // Does nothing without a record, and WasAdded then answers false.
  void SetWasAdded(bool added);
  bool WasAdded() const;

 private:
  // The one place that splits the dependent-sections text, so the count and the numbered look-up
  // agree.
  QStringList DependentKeys() const;

  // Affects the header text only; GetKey, GetRoom and the other getters still return the real
  // details.
  bool pDetailsMasked = false;
  QString pMaskedSectionLabel;
  // Null in a default-constructed section until BuildFromXML or CopyFrom supplies a record, so
  // every use checks it first.
  std::shared_ptr<zelk_PS::SectionData> pSectionData;
};
