#include "zelk_FolderItemExtensions.h"

#include <QDir>
#include <QStorageInfo>

#include <unistd.h>

namespace zelk_FolderItemExtensions {

namespace {

QString Absolute(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

// The mount a path lies on is found from its nearest existing ancestor, so a
// file that is already gone (or not yet written) is still placed.
QString MountTopFor(const QString& absolutePath) {
  QString probe = absolutePath;
  while (!probe.isEmpty() && !QFileInfo::exists(probe)) {
    const QString parent = QFileInfo(probe).path();
    if (parent == probe) break;
    probe = parent;
  }
  const QStorageInfo storage(probe);
  return storage.isValid() ? QDir::cleanPath(storage.rootPath()) : QString();
}

// Linux file systems tell letter case apart, so the test is case-sensitive:
// a "trash" folder beside "Trash" is not the trash.
bool LiesInside(const QString& path, QString folder) {
  if (path.isEmpty() || folder.isEmpty()) return false;
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  return path.startsWith(folder, Qt::CaseSensitive) && path.size() > folder.size();
}

bool InAny(const QString& path, const QStringList& folders) {
  for (const QString& folder : folders)
    if (LiesInside(path, folder)) return true;
  return false;
}

}  // namespace

QString HomeTrashFolder() {
  QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
  if (dataHome.isEmpty() || !QDir::isAbsolutePath(dataHome)) dataHome = QDir::homePath() + "/.local/share";
  return QDir::cleanPath(dataHome + "/Trash");
}

QStringList TrashFoldersFor(const QString& path) {
  QStringList folders{HomeTrashFolder()};
  if (path.isEmpty()) return folders;
  const QString top = MountTopFor(Absolute(path));
  if (!top.isEmpty()) {
    const QString uid = QString::number(::getuid());
    const QString base = top == QLatin1String("/") ? QString() : top;
    folders << base + "/.Trash/" + uid << base + "/.Trash-" + uid;
  }
  return folders;
}

bool IsInTrash(const QString& path) {
  if (path.isEmpty()) return false;
  const QString absolute = Absolute(path);
  const QStringList folders = TrashFoldersFor(absolute);
  if (InAny(absolute, folders)) return true;

  // Through symbolic links (a home folder reached by a link, say) the same
  // place has another spelling; compare the resolved forms as well.
  const QString canonical = QFileInfo(absolute).canonicalFilePath();
  if (canonical.isEmpty()) return false;
  QStringList canonicalFolders;
  for (const QString& folder : folders) {
    const QString resolved = QFileInfo(folder).canonicalFilePath();
    if (!resolved.isEmpty()) canonicalFolders << resolved;
  }
  return InAny(canonical, canonicalFolders);
}

bool IsInTrash(const QFileInfo& file) { return !file.filePath().isEmpty() && IsInTrash(file.filePath()); }

}  // namespace zelk_FolderItemExtensions
