/*
 * Declares a container that adds a name, its own colours and typed access to contained students on
 * top of the collapsable base. Callers obtain one through the factories, which also run the
 * construction step that a bare constructor call leaves out.
 */
#pragma once
// A named group of students not yet placed in a section.

#include "qvlCollapsableContainerObject.h"

class qvlStudentObject;

class qvlGroupObject : public qvlCollapsableContainerObject {
 public:
  qvlGroupObject() = default;
  // A group at the student's place holding that student.
  static std::shared_ptr<qvlGroupObject> Create(const std::shared_ptr<qvlStudentObject>& student);
  // A blank name becomes "Group".
  static std::shared_ptr<qvlGroupObject> Create(qint64 x, qint64 y, const QString& name);
  static std::shared_ptr<qvlGroupObject> CreateFromXML(pugi::xml_node element);

  void BuildFromXML(pugi::xml_node element) override;
  std::shared_ptr<zelk_CopyableObject> Copy() const override { return CopyAs<qvlGroupObject>(); }
  void CopyFrom(const zelk_CopyableObject& source) override;
  // Frame and fill share one colour, so the outline does not stand out.
  QRgb GetBorderColor() const override { return GetFillColor(); }
  QRgb GetFillColor() const override;
  void Initialize() override;
  bool WillAcceptDroppedObject(const zelk_IG_ObjectInterface* dropped) const override;
  pugi::xml_node CreateXMLElement(pugi::xml_document* doc) const override;
  QRgb GetLabelColor() const override;
  QString GetMainDisplayText(quint32 line) const override;
  void PopulateXMLElement(pugi::xml_node element, pugi::xml_document* doc) const override;
  QRgb GetDividerColor() const override;
  QRgb GetFemaleTextColor() const override;
  QRgb GetHeaderColor() const override;
  QRgb GetInternalSelectionColor(int gender) const override;
  QRgb GetMaleTextColor() const override;
  QRgb GetOtherGenderTextColor() const override;

  // Null when entry n is not a student; remove takes the student out of the group as well.
  std::shared_ptr<qvlStudentObject> GetContainedStudent(qint64 n, bool remove);
  QString GetGroupName() const { return pGroupName; }
  void SetGroupName(const QString& name);

 private:
  // Shown in the title and saved as the Name element.
  QString pGroupName;
};
