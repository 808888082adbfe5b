/*
 * Turns font measurements into the cached pixel positions that box layout reads, and converts the
 * colour settings to and from one line of text. A measurer has to be installed first, by
 * Initialize or SetTestPicture; ResetPositionCalculations then asks it for sizes and fills g_m,
 * which the position getters and the AutoPosition sums read. Installing a measurer does not
 * refresh g_m, so the reset must follow. Colours go through one ordered list of pointers, which
 * both reading and writing the text use.
 */
#include "qvlGlobals.h"

#include <cmath>

#include "UserServices.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringList>

#include <array>
#include <vector>

QFont qvlMakeFont(const QString& font, int size) {
  QFont f = font == QLatin1String("System") ? QFontDatabase::systemFont(QFontDatabase::GeneralFont) : QFont(font);
  // Qt accepts only pixel sizes above zero, so zero or a negative size becomes 1.
  f.setPixelSize(size > 0 ? size : 1);
  return f;
}

namespace {

// Measures with the platform's fonts; one metrics object per font and size.
class FontTextMeasurer final : public qvlTextMeasurer {
 public:
  double TextWidth(const QString& font, int size, const QString& text) override {
    // Left fractional, unlike the heights; ResetPositionCalculations cuts it to a whole number
    // itself.
    return Metrics(font, size).horizontalAdvance(text);
  }
  // Heights are whole pixels, rounded up: boxes are sized in whole pixels
  // from them and rows are painted at the same pitch, so a fractional height
  // would let the rows drift out of their box.
  double TextHeight(const QString& font, int size) override { return std::ceil(Metrics(font, size).height()); }
  double TextAscent(const QString& font, int size) override { return std::ceil(Metrics(font, size).ascent()); }

 private:
  // The look uses two or three fonts; a short list searched by comparing
  // names beats building a hash key for every measurement.
  const QFontMetricsF& Metrics(const QString& font, int size) {
    for (const Entry& e : m_metrics)
      if (e.size == size && e.font == font) return *e.metrics;
    // Entries stay until the measurer is replaced. The metrics sit behind a pointer, so a
    // reference handed out earlier stays valid when the vector grows.
    m_metrics.push_back({font, size, std::make_unique<QFontMetricsF>(qvlMakeFont(font, size))});
    return *m_metrics.back().metrics;
  }
  struct Entry {
    QString font;
    int size;
    std::unique_ptr<QFontMetricsF> metrics;
  };
  std::vector<Entry> m_metrics;
};

std::unique_ptr<qvlTextMeasurer> g_testPicture;
// Goes up when the measurer is replaced or the positions are recalculated, so a remembered value
// that differs marks older measurements as stale.
quint64 g_measureGeneration = 1;

// All zero until ResetPositionCalculations first succeeds.
struct Measurements {
  int approxDisplayNameCharWidth = 0;
  int labelVPos = 0;
  int dividerVPos = 0;
  int approxOtherInfoCharWidth = 0;
  int firstContainedItemVPos = 0;
  int containedItemSpacing = 0;
  int containedItemHeight = 0;
} g_m;

constexpr int kColourCount = 25;

// The order here is the order of fields in the settings text and must match DefaultColours entry
// for entry; moving one would give saved settings to the wrong colours.
std::array<QRgb*, kColourCount> ColourSlots() {
  using namespace qvlGlobals;
  return {&pBackgroundColor,
          &pHeaderColorSection,
          &pObjectColorSection,
          &pSectionLabelTextColor,
          &pSectionDividerColor,
          &pSectionTextColorMale,
          &pSectionTextColorFemale,
          &pSectionTextColorOther,
          &pSectionInternalHighlightColor,
          &pHeaderColorGroup,
          &pObjectColorGroup,
          &pGroupLabelTextColor,
          &pGroupDividerColor,
          &pGroupTextColorMale,
          &pGroupTextColorFemale,
          &pGroupTextColorOther,
          &pGroupInternalHighlightColor,
          &pObjectColorMale,
          &pObjectLabelColorMale,
          &pObjectColorFemale,
          &pObjectLabelColorFemale,
          &pObjectColorOther,
          &pObjectLabelColorOtherGender,
          &pObjOverColor,
          &pObjSelectedColor};
}

// The initial colours, captured before anything can change them.
const std::array<QRgb, kColourCount>& DefaultColours() {
  static const std::array<QRgb, kColourCount> defaults = {
      0xE7E7E7, 0x804000, 0x3B3B3B, 0xFFFFFF, 0xA5A5A5, 0xB3ACFF, 0xFA98FB, 0xF4F4F4, 0x3E9024,
      0x4A1538, 0x3B3B3B, 0xFFFFFF, 0xA5A5A5, 0xB3ACFF, 0xFA98FB, 0xF4F4F4, 0x3E9024, 0x0000FF,
      0xFFFFFF, 0xFF5CFB, 0xFFFFFF, 0x9B9B9B, 0xFFFFFF, 0xF60E05, 0xFFF220};
  return defaults;
}

// The mask drops the alpha byte and the padding keeps six digits: 0x0000FF gives "0000FF".
QString ColourText(QRgb c) { return QStringLiteral("%1").arg(c & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper(); }

}  // namespace

namespace qvlGlobals {

qvlTextMeasurer* TestPicture() { return g_testPicture.get(); }

void Initialize() {
  g_testPicture = std::make_unique<FontTextMeasurer>();
  ++g_measureGeneration;
}

void SetTestPicture(std::unique_ptr<qvlTextMeasurer> measurer) {
  // The old measurer is destroyed here, so a pointer got earlier from TestPicture must not be kept
  // across this call.
  g_testPicture = std::move(measurer);
  ++g_measureGeneration;
}

quint64 MeasureGeneration() { return g_measureGeneration; }

QString GetCurrentColorSettingsString() {
  QStringList parts;
  for (QRgb* c : ColourSlots()) parts << ColourText(*c);
  return parts.join(QLatin1Char(' '));
}

QString GetDefaultColorSettingsString() {
  QStringList parts;
  for (QRgb c : DefaultColours()) parts << ColourText(c);
  return parts.join(QLatin1Char(' '));
}

void SetCurrentColorSettingsFromString(const QString& text) {
  const QStringList fields = text.split(QLatin1Char(' '));
  const auto slots = ColourSlots();
  // With too few fields the remaining colours keep their values; extra fields are ignored. Two
  // spaces in a row make an empty field, which still uses up a slot.
  for (int k = 0; k < kColourCount && k < fields.size(); ++k) {
    const QString f = fields[k].trimmed();
    // A field of the wrong length or that does not parse sets its colour to 0 instead of keeping
    // the old one.
    bool ok = f.size() == 6;
    const uint value = ok ? f.toUInt(&ok, 16) : 0;
    *slots[size_t(k)] = ok ? value : 0;
  }
}

namespace ObjectInternalPositions {

// Without a measurer it reports the failure and leaves the previous positions as they were.
bool ResetPositionCalculations() {
  qvlTextMeasurer* m = TestPicture();
  if (!m) {
    ShowMessage(QStringLiteral("Fatal system failure - save and restart immediately!"));
    return false;
  }
  ++g_measureGeneration;  // the fonts may have changed size
  g_m.approxDisplayNameCharWidth = int(m->TextWidth(pDisplayNameFont, pDisplayNameFontSize, QStringLiteral("M")));
  g_m.labelVPos = int(m->TextHeight(pDisplayNameFont, pDisplayNameFontSize));
  // Each position builds on the one above: with a label height of 14 and an info height of 12, the
  // divider is at 19 and the first item at 19 + 2 + 12 = 33.
  g_m.dividerVPos = g_m.labelVPos + 5;
  const int infoHeight = int(m->TextHeight(pOtherInfoFont, pOtherInfoFontSize));
  g_m.approxOtherInfoCharWidth = int(m->TextWidth(pOtherInfoFont, pOtherInfoFontSize, QStringLiteral("M")));
  g_m.firstContainedItemVPos = g_m.dividerVPos + 2 + infoHeight;
  g_m.containedItemSpacing = infoHeight;
  g_m.containedItemHeight = int(m->TextAscent(pOtherInfoFont, pOtherInfoFontSize));
  return true;
}

int ApproxDisplayNameCharWidth() { return g_m.approxDisplayNameCharWidth; }
int LabelVPos() { return g_m.labelVPos; }
int DividerVPos() { return g_m.dividerVPos; }
int ApproxOtherInfoCharWidth() { return g_m.approxOtherInfoCharWidth; }
int FirstContainedItemVPos() { return g_m.firstContainedItemVPos; }
int ContainedItemSpacing() { return g_m.containedItemSpacing; }
int ContainedItemHeight() { return g_m.containedItemHeight; }

}  // namespace ObjectInternalPositions

namespace AutoPosition {
using namespace ObjectInternalPositions;
// Room for the rows plus half a row below, halved in whole numbers. With the first item at 33 and
// a spacing of 12, three students give 33 + 36 + 6 = 75. The 64-bit count keeps the product from
// overflowing int.
qint64 SectionHeight(qint64 students) {
  return FirstContainedItemVPos() + ContainedItemSpacing() * students + ContainedItemSpacing() / 2;
}
int SectionHeightCollapsed() { return LabelVPos() * 2 + 15; }
// Uses the wider of the two fonts' "M", so the width allows for either kind of text.
qint64 SectionWidth(qint64 chars) { return chars * std::max(ApproxDisplayNameCharWidth(), ApproxOtherInfoCharWidth()); }
}  // namespace AutoPosition

}  // namespace qvlGlobals
