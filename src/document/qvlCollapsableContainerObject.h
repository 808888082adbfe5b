#pragma once
// A box with a header of display lines that lists its rows when expanded.
// Hot spot 1 is the expand/collapse mark; hot spot k >= 2 stands for row k-1.

#include "qvlContainerObject.h"

class qvlCollapsableContainerObject : public qvlContainerObject {
 public:
  static constexpr qint32 kExpanderSpot = 100;
  static constexpr qint32 kRowSpot = 101;

  void BuildFromXML(pugi::xml_node element) override;
  std::shared_ptr<zelk_CopyableObject> Copy() const override { return CopyAs<qvlCollapsableContainerObject>(); }
  void CopyFrom(const zelk_CopyableObject& source) override;
  quint32 CountHotSpots() const override { return quint32(CountContainedObjects() + 1); }
  std::shared_ptr<zelk_IG_ObjectUndoInfo> DoHotSpotClicked(qint64 index,
                                                           const zelk_IG_ObjectHierarchyInfo* where) override;
  void Draw(QPainter& g, const zelk_IG_Boundary* clip, double zoom, qint64 offsetX, qint64 offsetY) override;
  sHotSpotInfo GetHotSpotInfo(quint32 index) const override;
  bool ShouldHotSpotDraw(quint32 index, bool isSelected, bool flag2, bool flag3) const override;
  void PopulateXMLElement(pugi::xml_node element, pugi::xml_document* doc) const override;
  void UpdateDimensions() override;
  qint64 GetLongestObjectTextPixelWidth() const override;

  // The width is measured lazily (see UpdateBoxSize); everything that reads
  // or adjusts the right edge brings it up to date first.
  qint64 Right() const override {
    EnsureWidth();
    return pRight;
  }
  void AlignRightEdgeTo(qint64 x) override {
    EnsureWidth();
    qvlContainerObject::AlignRightEdgeTo(x);
  }
  void SetLeft(qint64 x) override {
    EnsureWidth();
    qvlContainerObject::SetLeft(x);
  }
  void SetRight(qint64 x) override {
    EnsureWidth();
    qvlContainerObject::SetRight(x);
  }

  // The text baseline of object's row; -1 when it is not listed.
  qint64 ContainedItemYPos(const zelk_IG_ObjectInterface* object) const;
  void DragSelect(qint64 fromHotSpot, qint64 toHotSpot);
  virtual QRgb GetDividerColor() const { return 0xFFFFFF; }
  virtual QRgb GetFemaleTextColor() const { return 0; }
  virtual QRgb GetHeaderColor() const { return 0; }
  virtual QRgb GetInternalSelectionColor(int gender) const;
  virtual QRgb GetMaleTextColor() const { return 0; }
  virtual QRgb GetOtherGenderTextColor() const { return 0; }
  // Left and Right of the box; Top and Bottom around the selected rows
  // (unset when nothing is selected).
  zelk_IG_Boundary GetSelectedObjectsBoundary() const;
  // The text painted on object's row; listed is the row's own text (the
  // object's first display line, kept with the row).
  virtual QString GetTextForContainedObject(const qvlObject* object, const QString& listed) const;
  bool IsExpanded() const { return pExpanded; }
  void SetExpanded(bool expanded);
  void ToggleExpanded() { SetExpanded(!pExpanded); }
  bool IsHotSpotContainedItem(qint64 index) const;
  qint64 FirstContainedItemVPos() const { return pFirstContainedItemVPos; }

 protected:
  void UpdateAfterRowChange() override;
  // UpdateBoxSize reads only the number of rows (and marks the width stale).
  bool RowChangeUpdateIsDeferrable() const override { return true; }
  // Right and Bottom from the header lines and the known row widths; rows
  // are not measured again.
  void UpdateBoxSize();
  QRgb TextColorForGender(int gender) const;

  void EnsureWidth() const;

  bool pExpanded = false;
  mutable bool m_widthStale = false;
  // The header lines' widths as last measured, with what they were measured
  // from (GetLongestObjectTextPixelWidth).
  struct HeaderWidth {
    QString text;
    QString font;
    int size = 0;
    quint64 generation = 0;
    qint64 width = 0;
  };
  mutable std::vector<HeaderWidth> m_headerWidths;
  qint64 pFirstContainedItemVPos = 0;
};
