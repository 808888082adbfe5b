#pragma once
// The user's preferences: one property-list file per user, loaded when the
// object is made, read and changed through typed getters and setters, and
// saved on request (through QSaveFile, so a failed or interrupted save leaves
// the previous file whole).
//
// Where the file lives: settings belong in the XDG configuration folder, in
// a sub-folder named after the application, so the file is
//   <config>/<sub-folder>/<file name>     (~/.config/org.quorvel.Quorvel/...)
// and the legacy file, read when that one is missing, is
//   <config>/<file name>
// Other application data (the recent-items file of the application shell) goes in the
// application-support folder, the XDG data folder (~/.local/share). Tests
// hand in their own folders and never touch the real home.

#include "zelk_PropertyList.h"

#include <QString>
#include <QStringList>

class QWidget;

class zelk_Preferences {
 public:
  enum class eOperationType { Reading = 0, Writing = 1 };  // writing creates missing folders

  // Base folders; an empty one means the system's (QStandardPaths).
  struct Folders {
    QString userConfig;    // the user's preferences folder
    QString userData;      // the user's application-support folder
    QString sharedConfig;  // the machine's preferences folder
    QString sharedData;    // the machine's application-support folder
  };

  // Loads the file. The defaults of a subclass are not set up here (a C++
  // constructor cannot reach the override): the subclass's constructor calls
  // SetupDefaults() itself.
  zelk_Preferences(const QString& prefFileName, const QString& appSupportSubFolderName, Folders folders = {});
  virtual ~zelk_Preferences() = default;

  // Reads the file, or the legacy file when there is none. A missing,
  // unreadable or malformed file leaves the preferences as they were (empty
  // at start); nothing is reported.
  void Load();
  // Writes the whole file. On failure shows "There was a problem saving the
  // preferences." and returns false; the values in memory stay.
  bool Save();
  virtual void SetupDefaults() {}

  // Missing keys, and keys holding another type, give false, 0, empty text or
  // an empty list.
  bool GetBooleanPref(const QString& key) const;
  // An integer, or a string's text read as a number (0 when not numeric; out
  // of the 64-bit range gives the smallest 64-bit value).
  qint64 GetIntegerPref(const QString& key) const;
  QString GetStringPref(const QString& key) const;
  // The text forms of an array's items.
  QStringList GetStringArrayPref(const QString& key) const;
  bool HasBooleanPref(const QString& key) const;
  bool HasIntegerPref(const QString& key) const;
  bool HasStringPref(const QString& key) const;
  bool HasArrayPref(const QString& key) const;
  // Each updates the key's property when it has the setter's type and
  // otherwise stores a new property of that type under the key.
  void SetBooleanPref(const QString& key, bool value);
  void SetIntegerPref(const QString& key, qint64 value);
  void SetStringPref(const QString& key, const QString& value);
  zelk_PropertyPtr GetProperty(const QString& key) const { return pPlist.GetItem(key); }
  void SetProperty(const QString& key, zelk_PropertyPtr property);
  // The key's type name ("string", "integer", ...); empty when missing.
  QString GetPrefType(const QString& key) const;

  // File references are absolute paths; empty means none.
  QString GetPrefFileFolderItem(eOperationType operation) const;
  QString GetLegacyPrefFileFolderItem() const;
  QString GetUserAppSupportSubFolderFolderItem(const QString& name, eOperationType operation) const;
  QString GetSharedAppSupportSubFolderFolderItem(const QString& name, eOperationType operation) const;
  QString GetUserPreferenceFileFolderItem(const QString& name, eOperationType operation) const;
  QString GetSharedPreferenceFileFolderItem(const QString& name, eOperationType operation) const;
  // The sub-folder name of parent: none when parent is not an existing folder;
  // when writing a missing sub-folder is created; the result is an existing
  // folder or none.
  static QString GetSubfolderFolderItem(const QString& parent, const QString& name, eOperationType operation);
  // The file name in folder: none when folder is not an existing folder; when
  // reading it must be an existing plain file; when writing it may be missing
  // but must not be a folder.
  static QString GetFileFolderItem(const QString& folder, const QString& name, eOperationType operation);

  // Stores the values of window's controls among the preferences, or sets
  // the controls from them (see zelk_WindowSaver; exclusions names controls
  // to leave alone, separated by commas). Saving the file is the caller's
  // step. False without a window.
  bool SetPrefsFromWindow(QWidget* window, const QString& exclusions = {});
  bool SetWindowFromPrefs(QWidget* window, const QString& exclusions = {}) const;

  const Folders& GetFolders() const { return m_folders; }

  // Preferences files are small; anything larger is not ours.
  static constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;

  zelk_PropertyList pPlist;
  QString pPrefFileName;
  QString pAppSupportSubFolderName;  // trimmed

 private:
  Folders m_folders;
};
