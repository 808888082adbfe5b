/*
 * Carries display choices from the stored preferences to the window, back into the preferences and
 * on into qvlGlobals. Reading goes through ChoicesFromPrefs, which replaces unusable values with
 * defaults, so the window and the drawing code start from the same checked values.
 */
#include "PreferencesActions.h"

#include "Quorvel_Prefs.h"
#include "qvlGlobals.h"
#include "win_Preferences.h"

namespace {

int UsableSize(qint64 size) {
  return Quorvel_Prefs::IsUsableFontSize(size) ? int(size) : Quorvel_Prefs::kDefaultFontSize;
}

}  // namespace

PreferencesChoices ChoicesFromPrefs(const zelk_Preferences& prefs) {
  PreferencesChoices c;
  c.colors = prefs.GetStringPref(Quorvel_Prefs::kColors);
  if (!Quorvel_Prefs::IsColorSettingsText(c.colors)) c.colors = qvlGlobals::GetDefaultColorSettingsString();
  c.displayNameFontSize = UsableSize(prefs.GetIntegerPref(Quorvel_Prefs::kDisplayNameFontSize));
  c.otherInfoFontSize = UsableSize(prefs.GetIntegerPref(Quorvel_Prefs::kOtherInfoFontSize));
  return c;
}

bool ApplyPrefsToDocumentLook(const zelk_Preferences& prefs) {
  const PreferencesChoices c = ChoicesFromPrefs(prefs);
  qvlGlobals::SetCurrentColorSettingsFromString(c.colors);
  // Compared before the assignments below overwrite the old sizes.
  const bool sizesChanged = qvlGlobals::pDisplayNameFontSize != c.displayNameFontSize ||
                            qvlGlobals::pOtherInfoFontSize != c.otherInfoFontSize;
  qvlGlobals::pDisplayNameFontSize = c.displayNameFontSize;
  qvlGlobals::pOtherInfoFontSize = c.otherInfoFontSize;
  // Has to follow the assignments, so that the measuring uses the new sizes.
  if (sizesChanged && qvlGlobals::TestPicture()) qvlGlobals::ObjectInternalPositions::ResetPositionCalculations();
  return sizesChanged;
}

bool StoreChoices(zelk_Preferences& prefs, const PreferencesChoices& choices) {
  prefs.SetStringPref(Quorvel_Prefs::kColors, choices.colors);
  // Integer properties even where the file held a size as text.
  prefs.SetIntegerPref(Quorvel_Prefs::kDisplayNameFontSize, choices.displayNameFontSize);
  prefs.SetIntegerPref(Quorvel_Prefs::kOtherInfoFontSize, choices.otherInfoFontSize);
  const bool saved = prefs.Save();
  // Reads the choices back from prefs, so they pass the checks in ChoicesFromPrefs once more.
  ApplyPrefsToDocumentLook(prefs);
  return saved;
}

bool RunPreferencesWindow(zelk_Preferences& prefs, QWidget* parent) {
  win_Preferences window(parent);
  window.SetChoices(ChoicesFromPrefs(prefs));
  window.exec();
  if (!window.WasSaved()) return false;
  // The result of the save is not passed on: true below means that the user saved, even if the
  // file could not be written.
  StoreChoices(prefs, window.GetChoices());
  return true;
}
