#pragma once
// The document look shared by every object: fonts, colours, the measurements
// derived from the fonts, and the constants of the automatic layout. Used on
// the main thread only.

#include "qvlTextMeasurer.h"

#include <QRgb>
#include <QString>

#include <memory>

namespace qvlGlobals {

inline QString pDisplayNameFont = QStringLiteral("System");
inline int pDisplayNameFontSize = 12;
inline QString pOtherInfoFont = QStringLiteral("Verdana");
inline int pOtherInfoFontSize = 12;
inline constexpr int pExpanderSize = 7;

// Colours, as 0xRRGGBB; user preferences. The order here is the order of the
// colour-settings text.
inline QRgb pBackgroundColor = 0xE7E7E7;
inline QRgb pHeaderColorSection = 0x804000;
inline QRgb pObjectColorSection = 0x3B3B3B;
inline QRgb pSectionLabelTextColor = 0xFFFFFF;
inline QRgb pSectionDividerColor = 0xA5A5A5;
inline QRgb pSectionTextColorMale = 0xB3ACFF;
inline QRgb pSectionTextColorFemale = 0xFA98FB;
inline QRgb pSectionTextColorOther = 0xF4F4F4;
inline QRgb pSectionInternalHighlightColor = 0x3E9024;
inline QRgb pHeaderColorGroup = 0x4A1538;
inline QRgb pObjectColorGroup = 0x3B3B3B;
inline QRgb pGroupLabelTextColor = 0xFFFFFF;
inline QRgb pGroupDividerColor = 0xA5A5A5;
inline QRgb pGroupTextColorMale = 0xB3ACFF;
inline QRgb pGroupTextColorFemale = 0xFA98FB;
inline QRgb pGroupTextColorOther = 0xF4F4F4;
inline QRgb pGroupInternalHighlightColor = 0x3E9024;
inline QRgb pObjectColorMale = 0x0000FF;
inline QRgb pObjectLabelColorMale = 0xFFFFFF;
inline QRgb pObjectColorFemale = 0xFF5CFB;
inline QRgb pObjectLabelColorFemale = 0xFFFFFF;
inline QRgb pObjectColorOther = 0x9B9B9B;
inline QRgb pObjectLabelColorOtherGender = 0xFFFFFF;
inline QRgb pObjOverColor = 0xF60E05;
inline QRgb pObjSelectedColor = 0xFFF220;

// The measuring "picture": null until Initialize, which installs one that
// measures with real fonts. Tests may install their own.
qvlTextMeasurer* TestPicture();
void Initialize();
void SetTestPicture(std::unique_ptr<qvlTextMeasurer> measurer);
// Changes whenever the picture or the fonts may have changed, so widths
// remembered by objects are known to be stale.
quint64 MeasureGeneration();

QString GetCurrentColorSettingsString();
QString GetDefaultColorSettingsString();
void SetCurrentColorSettingsFromString(const QString& text);

namespace ObjectInternalPositions {
// Recomputes the measurements below from the two fonts; shows "Fatal system
// failure - save and restart immediately!" and changes nothing when there is
// no measuring picture. Returns whether it measured.
bool ResetPositionCalculations();
int ApproxDisplayNameCharWidth();
int LabelVPos();
int DividerVPos();
int ApproxOtherInfoCharWidth();
int FirstContainedItemVPos();
int ContainedItemSpacing();
int ContainedItemHeight();
}  // namespace ObjectInternalPositions

namespace AutoPosition {
inline constexpr int pGroupSpacingV = 10;
inline constexpr int pLeftMargin = 5;
inline constexpr int pRightMargin = 5;
inline constexpr int pSectionContainedObjects = 30;
inline constexpr int pSectionSpacingV = 10;
inline constexpr int pSectionWidthChars = 23;
inline constexpr int pSpacingH = 10;
inline constexpr int pStudentSpacingV = 10;
inline constexpr int pTopMargin = 5;
// The size of a section laid out to hold students rows, and chars
// characters wide; the defaults are the standard layout's.
qint64 SectionHeight(qint64 students = pSectionContainedObjects);
int SectionHeightCollapsed();
qint64 SectionWidth(qint64 chars = pSectionWidthChars);
}  // namespace AutoPosition

}  // namespace qvlGlobals
