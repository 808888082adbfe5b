#pragma once
// Quorvel's preferences: the file named after the application identifier and
// the defaults of the document look.

#include "zelk_Preferences.h"

class Quorvel_Prefs : public zelk_Preferences {
 public:
  static inline const QString kApplicationIdentifier = QStringLiteral("org.quorvel.Quorvel");
  static inline const QString kFileName = QStringLiteral("org.quorvel.Quorvel.prefs.plist");

  // The keys, all at the top level of the file.
  static inline const QString kColors = QStringLiteral("Colors");
  static inline const QString kDisplayNameFontSize = QStringLiteral("DisplayNameFontSize");
  static inline const QString kOtherInfoFontSize = QStringLiteral("OtherInfoFontSize");
  static inline const QString kFloatingSectionWindowLeft = QStringLiteral("FloatingSectionWindowLeft");
  static inline const QString kFloatingSectionWindowTop = QStringLiteral("FloatingSectionWindowTop");
  static inline const QString kFloatingSectionWindowWidth = QStringLiteral("FloatingSectionWindowWidth");
  static inline const QString kFloatingSectionWindowHeight = QStringLiteral("FloatingSectionWindowHeight");
  static inline const QString kFloatingSectionWindowMode = QStringLiteral("FloatingSectionWindowMode");
  static inline const QString kCheckForAppUpdatesFrequency = QStringLiteral("CheckForAppUpdatesFrequency");

  static constexpr int kDefaultFontSize = 12;
  // Font sizes outside this range are taken for damage, like a missing one.
  static constexpr int kMinFontSize = 4;
  static constexpr int kMaxFontSize = 144;

  // Loads the file and fills in the defaults (saving when it filled any).
  explicit Quorvel_Prefs(Folders folders = {});

  // "Colors" when blank or not a colour settings text, and each font size
  // when 0 (or otherwise unusable), get their defaults; when anything was
  // stored the file is saved.
  void SetupDefaults() override;

  static bool IsUsableFontSize(qint64 size) { return size >= kMinFontSize && size <= kMaxFontSize; }
  // Whether the first 25 space-separated fields of text are each six
  // hexadecimal digits: what the document look reads without turning a
  // colour black.
  static bool IsColorSettingsText(const QString& text);
  // The usable size stored under key, or the default.
  int FontSize(const QString& key) const;
};
