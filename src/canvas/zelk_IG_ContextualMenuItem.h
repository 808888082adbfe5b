#pragma once
// One entry of a canvas's contextual menu, as the model describes it; the
// view makes the real menu from a list of these and reports the chosen one.

#include <QString>

struct zelk_IG_ContextualMenuItem {
  QString text;  // "-" stands for a separator
  int tag = -1;  // what the canvas acts on when the item is chosen
  bool enabled = true;
  bool IsSeparator() const { return text == QLatin1String("-"); }
  bool operator==(const zelk_IG_ContextualMenuItem&) const = default;
};
