/*
 * Implements the section box: its header text, its enrollment arithmetic, its class list and its
 * saving and copying. The details come from a shared section record that may be null, so the
 * getters fall back to empty text and the header shows BAD. The enrollment limit is kept as text,
 * and the slot counts and the header apply the same test to decide whether it is a usable number.
 * Loading and copying both run the base class first and then deal with the record and the masked
 * label.
 */
#include "qvlSectionObject.h"

#include "qvlGlobals.h"
#include "qvlGroupObject.h"
#include "qvlStudentObject.h"

#include "TextUtil.h"
#include "zelk_PS.h"
#include "zelk_XML.h"

#include <algorithm>

using namespace qvlGlobals;

// The record is shared with the caller, not copied, so later changes to it show up in this section
// too. CopyFrom is where a section gets a record of its own.
std::shared_ptr<qvlSectionObject> qvlSectionObject::Create(qint64 x, qint64 y,
                                                           std::shared_ptr<zelk_PS::SectionData> data) {
  auto s = std::make_shared<qvlSectionObject>(std::move(data));
  s->ConstructAtPosition(x, y);
  return s;
}

std::shared_ptr<qvlSectionObject> qvlSectionObject::CreateFromXML(pugi::xml_node element) {
  auto s = std::make_shared<qvlSectionObject>();
  s->ConstructFromXML(element);
  return s;
}

// The drop mode and colours are set before the base class initializes, so its Initialize already
// finds them in place.
void qvlSectionObject::Initialize() {
  SetAcceptDropMode(-1);
  SetFillColor(pObjectColorSection);
  SetBorderColor(pObjectColorSection);
  qvlCollapsableContainerObject::Initialize();
}

QRgb qvlSectionObject::GetFillColor() const { return pObjectColorSection; }
QRgb qvlSectionObject::GetLabelColor() const { return pSectionLabelTextColor; }
QRgb qvlSectionObject::GetDividerColor() const { return pSectionDividerColor; }
QRgb qvlSectionObject::GetFemaleTextColor() const { return pSectionTextColorFemale; }
QRgb qvlSectionObject::GetHeaderColor() const { return pHeaderColorSection; }
QRgb qvlSectionObject::GetInternalSelectionColor(int) const { return pSectionInternalHighlightColor; }
QRgb qvlSectionObject::GetMaleTextColor() const { return pSectionTextColorMale; }
QRgb qvlSectionObject::GetOtherGenderTextColor() const { return pSectionTextColorOther; }

bool qvlSectionObject::WillAcceptDroppedObject(const zelk_IG_ObjectInterface* dropped) const {
  return AcceptsStudentOrGroup(dropped);
}

// Makes one getter per record field, each giving empty text when there is no record. Getter and
// field are separate arguments because the names can differ, as with GetDependentSections and
// DependentSecs. A new field also needs its declaration in the class.
#define QVL_SECTION_FIELD(Getter, Field) \
  QString qvlSectionObject::Getter() const { return pSectionData ? pSectionData->Field() : QString(); }
QVL_SECTION_FIELD(GetCourseName, CourseName)
QVL_SECTION_FIELD(GetCourseNumber, CourseNumber)
QVL_SECTION_FIELD(GetExpression, Expression)
QVL_SECTION_FIELD(GetGradeLevel, GradeLevel)
QVL_SECTION_FIELD(GetGradeScaleID, GradeScaleID)
QVL_SECTION_FIELD(GetHouseName, HouseName)
QVL_SECTION_FIELD(GetRoom, Room)
QVL_SECTION_FIELD(GetSchoolID, SchoolID)
QVL_SECTION_FIELD(GetSectionID, SectionID)
QVL_SECTION_FIELD(GetSectionNumber, SectionNumber)
QVL_SECTION_FIELD(GetTeacherID, TeacherID)
QVL_SECTION_FIELD(GetTeacherLastFirst, TeacherLastFirst)
QVL_SECTION_FIELD(GetTeamName, TeamName)
QVL_SECTION_FIELD(GetTermID, TermID)
QVL_SECTION_FIELD(GetDependentSections, DependentSecs)
#undef QVL_SECTION_FIELD

QString qvlSectionObject::GetKey() const { return pSectionData ? pSectionData->GetSectionDataKey() : QString(); }

// A blank limit reads as "0", which MaxEnrollmentIsValid rejects, so leaving it blank means no
// limit. Without a record the result is empty, not "0".
QString qvlSectionObject::GetMaxEnrollment() const {
  if (!pSectionData) return {};
  const QString max = pSectionData->MaxEnrollment();
  return Text::IsBlank(max) ? QStringLiteral("0") : max;
}

// Converting to a number and back must give the very same text, so "30" passes while "030", "30 "
// and "abc" fail. Zero and negative numbers fail the second test.
bool qvlSectionObject::MaxEnrollmentIsValid() const {
  const QString text = GetMaxEnrollment();
  const qint64 v = Text::ToInt64(text);
  return Text::FromInt(v) == text && v > 0;
}

// A limit above 0xFFFFFFFF is held at that value, since a plain cast to 32 bits would wrap it to
// an unrelated number.
quint32 qvlSectionObject::CountAllSlots() const {
  return MaxEnrollmentIsValid() ? quint32(std::min<qint64>(Text::ToInt64(GetMaxEnrollment()), 0xFFFFFFFF))
                                : kUnlimitedSlots;
}

// Without a valid limit the answer stays kUnlimitedSlots however many objects the section holds.
quint32 qvlSectionObject::CountAvailableSlots() const {
  if (!MaxEnrollmentIsValid()) return kUnlimitedSlots;
  // Subtracts in signed 64 bits so that an overfull section goes below zero instead of wrapping: a
  // limit of 30 with 32 objects gives -2, reported as 0.
  const qint64 available = qint64(CountAllSlots()) - CountContainedObjects();
  return available > 0 ? quint32(available) : 0;
}

// Rows that do not hold a student fail the cast and are not counted. A blank field name gives 0
// without looking at the rows.
quint32 qvlSectionObject::CountContainedObjectsWithFieldValue(const QString& fieldName, const QString& value,
                                                              bool usingNextYearFields) const {
  if (Text::IsBlank(fieldName)) return 0;
  quint32 count = 0;
  m_rows.for_each([&](const Row& r) {
    const auto* s = dynamic_cast<const qvlStudentObject*>(r.object.get());
    if (s && Text::Equals(s->GetField(fieldName, usingNextYearFields), value)) ++count;
  });
  return count;
}

// The fields of the dependent-sections text, each trimmed: a key typed as
// "ENG.1, LAB.2" names LAB.2, not " LAB.2".
QStringList qvlSectionObject::DependentKeys() const {
  // Empty text has to return early, because splitting it would give a list of one empty key and
  // CountDependentSections would answer 1.
  const QString text = Text::Trim(GetDependentSections());
  if (text.isEmpty()) return {};
  QStringList keys = text.split(QLatin1Char(','));
  // Empty fields between commas are kept, so "A,,B" has three keys and B is number 3.
  for (QString& key : keys) key = Text::Trim(key);
  return keys;
}

qint64 qvlSectionObject::CountDependentSections() const { return DependentKeys().size(); }

// Numbers outside 1 to the key count give empty text. The text is split again on each call, so the
// numbering follows the record's current value.
QString qvlSectionObject::GetDependentSectionKey(qint64 n) const {
  const QStringList keys = DependentKeys();
  return (n >= 1 && n <= keys.size()) ? keys[n - 1] : QString();
}

// Null when the object found is not a student.
std::shared_ptr<qvlStudentObject> qvlSectionObject::GetStudent(qint64 n) const {
  return std::dynamic_pointer_cast<qvlStudentObject>(GetObject(n));
}

bool qvlSectionObject::HasBeenModified(bool dropOriginalIfUnchanged) const {
  return pSectionData && pSectionData->HasBeenModified(dropOriginalIfUnchanged);
}

void qvlSectionObject::SetWasAdded(bool added) {
  if (pSectionData) pSectionData->SetWasAdded(added);
}

bool qvlSectionObject::WasAdded() const { return pSectionData && pSectionData->WasAdded(); }

// Masking swaps the header text, so the box has to be measured again.
void qvlSectionObject::SetDetailsMasked(bool masked) {
  pDetailsMasked = masked;
  UpdateDimensions();
}

QString qvlSectionObject::GetMainDisplayText(quint32 line) const {
  const qint64 n = CountContainedObjects();
  // Built piece by piece into one buffer (it is made on every width update):
  // "[*** ](n/max) : " with a valid maximum (the mark when over it), else
  // "(n) : "; then the course, section and expression.
  const QLatin1String separator(" : ");
  if (line == 1) {
    QString text;
    text.reserve(64);
    const QString max = GetMaxEnrollment();
    const qint64 value = Text::ToInt64(max);
    // Works the limit out from one read of the text instead of calling the two methods named here.
    // A change to either of them must be made here as well, or the header will disagree with the
    // slot counts.
    if (Text::FromInt(value) == max && value > 0) {            // MaxEnrollmentIsValid
      const qint64 all = std::min<qint64>(value, 0xFFFFFFFF);  // CountAllSlots
      if (n > all) text += QLatin1String("*** ");
      text += QLatin1Char('(');
      text += QString::number(n);
      text += QLatin1Char('/');
      text += QString::number(all);
    } else {
      text += QLatin1Char('(');
      text += QString::number(n);
    }
    text += QLatin1String(") : ");
    if (pDetailsMasked) return text + pMaskedSectionLabel;
    if (!pSectionData) return text + QStringLiteral("BAD");
    text += pSectionData->CourseNumber();
    text += separator;
    text += pSectionData->SectionNumber();
    text += separator;
    text += pSectionData->Expression();
    return text;
  }
  if (line == 2) {
    if (pDetailsMasked) return {};
    if (!pSectionData) return QStringLiteral("BAD");
    QString text;
    text.reserve(64);
    text += pSectionData->Room();
    text += separator;
    text += pSectionData->TeacherLastFirst();
    if (!Text::IsBlank(pSectionData->HouseName())) {
      text += separator;
      text += pSectionData->HouseName();
    }
    if (!Text::IsBlank(pSectionData->TeamName())) {
      text += separator;
      text += pSectionData->TeamName();
    }
    return text;
  }
  return {};
}

// Puts "^" before a student whose scheduling house or team conflicts with the section's. Objects
// that are not students keep the listed text unchanged.
QString qvlSectionObject::GetTextForContainedObject(const qvlObject* object, const QString& listed) const {
  if (!object) return {};
  const QString& text = listed;
  const auto* student = dynamic_cast<const qvlStudentObject*>(object);
  if (!student) return text;
  // Blank on either side is no conflict: a section without a house suits students of every house.
  const auto differs = [](const QString& mine, const QString& theirs) {
    const QString a = Text::Trim(mine), b = Text::Trim(theirs);
    return !a.isEmpty() && !b.isEmpty() && !Text::Equals(a, b);
  };
  if (differs(GetHouseName(), student->GetSchedulingHouseName()) ||
      differs(GetTeamName(), student->GetSchedulingTeamName()))
    return QStringLiteral("^") + text;
  return text;
}

QString qvlSectionObject::GetClassListLines(const QString& lineEnd) const {
  // Every field stays on its line: tabs and line breaks inside become spaces.
  const QChar tab = QLatin1Char('\t');
  // "Smith, Anna" becomes two columns, Smith and Anna. A name without a comma fills one column,
  // and anything after a second comma is left out.
  const QString teacherText = GetTeacherLastFirst();
  const QStringList parts = teacherText.split(QLatin1Char(','));
  const QString teacher = parts.size() < 2
                              ? Text::OneLine(Text::Trim(teacherText))
                              : Text::OneLine(Text::Trim(parts[0])) + tab + Text::OneLine(Text::Trim(parts[1]));
  // Room, teacher and line end are the same for each student, so they are joined once before the
  // walk over the rows.
  const QString tail = tab + Text::OneLine(GetRoom()) + tab + teacher + lineEnd;
  QString out;
  m_rows.for_each([&](const Row& r) {
    const auto* s = dynamic_cast<const qvlStudentObject*>(r.object.get());
    if (!s) return;
    out += Text::OneLine(s->GetOtherField(QStringLiteral("STUDENT_NUMBER")));
    out += tab;
    out += Text::OneLine(s->GetOtherField(QStringLiteral("LAST_NAME")));
    out += tab;
    out += Text::OneLine(s->GetOtherField(QStringLiteral("FIRST_NAME")));
    out += tail;
  });
  return out;
}

// A source that is not a section passes on only its base class part, leaving the record and label
// here as they were.
void qvlSectionObject::CopyFrom(const zelk_CopyableObject& source) {
  qvlCollapsableContainerObject::CopyFrom(source);
  if (auto* s = dynamic_cast<const qvlSectionObject*>(&source)) {
    // Copies the record itself, not the pointer, so editing the section afterwards cannot alter an
    // undo snapshot made from it.
    pSectionData = s->pSectionData ? s->pSectionData->CopySection() : nullptr;
    // The label is part of the section's state: an undo snapshot (a copy)
    // must bring it back.
    pMaskedSectionLabel = s->pMaskedSectionLabel;
  }
}

pugi::xml_node qvlSectionObject::CreateXMLElement(pugi::xml_document* doc) const {
  return NewElementIn(doc, "qvlSection");
}

// The record writes its fields into the section's own element, beside "maskedSL", and BuildFromXML
// reads them back from the same place.
void qvlSectionObject::PopulateXMLElement(pugi::xml_node element, pugi::xml_document* doc) const {
  qvlCollapsableContainerObject::PopulateXMLElement(element, doc);
  zelk_XML::AppendNiceTextElement(element, "maskedSL", pMaskedSectionLabel);
  if (pSectionData) pSectionData->PopulateXMLElement(element);
}

void qvlSectionObject::BuildFromXML(pugi::xml_node element) {
  // A new record replaces the old one instead of being read over it, since the old one may be
  // shared. It must exist before the base class runs, so that header text made meanwhile does not
  // come out as BAD.
  pSectionData = std::make_shared<zelk_PS::SectionData>();
  qvlCollapsableContainerObject::BuildFromXML(element);
  pMaskedSectionLabel = zelk_XML::ExtractTextFromFirstMatch(element, "maskedSL");
  pSectionData->BuildFromXML(element);
  // The header lines depend on the record, which is read last.
  UpdateDimensions();
}
