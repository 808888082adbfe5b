#pragma once
// A measuring picture with fixed metrics, so sizes in the tests are exact
// numbers: every character is 7 pixels wide in the name font and 6 in the
// listing font; lines are 15 and 13 high.

#include "qvlGlobals.h"

#include <memory>

class FixedMeasurer final : public qvlTextMeasurer {
 public:
  double TextWidth(const QString& font, int, const QString& text) override {
    return double(text.size()) * (font == qvlGlobals::pOtherInfoFont ? 6 : 7);
  }
  double TextHeight(const QString& font, int) override { return font == qvlGlobals::pOtherInfoFont ? 13 : 15; }
  double TextAscent(const QString& font, int) override { return font == qvlGlobals::pOtherInfoFont ? 10 : 12; }
};

inline void UseFixedMeasurer() {
  qvlGlobals::SetTestPicture(std::make_unique<FixedMeasurer>());
  qvlGlobals::ObjectInternalPositions::ResetPositionCalculations();
}
