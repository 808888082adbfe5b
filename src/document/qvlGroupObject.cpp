/*
 * Keeps a named box of contained objects whose title is the name plus a count. New groups come
 * either from a student, which is then added, or from a position and name; saved ones are read
 * back from their element. These routes all go through the inherited construction, which calls
 * Initialize. Placing, collapsing and storing the contents is left to the container base, while
 * colours are read from the shared globals at each call.
 */
#include "qvlGroupObject.h"

#include "qvlGlobals.h"
#include "qvlStudentObject.h"

#include "TextUtil.h"
#include "zelk_XML.h"

using namespace qvlGlobals;

// Construct runs while the name is still blank, so the group is titled "Group". A null student
// gives an empty group.
std::shared_ptr<qvlGroupObject> qvlGroupObject::Create(const std::shared_ptr<qvlStudentObject>& student) {
  auto g = std::make_shared<qvlGroupObject>();
  g->Construct();
  if (student) {
    g->pLeft = student->Left();
    g->pTop = student->Top();
    g->AddObject(student);
  }
  return g;
}

// Place and name are set before Construct because Initialize keeps a name that is already there
// and replaces a blank one.
std::shared_ptr<qvlGroupObject> qvlGroupObject::Create(qint64 x, qint64 y, const QString& name) {
  auto g = std::make_shared<qvlGroupObject>();
  g->pLeft = x;
  g->pTop = y;
  g->pRight = x;
  g->pBottom = y;
  g->pGroupName = name;
  g->Construct();
  return g;
}

std::shared_ptr<qvlGroupObject> qvlGroupObject::CreateFromXML(pugi::xml_node element) {
  auto g = std::make_shared<qvlGroupObject>();
  g->ConstructFromXML(element);
  return g;
}

void qvlGroupObject::Initialize() {
  if (Text::IsBlank(pGroupName)) pGroupName = QStringLiteral("Group");
  SetAcceptDropMode(-1);
  SetFillColor(pObjectColorGroup);
  SetBorderColor(pObjectColorGroup);
  qvlCollapsableContainerObject::Initialize();
}

// The title contains the name, so the box is measured again.
void qvlGroupObject::SetGroupName(const QString& name) {
  pGroupName = name;
  UpdateDimensions();
}

QRgb qvlGroupObject::GetFillColor() const { return pObjectColorGroup; }
QRgb qvlGroupObject::GetLabelColor() const { return pGroupLabelTextColor; }
QRgb qvlGroupObject::GetDividerColor() const { return pGroupDividerColor; }
QRgb qvlGroupObject::GetFemaleTextColor() const { return pGroupTextColorFemale; }
QRgb qvlGroupObject::GetHeaderColor() const { return pHeaderColorGroup; }
QRgb qvlGroupObject::GetInternalSelectionColor(int) const { return pGroupInternalHighlightColor; }
QRgb qvlGroupObject::GetMaleTextColor() const { return pGroupTextColorMale; }
QRgb qvlGroupObject::GetOtherGenderTextColor() const { return pGroupTextColorOther; }

bool qvlGroupObject::WillAcceptDroppedObject(const zelk_IG_ObjectInterface* dropped) const {
  return AcceptsStudentOrGroup(dropped);
}

// With the name "Group" and three contained objects this gives "Group (3)"; with none it gives
// "Group".
QString qvlGroupObject::GetMainDisplayText(quint32 line) const {
  if (line != 1) return {};
  const qint64 n = CountContainedObjects();
  return n > 0 ? QStringLiteral("%1 (%2)").arg(pGroupName).arg(n) : pGroupName;
}

// The local pointer keeps the student alive after removal. An object that is not a student yields
// null and stays in the group, even when remove is true.
std::shared_ptr<qvlStudentObject> qvlGroupObject::GetContainedStudent(qint64 n, bool remove) {
  auto object = std::as_const(*this).GetObject(n);
  auto student = std::dynamic_pointer_cast<qvlStudentObject>(object);
  if (student && remove) RemoveObject(n);
  return student;
}

void qvlGroupObject::CopyFrom(const zelk_CopyableObject& source) {
  qvlCollapsableContainerObject::CopyFrom(source);
  if (auto* s = dynamic_cast<const qvlGroupObject*>(&source)) pGroupName = s->pGroupName;
}

pugi::xml_node qvlGroupObject::CreateXMLElement(pugi::xml_document* doc) const { return NewElementIn(doc, "qvlGroup"); }

void qvlGroupObject::PopulateXMLElement(pugi::xml_node element, pugi::xml_document* doc) const {
  qvlCollapsableContainerObject::PopulateXMLElement(element, doc);
  zelk_XML::AppendNiceTextElement(element, "Name", pGroupName);
}

void qvlGroupObject::BuildFromXML(pugi::xml_node element) {
  pGroupName = zelk_XML::ExtractTextFromFirstMatch(element, "Name");
  // A file without a name gets the default one, as a new group would.
  if (Text::IsBlank(pGroupName)) pGroupName = QStringLiteral("Group");
  // Comes after the name is read, since reading ends by measuring the box and the title is part of
  // that measurement.
  qvlCollapsableContainerObject::BuildFromXML(element);
}
