/*
 * Keeps a list of objects sorted by their first display line, each row holding the object's text,
 * its width and its picked mark. Positions are 1-based for callers and 0-based inside m_rows. Two
 * tallies shadow the rows, m_widths with the number of rows per width and m_pickedCount with the
 * number of picked ones, and code that changes rows must keep both in step. The single-row and
 * bulk changes end in UpdateAfterRowChange, through which a derived box adjusts its size.
 */
#include "qvlContainerObject.h"

#include "qvlGlobals.h"
#include "qvlGroupObject.h"
#include "qvlStudentObject.h"

#include "TextUtil.h"
#include "zelk_XML.h"

#include <algorithm>

// A width stays in the tally only as long as some row has it, so the widest row can be found
// without measuring: if two rows are 120 wide, removing one leaves a count of 1, and removing the
// other erases the entry.
void qvlContainerObject::CountWidth(qint64 width, qint64 delta) {
  auto& n = m_widths[width];
  n += delta;
  if (n <= 0) m_widths.erase(width);
}

QString qvlContainerObject::GetMainDisplayText(quint32 line) const {
  if (line != 1) return {};
  const qint64 n = CountContainedObjects();
  return n > 0 ? QStringLiteral("Container (%1)").arg(n) : QStringLiteral("Container");
}

// Counts the rows whose text does not sort after the object's, which is the 0-based place behind
// any equal texts: for rows A, B, B, C a new B gets 3. The rows must be sorted for this search to
// work.
qint64 qvlContainerObject::GetPositionForInsert(const qvlObject& object) const {
  const QString t = object.GetMainDisplayText(1);
  return qint64(m_rows.partition_point([&t](const Row& r) { return !Text::Less(t, r.text); }));
}

// Does not update the size; the caller does that once after its last row. The object must not be
// null. The new row is not picked, so m_pickedCount stays as it is.
void qvlContainerObject::InsertRow(const std::shared_ptr<qvlObject>& object) {
  Row row{object, object->GetMainDisplayText(1), 0, {}};
  row.width = object->ListingTextWidth(row.text);
  const QString& t = row.text;
  // The search reads the text inside row, so it has to be done before the row is moved into the
  // list.
  const qint64 position = qint64(m_rows.partition_point([&t](const Row& r) { return !Text::Less(t, r.text); }));
  CountWidth(row.width, 1);
  m_rows.insert(size_t(position), std::move(row));
}

// A group is not listed itself: its members are added one by one, and the group keeps them.
// Anything that is not a qvlObject, null included, is ignored without a size update.
void qvlContainerObject::AddObject(const std::shared_ptr<zelk_IG_Object>& object) {
  if (auto group = std::dynamic_pointer_cast<qvlGroupObject>(object)) {
    for (qint64 i = 1; i <= group->CountContainedObjects(); ++i)
      if (auto o = std::as_const(*group).GetObject(i)) InsertRow(o);
  } else if (auto o = std::dynamic_pointer_cast<qvlObject>(object)) {
    InsertRow(o);
  } else {
    return;
  }
  UpdateAfterRowChange();
}

void qvlContainerObject::AddStudents(const std::vector<std::shared_ptr<qvlStudentObject>>& students) {
  // A derived class whose update needs more than the final rows gets it after each student,
  // through AddObject.
  if (!RowChangeUpdateIsDeferrable()) {
    for (const auto& student : students) AddObject(student);
    return;
  }
  // What each AddObject does, less the size update after every row: the
  // size depends only on the rows there are at the end.
  bool added = false;
  for (const auto& student : students) {
    if (!student) continue;
    InsertRow(student);
    added = true;
  }
  if (added) UpdateAfterRowChange();
}

// Positions out of range are ignored, and a row already picked is left alone so that it is not
// counted twice.
void qvlContainerObject::AddObjectNumToSelection(qint64 n) {
  if (n < 1 || n > CountContainedObjects()) return;
  Row& row = m_rows[size_t(n - 1)];
  if (row.picked) return;
  row.picked = true;
  ++m_pickedCount;
}

void qvlContainerObject::RemoveObjectNumFromSelection(qint64 n) {
  if (n < 1 || n > CountContainedObjects()) return;
  Row& row = m_rows[size_t(n - 1)];
  if (!row.picked) return;
  row.picked = false;
  --m_pickedCount;
}

bool qvlContainerObject::IsObjectSelected(qint64 n) const {
  if (n < 1 || n > CountContainedObjects()) return false;
  return m_rows[size_t(n - 1)].picked;
}

void qvlContainerObject::SelectAllObjects() {
  m_rows.for_each([](Row& r) { r.picked = true; });
  m_pickedCount = CountContainedObjects();
}

// The early return relies on m_pickedCount being exact: a count of 0 with a row still marked would
// leave that mark in place.
void qvlContainerObject::UnselectAllObjects() {
  if (m_pickedCount == 0) return;
  m_rows.for_each([](Row& r) { r.picked = false; });
  m_pickedCount = 0;
}

// The positions come out in ascending order and are 1-based.
std::vector<qint64> qvlContainerObject::SelectedPositions() const {
  std::vector<qint64> positions;
  positions.reserve(size_t(m_pickedCount));
  qint64 n = 0;
  m_rows.for_each([&](const Row& r) {
    ++n;
    if (r.picked) positions.push_back(n);
  });
  return positions;
}

// Compares addresses, not contents, and returns 0 for null or an object that is not listed. The
// walk goes through all rows, so found is set only once to keep the first match.
qint64 qvlContainerObject::PositionOf(const zelk_IG_ObjectInterface* object) const {
  if (!object) return 0;
  qint64 position = 0, found = 0;
  m_rows.for_each([&](const Row& r) {
    ++position;
    if (!found && r.object.get() == object) found = position;
  });
  return found;
}

bool qvlContainerObject::ContainsObject(const zelk_IG_ObjectInterface* object) const { return PositionOf(object) != 0; }

// An object that is not listed gives position 0, which AddObjectNumToSelection ignores.
void qvlContainerObject::SelectObject(const zelk_IG_ObjectInterface* object) {
  AddObjectNumToSelection(PositionOf(object));
}

std::shared_ptr<qvlObject> qvlContainerObject::GetObject(qint64 n) const {
  if (n < 1 || n > CountContainedObjects()) return nullptr;
  return m_rows[size_t(n - 1)].object;
}

// The object is held here before its row is removed, so the caller receives it alive even if the
// row was its last owner.
std::shared_ptr<qvlObject> qvlContainerObject::GetObject(qint64 n, bool remove) {
  auto object = std::as_const(*this).GetObject(n);
  if (object && remove) RemoveObject(n);
  return object;
}

// This is the text stored with the row, which may lag behind the object until
// ContainedObjectChanged or UpdateDimensions runs.
QString qvlContainerObject::ContainedText(qint64 n) const {
  if (n < 1 || n > CountContainedObjects()) return {};
  return m_rows[size_t(n - 1)].text;
}

void qvlContainerObject::RemoveObject(qint64 n) {
  if (n >= 1 && n <= CountContainedObjects()) {
    // The removed row is kept for a moment because its mark and width are needed to correct the
    // two tallies.
    const Row row = m_rows.take(size_t(n - 1));
    if (row.picked) --m_pickedCount;
    CountWidth(row.width, -1);
  }
  UpdateAfterRowChange();
}

std::vector<std::shared_ptr<qvlObject>> qvlContainerObject::ContainedObjects(bool pickedOnly) const {
  std::vector<std::shared_ptr<qvlObject>> list;
  m_rows.for_each([&](const Row& r) {
    if (!pickedOnly || r.picked) list.push_back(r.object);
  });
  return list;
}

std::vector<std::shared_ptr<qvlObject>> qvlContainerObject::TakeObjects(bool pickedOnly) {
  std::vector<std::shared_ptr<qvlObject>> taken;
  ChunkedList<Row> kept;
  m_rows.for_each([&](Row& r) {
    if (pickedOnly && !r.picked) {
      kept.push_back(std::move(r));
      return;
    }
    taken.push_back(r.object);
    CountWidth(r.width, -1);
    if (r.picked) --m_pickedCount;
  });
  if (taken.empty()) return taken;
  m_rows = std::move(kept);
  UpdateAfterRowChange();
  return taken;
}

qint64 qvlContainerObject::GetLongestObjectTextPixelWidth() const { return WidestRow(); }

// The width tally is built anew from nothing, so widths from before cannot linger.
void qvlContainerObject::UpdateDimensions() {
  // Refresh every row's text and width; the box itself has no size rule here.
  m_widths.clear();
  bool sorted = true;
  const QString* previous = nullptr;
  m_rows.for_each([&](Row& r) {
    r.text = r.object->GetMainDisplayText(1);
    r.width = r.object->ListingTextWidth(r.text);
    CountWidth(r.width, 1);
    // Comparing neighbours is enough to tell whether the order still holds, so the sort is skipped
    // in the usual case.
    if (previous && Text::Less(r.text, *previous)) sorted = false;
    previous = &r.text;
  });
  if (!sorted) SortRows();
}

void qvlContainerObject::SortRows() {
  // Rows whose text changed go back to their sorted places; equal texts keep
  // the order they had, and a picked row carries its mark along.
  std::vector<Row> rows;
  rows.reserve(m_rows.size());
  // The rows are moved out to a vector because std::stable_sort needs random access iterators. The
  // same rows come back, so neither tally changes.
  m_rows.for_each([&rows](Row& r) { rows.push_back(std::move(r)); });
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return Text::Less(a.text, b.text); });
  m_rows.clear();
  for (Row& row : rows) m_rows.push_back(std::move(row));
}

void qvlContainerObject::ContainedObjectChanged(const zelk_IG_ObjectInterface* object) {
  const qint64 n = PositionOf(object);
  if (n == 0) return;
  // The row is taken out before its place is sought, since the search needs the remaining rows
  // sorted. If B in A, B, C becomes D, the search over A, C finds two rows before it, position is
  // 3 and the row goes in last. It keeps its picked mark, so m_pickedCount does not change.
  Row row = m_rows.take(size_t(n - 1));
  CountWidth(row.width, -1);
  row.text = row.object->GetMainDisplayText(1);
  row.width = row.object->ListingTextWidth(row.text);
  CountWidth(row.width, 1);
  const QString& t = row.text;
  const qint64 position = qint64(m_rows.partition_point([&t](const Row& r) { return !Text::Less(t, r.text); })) + 1;
  m_rows.insert(size_t(position - 1), std::move(row));
  UpdateAfterRowChange();
}

// The tallies are copied along with the rows they describe. A source that is not a container
// passes on only its qvlObject part.
void qvlContainerObject::CopyFrom(const zelk_CopyableObject& source) {
  qvlObject::CopyFrom(source);
  auto* s = dynamic_cast<const qvlContainerObject*>(&source);
  if (!s) return;
  m_rows = s->m_rows;  // rows share their objects
  m_widths = s->m_widths;
  m_pickedCount = s->m_pickedCount;
}

// Rows are written in their sorted order; the picked marks are not saved.
pugi::xml_node qvlContainerObject::GetXMLForContainedObjects(pugi::xml_document* doc) const {
  if (!doc) return {};
  pugi::xml_node list = zelk_XML::NewElement(*doc, GetContainedObjectsXMLTag().toUtf8().constData());
  m_rows.for_each([&](const Row& r) {
    if (pugi::xml_node child = r.object->GetXML(doc)) zelk_XML::AppendNiceChild(list, child);
  });
  return list;
}

void qvlContainerObject::PopulateXMLElement(pugi::xml_node element, pugi::xml_document* doc) const {
  qvlObject::PopulateXMLElement(element, doc);
  if (pugi::xml_node list = GetXMLForContainedObjects(doc)) zelk_XML::AppendNiceChild(element, list);
}

// Each child is built as a student and sorted in by AddObject, so the order in the file matters
// only between equal texts.
void qvlContainerObject::BuildFromXML(pugi::xml_node element) {
  qvlObject::BuildFromXML(element);
  const QString path = GetContainedObjectsXMLTag() + QLatin1Char('/') + GetContainedObjectXMLTag();
  // The bytes need a name of their own, because the string_view below only points into them.
  const QByteArray utf8 = path.toUtf8();
  zelk_XML::ForEachMatch(element, std::string_view(utf8.constData(), size_t(utf8.size())),
                         [this](pugi::xml_node child) { AddObject(qvlStudentObject::CreateFromXML(child)); });
}
