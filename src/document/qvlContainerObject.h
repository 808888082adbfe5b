#pragma once
// A document object that lists other document objects (students), kept sorted
// by their display text, with its own selection of listed rows.
//
// Each row keeps its display text and its width in the listing font, taken
// when it was inserted, so inserting and removing neither rescans the box nor
// measures every row again; the widest row is kept in a count of widths.
// UpdateDimensions() refreshes every row (after fonts or texts changed) and
// puts rows whose text changed back in sorted order.

#include "ChunkedList.h"
#include "qvlObject.h"

#include <QStaticText>

#include <map>
#include <vector>

class qvlStudentObject;

class qvlContainerObject : public qvlObject {
 public:
  void BuildFromXML(pugi::xml_node element) override;
  std::shared_ptr<zelk_CopyableObject> Copy() const override { return CopyAs<qvlContainerObject>(); }
  void CopyFrom(const zelk_CopyableObject& source) override;
  QString GetMainDisplayText(quint32 line) const override;
  void PopulateXMLElement(pugi::xml_node element, pugi::xml_document* doc) const override;
  void UpdateDimensions() override;

  // Inserts in sorted place; a group is not inserted itself but each of its
  // rows is. Anything that is not a document object is ignored.
  void AddObject(const std::shared_ptr<zelk_IG_Object>& object);
  // AddObject for each student in turn (null entries are skipped), with the
  // box's size brought up to date once at the end instead of after every row;
  // the rows and the box come out exactly as from those AddObject calls.
  void AddStudents(const std::vector<std::shared_ptr<qvlStudentObject>>& students);
  void AddObjectNumToSelection(qint64 n);
  bool ContainsObject(const zelk_IG_ObjectInterface* object) const;
  // f(object) for each listed object, in row order, without taking a
  // reference to it (the rows keep owning it).
  template <class F>
  void ForEachContainedObject(F f) const {
    m_rows.for_each([&f](const Row& r) { f(r.object.get()); });
  }
  qint64 CountContainedObjects() const { return qint64(m_rows.size()); }
  qint64 CountSelectedObjects() const { return m_pickedCount; }
  virtual QString GetContainedObjectsXMLTag() const { return QStringLiteral("Students"); }
  virtual QString GetContainedObjectXMLTag() const { return QStringLiteral("qvlStudent"); }
  virtual qint64 GetLongestObjectTextPixelWidth() const;
  // n counts from 1; null outside 1..count. With remove the row also leaves.
  std::shared_ptr<qvlObject> GetObject(qint64 n, bool remove = false);
  std::shared_ptr<qvlObject> GetObject(qint64 n) const;
  // The 0-based position a new row with object's text goes to: after every
  // row whose text is not greater (equal texts keep arrival order).
  qint64 GetPositionForInsert(const qvlObject& object) const;
  pugi::xml_node GetXMLForContainedObjects(pugi::xml_document* doc) const;
  bool IsObjectSelected(qint64 n) const;
  void RemoveObject(qint64 n);
  // The listed objects (only the picked ones when pickedOnly), first row to
  // last, in one pass; TakeObjects also takes them out of the box.
  std::vector<std::shared_ptr<qvlObject>> ContainedObjects(bool pickedOnly) const;
  std::vector<std::shared_ptr<qvlObject>> TakeObjects(bool pickedOnly);
  void RemoveObjectNumFromSelection(qint64 n);
  void SelectAllObjects();
  // Picks every row not yet picked whose object pick(const qvlObject&)
  // accepts, in one pass over the rows; beforeFirstPick() runs once, just
  // before the first row changes (to record the box for undo), and not at
  // all when none does. Answers the number of rows newly picked.
  template <class Pick, class Before>
  qint64 PickObjectsWhere(Pick pick, Before beforeFirstPick) {
    qint64 added = 0;
    m_rows.for_each([&](Row& r) {
      if (r.picked || !r.object || !pick(*r.object)) return;
      if (added == 0) beforeFirstPick();
      r.picked = true;
      ++added;
    });
    m_pickedCount += added;
    return added;
  }
  void SelectObject(const zelk_IG_ObjectInterface* object);
  void UnselectAllObjects();
  // The selected positions (from 1), first to last.
  std::vector<qint64> SelectedPositions() const;

  // After a listed object's display text changed (a house, team or name):
  // its row takes the new text and width and moves to its sorted place, so
  // later inserts, which search the rows by halving, land where they should.
  // UpdateDimensions does the same for every row at once.
  void ContainedObjectChanged(const zelk_IG_ObjectInterface* object);

  // The position (from 1) of object, 0 when it is not listed.
  qint64 PositionOf(const zelk_IG_ObjectInterface* object) const;
  // The row text used for sorting (the object's first display line when it
  // was inserted or last refreshed).
  QString ContainedText(qint64 n) const;

 protected:
  struct Row {
    std::shared_ptr<qvlObject> object;
    QString text;
    qint64 width = 0;  // in the listing font
    // The row as last laid out for painting, kept while its text stays.
    mutable QStaticText laidOut;
    // Picked rows carry their mark with them, so a row coming or going
    // renumbers nothing.
    bool picked = false;
  };

  // Recomputes Right and Bottom after a row came or went (cheap by default).
  virtual void UpdateAfterRowChange() { UpdateDimensions(); }
  // Whether UpdateAfterRowChange depends only on the rows there are, not on
  // when it runs (then AddStudents runs it once, after the last row).
  virtual bool RowChangeUpdateIsDeferrable() const { return false; }
  qint64 WidestRow() const { return m_widths.empty() ? 0 : m_widths.rbegin()->first; }
  void InsertRow(const std::shared_ptr<qvlObject>& object);

  ChunkedList<Row> m_rows;
  std::map<qint64, qint64> m_widths;  // width -> number of rows that wide
  qint64 m_pickedCount = 0;

 private:
  void CountWidth(qint64 width, qint64 delta);
  void SortRows();
};
