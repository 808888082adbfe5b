#pragma once
// The preferences command without its window: what the window starts from,
// and what happens when the user saves it. The window only collects choices;
// these functions store and apply them, so tests and the application call the
// same code.

#include <QString>

class QWidget;
class zelk_Preferences;

struct PreferencesChoices {
  QString colors;  // the colour settings text: 25 colours as RRGGBB, space-separated
  int displayNameFontSize = 12;
  int otherInfoFontSize = 12;
};

// "Colors" and the two font sizes (an unusable size gives the default).
PreferencesChoices ChoicesFromPrefs(const zelk_Preferences& prefs);

// Installs the look the preferences describe into qvlGlobals: the colours and
// the two font sizes; when a size changed the measurements are recomputed
// (once there is a measuring picture; before that, initialising the look
// measures). Returns whether a font size changed.
bool ApplyPrefsToDocumentLook(const zelk_Preferences& prefs);

// What the application does once the window was saved: "Colors" and the two
// sizes (as integer properties) are stored, the file is saved, and the look
// is applied. Returns whether the file was saved (a failure has been shown;
// the look is applied all the same). Open documents then need repainting
// (UpdateOperationalRepresentations, in the application shell).
bool StoreChoices(zelk_Preferences& prefs, const PreferencesChoices& choices);

// Shows win_Preferences modally, filled from prefs; when the user saves,
// StoreChoices. Returns whether the user saved.
bool RunPreferencesWindow(zelk_Preferences& prefs, QWidget* parent = nullptr);
