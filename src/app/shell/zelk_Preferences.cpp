/*
 * Keeps preferences in an in-memory property list, pPlist, and moves them to and from one XML
 * file. The constructor settles the base folders and then loads; the setters change memory alone,
 * so nothing reaches the disk until Save(). Paths are built step by step by two static helpers
 * that answer empty text for "none", and an empty result from one step makes the next give none as
 * well. Asking for a path with Writing can create folders, while Reading leaves the disk
 * unchanged.
 */
#include "zelk_Preferences.h"

#include "UserServices.h"
#include "zelk_WholeFile.h"
#include "zelk_WindowSaver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString SharedLocation(QStandardPaths::StandardLocation type) {
  // The list of standard locations usually includes the user's own folder, so that one is skipped
  // and the first other entry is the machine's. Empty when there is no other.
  const QString user = QStandardPaths::writableLocation(type);
  for (const QString& path : QStandardPaths::standardLocations(type))
    if (path != user) return path;
  return {};
}

// A single path component: never a way out of the folder it is looked up in.
bool IsPlainName(const QString& name) {
  // "a/b" and ".." are refused, and so is an embedded NUL, which would end the path early in
  // system calls.
  return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
         !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

bool IsFolder(const QString& path) { return !path.isEmpty() && QFileInfo(path).isDir(); }

}  // namespace

zelk_Preferences::zelk_Preferences(const QString& prefFileName, const QString& appSupportSubFolderName, Folders folders)
    : pPrefFileName(prefFileName),
      pAppSupportSubFolderName(appSupportSubFolderName.trimmed()),
      m_folders(std::move(folders)) {
  // All four folders must be settled before Load(), which builds its paths from them. Folders
  // handed in by the caller are kept.
  if (m_folders.userConfig.isEmpty())
    m_folders.userConfig = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (m_folders.userData.isEmpty())
    m_folders.userData = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (m_folders.sharedConfig.isEmpty()) m_folders.sharedConfig = SharedLocation(QStandardPaths::GenericConfigLocation);
  if (m_folders.sharedData.isEmpty()) m_folders.sharedData = SharedLocation(QStandardPaths::GenericDataLocation);
  Load();
}

void zelk_Preferences::Load() {
  QString path = GetPrefFileFolderItem(eOperationType::Reading);
  // The legacy file is a source only: Save() writes to the sub-folder, so the next Load() finds
  // that file first.
  if (path.isEmpty()) path = GetLegacyPrefFileFolderItem();
  if (path.isEmpty()) return;
  QFile file(path);
  if (file.size() > kMaxFileSize || !file.open(QIODevice::ReadOnly)) return;
  // Asks for one byte over the limit because the file may have grown since the size check;
  // 16777217 bytes read means too large, and nothing is parsed rather than a cut-off list.
  const QByteArray bytes = file.read(kMaxFileSize + 1);
  if (bytes.size() > kMaxFileSize || file.error() != QFileDevice::NoError) return;
  pPlist = zelk_PropertyList::FromXMLBytes(bytes);
}

bool zelk_Preferences::Save() {
  const QString path = GetPrefFileFolderItem(eOperationType::Writing);
  // A path that could not be made and a write that failed end in the same message; Write answers
  // empty text on success.
  bool ok = !path.isEmpty();
  if (ok) {
    const QByteArray bytes = pPlist.GetXMLBytes();
    // The old file is replaced only once the new one is whole on disk.
    ok = zelk_WholeFile::Write(path, bytes).isEmpty();
  }
  if (!ok) ShowMessage(QStringLiteral("There was a problem saving the preferences."));
  return ok;
}

bool zelk_Preferences::GetBooleanPref(const QString& key) const {
  const auto p = zelk_PropertyAs<zelk_BooleanProperty>(GetProperty(key));
  return p && p->GetValue();
}

qint64 zelk_Preferences::GetIntegerPref(const QString& key) const {
  const zelk_PropertyPtr p = GetProperty(key);
  if (const auto i = zelk_PropertyAs<zelk_IntegerProperty>(p)) return i->GetValue();
  // A key holding the string "42" reads as 42 here, yet HasIntegerPref answers false for it, and
  // SetIntegerPref would store an integer property in its place.
  if (const auto s = zelk_PropertyAs<zelk_StringProperty>(p)) return zelk_PropertyCore::TextToInteger(s->GetValue());
  return 0;
}

QString zelk_Preferences::GetStringPref(const QString& key) const {
  const auto p = zelk_PropertyAs<zelk_StringProperty>(GetProperty(key));
  return p ? p->GetValue() : QString();
}

QStringList zelk_Preferences::GetStringArrayPref(const QString& key) const {
  QStringList out;
  if (const auto a = zelk_PropertyAs<zelk_ArrayProperty>(GetProperty(key)))
    for (const zelk_PropertyPtr& item : a->pItems) out << item->GetValueAsString();
  return out;
}

bool zelk_Preferences::HasBooleanPref(const QString& key) const {
  return zelk_PropertyAs<zelk_BooleanProperty>(GetProperty(key)) != nullptr;
}
bool zelk_Preferences::HasIntegerPref(const QString& key) const {
  return zelk_PropertyAs<zelk_IntegerProperty>(GetProperty(key)) != nullptr;
}
bool zelk_Preferences::HasStringPref(const QString& key) const {
  return zelk_PropertyAs<zelk_StringProperty>(GetProperty(key)) != nullptr;
}
bool zelk_Preferences::HasArrayPref(const QString& key) const {
  return zelk_PropertyAs<zelk_ArrayProperty>(GetProperty(key)) != nullptr;
}

void zelk_Preferences::SetBooleanPref(const QString& key, bool value) {
  // A property of the right type is changed in place, so a pointer obtained earlier from
  // GetProperty sees the new value. The integer and string setters work the same way.
  if (const auto p = zelk_PropertyAs<zelk_BooleanProperty>(GetProperty(key)))
    p->SetValue(value);
  else
    pPlist.Add(key, std::make_shared<zelk_BooleanProperty>(value));
}

void zelk_Preferences::SetIntegerPref(const QString& key, qint64 value) {
  if (const auto p = zelk_PropertyAs<zelk_IntegerProperty>(GetProperty(key)))
    p->SetValue(value);
  else
    pPlist.Add(key, std::make_shared<zelk_IntegerProperty>(value));
}

void zelk_Preferences::SetStringPref(const QString& key, const QString& value) {
  if (const auto p = zelk_PropertyAs<zelk_StringProperty>(GetProperty(key)))
    p->SetValue(value);
  else
    pPlist.Add(key, std::make_shared<zelk_StringProperty>(value));
}

void zelk_Preferences::SetProperty(const QString& key, zelk_PropertyPtr property) {
  // Unlike the typed setters, this makes no check of the type already held under the key.
  pPlist.pRoot->Set(key, std::move(property));
}

QString zelk_Preferences::GetPrefType(const QString& key) const {
  const zelk_PropertyPtr p = GetProperty(key);
  return p ? p->GetTypeAsString() : QString();
}

bool zelk_Preferences::SetPrefsFromWindow(QWidget* window, const QString& exclusions) {
  return zelk_WindowSaver::UpdatePlist(window, &pPlist, exclusions);
}

bool zelk_Preferences::SetWindowFromPrefs(QWidget* window, const QString& exclusions) const {
  return zelk_WindowSaver::SetControlsFromPlist(window, &pPlist, exclusions);
}

// --- Files and folders ---------------------------------------------------------

QString zelk_Preferences::GetSubfolderFolderItem(const QString& parent, const QString& name, eOperationType operation) {
  if (!IsFolder(parent) || !IsPlainName(name)) return {};
  const QString path = QDir(parent).filePath(name);
  // Makes one level only, so the parent must exist already. The result of mkdir needs no check: if
  // it failed, or a plain file has this name, the IsFolder test below gives none.
  if (operation == eOperationType::Writing && !QFileInfo::exists(path)) QDir(parent).mkdir(name);
  return IsFolder(path) ? path : QString();
}

QString zelk_Preferences::GetFileFolderItem(const QString& folder, const QString& name, eOperationType operation) {
  if (!IsFolder(folder) || !IsPlainName(name)) return {};
  const QString path = QDir(folder).filePath(name);
  const QFileInfo info(path);
  if (operation == eOperationType::Reading) return info.isFile() ? path : QString();  // never a folder or a pipe
  return info.exists() && info.isDir() ? QString() : path;
}

QString zelk_Preferences::GetPrefFileFolderItem(eOperationType operation) const {
  // On a fresh account even the configuration folder may be missing.
  if (operation == eOperationType::Writing && !m_folders.userConfig.isEmpty()) QDir().mkpath(m_folders.userConfig);
  // A sub-folder name that is empty after trimming is no plain name, so this gives none: Load()
  // then turns to the legacy file and Save() fails with its message.
  return GetFileFolderItem(GetSubfolderFolderItem(m_folders.userConfig, pAppSupportSubFolderName, operation),
                           pPrefFileName, operation);
}

QString zelk_Preferences::GetLegacyPrefFileFolderItem() const {
  // Always Reading, so looking for the legacy file never creates anything.
  return GetUserPreferenceFileFolderItem(pPrefFileName, eOperationType::Reading);
}

QString zelk_Preferences::GetUserAppSupportSubFolderFolderItem(const QString& name, eOperationType operation) const {
  if (operation == eOperationType::Writing && !m_folders.userData.isEmpty()) QDir().mkpath(m_folders.userData);
  return GetSubfolderFolderItem(m_folders.userData, name, operation);
}

QString zelk_Preferences::GetSharedAppSupportSubFolderFolderItem(const QString& name, eOperationType operation) const {
  // The shared base is not created here, even for Writing; when it is missing the answer is none.
  return GetSubfolderFolderItem(m_folders.sharedData, name, operation);
}

QString zelk_Preferences::GetUserPreferenceFileFolderItem(const QString& name, eOperationType operation) const {
  // The file sits directly in the configuration folder, which must already exist: unlike
  // GetPrefFileFolderItem, this does not create it for Writing.
  return GetFileFolderItem(m_folders.userConfig, name, operation);
}

QString zelk_Preferences::GetSharedPreferenceFileFolderItem(const QString& name, eOperationType operation) const {
  return GetFileFolderItem(m_folders.sharedConfig, name, operation);
}
