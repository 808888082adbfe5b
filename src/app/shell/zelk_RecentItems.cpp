/*
 * Keeps a most-recent-first list of opened files in memory and mirrors it to a text file. Load
 * fills the list; Add, Remove and Clear change it and then call Flush, which rewrites the whole
 * file from memory. A change made before Load therefore replaces the stored list. Identity rests
 * on the reference Add records and Resolve compares again.
 */
#include "zelk_RecentItems.h"

#include "zelk_WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

const QByteArray kHeader = "RecentFiles";

QByteArray Encode(const QString& text) { return text.toUtf8().toHex().toUpper(); }

QString Decode(const QByteArray& hex) {
  // QByteArray::fromHex skips characters that are not hex digits, so a damaged field would decode
  // to some other text. Here it becomes empty, and Load drops the row.
  for (char c : hex)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return QString();
  return QString::fromUtf8(QByteArray::fromHex(hex));
}

bool StartsWithHeader(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  return file.readLine().trimmed() == kHeader;
}

}  // namespace

zelk_RecentItems::zelk_RecentItems(QString storage, QString legacy)
    : m_storage(std::move(storage)), m_legacy(std::move(legacy)) {}

QString zelk_RecentItems::PersistentReference(const QString& path) {
  struct stat st {};
  // stat follows symbolic links, so a link and its target share one reference. Device 5 and inode
  // 12 give "5:12".
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return QString();
  return QStringLiteral("%1:%2").arg(qulonglong(st.st_dev)).arg(qulonglong(st.st_ino));
}

QString zelk_RecentItems::Resolve(const Entry& entry) {
  if (QFileInfo(entry.path).isFile() && PersistentReference(entry.path) == entry.saveInfo) return entry.path;
  // An entry recorded without a reference can only be judged by its path.
  if (QFileInfo(entry.path).isFile() && entry.saveInfo.isEmpty()) return entry.path;
  return QString();
}

bool zelk_RecentItems::Load() {
  // The condition is the whole "||" expression: the legacy file is read only when it is named and
  // the storage file does not exist.
  const QString source = QFile::exists(m_storage) || m_legacy.isEmpty() ? m_storage : m_legacy;
  QFile file(source);
  if (!file.open(QIODevice::ReadOnly)) return false;
  if (file.readLine().trimmed() != kHeader) return false;
  m_entries.clear();
  int read = 0;
  while (!file.atEnd() && read < kNumberOfRecentItemsToDisplay) {
    const QByteArray line = file.readLine().trimmed();
    // Malformed rows count towards the ten as well, so three bad rows among the first ten leave at
    // most seven entries.
    ++read;
    const QList<QByteArray> fields = line.split('\t');
    if (fields.size() != 3) continue;
    Entry entry{Decode(fields[0]), Decode(fields[1]), Decode(fields[2])};
    if (entry.name.isEmpty() || entry.saveInfo.isEmpty() || entry.path.isEmpty()) continue;
    m_entries.push_back(std::move(entry));
  }
  return true;
}

void zelk_RecentItems::Flush() const {
  // A missing file may be created, but an existing one that is empty or cannot be opened fails the
  // header test and stays as it is.
  if (QFile::exists(m_storage) && !StartsWithHeader(m_storage)) return;
  QDir().mkpath(QFileInfo(m_storage).absolutePath());
  QByteArray text = kHeader + '\n';
  for (const Entry& e : m_entries) text += Encode(e.name) + '\t' + Encode(e.saveInfo) + '\t' + Encode(e.path) + '\n';
  zelk_WholeFile::Write(m_storage, text);
}

void zelk_RecentItems::Add(const QString& path) {
  const QFileInfo info(path);
  if (!info.isFile()) return;
  Entry entry{info.fileName(), PersistentReference(info.absoluteFilePath()), info.absoluteFilePath()};
  // Two empty references are no match; otherwise all files without a reference would count as one.
  auto same = [&entry](const Entry& e) { return !entry.saveInfo.isEmpty() && e.saveInfo == entry.saveInfo; };
  auto it = std::find_if(m_entries.begin(), m_entries.end(), same);
  if (it == m_entries.end())
    it = std::find_if(m_entries.begin(), m_entries.end(), [&entry](const Entry& e) { return e.path == entry.path; });
  if (it != m_entries.end()) m_entries.erase(it);
  m_entries.insert(m_entries.begin(), std::move(entry));
  if (m_entries.size() > size_t(kNumberOfRecentItemsToDisplay)) m_entries.resize(kNumberOfRecentItemsToDisplay);
  Flush();
}

void zelk_RecentItems::Remove(size_t index) {
  if (index >= m_entries.size()) return;
  m_entries.erase(m_entries.begin() + std::ptrdiff_t(index));
  Flush();
}

void zelk_RecentItems::Clear() {
  m_entries.clear();
  Flush();
}
