#pragma once
// The automatic layout of a grade-level page: groups stacked in a column at
// the left or right edge, sections in rows between the two columns in a
// chosen order, loose students after the sections. The same rules put a
// single new section, group or student into the next free place.
//
// One layout carries its own section size and page width, so choosing
// another size for one run never changes what later single placements use.
// Everything here is in document units: the page's auto-position info, the
// margins, the page width, the section size and the boxes' own positions.
// The canvas's zoom is a way of looking at the page, so a layout made at
// zoom 2 puts every box where the same layout at zoom 1 would.

#include <QString>
#include <QtGlobal>

#include <memory>
#include <vector>

class qvlCanvas;
class qvlGroupObject;
class qvlSectionObject;
class qvlStudentObject;
class zelk_CompoundUndoAction;

// What the layout command was asked to do.
struct qvlAutoLayoutOptions {
  enum eBoxOption { kDoNotChange = 0, kExpandAll = 1, kCollapseAll = 2 };

  bool allPages = false;
  int sectionOption = kDoNotChange;
  int groupOption = kDoNotChange;
  int sortType = 0;  // qvlCanvas::eSectionSortType
  qint64 sectionWidthChars = 23;
  qint64 sectionHeightStudents = 30;

  // The message that refuses these sizes; empty when they will do.
  QString Validate() const;
  static QString WidthMessage() { return QStringLiteral("Secttion width must be at least 10 characters."); }
  static QString HeightMessage() { return QStringLiteral("Section height must be at least 1 student.)"); }
};

class qvlAutoLayout {
 public:
  // pageWidth is the width the layout fills, in document units (the
  // canvas's LastWidth reads as such: the page is as wide as the canvas at
  // zoom 1).
  qvlAutoLayout(qvlCanvas& canvas, qint64 pageWidth);
  qvlAutoLayout(qvlCanvas& canvas, qint64 pageWidth, qint64 sectionWidthChars, qint64 sectionHeightStudents);

  // The approximate space of one section.
  qint64 SectionWidth() const { return m_sectionWidth; }
  qint64 SectionHeight() const { return m_sectionHeight; }
  qint64 SectionHeightCollapsed() const;
  qint64 PageWidth() const { return m_pageWidth; }

  // Lays out one page; every box it moves, and the page's running positions,
  // are recorded in action (when given).
  void AutoLayoutAllObjectsForPage(qint64 page, int groupOption, int sectionOption, int sortType,
                                   zelk_CompoundUndoAction* action);

  void AutoPositionSection(qvlSectionObject& section, bool collapsed);
  // One group into the nearer of the two group columns (see
  // docs/placement.md); placing many groups of one page goes through one
  // qvlGroupPlacer instead.
  void AutoPositionGroup(qvlGroupObject& group, qint64 page);
  void AutoPositionStudent(qvlStudentObject& student);
  // Points the page's next position at its first free section slot.
  bool RecalculateAutoObjectPositioning(qint64 page);
  bool RecalculateAutoObjectPositioningForCurrentPage();

 private:
  qvlCanvas& m_canvas;
  qint64 m_pageWidth;
  qint64 m_sectionWidth;
  qint64 m_sectionHeight;
};

// Places groups of one page one after another, exactly as AutoPositionGroup
// places each, with one index of the page's boxes kept up to date between
// them, so a run of n groups costs n log n rather than a scan of the page per
// step of every search. The index is read from the page when the placer is
// made: while it lives, only the groups it places may move.
class qvlGroupPlacer {
 public:
  qvlGroupPlacer(qvlCanvas& canvas, qint64 page, qint64 pageWidth);
  ~qvlGroupPlacer();
  qvlGroupPlacer(const qvlGroupPlacer&) = delete;
  qvlGroupPlacer& operator=(const qvlGroupPlacer&) = delete;

  // Moves the group to the first free place of the column that holds it
  // higher (the left one on a tie) and narrows the page's section band.
  void Place(qvlGroupObject& group);

  // The top of the first free place in the left or right column, or 0 when
  // there is none above the search limit.
  qint64 FreeTopLeft(const qvlGroupObject& group) const;
  qint64 FreeTopRight(const qvlGroupObject& group) const;

 private:
  struct Index;
  qvlCanvas& m_canvas;
  qint64 m_page;
  qint64 m_pageWidth;
  std::unique_ptr<Index> m_index;
};

// The layout command after its dialog: the current page or every page as one
// undoable step "Auto-Layout". Returns the message that refused the options,
// or empty text when the layout ran.
QString RunAutoLayout(qvlCanvas& canvas, const qvlAutoLayoutOptions& options, qint64 pageWidth);
