#pragma once
// One student on the canvas: identity and scheduling values of a student
// record, shown as a coloured box when loose or as a row inside a box.

#include "qvlObject.h"

namespace zelk_PS {
class StudentData;
}

class qvlStudentObject : public qvlObject {
 public:
  qvlStudentObject() = default;

  // Student with the given values at (x, y).
  static std::shared_ptr<qvlStudentObject> Create(qint64 x, qint64 y, qint64 studentID, int gender,
                                                  const QString& gradeLevel, const QString& houseName,
                                                  const QString& teamName, std::shared_ptr<TextDictionary> otherFields);
  // Student from a record at (0, 0); the record's other-fields dictionary is
  // shared, not copied. Throws qvlBadStudentDataException for a record
  // without a positive ID, a scheduling grade level or other fields.
  static std::shared_ptr<qvlStudentObject> Create(const zelk_PS::StudentData& data);
  static std::shared_ptr<qvlStudentObject> CreateFromXML(pugi::xml_node element);

  void BuildFromXML(pugi::xml_node element) override;
  std::shared_ptr<zelk_CopyableObject> Copy() const override { return CopyAs<qvlStudentObject>(); }
  void CopyFrom(const zelk_CopyableObject& source) override;
  // The frame is drawn in the background colour, so students side by side
  // stay apart on screen.
  QRgb GetBorderColor() const override;
  QRgb GetFillColor() const override;
  void Initialize() override;
  bool WillAcceptDroppedObject(const zelk_IG_ObjectInterface* dropped) const override;
  pugi::xml_node CreateXMLElement(pugi::xml_document* doc) const override;
  QRgb GetLabelColor() const override;
  QString GetMainDisplayText(quint32 line) const override;
  void PopulateXMLElement(pugi::xml_node element, pugi::xml_document* doc) const override;

  qint64 CountOtherFields() const;
  QString GetChangeList(const QString& indent, bool nextYearNames) const;
  QString GetField(const QString& fieldName, bool usingNextYearFields) const;
  // A field name worked out once for many GetField reads: either one of the
  // scheduling values GetField answers itself, or an other field, by a name
  // that reads the same (case-folded when that is the same name, so the
  // look-ups need not fold it again).
  struct ResolvedField {
    const QString qvlStudentObject::*member = nullptr;
    QString otherField;  // the name to look up
    QString spelling;    // the name as given
  };
  static ResolvedField ResolveField(const QString& fieldName, bool usingNextYearFields);
  // GetField(fieldName, usingNextYearFields) for the field resolved from them.
  QString GetField(const ResolvedField& field) const {
    return field.member ? this->*field.member : GetOtherField(field.otherField);
  }
  // GetField for each of count fields at once: visit(i, value) is called
  // once for each i in [0, count), in no set order, with the value of
  // fields[i], which stays valid during the call only (nothing is copied).
  // The other fields are found in one walk over the student's fields where
  // they are stored under the spelling given, else looked up one by one.
  template <class Visit>
  void VisitFields(const ResolvedField* fields, size_t count, Visit&& visit) const;
  QString GetFullName() const;
  int GetGender() const { return pGender; }
  QString GetGenderLetter() const;
  QString GetOtherField(const QString& name) const;
  QString GetOtherFieldName(qint64 n) const;  // n counts from 1
  // Whoever changes the other fields through this pointer (rather than by
  // BuildFromXML or CopyFrom) calls OtherFieldsChanged afterwards: the
  // display text made from them is remembered.
  const std::shared_ptr<TextDictionary>& OtherFields() const { return pOtherFields; }
  void OtherFieldsChanged();
  QString GetSchedulingGradeLevel() const { return pSchedulingGradeLevel; }
  QString GetSchedulingHouseName() const { return pSchedulingHouseName; }
  QString GetSchedulingTeamName() const { return pSchedulingTeamName; }
  QString GetOriginalSchedulingHouseName() const { return pOriginalSchedulingHouseName; }
  QString GetOriginalSchedulingTeamName() const { return pOriginalSchedulingTeamName; }
  qint64 GetStudentID() const { return pStudentID; }
  QString GetStudentID_AsString() const;
  QString GetStudentNumber() const { return GetOtherField(QStringLiteral("STUDENT_NUMBER")); }
  bool HasBeenModified() const {
    return !pOriginalSchedulingHouseName.isEmpty() || !pOriginalSchedulingTeamName.isEmpty();
  }
  // True when the parameter's own test passes on this student's value of the
  // parameter's field (selection parameters).
  template <class Parameter>
  bool Matches(const Parameter& parameter, bool usingNextYearFields) const {
    return parameter.Matches(GetField(parameter.GetFieldName(), usingNextYearFields));
  }
  // Both change the display text: a student listed in a box is then put back
  // in its sorted place by the box's ContainedObjectChanged.
  void SetSchedulingHouseName(const QString& name);
  void SetSchedulingTeamName(const QString& name);
  void UpdateGenderColors();

  // The text a blank original house or team is stored as in the file.
  static QString BlankMarker() { return QStringLiteral("!!++BLANK++!!"); }

 private:
  static void ChangeTrackedName(QString& current, QString& original, const QString& name);
  // Remembers GetMainDisplayText(1) anew; called by everything that changes
  // what it is made of (names, gender, the other fields).
  void RefreshDisplayText();
  QString MakeDisplayText() const;
  // The scheduling value GetField answers for fieldName itself; null for an
  // other field.
  static const QString qvlStudentObject::*MappedField(const QString& fieldName, bool usingNextYearFields);

  // GetMainDisplayText(1), remembered from the last change (it is asked for on
  // every row insertion and sort); made afresh, not remembered, before the
  // student is first initialized. Reading it writes nothing, so any number of
  // threads may read a student that nobody changes.
  QString m_displayText;
  bool m_displayTextKnown = false;

  int pGender = 0;
  QString pOriginalSchedulingHouseName;
  QString pOriginalSchedulingTeamName;
  std::shared_ptr<TextDictionary> pOtherFields;
  QString pSchedulingGradeLevel;
  QString pSchedulingHouseName;
  QString pSchedulingTeamName;
  qint64 pStudentID = 0;
};

template <class Visit>
void qvlStudentObject::VisitFields(const ResolvedField* fields, size_t count, Visit&& visit) const {
  // Each live entry of the dictionary is the one its own key finds, so an
  // entry whose key is spelt exactly as a field's name holds that field's
  // value: a walk over a few entries, without hashing a name or chasing the
  // hash table, for the fields stored under the spelling asked for.
  constexpr size_t kWalked = 32;
  quint32 wanted = 0;  // bit i: field i is an other field not visited yet
  for (size_t i = 0; i < count; ++i) {
    if (fields[i].member)
      visit(i, this->*fields[i].member);
    else if (i < kWalked && pOtherFields)
      wanted |= quint32(1) << i;
  }
  if (wanted) {
    for (const auto& entry : *pOtherFields) {
      const QString& key = entry.key;
      for (quint32 rest = wanted; rest; rest &= rest - 1) {
        const size_t i = size_t(qCountTrailingZeroBits(rest));
        const QString& name = fields[i].spelling;
        if (key.size() == name.size() && (key.constData() == name.constData() || key == name)) {
          visit(i, entry.value);
          wanted &= ~(quint32(1) << i);
          break;
        }
      }
      if (!wanted) break;
    }
  }
  for (size_t i = 0; i < count; ++i) {
    if (fields[i].member) continue;
    const bool walked = i < kWalked && pOtherFields;
    if (walked && !(wanted & (quint32(1) << i))) continue;  // visited in the walk
    visit(i, GetOtherField(fields[i].otherField));
  }
}
