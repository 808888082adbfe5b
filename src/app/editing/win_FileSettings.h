#pragma once
// The per-file settings dialog.

#include "zelk_DialogWindow.h"

#include <functional>

class QCheckBox;
class qvlFileSettings;

class win_FileSettings : public zelk_DialogWindow {
  Q_OBJECT

 public:
  explicit win_FileSettings(QWidget* parent = nullptr);
  QCheckBox* HideSectionDetailsBox() const { return cb_HideSectionDetails; }

  // Shows the dialog for settings; on OK stores the choice and answers true
  // (also when nothing changed: OK always counts as a change).
  static bool Edit(qvlFileSettings& settings, QWidget* parent = nullptr);
  // Tests and headless callers answer the dialog instead of a person: the
  // hook sets the box and presses OK (true) or Cancel (false).
  using Responder = std::function<bool(win_FileSettings&)>;
  static Responder SetResponder(Responder responder) {
    return zelk_DialogResponder<win_FileSettings>::Set(std::move(responder));
  }

 private:
  QCheckBox* cb_HideSectionDetails;
};
