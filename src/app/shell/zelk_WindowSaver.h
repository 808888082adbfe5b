#pragma once
// Copies the values of a window's controls into a property list and back, so
// a settings dialog can be kept in the preferences with one call
// (zelk_Preferences::SetPrefsFromWindow / SetWindowFromPrefs). It works on any
// widget tree; nothing here knows a particular dialog.
//
// Which widgets are controls: every descendant of the window with an
// objectName, except Qt's own inner parts (names beginning "qt_") and widgets
// that sit inside another control (a combo box's line edit, a view's
// viewport, a spin box's editor). They are visited in the window's child
// order, depth first.
//
// One entry per control in the list's root dictionary, keyed by the control's
// objectName, and stored by kind:
//   QLineEdit (echo mode Normal)                 string   its text
//   QCheckBox, QRadioButton, any checkable
//   button (QPushButton, QToolButton)            boolean  checked
//   QSlider, QDial (not scroll bars)             integer  value
//   QComboBox, not editable (a pop-up menu)      string   the chosen row's text ("" for none)
//   QComboBox, editable                          string   its text
//   QListWidget, QTableWidget, QTreeWidget and
//   any QAbstractItemView with a model           array    one array per top-level row,
//                                                         the cell texts column by column
// Everything else is not stored. A line edit that hides its text (any echo
// mode but Normal: a password) is never stored and never restored, and
// storing removes an entry already under its key.
//
// Control arrays: Qt has no arrays of controls, so the members of one share
// the objectName and each carries its index (0, 1, ...) in the dynamic
// property named kIndexProperty:
//     box->setObjectName("cb_Day");
//     box->setProperty(zelk_WindowSaver::kIndexProperty, 3);
// Its key is then "cb_Day.3". A widget without the property (or with a
// negative index) is no member of an array and is keyed by its name alone.
//
// Names, keys and exclusions compare without regard to letter case, as every
// key of a property list does. exclusions is a list of control names separated
// by commas (blanks ignored); naming an array excludes all its members, both
// when storing and when restoring.
//
// Restoring a list: the stored rows replace the top-level rows of the view's
// model when the model lets rows be inserted and removed (a read-only model
// is left as it was). Only texts are stored; a new cell takes the flags of
// the same column's cell in the first row the view held before, so a column
// of check boxes stays one (its boxes come back unchecked). Child rows of a
// tree are not stored.

#include "zelk_PropertyList.h"

#include <QString>

class QComboBox;
class QWidget;

namespace zelk_WindowSaver {

inline constexpr char kIndexProperty[] = "zelk_ControlIndex";

// A new list filled by UpdatePlist.
zelk_PropertyList CreatePlist(QWidget* window, const QString& exclusions = {});
// Stores the window's controls into plist (replacing entries of the same
// key). False without a window or a list.
bool UpdatePlist(QWidget* window, zelk_PropertyList* plist, const QString& exclusions = {});
// Sets the controls named by the list's entries from their values; entries
// of another kind than their control, and entries naming no control, are
// ignored. False without a window or a list.
bool SetControlsFromPlist(QWidget* window, const zelk_PropertyList* plist, const QString& exclusions = {});
// The control a key names: "name.index" names the member of an array
// (index in decimal); any key also names a control of exactly that name that
// is no member of an array. Null when none does.
QWidget* FindControl(QWidget* window, const QString& key);
// Chooses the first row whose text equals text (a row of exactly that text
// before one that differs in letter case only); no row (index -1) when none
// does.
void SetPopup(QComboBox* popup, const QString& text);

// The key a control is stored under: its name, or name.index.
QString KeyFor(const QWidget* control);

}  // namespace zelk_WindowSaver
