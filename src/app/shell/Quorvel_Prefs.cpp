/*
 * Puts defaults in place of unusable colours and font sizes at construction, and holds the colour
 * text check that PreferencesActions shares.
 */
#include "Quorvel_Prefs.h"

#include "qvlGlobals.h"

Quorvel_Prefs::Quorvel_Prefs(Folders folders)
    : zelk_Preferences(kFileName, kApplicationIdentifier, std::move(folders)) {
  SetupDefaults();
}

void Quorvel_Prefs::SetupDefaults() {
  bool stored = false;
  if (!IsColorSettingsText(GetStringPref(kColors))) {
    SetStringPref(kColors, qvlGlobals::GetDefaultColorSettingsString());
    stored = true;
  }
  for (const QString& key : {kDisplayNameFontSize, kOtherInfoFontSize}) {
    if (IsUsableFontSize(GetIntegerPref(key))) continue;
    SetIntegerPref(key, kDefaultFontSize);
    stored = true;
  }
  // Saved only when a default was put in, so a complete file is not rewritten.
  if (stored) Save();
}

bool Quorvel_Prefs::IsColorSettingsText(const QString& text) {
  const QStringList fields = text.split(QLatin1Char(' '));
  // Further fields are allowed but not checked. A double space makes an empty field, which fails
  // below.
  if (fields.size() < 25) return false;
  for (int k = 0; k < 25; ++k) {
    const QString f = fields[k].trimmed();
    // 2F5D8A passes; 2F5D8 is too short, and 2F5D8G is not hexadecimal.
    bool ok = f.size() == 6;
    if (ok) f.toUInt(&ok, 16);
    if (!ok) return false;
  }
  return true;
}

int Quorvel_Prefs::FontSize(const QString& key) const {
  const qint64 size = GetIntegerPref(key);
  return IsUsableFontSize(size) ? int(size) : kDefaultFontSize;
}
