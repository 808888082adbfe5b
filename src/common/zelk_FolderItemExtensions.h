#pragma once
// File tests the shell needs beyond QFileInfo: whether a file lies in the
// trash, by the freedesktop.org trash standard.

#include <QFileInfo>
#include <QString>
#include <QStringList>

namespace zelk_FolderItemExtensions {

// $XDG_DATA_HOME/Trash, or ~/.local/share/Trash when XDG_DATA_HOME is unset
// or not an absolute path.
QString HomeTrashFolder();

// Every trash folder that could hold path: the home trash, then
// "<top>/.Trash/<uid>" and "<top>/.Trash-<uid>" for the top of the mount the
// path lies on. No folder needs to exist.
QStringList TrashFoldersFor(const QString& path);

// True when path lies inside one of those folders (at any depth). A folder
// whose name merely begins like a trash folder's does not count, nor does the
// trash folder itself. An empty path is not in the trash.
bool IsInTrash(const QString& path);
bool IsInTrash(const QFileInfo& file);

}  // namespace zelk_FolderItemExtensions
