/*
 * Declares canvas tools that take a press, a drag and a release through the MouseDown, MouseDrag
 * and MouseUp overrides. A creation tool counts as busy for as long as pObjectBeingCreated holds
 * an object, and it reports a change through the separate flag pObjectWasCreated. The shape tools
 * are thin subclasses that supply a name, and in the rectangle's case an object as well. The
 * placement tool creates no object here: it keeps four raw edges and answers questions about the
 * rectangle they span.
 */
#pragma once
// The other tools: the hand that scrolls, the object-creation family and the
// estimated-placement tool.

#include "zelk_IG_Tool.h"

#include <QRect>

class zelk_IG_Tool_Hand : public zelk_IG_Tool {
 public:
  // The call is made from a constructor, so it runs this class's own SetupMouseCursors; an
  // override in a further subclass would not be reached from here.
  explicit zelk_IG_Tool_Hand(OperationEndedDelegate d = {}) : zelk_IG_Tool(std::move(d)) { SetupMouseCursors(); }
  QString Name() const override { return QStringLiteral("zelk_IG_Tool_Hand"); }
  bool IsHandTool() const override { return true; }

 protected:
  void SetupMouseCursors() override;
};

class zelk_IG_Tool_ObjectCreation : public zelk_IG_Tool {
 public:
  using zelk_IG_Tool::zelk_IG_Tool;
  bool IsObjectCreationTool() const override { return true; }
  // Holding an object is enough to count as busy, whatever the base class answers, so the tool
  // stays in progress until pObjectBeingCreated is reset.
  bool ActionInProgress() const override { return zelk_IG_Tool::ActionInProgress() || CreationInProgress(); }
  bool CreationInProgress() const { return pObjectBeingCreated != nullptr; }

 protected:
  zelk_IG_Area MouseDown(qint64 x, qint64 y, qint64 ox, qint64 oy, const zelk_IG_MouseOverInfo* info) override;
  zelk_IG_Area MouseDrag(qint64 x, qint64 y, qint64 ox, qint64 oy, const zelk_IG_MouseOverInfo* info) override;
  zelk_IG_Area MouseUp(qint64 x, qint64 y, qint64 ox, qint64 oy, const zelk_IG_MouseOverInfo* info) override;
  // Answers from the flag and not from the pointer, so the result does not depend on an object
  // still being held.
  bool ObjectWasModified() const override { return pObjectWasCreated; }
  virtual bool MouseUpShouldEndObjectCreation() const { return true; }
  void DoObjectCreationFinished();
  // Hooks: the object a press creates (none by default), and the later steps.
  virtual std::shared_ptr<zelk_IG_ObjectInterface> CreateObject(qint64, qint64) { return nullptr; }
  // The default hooks return a default-constructed area, so a subclass overrides just the steps it
  // needs.
  virtual zelk_IG_Area CreationMouseDrag(qint64, qint64, qint64, qint64, const zelk_IG_MouseOverInfo*) { return {}; }
  virtual zelk_IG_Area CreationMouseUp(qint64, qint64, qint64, qint64, const zelk_IG_MouseOverInfo*) { return {}; }

  std::shared_ptr<zelk_IG_ObjectInterface> pObjectBeingCreated;
  std::optional<zelk_IG_ObjectHierarchyInfo> pObjectBeingCreatedHierarchyInfo;
  quint32 pObjectCreationHotSpotNum = 0;
  bool pObjectWasCreated = false;
};

// The three families differ only in their cursor.
class zelk_IG_Tool_LinearObjectCreation : public zelk_IG_Tool_ObjectCreation {
 public:
  // Inherited constructors run this body too, which is how the rectangular and variable-point
  // families get the same cursors. The call does not reach a SetupMouseCursors override in a
  // derived class.
  explicit zelk_IG_Tool_LinearObjectCreation(OperationEndedDelegate d = {}) : zelk_IG_Tool_ObjectCreation(std::move(d)) {
    SetupMouseCursors();
  }

 protected:
  void SetupMouseCursors() override;
};
class zelk_IG_Tool_RectangularObjectCreation : public zelk_IG_Tool_LinearObjectCreation {
 public:
  using zelk_IG_Tool_LinearObjectCreation::zelk_IG_Tool_LinearObjectCreation;
};
class zelk_IG_Tool_VariablePointObjectCreation : public zelk_IG_Tool_LinearObjectCreation {
 public:
  using zelk_IG_Tool_LinearObjectCreation::zelk_IG_Tool_LinearObjectCreation;
};

// The class name is turned into the string that Name returns, so the two cannot drift apart: the
// first use below yields a tool whose Name is "zelk_IG_Tool_Line". Generated tools keep the
// inherited CreateObject.
#define QVL_SHAPE_TOOL(Class, Family)                                  \
  class Class : public Family {                                        \
   public:                                                             \
    using Family::Family;                                              \
    QString Name() const override { return QStringLiteral(#Class); } \
  };
QVL_SHAPE_TOOL(zelk_IG_Tool_Line, zelk_IG_Tool_LinearObjectCreation)
QVL_SHAPE_TOOL(zelk_IG_Tool_RoundedRectangle, zelk_IG_Tool_RectangularObjectCreation)
QVL_SHAPE_TOOL(zelk_IG_Tool_Oval, zelk_IG_Tool_RectangularObjectCreation)
QVL_SHAPE_TOOL(zelk_IG_Tool_Arc, zelk_IG_Tool_RectangularObjectCreation)
QVL_SHAPE_TOOL(zelk_IG_Tool_Picture, zelk_IG_Tool_RectangularObjectCreation)
QVL_SHAPE_TOOL(zelk_IG_Tool_String, zelk_IG_Tool_RectangularObjectCreation)
QVL_SHAPE_TOOL(zelk_IG_Tool_Polygon, zelk_IG_Tool_VariablePointObjectCreation)
#undef QVL_SHAPE_TOOL

class zelk_IG_Tool_Rectangle : public zelk_IG_Tool_RectangularObjectCreation {
 public:
  using zelk_IG_Tool_RectangularObjectCreation::zelk_IG_Tool_RectangularObjectCreation;
  QString Name() const override { return QStringLiteral("zelk_IG_Tool_Rectangle"); }

 protected:
  // Replaces the null default, which is why this tool is written out instead of coming from the
  // macro.
  std::shared_ptr<zelk_IG_ObjectInterface> CreateObject(qint64 x, qint64 y) override;
};

class zelk_IG_Tool_EstimatedObjectPlacement : public zelk_IG_Tool {
 public:
  using zelk_IG_Tool::zelk_IG_Tool;
  QString Name() const override { return QStringLiteral("zelk_IG_Tool_EstimatedObjectPlacement"); }
  bool IsEstimatedObjectPlacementTool() const override { return true; }
  void SetAlternateDisplaySize(qint64 width, qint64 height) override;
  void Draw(QPainter& g, double zoom) override;
  zelk_IG_Area PlacementRectBoundary(qint64 offsetX, qint64 offsetY) const;
  // The raw edges follow the press and the pointer, so they are not ordered: a press at x = 100
  // dragged to x = 40 leaves m_left at 100 and m_right at 40. Callers that need the real sides go
  // through these methods.
  qint64 PlacementRectTrueLeft() const;
  qint64 PlacementRectTrueTop() const;
  qint64 PlacementRectTrueRight() const;
  qint64 PlacementRectTrueBottom() const;

 protected:
  zelk_IG_Area MouseDown(qint64 x, qint64 y, qint64 ox, qint64 oy, const zelk_IG_MouseOverInfo* info) override;
  zelk_IG_Area MouseDrag(qint64 x, qint64 y, qint64 ox, qint64 oy, const zelk_IG_MouseOverInfo* info) override;
  zelk_IG_Area MouseUp(qint64 x, qint64 y, qint64 ox, qint64 oy, const zelk_IG_MouseOverInfo* info) override;
  virtual zelk_IG_Area PlacementMouseDown(qint64, qint64, qint64, qint64, const zelk_IG_MouseOverInfo*) { return {}; }
  virtual zelk_IG_Area PlacementMouseDrag(qint64, qint64, qint64, qint64, const zelk_IG_MouseOverInfo*) { return {}; }
  virtual zelk_IG_Area PlacementMouseUp(qint64, qint64, qint64, qint64, const zelk_IG_MouseOverInfo*) { return {}; }

  // Edges as set (left/top at the press, right/bottom at the pointer).
  qint64 m_left = 0, m_top = 0, m_right = 0, m_bottom = 0;
  // Empty until a size is set. QSize holds int values while the setter takes qint64.
  std::optional<QSize> pAlternateDisplaySize;
};
