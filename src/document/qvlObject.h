#pragma once
// The base of every document object (student, section, group). Only Left and
// Top are free; Right and Bottom follow from the content (UpdateDimensions).

#include "Dictionary.h"
#include "zelk_IG_BasicFramedObjectCore.h"

#include <memory>

class qvlObject : public zelk_IG_BasicFramedObjectCore {
 public:
  // The C++ side of "Constructor(x, y)": Left and Top are set directly, then
  // the argument-less construction runs (no interactive creation).
  void ConstructAtPosition(qint64 x, qint64 y);

  template <class T, class... Args>
  static std::shared_ptr<T> NewAt(qint64 x, qint64 y, Args&&... args) {
    auto object = std::make_shared<T>(std::forward<Args>(args)...);
    object->ConstructAtPosition(x, y);
    return object;
  }

  void BuildFromXML(pugi::xml_node element) override;
  std::shared_ptr<zelk_CopyableObject> Copy() const override { return CopyAs<qvlObject>(); }
  void CopyFrom(const zelk_CopyableObject& source) override;
  quint32 CountHotSpots() const override { return 0; }
  void Draw(QPainter& g, const zelk_IG_Boundary* clip, double zoom, qint64 offsetX, qint64 offsetY) override;
  void DrawHighlight(QPainter& g, const zelk_IG_Boundary* clip, QRgb colour, int highlightKind, bool isSelected,
                     bool flag, double zoom, qint64 offsetX, qint64 offsetY) override;
  void DrawToHitTest(QPainter& g, const zelk_IG_Boundary* clip, double zoom, qint64 offsetX, qint64 offsetY) override;
  sHotSpotInfo GetHotSpotInfo(quint32) const override { return {}; }
  pugi::xml_node GetXML(pugi::xml_document* doc) const override;
  void Initialize() override;
  // Objects never sit at negative coordinates.
  void Move(qint64 dx, qint64 dy) override;

  virtual quint32 CountMainDisplayTextLines() const { return 1; }
  virtual pugi::xml_node CreateXMLElement(pugi::xml_document* doc) const;
  virtual QRgb GetLabelColor() const { return 0xFFFFFF; }
  virtual QString GetMainDisplayText(quint32 line) const;
  virtual void PopulateXMLElement(pugi::xml_node element, pugi::xml_document* doc) const;
  virtual void UpdateDimensions();

  const std::shared_ptr<TextDictionary>& OtherInfo() const { return pOtherInfo; }

  // The width of text (this object's row text) in the listing font. It is
  // measured once and remembered until the text or the fonts change, so a
  // student moved between boxes is not measured again.
  qint64 ListingTextWidth(const QString& text) const;

 protected:
  // Builds the element named name for GetXML; empty without a document.
  static pugi::xml_node NewElementIn(pugi::xml_document* doc, const char* name);
  // The drop rule of students, sections and groups: a dropped student or
  // group is welcome, the object itself and anything else is not.
  bool AcceptsStudentOrGroup(const zelk_IG_ObjectInterface* dropped) const;
  // The display-name-font rectangle drawing shared by students.
  void DrawRoundedBox(QPainter& g, QRgb fill, QRgb frame, double zoom, qint64 offsetX, qint64 offsetY) const;

  std::shared_ptr<TextDictionary> pOtherInfo;
  // Set while an object is built from its element: reading ends by measuring
  // it, so measuring the still empty object first is skipped.
  bool m_measureAfterReading = false;

 private:
  mutable QString m_listingText;
  mutable qint64 m_listingWidth = 0;
  mutable quint64 m_listingGeneration = 0;
};

// The framework's numeric reading of element text, truncated to an integer.
qint64 qvlReadInteger(pugi::xml_node node, std::string_view path);
