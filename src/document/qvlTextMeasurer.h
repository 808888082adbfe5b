#pragma once
// Text measurement for the document look. The objects never measure text any
// other way, so the model runs headless and tests can measure with a fixed
// font or with real fonts on the offscreen platform alike.

#include <QString>

class QFont;

class qvlTextMeasurer {
 public:
  virtual ~qvlTextMeasurer() = default;
  virtual double TextWidth(const QString& font, int size, const QString& text) = 0;
  virtual double TextHeight(const QString& font, int size) = 0;
  virtual double TextAscent(const QString& font, int size) = 0;
};

// The font the document look means by a name and size: "System" is the
// desktop's general font; sizes are pixels, so the look does not depend on the
// screen's resolution.
QFont qvlMakeFont(const QString& font, int size);
