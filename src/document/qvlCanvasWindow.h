#pragma once
// What the document canvas asks of the window that hosts it. The document
// window implements the parts it needs; every answer has a harmless default,
// so a canvas without a window (tests, previews) works alone. What the canvas
// tells (dirty, moved students, the status text) goes out as its signals.

#include "Dictionary.h"

#include <QString>

#include <memory>
#include <vector>

class zelk_UndoActionCore;
class qvlSectionObject;
class qvlStudentObject;

class qvlCanvasWindow {
 public:
  virtual ~qvlCanvasWindow() = default;

  virtual void Open() {}
  // True keeps the key from the canvas.
  virtual bool KeyDown(const QString& /*key*/) { return false; }
  // True: the window undid or redid the action itself.
  virtual bool ProcessUndoAction(const std::shared_ptr<zelk_UndoActionCore>&) { return false; }
  virtual bool ProcessRedoAction(const std::shared_ptr<zelk_UndoActionCore>&) { return false; }
  virtual QString GetSectionInfoStatsFields() { return {}; }
  virtual std::shared_ptr<TextDictionary> GetStudentFieldAliasesLookupDict() { return nullptr; }
  virtual bool SchedulingForNextYear() { return false; }
  virtual bool ShouldHideSectionDetails() { return false; }
  virtual void StartWait(const QString& /*text*/) {}
  virtual void UpdateWait() {}
  virtual void EndWait() {}
  // Whether the floating section information window is showing, and its
  // refresh (a null section clears it).
  virtual bool ShowingFloatingSectionWindow() { return false; }
  virtual void SetInfoFromSection(const std::shared_ptr<qvlSectionObject>& /*section*/, const QString& /*statsFields*/,
                                  bool /*nextYear*/, bool /*hideDetails*/,
                                  const std::shared_ptr<TextDictionary>& /*aliases*/) {}
};
