#pragma once
// The recently opened documents and their storage file. The file's first
// line is "RecentFiles"; each further line, most recent first, holds three
// tab-separated fields in hexadecimal (UTF-8 bytes): the menu text, the
// file's persistent reference and its path. A file that does not start with
// "RecentFiles" belongs to someone else and is neither read nor rewritten.

#include <QString>

#include <vector>

class zelk_RecentItems {
 public:
  struct Entry {
    QString name;      // what the menu shows: the file's name
    QString saveInfo;  // the persistent reference (device and inode), which survives renames
    QString path;
  };
  static constexpr int kNumberOfRecentItemsToDisplay = 10;

  // storage: the file in the application-support folder; legacy: read when
  // that one is missing (the same name in the preferences folder).
  explicit zelk_RecentItems(QString storage, QString legacy = QString());

  // Replaces the entries with the file's; false (entries untouched) when
  // there is no usable file.
  bool Load();
  // Writes the entries; a foreign file is left alone. Errors are ignored.
  void Flush() const;

  // An existing file goes to the top; an older entry for the same file (same
  // reference, else same path) is dropped; at most ten are kept. Flushes.
  void Add(const QString& path);
  void Remove(size_t index);
  void Clear();
  const std::vector<Entry>& Entries() const { return m_entries; }

  // Where an entry's file is now: its path when that is still the same file,
  // empty when it cannot be found.
  static QString Resolve(const Entry& entry);
  static QString PersistentReference(const QString& path);

 private:
  QString m_storage;
  QString m_legacy;
  std::vector<Entry> m_entries;
};
